// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// lampowe on an arbitrary command line and batch file: the input's first line, split at
// spaces, is the command line, and the rest is standard input, which "--from -" reads. A plot
// goes into a private folder, under the last part of the name given, and is read back;
// --simulate runs its workers on the stand-in simulator of the tests, which answers, fails,
// exits, crashes or dawdles by the circuit it is given.
#include "fuzz/fuzzcheck.h"
#include "lampowe/app/commandline.h"
#include "lampowe/circuits/circuit.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/localenumbers.h"
#include "lampowe/io/batchfile.h"
#include "lampowe/tests/capturedrun.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>
#include <cstdlib>

using namespace calc::fuzz;
using lampowe::testing::CapturedRun;
using lampowe::testing::Run;

namespace {

// Runs that would compute many rows only take time; the row count is the plan's.
constexpr qint64 RowLimit = 2000;
// A simulated design starts processes: a few a run.
constexpr qint64 SimulatedRowLimit = 4;

// The folder of the plots and of the simulations' temporary folders, and the simulator: the
// stand-in, for the whole fuzz run.
const QTemporaryDir &PrivateFolder()
{
    static const QTemporaryDir folder = [] {
        QTemporaryDir made;
        if (!made.isValid())
            Broken("a private folder can be made", made.errorString());
        ::setenv("LAMPOWE_LIBNGSPICE", LAMPOWE_STANDIN_LIBRARY, 1);
        ::setenv("LAMPOWE_STANDIN_PLAN", "mix", 1);
        ::setenv("TMPDIR", QFile::encodeName(made.path()).constData(), 1);
        return made;
    }();
    return folder;
}

// The arguments with --plot's file moved into the private folder: its name's last part, so
// that the ending (.svg, .png, another) stays what the input made it.
std::pair<QStringList, QString> IntoPrivateFolder(QStringList arguments)
{
    QString plot;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString &argument = arguments[i];
        const bool joined = argument.startsWith(u"--plot=");
        if (!joined && (argument != u"--plot" || i + 1 >= arguments.size()))
            continue;
        QString &value = joined ? argument : arguments[++i];
        QString name = (joined ? value.mid(7) : value).section(u'/', -1);
        if (name.isEmpty() || name == u"." || name == u"..")
            name = QStringLiteral("plot.svg");
        plot = PrivateFolder().filePath(name);
        value = joined ? QStringLiteral("--plot=") + plot : plot;
    }
    return {arguments, plot};
}

void CheckPlot(const QString &plot, const CapturedRun &run, const Context &context)
{
    QDir folder(PrivateFolder().path());
    const QStringList left =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    Require(left.size() <= 1, "a run leaves no file but its plot", context);
    if (run.status == 2 || run.status == 3) {
        Require(left.isEmpty(), "a refused or failed plot leaves no file", context);
        return;
    }
    QFile file(plot);
    Require(file.open(QIODevice::ReadOnly), "a run with a plot writes it", context);
    const QByteArray bytes = file.readAll();
    if (plot.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd())
            xml.readNext();
        Require(!xml.hasError(), "the SVG is well-formed XML", context);
        Require(bytes.contains("<svg"), "the SVG has its root", context);
    } else {
        Require(bytes.startsWith("\x89PNG\r\n\x1a\n"), "the PNG has its signature", context);
    }
    file.remove();
}
// A row of --find is a search of a few thousand calculations.
constexpr qint64 SolvedRowLimit = 20;

qint64 Rows(const QStringList &arguments, const QByteArray &input, const QLocale &locale)
{
    try {
        const lampowe::CommandLine line = lampowe::ParseCommandLine(arguments);
        if (line.action != lampowe::CommandLine::Action::Compute)
            return 0;
        QByteArray bytes = input;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        const lampowe::LocaleNumbers numbers(locale);
        return lampowe::MakeDesignPlan(line, numbers, &device)->rows();
    } catch (const lampowe::UsageError &) {
        return 0;
    }
}

