// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace calc {

// A push button whose caption wraps at word boundaries when it is wider than the button.
// Enter (Return or the keypad's) presses it when it has the focus, as Space does; it is
// never a default button.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    CommandButton(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool m_enterDown = false;
};

} // namespace calc
