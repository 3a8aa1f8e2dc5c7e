// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/calculator.h"

#include "common/calccore/quantityorder.h"
#include "filtr/computefilter.h"
#include "filtr/filtrcontrols.h"
#include "filtr/filtrlayout.h"
#include "pentak/computeamplifier.h"
#include "pentak/pentakcontrols.h"
#include "pentak/pentaklayout.h"

#include <span>
#include <stdexcept>

namespace lampowe {

namespace {

// Builds, on first use, the table of the two calculations that the command line offers. Make joins
// each quantity to the caption and unit of its control by name, through CaptionOf, and checks that
// results and value labels pair off one to one; a mismatch throws std::logic_error. Calculators
// keeps the finished table, and FindCalculator hands out pointers into it. CaptionOf returns a
// reference into the list it is given, so that list has to outlive its use.
const calc::ControlCaption &CaptionOf(const QList<calc::ControlCaption> &captions, const char *name)
{
    for (const calc::ControlCaption &caption : captions)
        if (caption.name == QLatin1String(name))
            return caption;
    throw std::logic_error(std::string("no caption in the window's table for ") + name);
}

// Inputs keep the order of their span, because compute takes its texts by position. The order of
// the results is free: it becomes the column order, and windowOrder leads back to the window's.
Calculator Make(const QString &name, const calc::FormLayout &layout,
                std::span<const calc::InputQuantity> inputs,
                std::span<const calc::ResultQuantity> results,
                calc::CalcOutcome (*compute)(const QStringList &, const QLocale &))
{
    Calculator c;
    c.name = name;
    c.compute = compute;
    const QList<calc::ControlCaption> fields = calc::FieldCaptions(layout);
    for (const calc::InputQuantity &input : inputs) {
        const calc::ControlCaption &caption = CaptionOf(fields, input.box);
        c.inputs.append({QString::fromUtf8(input.symbol), QString::fromUtf8(input.message),
                         caption.caption, caption.unit});
    }
    const QList<calc::ControlCaption> labels = calc::ResultCaptions(layout);
    for (const calc::ResultQuantity &result : results) {
        const calc::ControlCaption &caption = CaptionOf(labels, result.label);
        c.results.append({QString::fromUtf8(result.symbol), QString::fromLatin1(result.label),
                          calc::HeadedCaption(caption), caption.unit});
    }
    // Every value label of the window is one result, once.
    for (const calc::ControlCaption &label : labels) {
        qsizetype found = -1;
        for (qsizetype r = 0; r < c.results.size(); ++r) {
            if (c.results[r].label != label.name)
                continue;
            // The search goes on past a match, so that a second result with the same label is
            // caught.
            if (found >= 0)
                throw std::logic_error("a result twice in the columns: "
                                       + label.name.toStdString());
            found = r;
        }
        if (found < 0)
            throw std::logic_error("a value label without a column: " + label.name.toStdString());
        // With labels A, B, C in the window and columns C, A, B, windowOrder becomes 1, 2, 0.
        c.windowOrder.append(found);
    }
    // CaptionOf has already refused a result without a label, so the sizes differ only when the
    // window's table lists one label name twice.
    if (c.windowOrder.size() != c.results.size())
        throw std::logic_error("a column without a value label in " + name.toStdString());
    return c;
}

Calculator Pentak()
{
    using namespace pentak::out;
    // The stage's parts in the order a designer takes them: the load and its transformer, the
    // cathode, the screen grid, the coupling capacitor, then the powers and the drive.
    static constexpr std::array<calc::ResultQuantity, 15> columns{
        Ro, L, n, Rk, PRk, Ck, UCk, Rs2, PRs2, Cs2, UCs2, Cs, Pzas, Pwy, Uwe};
    static_assert(calc::EveryQuantityOnce<calc::NotOnceIn(pentak::Results, columns)>());
    return Make(QStringLiteral("pentak"), pentak::PentakLayout(), pentak::Inputs, columns,
                &pentak::ComputeAmplifier);
}

} // namespace

QString Calculator::option(qsizetype input) const
{
    return QStringLiteral("--") + inputs.at(input).symbol.toLower();
}

const QList<Calculator> &Calculators()
{
    // Built once, at the first call, and constant from then on, so pointers and references into it
    // stay valid until the program exits.
    static const QList<Calculator> all = {Make(QStringLiteral("filtr"), filtr::FiltrLayout(),
                                               filtr::Inputs, filtr::Results,
                                               &filtr::ComputeFilter),
                                          Pentak()};
    return all;
}

// The name must match exactly, case included; an unknown one gives nullptr, which the caller has
// to check.
const Calculator *FindCalculator(const QString &name)
{
    for (const Calculator &c : Calculators())
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace lampowe