// Escaped cuts each of the four free texts at its default of 120 characters, so a long batch file
// does not flood the log.
QString Case(const QStringList &arguments, const QByteArray &input, const QLocale &locale,
             const CapturedRun &run)
{
    return QStringLiteral("arguments %1, input %2, locale %3, status %4, stderr %5, stdout %6")
        .arg(Escaped(arguments.join(u' ')), Escaped(QString::fromUtf8(input)), locale.name())
        .arg(run.status)
        .arg(Escaped(run.err), Escaped(run.out));
}

// The line ends of a CSV text outside its quoted fields (a label may hold line breaks of its
// own, CR LF among them): how many, and whether each is CR LF.
struct RecordEnds
{
    qsizetype count = 0;
    bool allCrLf = true;
};

RecordEnds RecordEndsOf(const QString &csv)
{
    RecordEnds ends;
    bool quoted = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        if (csv[i] == u'"') {
            quoted = !quoted; // a doubled quote inside a field toggles twice
        } else if (csv[i] == u'\n' && !quoted) {
            ++ends.count;
            ends.allCrLf = ends.allCrLf && i > 0 && csv[i - 1] == u'\r';
        }
    }
    return ends;
}

// The records of a CSV that lampowe wrote, which its own reader reads.
template<typename Context>
QList<QStringList> Records(const QString &csv, const Context &context)
{
    try {
        return lampowe::testing::CsvRecords(csv);
    } catch (const lampowe::UsageError &e) {
        Broken("lampowe reads the CSV it writes", e.message() + u' ' + context());
    }
}

