// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "testsupport/formdriver.h"

#include "common/calckit/calcform.h"
#include "common/calckit/numericfield.h"
#include "common/calckit/resultlabel.h"

#include <QPushButton>
#include <QTest>

namespace calc::testing {

// Pairs names and texts by position. There must be at least as many names as texts; boxes beyond
// the last text keep what they hold.
void FillFields(CalcForm *form, const QStringList &names, const QStringList &texts)
{
    for (qsizetype i = 0; i < texts.size(); ++i)
        form->field(names.at(i))->setText(texts.at(i));
}

QStringList ResultTexts(const CalcForm *form, const QStringList &names)
{
    QStringList out;
    for (const QString &name : names)
        out << form->result(name)->text();
    return out;
}

void ClickButton(CalcForm *form, const char *name)
{
    auto *button = form->findChild<QPushButton *>(QString::fromLatin1(name));
    // Stops the test program with both names in the message, rather than clicking a null pointer.
    if (!button)
        qFatal("%s has no button named \"%s\"", qPrintable(form->objectName()), name);
    // Returns after the button's handler has run. If that opens a modal box, something such as
    // NoticeSpy has to close it.
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace calc::testing
