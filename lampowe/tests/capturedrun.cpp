// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/tests/capturedrun.h"

#include "lampowe/app/run.h"
#include "lampowe/io/csvreader.h"

#include <QBuffer>

#include <sstream>

namespace lampowe::testing {

// Runs lampowe in the test's own process with a buffer for its input and string streams for its
// output, and reads CSV text back into records. A test can so pass the caught output of Run on to
// CsvRecords and compare single cells.
CapturedRun Run(const QStringList &arguments, const QLocale &locale,
                const QByteArray &standardInput)
{
    QByteArray input = standardInput;
    QBuffer device(&input);
    device.open(QIODevice::ReadOnly);
    std::ostringstream out;
    std::ostringstream err;
    CapturedRun run;
    run.status = RunLampowe(arguments, &device, out, err, locale);
    run.out = QString::fromStdString(out.str());
    run.err = QString::fromStdString(err.str());
    return run;
}

QList<QStringList> CsvRecords(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CsvReader reader(&device);
    QList<QStringList> records;
    QStringList fields;
    // The one list is filled anew for each record; append keeps a copy.
    while (reader.next(fields))
        records.append(fields);
    return records;
}

} // namespace lampowe::testing
