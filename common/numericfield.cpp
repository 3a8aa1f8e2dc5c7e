#include "common/numericfield.h"

#include "common/fieldchangerule.h"

#include <limits>

namespace calc {

NumericField::NumericField(const QString &message, const QLocale &locale, QWidget *parent)
    : QLineEdit(parent), m_message(message), m_locale(locale)
{
    // The box keeps what the user pasted, whole: cutting it could turn a non-number into a
    // number without a word.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &text) { FieldChangeRule(text, m_message, m_locale, this); });
}

} // namespace calc
