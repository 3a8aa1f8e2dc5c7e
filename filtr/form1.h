#pragma once

#include "common/calcform.h"
#include "common/notice.h"

namespace filtr {

// The window of the supply-filter calculator.
class Form1 : public calc::CalcForm
{
    Q_OBJECT
public:
    explicit Form1(const QLocale &locale, QWidget *parent = nullptr);

    static const QStringList FieldNames;
    static const QStringList ResultNames;
};

calc::Notice HelpNotice();
calc::Notice HumLevelNotice();

} // namespace filtr
