// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "testsupport/captionfit.h"

#include "common/calckit/resultlabel.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace calc::testing {

namespace {

constexpr int OneLineHeight = 17; // a label 255 twips high

// Measures the text wrapped to the width of the area and returns an empty string when it fits.
// Wrapping happens between words only, so a single word that is too long shows up as excess width,
// and too many lines as excess height.
QString Check(const QWidget *control, const QString &text, const QRect &area, int flags)
{
    const QFontMetrics metrics(control->font());
    const QRect need = metrics.boundingRect(area, flags | Qt::TextWordWrap, text);
    // A control of one line's height must also not wrap: its wrapped height has to equal the
    // height measured in an area too wide for any wrapping.
    const bool fits = need.width() <= area.width() && need.height() <= area.height()
        && (control->height() != OneLineHeight
            || need.height()
                == metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 10), flags, text).height());
    if (fits)
        return {};
    return QStringLiteral("%1 \"%2\" needs %3x%4 in %5x%6")
        .arg(control->objectName(), text)
        .arg(need.width())
        .arg(need.height())
        .arg(area.width())
        .arg(area.height());
}

} // namespace

QStringList CaptionProblems(const QWidget *form)
{
    QStringList problems;
    for (const QLabel *label : form->findChildren<QLabel *>()) {
        // Result labels hold values, not captions, and are left out along with empty labels.
        if (qobject_cast<const ResultLabel *>(label) != nullptr || label->text().isEmpty())
            continue;
        const QString problem =
            Check(label, label->text(), label->contentsRect(), int(Qt::AlignLeft | Qt::AlignTop));
        if (!problem.isEmpty())
            problems << problem;
    }
    for (const QPushButton *button : form->findChildren<QPushButton *>()) {
        // A button's caption has less room than the button itself, so the style is asked for the
        // contents area.
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect area =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QString problem = Check(button, button->text(), area, int(Qt::AlignCenter));
        if (!problem.isEmpty())
            problems << problem;
    }
    return problems;
}

} // namespace calc::testing
