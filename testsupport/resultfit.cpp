// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "testsupport/resultfit.h"

#include "common/calccore/numbertext.h"
#include "common/calckit/calcform.h"
#include "common/calckit/resultlabel.h"
#include "testsupport/pixels.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QTimer>

#include <charconv>
#include <cmath>

namespace calc::testing {

namespace {

// Checks painted result labels against the text they stand for, and picks items from popup menus.
// FitProblems compares a label's full text, its shown text and its pixels, and adds one line for
// each check that fails; the helpers above it supply the ink test, the digit count and the decimal
// rounding. ChooseFromContextMenu only supplies the event that opens a menu and leaves the
// choosing to ChooseFromMenu, which queues that work before the menu opens.
bool Ink(const QImage &image, int column)
{
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(column, y) != background)
            return true;
    return false;
}

// The significant digits a shown text states, counted as written.
int Digits(const QString &text)
{
    int count = 0;
    bool started = false;
    for (QChar c : text) {
        // The exponent's digits say nothing about precision: "1,20E-05" counts as 3.
        if (c == u'E')
            break;
        // Leading zeros do not count but later ones do, so "0,0450" gives 3. A text of zeros alone
        // gives 0, which FitProblems must catch before rounding.
        if (c >= u'1' && c <= u'9')
            started = true;
        if (started && c.isDigit())
            ++count;
    }
    return count;
}

// Rounds in decimal by writing the number out and reading it back: 1234.5 to 3 digits becomes
// 1.23e+03, then 1230. Needs digits of at least 1, as one digit always stands before the point.
double RoundedTo(double value, int digits)
{
    char buffer[64];
    const char *const end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::scientific, digits - 1)
                                .ptr;
    double rounded = 0;
    std::from_chars(buffer, end, rounded);
    return rounded;
}

} // namespace

QStringList FitProblems(const CalcForm *form)
{
    QStringList problems;
    for (ResultLabel *label : form->findChildren<ResultLabel *>()) {
        const QString full = label->text();
        const QString shown = label->shownText();
        if (full.isEmpty())
            continue;
        const QString name = label->objectName() + QStringLiteral(" \"") + full
            + QStringLiteral("\" shown as \"") + shown + u'"';
        const QImage image = Pixels(label);
        if (Ink(image, image.width() - 1))
            problems << name + QStringLiteral(": ink in its last column");
        // Ink and advance can end at different places, so both must fit. The ink must also leave
        // the last column free: in a width of 50 it may reach column 48 at most.
        const bool fullFits =
            label->fontMetrics().boundingRect(full).right() < label->contentsRect().width() - 1
            && label->fontMetrics().horizontalAdvance(full) < label->contentsRect().width();
        if (fullFits && shown != full)
            problems << name + QStringLiteral(": shortened, though it fits");
        if (full.contains(u'E') && !shown.contains(u'E'))
            problems << name + QStringLiteral(": exponent dropped");
        if (shown != full) {
            const std::optional<double> value = ReadNumber(full, form->numberLocale());
            const std::optional<double> seen = ReadNumber(shown, form->numberLocale());
            const int digits = Digits(shown);
            // The order matters: both readings must exist before they are dereferenced, and digits
            // must not be 0 when RoundedTo is called. The relative tolerance forgives only a
            // difference in the last bits of a double.
            if (!value || !seen || digits == 0
                || std::abs(*seen - RoundedTo(*value, digits)) > std::abs(*seen) * 1e-15)
                problems << name
                        + QStringLiteral(": not the value rounded to %1 digits").arg(digits);
        }
    }
    return problems;
}

bool ChooseFromMenu(const std::function<void()> &open, const QString &item,
                    const std::function<void(QMenu *)> &shown)
{
    bool chosen = false;
    // Queued before open(), because a menu run with exec() holds the caller until it closes; the
    // timer then fires inside the menu's own event loop. The captured references are good only
    // until this function returns.
    QTimer::singleShot(0, [&chosen, item, &shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (shown)
            shown(menu);
        for (QAction *action : menu->actions()) {
            // "&Copy\tCtrl+C" is compared as "Copy". A disabled match leaves chosen false.
            if (action->text().section(u'\t', 0, 0).remove(u'&') == item && action->isEnabled()) {
                action->trigger();
                chosen = true;
            }
        }
        // Triggering an action does not close the menu, so this is what lets a blocking open()
        // return, also when nothing matched.
        menu->close();
    });
    open();
    return chosen;
}

bool ChooseFromContextMenu(QWidget *control, const QString &item)
{
    return ChooseFromMenu(
        [control] {
            const QPoint at = control->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack.
            QApplication::sendEvent(control, &event);
        },
        item);
}

} // namespace calc::testing
