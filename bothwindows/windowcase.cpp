// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "bothwindows/windowcase.h"

#include "filtr/filtrcontrols.h"
#include "filtr/form1.h"
#include "pentak/form1.h"
#include "pentak/pentakcontrols.h"

#include <QTest>

namespace calc::testing {

// Supplies the tests with either program's window together with the input texts of its worked
// example. The program name picks the texts and the window type, and an unknown name aborts
// through qFatal. OpenActiveWindow builds on OpenWindow, which takes its texts from Example.
QStringList Example(const QString &program)
{
    if (program == QStringLiteral("pentak"))
        return {"40", "300", "9", "12,5", "200", "5", "40", "4", "0,5"};
    if (program != QStringLiteral("filtr"))
        qFatal("Example: no program named \"%s\"", qPrintable(program));
    return {"60", "300", "16", "0,05"};
}

QStringList ExampleWith(const QString &program, qsizetype index, const QString &text)
{
    QStringList texts = Example(program);
    // The index must lie within the example, 0 to 3 for filtr: index 2 with "x" gives 60, 300, x,
    // 0,05.
    texts[index] = text;
    return texts;
}

WindowCase OpenWindow(const QString &program)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    if (program == QStringLiteral("pentak")) {
        using namespace pentak;
        // Values follow the member order of WindowCase; swapping the compute and clear names would
        // still compile.
        return {std::make_unique<Form1>(polish),
                Form1::FieldNames,
                Form1::ResultNames,
                Example(program),
                button::Compute,
                button::Clear,
                Schematic};
    }
    if (program != QStringLiteral("filtr"))
        qFatal("OpenWindow: no window of a program named \"%s\"", qPrintable(program));
    using namespace filtr;
    return {std::make_unique<Form1>(polish),
            Form1::FieldNames,
            Form1::ResultNames,
            Example(program),
            button::Compute,
            button::Clear,
            Schematic};
}

WindowCase OpenActiveWindow(const QString &program)
{
    WindowCase window = OpenWindow(program);
    window.form->show();
    // Showing returns before the window is active, and simulated keys need the focus that
    // activation brings.
    if (!QTest::qWaitForWindowActive(window.form.get()))
        qFatal("the window of %s did not become active", qPrintable(program));
    return window;
}

} // namespace calc::testing
