// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/filtr/filtroptions.h"

#include "lampowe/design/errors.h"

#include <cmath>

namespace lampowe {

namespace {

// Sets the rectifier only for the exact, case-sensitive words si and lampa; any other text throws
// before `options` is touched. `rectifier` is optional, so leaving the option out stays distinct
// from typing si, and `given` in the table relies on that difference.
void ReadRectifier(const SimulationOption &, SimulationOptions &options, const QString &value)
{
    if (value == u"si")
        options.rectifier = RectifierKind::Silicon;
    else if (value == u"lampa")
        options.rectifier = RectifierKind::Valve;
    else
        throw UsageError(
            QStringLiteral("opcja --rectifier: %1 to ani si, ani lampa").arg(Quoted(value)));
}

// Works as ReadRectifier does, but cannot tell whether ct or bridge suits the rectifier, since
// that may not have been read yet; CheckFiltrOptions judges the pair.
void ReadWinding(const SimulationOption &, SimulationOptions &options, const QString &value)
{
    if (value == u"ct")
        options.winding = Winding::CentreTap;
    else if (value == u"bridge")
        options.winding = Winding::Bridge;
    else
        throw UsageError(
            QStringLiteral("opcja --winding: %1 to ani ct, ani bridge").arg(Quoted(value)));
}

// A positive number of the data-sheet point, '.' or ',' as any locale writes it.
double PointPart(const QString &text, bool &ok)
{
    QString number = text.trimmed();
    number.replace(u',', u'.');
    const double value = number.toDouble(&ok);
    ok = ok && std::isfinite(value) && value > 0;
    return value;
}

// Splits V@MA at the first '@' and stores both halves or neither, so dropVolts being set means
// dropMilliamps is set as well. With 58@225 the '@' is at 2, giving 58 V and 225 mA.
void ReadDrop(const SimulationOption &, SimulationOptions &options, const QString &value)
{
    const qsizetype at = value.indexOf(u'@');
    bool voltsOk = false;
    bool currentOk = false;
    // `at > 0` covers both a missing '@' (-1) and an empty voltage (0); PointPart is then skipped
    // and the flags stay false, which leads to the throw. A second '@' stays in the current's text
    // and fails there as a number.
    const double volts = at > 0 ? PointPart(value.left(at), voltsOk) : 0;
    const double milliamps = at > 0 ? PointPart(value.mid(at + 1), currentOk) : 0;
    if (!voltsOk || !currentOk)
        throw UsageError(QStringLiteral("opcja --drop: %1 nie jest punktem V@MA (spadek napięcia "
                                        "na lampie przy prądzie anody, oba większe od zera, np. "
                                        "58@225)")
                             .arg(Quoted(value)));
    options.dropVolts = volts;
    options.dropMilliamps = milliamps;
}

// An entry holds either `number`, the member that takes a plain number, or `read` with `given`,
// for words and the V@MA pair that need their own parsing and their own test of being set.
constexpr SimulationOption Options[] = {
    {.name = "mains",
     .value = "HZ",
     .help = "częstotliwość sieci",
     .byDefault = "50",
     .unit = "Hz",
     .number = &SimulationOptions::mains,
     .least = 1,
     .most = 1000},
    {.name = "r-source",
     .value = "OHM",
     .help = "rezystancja każdej przewodzącej ścieżki źródła: uzwojenia w mostku, każdej "
             "połowy uzwojenia z odczepem",
     .byDefault = "1/50 obciążenia Uwe/Ia",
     .unit = "Ω",
     .number = &SimulationOptions::rSource},
    {.name = "r-choke",
     .value = "OHM",
     .help = "rezystancja dławika",
     .byDefault = "0: dławik idealny",
     .unit = "Ω",
     .number = &SimulationOptions::rChoke,
     .zeroAllowed = true},
    {.name = "rectifier",
     .value = "si|lampa",
     .help = "prostownik: diody krzemowe albo lampa prostownicza",
     .byDefault = "si",
     .unit = "",
     .read = ReadRectifier,
     .given = [](const SimulationOptions &o) { return o.rectifier.has_value(); }},
    {.name = "winding",
     .value = "ct|bridge",
     .help = "prostownik pełnookresowy: uzwojenie z odczepem środkowym (dwie diody albo dwie "
             "anody) albo mostek",
     .byDefault = "bridge; lampa tylko ct",
     .unit = "",
     .read = ReadWinding,
     .given = [](const SimulationOptions &o) { return o.winding.has_value(); }},
    {.name = "drop",
     .value = "V@MA",
     .help = "lampa: spadek napięcia przy prądzie anody z katalogu, np. 58@225; wymagany "
             "z --rectifier lampa",
     .byDefault = "",
     .unit = "",
     .read = ReadDrop,
     .given = [](const SimulationOptions &o) { return o.dropVolts.has_value(); }},
    {.name = "c1-max",
     .value = "UF",
     .help = "katalog: największy kondensator C1 za prostownikiem, wobec C",
     .byDefault = "",
     .unit = "µF",
     .number = &SimulationOptions::c1Max},
    {.name = "peak-max",
     .value = "MA",
     .help = "katalog: największy prąd szczytowy anody albo diody, wobec IdPeak",
     .byDefault = "",
     .unit = "mA",
     .number = &SimulationOptions::peakMax},
    {.name = "piv-max",
     .value = "V",
     .help = "katalog: największe napięcie wsteczne anody albo diody, wobec PIV",
     .byDefault = "",
     .unit = "V",
     .number = &SimulationOptions::pivMax},
    {.name = "idc-max",
     .value = "MA",
     .help = "katalog: największy prąd wyjściowy (stały), wobec Ia",
     .byDefault = "",
     .unit = "mA",
     .number = &SimulationOptions::idcMax},
    {.name = "rt-min",
     .value = "OHM",
     .help = "katalog: najmniejsza rezystancja w szereg z każdą anodą, wobec --r-source",
     .byDefault = "",
     .unit = "Ω",
     .number = &SimulationOptions::rtMin},
};

} // namespace

// The span points into a constexpr array with static storage, so callers may keep it for the whole
// run.
std::span<const SimulationOption> FiltrOptions()
{
    return Options;
}

// Checks the rules that join several options, so it must run after all of them have been read. It
// throws UsageError at the first rule broken and changes nothing.
void CheckFiltrOptions(const SimulationOptions &options)
{
    // An unset rectifier compares unequal to Valve, so it follows the same rules as si.
    const bool valve = options.rectifier == RectifierKind::Valve;
    if (valve && !options.dropVolts)
        throw UsageError(QStringLiteral("opcja --rectifier lampa wymaga --drop V@MA (spadek "
                                        "napięcia lampy przy prądzie anody z katalogu)"));
    // A point so far out that P is no number the netlist can carry.
    if (options.dropVolts && !std::isnormal(Perveance(options)))
        throw UsageError(QStringLiteral("opcja --drop: %1@%2 daje P poza zakresem liczb")
                             .arg(*options.dropVolts)
                             .arg(*options.dropMilliamps));
    // A drop given without the valve is refused rather than silently ignored.
    if (!valve && options.dropVolts)
        throw UsageError(QStringLiteral("opcja --drop działa tylko z --rectifier lampa"));
    // Only an explicit bridge is refused here; an unset winding passes with the valve.
    if (valve && options.winding == Winding::Bridge)
        throw UsageError(QStringLiteral("opcja --winding bridge nie działa z --rectifier lampa: "
                                        "lampa prostownicza pracuje na uzwojeniu z odczepem (ct)"));
}

// Gives P of the three-halves law I = P·V^1.5, in A/V^1.5, from the single data-sheet point. For
// 58@225 that is 0.225 / 58^1.5, about 5.09e-4.
double Perveance(const SimulationOptions &options)
{
    // 0 stands for no point given. It cannot be mistaken for a checked point's P, because
    // CheckFiltrOptions rejects a zero, subnormal or infinite result: 1e300@1, for instance,
    // overflows the power and yields 0.
    if (!options.dropVolts || !options.dropMilliamps)
        return 0;
    return *options.dropMilliamps / 1000 / std::pow(*options.dropVolts, 1.5);
}

} // namespace lampowe
