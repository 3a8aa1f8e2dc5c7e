#include "common/numericfield.h"

#include "common/fieldchangerule.h"
#include "common/messages.h"
#include "common/shownotice.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QValidator>

#include <limits>

namespace calc {

// Consulted by the line edit after every edit, before the new text is laid out; an edit it
// finds invalid is undone at once.
class LengthGuard : public QValidator
{
public:
    explicit LengthGuard(NumericField *box) : QValidator(box), m_box(box) {}

    State validate(QString &text, int &) const override
    {
        if (text.size() <= NumericField::MaxTextLength)
            return Acceptable;
        m_box->m_refused = true;
        return Invalid;
    }

private:
    NumericField *m_box;
};

NumericField::NumericField(const QString &message, const QLocale &locale, QWidget *parent)
    : QLineEdit(parent), m_message(message), m_locale(locale)
{
    // No length limit of the line edit's own: it would cut a paste, and a cut text can read
    // as another number. The guard refuses such an edit whole instead.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LengthGuard(this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &text) { FieldChangeRule(text, m_message, m_locale, this); });
}

// Every way an edit reaches the box (keys, the context menu, a middle click, a drop, an input
// method) is an event; the notice of a refused edit waits until the event is done with. The
// paste key is checked before the line edit sees it, which would first record an undo step
// for each character of the paste.
bool NumericField::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)
        && !isReadOnly()) {
        const qsizetype after = text().size() - selectedText().size()
                                + QGuiApplication::clipboard()->text().size();
        if (after > MaxTextLength) {
            event->accept();
            ShowNotice(NotANumberNotice(m_message), this);
            return true;
        }
    }
    const bool handled = QLineEdit::event(event);
    if (m_refused) {
        m_refused = false;
        ShowNotice(NotANumberNotice(m_message), this);
    }
    return handled;
}

} // namespace calc
