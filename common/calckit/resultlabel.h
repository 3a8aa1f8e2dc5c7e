// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QLocale>

namespace calc {

// The line that tells a reader of a copied or hovered value that the boxes now hold other
// values than it was computed from.
QString OutOfDateLine();

// A label that shows a computed value. Its text is always the whole text it was given; the
// box keeps its size, and a text too wide for it is painted as the same value with fewer
// digits (FittedResult), whole in the tooltip. Painted left to right in every locale. A value
// that belongs to earlier inputs than the boxes now hold is out of date: painted in the
// disabled text colour, said so in its description and tooltip, and copied with a line that
// says so. It never takes the focus; its context menu is its window's (CalcForm).
class ResultLabel : public QLabel
{
    Q_OBJECT
public:
    ResultLabel(const QLocale &locale, QWidget *parent);

    void setResult(const QString &text);
    // What the label paints: its text, or the shorter form of it.
    QString shownText() const { return m_shown; }

    // What a screen reader announces for the label while its value is up to date.
    void setDescription(const QString &description);
    // Whether the boxes hold other texts than those the value was computed from; an empty
    // label is never out of date.
    void setOutOfDate(bool outOfDate);
    bool isOutOfDate() const { return m_outOfDate && !text().isEmpty(); }
    // What "Kopiuj" copies: the whole text, and the out-of-date line when it is out of date.
    QString copiedText() const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();
    void describe();

    QLocale m_locale;
    QString m_shown;
    QString m_description;
    bool m_outOfDate = false;
};

} // namespace calc
