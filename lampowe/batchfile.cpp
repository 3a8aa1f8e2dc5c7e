// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/batchfile.h"

#include "common/calccore/numbertext.h"
#include "lampowe/calculator.h"
#include "lampowe/checkeddesigns.h"
#include "lampowe/rowlimit.h"
#include "lampowe/separatorhint.h"
#include "lampowe/usageerror.h"

#include <QLocale>

namespace lampowe {

// Reads only the header row and turns it into two parallel lists: m_inputs holds indices into the
// calculator's inputs, m_columns the file column of each. With inputs Ia, Uwe, C, p, the header
// "C,notice,Ia" gives m_inputs {2, 0} and m_columns {0, 2}. The calculator is kept by reference,
// so it must outlive this object.
BatchFile::BatchFile(QIODevice *device, const QString &name, const Calculator &calculator)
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
    // Counts the skipped columns too, since readRow() compares it with the whole row.
    m_width = header.size();
    m_locale = m_reader.dialect().numberLocale();
    for (qsizetype column = 0; column < header.size(); ++column) {
        const QString symbol = header[column].trimmed();
        qsizetype input = -1;
        for (qsizetype k = 0; k < calculator.inputs.size(); ++k)
            if (symbol.compare(calculator.inputs[k].symbol, Qt::CaseInsensitive) == 0)
                input = k;
        // Input symbols match in either case, so "ia" finds Ia, while `notice` and the result
        // symbols below must match exactly.
        if (input >= 0) {
            // Compares indices, not text, so "Ia" and "ia" in one header clash. Skipped columns
            // may repeat.
            if (m_inputs.contains(input))
                throw error(QStringLiteral("kolumna %1 występuje dwa razy").arg(Quoted(symbol)));
            m_inputs.append(input);
            m_columns.append(column);
            continue;
        }
        // A known column that is no input is accepted but not recorded, so readRow() doesn't look
        // at its cells.
        bool known = symbol == u"notice";
        for (const ResultColumn &result : calculator.results)
            known = known || symbol == result.symbol;
        if (!known)
            throw error(QStringLiteral("nieznana kolumna %1").arg(Quoted(symbol)));
    }
}

// Fills `values` in the order of m_inputs, not of the file's columns. A throw part way leaves the
// earlier cells already written, so the caller must not use `values` then.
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
        // The reader's own failures get just the file name in front, without the line number that
        // `error` adds.
        throw UsageError(QStringLiteral("plik %1, %2").arg(m_name, e.message()));
    }
    // Must come before the cells are read: m_columns was built from the header, and in a shorter
    // row its indices could point past the end of m_fields.
    if (m_fields.size() != m_width)
        throw error(QStringLiteral("%1 pól, a nagłówek ma %2").arg(m_fields.size()).arg(m_width));
    values.resize(m_inputs.size());
    const CsvDialect &dialect = m_reader.dialect();
    for (qsizetype i = 0; i < m_inputs.size(); ++i) {
        const QString &cell = m_fields[m_columns[i]];
        const InputColumn &input = m_calculator.inputs[m_inputs[i]];
        // A cell of exactly MaxNumberCell characters still goes on to ReadNumber(); a longer one
        // is turned away unparsed.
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

void BatchFile::readRows(qint64 limit, CheckedDesigns &designs)
{
    QList<double> values;
    while (readRow(values)) {
        // Tested before the append, so with a limit of 3 the fourth row throws. That row has
        // already been through readRow(), so a bad cell in it is reported ahead of the limit.
        if (designs.rows() >= limit)
            throw UsageError(
                QStringLiteral("plik %1, wiersz %2: %3")
                    .arg(m_name, QString::number(m_reader.line()), TooManyRowsMessage()));
        designs.append(values);
    }
    // Reached only when the whole file was read without a throw.
    designs.finish();
}

} // namespace lampowe
