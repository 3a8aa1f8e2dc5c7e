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
    OpenedBatch(std::unique_ptr<QFile> file, QIODevice *device, const QString &name,
                const Calculation &calculator, const QStringList &outputs)
        : m_file(std::move(file)), m_batch(device, name, calculator, outputs), m_name(OneLine(name))
    {
    }

    const QString &name() const override { return m_name; }
    const QList<qsizetype> &inputs() const override { return m_batch.inputs(); }
    void readRows(qint64 limit) override
    {
        m_designs = std::make_unique<BatchRows>(m_batch.inputs().size());
        m_labels = std::make_unique<BatchLabels>(m_batch.labels().size());
        m_batch.readRows(limit, *m_designs, *m_labels);
        m_file.reset();
    }
    qint64 rows() const override { return m_designs->rows(); }
    bool next(QList<double> &values, QStringList &labels) override
    {
        return m_designs->next(values) && m_labels->next(labels);
    }
    const QStringList &labels() const override { return m_batch.labels(); }
    QStringList remarks() const override { return m_batch.remarks(); }

private:
    std::unique_ptr<QFile> m_file;
    BatchFile m_batch;
    QString m_name;
    std::unique_ptr<BatchRows> m_designs;
    std::unique_ptr<BatchLabels> m_labels;
};

// A unit as a header or a window writes it, in one spelling: no brackets, u for the micro
// sign, ohm for the omega.
QString UnitSpelling(QString unit)
{
    unit = unit.trimmed();
    if (unit.startsWith(u'[') && unit.endsWith(u']'))
        unit = unit.mid(1, unit.size() - 2).trimmed();
    unit.replace(QChar(0x00B5), u'u').replace(QChar(0x03BC), u'u');
    unit.replace(QChar(0x2126), QStringLiteral("ohm"))
        .replace(QChar(0x03A9), QStringLiteral("ohm"));
    static const QRegularExpression ohm(QStringLiteral("ohm"),
                                        QRegularExpression::CaseInsensitiveOption);
    return unit.replace(ohm, QStringLiteral("ohm"));
}

// The edits (a letter in, out, changed, or two swapped) that make one word the other, up to
// two.
int Edits(const QString &a, const QString &b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    if (std::abs(n - m) > 1)
        return 2;
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i)
        d[size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1].toLower() == b[j - 1].toLower() ? 0 : 1;
            int best = std::min({d[size_t(i - 1)][size_t(j)] + 1, d[size_t(i)][size_t(j - 1)] + 1,
                                 d[size_t(i - 1)][size_t(j - 1)] + cost});
            if (i > 1 && j > 1 && a[i - 1].toLower() == b[j - 2].toLower()
                && a[i - 2].toLower() == b[j - 1].toLower())
                best = std::min(best, d[size_t(i - 2)][size_t(j - 2)] + 1);
            d[size_t(i)][size_t(j)] = best;
        }
    return std::min(d[size_t(n)][size_t(m)], 2);
}

