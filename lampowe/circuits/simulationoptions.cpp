// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulationoptions.h"

#include "lampowe/circuits/circuit.h"
#include "lampowe/design/errors.h"

#include <cmath>

namespace lampowe {

namespace {

// A plain number with '.' or ',', as a machine or a person in any locale writes it.
double ReadValue(const QString &name, const QString &value, bool zeroAllowed)
{
    // Each comma becomes a dot, so 1,5 reads as 1.5 and 1,000 as 1, not a thousand; 1,000.5 ends
    // up with two dots and is refused.
    QString text = value.trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < 0 || (!zeroAllowed && number == 0))
        throw UsageError(QStringLiteral("opcja %1: %2 nie jest liczbą %3")
                             .arg(name, Quoted(value),
                                  zeroAllowed ? QStringLiteral("nieujemną")
                                              : QStringLiteral("większą od zera")));
    return number;
}

void ReadJobs(const SimulationOption &option, SimulationOptions &options, const QString &value)
{
    const double jobs = ReadValue(option.option(), value, false);
    // Zero is refused by ReadValue already. The limit is tested before the cast below, so that
    // int(jobs) is always exact: 1e3 gives 1000, 2.5 is refused.
    if (jobs != std::floor(jobs) || jobs > 1024)
        throw UsageError(QStringLiteral("opcja --jobs: %1 nie jest liczbą procesów od 1 do 1024")
                             .arg(Quoted(value)));
    options.jobs = int(jobs);
}

// The job count is an optional int, which the `number` pointer to an optional double cannot name,
// so this entry brings its own `read` and `given`.
constexpr SimulationOption Common[] = {
    {.name = "jobs",
     .value = "N",
     .help = "procesy symulacji naraz",
     .byDefault = "liczba rdzeni, na których program może "
                  "działać",
     .unit = "",
     .read = ReadJobs,
     .given = [](const SimulationOptions &o) { return o.jobs.has_value(); }},
};

} // namespace

std::span<const SimulationOption> CommonSimulationOptions()
{
    return Common;
}

const SimulationOption *FindSimulationOption(const Circuit &circuit, const QString &name)
{
    // The name is compared with its dashes and in its exact case. The common table comes first, so
    // it would win over a circuit's option of the same name.
    for (const auto table : {CommonSimulationOptions(), circuit.simulationOptions()})
        for (const SimulationOption &option : table)
            if (name == option.option())
                return &option;
    return nullptr;
}

bool Given(const SimulationOption &option, const SimulationOptions &options)
{
    // An entry without `number` must set `given`, and `read` for SetSimulationOption, as both are
    // called without a null test.
    return option.number ? (options.*option.number).has_value() : option.given(options);
}

void SetSimulationOption(SimulationOptions &options, const SimulationOption &option,
                         const QString &value)
{
    const QString name = option.option();
    if (Given(option, options))
        throw UsageError(QStringLiteral("opcja %1 podana dwa razy").arg(name));
    // The address is kept, so `option` must be a table entry that outlives `options`. The entry is
    // appended before the value is checked: after a throw the list holds it though its field is
    // unset, and RowOptions abandons its row then.
    options.given.append({&option, value});
    if (!option.number) {
        option.read(option, options, value);
        return;
    }
    const double number = ReadValue(name, value, option.zeroAllowed);
    // Both ends belong to the range.
    if (number < option.least || number > option.most)
        throw UsageError(QStringLiteral("opcja %1: %2 nie jest liczbą od %3 do %4")
                             .arg(name, Quoted(value), QString::number(option.least),
                                  QString::number(option.most)));
    options.*option.number = number;
}

QList<OptionColumn> OptionColumns(const Circuit &circuit, const QStringList &labels)
{
    QList<OptionColumn> columns;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QString name = labels[i].trimmed();
        QString unit;
        // For "r-choke [Ω]" the bracket is at 8 and the length 11, so one character from 9 is the
        // unit and the first 8, trimmed, the name.
        if (const qsizetype open = name.indexOf(u'['); open > 0 && name.endsWith(u']')) {
            unit = name.mid(open + 1, name.size() - open - 2).trimmed();
            name = name.left(open).trimmed();
        }
        // Only the circuit's own options are looked up, so a column named jobs stays an ordinary
        // label.
        for (const SimulationOption &option : circuit.simulationOptions()) {
            if (name.compare(QLatin1String(option.name), Qt::CaseInsensitive) != 0)
                continue;
            // The unit must match in case, while the placeholder that the help shows (OHM) may be
            // in any case. Empty brackets count as no unit.
            if (!unit.isEmpty() && unit != QString::fromUtf8(option.unit)
                && unit.compare(QLatin1String(option.value), Qt::CaseInsensitive) != 0)
                throw UsageError(
                    QStringLiteral("kolumna %1: jednostka %2 zamiast %3")
                        .arg(Quoted(labels[i]), Quoted(unit), QString::fromUtf8(option.unit)));
            columns.append({i, &option});
        }
    }
    return columns;
}

SimulationOptions RowOptions(const Circuit &circuit, const SimulationOptions &base,
                             const QList<OptionColumn> &columns, const QStringList &cells)
{
    // Starts blank rather than as a copy of `base`, or a cell that overrides the command line
    // would be refused as given twice. Two columns for one option are still refused where both
    // cells are filled.
    SimulationOptions row;
    row.enabled = base.enabled;
    row.jobs = base.jobs;
    for (const OptionColumn &column : columns) {
        // A row shorter than the labels gives an empty string here, the same as an empty cell.
        const QString cell = cells.value(column.label).trimmed();
        if (cell.isEmpty())
            continue;
        try {
            SetSimulationOption(row, *column.option, cell);
        } catch (const UsageError &e) {
            throw UsageError(QStringLiteral("kolumna %1: %2")
                                 .arg(QLatin1String(column.option->name), e.message()));
        }
    }
    // Runs after the cells so that they win: with --mains 50 and a cell of 60 the row keeps 60.
    // The job count copied above counts as given and is skipped.
    for (const auto &[option, text] : base.given)
        if (!Given(*option, row))
            SetSimulationOption(row, *option, text);
    // Checked only once both sources are merged, since a combination may take one value from a
    // column and another from the command line.
    circuit.checkOptions(row);
    return row;
}

QString StrayOption(const Circuit &circuit, const SimulationOptions &options)
{
    if (options.enabled)
        return {};
    // The first match in table order is named, the circuit's options before the common ones, not
    // the first that was typed.
    for (const auto table : {circuit.simulationOptions(), CommonSimulationOptions()})
        for (const SimulationOption &option : table)
            if (Given(option, options))
                return option.option();
    return {};
}

} // namespace lampowe
