/*
 * Draws the button in two passes, the style's bevel first and then the caption as separate wrapped
 * text, because the style's own button label does not wrap.
 */
#include "common/commandbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace calc {

CommandButton::CommandButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // In a QDialog a push button starts out auto-default, so Enter could press it.
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Emptied before the bevel is drawn, or the style would paint the unwrapped caption as well.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (isDown())
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), caption,
                         QPalette::ButtonText);
}

} // namespace calc
