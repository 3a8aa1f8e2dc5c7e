#include "common/appstart.h"

#include <QLibraryInfo>

namespace calc {

AppStart::AppStart(int &argc, char **argv, const QString &name, const QLocale &locale)
    : m_app(argc, argv), m_locale(locale)
{
    QApplication::setApplicationName(name);
    if (m_translator.load(m_locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&m_translator);
}

} // namespace calc
