// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/resultlabel.h"

#include "common/calccore/fittedresult.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace calc {

namespace {

// The locale's minus sign may carry a right-to-left mark (ar_EG) and its decimal separator
// may be an Arabic one: held in a left-to-right override, the text reads in the order it is
// written, sign and leading digits first. A text of ASCII alone is painted as it is.
QString LeftToRight(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7f)
            return QChar(0x202d) + text + QChar(0x202c);
    return text;
}

} // namespace

ResultLabel::ResultLabel(const QLocale &locale, QWidget *parent) : QLabel(parent), m_locale(locale)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

void ResultLabel::setResult(const QString &text)
{
    setText(text);
    fit();
}

QString OutOfDateLine()
{
    return QStringLiteral(
        "Uwaga: obliczono z wcześniejszych danych, pola okna zawierają teraz inne wartości.");
}

void ResultLabel::setDescription(const QString &description)
{
    m_description = description;
    describe();
}

void ResultLabel::setOutOfDate(bool outOfDate)
{
    if (outOfDate == m_outOfDate)
        return;
    m_outOfDate = outOfDate;
    describe();
    update();
}

QString ResultLabel::copiedText() const
{
    return isOutOfDate() ? text() + u'\n' + OutOfDateLine() : text();
}

void ResultLabel::describe()
{
    const bool outOfDate = isOutOfDate();
    const QString description =
        outOfDate ? m_description + QStringLiteral(", nieaktualny") : m_description;
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
    QString tip = m_shown == text() ? QString() : text();
    if (outOfDate)
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + OutOfDateLine();
    setToolTip(tip);
}

void ResultLabel::fit()
{
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width();
    // No ink in the last pixel column: a glyph that reaches it may be a cut one.
    const auto fits = [&metrics, room](const QString &candidate) {
        const QString shown = LeftToRight(candidate);
        return metrics.horizontalAdvance(shown) < room
            && metrics.boundingRect(shown).right() < room - 1;
    };
    m_shown = FittedResult(text(), m_locale, fits);
    describe();
    update();
}

void ResultLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setLayoutDirection(Qt::LeftToRight);
    QPalette colours = palette();
    if (isOutOfDate())
        colours.setCurrentColorGroup(QPalette::Disabled);
    style()->drawItemText(&painter, contentsRect(),
                          Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute, colours, isEnabled(),
                          LeftToRight(m_shown), foregroundRole());
}

// The window offers the results menu for every control, this label's own value first.
void ResultLabel::contextMenuEvent(QContextMenuEvent *event)
{
    event->ignore();
}

void ResultLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void ResultLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fit();
}

} // namespace calc
