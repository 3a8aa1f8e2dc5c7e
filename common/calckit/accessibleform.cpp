// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/accessibleform.h"

#include "common/calckit/calcform.h"

#include <QAccessibleWidget>

namespace calc {

namespace {

// Has Qt report calculator windows to assistive tools with the role of a window. Qt asks the
// installed factory by class name, going up through the base classes, so subclasses of CalcForm
// are reached too; null leaves any other object to Qt's remaining factories.
QAccessibleInterface *AccessibleForm(const QString &className, QObject *object)
{
    if (className == QLatin1String(CalcForm::staticMetaObject.className())
        && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleForm()
{
    QAccessible::installFactory(AccessibleForm);
}

} // namespace calc
