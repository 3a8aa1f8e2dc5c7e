// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/app/commandline.h"

#include "lampowe/circuits/circuit.h"
#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/errors.h"
#include "lampowe/io/batchfile.h"

namespace lampowe {

namespace {

// Turns the argument list into a CommandLine, and that into the plan of designs to compute.
// ParseCommandLine settles help and version first, then the circuit, whose tables decide whether
// an option name is an input, a result or a simulation setting. Input values and targets are kept
// as typed, with the index of their column. Checks that involve several options wait until the
// whole list has been read, so options may come in any order. MakeDesignPlan then passes the
// filled line on, with a function that opens the batch file when --from is given. The helpers in
// front word the messages and look up names.
QString Commands()
{
    QStringList names;
    for (const Circuit *circuit : Circuits())
        names << circuit->name();
    return names.join(QStringLiteral(" albo "));
}

// The match is exact, letter case included, so CSV is refused and quoted back in the message.
OutputFormat ReadFormat(const QString &text)
{
    if (text == u"text")
        return OutputFormat::Text;
    if (text == u"csv")
        return OutputFormat::Csv;
    if (text == u"json")
        return OutputFormat::Json;
    if (text == u"csv-pl")
        return OutputFormat::PolishCsv;
    throw UsageError(
        QStringLiteral("nieznany format %1: text, csv, csv-pl albo json").arg(Quoted(text)));
}

QString InputSymbols(const Calculation &calculation)
{
    QStringList symbols;
    for (const InputColumn &input : calculation.inputs)
        symbols << input.symbol;
    return symbols.join(QStringLiteral(", "));
}

// The input --find names, by its symbol in any case.
qsizetype FindInput(const Calculation &calculation, const QString &text)
{
    // A negative index means no match; the message then quotes the text as typed, not trimmed.
    if (const qsizetype input = calculation.inputNamed(text.trimmed(), false); input >= 0)
        return input;
    throw UsageError(QStringLiteral("--find: nieznane wejście %1; wejścia: %2")
                         .arg(Quoted(text), InputSymbols(calculation)));
}

} // namespace

// Help and Version return early and leave circuit null; a line returned with Action::Compute has
// its circuit set.
CommandLine ParseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    // The whole list is searched before anything is checked, so --help wins over a mistake
    // elsewhere, even where it stands as another option's value.
    for (const QString &argument : arguments) {
        if (argument == u"--help" || argument == u"-h") {
            line.action = CommandLine::Action::Help;
            return line;
        }
    }
    // A second pass, not a test in the first loop: with --version --help the answer is still help.
    for (const QString &argument : arguments) {
        if (argument == u"--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
    }

    // Must come before the first() calls below, which need a non-empty list.
    if (arguments.isEmpty())
        throw UsageError(QStringLiteral("brak polecenia: %1 (lampowe --help)").arg(Commands()));
    if (arguments.first().startsWith(u"--"))
        throw UsageError(QStringLiteral("polecenie %1 musi stać przed opcjami (lampowe --help)")
                             .arg(Commands()));
    line.circuit = FindCircuit(arguments.first());
    if (!line.circuit)
        throw UsageError(QStringLiteral("nieznane polecenie %1: %2 (lampowe --help)")
                             .arg(Quoted(arguments.first()), Commands()));
    // The indexes stored in line refer to this table, without the simulated columns. They still
    // fit the table used under --simulate, where those columns follow the circuit's own results.
    const Calculation &calculation = line.circuit->calculation();

    // line.format starts as Text, so its value cannot tell whether --format was given; without
    // this flag, --format text --format csv would pass as one choice.
    bool formatGiven = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!argument.startsWith(u"--"))
            throw UsageError(
                QStringLiteral("nieoczekiwany argument %1 (lampowe --help)").arg(Quoted(argument)));
        QString name = argument;
        std::optional<QString> value;
        // Only the first equals sign splits: --plot=a=b.svg gives the name --plot and the value
        // a=b.svg. With --c= the value is set but empty, so the next argument is not taken for it.
        if (const qsizetype equals = argument.indexOf(u'='); equals > 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        }

