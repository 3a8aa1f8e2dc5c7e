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

#include <QFile>
#include <QLocale>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lampowe {

namespace {

// A batch file as the plan reads it: the file, its reader and the store of its checked rows.
class OpenedBatch : public BatchSource
{
public:
    OpenedBatch(std::unique_ptr<QFile> file, QIODevice *device, const QString &name,
                const Calculation &calculator)
        : m_file(std::move(file)), m_batch(device, name, calculator), m_name(OneLine(name))
    {
    }

    const QString &name() const override { return m_name; }
    const QList<qsizetype> &inputs() const override { return m_batch.inputs(); }
    void readRows(qint64 limit) override
    {
        m_designs = std::make_unique<BatchRows>(m_batch.inputs().size());
        m_batch.readRows(limit, *m_designs);
        m_file.reset();
    }
    qint64 rows() const override { return m_designs->rows(); }
    bool next(QList<double> &values) override { return m_designs->next(values); }

private:
    std::unique_ptr<QFile> m_file;
    BatchFile m_batch;
    QString m_name;
    std::unique_ptr<BatchRows> m_designs;
};

} // namespace

std::unique_ptr<BatchSource> OpenBatchFile(const QString &from, QIODevice *standardInput,
                                           const Calculation &calculator)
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
    return std::make_unique<OpenedBatch>(std::move(file), device, name, calculator);
}

BatchFile::BatchFile(QIODevice *device, const QString &name, const Calculation &calculator)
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
    for (qsizetype column = 0; column < header.size(); ++column) {
        const QString symbol = header[column].trimmed();
        const qsizetype input = calculator.inputNamed(symbol, false);
        if (input >= 0) {
            if (m_inputs.contains(input))
                throw error(QStringLiteral("kolumna %1 występuje dwa razy").arg(Quoted(symbol)));
            m_inputs.append(input);
            m_columns.append(column);
            continue;
        }
        bool known = symbol == u"notice";
        for (const ResultColumn &result : calculator.results)
            known = known || symbol == result.symbol;
        if (!known)
            throw error(QStringLiteral("nieznana kolumna %1").arg(Quoted(symbol)));
    }
}

bool BatchFile::readRow(QList<double> &values)
{
    const auto error = [this](const QString &message) {
        return UsageError(QStringLiteral("plik %1, wiersz %2: %3")
                              .arg(m_name, QString::number(m_reader.line()), message));
    };
    try {
        if (!m_reader.next(m_fields))
            return false;
    } catch (const UsageError &e) {
        throw UsageError(QStringLiteral("plik %1, %2").arg(m_name, e.message()));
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
    return true;
}

void BatchFile::readRows(qint64 limit, BatchRows &designs)
{
    QList<double> values;
    while (readRow(values)) {
        if (designs.rows() >= limit)
            throw UsageError(
                QStringLiteral("plik %1, wiersz %2: %3")
                    .arg(m_name, QString::number(m_reader.line()), TooManyRowsMessage()));
        designs.append(values);
    }
    designs.finish();
}

} // namespace lampowe
