// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/batchfile.h"

#include "common/calccore/numbertext.h"
#include "common/calccore/systemerrortext.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/limits.h"
#include "lampowe/design/localenumbers.h"
#include "lampowe/io/argumentbytes.h"
#include "lampowe/io/batchrows.h"
#include "lampowe/io/batchlabels.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <vector>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace lampowe {

namespace {

// A batch file as the plan reads it: the file, its reader and the store of its checked rows.
class OpenedBatch : public BatchSource
{
public:
    // Building this reads the header through m_batch; readRows() then parses the whole file into
    // the two stores, and next() gives the rows back from them. Moving the unique_ptr does not
    // move the QFile, so `device` still points at it. `file` is null for standard input, which the
    // caller keeps.
    OpenedBatch(std::unique_ptr<QFile> file, QIODevice *device, const QString &name,
                const Calculation &calculator, const QStringList &outputs, TextEncoding encoding,
                bool targetColumn)
        : m_file(std::move(file)),
          m_batch(device, name, calculator, outputs, encoding, targetColumn),
          m_name(OneLine(name))
    {
    }

    const QString &name() const override { return m_name; }
    const QList<qsizetype> &inputs() const override { return m_batch.inputs(); }
    qsizetype targetResult() const override { return m_batch.targetResult(); }
    // Must run before rows() and next(), which use the stores made here.
    void readRows(qint64 limit) override
    {
        // With a target column, each stored row has one more value after the inputs: the wanted
        // result.
        const bool target = m_batch.targetResult() >= 0;
        m_designs = std::make_unique<BatchRows>(m_batch.inputs().size() + (target ? 1 : 0));
        m_labels = std::make_unique<BatchLabels>(m_batch.labels().size());
        m_batch.readRows(limit, *m_designs, *m_labels);
        // The rows now come from the stores, so the file need not stay open through the run.
        m_file.reset();
    }
    qint64 rows() const override { return m_designs->rows(); }
    bool next(QList<double> &values, QStringList &labels) override
    {
        // The stores were filled in step and are read in step; the labels are not touched once the
        // designs have run out.
        return m_designs->next(values) && m_labels->next(labels);
    }
    const QStringList &labels() const override { return m_batch.labels(); }
    const QList<qsizetype> &labelPlaces() const override { return m_batch.labelPlaces(); }
    // The count of empty rows grows while rows are read, so it is complete only after readRows().
    QStringList remarks() const override { return m_batch.remarks(); }

private:
    // Declared before m_batch, so that it is destroyed after the reader that points into it.
    std::unique_ptr<QFile> m_file;
    BatchFile m_batch;
    QString m_name;
    std::unique_ptr<BatchRows> m_designs;
    std::unique_ptr<BatchLabels> m_labels;
};

// A unit as a header or a window writes it, in one spelling: no brackets, u for the micro
// sign, ohm for the omega.
QString UnitSpelling(const QString &written)
{
    QString unit = HeaderUnit(written);
    // Two characters look the same here: the micro sign U+00B5 and the Greek letter mu U+03BC. The
    // omega below has two code points as well.
    unit.replace(QChar(0x00B5), u'u').replace(QChar(0x03BC), u'u');
    unit.replace(QChar(0x2126), QStringLiteral("ohm"))
        .replace(QChar(0x03A9), QStringLiteral("ohm"));
    // Only the word ohm loses its case, because the case of a prefix has meaning: mOhm and MOhm
    // become mohm and Mohm, which stay different units.
    static const QRegularExpression ohm(QStringLiteral("ohm"),
                                        QRegularExpression::CaseInsensitiveOption);
    return unit.replace(ohm, QStringLiteral("ohm"));
}

// The edits (a letter in, out, changed, or two swapped) that make one word the other, up to
// two.
int Edits(const QString &a, const QString &b)
{
    // Each edit changes the length by one at most, so a greater difference needs two edits or
    // more. A result of 2 means "two or more".
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    if (std::abs(n - m) > 1)
        return 2;
    // d[i][j] is the number of edits between the first i letters of a and the first j of b;
    // against an empty word it is the length of the other.
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i)
        d[size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1].toLower() == b[j - 1].toLower() ? 0 : 1;
            // The least of a letter out, a letter in, and a letter changed or, at no cost, kept.
            // Case does not count.
            int best = std::min({d[size_t(i - 1)][size_t(j)] + 1, d[size_t(i)][size_t(j - 1)] + 1,
                                 d[size_t(i - 1)][size_t(j - 1)] + cost});
            // Two neighbours swapped cost one edit: without this, Uew against Uwe would count as
            // two changed letters.
            if (i > 1 && j > 1 && a[i - 1].toLower() == b[j - 2].toLower()
                && a[i - 2].toLower() == b[j - 1].toLower())
                best = std::min(best, d[size_t(i - 2)][size_t(j - 2)] + 1);
            d[size_t(i)][size_t(j)] = best;
        }
    return std::min(d[size_t(n)][size_t(m)], 2);
}

