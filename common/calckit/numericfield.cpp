// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/numericfield.h"

#include "common/calccore/notice.h"
#include "common/calccore/numbertext.h"
#include "common/calckit/shownotice.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include <limits>
#include <memory>
#include <utility>

namespace calc {

void FieldChangeRule(const QString &text, const QString &message, const QLocale &locale,
                     QWidget *parent)
{
    if (!text.isEmpty() && !IsNumberText(text, locale))
        ShowNotice(NotANumberNotice(message), parent);
}

// Consulted by the line edit after every edit, before the new text is laid out; an edit it
// finds invalid is undone at once.
class LengthGuard : public QValidator
{
public:
    explicit LengthGuard(NumericField *box) : QValidator(box), m_box(box) { }

    State validate(QString &text, int &) const override
    {
        // Only an edit of the user's that makes a text too long, or longer still, is undone: a
        // text the program set stays as it is, and may be shortened key by key.
        if (text.size() <= NumericField::MaxTextLength || !m_box->m_editing
            || text.size() <= m_box->m_lengthBefore)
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
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) && !isReadOnly()) {
        const qsizetype after =
            text().size() - selectedText().size() + QGuiApplication::clipboard()->text().size();
        if (after > MaxTextLength && after > text().size()) {
            event->accept();
            ShowNotice(NotANumberNotice(m_message), this);
            return true;
        }
    }
    const bool wasEditing = std::exchange(m_editing, true);
    if (!wasEditing)
        m_lengthBefore = text().size();
    const bool handled = QLineEdit::event(event);
    m_editing = wasEditing;
    if (m_refused && !m_editing) {
        m_refused = false;
        ShowNotice(NotANumberNotice(m_message), this);
    }
    return handled;
}

// The line edit's own menu pops up and returns at once, so that its Paste would come later,
// from no event of the box; held open here, it pastes within this one.
void NumericField::contextMenuEvent(QContextMenuEvent *event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->addSeparator();
    emit contextMenuOpening(menu.get());
    menu->exec(event->globalPos());
}

} // namespace calc
