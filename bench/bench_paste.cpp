// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// Ten pastes of 1 MiB in a row into the first box of each window, a few keys typed after
// each, then the clear button: resident memory before, at its peak and after the clear, and
// how long the slowest key took to answer (a paste's answer is its notice on the screen).
// Prints one Markdown row per window.
#include "common/calckit/calcform.h"
#include "common/calckit/numericfield.h"
#include "filtr/filtrcontrols.h"
#include "filtr/form1.h"
#include "pentak/form1.h"
#include "pentak/pentakcontrols.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Pastes = 10;
constexpr int PasteChars = 1 << 20;

double ResidentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

// The kernel's high-water mark of resident memory, VmHWM, which "5" in clear_refs resets.
double PeakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024 / 1e6;
    return 0;
}

void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A key press and release sent to the box, timed until both are handled or, when a notice
// opens, until it is on the screen.
struct KeyTimer
{
    Clock::time_point start;
    double noticeMs = -1;
};

double Press(QWidget *box, int key, Qt::KeyboardModifiers modifiers, const QString &text,
             KeyTimer &timer)
{
    timer.start = Clock::now();
    timer.noticeMs = -1;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(box, &release);
    const double all =
        std::chrono::duration<double, std::milli>(Clock::now() - timer.start).count();
    return timer.noticeMs >= 0 ? timer.noticeMs : all;
}

struct Figures
{
    double before, peak, afterClear, slowestKey, slowestPaste;
};

Figures Measure(calc::CalcForm &form, const QString &boxName, const char *clearButton)
{
    form.show();
    QApplication::processEvents();
    calc::NumericField *box = form.field(boxName);
    box->setFocus();

    KeyTimer timer;
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, [&timer] {
        QWidget *notice = QApplication::activeModalWidget();
        if (!notice || !notice->isVisible())
            return;
        if (timer.noticeMs < 0)
            timer.noticeMs =
                std::chrono::duration<double, std::milli>(Clock::now() - timer.start).count();
        notice->close();
    });
    closer.start();

    QApplication::processEvents();
    const double before = ResidentMb();
    ResetPeak();
    double slowestKey = 0;
    double slowestPaste = 0;
    const QString huge(PasteChars, u'7');
    for (int i = 0; i < Pastes; ++i) {
        QGuiApplication::clipboard()->setText(huge);
        const double paste = Press(box, Qt::Key_V, Qt::ControlModifier, QString(), timer);
        slowestPaste = std::max(slowestPaste, paste);
        for (const char key : {'1', '2', '3'})
            slowestKey =
                std::max(slowestKey, Press(box, key, Qt::NoModifier, QString(QChar(key)), timer));
        for (int k = 0; k < 3; ++k)
            slowestKey = std::max(slowestKey,
                                  Press(box, Qt::Key_Backspace, Qt::NoModifier, QString(), timer));
        QApplication::processEvents();
    }
    const double peak = std::max(PeakMb(), ResidentMb());
    form.findChild<QPushButton *>(QString::fromLatin1(clearButton))->click();
    QGuiApplication::clipboard()->clear();
    QApplication::processEvents();
    const double afterClear = ResidentMb();
    closer.stop();
    form.hide();
    return {before, peak - before, afterClear - before, slowestKey, slowestPaste};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    std::printf(
        "| window | resident before, MB | peak above it, MB | after the clear, above it, MB "
        "| slowest key, ms | slowest paste to its notice, ms |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    const auto row = [](const char *name, const Figures &f) {
        std::printf("| %s | %.1f | %+.1f | %+.1f | %.2f | %.2f |\n", name, f.before, f.peak,
                    f.afterClear, f.slowestKey, f.slowestPaste);
    };
    {
        filtr::Form1 form(polish);
        using namespace filtr;
        row((std::string("filtr, ") + in::Ia.box).c_str(),
            Measure(form, QString::fromLatin1(in::Ia.box), button::Clear));
    }
    {
        pentak::Form1 form(polish);
        using namespace pentak;
        row((std::string("pentak, ") + in::f.box).c_str(),
            Measure(form, QString::fromLatin1(in::f.box), button::Clear));
    }
    return 0;
}
