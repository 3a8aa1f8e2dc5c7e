// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

namespace bench {

// Watches a window, ends the event loop once its first paint is done and prints how long
// after launch that was, in milliseconds.
//
// Launch is the moment in STARTUP_LAUNCHED_US (microseconds since the epoch, as bench/run
// sets it just before it starts the program); without it, the process start from
// /proc/self/stat, which the kernel keeps only in 10 ms steps. With STARTUP_SMAPS set it also
// copies the process's mappings (/proc/self/smaps) to that file right after the first paint.
class FirstPaintQuit : public QObject
{
    Q_OBJECT
public:
    explicit FirstPaintQuit(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_painted = false;
};

} // namespace bench
