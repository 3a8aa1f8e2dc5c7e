// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calcform.h"

#include "common/calcoutcome.h"
#include "common/commandbutton.h"
#include "common/formfont.h"
#include "common/imagelabel.h"
#include "common/lazyiconengine.h"
#include "common/numericfield.h"
#include "common/pngimage.h"
#include "common/reachableplace.h"
#include "common/resultlabel.h"
#include "common/shownotice.h"
#include "common/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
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

} // namespace

// Builds the window in an order that matters: the controls first, since captions, tab order and
// focus look them up by name, and the fitting to the screen last, once there is something to
// scroll. Qt's parent and child ownership deletes the controls with the window.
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

    // From here on m_controls.value() is used without a check, so each name in the captions and in
    // the tab order has to belong to a row of design.controls.
    for (const ControlCaption &box : FieldCaptions(design))
        m_controls.value(box.name)->setAccessibleName(Announced(box));
    m_results = ResultCaptions(design);
    for (const ControlCaption &value : std::as_const(m_results)) {
        ResultLabel *label = result(value.name);
        label->setAccessibleDescription(Announced(value));
        connect(label, &ResultLabel::copyAllRequested, this,
                [this] { QGuiApplication::clipboard()->setText(resultsText()); });
    }
    m_caption = design.caption;
    // Boxes lie above the labels that reach into them.
    for (QWidget *control : std::as_const(m_controls))
        if (qobject_cast<NumericField *>(control))
            control->raise();

    QWidget *previous = nullptr;
    for (const QString &name : design.tabOrder) {
        QWidget *control = m_controls.value(name);
        // Tab focus is added to the policy the control already has, so one that takes focus on a
        // click keeps doing so.
        control->setFocusPolicy(Qt::FocusPolicy(control->focusPolicy() | Qt::TabFocus));
        // setTabOrder links one pair at a time: for a, b, c the calls are a to b, then b to c.
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    if (!design.tabOrder.isEmpty())
        m_controls.value(design.tabOrder.first())->setFocus();

    // screenAt gives null when the stored centre lies on no screen, for instance after a monitor
    // was removed. Without any screen the window keeps its stored geometry.
    const QScreen *screen = QGuiApplication::screenAt(m_stored.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        placeWithin(screen->availableGeometry());
    // The signal reports focus changes in the whole application, so only widgets inside this
    // window are followed. With this window as the context, the connection ends when it is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && isAncestorOf(now))
            ensureVisible(now);
    });
}

QString CalcForm::resultsText() const
{
    QStringList lines{m_caption};
    for (const ControlCaption &value : m_results) {
        const QString text = result(value.name)->text();
        // A label without text gets no line, so with no results at all only the caption is copied.
        if (text.isEmpty())
            continue;
        QString line = HeadedCaption(value) + u'\t' + text;
        if (!value.unit.isEmpty())
            line += u'\t' + value.unit;
        lines << line;
    }
    return lines.join(u'\n') + u'\n';
}

