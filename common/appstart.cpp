#include "common/appstart.h"

#include "common/accessibleform.h"

#include <QLibraryInfo>

namespace calc {

AppStart::AppStart(int &argc, char **argv, const QString &name, const QString &desktopId,
                   const QLocale &locale)
    : m_app(argc, argv), m_locale(locale)
{
    QApplication::setApplicationName(name);
    // Wayland docks find the desktop entry, and so the icon, by this id.
    if (!desktopId.isEmpty())
        QGuiApplication::setDesktopFileName(desktopId);
    InstallAccessibleForm();
    if (m_translator.load(m_locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&m_translator);
}

} // namespace calc
