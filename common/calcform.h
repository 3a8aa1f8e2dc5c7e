// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/formlayout.h"

#include <QHash>
#include <QLocale>
#include <QWidget>

class QScrollBar;

#include <functional>

namespace calc {

struct CalcOutcome;
class NumericField;
class ResultLabel;

// A fixed-geometry calculator window built from its table of controls. Subclasses bind
// the buttons; the window itself only gathers texts and applies outcomes.
class CalcForm : public QWidget
{
    Q_OBJECT
public:
    CalcForm(const FormLayout &design, const QLocale &locale, QWidget *parent = nullptr);

    NumericField *field(const QString &name) const;
    ResultLabel *result(const QString &name) const;
    QList<NumericField *> fields(const QStringList &names) const;
    QList<ResultLabel *> results(const QStringList &names) const;
    QStringList texts(const QStringList &fieldNames) const;
    const QLocale &numberLocale() const { return m_locale; }

    void onClick(const char *buttonName, const std::function<void()> &handler);
    void applyOutcome(const CalcOutcome &outcome);

    // What "Kopiuj wszystkie wyniki" copies: the window's caption, then one line for each
    // value label that shows a value, in reading order: its section heading and caption, a
    // tab, its whole text and, after another tab, its unit.
    QString resultsText() const;

    // Opens the window at its stored place within `available` (ReachablePlace); a window cut
    // down to the area gets scroll bars for the rest of its client area. The constructor
    // calls it with the available area of the window's screen.
    void placeWithin(const QRect &available);
    QScrollBar *horizontalScrollBar() const { return m_horizontal; }
    QScrollBar *verticalScrollBar() const { return m_vertical; }
    // Scrolls as little as needed for the control to show whole.
    void ensureVisible(const QWidget *control);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QWidget *build(const ControlRow &row);
    // The control of that name and type; any other name ends the program with that name.
    template<typename Control>
    Control *control(const QString &name, const char *kind) const;
    void scrollTo(const QPoint &offset);

    QLocale m_locale;
    QHash<QString, QWidget *> m_controls;
    QString m_caption;
    QList<ControlCaption> m_results;
    QRect m_stored;
    QPoint m_offset;
    QScrollBar *m_horizontal = nullptr;
    QScrollBar *m_vertical = nullptr;
    QWidget *m_corner = nullptr;
};

} // namespace calc
