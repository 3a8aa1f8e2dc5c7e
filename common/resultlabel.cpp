#include "common/resultlabel.h"

namespace calc {

ResultLabel::ResultLabel(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

void ResultLabel::setResult(const QString &text)
{
    setText(text);
    const bool cut = fontMetrics().horizontalAdvance(text) > contentsRect().width();
    setToolTip(cut ? text : QString());
}

} // namespace calc
