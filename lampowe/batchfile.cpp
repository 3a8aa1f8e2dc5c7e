// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/batchfile.h"

#include "common/numbertext.h"
#include "lampowe/calculator.h"
#include "lampowe/rowlimit.h"
#include "lampowe/usageerror.h"

#include <QLocale>

namespace lampowe {

BatchFile::BatchFile(QIODevice *device, const QString &name, const Calculator &calculator)
    : m_device(device), m_name(OneLine(name)), m_calculator(calculator)
{
    if (m_device->isSequential()) {
        m_copy = std::make_unique<QBuffer>();
        m_copy->setData(m_device->readAll());
        m_copy->open(QIODevice::ReadOnly);
        m_device = m_copy.get();
    }
    m_reader = std::make_unique<CsvReader>(m_device);

    const auto error = [this](const QString &message) {
        return UsageError(QStringLiteral("plik %1: %2").arg(m_name, message));
    };
    QStringList header;
    bool read = false;
    try {
        read = m_reader->next(header);
    } catch (const UsageError &e) {
        throw error(e.message());
    }
    if (!read)
        throw error(QStringLiteral("brak wiersza nagłówka z symbolami wejść"));
    m_width = header.size();
    for (qsizetype column = 0; column < header.size(); ++column) {
        const QString symbol = header[column].trimmed();
        qsizetype input = -1;
        for (qsizetype k = 0; k < calculator.inputs.size(); ++k)
            if (symbol.compare(calculator.inputs[k].symbol, Qt::CaseInsensitive) == 0)
                input = k;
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
                              .arg(m_name, QString::number(m_reader->line()), message));
    };
    try {
        if (!m_reader->next(m_fields))
            return false;
    } catch (const UsageError &e) {
        throw UsageError(QStringLiteral("plik %1, %2").arg(m_name, e.message()));
    }
    if (m_fields.size() != m_width)
        throw error(QStringLiteral("%1 pól, a nagłówek ma %2").arg(m_fields.size()).arg(m_width));
    values.resize(m_inputs.size());
    const QLocale dot = QLocale::c();
    for (qsizetype i = 0; i < m_inputs.size(); ++i) {
        const QString &cell = m_fields[m_columns[i]];
        const auto number = calc::ReadNumber(cell, dot);
        if (!number) {
            const InputColumn &input = m_calculator.inputs[m_inputs[i]];
            throw error(
                QStringLiteral("%1 %2: %3").arg(input.symbol, Quoted(cell), input.notANumber));
        }
        values[i] = *number;
    }
    return true;
}

void BatchFile::check(qint64 limit)
{
    QList<double> values;
    m_rows = 0;
    while (readRow(values)) {
        if (++m_rows > limit)
            throw UsageError(TooManyRowsMessage());
    }
}

void BatchFile::rewind()
{
    m_device->seek(0);
    m_reader = std::make_unique<CsvReader>(m_device);
    m_reader->next(m_fields);
}

bool BatchFile::next(QList<double> &values)
{
    return readRow(values);
}

} // namespace lampowe
