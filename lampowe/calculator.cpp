/*
 * Builds the table that describes the two calculations, filtr and pentak: their input symbols and
 * messages, result symbols and labels, and the function that computes them. Calculators() fills
 * the table on its first call and keeps it for the rest of the run, and FindCalculator() returns
 * pointers into it. Inputs and results are known by their position, so the order of the entries
 * matters as much as their text.
 */
#include "lampowe/calculator.h"

#include "filtr/computefilter.h"
#include "pentak/computeamplifier.h"

namespace lampowe {

namespace {

// TODO(wiring): symbols, label names, captions and units come from the programs' own tables.
Calculator Filtr()
{
    // One message serves all four inputs here, while Pentak() fetches one for each field.
    const QString message = filtr::NotANumber().text;
    Calculator c;
    c.name = QStringLiteral("filtr");
    for (const char *symbol : {"Ia", "Uwe", "C", "p"})
        c.inputs.append({QString::fromLatin1(symbol), message, QString(), QString()});
    const char *results[][2] = {
        {"Umin", "Label6"}, {"k", "Label14"}, {"Lfull", "Label17"}, {"Lhalf", "Label20"}};
    for (const auto &r : results)
        c.results.append({QString::fromLatin1(r[0]), QString::fromLatin1(r[1]),
                          QString::fromLatin1(r[0]), QString()});
    c.readingOrder = {0, 1, 2, 3};
    c.compute = &filtr::ComputeFilter;
    return c;
}

Calculator Pentak()
{
    Calculator c;
    c.name = QStringLiteral("pentak");
    const QStringList fields = pentak::AmplifierFieldNames();
    // Paired by position with AmplifierFieldNames(), whose size drives the loop: symbols[i] must
    // belong to fields[i], so the two lists have to change together.
    const char *symbols[] = {"f", "Ua", "S", "Es", "Us2", "Is2", "Ia", "Zgl", "Rs"};
    for (qsizetype i = 0; i < fields.size(); ++i)
        c.inputs.append({QString::fromLatin1(symbols[i]),
                         QString::fromUtf8(pentak::FieldMessage(fields[i].toLatin1().constData())),
                         QString(), QString()});
    const char *results[][2] = {
        {"Ro", "Label66"},  {"L", "Label31"},   {"n", "Label34"},    {"Rk", "Label24"},
        {"PRk", "Label28"}, {"Ck", "Label46"},  {"UCk", "Label50"},  {"Rs2", "Label39"},
        {"PRs2", "Label43"}, {"Cs2", "Label53"}, {"UCs2", "Label55"}, {"Cs", "Label62"},
        {"Pzas", "Label58"}, {"Pwy", "Label60"}, {"Uwe", "Label61"}};
    for (const auto &r : results)
        c.results.append({QString::fromLatin1(r[0]), QString::fromLatin1(r[1]),
                          QString::fromLatin1(r[0]), QString()});
    // Indices into the results above, each used once: 12, 13, 14 put Pzas, Pwy and Uwe straight
    // after Ro, L and n. Moving a row of the table means renumbering here.
    c.readingOrder = {0, 1, 2, 12, 13, 14, 7, 8, 5, 6, 9, 10, 3, 4, 11};
    c.compute = &pentak::ComputeAmplifier;
    return c;
}

} // namespace

// `input` must be a valid index into inputs; Us2 gives "--us2".
QString Calculator::option(qsizetype input) const
{
    return QStringLiteral("--") + inputs.at(input).symbol.toLower();
}

const QList<Calculator> &Calculators()
{
    static const QList<Calculator> all = {Filtr(), Pentak()};
    return all;
}

// The match is exact, so "Filtr" gives nullptr.
const Calculator *FindCalculator(const QString &name)
{
    for (const Calculator &c : Calculators())
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace lampowe
