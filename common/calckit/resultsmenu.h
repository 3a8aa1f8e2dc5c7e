// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>

class QContextMenuEvent;
class QMenu;
class QWidget;

namespace calc {

class NumericField;
class ResultLabel;
class ResultsText;

// The window's commands that copy its values: "Kopiuj wszystkie wyniki" from any control (and
// Ctrl+Shift+C), below a box's own menu and in the window's results menu, which adds "Kopiuj"
// on a value label and elsewhere a submenu to copy one value; and Shift+F10, which opens the
// menu of the control with the focus as the Menu key does.
class ResultsMenu : public QObject
{
    Q_OBJECT
public:
    ResultsMenu(QWidget *window, const ResultsText *results, const QList<NumericField *> &boxes);

    // The window's results menu for a context menu event on the window or a value label.
    void open(const QContextMenuEvent *event);

private:
    void copyAll() const;
    // The results menu: "Kopiuj" for `own` when there is one, "Kopiuj wszystkie wyniki", and
    // elsewhere a submenu to copy one value.
    void addActions(QMenu *menu, const ResultLabel *own);

    QWidget *m_window;
    const ResultsText *m_results;
};

} // namespace calc
