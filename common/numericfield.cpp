#include "common/numericfield.h"

#include "common/fieldchangerule.h"

namespace calc {

NumericField::NumericField(const QString &message, const QLocale &locale, QWidget *parent)
    : QLineEdit(parent), m_message(message), m_locale(locale)
{
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &text) { FieldChangeRule(text, m_message, m_locale, this); });
}

} // namespace calc
