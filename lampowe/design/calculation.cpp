// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/calculation.h"

#include "common/calccore/quantityorder.h"
#include "filtr/computefilter.h"
#include "filtr/filtrcontrols.h"
#include "filtr/filtrlayout.h"
#include "lampowe/design/localenumbers.h"
#include "pentak/computeamplifier.h"
#include "pentak/pentakcontrols.h"
#include "pentak/pentaklayout.h"

#include <limits>
#include <QRegularExpression>

#include <algorithm>
#include <span>
#include <stdexcept>

namespace lampowe {

namespace {

// The reference points into `captions`, so the caller must keep that list alive while using it. A
// missing name is an error in the program's tables, not in what the user typed, hence the
// logic_error.
const calc::ControlCaption &CaptionOf(const QList<calc::ControlCaption> &captions, const char *name)
{
    for (const calc::ControlCaption &caption : captions)
        if (caption.name == QLatin1String(name))
            return caption;
    throw std::logic_error(std::string("no caption in the window's table for ") + name);
}

// The letters of Polish that an ASCII symbol writes without their marks.
QString WithoutMarks(QString text)
{
    // The two strings run in parallel: a letter's position in the first picks its replacement from
    // the second, so they must stay equally long. Both ź and ż become z.
    static const QString marked = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    static const QString plain = QStringLiteral("acelnoszzACELNOSZZ");
    for (QChar &c : text)
        if (const qsizetype at = marked.indexOf(c); at >= 0)
            c = plain[at];
    return text;
}

// The words of a caption that are the symbol with Polish letters.
QStringList Spellings(const QString &symbol, const QString &caption)
{
    QStringList spellings;
    static const QRegularExpression separators(QStringLiteral("[\\s=,:()]+"));
    // The symbol itself is left out because InputColumn::isNamed() compares it anyway. For the
    // symbol Zgl, the caption word Zgł is kept, since it reads Zgl without its mark.
    for (const QString &word : caption.split(separators, Qt::SkipEmptyParts))
        if (word != symbol && WithoutMarks(word) == symbol && !spellings.contains(word))
            spellings << word;
    return spellings;
}

// The calculation's own functions, and the order of the results its values come in.
struct Computations
{
    calc::CalcOutcome (*compute)(const QStringList &, const QLocale &);
    bool (*values)(std::span<const double>, std::span<double>);
    std::span<const calc::ResultQuantity> valueOrder;
};

// Builds the table from the window's layout and the calculation's quantities, and checks that they
// agree: each quantity needs a caption, and each value label and column must match one to one. A
// mismatch throws std::logic_error, so a changed window or quantity list shows as soon as the
// table is first asked for.
Calculation Make(const QString &name, const calc::FormLayout &layout,
                 std::span<const calc::InputQuantity> inputs,
                 std::span<const calc::ResultQuantity> results, const Computations &computations)
{
    Calculation c;
    c.name = name;
    c.compute = computations.compute;
    c.computeValues = computations.values;
    c.monotone = true;
    // Held in a named list because CaptionOf returns references into it.
    const QList<calc::ControlCaption> fields = calc::FieldCaptions(layout);
    for (const calc::InputQuantity &input : inputs) {
        const calc::ControlCaption &caption = CaptionOf(fields, input.box);
        const QString symbol = QString::fromUtf8(input.symbol);
        c.inputs.append({symbol, QString::fromUtf8(input.message), caption.caption, caption.unit,
                         Spellings(symbol, caption.caption)});
    }
    const QList<calc::ControlCaption> labels = calc::ResultCaptions(layout);
    for (const calc::ResultQuantity &result : results) {
        const calc::ControlCaption &caption = CaptionOf(labels, result.label);
        c.results.append({QString::fromUtf8(result.symbol), QString::fromLatin1(result.label),
                          calc::HeadedCaption(caption), caption.unit});
    }
    // Every value label of the window is one result, once.
    for (const calc::ControlCaption &label : labels) {
        // Walks the labels in the window's order and notes where each one's column is. If the
        // window's first label is the third column, windowOrder begins with 2.
        qsizetype found = -1;
        for (qsizetype r = 0; r < c.results.size(); ++r) {
            if (c.results[r].label != label.name)
                continue;
            // The search goes on after a match so that a second column with the same label is
            // noticed.
            if (found >= 0)
                throw std::logic_error("a result twice in the columns: "
                                       + label.name.toStdString());
            found = r;
        }
        if (found < 0)
            throw std::logic_error("a value label without a column: " + label.name.toStdString());
        c.windowOrder.append(found);
    }
    // Each label has found its column by now, so a greater number of columns means one that the
    // window does not show.
    if (c.windowOrder.size() != c.results.size())
        throw std::logic_error("a column without a value label in " + name.toStdString());
    for (const ResultColumn &result : c.results) {
        // The columns may stand in another order than the values that computeValues fills in. For
        // columns A, B, C and values in the order B, A, C, the places are 1, 0, 2.
        const auto place = std::find_if(
            computations.valueOrder.begin(), computations.valueOrder.end(),
            [&result](const calc::ResultQuantity &q) { return result.label == q.label; });
        if (place == computations.valueOrder.end())
            throw std::logic_error("a column without a value: " + result.symbol.toStdString());
        c.valuePlaces.append(qsizetype(place - computations.valueOrder.begin()));
    }
    return c;
}

Calculation Pentak()
{
    using namespace pentak::out;
    // The stage's parts in the order a designer takes them: the load and its transformer, the
    // cathode, the screen grid, the coupling capacitor, then the powers and the drive.
    static constexpr std::array<calc::ResultQuantity, 15> columns{
        Ro, L, n, Rk, PRk, Ck, UCk, Rs2, PRs2, Cs2, UCs2, Cs, Pzas, Pwy, Uwe};
    // Checked while compiling, so it comes before the checks that Make does when the program runs.
    static_assert(calc::EveryQuantityOnce<calc::NotOnceIn(pentak::Results, columns)>());
    // The columns go in the order above, but the value order stays that of pentak::Results, in
    // which ComputeAmplifierValues gives its numbers. Passing `columns` for both would pair
    // results with the wrong values.
    return Make(QStringLiteral("pentak"), pentak::PentakLayout(), pentak::Inputs, columns,
                {&pentak::ComputeAmplifier, &pentak::ComputeAmplifierValues, pentak::Results});
}

} // namespace

bool InputColumn::isNamed(QStringView name) const
{
    if (name.compare(symbol, Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(spellings.cbegin(), spellings.cend(), [name](const QString &spelling) {
        return name.compare(spelling, Qt::CaseInsensitive) == 0;
    });
}

QString Calculation::option(qsizetype input) const
{
    // at() needs an index within `inputs`, so the -1 that inputNamed() gives for no match must not
    // come here.
    return QStringLiteral("--") + inputs.at(input).symbol.toLower();
}

qsizetype Calculation::inputNamed(QStringView name, bool byOption) const
{
    if (byOption) {
        if (!name.startsWith(u"--"))
            return -1;
        name = name.mid(2);
        // An option is the symbol in lower case, never in another case.
        if (name.toString().toLower() != name)
            return -1;
    }
    // The first input that answers to the name wins.
    for (qsizetype i = 0; i < inputs.size(); ++i)
        if (inputs[i].isNamed(name))
            return i;
    return -1;
}

std::vector<double> Calculation::resultNumbers(const calc::CalcOutcome &outcome,
                                               const LocaleNumbers &numbers) const
{
    // Starting from NaN leaves a result without any written text as not a number, which a 0 could
    // not tell from a real zero.
    std::vector<double> values(size_t(results.size()), std::numeric_limits<double>::quiet_NaN());
    for (qsizetype r = 0; r < results.size(); ++r) {
        for (const calc::LabelWrite &write : outcome.writes) {
            // An empty text is passed over rather than taken as the answer, so a later write to
            // the same label that has text still counts. The first such text ends the search.
            if (write.label != results[r].label || write.text.isEmpty())
                continue;
            // A new string for each text, because appendDotResult adds to what is there. The
            // number is read back from the label's text, so it carries the digits shown and not
            // the full precision of the computation.
            std::string dot;
            numbers.appendDotResult(dot, write.text);
            values[size_t(r)] = LocaleNumbers::dotValue(dot);
            break;
        }
    }
    return values;
}

const Calculation &FiltrCalculation()
{
    // Built at the first call and kept until the program ends, so the reference may be held. The
    // columns and the values share one order here, which makes valuePlaces simply 0, 1, 2 and so
    // on.
    static const Calculation table =
        Make(QStringLiteral("filtr"), filtr::FiltrLayout(), filtr::Inputs, filtr::Results,
             {&filtr::ComputeFilter, &filtr::ComputeFilterValues, filtr::Results});
    return table;
}

const Calculation &PentakCalculation()
{
    // Built once, at the first call. If Make throws, nothing is kept and the next call builds it
    // again.
    static const Calculation table = Pentak();
    return table;
}

} // namespace lampowe