// Whether a header that is neither an input nor an output is a symbol mistyped or misplaced
// rather than a label's name: a single letter (C, p and k are symbols), the other
// calculation's symbol, or one of this calculation's symbols (`symbols`) with underscores,
// hyphens or spaces in it, or a letter in, out, changed (for those of three letters or more)
// or two swapped: Uew for Uwe, I_a for Ia. Nazwa_projektu and Umax are names.
bool LooksLikeSymbol(const QString &header, const Calculation &calculator,
                     const QStringList &symbols)
{
    static const QRegularExpression joiners(QStringLiteral("[-_ ]"));
    const QString bare = QString(header).remove(joiners);
    if (bare.size() == 1 && bare[0].isLetter())
        return true;
    // A simulated calculation has its calculation's name.
    const Calculation &other =
        calculator.name == FiltrCalculation().name ? PentakCalculation() : FiltrCalculation();
    // The other calculation's symbols are refused too, since such a column most likely means the
    // wrong subcommand or file, and as a label its numbers would go unused.
    if (other.inputNamed(bare, false) >= 0)
        return true;
    for (const ResultColumn &result : other.results)
        if (bare.compare(result.symbol, Qt::CaseInsensitive) == 0)
            return true;
    // For a two-letter symbol only a swap counts as near. One changed letter would make too many
    // short names suspect: Ib passes next to Ia, while aI does not.
    const auto near = [&bare](const QString &symbol) {
        const bool swapped = bare.size() == 2 && symbol.size() == 2
            && bare[0].toLower() == symbol[1].toLower() && bare[1].toLower() == symbol[0].toLower();
        return bare.compare(symbol, Qt::CaseInsensitive) == 0 || swapped
            || (symbol.size() >= 3 && Edits(bare, symbol) <= 1);
    };
    return std::any_of(symbols.cbegin(), symbols.cend(), near);
}

} // namespace

// Opens the source of a batch and reads its header; the rows wait for readRows(). The result owns
// the file it opened but not `standardInput`, which must live until the rows are read. Throws
// UsageError when the name is empty, the file does not open or the header is refused.
std::unique_ptr<BatchSource> OpenBatchFile(const QString &from, QIODevice *standardInput,
                                           const Calculation &calculator,
                                           const QStringList &outputs, TextEncoding encoding,
                                           bool targetColumn)
{
    QIODevice *device = standardInput;
    QString name = QStringLiteral("(standardowe wejście)");
    if (from.isEmpty())
        throw UsageError(
            QStringLiteral("opcja --from wymaga nazwy pliku (albo -, standardowe wejście)"));
    std::unique_ptr<QFile> file;
    if (from != u"-") {
        name = OneLine(from);
        // Opened by descriptor because the name may hold bytes that are not UTF-8: ArgumentBytes
        // gives back the very bytes of the argument. O_CLOEXEC keeps the descriptor out of
        // programs the process may start.
        const int descriptor = ::open(ArgumentBytes(from).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            throw UsageError(QStringLiteral("nie można otworzyć pliku %1: %2")
                                 .arg(name, calc::SystemErrorText(errno)));
        file = std::make_unique<QFile>();
        // A QFile opened on a descriptor leaves it open by default; AutoCloseHandle makes it close
        // with the QFile.
        file->open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle);
        device = file.get();
    }
    return std::make_unique<OpenedBatch>(std::move(file), device, name, calculator, outputs,
                                         encoding, targetColumn);
}

