// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/formscroller.h"

#include "common/calccore/reachableplace.h"
#include "common/calckit/resultlabel.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>

namespace calc {

FormScroller::FormScroller(QWidget *window, const QRect &stored, const QList<QWidget *> &controls,
                           const QList<QWidget *> &wholeOrNothing)
    : QObject(window),
      m_window(window),
      m_stored(stored),
      m_controls(controls),
      m_wholeOrNothing(wholeOrNothing),
      m_view(stored.size())
{
    for (QWidget *label : std::as_const(m_wholeOrNothing))
        label->installEventFilter(this);

    // Keys that a box leaves alone act on the window from any control: a box keeps Ctrl with
    // the arrows for moving by words, and a button's own arrows move the focus.
    const auto page = [this](const QKeySequence &keys, Qt::Orientation orientation, int pages) {
        connect(new QShortcut(keys, m_window), &QShortcut::activated, this,
                [this, orientation, pages] { pageBy(orientation, pages); });
    };
    page(QKeySequence(Qt::Key_PageUp), Qt::Vertical, -1);
    page(QKeySequence(Qt::Key_PageDown), Qt::Vertical, 1);
    page(QKeySequence(Qt::CTRL | Qt::Key_Up), Qt::Vertical, -1);
    page(QKeySequence(Qt::CTRL | Qt::Key_Down), Qt::Vertical, 1);
    page(QKeySequence(Qt::CTRL | Qt::Key_Left), Qt::Horizontal, -1);
    page(QKeySequence(Qt::CTRL | Qt::Key_Right), Qt::Horizontal, 1);

    const QScreen *screen = QGuiApplication::screenAt(m_stored.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        placeWithin(screen->availableGeometry());
    // Only a move of the focus inside the window scrolls: the focus coming back from a
    // notice or another window leaves the view where the user or a compute put it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *before, QWidget *now) {
        if (now && m_window->isAncestorOf(now) && before && m_window->isAncestorOf(before))
            ensureVisible(now);
    });
}

bool FormScroller::eventFilter(QObject *watched, QEvent *event)
{
    // A value or unit cut by the edge of the view would read as another number ("208,3" of
    // 5208,3): until it shows whole it shows an ellipsis.
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *label = static_cast<QWidget *>(watched);
    if (visibleArea().contains(label->geometry()))
        return false;
    QPainter painter(label);
    const auto *value = qobject_cast<const ResultLabel *>(label);
    const auto *text = qobject_cast<const QLabel *>(label);
    if (text != nullptr && !text->text().isEmpty()) {
        QPalette colours = label->palette();
        if (value && value->isOutOfDate())
            colours.setCurrentColorGroup(QPalette::Disabled);
        painter.setPen(colours.color(label->foregroundRole()));
        painter.drawText(label->contentsRect(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("…"));
    }
    return true;
}

void FormScroller::placeWithin(const QRect &available)
{
    scrollTo({});
    const QRect place = ReachablePlace(m_stored, available);
    const QSize content = m_stored.size();
    // A bar along one edge takes room from the other direction, which may then need its own.
    const int extent =
        m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_window);
    bool across = false;
    bool down = false;
    for (int pass = 0; pass < 2; ++pass) {
        across = content.width() > place.width() - (down ? extent : 0);
        down = content.height() > place.height() - (across ? extent : 0);
    }
    const QSize view(place.width() - (down ? extent : 0), place.height() - (across ? extent : 0));
    m_view = view;

    const auto bar = [this](QScrollBar *&scrollBar, Qt::Orientation orientation, bool needed,
                            int range, int page) {
        if (!needed) {
            delete scrollBar;
            scrollBar = nullptr;
            return;
        }
        if (!scrollBar) {
            scrollBar = new QScrollBar(orientation, m_window);
            scrollBar->setObjectName(orientation == Qt::Horizontal
                                         ? QStringLiteral("HorizontalScrollBar")
                                         : QStringLiteral("VerticalScrollBar"));
            connect(scrollBar, &QScrollBar::valueChanged, this, [this] {
                scrollTo({m_horizontal ? m_horizontal->value() : 0,
                          m_vertical ? m_vertical->value() : 0});
            });
        }
        scrollBar->setRange(0, range);
        scrollBar->setPageStep(page);
        scrollBar->setSingleStep(20);
        scrollBar->show();
        scrollBar->raise();
    };
    bar(m_horizontal, Qt::Horizontal, across, content.width() - view.width(), view.width());
    bar(m_vertical, Qt::Vertical, down, content.height() - view.height(), view.height());
    if (m_horizontal)
        m_horizontal->setGeometry(0, view.height(), view.width(), extent);
    if (m_vertical)
        m_vertical->setGeometry(view.width(), 0, extent, view.height());
    // Between two bars, the corner hides the controls that would show through there.
    if (across && down) {
        if (!m_corner) {
            m_corner = new QWidget(m_window);
            m_corner->setAutoFillBackground(true);
        }
        m_corner->setGeometry(view.width(), view.height(), extent, extent);
        m_corner->show();
        m_corner->raise();
    } else {
        delete m_corner;
        m_corner = nullptr;
    }

    m_window->setFixedSize(place.size());
    m_window->setGeometry(place);
    for (QWidget *label : std::as_const(m_wholeOrNothing))
        label->update();
}

// The window scrolls by moving its controls itself rather than through a QScrollArea: the
// controls stay the window's own children at the places of its table, with nothing between
// them and the window, so that what a screen reader walks (and what the tests of the windows
// look at: the window's direct children, their geometry in the client area) is the same
// whether the window scrolls or not; a window that fits has no viewport at all, and
// placeWithin can add and drop the bars when the screen changes without moving a control to
// another parent.
void FormScroller::scrollTo(const QPoint &offset)
{
    const QPoint by = m_offset - offset;
    if (by.isNull())
        return;
    m_offset = offset;
    for (QWidget *control : std::as_const(m_controls))
        control->move(control->pos() + by);
    for (QWidget *label : std::as_const(m_wholeOrNothing))
        label->update();
}

void FormScroller::pageBy(Qt::Orientation orientation, int pages)
{
    QScrollBar *bar = orientation == Qt::Vertical ? m_vertical : m_horizontal;
    if (bar)
        bar->setValue(bar->value() + pages * bar->pageStep());
}

QRect FormScroller::unscrolled(const QWidget *control) const
{
    return {control->pos() + m_offset, control->size()};
}

void FormScroller::ensureVisible(const QWidget *control)
{
    ensureVisible(unscrolled(control));
}

void FormScroller::ensureVisible(const QRect &area)
{
    const auto follow = [](QScrollBar *bar, int start, int length) {
        if (!bar)
            return;
        const int page = bar->pageStep();
        if (start < bar->value())
            bar->setValue(start);
        else if (start + length > bar->value() + page)
            bar->setValue(std::min(start, start + length - page));
    };
    follow(m_horizontal, area.left(), area.width());
    follow(m_vertical, area.top(), area.height());
}

bool FormScroller::wheel(QWheelEvent *event)
{
    QScrollBar *bar = m_vertical ? m_vertical : m_horizontal;
    if (!bar)
        return false;
    QCoreApplication::sendEvent(bar, event);
    return true;
}

} // namespace calc