        if (name == u"--symbols") {
            if (value)
                throw UsageError(QStringLiteral("opcja --symbols nie przyjmuje wartości"));
            if (line.symbols)
                throw UsageError(QStringLiteral("opcja --symbols podana dwa razy"));
            line.symbols = true;
            continue;
        }
        if (name == u"--simulate") {
            if (value)
                throw UsageError(QStringLiteral("opcja --simulate nie przyjmuje wartości"));
            if (line.simulation.enabled)
                throw UsageError(QStringLiteral("opcja --simulate podana dwa razy"));
            line.simulation.enabled = true;
            continue;
        }
        const qsizetype input = calculation.inputNamed(name, true);
        // An input's name takes precedence: the simulation options are searched only when no input
        // matched.
        const SimulationOption *simulationOption =
            input < 0 ? FindSimulationOption(*line.circuit, name) : nullptr;
        if (simulationOption) {
            if (!value) {
                if (i + 1 >= arguments.size())
                    throw UsageError(QStringLiteral("opcja %1 wymaga wartości").arg(name));
                value = arguments[++i];
            }
            SetSimulationOption(line.simulation, *simulationOption, *value);
            continue;
        }
        // Results are options by their lowercase symbol, so Lfull is matched by --lfull and not by
        // --Lfull. The search is skipped when the name is already an input.
        qsizetype result = -1;
        for (qsizetype r = 0; input < 0 && r < calculation.results.size(); ++r)
            if (name == QStringLiteral("--") + calculation.results[r].symbol.toLower())
                result = r;
        const bool plotOption = name == u"--plot" || name == u"--plot-y";
        // Unknown names are refused before a value is looked for, so a mistyped last option is
        // reported as unknown and not as lacking its value.
        if (input < 0 && result < 0 && name != u"--format" && name != u"--from" && name != u"--find"
            && name != u"--encoding" && !plotOption)
            throw UsageError(
                QStringLiteral("nieznana opcja %1 (lampowe --help)").arg(Excerpt(name)));
        // The next argument is taken whatever it looks like, so a value may start with a minus.
        // Advancing i keeps the loop from reading it again as an option.
        if (!value) {
            if (i + 1 >= arguments.size())
                throw UsageError(QStringLiteral("opcja %1 wymaga wartości").arg(name));
            value = arguments[++i];
        }

