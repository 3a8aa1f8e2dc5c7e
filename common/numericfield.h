#pragma once

#include <QLineEdit>
#include <QLocale>

namespace calc {

// A number entry box. Every change of its text, typed or set by the program, runs
// FieldChangeRule with this box's not-a-number message.
class NumericField : public QLineEdit
{
    Q_OBJECT
public:
    NumericField(const QString &message, const QLocale &locale, QWidget *parent);

    QString message() const { return m_message; }

private:
    QString m_message;
    QLocale m_locale;
};

} // namespace calc
