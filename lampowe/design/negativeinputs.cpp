// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/negativeinputs.h"

#include "common/calccore/numbertext.h"
#include "lampowe/design/calculation.h"

namespace lampowe {

// Builds one Polish warning from two passes: the first reads the input texts and collects the
// symbols of the negative ones, the second does the same for the result labels that the
// calculation wrote. Both read numbers in `locale`, so the texts and the outcome must be in that
// locale.
std::optional<calc::Notice> NegativeInputsNotice(const Calculation &calculator,
                                                 const QStringList &texts,
                                                 const calc::CalcOutcome &outcome,
                                                 const QLocale &locale)
{
    if (outcome.writes.isEmpty())
        return std::nullopt;
    QStringList inputs;
    // Texts pair with inputs by position; the double bound keeps a shorter list of either from
    // being overrun.
    for (qsizetype i = 0; i < calculator.inputs.size() && i < texts.size(); ++i) {
        const auto value = calc::ReadNumber(texts[i], locale);
        // An unreadable text is passed over, and so are zero and "-0", as neither is less than 0.
        if (value && *value < 0)
            inputs << calculator.inputs[i].symbol;
    }
    if (inputs.isEmpty())
        return std::nullopt;
    QStringList results;
    // The outer loop runs over the calculation's results, so the symbols come in its order,
    // whatever the order of the writes.
    for (const ResultColumn &result : calculator.results)
        for (const calc::LabelWrite &write : outcome.writes)
            if (write.label == result.label)
                if (const auto value = calc::ReadNumber(write.text, locale); value && *value < 0)
                    results << result.symbol;
    // No numbers in the text, which is the same in every locale as the calculation's own
    // notices are.
    QString text =
        (inputs.size() == 1 ? QStringLiteral("ujemne wejście ") : QStringLiteral("ujemne wejścia "))
        + inputs.join(QStringLiteral(", "));
    // Negative inputs may still give no negative result, and the clause is then left out. With Es
    // negative and Rk and PRk following it, the text begins "ujemne wejście Es, więc ujemne
    // wychodzą też Rk, PRk".
    if (!results.isEmpty())
        text += QStringLiteral(", więc ujemne wychodzą też ") + results.join(QStringLiteral(", "));
    text += QStringLiteral(" (okno programu liczy tak samo). Wejścia podaje się bez minusa, "
                           "także -Es.");
    return calc::Notice{text, QStringLiteral("UJEMNE WEJŚCIE"), calc::NoticeKind::Plain};
}

} // namespace lampowe
