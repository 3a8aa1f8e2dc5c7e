// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/calcform.h"

#include "common/calccore/calcoutcome.h"
#include "common/calckit/commandbutton.h"
#include "common/calckit/formfont.h"
#include "common/calckit/imagelabel.h"
#include "common/calckit/lazyiconengine.h"
#include "common/calckit/numericfield.h"
#include "common/calckit/pngimage.h"
#include "common/calccore/reachableplace.h"
#include "common/calckit/resultlabel.h"
#include "common/calckit/shownotice.h"
#include "common/calckit/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>

namespace calc {

namespace {

// The section heading where there is one, then the caption and the unit: "pobierany prąd
// anodowy Ia [mA]".
QString Announced(const ControlCaption &control)
{
    const QString headed = HeadedCaption(control);
    return control.unit.isEmpty() ? headed : headed + u' ' + control.unit;
}

// One line of the copied text: the caption, a tab, the text and, after another tab, the unit.
QString CopiedLine(const ControlCaption &control, const QString &text)
{
    QString line = HeadedCaption(control) + u'\t' + text;
    if (!control.unit.isEmpty())
        line += u'\t' + control.unit;
    return line;
}

const QKeySequence CopyAllKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

QStringList Names(const QList<ControlCaption> &controls)
{
    QStringList names;
    for (const ControlCaption &control : controls)
        names << control.name;
    return names;
}

// Where a control stands in the client area, the scrolling left aside.
QRect Unscrolled(const QWidget *control, const QPoint &offset)
{
    return {control->pos() + offset, control->size()};
}

} // namespace

CalcForm::CalcForm(const FormLayout &design, const QLocale &locale, QWidget *parent)
    : QWidget(parent), m_locale(locale)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(design.caption);
    setWindowIcon(QIcon(new LazyIconEngine(design.iconImages)));
    setFont(FormFont());
    // A right-to-left locale or translation turns neither the window nor its numbers round.
    setLayoutDirection(Qt::LeftToRight);

    m_stored = TwipsToRect(design.left, design.top, design.width, design.height);
    setFixedSize(m_stored.size());
    setGeometry(m_stored);

    CheckLayout(design);
    for (const ControlRow &row : design.controls)
        m_controls.insert(QString::fromLatin1(row.name), build(row));

    m_inputs = FieldCaptions(design);
    for (const ControlCaption &box : std::as_const(m_inputs)) {
        NumericField *input = field(box.name);
        input->setAccessibleName(Announced(box));
        connect(input, &NumericField::textChanged, this, &CalcForm::markOutOfDate);
        connect(input, &NumericField::contextMenuOpening, this,
                [this](QMenu *menu) { addResultActions(menu, nullptr); });
    }
    m_written = texts(Names(m_inputs));
    m_results = ResultCaptions(design);
    for (const ControlCaption &value : std::as_const(m_results))
        result(value.name)->setDescription(Announced(value));
    for (const ControlRow &row : design.controls) {
        if (row.kind != ControlKind::Result)
            continue;
        QWidget *value = m_controls.value(QString::fromLatin1(row.name));
        m_wholeOrNothing << value;
        if (row.unitLabel) {
            m_unitOf.insert(value, m_controls.value(QString::fromLatin1(row.unitLabel)));
            m_wholeOrNothing << m_unitOf.value(value);
        }
    }
    for (QWidget *label : std::as_const(m_wholeOrNothing))
        label->installEventFilter(this);
    m_heading = design.heading.isEmpty() ? design.caption : design.heading;
    // Boxes lie above the labels that reach into them.
    for (QWidget *control : std::as_const(m_controls))
        if (qobject_cast<NumericField *>(control))
            control->raise();

