// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/controlcaption.h"

#include <QList>
#include <QObject>
#include <QStringList>

namespace calc {

class NumericField;
class ResultLabel;

// A box or value label of the window with how the window presents it.
template<typename Control>
struct Captioned
{
    ControlCaption caption;
    Control *control = nullptr;
};

// What the window's value labels were computed from: the texts of the boxes when the labels
// were last written, whether the boxes now hold others (which marks every label out of date)
// and the text that "Kopiuj wszystkie wyniki" copies.
class ResultsText : public QObject
{
    Q_OBJECT
public:
    // `boxes` and `values` in reading order; the boxes' texts now are those the labels show.
    ResultsText(const QString &heading, const QList<Captioned<NumericField>> &boxes,
                const QList<Captioned<ResultLabel>> &values, QObject *parent);

    // The window's heading; the out-of-date line when the boxes now hold other texts than the
    // shown values were computed from; then, after an empty line, one line for each box with
    // the text it held when the values were computed: its caption, a tab, the text and, after
    // another tab, its unit; then, after another empty line, one line for each value label
    // that shows a value, in reading order: its section heading and caption, a tab, its whole
    // text and, after another tab, its unit. Empty when no label shows a value.
    QString text() const;
    // Whether the boxes hold other texts than those the shown values were computed from.
    bool isOutOfDate() const { return m_outOfDate; }
    const QList<Captioned<ResultLabel>> &values() const { return m_values; }

    // The labels were written from the boxes as they are now.
    void written();

private:
    QStringList boxTexts() const;
    void markOutOfDate();

    QString m_heading;
    QList<Captioned<NumericField>> m_boxes;
    QList<Captioned<ResultLabel>> m_values;
    // The texts of the boxes, in the order of m_boxes, when the labels were last written.
    QStringList m_written;
    bool m_outOfDate = false;
};

} // namespace calc
