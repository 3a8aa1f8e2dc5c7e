// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/appstart.h"

#include "common/calccore/appversion.h"
#include "common/calccore/startrequest.h"
#include "common/calccore/systemerrortext.h"
#include "common/calckit/accessibleform.h"
#include "common/calckit/formfont.h"

#include <QFont>
#include <QLibraryInfo>

#include <cerrno>
#include <cstdio>

namespace calc {

namespace {

// 0 once what was printed on standard output has reached it; otherwise one line on standard
// error and 3, so that "filtr --help > /dev/full" fails as lampowe's own output does.
int Written(const char *program)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0)
        return 0;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "%s: nie można zapisać tekstu: %s\n", program,
                 SystemErrorText(error).toUtf8().constData());
    return 3;
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char **argv, const char *program,
                                     const char *summary)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const StartRequest request = ReadStartRequest(arguments);
    switch (request.action) {
    case StartAction::OpenWindow:
        return std::nullopt;
    case StartAction::ShowHelp:
        std::printf("Użycie: %s [opcje Qt]\n\n%s\n\n"
                    "Opcje:\n"
                    "  -h, --help     wypisuje ten opis i kończy działanie\n"
                    "  -v, --version  wypisuje nazwę i wersję programu i kończy działanie\n"
                    "Innych opcji program nie ma. Działają standardowe opcje biblioteki Qt,\n"
                    "np. -platform nazwa, -display ekran, -style styl, -reverse.\n",
                    program, summary);
        return Written(program);
    case StartAction::ShowVersion:
        std::printf("%s %s\n", program, ProjectVersion);
        return Written(program);
    case StartAction::RejectArgument:
        std::fprintf(stderr, "%s: %s „%s”; pomoc: %s --help\n", program,
                     request.argument.startsWith(u'-') ? "nieznana opcja" : "zbędny argument",
                     request.argument.toLocal8Bit().constData(), program);
        return 2;
    }
    return 2;
}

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
    // The window's face for the whole application: the boxes lay out their empty text in the
    // application's font before they take the window's, and a second face would be loaded for
    // that alone. Notices keep the face they had.
    const QFont noticeFont = QApplication::font("QMessageBox");
    QApplication::setFont(FormFont());
    QApplication::setFont(noticeFont, "QMessageBox");
}

} // namespace calc