    QWidget *previous = nullptr;
    for (const QString &name : design.tabOrder) {
        QWidget *control = m_controls.value(name);
        control->setFocusPolicy(Qt::FocusPolicy(control->focusPolicy() | Qt::TabFocus));
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    if (!design.tabOrder.isEmpty())
        m_controls.value(design.tabOrder.first())->setFocus();

    // Keys that a box leaves alone act on the window from any control: a box keeps Ctrl with
    // the arrows for moving by words, and a button's own arrows move the focus.
    const auto shortcut = [this](const QKeySequence &keys, const std::function<void()> &action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    shortcut(CopyAllKeys, [this] { copyResults(); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), [] {
        // What the Menu key brings from the platform: a keyboard context menu event for the
        // control with the focus, which a box answers with its own menu.
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return;
        const QPoint at = focused->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
        QApplication::sendEvent(focused, &event);
    });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { pageBy(m_vertical, -1); });
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { pageBy(m_vertical, 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { pageBy(m_vertical, -1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { pageBy(m_vertical, 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { pageBy(m_horizontal, -1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { pageBy(m_horizontal, 1); });

    m_view = m_stored.size();
    const QScreen *screen = QGuiApplication::screenAt(m_stored.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        placeWithin(screen->availableGeometry());
    // Only a move of the focus inside the window scrolls: the focus coming back from a
    // notice or another window leaves the view where the user or a compute put it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *before, QWidget *now) {
        if (now && isAncestorOf(now) && before && isAncestorOf(before))
            ensureVisible(now);
    });
}

QString CalcForm::resultsText() const
{
    QStringList values;
    for (const ControlCaption &value : m_results) {
        const QString text = result(value.name)->text();
        if (!text.isEmpty())
            values << CopiedLine(value, text);
    }
    if (values.isEmpty())
        return {};
    QStringList lines{m_heading};
    if (m_outOfDate)
        lines << OutOfDateLine();
    lines << QString();
    for (qsizetype i = 0; i < m_inputs.size(); ++i)
        lines << CopiedLine(m_inputs.at(i), m_written.at(i));
    lines << QString() << values;
    return lines.join(u'\n') + u'\n';
}

void CalcForm::copyResults() const
{
    const QString text = resultsText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void CalcForm::markOutOfDate()
{
    m_outOfDate = texts(Names(m_inputs)) != m_written;
    for (const ControlCaption &value : std::as_const(m_results))
        result(value.name)->setOutOfDate(m_outOfDate);
}

void CalcForm::addResultActions(QMenu *menu, const ResultLabel *own)
{
    if (own) {
        QAction *copy = menu->addAction(QStringLiteral("Kopiuj"));
        copy->setEnabled(!own->text().isEmpty());
        connect(copy, &QAction::triggered, this,
                [own] { QGuiApplication::clipboard()->setText(own->copiedText()); });
    }
    QAction *all = menu->addAction(QStringLiteral("Kopiuj wszystkie wyniki"));
    all->setShortcut(CopyAllKeys);
    all->setShortcutVisibleInContextMenu(true);
    all->setEnabled(!resultsText().isEmpty());
    connect(all, &QAction::triggered, this, [this] { copyResults(); });
    if (own)
        return;
    QMenu *one = menu->addMenu(QStringLiteral("Kopiuj wynik"));
    for (const ControlCaption &value : std::as_const(m_results)) {
        const ResultLabel *label = result(value.name);
        if (label->text().isEmpty())
            continue;
        connect(one->addAction(HeadedCaption(value)), &QAction::triggered, this,
                [label] { QGuiApplication::clipboard()->setText(label->copiedText()); });
    }
    one->setEnabled(!one->isEmpty());
}

void CalcForm::contextMenuEvent(QContextMenuEvent *event)
{
    openResultsMenu(event);
}

void CalcForm::openResultsMenu(const QContextMenuEvent *event)
{
    // From the keyboard the menu opens at the control with the focus, as a box's own does;
    // from the mouse, where it was clicked, for the value label under it if there is one.
    QWidget *focused = QApplication::focusWidget();
    const bool keyboard = event->reason() == QContextMenuEvent::Keyboard && focused != nullptr
        && isAncestorOf(focused);
    const QPoint at =
        keyboard ? focused->mapToGlobal(QPoint(0, focused->height())) : event->globalPos();
    const auto *own = keyboard ? nullptr : qobject_cast<const ResultLabel *>(childAt(event->pos()));
    QMenu menu(this);
    // Its items are the window's own Polish texts: left to right, as the window reads.
    menu.setLayoutDirection(Qt::LeftToRight);
    addResultActions(&menu, own);
    menu.exec(at);
}

bool CalcForm::eventFilter(QObject *watched, QEvent *event)
{
    // A value or unit cut by the edge of the view would read as another number ("208,3" of
    // 5208,3): until it shows whole it shows an ellipsis.
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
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

void CalcForm::placeWithin(const QRect &available)
{
    scrollTo({});
    const QRect place = ReachablePlace(m_stored, available);
    const QSize content = m_stored.size();
    // A bar along one edge takes room from the other direction, which may then need its own.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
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
            scrollBar = new QScrollBar(orientation, this);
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
            m_corner = new QWidget(this);
            m_corner->setAutoFillBackground(true);
        }
        m_corner->setGeometry(view.width(), view.height(), extent, extent);
        m_corner->show();
        m_corner->raise();
    } else {
        delete m_corner;
        m_corner = nullptr;
    }

    setFixedSize(place.size());
    setGeometry(place);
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
void CalcForm::scrollTo(const QPoint &offset)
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

void CalcForm::pageBy(QScrollBar *bar, int pages)
{
    if (bar)
        bar->setValue(bar->value() + pages * bar->pageStep());
}

void CalcForm::ensureVisible(const QWidget *control)
{
    ensureVisible(Unscrolled(control, m_offset));
}

void CalcForm::ensureVisible(const QRect &area)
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

void CalcForm::wheelEvent(QWheelEvent *event)
{
    QScrollBar *bar = m_vertical ? m_vertical : m_horizontal;
    if (bar)
        QCoreApplication::sendEvent(bar, event);
    else
        QWidget::wheelEvent(event);
}

QWidget *CalcForm::build(const ControlRow &row)
{
    QWidget *control = nullptr;
    switch (row.kind) {
    case ControlKind::Label: {
        // The text comes last: set first, it would be looked at for rich text and laid out
        // again for each setting after it.
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setText(row.caption);
        control = label;
        break;
    }
    case ControlKind::Field:
        control = new NumericField(row.message, m_locale, this);
        break;
    case ControlKind::Result:
        control = new ResultLabel(m_locale, this);
        break;
    case ControlKind::Button:
        control = new CommandButton(row.caption, this);
        break;
    case ControlKind::Picture: {
        auto *picture = new ImageLabel(ReadPngImage(row.resource), this);
        picture->setAccessibleName(row.caption);
        picture->setAccessibleDescription(row.description);
        if (row.framed) {
            picture->setFrameShape(QFrame::Panel);
            picture->setFrameShadow(QFrame::Sunken);
            picture->setLineWidth(2);
        }
        control = picture;
        break;
    }
    }
    control->setObjectName(QString::fromLatin1(row.name));
    control->setGeometry(TwipsToRect(row.left, row.top, row.width, row.height));
    return control;
}

template<typename Control>
Control *CalcForm::control(const QString &name, const char *kind) const
{
    auto *control = qobject_cast<Control *>(m_controls.value(name));
    if (!control)
        qFatal("%s has no %s named \"%s\"", qPrintable(objectName()), kind, qPrintable(name));
    return control;
}

NumericField *CalcForm::field(const QString &name) const
{
    return control<NumericField>(name, "box");
}

ResultLabel *CalcForm::result(const QString &name) const
{
    return control<ResultLabel>(name, "value label");
}

QList<NumericField *> CalcForm::fields(const QStringList &names) const
{
    QList<NumericField *> out;
    for (const QString &name : names)
        out.append(field(name));
    return out;
}

QList<ResultLabel *> CalcForm::results(const QStringList &names) const
{
    QList<ResultLabel *> out;
    for (const QString &name : names)
        out.append(result(name));
    return out;
}

QStringList CalcForm::texts(const QStringList &fieldNames) const
{
    QStringList out;
    for (const NumericField *box : fields(fieldNames))
        out.append(box->text());
    return out;
}

void CalcForm::onClick(const char *buttonName, const std::function<void()> &handler)
{
    auto *button = control<QPushButton>(QString::fromLatin1(buttonName), "button");
    connect(button, &QPushButton::clicked, this, handler);
}

void CalcForm::applyOutcome(const CalcOutcome &outcome)
{
    QRect written;
    for (const LabelWrite &write : outcome.writes) {
        ResultLabel *label = result(write.label);
        label->setResult(write.text);
        if (write.text.isEmpty())
            continue;
        written |= Unscrolled(label, m_offset);
        if (const QWidget *unit = m_unitOf.value(label))
            written |= Unscrolled(unit, m_offset);
    }
    if (!outcome.writes.isEmpty()) {
        m_written = texts(Names(m_inputs));
        markOutOfDate();
        if (!written.isNull())
            ensureVisible(written);
    }
    for (const Notice &notice : outcome.notices)
        ShowNotice(notice, this);
}

} // namespace calc