void CalcForm::placeWithin(const QRect &available)
{
    // Deleting a bar below moves no control, so the controls go back to their unscrolled places
    // first.
    scrollTo({});
    const QRect place = ReachablePlace(m_stored, available);
    const QSize content = m_stored.size();
    // A bar along one edge takes room from the other direction, which may then need its own.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool across = false;
    bool down = false;
    // The second pass lets a bar down the side call for one along the bottom. With content 300 by
    // 200, a place 300 by 150 and bars 16 thick, the first pass finds only the height too small;
    // the second compares 300 with 284 and needs both, which leaves a view of 284 by 134.
    for (int pass = 0; pass < 2; ++pass) {
        across = content.width() > place.width() - (down ? extent : 0);
        down = content.height() > place.height() - (across ? extent : 0);
    }
    const QSize view(place.width() - (down ? extent : 0), place.height() - (across ? extent : 0));

    // The pointer is taken by reference because the member itself has to change: the rest of the
    // class reads a null pointer as no bar in that direction.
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
            // scrollTo needs the whole offset, so either bar's signal reads both values, and a
            // direction without a bar counts as 0.
            connect(scrollBar, &QScrollBar::valueChanged, this, [this] {
                scrollTo({m_horizontal ? m_horizontal->value() : 0,
                          m_vertical ? m_vertical->value() : 0});
            });
        }
        // The range is the part of the content that does not fit, so at its maximum the far edge
        // of the content meets the edge of the view. The page step is the visible length, which
        // ensureVisible relies on.
        scrollBar->setRange(0, range);
        scrollBar->setPageStep(page);
        scrollBar->setSingleStep(20);
        // A child made after its window was shown stays hidden until show is called, and raising
        // keeps the bar above controls that scroll beneath it.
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
            // A plain child widget paints no background by default, so without this the controls
            // would still be seen through the corner.
            m_corner->setAutoFillBackground(true);
        }
        m_corner->setGeometry(view.width(), view.height(), extent, extent);
        m_corner->show();
        m_corner->raise();
    } else {
        delete m_corner;
        m_corner = nullptr;
    }

    // The fixed size set earlier limits what setGeometry can do, so the new size has to be fixed
    // before the window is placed.
    setFixedSize(place.size());
    setGeometry(place);
}

void CalcForm::scrollTo(const QPoint &offset)
{
    // Controls move against the scroll: from offset 0 to 30 they shift by -30. Only the difference
    // is applied, so m_offset must match the shift they already have. The bars and the corner are
    // not in m_controls and stay put.
    const QPoint by = m_offset - offset;
    if (by.isNull())
        return;
    m_offset = offset;
    for (QWidget *control : std::as_const(m_controls))
        control->move(control->pos() + by);
}

void CalcForm::ensureVisible(const QWidget *control)
{
    if (!m_horizontal && !m_vertical)
        return;
    // Adding the offset undoes the scrolling, which gives the same coordinates as the bars'
    // values.
    const QRect shown(control->pos() + m_offset, control->size()); // in the client area
    const auto follow = [](QScrollBar *bar, int start, int length) {
        if (!bar)
            return;
        const int page = bar->pageStep();
        // With a page of 100 at value 0, a control at 150 that is 20 long sets the bar to 70, so
        // its end just shows. One that is 120 long cannot show whole, and min picks its start,
        // 150, instead. Setting the value moves the controls through the bar's signal.
        if (start < bar->value())
            bar->setValue(start);
        else if (start + length > bar->value() + page)
            bar->setValue(std::min(start, start + length - page));
    };
    follow(m_horizontal, shown.left(), shown.width());
    follow(m_vertical, shown.top(), shown.height());
}

void CalcForm::wheelEvent(QWheelEvent *event)
{
    // The wheel goes to the vertical bar where there is one, otherwise to the horizontal one, so a
    // window that is only too wide scrolls with it too.
    QScrollBar *bar = m_vertical ? m_vertical : m_horizontal;
    if (bar)
        QCoreApplication::sendEvent(bar, event);
    else
        QWidget::wheelEvent(event);
}

QWidget *CalcForm::build(const ControlRow &row)
{
    // Each kind of control has to set this pointer, because the lines after the switch use it for
    // the name and geometry that all kinds share.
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
    // An unknown name gives null and a control of another type fails the cast, so one check
    // catches both. qFatal ends the program, and callers can use the pointer without testing it.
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
    // The boxes come in the order of the names given, so a caller can match them by position; the
    // lists of results and texts below work the same way.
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
    // The button is asked for as a QPushButton, so what build() makes for a button row has to
    // derive from that class.
    auto *button = control<QPushButton>(QString::fromLatin1(buttonName), "button");
    // Each call adds a connection, so a second handler for the same button runs after the first
    // and does not replace it.
    connect(button, &QPushButton::clicked, this, handler);
}

void CalcForm::applyOutcome(const CalcOutcome &outcome)
{
    // All labels are written before the first notice is shown. A label the outcome does not name
    // keeps its text.
    for (const LabelWrite &write : outcome.writes) {
        result(write.label)->setResult(write.text);
    }
    for (const Notice &notice : outcome.notices)
        ShowNotice(notice, this);
}

} // namespace calc
