#pragma once

#include "common/calcoutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLocale;

namespace lampowe {

struct InputQuantity
{
    QString symbol;     // the CSV column; the option is "--" and the symbol in lower case
    QString notANumber; // the message of the window's box
    QString caption;    // the box's caption in the window
    QString unit;       // the unit beside the box, as the window shows it
};

struct ResultQuantity
{
    QString symbol;  // the CSV column and JSON name
    QString label;   // the label the calculation writes
    QString caption; // its caption, after its section heading where the window has one
    QString unit;    // the unit beside the label, as the window shows it; may be empty
};

// One of the two calculations, as the command line offers it.
struct Calculator
{
    QString name; // the subcommand
    QList<InputQuantity> inputs;   // in the order the calculation takes their texts
    QList<ResultQuantity> results; // in the order of the CSV columns
    QList<qsizetype> readingOrder; // results in the order the window shows them
    calc::CalcOutcome (*compute)(const QStringList &texts, const QLocale &locale);

    QString option(qsizetype input) const;
};

const QList<Calculator> &Calculators();
const Calculator *FindCalculator(const QString &name);

} // namespace lampowe
