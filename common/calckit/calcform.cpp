// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/calcform.h"

#include "common/calccore/calcoutcome.h"
#include "common/calckit/commandbutton.h"
#include "common/calckit/formfont.h"
#include "common/calckit/formscroller.h"
#include "common/calckit/imagelabel.h"
#include "common/calckit/lazyiconengine.h"
#include "common/calckit/numericfield.h"
#include "common/calckit/pngimage.h"
#include "common/calckit/resultlabel.h"
#include "common/calckit/resultsmenu.h"
#include "common/calckit/resultstext.h"
#include "common/calckit/shownotice.h"
#include "common/calckit/twips.h"

#include <QIcon>
#include <QLabel>
#include <QWheelEvent>

namespace calc {

namespace {

// The section heading where there is one, then the caption and the unit: "pobierany prąd
// anodowy Ia [mA]".
QString Announced(const ControlCaption &control)
{
    const QString headed = HeadedCaption(control);
    // The unit follows after one space; a caption without a unit gets no trailing space for a
    // screen reader to meet.
    return control.unit.isEmpty() ? headed : headed + u' ' + control.unit;
}

} // namespace

// Works in a fixed order: every control is built and entered by name, then captions, units and tab
// order are resolved through those names, and last come the helpers, which take the finished
// lists. A caption naming a control that is absent or of another type ends the program in
// control().
CalcForm::CalcForm(const FormLayout &design, const QLocale &locale, QWidget *parent)
    : QWidget(parent), m_locale(locale)
{
    // control() puts this name at the start of its fatal message.
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(design.caption);
    // QIcon takes ownership of the engine, so nothing here deletes it.
    setWindowIcon(QIcon(new LazyIconEngine(design.iconImages)));
    setFont(FormFont());
    // A right-to-left locale or translation turns neither the window nor its numbers round.
    setLayoutDirection(Qt::LeftToRight);

    // The full size of the layout in pixels. It is kept in a variable because the scroller also
    // needs it: the window itself may end up smaller, with bars for the rest.
    const QRect stored = TwipsToRect(design.left, design.top, design.width, design.height);
    setFixedSize(stored.size());
    setGeometry(stored);

    CheckLayout(design);
    // Keeps the controls in the table's order for the scroller, which moves them one by one;
    // m_controls serves lookups by name and has no order.
    QList<QWidget *> built;
    for (const ControlRow &row : design.controls) {
        built << build(row);
        m_controls.insert(QString::fromLatin1(row.name), built.last());
    }

    // The same boxes in the same order twice: with their captions for the copied text, and bare
    // for the menu.
    QList<Captioned<NumericField>> boxes;
    QList<NumericField *> inputs;
    for (const ControlCaption &box : FieldCaptions(design)) {
        NumericField *input = field(box.name);
        input->setAccessibleName(Announced(box));
        boxes.append({box, input});
        inputs << input;
    }
    QList<Captioned<ResultLabel>> values;
    for (const ControlCaption &value : ResultCaptions(design)) {
        ResultLabel *label = result(value.name);
        label->setDescription(Announced(value));
        values.append({value, label});
    }
    // Value labels and their unit labels: painted whole or not at all.
    QList<QWidget *> wholeOrNothing;
    // A second pass over the table, because a unit label may stand in a later row than its value
    // and can be looked up only once every row is built.
    for (const ControlRow &row : design.controls) {
        if (row.kind != ControlKind::Result)
            continue;
        QWidget *value = m_controls.value(QString::fromLatin1(row.name));
        wholeOrNothing << value;
        if (row.unitLabel) {
            m_unitOf.insert(value, m_controls.value(QString::fromLatin1(row.unitLabel)));
            wholeOrNothing << m_unitOf.value(value);
        }
    }
    m_resultsText = new ResultsText(design.heading.isEmpty() ? design.caption : design.heading,
                                    boxes, values, this);
    // Boxes lie above the labels that reach into them.
    for (QWidget *control : std::as_const(m_controls))
        if (qobject_cast<NumericField *>(control))
            control->raise();

    // Links neighbours in pairs: for A, B, C the calls are (A, B) and (B, C).
    QWidget *previous = nullptr;
    for (const QString &name : design.tabOrder) {
        QWidget *control = m_controls.value(name);
        // Tab is added to the policy the control already has, so a control that takes the focus by
        // a click still does.
        control->setFocusPolicy(Qt::FocusPolicy(control->focusPolicy() | Qt::TabFocus));
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    if (!design.tabOrder.isEmpty())
        m_controls.value(design.tabOrder.first())->setFocus();

    m_resultsMenu = new ResultsMenu(this, m_resultsText, inputs);
    // Comes after the boxes are raised: the scroller raises its bars and corner when it places the
    // window, and boxes raised later would cover them. It also needs the controls at their
    // unscrolled places, since its offset starts at zero.
    m_scroller = new FormScroller(this, stored, built, wholeOrNothing);
}

QString CalcForm::resultsText() const
{
    return m_resultsText->text();
}

bool CalcForm::resultsOutOfDate() const
{
    return m_resultsText->isOutOfDate();
}

void CalcForm::contextMenuEvent(QContextMenuEvent *event)
{
    m_resultsMenu->open(event);
}

void CalcForm::placeWithin(const QRect &available)
{
    m_scroller->placeWithin(available);
}

QScrollBar *CalcForm::horizontalScrollBar() const
{
    return m_scroller->horizontalScrollBar();
}

QScrollBar *CalcForm::verticalScrollBar() const
{
    return m_scroller->verticalScrollBar();
}

QRect CalcForm::visibleArea() const
{
    return m_scroller->visibleArea();
}

void CalcForm::ensureVisible(const QWidget *control)
{
    m_scroller->ensureVisible(control);
}

void CalcForm::wheelEvent(QWheelEvent *event)
{
    // Without a bar the event goes to the base class, which ignores it and so lets it pass to a
    // parent.
    if (!m_scroller->wheel(event))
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
    // These are client-area coordinates before any scrolling; the scroller later shifts them by
    // its offset.
    control->setGeometry(TwipsToRect(row.left, row.top, row.width, row.height));
    return control;
}

template<typename Control>
Control *CalcForm::control(const QString &name, const char *kind) const
{
    // The cast gives null both for an unknown name and for a control of another type, so one check
    // covers both. `kind` serves only the message.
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
    // Keeps the order of the names, and a name given twice yields its box twice.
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
    // Asks for the base class, which a CommandButton satisfies.
    auto *button = control<QPushButton>(QString::fromLatin1(buttonName), "button");
    // With the window as context, the connection ends when the window is destroyed. A second call
    // for the same button adds a handler and does not replace the first.
    connect(button, &QPushButton::clicked, this, handler);
}

void CalcForm::applyOutcome(const CalcOutcome &outcome)
{
    // Grows to enclose every value written and its unit, in unscrolled coordinates, so the current
    // scroll position does not matter. A value at (100, 40) sized 60 x 12 with a unit at (164, 40)
    // sized 30 x 12 gives (100, 40) sized 94 x 12.
    QRect written;
    for (const LabelWrite &write : outcome.writes) {
        ResultLabel *label = result(write.label);
        label->setResult(write.text);
        // A cleared label is still a write but adds nothing to the area, so an outcome that only
        // clears labels does not move the view.
        if (write.text.isEmpty())
            continue;
        written |= m_scroller->unscrolled(label);
        // A value without a unit label has no entry, and the lookup gives null.
        if (const QWidget *unit = m_unitOf.value(label))
            written |= m_scroller->unscrolled(unit);
    }
    // An outcome with notices alone skips this, so values already shown are not marked as matching
    // boxes that may have changed since.
    if (!outcome.writes.isEmpty()) {
        m_resultsText->written();
        if (!written.isNull())
            m_scroller->ensureVisible(written);
    }
    // Comes last, so the new values are in their labels and the view has moved before the first
    // notice is shown.
    for (const Notice &notice : outcome.notices)
        ShowNotice(notice, this);
}

} // namespace calc
