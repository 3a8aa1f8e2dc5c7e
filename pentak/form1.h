#pragma once

#include "common/calcform.h"
#include "common/notice.h"

namespace pentak {

// The window of the pentode amplifier calculator.
class Form1 : public calc::CalcForm
{
    Q_OBJECT
public:
    explicit Form1(const QLocale &locale, QWidget *parent = nullptr);

    // The value labels in the order the clear command empties them.
    static const QStringList ResultNames;
};

calc::Notice HelpNotice();
calc::Notice AboutNotice();

} // namespace pentak
