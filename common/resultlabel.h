// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QLocale>

namespace calc {

// A label that shows a computed value. Its text is always the whole text it was given; the
// box keeps its size, and a text too wide for it is painted as the same value with fewer
// digits (FittedResult), whole in the tooltip. Painted left to right in every locale. Its
// context menu copies its text, or every result of the window; it never takes the focus.
class ResultLabel : public QLabel
{
    Q_OBJECT
public:
    ResultLabel(const QLocale &locale, QWidget *parent);

    void setResult(const QString &text);
    // What the label paints: its text, or the shorter form of it.
    QString shownText() const { return m_shown; }

signals:
    // "Kopiuj wszystkie wyniki" was chosen from the label's menu.
    void copyAllRequested();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();

    QLocale m_locale;
    QString m_shown;
};

} // namespace calc
