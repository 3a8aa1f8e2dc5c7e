// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "bench/firstpaintquit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

namespace {

double NowMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Field 22 of /proc/self/stat, in clock ticks since boot; the name in field 2 may hold
// spaces, so the count starts after its closing parenthesis.
double ProcessStartMs()
{
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field;
    return std::stod(field) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

// With a dot whatever the locale: QApplication has switched printf to the user's.
std::string Decimal(double ms, int digits)
{
    char text[32];
    return {text,
            std::to_chars(text, text + sizeof text, ms, std::chars_format::fixed, digits).ptr};
}

void PrintElapsed()
{
    if (const char *launched = std::getenv("STARTUP_LAUNCHED_US")) {
        const double ms = NowMs(CLOCK_REALTIME) - double(std::strtoll(launched, nullptr, 10)) / 1e3;
        std::printf("first paint: %s ms after launch\n", Decimal(ms, 3).c_str());
    } else {
        const double ms = NowMs(CLOCK_BOOTTIME) - ProcessStartMs();
        std::printf("first paint: %s ms after process start\n", Decimal(ms, 0).c_str());
    }
    std::fflush(stdout);
}

// With STARTUP_SMAPS set, the process's mappings as they stand after the first paint are
// copied to that file, to see by library and by kind where the resident memory is.
void KeepMappings()
{
    const char *path = std::getenv("STARTUP_SMAPS");
    if (!path)
        return;
    std::ifstream in("/proc/self/smaps");
    std::ofstream out(path);
    out << in.rdbuf();
}

} // namespace

FirstPaintQuit::FirstPaintQuit(QWidget *window)
{
    window->installEventFilter(this);
}

bool FirstPaintQuit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // Queued, so that the paint of the whole window and its flush to the screen are done.
        QTimer::singleShot(0, this, [] {
            PrintElapsed();
            KeepMappings();
            QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bench
