// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QLocale>

class QMenu;

namespace calc {

// Shows the field's not-a-number notice when its text is neither empty nor a number: what
// every change of a box's text runs.
void FieldChangeRule(const QString &text, const QString &message, const QLocale &locale,
                     QWidget *parent);

// A number entry box. Every change of its text, typed or set by the program, runs
// FieldChangeRule with this box's not-a-number message. An edit that would make the text
// longer than MaxTextLength is refused whole: the box keeps its text and shows its
// not-a-number notice.
class NumericField : public QLineEdit
{
    Q_OBJECT
public:
    NumericField(const QString &message, const QLocale &locale, QWidget *parent);

    // Every digit of a double, the smallest subnormal's 1074 decimals included, takes fewer
    // than 1,100 characters; a longer text is no number anyone types. A paste of megabytes
    // would cost the box hundreds of megabytes to lay out.
    static constexpr int MaxTextLength = 2048;

signals:
    // The box's own menu is about to open, from the mouse or the keyboard; what is added to
    // it shows below the box's own items.
    void contextMenuOpening(QMenu *menu);

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class LengthGuard;

    QString m_message;
    QLocale m_locale;
    bool m_editing = false; // inside an event of the box's own
    qsizetype m_lengthBefore = 0;
    bool m_refused = false;
};

} // namespace calc
