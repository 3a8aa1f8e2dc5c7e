#pragma once

#include <QLabel>

namespace calc {

// A label that shows a computed value. The box keeps its size: a text too long for it is
// cut off on screen and shown whole as the tooltip.
class ResultLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ResultLabel(QWidget *parent);

    void setResult(const QString &text);
};

} // namespace calc