namespace {

// Spreadsheets take a cell for a formula by its first character; apostrophes before it, which
// the guard adds one of, are counted so that a label that has its own reads back as it was.
bool LooksLikeFormula(const QString &label, qsizetype from)
{
    while (from < label.size() && label[from] == u'\'')
        ++from;
    // A label of nothing but apostrophes, or an empty one, is no formula.
    return from < label.size() && QStringView(u"=+-@").contains(label[from]);
}

} // namespace

QString HeaderUnit(const QString &unit)
{
    // A window writes some units with their symbol ("-Es [V]"), some without brackets ("uF").
    const qsizetype open = unit.indexOf(u'[');
    // In "-Es [V]" the brackets are at 4 and 6, which gives "V". Without a closing bracket after
    // the opening one the whole text is taken.
    const qsizetype close = open < 0 ? -1 : unit.indexOf(u']', open);
    const QString inside = (close > open ? unit.mid(open + 1, close - open - 1) : unit).trimmed();
    // A ratio such as :1 has no unit, so it gives an empty text.
    return inside == u":1" ? QString() : inside;
}

// "=a" becomes "'=a" and "'=a" becomes "''=a", while "abc" and "'abc" stay as they are.
QString GuardedFormula(const QString &label)
{
    return LooksLikeFormula(label, 0) ? u'\'' + label : label;
}

// Undoes GuardedFormula by taking off one apostrophe, and only where a formula's character follows
// the apostrophes: "''=a" gives "'=a", and "'abc" keeps its own.
QString UnguardedFormula(const QString &label)
{
    return label.startsWith(u'\'') && LooksLikeFormula(label, 1) ? label.mid(1) : label;
}

// Reads the header row only and sorts its columns; the rows are left to readRows(). Errors found
// here are thrown again with the file's name in front.
BatchFile::BatchFile(QIODevice *device, const QString &name, const Calculation &calculator,
                     const QStringList &outputs, TextEncoding encoding, bool targetColumn)
    : m_name(OneLine(name)), m_calculator(calculator), m_reader(device, std::nullopt, encoding)
{
    try {
        QStringList header;
        if (!m_reader.next(header))
            throw UsageError(QStringLiteral("brak wiersza nagłówka z symbolami wejść"));
        readHeader(header, outputs);
        // Needs the result columns that readHeader() has just collected.
        if (targetColumn)
            takeTargetColumn();
    } catch (const UsageError &e) {
        throw UsageError(QStringLiteral("plik %1: %2").arg(m_name, e.message()));
    }
}

