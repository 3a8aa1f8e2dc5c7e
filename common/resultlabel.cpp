#include "common/resultlabel.h"

namespace calc {

ResultLabel::ResultLabel(QWidget *parent) : QLabel(parent)
{
    // A number has no word boundary: one too wide shows its first digits, not "4," and a
    // half-hidden second line.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

void ResultLabel::setResult(const QString &text)
{
    setText(text);
    const bool cut = fontMetrics().horizontalAdvance(text) > contentsRect().width();
    setToolTip(cut ? text : QString());
}

} // namespace calc
