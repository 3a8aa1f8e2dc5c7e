#pragma once

#include <QPushButton>

namespace calc {

// A push button whose caption wraps at word boundaries when it is wider than the button.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    CommandButton(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace calc