// Puts each column in one of four groups: without a name, an input, an output to skip, or a label.
// The tests run in that order and the first that fits decides, so a column becomes a label only
// after it has passed the check for mistyped symbols.
void BatchFile::readHeader(const QStringList &header, const QStringList &outputs)
{
    m_width = header.size();
    m_locale = m_reader.dialect().numberLocale();
    const qsizetype inputCount = m_calculator.inputs.size();
    const qsizetype resultCount = m_calculator.results.size();
    // Every word a header could have been meant as, for LooksLikeSymbol to compare with.
    QStringList symbols = outputs;
    for (const InputColumn &input : m_calculator.inputs)
        symbols << input.symbol << input.spellings;
    for (const ResultColumn &result : m_calculator.results)
        symbols << result.symbol;
    // Each column's place among the output's columns (BatchSource::labelPlaces); -1 for a
    // label or a column without a header.
    QList<qsizetype> places;
    // Splits "Uwe [V]" into "Uwe" and "V"; the space may be left out. A bracket with nothing
    // before it does not match and stays part of the name.
    static const QRegularExpression withUnit(QStringLiteral("^(.*\\S)\\s*\\[([^\\]]*)\\]$"));
    for (qsizetype column = 0; column < header.size(); ++column) {
        places << -1;
        // Takes off the apostrophe that guards a formula; readRow() does the same for the labels'
        // cells under the same condition.
        const QString cell =
            m_reader.dialect().isPolish() ? UnguardedFormula(header[column]) : header[column];
        const QString text = cell.trimmed();
        // A spreadsheet saves the empty columns at the right without a header: no row may
        // have text in one (readRow), which would have no name to go out under.
        if (text.isEmpty()) {
            m_unnamedColumns << column;
            continue;
        }
        QString symbol = text;
        std::optional<QString> unit;
        if (const QRegularExpressionMatch match = withUnit.match(text); match.hasMatch()) {
            symbol = match.captured(1);
            unit = match.captured(2);
        }
        const qsizetype input = m_calculator.inputNamed(symbol, false);
        if (input >= 0) {
            const InputColumn &given = m_calculator.inputs[input];
            // A header need not give a unit, but one that it gives must be the input's own: values
            // are not converted.
            if (unit && UnitSpelling(*unit) != UnitSpelling(given.unit))
                throw UsageError(QStringLiteral("kolumna %1: %2 podaje się w %3")
                                     .arg(Quoted(text), given.symbol, UnitSpelling(given.unit)));
            // Compared by the input's index, so two different spellings of one input count as a
            // repeat too.
            if (m_inputs.contains(input))
                throw UsageError(QStringLiteral("kolumna %1 występuje dwa razy").arg(Quoted(text)));
            // m_inputs and m_columns go in pairs: value i of a row belongs to input m_inputs[i]
            // and is read from column m_columns[i].
            m_inputs.append(input);
            m_columns.append(column);
            places.last() = input;
            continue;
        }
        // Places count the inputs, then the results, then notice: with 4 inputs and 3 results, the
        // results are 4 to 6 and notice is 7. The match is exact, so a result's symbol in the
        // wrong case goes on to LooksLikeSymbol, which ignores case and refuses it.
        qsizetype output = symbol == u"notice" ? inputCount + resultCount : -1;
        for (qsizetype r = 0; r < resultCount; ++r)
            if (symbol == m_calculator.results[r].symbol)
                output = inputCount + r;
        if (output >= 0) {
            // These three lists stay parallel; takeTargetColumn() relies on it. For notice the
            // result index equals the number of results, one past the last.
            m_outputs << text;
            m_resultColumns << output - inputCount;
            m_outputColumns << column;
            places.last() = output;
            continue;
        }
        // Has to come before LooksLikeSymbol, which knows the names in `outputs` as well and would
        // lead to the less helpful message.
        if (outputs.contains(symbol))
            throw UsageError(QStringLiteral("nieznana kolumna %1: to wynik symulacji, pomijany "
                                            "tylko z --simulate")
                                 .arg(Quoted(text)));
        if (LooksLikeSymbol(symbol, m_calculator, symbols))
            throw UsageError(QStringLiteral("nieznana kolumna %1").arg(Quoted(text)));
        for (qsizetype other = 0; other < m_labels.size(); ++other)
            if (m_labels[other].trimmed() == text)
                throw UsageError(QStringLiteral("dwie kolumny o nazwie %1: %2. i %3.")
                                     .arg(Quoted(text))
                                     .arg(m_labelColumns[other] + 1)
                                     .arg(column + 1));
        // The cell is kept with its spaces, although names are compared without them.
        m_labels << cell;
        m_labelColumns << column;
    }
    // Without a single input it is no batch of designs, whatever its other columns are.
    if (m_inputs.isEmpty() && !m_labels.isEmpty())
        throw UsageError(QStringLiteral("nieznana kolumna %1").arg(Quoted(m_labels.first())));
    // Waits for the end of the loop, since a label's place depends on the columns to its right.
    placeLabels(places);
}

