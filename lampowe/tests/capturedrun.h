// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace lampowe::testing {

// One run of lampowe inside the test, with its streams caught.
struct CapturedRun
{
    int status = -1;
    QString out;
    QString err;
};

CapturedRun Run(const QStringList &arguments, const QLocale &locale,
                const QByteArray &standardInput = {});

// The records of a CSV text, read by lampowe's own reader.
QList<QStringList> CsvRecords(const QString &text);

} // namespace lampowe::testing