// Whether a header that is neither an input nor an output looks like a symbol rather than
// plain text: a single letter, a symbol of either calculation, a word with an underscore, a
// digit or a capital after its first letter (A_full, Uwe2, IaA), or one edit from a symbol
// (Uew for Uwe).
bool LooksLikeSymbol(const QString &header)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    if (!word.match(header).hasMatch())
        return false;
    if (header.size() == 1)
        return true;
    static const QRegularExpression marked(QStringLiteral("[_0-9]|.[A-Z]"));
    if (marked.match(header).hasMatch())
        return true;
    for (const Calculation *calculation : {&FiltrCalculation(), &PentakCalculation()}) {
        QStringList symbols;
        for (const InputColumn &input : calculation->inputs)
            symbols << input.symbol;
        for (const ResultColumn &result : calculation->results)
            symbols << result.symbol;
        for (const QString &symbol : symbols) {
            if (header.compare(symbol, Qt::CaseInsensitive) == 0)
                return true;
            if (header.size() >= 2 && symbol.size() >= 2 && Edits(header, symbol) <= 1)
                return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<BatchSource> OpenBatchFile(const QString &from, QIODevice *standardInput,
                                           const Calculation &calculator,
                                           const QStringList &outputs)
{
    QIODevice *device = standardInput;
    QString name = QStringLiteral("(standardowe wejście)");
    if (from.isEmpty())
        throw UsageError(
            QStringLiteral("opcja --from wymaga nazwy pliku (albo -, standardowe wejście)"));
    std::unique_ptr<QFile> file;
    if (from != u"-") {
        name = OneLine(from);
        const int descriptor = ::open(ArgumentBytes(from).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            throw UsageError(QStringLiteral("nie można otworzyć pliku %1: %2")
                                 .arg(name, calc::SystemErrorText(errno)));
        file = std::make_unique<QFile>();
        file->open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle);
        device = file.get();
    }
    return std::make_unique<OpenedBatch>(std::move(file), device, name, calculator, outputs);
}

BatchFile::BatchFile(QIODevice *device, const QString &name, const Calculation &calculator,
                     const QStringList &outputs)
    : m_name(OneLine(name)), m_calculator(calculator), m_reader(device)
{
    const auto error = [this](const QString &message) {
        return UsageError(QStringLiteral("plik %1: %2").arg(m_name, message));
    };
    QStringList header;
    bool read = false;
    try {
        read = m_reader.next(header);
    } catch (const UsageError &e) {
        throw error(e.message());
    }
    if (!read)
        throw error(QStringLiteral("brak wiersza nagłówka z symbolami wejść"));
    m_width = header.size();
    m_locale = m_reader.dialect().numberLocale();
    static const QRegularExpression withUnit(QStringLiteral("^(.*\\S)\\s*\\[([^\\]]*)\\]$"));
    for (qsizetype column = 0; column < header.size(); ++column) {
        const QString text = header[column].trimmed();
        // A column without a name, as a spreadsheet saves the empty ones at the right.
        if (text.isEmpty())
            continue;
        QString symbol = text;
        std::optional<QString> unit;
        if (const QRegularExpressionMatch match = withUnit.match(text); match.hasMatch()) {
            symbol = match.captured(1);
            unit = match.captured(2);
        }
        const qsizetype input = calculator.inputNamed(symbol, false);
        if (input >= 0) {
            const InputColumn &column0 = calculator.inputs[input];
            if (unit && UnitSpelling(*unit) != UnitSpelling(column0.unit))
                throw error(QStringLiteral("kolumna %1: %2 podaje się w %3")
                                .arg(Quoted(text), column0.symbol, UnitSpelling(column0.unit)));
            if (m_inputs.contains(input))
                throw error(QStringLiteral("kolumna %1 występuje dwa razy").arg(Quoted(text)));
            m_inputs.append(input);
            m_columns.append(column);
            continue;
        }
        bool output = symbol == u"notice";
        for (const ResultColumn &result : calculator.results)
            output = output || symbol == result.symbol;
        if (output) {
            m_outputs << text;
            continue;
        }
        if (outputs.contains(symbol))
            throw error(QStringLiteral("nieznana kolumna %1: to wynik symulacji, pomijany tylko "
                                       "z --simulate")
                            .arg(Quoted(text)));
        if (unit || LooksLikeSymbol(symbol))
            throw error(QStringLiteral("nieznana kolumna %1").arg(Quoted(text)));
        m_labels << text;
        m_labelColumns << column;
    }
    // Without a single input it is no batch of designs, whatever its other columns are.
    if (m_inputs.isEmpty() && !m_labels.isEmpty())
        throw error(QStringLiteral("nieznana kolumna %1").arg(Quoted(m_labels.first())));
}

QStringList BatchFile::remarks() const
{
    QStringList lines;
    if (m_emptyRows > 0)
        lines
            << QStringLiteral("plik %1: pominięte puste wiersze: %2").arg(m_name).arg(m_emptyRows);
    if (!m_outputs.isEmpty())
        lines << QStringLiteral("plik %1: kolumny wyników pominięte, czytane są wejścia: %2")
                     .arg(m_name, m_outputs.join(QStringLiteral(", ")));
    return lines;
}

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
        if (!std::all_of(m_fields.cbegin(), m_fields.cend(), blank))
            break;
        ++m_emptyRows;
    }
    if (m_fields.size() != m_width)
        throw error(QStringLiteral("%1 pól, a nagłówek ma %2").arg(m_fields.size()).arg(m_width));
    values.resize(m_inputs.size());
    const CsvDialect &dialect = m_reader.dialect();
    for (qsizetype i = 0; i < m_inputs.size(); ++i) {
        const QString &cell = m_fields[m_columns[i]];
        const InputColumn &input = m_calculator.inputs[m_inputs[i]];
        if (cell.size() > MaxNumberCell)
            throw error(
                QStringLiteral("%1 %2: komórka dłuższa niż %3 znaków, a żadna liczba tylu nie "
                               "potrzebuje")
                    .arg(input.symbol, Quoted(cell))
                    .arg(MaxNumberCell));
        const auto number = calc::ReadNumber(cell, m_locale);
        if (!number) {
            const QString hint = dialect.isPolish()
                ? QString()
                : SeparatorHint(cell, m_locale,
                                QStringLiteral("pliki z przecinkami między polami używają"));
            throw error(QStringLiteral("%1 %2: %3%4")
                            .arg(input.symbol, Quoted(cell), input.notANumber, hint));
        }
        values[i] = *number;
    }
    labels.resize(m_labelColumns.size());
    for (qsizetype i = 0; i < m_labelColumns.size(); ++i)
        labels[i] = m_fields[m_labelColumns[i]];
    return true;
}

void BatchFile::readRows(qint64 limit, BatchRows &designs, BatchLabels &labels)
{
    QList<double> values;
    QStringList texts;
    while (readRow(values, texts)) {
        if (designs.rows() >= limit)
            throw UsageError(
                QStringLiteral("plik %1, wiersz %2: %3")
                    .arg(m_name, QString::number(m_reader.line()), TooManyRowsMessage()));
        designs.append(values);
        labels.append(texts);
    }
    designs.finish();
    labels.finish();
}

} // namespace lampowe