void CheckCsvAndJson(const QStringList &arguments, const QByteArray &input, const QLocale &locale,
                     const CapturedRun &text)
{
    const CapturedRun csv = Run(QStringList(arguments) << "--format"
                                                       << "csv",
                                locale, input);
    const CapturedRun json = Run(QStringList(arguments) << "--format"
                                                        << "json",
                                 locale, input);
    const CapturedRun polish = Run(QStringList(arguments) << "--format"
                                                          << "csv-pl",
                                   locale, input);
    const auto context = [&] {
        return Case(arguments, input, locale, csv) + u' ' + Escaped(json.out);
    };
    Require(csv.status == text.status && json.status == text.status && polish.status == text.status,
            "the four formats end with the same status", context);

    const QList<QStringList> records = Records(csv.out, context);
    QJsonParseError error;
    const QJsonArray objects = QJsonDocument::fromJson(json.out.toUtf8(), &error).array();
    Require(error.error == QJsonParseError::NoError, "the JSON output is JSON", context);
    if (records.isEmpty())
        Broken("the CSV output has a header", context());
    Require(records.size() - 1 == objects.size(), "as many CSV rows as JSON objects", context);
    // The Polish CSV is the plain one with ';', decimal commas and CR LF, and reads back to it.
    const QList<QStringList> polishRecords = Records(polish.out, context);
    const RecordEnds polishEnds = RecordEndsOf(polish.out);
    Require(polish.out.endsWith(QStringLiteral("\r\n")) && polishEnds.allCrLf
                && polishEnds.count == records.size(),
            "the Polish CSV has CR LF line ends", context);
    Require(polishRecords.size() == records.size(), "as many Polish CSV rows as plain ones",
            context);
    const lampowe::Circuit *circuit = lampowe::FindCircuit(arguments.value(0));
    Require(circuit != nullptr, "only a known command computes", context);
    const lampowe::Calculation *calculator = &circuit->calculation();
    // A batch file's label columns stand where the file has them, passed through as they were:
    // the columns that are no input, result or notice.
    const QStringList &names = records.first();
    QList<bool> label(names.size(), true);
    qsizetype notice = -1;
    for (qsizetype c = 0; c < names.size(); ++c) {
        for (const lampowe::InputColumn &column : calculator->inputs)
            label[c] = label[c] && names[c] != column.symbol;
        for (const lampowe::ResultColumn &column : circuit->simulatedCalculation().results)
            label[c] = label[c] && names[c] != column.symbol;
        if (names[c] == u"notice")
            notice = c;
        label[c] = label[c] && c != notice;
    }
    const qsizetype labels = label.count(true);
    Require(notice >= 0
                && names.size() - labels
                    == calculator->inputs.size() + calculator->results.size() + 1,
            "the header has every input and result", context);
    // The Polish header gives units, and its labels a guard against formulas.
    for (qsizetype row = 0; row < records.size(); ++row) {
        QStringList dotted = polishRecords[row];
        for (qsizetype c = 0; c < dotted.size() && c < label.size(); ++c)
            if (row == 0 && !label[c])
                dotted[c] = dotted[c].section(QStringLiteral(" ["), 0, 0);
            else if (label[c])
                dotted[c] = lampowe::UnguardedFormula(dotted[c]);
            else if (c != notice)
                dotted[c].replace(u',', u'.');
        Require(dotted == records[row], "a Polish CSV row is the plain one with commas", context);
    }
    // With --find a row also says how the input was found (a notice of the nearest result, an
    // input left empty where none was): more than the design that reads back.
    const bool solves = std::any_of(arguments.cbegin(), arguments.cend(),
                                    [](const QString &a) { return a.startsWith(u"--find"); });
    const CapturedRun back = solves
        ? csv
        : Run({arguments.value(0), QStringLiteral("--from"), QStringLiteral("-"),
               QStringLiteral("--format"), QStringLiteral("csv")},
              QLocale::c(), polish.out.toUtf8());
    Require(back.out == csv.out, "the Polish CSV reads back to the same designs", context);
    // cppcheck-suppress containerOutOfBounds ; Broken() above does not return
    const QStringList &header = records.first();
    const auto isInput = [&](qsizetype c) { return calculator->inputNamed(header[c], false) >= 0; };
    bool anyRejected = false;
    for (qsizetype row = 1; row < records.size(); ++row) {
        const QStringList &cells = records[row];
        const QJsonObject object = objects[row - 1].toObject();
        Require(cells.size() == header.size()
                    && object.size() == header.size() - labels + (labels > 0 ? 1 : 0),
                "every row and object has every column", context);
        const QJsonObject labelObject = object["labels"].toObject();
        for (qsizetype c = 0; c < header.size(); ++c)
            Require(!label[c] || labelObject[header[c]].toString() == cells[c],
                    "a label is the same in both outputs", context);
        bool resultsEmpty = true;
        for (qsizetype c = 0; c < header.size(); ++c) {
            if (label[c] || c == notice)
                continue;
            const QJsonValue value = object[header[c]];
            if (cells[c].isEmpty()) {
                Require(!isInput(c) || solves, "every input is in its row", context);
                Require(value.isNull(), "an empty cell is null in JSON", context);
                continue;
            }
            resultsEmpty = resultsEmpty && isInput(c);
            const double number = std::strtod(cells[c].toLatin1().constData(), nullptr);
            Require(value.isDouble() && value.toDouble() == number,
                    "a CSV number is the JSON number", context);
        }
        const QJsonArray notices = object["notices"].toArray();
        Require(cells[notice].isEmpty() == notices.isEmpty(), "a notice is in both outputs",
                context);
        // A computed design always shows results: one without any has been rejected.
        Require(!resultsEmpty || !notices.isEmpty(), "a design without results has its notice",
                context);
        anyRejected = anyRejected || resultsEmpty;
    }
    Require(anyRejected == (text.status == 1), "status 1 exactly when a design is rejected",
            context);
}

