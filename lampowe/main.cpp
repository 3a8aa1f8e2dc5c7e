// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/run.h"

#include <QFile>
#include <QLocale>

#include <cstdio>
#include <iostream>

int main(int argc, char *argv[])
{
    std::ios::sync_with_stdio(false);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QFile standardInput;
    // Read only for "--from -"; a closed standard input reads as empty.
    standardInput.open(stdin, QIODevice::ReadOnly);
    return lampowe::RunLampowe(arguments, &standardInput, std::cout, std::cerr, QLocale::system());
}