        const auto twice = [&name] {
            return UsageError(QStringLiteral("opcja %1 podana dwa razy").arg(name));
        };
        if (name == u"--format") {
            if (formatGiven)
                throw twice();
            line.format = ReadFormat(*value);
            formatGiven = true;
        } else if (plotOption) {
            // A reference, so that the check and the assignment below work on the chosen field of
            // line itself.
            std::optional<QString> &option = name == u"--plot" ? line.plot : line.plotY;
            if (option)
                throw twice();
            option = *value;
        } else if (name == u"--from") {
            if (line.from)
                throw twice();
            line.from = *value;
        } else if (name == u"--encoding") {
            if (line.encoding)
                throw twice();
            line.encoding = EncodingNamed(*value);
            if (!line.encoding)
                throw UsageError(QStringLiteral("--encoding %1: znane są utf-8, windows-1250, "
                                                "iso-8859-2 i utf-16")
                                     .arg(Quoted(*value)));
        } else if (name == u"--find") {
            if (line.find.input >= 0)
                throw twice();
            line.find.input = FindInput(calculation, *value);
        } else if (result >= 0) {
            // The same result again makes a list of targets, as an input given again does.
            if (line.find.result >= 0 && line.find.result != result)
                throw UsageError(QStringLiteral("--find szuka jednego wyniku, a podano %1 i %2")
                                     .arg(calculation.results[line.find.result].symbol,
                                          calculation.results[result].symbol));
            line.find.result = result;
            line.find.targets << *value;
        } else {
            // Only an input can get here, since the test above refused the names that are none of
            // these kinds. Repeats are appended, not refused, and make a list.
            line.values.append({input, *value});
        }
    }
    // A result option sets a target, which makes sense only with an input to seek: --lfull 10
    // without --find is refused here.
    if (line.find.result >= 0 && line.find.input < 0)
        throw UsageError(
            QStringLiteral("%1 to wynik: podaje się go z --find WEJŚCIE, które ma go dać")
                .arg(QStringLiteral("--")
                     + calculation.results[line.find.result].symbol.toLower()));
    // From here find.result may still be negative, but only together with --from.
    if (line.find.input >= 0) {
        // A batch file may give each row's target in a result's column (DesignPlan).
        if (line.find.result < 0 && !line.from)
            throw UsageError(
                QStringLiteral("--find %1 wymaga wyniku, który ma dać, np. --%2 WARTOŚĆ")
                    .arg(calculation.inputs[line.find.input].symbol,
                         calculation.results.first().symbol.toLower()));
        // The sought input cannot also be fixed: --find c with --c 16 is refused.
        for (const InputValue &value : std::as_const(line.values))
            if (value.input == line.find.input)
                throw UsageError(QStringLiteral("%1 jest szukane (--find), więc nie podaje się %2")
                                     .arg(calculation.inputs[line.find.input].symbol,
                                          calculation.option(line.find.input)));
    }
    if (line.encoding && !line.from)
        throw UsageError(QStringLiteral("--encoding wymaga opcji --from"));
    // More than one target implies that find.result is set, since both are stored together, so the
    // index is valid here.
    if (line.plot && line.find.targets.size() > 1)
        throw UsageError(QStringLiteral("--plot rysuje szukanie jednej wartości --%1, nie listy")
                             .arg(calculation.results[line.find.result].symbol.toLower()));
    if (line.plotY && !line.plot)
        throw UsageError(QStringLiteral("--plot-y wymaga opcji --plot"));
    if (const QString stray = StrayOption(*line.circuit, line.simulation); !stray.isEmpty())
        throw UsageError(QStringLiteral("opcja %1 działa tylko z --simulate").arg(stray));
    // A batch's columns may give what the options lack (a row's --drop): checked once they are
    // known (run.cpp, and each row's own).
    if (!line.from)
        line.circuit->checkOptions(line.simulation);
    return line;
}

// Needs a circuit, so it must not be called on a line whose action is Help or Version.
const Calculation &CommandLine::calculation() const
{
    return simulation.enabled ? circuit->simulatedCalculation() : circuit->calculation();
}

// Needs a line with a circuit. The opening function holds line by reference and standardInput as a
// pointer, so both must live as long as the plan may call it.
std::unique_ptr<DesignPlan> MakeDesignPlan(const CommandLine &line, const LocaleNumbers &numbers,
                                           QIODevice *standardInput)
{
    OpenBatch openBatch;
    if (line.from)
        openBatch = [&line, standardInput] {
            // A simulated figure is an output of a run with --simulate alone: without it, its
            // column is refused, saying why.
            QStringList outputs;
            for (const ResultColumn &result : line.circuit->simulatedColumns())
                outputs << result.symbol;
            // With --find but no result option, the targets must come from a result's column in
            // the file; --find c --lfull 10 makes this false.
            const bool targetColumn = line.find.input >= 0 && line.find.result < 0;
            return OpenBatchFile(*line.from, standardInput, line.calculation(), outputs,
                                 line.encoding.value_or(TextEncoding::Detect), targetColumn);
        };
    return std::make_unique<DesignPlan>(line.calculation(), line.values, numbers, openBatch,
                                        line.find);
}

} // namespace lampowe
