// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/resultstext.h"

#include "common/calckit/numericfield.h"
#include "common/calckit/resultlabel.h"

namespace calc {

namespace {

// One line of the copied text: the caption, a tab, the text and, after another tab, the unit.
QString CopiedLine(const ControlCaption &control, const QString &text)
{
    QString line = HeadedCaption(control) + u'\t' + text;
    // Without a unit the second tab goes too, so the line ends with its text.
    if (!control.unit.isEmpty())
        line += u'\t' + control.unit;
    return line;
}

} // namespace

ResultsText::ResultsText(const QString &heading, const QList<Captioned<NumericField>> &boxes,
                         const QList<Captioned<ResultLabel>> &values, QObject *parent)
    : QObject(parent), m_heading(heading), m_boxes(boxes), m_values(values)
{
    for (const Captioned<NumericField> &box : std::as_const(m_boxes))
        connect(box.control, &NumericField::textChanged, this, &ResultsText::markOutOfDate);
    // Gives the first textChanged something to compare with, as written() may not have run yet.
    m_written = boxTexts();
}

QString ResultsText::text() const
{
    QStringList shown;
    for (const Captioned<ResultLabel> &value : m_values) {
        const QString whole = value.control->text();
        if (!whole.isEmpty())
            shown << CopiedLine(value.caption, whole);
    }
    // Heading and boxes are never copied alone; ResultsMenu disables its copy-all action on this
    // empty text.
    if (shown.isEmpty())
        return {};
    QStringList lines{m_heading};
    if (m_outOfDate)
        lines << OutOfDateLine();
    lines << QString();
    // Takes the stored texts, not the current ones: a box that held 5 at the computation and now
    // holds 7 is listed with 5, matching the values below. Index i pairs both lists because
    // boxTexts() follows the order of m_boxes.
    for (qsizetype i = 0; i < m_boxes.size(); ++i)
        lines << CopiedLine(m_boxes.at(i).caption, m_written.at(i));
    lines << QString() << shown;
    return lines.join(u'\n') + u'\n';
}

void ResultsText::written()
{
    // Has to come before markOutOfDate(), which would otherwise compare the boxes with the
    // previous computation's texts and could mark fresh values as old.
    m_written = boxTexts();
    markOutOfDate();
}

QStringList ResultsText::boxTexts() const
{
    QStringList texts;
    for (const Captioned<NumericField> &box : m_boxes)
        texts << box.control->text();
    return texts;
}

void ResultsText::markOutOfDate()
{
    // Compares characters, not numbers: changing 1 to 1.0 marks the labels out of date, and typing
    // 1 again clears the mark without a new computation.
    m_outOfDate = boxTexts() != m_written;
    for (const Captioned<ResultLabel> &value : std::as_const(m_values))
        value.control->setOutOfDate(m_outOfDate);
}

} // namespace calc
