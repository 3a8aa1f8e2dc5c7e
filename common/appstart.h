#pragma once

#include <QApplication>
#include <QLocale>
#include <QTranslator>

namespace calc {

// The application object of either program, with the toolkit's own texts (the buttons of
// the notices) in the user's language.
class AppStart
{
public:
    AppStart(int &argc, char **argv, const QString &name, const QLocale &locale);

    const QLocale &locale() const { return m_locale; }
    int exec() { return QApplication::exec(); }

private:
    QApplication m_app;
    QLocale m_locale;
    QTranslator m_translator;
};

} // namespace calc