void Check(const QStringList &given, const QByteArray &input, const QLocale &locale)
{
    const std::pair<QStringList, QString> moved = IntoPrivateFolder(given);
    const QStringList &arguments = moved.first;
    const QString &plot = moved.second;
    const bool simulated = std::any_of(arguments.cbegin(), arguments.cend(), [](const QString &a) {
        return a.startsWith(u"--simulate");
    });
    const bool solves = std::any_of(arguments.cbegin(), arguments.cend(),
                                    [](const QString &a) { return a.startsWith(u"--find"); });
    const qint64 limit = simulated ? SimulatedRowLimit : solves ? SolvedRowLimit : RowLimit;
    if (Rows(arguments, input, locale) > limit)
        return;
    PrivateFolder();
    const CapturedRun run = Run(arguments, locale, input);
    const auto context = [&] { return Case(arguments, input, locale, run); };
    // Help, then the version, win over every other argument, a plot and a simulation too.
    const bool helpOrVersion =
        std::any_of(arguments.cbegin(), arguments.cend(), [](const QString &a) {
            return a == u"--help" || a == u"-h" || a == u"--version";
        });
    if (helpOrVersion) {
        Require(run.status == 0 && run.err.isEmpty() && !run.out.isEmpty(),
                "help and the version print, whatever else is given, with status 0", context);
        Require(QDir(PrivateFolder().path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty(),
                "help and the version write no file", context);
        return;
    }
    // A plot that cannot be written whole is status 3.
    Require(run.status >= 0 && run.status <= (plot.isEmpty() ? 2 : 3), "the status is 0, 1 or 2",
            context);
    if (!plot.isEmpty())
        CheckPlot(plot, run, context);
    // The simulations' folders go with their runs.
    Require(QDir(PrivateFolder().path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                .isEmpty(),
            "a run leaves no folder behind", context);
    if (simulated || !plot.isEmpty()) {
        if (run.status == 2)
            Require(run.out.isEmpty() && run.err.count(u'\n') == 1,
                    "an unusable command line prints one line and nothing else", context);
        const bool formatGiven =
            std::any_of(arguments.cbegin(), arguments.cend(),
                        [](const QString &a) { return a.startsWith(u"--format"); });
        if (!simulated || run.status == 2 || formatGiven || !plot.isEmpty())
            return;
        // The simulator's answers make no design's figures; what is checked is that every
        // design comes back, once, in its place, whatever its worker did.
        const CapturedRun json = Run(QStringList(arguments) << "--format"
                                                            << "json",
                                     locale, input);
        const auto jsonContext = [&] { return Case(arguments, input, locale, json); };
        Require(json.status == run.status, "the JSON run ends as the text one", jsonContext);
        const QJsonArray objects = QJsonDocument::fromJson(json.out.toUtf8()).array();
        Require(objects.size() == Rows(arguments, input, locale),
                "every simulated design has its row", jsonContext);
        for (const auto &object : objects)
            Require(object.toObject().contains(arguments.value(0) == u"filtr"
                                                   ? QStringLiteral("A_full")
                                                   : QStringLiteral("gainMid")),
                    "every row has the simulated columns", jsonContext);
        return;
    }
    if (run.status == 2) {
        Require(run.out.isEmpty(), "an unusable command line prints nothing", context);
        Require(run.err.startsWith(u"lampowe") && run.err.endsWith(u'\n')
                    && run.err.count(u'\n') == 1,
                "an unusable command line gets one line on standard error", context);
        return;
    }
    const bool formatGiven =
        std::any_of(arguments.cbegin(), arguments.cend(),
                    [](const QString &a) { return a.startsWith(u"--format"); });
    if (!formatGiven)
        CheckCsvAndJson(arguments, input, locale, run);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = DecodeUtf8(data, size);
    const qsizetype newline = text.indexOf(u'\n');
    // Repeated spaces make no empty arguments: "a  b" gives two. There is no quoting, so an
    // argument never contains a space.
    const QStringList arguments =
        (newline < 0 ? text : text.left(newline)).split(u' ', Qt::SkipEmptyParts);
    // Encoded again from the decoded text, so standard input is valid UTF-8 even where the
    // fuzzer's bytes were not: those have become U+FFFD.
    const QByteArray input = newline < 0 ? QByteArray() : text.mid(newline + 1).toUtf8();
    for (const QLocale &locale : TargetLocales())
        Check(arguments, input, locale);
    return 0;
}
