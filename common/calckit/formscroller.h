// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScrollBar;
class QWheelEvent;
class QWidget;

namespace calc {

// The scrolling of a fixed-geometry window cut down to the area it may take: its scroll bars
// and the corner between them, the keys that page, the wheel, the view following the focus,
// and the value labels and their units that show whole or as an ellipsis at the view's edge.
class FormScroller : public QObject
{
    Q_OBJECT
public:
    // `stored` is the window's place and size as its table gives them; `controls` are all the
    // controls of the table, which the scrolling moves; `wholeOrNothing` the labels painted
    // whole or not at all. Opens the window within the available area of its screen.
    FormScroller(QWidget *window, const QRect &stored, const QList<QWidget *> &controls,
                 const QList<QWidget *> &wholeOrNothing);

    // Opens the window at its stored place within `available` (ReachablePlace); a window cut
    // down to the area gets scroll bars for the rest of its client area.
    void placeWithin(const QRect &available);
    QScrollBar *horizontalScrollBar() const { return m_horizontal; }
    QScrollBar *verticalScrollBar() const { return m_vertical; }
    // What the window shows of its client area, in its own coordinates: all of it, or what
    // the scroll bars leave.
    QRect visibleArea() const { return {QPoint(), m_view}; }
    // Where a control stands in the client area, the scrolling left aside.
    QRect unscrolled(const QWidget *control) const;
    // Scrolls as little as needed for the control to show whole.
    void ensureVisible(const QWidget *control);
    // Scrolls as little as needed for `area`, in unscrolled client coordinates, to show
    // whole, or as much of it as fits from its top left corner.
    void ensureVisible(const QRect &area);
    // Turns the bar the wheel scrolls; false when the window has no bar.
    bool wheel(QWheelEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scrollTo(const QPoint &offset);
    void pageBy(Qt::Orientation orientation, int pages);

    QWidget *m_window;
    QRect m_stored;
    QList<QWidget *> m_controls;
    QList<QWidget *> m_wholeOrNothing;
    QSize m_view;
    QPoint m_offset;
    QScrollBar *m_horizontal = nullptr;
    QScrollBar *m_vertical = nullptr;
    QWidget *m_corner = nullptr;
};

} // namespace calc
