// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/resultsmenu.h"

#include "common/calckit/numericfield.h"
#include "common/calckit/resultlabel.h"
#include "common/calckit/resultstext.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>

namespace calc {

namespace {

const QKeySequence CopyAllKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

} // namespace

ResultsMenu::ResultsMenu(QWidget *window, const ResultsText *results,
                         const QList<NumericField *> &boxes)
    : QObject(window), m_window(window), m_results(results)
{
    for (NumericField *box : boxes)
        connect(box, &NumericField::contextMenuOpening, this,
                [this](QMenu *menu) { addActions(menu, nullptr); });

    // Keys that a box leaves alone act on the window from any control.
    connect(new QShortcut(CopyAllKeys, m_window), &QShortcut::activated, this,
            [this] { copyAll(); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), m_window), &QShortcut::activated,
            this, [] {
                // What the Menu key brings from the platform: a keyboard context menu event for
                // the control with the focus, which a box answers with its own menu.
                QWidget *focused = QApplication::focusWidget();
                if (!focused)
                    return;
                const QPoint at = focused->rect().center();
                QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
                QApplication::sendEvent(focused, &event);
            });
}

void ResultsMenu::copyAll() const
{
    const QString text = m_results->text();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void ResultsMenu::addActions(QMenu *menu, const ResultLabel *own)
{
    if (own) {
        QAction *copy = menu->addAction(QStringLiteral("Kopiuj"));
        copy->setEnabled(!own->text().isEmpty());
        connect(copy, &QAction::triggered, this,
                [own] { QGuiApplication::clipboard()->setText(own->copiedText()); });
    }
    QAction *all = menu->addAction(QStringLiteral("Kopiuj wszystkie wyniki"));
    all->setShortcut(CopyAllKeys);
    all->setShortcutVisibleInContextMenu(true);
    all->setEnabled(!m_results->text().isEmpty());
    connect(all, &QAction::triggered, this, [this] { copyAll(); });
    if (own)
        return;
    QMenu *one = menu->addMenu(QStringLiteral("Kopiuj wynik"));
    for (const Captioned<ResultLabel> &value : m_results->values()) {
        const ResultLabel *label = value.control;
        if (label->text().isEmpty())
            continue;
        connect(one->addAction(HeadedCaption(value.caption)), &QAction::triggered, this,
                [label] { QGuiApplication::clipboard()->setText(label->copiedText()); });
    }
    one->setEnabled(!one->isEmpty());
}

void ResultsMenu::open(const QContextMenuEvent *event)
{
    // From the keyboard the menu opens at the control with the focus, as a box's own does;
    // from the mouse, where it was clicked, for the value label under it if there is one.
    QWidget *focused = QApplication::focusWidget();
    const bool keyboard = event->reason() == QContextMenuEvent::Keyboard && focused != nullptr
        && m_window->isAncestorOf(focused);
    const QPoint at =
        keyboard ? focused->mapToGlobal(QPoint(0, focused->height())) : event->globalPos();
    const auto *own =
        keyboard ? nullptr : qobject_cast<const ResultLabel *>(m_window->childAt(event->pos()));
    QMenu menu(m_window);
    // Its items are the window's own Polish texts: left to right, as the window reads.
    menu.setLayoutDirection(Qt::LeftToRight);
    addActions(&menu, own);
    menu.exec(at);
}

} // namespace calc