// Turns the file's single result column from one that is skipped into the value to be found.
// Throws UsageError when there is none or more than one, because the choice would be a guess.
void BatchFile::takeTargetColumn()
{
    QStringList results;
    // The notice column has an index past the results and so is not counted as one.
    for (qsizetype i = 0; i < m_outputs.size(); ++i)
        if (m_resultColumns[i] < m_calculator.results.size())
            results << m_outputs[i];
    if (results.size() != 1)
        throw UsageError(results.isEmpty()
                             ? QStringLiteral("--find bez wartości wyniku wymaga jego kolumny "
                                              "w pliku, np. %1, albo opcji --%2 W")
                                   .arg(Quoted(m_calculator.results.last().symbol),
                                        m_calculator.results.last().symbol.toLower())
                             : QStringLiteral("--find bez wartości wyniku bierze ją z kolumny "
                                              "jednego wyniku, a plik ma kolumny %1: podaj "
                                              "wartość opcją albo zostaw jedną z nich")
                                   .arg(results.join(QStringLiteral(", "))));
    // The column leaves all three lists at one index, which keeps them parallel, and remarks() no
    // longer names it as skipped.
    const qsizetype found = m_outputs.indexOf(results.first());
    m_targetResult = m_resultColumns[found];
    m_targetColumn = m_outputColumns[found];
    m_outputs.removeAt(found);
    m_resultColumns.removeAt(found);
    m_outputColumns.removeAt(found);
}

// A label goes before the nearest input or output on its right. With 4 inputs and 3 results,
// places 0, -1, 2, -1 put the first label at 2 and the last at 8, past notice. Labels side by side
// get the same place.
void BatchFile::placeLabels(const QList<qsizetype> &places)
{
    const qsizetype end = m_calculator.inputs.size() + m_calculator.results.size() + 1;
    for (const qsizetype column : std::as_const(m_labelColumns)) {
        qsizetype place = end;
        for (qsizetype next = column + 1; next < places.size() && place == end; ++next)
            if (places[next] >= 0)
                place = places[next];
        m_labelPlaces << place;
    }
}

QStringList BatchFile::remarks() const
{
    QStringList lines;
    if (m_reader.decoder().guessed())
        lines << QStringLiteral("plik %1: to nie jest tekst UTF-8, czytany jest jako Windows-1250 "
                                "(inne kodowanie podaje --encoding)")
                     .arg(m_name);
    if (m_emptyRows > 0)
        lines
            << QStringLiteral("plik %1: pominięte puste wiersze: %2").arg(m_name).arg(m_emptyRows);
    if (!m_outputs.isEmpty())
        lines << QStringLiteral("plik %1: pominięte kolumny wyników: %2")
                     .arg(m_name, m_outputs.join(QStringLiteral(", ")));
    return lines;
}

