// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/formlayout.h"

#include <QHash>
#include <QLocale>
#include <QWidget>

class QScrollBar;

#include <functional>

namespace calc {

struct CalcOutcome;
class FormScroller;
class NumericField;
class ResultLabel;
class ResultsMenu;
class ResultsText;

// A fixed-geometry calculator window built from its table of controls. Subclasses bind
// the buttons; the window itself only gathers texts and applies outcomes. Its scrolling is
// a FormScroller's; what its values were computed from and the copied text a ResultsText's;
// its copy commands and results menu a ResultsMenu's.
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
    // Writes the outcome's labels, then shows its notices. Labels written are up to date
    // with the boxes as they are now and, on a scrolled window, brought into view.
    void applyOutcome(const CalcOutcome &outcome);

    // What "Kopiuj wszystkie wyniki" (and Ctrl+Shift+C) copies (ResultsText).
    QString resultsText() const;
    // Whether the boxes hold other texts than those the shown values were computed from.
    bool resultsOutOfDate() const;

    // Opens the window at its stored place within `available` (FormScroller); a window cut
    // down to the area gets scroll bars for the rest of its client area. The constructor
    // opens it within the available area of the window's screen.
    void placeWithin(const QRect &available);
    QScrollBar *horizontalScrollBar() const;
    QScrollBar *verticalScrollBar() const;
    // What the window shows of its client area, in its own coordinates: all of it, or what
    // the scroll bars leave.
    QRect visibleArea() const;
    // Scrolls as little as needed for the control to show whole.
    void ensureVisible(const QWidget *control);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QWidget *build(const ControlRow &row);
    // The control of that name and type; any other name ends the program with that name.
    template<typename Control>
    Control *control(const QString &name, const char *kind) const;

    QLocale m_locale;
    QHash<QString, QWidget *> m_controls;
    QHash<const QWidget *, QWidget *> m_unitOf; // a value label's unit label
    ResultsText *m_resultsText = nullptr;
    ResultsMenu *m_resultsMenu = nullptr;
    FormScroller *m_scroller = nullptr;
};

} // namespace calc
