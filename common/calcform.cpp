#include "common/calcform.h"

#include "common/calcoutcome.h"
#include "common/commandbutton.h"
#include "common/formfont.h"
#include "common/numericfield.h"
#include "common/resultlabel.h"
#include "common/shownotice.h"
#include "common/twips.h"

#include <QAccessibleWidget>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

namespace calc {

namespace {

// Qt announces a plain top-level QWidget as a filler; a screen reader should meet a window.
QAccessibleInterface *AccessibleForm(const QString &className, QObject *object)
{
    if (className == QLatin1String(CalcForm::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

CalcForm::CalcForm(const FormLayout &design, const QLocale &locale, QWidget *parent)
    : QWidget(parent), m_locale(locale)
{
    static const bool accessibleAsWindow = (QAccessible::installFactory(AccessibleForm), true);
    Q_UNUSED(accessibleAsWindow);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(design.caption);
    QIcon icon;
    for (const QString &image : design.iconImages)
        icon.addFile(image);
    setWindowIcon(icon);
    setFont(FormFont());

    const QRect client = TwipsToRect(design.left, design.top, design.width, design.height);
    setFixedSize(client.size());
    setGeometry(client);

    CheckLayout(design);
    for (const ControlRow &row : design.controls)
        m_controls.insert(QString::fromLatin1(row.name), build(row));

    for (const ControlRow &row : design.controls) {
        if (!row.captionLabel)
            continue;
        QWidget *control = m_controls.value(QString::fromLatin1(row.name));
        if (row.kind == ControlKind::Field)
            control->setAccessibleName(design.labelText(row.captionLabel));
        else
            control->setAccessibleDescription(design.labelText(row.captionLabel));
    }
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
}

QWidget *CalcForm::build(const ControlRow &row)
{
    QWidget *control = nullptr;
    switch (row.kind) {
    case ControlKind::Label: {
        auto *label = new QLabel(row.caption, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        control = label;
        break;
    }
    case ControlKind::Field:
        control = new NumericField(row.message, m_locale, this);
        break;
    case ControlKind::Result:
        control = new ResultLabel(this);
        break;
    case ControlKind::Button:
        control = new CommandButton(row.caption, this);
        break;
    case ControlKind::Picture: {
        auto *picture = new QLabel(this);
        picture->setPixmap(QPixmap(row.resource));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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

template <typename Control>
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
    for (const LabelWrite &write : outcome.writes) {
        result(write.label)->setResult(write.text);
    }
    for (const Notice &notice : outcome.notices)
        ShowNotice(notice, this);
}

} // namespace calc
