// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/formlayout.h"

#include <QHash>
#include <QLocale>
#include <QWidget>

class QMenu;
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
    // Writes the outcome's labels, then shows its notices. Labels written are up to date
    // with the boxes as they are now and, on a scrolled window, brought into view.
    void applyOutcome(const CalcOutcome &outcome);

    // What "Kopiuj wszystkie wyniki" (and Ctrl+Shift+C) copies: the window's heading; the
    // out-of-date line when the boxes now hold other texts than the shown values were computed
    // from; then, after an empty line, one line for each box with the text it held when the
    // values were computed: its caption, a tab, the text and, after another tab, its unit;
    // then, after another empty line, one line for each value label that shows a value, in
    // reading order: its section heading and caption, a tab, its whole text and, after another
    // tab, its unit. Empty when no label shows a value.
    QString resultsText() const;
    // Whether the boxes hold other texts than those the shown values were computed from.
    bool resultsOutOfDate() const { return m_outOfDate; }

    // Opens the window at its stored place within `available` (ReachablePlace); a window cut
    // down to the area gets scroll bars for the rest of its client area. The constructor
    // calls it with the available area of the window's screen.
    void placeWithin(const QRect &available);
    QScrollBar *horizontalScrollBar() const { return m_horizontal; }
    QScrollBar *verticalScrollBar() const { return m_vertical; }
    // What the window shows of its client area, in its own coordinates: all of it, or what
    // the scroll bars leave.
    QRect visibleArea() const { return {QPoint(), m_view}; }
    // Scrolls as little as needed for the control to show whole.
    void ensureVisible(const QWidget *control);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *build(const ControlRow &row);
    // The control of that name and type; any other name ends the program with that name.
    template<typename Control>
    Control *control(const QString &name, const char *kind) const;
    void scrollTo(const QPoint &offset);
    // Scrolls as little as needed for `area`, in unscrolled client coordinates, to show
    // whole, or as much of it as fits from its top left corner.
    void ensureVisible(const QRect &area);
    void pageBy(QScrollBar *bar, int pages);
    void markOutOfDate();
    void copyResults() const;
    // The results menu: "Kopiuj" for `own` when there is one, "Kopiuj wszystkie wyniki", and
    // elsewhere a submenu to copy one value.
    void addResultActions(QMenu *menu, const ResultLabel *own);
    void openResultsMenu(const QContextMenuEvent *event);

    QLocale m_locale;
    QHash<QString, QWidget *> m_controls;
    QString m_heading;
    QList<ControlCaption> m_inputs;
    QList<ControlCaption> m_results;
    // The texts of the boxes, in the order of m_inputs, when the labels were last written.
    QStringList m_written;
    bool m_outOfDate = false;
    // Value labels and their unit labels: painted whole or not at all.
    QList<QWidget *> m_wholeOrNothing;
    QHash<const QWidget *, QWidget *> m_unitOf; // a value label's unit label
    QRect m_stored;
    QSize m_view;
    QPoint m_offset;
    QScrollBar *m_horizontal = nullptr;
    QScrollBar *m_vertical = nullptr;
    QWidget *m_corner = nullptr;
};

} // namespace calc