// Reads the next row that has any text; false at the end of the file. `values` gets the inputs in
// the order of m_inputs, then the target if there is one, and `labels` follows m_labelColumns.
bool BatchFile::readRow(QList<double> &values, QStringList &labels)
{
    const auto error = [this](const QString &message) {
        return UsageError(QStringLiteral("plik %1, wiersz %2: %3")
                              .arg(m_name, QString::number(m_reader.line()), message));
    };
    const auto blank = [](const QString &field) { return field.trimmed().isEmpty(); };
    for (;;) {
        try {
            if (!m_reader.next(m_fields))
                return false;
        } catch (const UsageError &e) {
            throw UsageError(QStringLiteral("plik %1, %2").arg(m_name, e.message()));
        }
        // Comes before the check of the width, so an empty row may have any number of fields.
        if (!std::all_of(m_fields.cbegin(), m_fields.cend(), blank))
            break;
        ++m_emptyRows;
    }
    // From here on each column index taken from the header is valid in m_fields.
    if (m_fields.size() != m_width)
        throw error(QStringLiteral("%1 pól, a nagłówek ma %2").arg(m_fields.size()).arg(m_width));
    // The caller hands in the same list for every row, so this also drops the target added for the
    // row before: with 4 inputs the size goes from 5 back to 4.
    values.resize(m_inputs.size());
    for (qsizetype i = 0; i < m_inputs.size(); ++i) {
        const InputColumn &input = m_calculator.inputs[m_inputs[i]];
        values[i] = readNumber(m_columns[i], input.symbol, input.notANumber);
    }
    if (m_targetColumn >= 0)
        values << readNumber(m_targetColumn, m_calculator.results[m_targetResult].symbol,
                             QStringLiteral("wartość wyniku musi być liczbą"));
    const CsvDialect &dialect = m_reader.dialect();
    for (const qsizetype column : std::as_const(m_unnamedColumns))
        if (!blank(m_fields[column]))
            throw error(QStringLiteral("kolumna %1. nie ma nazwy w nagłówku, a ma tu tekst %2: "
                                       "nadaj jej nazwę albo ją usuń")
                            .arg(column + 1)
                            .arg(Quoted(m_fields[column])));
    const bool guarded = dialect.isPolish();
    labels.resize(m_labelColumns.size());
    for (qsizetype i = 0; i < m_labelColumns.size(); ++i) {
        const QString &cell = m_fields[m_labelColumns[i]];
        labels[i] = guarded ? UnguardedFormula(cell) : cell;
    }
    return true;
}

double BatchFile::readNumber(qsizetype column, const QString &symbol,
                             const QString &notANumber) const
{
    const auto error = [this](const QString &message) {
        return UsageError(QStringLiteral("plik %1, wiersz %2: %3")
                              .arg(m_name, QString::number(m_reader.line()), message));
    };
    const QString &cell = m_fields[column];
    // Checked before parsing, so an overlong cell gets a message of its own.
    if (cell.size() > MaxNumberCell)
        throw error(QStringLiteral("%1 %2: komórka dłuższa niż %3 znaków, a żadna liczba tylu nie "
                                   "potrzebuje")
                        .arg(symbol, Quoted(cell))
                        .arg(MaxNumberCell));
    const auto number = calc::ReadNumber(cell, m_locale);
    if (!number) {
        // The hint about the decimal separator makes sense only where the dialect settles on one;
        // where numbers are read either way, the separator is not what is wrong.
        const QString hint = m_reader.dialect().numbersEitherWay()
            ? QString()
            : SeparatorHint(cell, m_locale,
                            QStringLiteral("pliki z przecinkami między polami używają"));
        throw error(QStringLiteral("%1 %2: %3%4").arg(symbol, Quoted(cell), notANumber, hint));
    }
    return *number;
}

// Reads all the rows before any is calculated, so an error in the last row stops the run at its
// start.
void BatchFile::readRows(qint64 limit, BatchRows &designs, BatchLabels &labels)
{
    QList<double> values;
    QStringList texts;
    while (readRow(values, texts)) {
        // Tested with a row in hand: exactly `limit` rows pass, and the next one throws with its
        // own line number. Empty rows do not count.
        if (designs.rows() >= limit)
            throw UsageError(
                QStringLiteral("plik %1, wiersz %2: %3")
                    .arg(m_name, QString::number(m_reader.line()), TooManyRowsMessage()));
        // One append to each store for every row, as OpenedBatch::next() pairs them by position.
        designs.append(values);
        labels.append(texts);
    }
    // Reached only when the file ended without an error; both stores are finished before they are
    // read back.
    designs.finish();
    labels.finish();
}

} // namespace lampowe
