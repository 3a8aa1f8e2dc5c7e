// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/app/commandline.h"
#include "lampowe/app/plotcaptions.h"
#include "lampowe/app/simulateddesignplot.h"
#include "lampowe/circuits/circuit.h"
#include "lampowe/circuits/filtr/filtrcircuit.h"
#include "lampowe/circuits/pentak/pentakcircuit.h"
#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/localenumbers.h"
#include "lampowe/plot/plotaxis.h"
#include "lampowe/plot/plotfile.h"
#include "lampowe/plot/plotlayout.h"
#include "lampowe/plot/svgplot.h"

#include <QDir>
#include <QLineF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace lampowe;

// Checks lampowe's plots mostly by drawing them: a model goes through LayOutPlot and SvgPlot, and
// the SVG is parsed back into panels, curves and marks to be compared with the values that went
// in. The panels' data-* attributes give the axis ranges, and DrawnPanel::map turns a value into
// its place by them, so that few positions are written by hand. The axis tests ask PlotAxis
// directly, and two tests write through files in temporary folders. A slot with a _data partner
// runs once for each row of it; the declaration here lets such a row carry SimulationOptions.
Q_DECLARE_METATYPE(lampowe::SimulationOptions)

namespace {

// Polish writes a decimal comma and English a point, so a label shows which of the two it was made
// in.
const QLocale Polish(QLocale::Polish, QLocale::Poland);
const QLocale English(QLocale::English, QLocale::UnitedStates);

struct DrawnCurve
{
    QString symbol;
    // One list of points for each unbroken stretch; a gap in the values starts another.
    QList<QList<QPointF>> runs;
};

// A panel as a reader of the SVG finds it: its data-* attributes and its paths.
struct DrawnPanel
{
    QRectF box;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool xLog = false, yLog = false;
    QList<DrawnCurve> curves;
    QList<QList<QPointF>> marks; // the runs of the marked lines

    // Takes a value to its place in the drawing. On a logarithmic axis from 4 to 4000, 40 lies a
    // third of the way: one decade of three. The ends must differ, and be above zero on a
    // logarithmic axis.
    QPointF map(double x, double y) const
    {
        const auto fraction = [](double v, double lo, double hi, bool log) {
            return log ? (std::log10(v) - std::log10(lo)) / (std::log10(hi) - std::log10(lo))
                       : (v - lo) / (hi - lo);
        };
        // The SVG's y grows downwards, so the height is taken off the bottom edge.
        return {box.left() + fraction(x, xMin, xMax, xLog) * box.width(),
                box.bottom() - fraction(y, yMin, yMax, yLog) * box.height()};
    }
};

// Splits a path's data into its runs. Coordinates are read as plain decimals after an absolute M
// or L; other commands are passed over.
QList<QList<QPointF>> Runs(const QString &d)
{
    QList<QList<QPointF>> runs;
    static const QRegularExpression point(QStringLiteral("([ML])([-0-9.]+),([-0-9.]+)"));
    for (const QRegularExpressionMatch &m : point.globalMatch(d)) {
        // Each M opens a run and its own point becomes the first of it. A path must begin with M,
        // as last() needs a list to be there.
        if (m.captured(1) == u"M")
            runs.append(QList<QPointF>());
        runs.last().append({m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return runs;
}

// Goes through the start tags in document order and gives each path to the panel opened last. Ends
// of groups are not looked at, so a panel's group has to be written before its paths.
QList<DrawnPanel> Panels(const QByteArray &svg)
{
    QList<DrawnPanel> panels;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"g" && a.hasAttribute(QLatin1String("data-box"))) {
            DrawnPanel panel;
            // Left, top, width and height, with one space between them; fewer than four would be
            // read past the list's end.
            const QStringList box = a.value(QLatin1String("data-box")).toString().split(u' ');
            panel.box =
                QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
            panel.xMin = a.value(QLatin1String("data-x-min")).toDouble();
            panel.xMax = a.value(QLatin1String("data-x-max")).toDouble();
            panel.yMin = a.value(QLatin1String("data-y-min")).toDouble();
            panel.yMax = a.value(QLatin1String("data-y-max")).toDouble();
            panel.xLog = a.value(QLatin1String("data-x-log")) == u"true";
            panel.yLog = a.value(QLatin1String("data-y-log")) == u"true";
            panels.append(panel);
        } else if (xml.name() == u"path" && !panels.isEmpty()) {
            // An empty path still gives its curve, only without runs, which is why tests count the
            // runs too.
            const auto runs = Runs(a.value(QLatin1String("d")).toString());
            // The symbol decides first, so a dashed curve is not mistaken for a mark. A path that
            // is neither a curve nor a dashed line in the marks' red, such as a grid line, is
            // passed over.
            if (a.hasAttribute(QLatin1String("data-symbol")))
                panels.last().curves.append(
                    {a.value(QLatin1String("data-symbol")).toString(), runs});
            else if (a.hasAttribute(QLatin1String("stroke-dasharray"))
                     && a.value(QLatin1String("stroke")) == u"#b00000")
                panels.last().marks.append(runs.first());
        }
    }
    // A QVERIFY would not do here: it returns without a value, and this function has to return its
    // panels. So a broken SVG ends the whole test program.
    if (xml.hasError())
        qFatal("the SVG does not parse: %s", qPrintable(xml.errorString()));
    return panels;
}

// The elements of the SVG that carry `attribute`, in the order written: that attribute's
// value, the element's other attributes, and a path's runs.
struct Tagged
{
    QString value;
    QXmlStreamAttributes attributes;
    // cppcheck-suppress unusedStructMember ; read by the tests of markers and envelopes
    QList<QList<QPointF>> runs;
};

// Looks through the whole document, not panel by panel, so the tests that count what it finds draw
// a single panel. An element without a path gets empty runs.
QList<Tagged> TaggedBy(const QByteArray &svg, const QString &attribute)
{
    QList<Tagged> found;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (!a.hasAttribute(attribute))
            continue;
        found.append(
            {a.value(attribute).toString(), a, Runs(a.value(QLatin1String("d")).toString())});
    }
    return found;
}

// The texts of the SVG in the colour of the marks, each with where it stands.
QList<std::pair<QString, QPointF>> MarkLabels(const QByteArray &svg)
{
    QList<std::pair<QString, QPointF>> labels;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"text")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (a.value(QLatin1String("fill")) != u"#b00000")
            continue;
        const QPointF at(a.value(QLatin1String("x")).toDouble(),
                         a.value(QLatin1String("y")).toDouble());
        // The place was taken beforehand because readElementText moves the reader on to the
        // element's end tag.
        labels.append({xml.readElementText(), at});
    }
    return labels;
}

// The colour is an index, zero unless a test asks for another; the second number of the style
// stays zero.
PlotCurve Curve(const QString &symbol, const QList<QPointF> &points, int color = 0)
{
    PlotCurve curve;
    curve.symbol = symbol;
    curve.style = {color, 0};
    curve.points = points;
    return curve;
}

// A panel with both axes linear, so that expected places follow by plain proportion. A test that
// needs another scale changes it on the model afterwards.
PlotPanel Panel(const QList<PlotCurve> &curves, const QList<PlotMark> &marks = {})
{
    PlotPanel panel;
    panel.x = {QStringLiteral("x"), PlotScale::Linear, false};
    panel.y = {QStringLiteral("y"), PlotScale::Linear, true};
    panel.curves = curves;
    panel.marks = marks;
    return panel;
}

// Takes f at evenly spaced x, both ends included: 201 samples from 0 to 0.05 stand 0.00025 apart.
// The count must be at least 2, as one sample would divide zero by zero. A plain function pointer
// takes only lambdas that capture nothing.
Trace Sampled(const QString &symbol, double from, double to, int count, double (*f)(double))
{
    Trace trace;
    trace.symbol = symbol;
    for (int i = 0; i < count; ++i) {
        const double x = from + (to - from) * i / (count - 1);
        trace.x.push_back(x);
        trace.y.push_back(f(x));
    }
    return trace;
}

// Every point of the drawn curve is the trace's, its x times `xScale`, within half a unit.
void CompareWithTrace(const DrawnPanel &panel, const DrawnCurve &curve, const Trace &trace,
                      double xScale)
{
    // A failed check leaves only this function; the calling test is marked as failed but goes on
    // with its next line.
    QCOMPARE(curve.symbol, trace.symbol);
    // These traces have no gaps, so one run must hold all their samples, none dropped or merged.
    QCOMPARE(curve.runs.size(), 1);
    QCOMPARE(curve.runs.first().size(), qsizetype(trace.x.size()));
    for (size_t i = 0; i < trace.x.size(); ++i) {
        // With xScale 1000 a trace in seconds is looked for on an axis in milliseconds: 0.05 s at
        // 50.
        const QPointF want = panel.map(trace.x[i] * xScale, trace.y[i]);
        const QPointF got = curve.runs.first()[qsizetype(i)];
        QVERIFY2(std::abs(got.x() - want.x()) <= 0.5 && std::abs(got.y() - want.y()) <= 0.5,
                 qPrintable(QStringLiteral("%1 point %2").arg(trace.symbol).arg(i)));
    }
}

} // namespace

// Qt Test calls the private slots in the order declared here, and takes the _data ones as the rows
// of their partners rather than as tests.
class TestLampowePlot : public QObject
{
    Q_OBJECT
private slots:
    void axes_data();
    void axes();
    void tickLabels_data();
    void tickLabels();
    void logarithmicEnds();
    void filterSimulation();
    void amplifierSimulation();
    void valuesThatAreNoNumbers_data();
    void valuesThatAreNoNumbers();
    void aFileThatCannotBeCompleted();
    void aSimulatedDesign_data();
    void aSimulatedDesign();
    void stackedPanelsShareTheirLeftEdge();
    void aLineAtTheTopHasRoomAboveIt_data();
    void aLineAtTheTopHasRoomAboveIt();
    void aMarkLabelKeepsClearOfTheCurves();
    void markersAndSpans();
    void aRingingCurveIsItsEnvelope_data();
    void aRingingCurveIsItsEnvelope();
    void theRippleInTheUnitOfItsValues_data();
    void theRippleInTheUnitOfItsValues();
};

// The rows give the ends of the values and how the axis is asked for, then what must come of it:
// whether it is logarithmic, and its ticks.
void TestLampowePlot::axes_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("padded");
    QTest::addColumn<bool>("log");
    QTest::addColumn<QList<double>>("ticks"); // the first and last are the axis's ends here

    // The scales travel through the table as int; axes() turns them back into PlotScale.
    const int automatic = int(PlotScale::Auto);
    const int log = int(PlotScale::Log);
    // filtr's k from C = 5 to 100 uF: 256 down to 12.8, in steps of 50.
    QTest::newRow("linear, padded to whole steps") << 12.8 << 256.0 << automatic << true << false
                                                   << QList<double>{0, 50, 100, 150, 200, 250, 300};
    // One value: a tenth of it either way, 297 to 363, widened to steps of 10.
    QTest::newRow("one value") << 330.0 << 330.0 << automatic << true << false
                               << QList<double>{290, 300, 310, 320, 330, 340, 350, 360, 370};
    // A tenth of zero would leave no width at all, so the axis is to run from -1 to 1.
    QTest::newRow("zero alone") << 0.0 << 0.0 << automatic << true << false
                                << QList<double>{-1, -0.5, 0, 0.5, 1};
    // Lhalf from 512 down to 1.28 H: more than two decades, whole decades.
    QTest::newRow("three decades and more")
        << 0.32 << 512.0 << automatic << true << true << QList<double>{0.1, 1, 10, 100, 1000};
    // A ratio of exactly 100 stays linear. The row before has 512 / 0.32 = 1600 and goes over to
    // decades.
    QTest::newRow("two decades, linear")
        << 1.0 << 100.0 << automatic << true << false << QList<double>{0, 20, 40, 60, 80, 100};
    // Not padded, so the axis ends where the values end; within one decade the ticks stand at 1, 2
    // and 5 times the power of ten.
    QTest::newRow("a logarithmic sweep of one decade")
        << 10.0 << 100.0 << log << false << true << QList<double>{10, 20, 50, 100};
    // Where the values stop, between 1, 2 and 5 times a power of ten: the ends are ticks too.
    QTest::newRow("a logarithmic sweep labelled at its ends")
        << 7.0 << 300.0 << log << false << true << QList<double>{7, 10, 20, 50, 100, 200, 300};
    // An end too close to a tick for both labels: the tick at 200 gives way to the end, 210.
    QTest::newRow("a tick close to an end gives way")
        << 10.0 << 210.0 << log << false << true << QList<double>{10, 20, 50, 100, 210};
    // Steps of 2 at 1e17 are too many to count from zero: the ends alone.
    QTest::newRow("a narrow span far from zero")
        << 1e17 << 1e17 + 16 << automatic << false << false << QList<double>{1e17, 1e17 + 16};
    // The low end has no logarithm, so although Log is asked for the axis is to be linear, and
    // padded from -5 and 5 to the next steps of 2.
    QTest::newRow("a logarithmic axis of no value above zero")
        << -5.0 << 5.0 << log << true << false << QList<double>{-6, -4, -2, 0, 2, 4, 6};
}

void TestLampowePlot::axes()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, scale);
    QFETCH(bool, padded);
    QFETCH(bool, log);
    QFETCH(QList<double>, ticks);
    const PlotAxis axis(low, high, PlotScale(scale), padded);
    QCOMPARE(axis.logarithmic(), log);
    // The number of ticks comes first, so that the loop cannot index past the axis's own list.
    QCOMPARE(axis.ticks().size(), ticks.size());
    // The tolerance is relative above 1 and absolute below it: 3e-10 at a tick of 300, 1e-12 at
    // zero, where a relative one would allow nothing.
    for (qsizetype i = 0; i < ticks.size(); ++i)
        QVERIFY2(std::abs(axis.ticks()[i] - ticks[i]) <= 1e-12 * std::max(1.0, std::abs(ticks[i])),
                 qPrintable(QString::number(axis.ticks()[i])));
    // QCOMPARE compares doubles relative to their size, which is no use near zero; with 1 added, a
    // fraction of 0 is compared as 1.
    QCOMPARE(axis.fraction(ticks.first()) + 1, 1.0);
    QCOMPARE(axis.fraction(ticks.last()), 1.0);
}

// The rows give the ends of the values, the locale, and the labels of all the ticks from the
// lowest to the highest.
void TestLampowePlot::tickLabels_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("labels");

    // All labels of an axis have the same decimals: the step of 0.1 needs one, so zero is written
    // 0,0.
    QTest::newRow("tenths, Polish")
        << 0.0 << 0.5 << Polish << QStringList{"0,0", "0,1", "0,2", "0,3", "0,4", "0,5"};
    QTest::newRow("tenths, English")
        << 0.0 << 0.5 << English << QStringList{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"};
    QTest::newRow("no group separator, no minus zero")
        << -4000.0 << 6000.0 << Polish
        << QStringList{"-4000", "-2000", "0", "2000", "4000", "6000"};
    // The step of 5E+07 needs one decimal from 1E+08 on, to tell 1,5E+08 from its neighbours, and
    // none at 5E+07 itself.
    QTest::newRow("large values in powers of ten")
        << 0.0 << 2e8 << Polish << QStringList{"0E+00", "5E+07", "1,0E+08", "1,5E+08", "2,0E+08"};
    // 0.5 / 0.0001 = 5000 is above 100, so the axis is logarithmic, and it is padded up to the
    // whole decade at 1.
    QTest::newRow("decades below one")
        << 0.0001 << 0.5 << Polish << QStringList{"0,0001", "0,001", "0,01", "0,1", "1"};
}

void TestLampowePlot::tickLabels()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, labels);
    const PlotAxis axis(low, high, PlotScale::Auto, true);
    QStringList got;
    // The labels are gathered first and compared as one list, so that a failure in their number
    // shows as well as one in their text.
    for (double tick : axis.ticks())
        got << axis.label(tick, locale);
    QCOMPARE(got, labels);
}

void TestLampowePlot::logarithmicEnds()
{
    // The ends in three significant digits; the values 1 to 9 times a power of ten that are
    // not labelled are minor ticks.
    const PlotAxis axis(0.35, 123.4, PlotScale::Log, false);
    QCOMPARE(axis.label(axis.ticks().first(), Polish), QStringLiteral("0,35"));
    QCOMPARE(axis.label(axis.ticks().last(), Polish), QStringLiteral("123"));
    const PlotAxis sweep(7, 300, PlotScale::Log, false);
    // The labelled ticks from 7 to 300 are 7, 10, 20, 50, 100, 200 and 300, as in the row of
    // axes_data; these eight are what is left of 7, 8, 9, 10, 20 and so on.
    QCOMPARE(sweep.minorTicks(), (QList<double>{8, 9, 30, 40, 60, 70, 80, 90}));
    QVERIFY(PlotAxis(0, 10, PlotScale::Linear, true).minorTicks().isEmpty());
}

// Nine made-up traces go in, and four panels must come out: the steady voltage on C1, the ripple
// of the output, and the switch-on once for full wave and once for half wave. Each curve is then
// found again point by point.
void TestLampowePlot::filterSimulation()
{
    // Five ripple periods of 100 Hz around 300 V; a switch-on that overshoots to 345 V, with
    // its cold start; in the order the circuit gives them, and a half-wave switch-on alone.
    const Trace c1Full = Sampled(QStringLiteral("vC1_full"), 0, 0.05, 201, [](double t) {
        return 300 + 4 * std::sin(2 * std::numbers::pi * 100 * t);
    });
    // Five whole periods, so the sine cancels out and the mean that the ripple is drawn about is
    // 296.
    const Trace outFull = Sampled(QStringLiteral("vOut_full"), 0, 0.05, 201, [](double t) {
        return 296 + 0.05 * std::sin(2 * std::numbers::pi * 100 * t);
    });
    const Trace c1Half = Sampled(QStringLiteral("vC1_half"), 0, 0.1, 201, [](double t) {
        return 300 + 8 * std::sin(2 * std::numbers::pi * 50 * t);
    });
    // 0.4 V about the mean makes 400 mV, the largest swing in the ripple panel.
    const Trace outHalf = Sampled(QStringLiteral("vOut_half"), 0, 0.1, 201, [](double t) {
        return 296 + 0.4 * std::sin(2 * std::numbers::pi * 50 * t);
    });
    // The half sine is held from 0.5 s on, where sin(π) is zero, so the curve has no step there.
    const Trace onFull = Sampled(QStringLiteral("vOutOn_full"), 0, 2, 401, [](double t) {
        return 296 * (1 - std::exp(-t / 0.1))
            + 49 * std::sin(std::min(t, 0.5) * 2 * std::numbers::pi);
    });
    const Trace c1OnFull = Sampled(QStringLiteral("vC1On_full"), 0, 2, 401,
                                   [](double t) { return 300 * (1 - std::exp(-t / 0.05)); });
    // Unloaded both capacitors reach the peak together: two curves on one another.
    const Trace coldC1 = Sampled(QStringLiteral("vC1Cold_full"), 0, 2, 401,
                                 [](double t) { return 420 * (1 - std::exp(-t / 0.1)); });
    // The same points under another symbol: both curves have to be drawn although one hides the
    // other.
    Trace coldOut = coldC1;
    coldOut.symbol = QStringLiteral("vOutCold_full");
    const Trace onHalf = Sampled(QStringLiteral("vOutOn_half"), 0, 3, 401,
                                 [](double t) { return 296 * (1 - std::exp(-t / 0.2)); });
    const Traces traces{c1Full,  outFull, c1OnFull, onFull, coldC1,
                        coldOut, c1Half,  outHalf,  onHalf};
    const PlotModel model = FilterCurvesPlot(traces, 330, QStringLiteral("lampowe filtr"), Polish);
    const QByteArray svg = SvgPlot(LayOutPlot(model, Polish));
    // The same model drawn again gives the same bytes, so nothing that changes from one drawing to
    // the next may get into the file.
    QCOMPARE(SvgPlot(LayOutPlot(model, Polish)), svg);

    const QList<DrawnPanel> panels = Panels(svg);
    // Checked before panels[0] to panels[3] are used below.
    QCOMPARE(panels.size(), 4);
    for (const DrawnPanel &panel : panels)
        QVERIFY(!panel.xLog && !panel.yLog);
    // The steady states in ms, each from its start to its end: v(C1) in V, the output's ripple
    // in mV about its mean (296 V), where 0.05 V is no longer lost in C1's 4 V.
    QCOMPARE(panels[0].xMin, 0.0);
    // The half-wave trace is the longer one, 0.1 s, and sets the end for both; the full-wave one
    // stops at 50.
    QCOMPARE(panels[0].xMax, 100.0);
    CompareWithTrace(panels[0], panels[0].curves[0], c1Full, 1000);
    CompareWithTrace(panels[0], panels[0].curves[1], c1Half, 1000);
    // The trace is taken by value, so the original keeps its volts. 296.05 V becomes 50 mV.
    const auto aboutMean = [](Trace trace, double mean) {
        for (double &y : trace.y)
            y = (y - mean) * 1000;
        return trace;
    };
    CompareWithTrace(panels[1], panels[1].curves[0], aboutMean(outFull, 296), 1000);
    CompareWithTrace(panels[1], panels[1].curves[1], aboutMean(outHalf, 296), 1000);
    // The 400 mV must fit, and the axis must not run on so far that they fill less than half of
    // its upper part.
    QVERIFY(panels[1].yMax >= 400 && panels[1].yMax < 1000);
    CompareWithTrace(panels[2], panels[2].curves[0], c1OnFull, 1);
    CompareWithTrace(panels[2], panels[2].curves[1], onFull, 1);
    CompareWithTrace(panels[2], panels[2].curves[2], coldC1, 1);
    CompareWithTrace(panels[2], panels[2].curves[3], coldOut, 1);
    // A curve the circuit did not give is not drawn.
    const auto drawn = std::find_if(panels[3].curves.begin(), panels[3].curves.end(),
                                    [](const DrawnCurve &c) { return !c.runs.isEmpty(); });
    // Without this the comparison below would read past the list when no curve is drawn.
    QVERIFY(drawn != panels[3].curves.end());
    CompareWithTrace(panels[3], *drawn, onHalf, 1);

    // Umin across each switch-on panel, below the overshoot's peak and inside the axis.
    for (const DrawnPanel &on : {panels[2], panels[3]}) {
        // One mark for each switch-on panel; the steady panels are not asked about theirs.
        QCOMPARE(on.marks.size(), 1);
        // The line is level, so x = 0 serves as well as another value, and both of its ends must
        // have this height.
        const double y = on.map(0, 330).y();
        QVERIFY(std::abs(on.marks[0][0].y() - y) <= 0.5 && std::abs(on.marks[0][1].y() - y) <= 0.5);
    }
    // The unloaded curves climb to nearly 420 V and set the top of this axis, well above the mark
    // at 330.
    QVERIFY(panels[2].yMax >= 420);
    // With the brackets on both sides the label must be the whole text of its element, not a part
    // of a longer one.
    QVERIFY(svg.contains(">Umin = 330 V<"));
    // No curve of a switch-on in the red of the Umin line, or near it.
    for (const Tagged &curve : TaggedBy(svg, QStringLiteral("data-symbol")))
        if (curve.value.contains(u"On_") || curve.value.contains(u"Cold_"))
            QVERIFY2(curve.attributes.value(QLatin1String("stroke")) != u"#d62728"
                         && curve.attributes.value(QLatin1String("stroke")) != u"#b00000",
                     qPrintable(curve.value));
}

// One trace goes through AmplifierResponsePlot, and the panel is checked for its logarithmic axis,
// its curve and its three marks.
void TestLampowePlot::amplifierSimulation()
{
    // A first-order high pass at 25 Hz; the stage's f = 40 Hz, so the curve runs from 4 Hz to
    // 4 kHz, and f3dB is the corner itself.
    Traces traces(1);
    Trace &relativeGain = traces.front();
    relativeGain.symbol = QStringLiteral("gainRel");
    for (int i = 0; i <= 120; ++i) {
        // Forty steps a decade: i = 0 gives 4 Hz, 40 gives 40 Hz and 120 gives 4000 Hz.
        const double f = 4 * std::pow(10.0, i / 40.0);
        relativeGain.x.push_back(f);
        // At f = 25 this is -10·log10(2), about -3.01 dB, which is why the corner is passed on as
        // f3dB.
        relativeGain.y.push_back(-10 * std::log10(1 + (25 / f) * (25 / f)));
    }
    const PlotModel model =
        AmplifierResponsePlot(traces, 40, 25, QStringLiteral("lampowe pentak"), English);
    const QByteArray svg = SvgPlot(LayOutPlot(model, English));
    const QList<DrawnPanel> panels = Panels(svg);
    QCOMPARE(panels.size(), 1);
    const DrawnPanel &panel = panels.first();
    QVERIFY(panel.xLog);
    QVERIFY(!panel.yLog);
    QCOMPARE(panel.xMin, 4.0);
    // The axis stops at the last sample instead of going on to the next whole decade, 10 kHz.
    QCOMPARE(panel.xMax, relativeGain.x.back());
    CompareWithTrace(panel, panel.curves.first(), relativeGain, 1);
    // f and f3dB upright, -3 dB across.
    QCOMPARE(panel.marks.size(), 3);
    // An upright line has one x along its length, so the y given to map does not matter; for the
    // level line below it is the x that does not.
    QVERIFY(std::abs(panel.marks[0][0].x() - panel.map(40, 0).x()) <= 0.5);
    QVERIFY(std::abs(panel.marks[1][0].x() - panel.map(25, 0).x()) <= 0.5);
    QVERIFY(std::abs(panel.marks[2][0].y() - panel.map(40, -3).y()) <= 0.5);
    QVERIFY(svg.contains(">f = 40 Hz<"));
    QVERIFY(svg.contains(">f3dB = 25 Hz<"));
}

// Each row gives a curve's points and how many runs are to be drawn of them: a point that is not
// finite is left out and breaks the line.
void TestLampowePlot::valuesThatAreNoNumbers_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("runs");
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    constexpr double Max = std::numeric_limits<double>::max();
    QTest::newRow("no value at all") << QList<QPointF>{{1, NaN}, {2, NaN}} << 0;
    QTest::newRow("one value between gaps, a dot")
        << QList<QPointF>{{1, NaN}, {2, 5}, {3, Inf}} << 1;
    // The span from -Max to Max is itself too large for a double and would come out infinite if
    // simply subtracted.
    QTest::newRow("the largest doubles") << QList<QPointF>{{-Max, -Max}, {Max, Max}} << 1;
    // The opposite case: the x differ only in their last bits and the y by 1e-300, so whatever
    // divides by the span divides by almost nothing.
    QTest::newRow("a tiny span") << QList<QPointF>{{1, 1e-300}, {1 + 1e-15, 2e-300}} << 1;
}

void TestLampowePlot::valuesThatAreNoNumbers()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(int, runs);
    PlotModel model;
    PlotPanel panel;
    PlotCurve curve;
    curve.symbol = QStringLiteral("k");
    curve.points = points;
    panel.curves = {curve};
    model.panels = {panel};
    const QByteArray svg = SvgPlot(LayOutPlot(model, Polish));
    // A number that is not finite would be printed as nan or inf. The whole file is searched, so
    // the names in this model must not contain those letters.
    QVERIFY2(!svg.toLower().contains("nan") && !svg.toLower().contains("inf"), svg.constData());
    const QList<DrawnPanel> panels = Panels(svg);
    QCOMPARE(panels.size(), 1);
    // A curve without values may be left out or written with an empty path; both count as no run.
    const qsizetype drawn =
        panels.first().curves.isEmpty() ? 0 : panels.first().curves.first().runs.size();
    QCOMPARE(drawn, runs);
    // The axes need ends even when there is no value to take them from.
    for (const char *attribute : {"data-x-min", "data-x-max", "data-y-min", "data-y-max"})
        QVERIFY(svg.contains(attribute));
}

void TestLampowePlot::aFileThatCannotBeCompleted()
{
    // The folder goes away while the designs are computed: the plot cannot take its place,
    // and the write says so instead of passing for done.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("plots"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/plot.svg");
    // Made while the folder still exists; the folder is removed only afterwards, so that it is the
    // saving that fails and not the opening.
    PlotFile file(QFile::encodeName(path));
    // The name ends in .svg, so the file is not taken for a PNG.
    QVERIFY(!file.png());
    QVERIFY(QDir(folder).removeRecursively());
    QString error;
    // The model is empty because only the writing matters here. The message must be in Polish,
    // name the path, and have a reason after the colon.
    QVERIFY(!SavePlot(file, PlotModel{}, Polish, &error));
    QVERIFY2(error.startsWith(QStringLiteral("nie zapisano wykresu „%1”: ").arg(path)),
             qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

// The rows give a command with its simulation options, and what the plot must make of them: the
// values of its marks, the number of panels and the end of its title.
void TestLampowePlot::aSimulatedDesign_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("traced");
    QTest::addColumn<QString>("figure"); // Umin or f3dB as the row writes it; empty for none
    QTest::addColumn<QList<double>>("marks");
    QTest::addColumn<qsizetype>("panels");
    QTest::addColumn<QString>("conditions"); // what the title says after the inputs
    QTest::addColumn<SimulationOptions>("options");
    // Starts from the default options with the simulation switched on, and lets the row change
    // only what it is about.
    const auto with = [](auto set) {
        SimulationOptions options;
        options.enabled = true;
        set(options);
        return options;
    };
    const SimulationOptions defaults = with([](SimulationOptions &) {});
    // 300 V / 60 mA: a 5 kΩ load, 1/50 of it 100 Ω.
    const QString ideal = QStringLiteral("; sieć 50 Hz, rezystancja źródła 100 Ω (1/50 "
                                         "obciążenia), dławik idealny, bez rezystancji "
                                         "(--r-choke 0)");
    const QString plate =
        QStringLiteral("; lampa jako idealne źródło prądu, ra nieskończona (bez --ra)");

    // 330 stands twice because each of the two switch-on panels has its own Umin line; the steady
    // panels add no mark.
    QTest::newRow("filtr") << "filtr" << true << "330" << QList<double>{330, 330} << qsizetype(4)
                           << ideal << defaults;
    QTest::newRow("filtr with its options")
        << "filtr" << true << "330" << QList<double>{330, 330} << qsizetype(4)
        << QStringLiteral("; sieć 60 Hz, rezystancja źródła 12,5 Ω, rezystancja dławika 150 Ω")
        << with([](SimulationOptions &o) {
               o.mains = 60;
               o.rSource = 12.5;
               o.rChoke = 150;
           });
    QTest::newRow("filtr on a valve rectifier")
        << "filtr" << true << "330" << QList<double>{330, 330} << qsizetype(4)
        << QStringLiteral("; sieć 50 Hz, lampa prostownicza, uzwojenie z odczepem, --drop "
                          "58@225, rezystancja źródła 100 Ω (1/50 obciążenia), dławik idealny, "
                          "bez rezystancji (--r-choke 0)")
        << with([](SimulationOptions &o) {
               o.rectifier = RectifierKind::Valve;
               o.dropVolts = 58;
               o.dropMilliamps = 225;
           });
    // Only the winding is set, yet the title names the silicon diodes too: the rectifier is spelt
    // out once either of them is not the default.
    QTest::newRow("filtr on a centre-tapped winding")
        << "filtr" << true << "330" << QList<double>{330, 330} << qsizetype(4)
        << QStringLiteral("; sieć 50 Hz, diody krzemowe, uzwojenie z odczepem, rezystancja "
                          "źródła 100 Ω (1/50 obciążenia), dławik idealny, bez rezystancji "
                          "(--r-choke 0)")
        << with([](SimulationOptions &o) { o.winding = Winding::CentreTap; });
    // The row writes f3dB with a decimal comma, and the mark must be at the number 87.56. The
    // marks come in the order f, f3dB, -3 dB.
    QTest::newRow("pentak") << "pentak" << true << "87,56" << QList<double>{40, 87.56, -3}
                            << qsizetype(1) << plate << defaults;
    QTest::newRow("pentak with ra")
        << "pentak" << true << "87,56" << QList<double>{40, 87.56, -3} << qsizetype(1)
        << QStringLiteral("; rezystancja wewnętrzna lampy ra = 50 kΩ")
        << with([](SimulationOptions &o) { o.ra = 50; });
    // A response above -3 dB all the way from f/10 has no f3dB: the curve without its mark.
    QTest::newRow("pentak without f3dB")
        << "pentak" << true << "" << QList<double>{40, -3} << qsizetype(1) << plate << defaults;
    // Without traces there is no panel and no mark, but the title still states the conditions.
    QTest::newRow("not simulated")
        << "pentak" << false << "" << QList<double>{} << qsizetype(0) << plate << defaults;
}

// Does what a run of the command would do for one design: builds the command line, adds the design
// with its results and traces, looks at the model, and saves the file.
void TestLampowePlot::aSimulatedDesign()
{
    QFETCH(QString, command);
    QFETCH(bool, traced);
    QFETCH(QString, figure);
    QFETCH(QList<double>, marks);
    QFETCH(qsizetype, panels);
    QFETCH(QString, conditions);
    QFETCH(SimulationOptions, options);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const LocaleNumbers numbers(Polish);
    CommandLine line;
    line.circuit = FindCircuit(command);
    line.simulation = options;
    line.plot = dir.filePath(QStringLiteral("plot.svg"));
    SimulatedDesignPlot plot(line, numbers);

    const bool filtr = command == u"filtr";
    Design design;
    // Typed with '.', as the examples are: the title has them in the locale.
    design.texts = filtr ? QStringList{"60", "300", "16", "0.05"}
                         : QStringList{"40", "300", "9", "12.5", "200", "5", "40", "4", "0.5"};
    for (const QString &text : std::as_const(design.texts)) {
        design.dotTexts.push_back(text.toStdString());
        design.values.push_back(text.toDouble());
    }
    calc::CalcOutcome outcome;
    const QString figureSymbol = filtr ? QStringLiteral("Umin") : QStringLiteral("f3dB");
    // Only the column of Umin or f3dB is written, found by its symbol; an empty figure is written
    // too, and stands for a design without one.
    for (const ResultColumn &result : line.calculation().results)
        if (result.symbol == figureSymbol)
            outcome.writes.append({result.label, figure});
    // Three points are enough: marks, panels and title are checked here, not the shape of the
    // curve.
    const Trace trace{
        filtr ? QStringLiteral("vC1_full") : QStringLiteral("gainRel"), {4, 40, 400}, {-20, -8, 0}};
    SimulatedRow row;
    if (traced)
        row.traces = {trace};
    plot.add(design, line.calculation().resultNumbers(outcome, numbers), row);

    const PlotModel model = plot.model();
    QCOMPARE(model.panels.size(), panels);
    // A plot has either panels or a text that takes their place, not both.
    QCOMPARE(model.emptyText.isEmpty(), panels > 0);
    QList<double> drawn;
    for (const PlotPanel &panel : model.panels)
        for (const PlotMark &mark : panel.marks)
            drawn << mark.value;
    // The marks of all panels in one list, so their order counts as well: from panel to panel, and
    // within each as the model has them.
    QCOMPARE(drawn, marks);
    // The inputs were given as 0.05 and 12.5, so a comma here shows that the title was written in
    // the locale.
    QVERIFY2(model.title.contains(filtr ? u"p = 0,05 %" : u"Es = 12,5 V"), qPrintable(model.title));
    // The conditions must be the very end, so nothing may follow the last one a row names.
    QVERIFY2(model.title.endsWith(conditions), qPrintable(model.title));
    QString error;
    // Saved in the row without panels as well: an empty plot must still make a file. The temporary
    // folder takes it away at the end.
    QVERIFY2(plot.save(&error), qPrintable(error));
    QVERIFY(QFile::exists(*line.plot));
}

void TestLampowePlot::stackedPanelsShareTheirLeftEdge()
{
    // Tick labels of different widths ("0,2" and "1000000"): the plot areas still start at
    // one x, and so do their ticks; in two columns, each column its own.
    for (const int count : {2, 3}) {
        PlotModel model;
        // Only the second panel reaches a million and needs wide labels; the others go up to 1.
        for (int p = 0; p < count; ++p)
            model.panels.append(
                Panel({Curve(QStringLiteral("y"), {{0, 0}, {10, p == 1 ? 1e6 : 1.0}})}));
        const QList<DrawnPanel> panels = Panels(SvgPlot(LayOutPlot(model, Polish)));
        QCOMPARE(panels.size(), count);
        // Two panels stand in one column, three in two columns.
        const int columns = count > 2 ? 2 : 1;
        for (int p = 1; p < count; ++p) {
            // A column is 720 wide. Of three panels, p = 1 is in the right column and is moved
            // back by 720, while p = 2 is in the left one again and by 2 % 2 = 0 not at all.
            QCOMPARE(panels[p].box.left() - (p % columns) * 720.0, panels[0].box.left());
            QCOMPARE(panels[p].box.width(), panels[0].box.width());
        }
    }
}

// The mark is at 120 in all rows; they differ in how close the values and the scale would bring
// the axis's end to it.
void TestLampowePlot::aLineAtTheTopHasRoomAboveIt_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("yMax");

    // k from 12.8 to 64 with its limit of 120: 0 to 120 in steps of 20 would end at the line,
    // so the axis goes on to 140.
    QTest::newRow("linear") << QList<QPointF>{{5, 64}, {25, 12.8}} << int(PlotScale::Linear)
                            << 140.0;
    // Whole decades: 1 to 100 would end at the line, so to 1000.
    QTest::newRow("logarithmic") << QList<QPointF>{{5, 1}, {25, 50}} << int(PlotScale::Log)
                                 << 1000.0;
    // The line well inside: the axis as the values and the line give it.
    QTest::newRow("a line inside")
        << QList<QPointF>{{5, 0}, {25, 200}} << int(PlotScale::Linear) << 200.0;
}

// Checks the axis's end first, and then in the drawing that the line and its label have room below
// the frame.
void TestLampowePlot::aLineAtTheTopHasRoomAboveIt()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(int, scale);
    QFETCH(double, yMax);
    PlotModel model;
    model.panels = {
        Panel({Curve(QStringLiteral("k"), points)}, {{false, 120, QStringLiteral("k = 120")}})};
    // Set on the finished model, since Panel makes both axes linear.
    model.panels[0].y.scale = PlotScale(scale);
    const QByteArray svg = SvgPlot(LayOutPlot(model, Polish));
    const DrawnPanel panel = Panels(svg).first();
    QCOMPARE(panel.yMax, yMax);
    const double line = panel.map(10, 120).y();
    // The room in the drawing's own units: at least 18 between the line and the top of the frame,
    // for the label that stands above the line.
    QVERIFY2(line - panel.box.top() >= 18, qPrintable(QString::number(line - panel.box.top())));
    const auto labels = MarkLabels(svg);
    QCOMPARE(labels.size(), 1);
    // A text's y is its baseline; 11 above it is taken as the top of the letters, which must stay
    // inside the frame.
    QVERIFY(labels[0].second.y() - 11 >= panel.box.top());
}

// Places one label twice, first with the left half of the panel free and then with curves
// everywhere.
void TestLampowePlot::aMarkLabelKeepsClearOfTheCurves()
{
    // Curves just above and just below the line in the right half, where a label goes first:
    // it goes to the left, where no curve passes.
    PlotModel model;
    // From x = 5 on, curve a runs at 52 and curve b at 47, with the line at 50 between them; left
    // of that, a lies at zero, far below.
    model.panels = {Panel({Curve(QStringLiteral("a"), {{0, 0}, {5, 0}, {5, 52}, {10, 52}}),
                           Curve(QStringLiteral("b"), {{5, 47}, {10, 47}, {10, 100}})},
                          {{false, 50, QStringLiteral("Umin = 50 V")}})};
    const QByteArray svg = SvgPlot(LayOutPlot(model, Polish));
    const DrawnPanel panel = Panels(svg).first();
    const auto labels = MarkLabels(svg);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0].first, QStringLiteral("Umin = 50 V"));
    // The text has 11 characters of about 6.2 units each, so starting this far left of x = 5 it
    // ends before the curves begin.
    QVERIFY2(labels[0].second.x() < panel.map(5, 0).x() - 6.2 * 11,
             qPrintable(QString::number(labels[0].second.x())));
    // Once curves cross every place, the label stands on a white ground.
    QList<QPointF> zigzag;
    // From 40 to 60 and back every 0.05 in x, so each of the 200 pieces crosses the line at 50.
    for (int i = 0; i <= 200; ++i)
        zigzag.append({i / 20.0, i % 2 == 0 ? 40.0 : 60.0});
    // Only the curves are replaced; the mark and its label stay as they were.
    model.panels[0].curves = {Curve(QStringLiteral("a"), zigzag)};
    const QByteArray crowded = SvgPlot(LayOutPlot(model, Polish));
    // The white ground must come directly before the text, as what is written later is painted on
    // top.
    QVERIFY(crowded.contains("fill=\"#ffffff\"/>\n  <text"));
}

// Draws a curve of listed values with markers and two refused spans, and finds both again in the
// SVG.
void TestLampowePlot::markersAndSpans()
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    PlotModel model;
    // The value at x = 2 is missing, so there are four points but only three markers.
    PlotCurve listed = Curve(QStringLiteral("k"), {{1, 10}, {2, NaN}, {4, 30}, {10, 20}});
    listed.markers = true;
    model.panels = {Panel({listed})};
    // Refused at x = 2 (between 1 and 4) and at the last value, 10.
    model.panels[0].spans = {{2,
                              2,
                              1,
                              4,
                              QStringLiteral("odrzucone (1)"),
                              {{QStringLiteral("data-reason"), QStringLiteral("za duże")}}},
                             {10, 10, 4, NaN, QStringLiteral("odrzucone (2)"), {}}};
    const QByteArray svg = SvgPlot(LayOutPlot(model, Polish));
    const DrawnPanel panel = Panels(svg).first();

    const QList<Tagged> markers = TaggedBy(svg, QStringLiteral("data-markers"));
    QCOMPARE(markers.size(), 1);
    QCOMPARE(markers[0].value, QStringLiteral("k"));
    const QList<QPointF> want{panel.map(1, 10), panel.map(4, 30), panel.map(10, 20)};
    // Each marker is a run of its own that starts at the value's place, so the first point of the
    // run is compared.
    QCOMPARE(markers[0].runs.size(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i)
        QVERIFY(QLineF(markers[0].runs[i].first(), want[i]).length() <= 0.5);

    QList<QRectF> spans;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement
            && xml.attributes().value(QLatin1String("class")) == u"span") {
            const QXmlStreamAttributes a = xml.attributes();
            spans.append(QRectF(a.value(QLatin1String("x")).toDouble(),
                                a.value(QLatin1String("y")).toDouble(),
                                a.value(QLatin1String("width")).toDouble(),
                                a.value(QLatin1String("height")).toDouble()));
            // Only the first span was given a reason to carry, so the second is not asked for one.
            if (spans.size() == 1)
                QCOMPARE(a.value(QLatin1String("data-reason")), u"za duże");
        }
    QCOMPARE(spans.size(), 2);
    // Half way to the values beside it; at the end, as far as the other side, up to the frame.
    QVERIFY(std::abs(spans[0].left() - panel.map(1.5, 0).x()) <= 0.01);
    QVERIFY(std::abs(spans[0].right() - panel.map(3, 0).x()) <= 0.01);
    // Half way from 4 to 10 is 7. NaN stands for no value on the far side: 3 more would reach 13,
    // and the frame cuts it off at 10.
    QVERIFY(std::abs(spans[1].left() - panel.map(7, 0).x()) <= 0.01);
    QVERIFY(std::abs(spans[1].right() - panel.box.right()) <= 0.01);
    QCOMPARE(spans[0].top(), panel.box.top());
    QCOMPARE(spans[0].height(), panel.box.height());
    QVERIFY(svg.contains(">odrzucone (1)<") && svg.contains(">odrzucone (2)<"));
}

void TestLampowePlot::aRingingCurveIsItsEnvelope_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("envelope");

    // 2000 periods of 100 Hz ripple on 632 columns: a line would be a solid band.
    QTest::newRow("a switch-on ringing for 20 s") << 20.0 << 40001 << true;
    // 50 periods: about 13 columns each, a line shows them.
    QTest::newRow("half a second") << 0.5 << 4001 << false;
}

// Draws one long or short switch-on and checks that it comes out as a band with a middle line when
// the ripple is too dense, and sample by sample when it is not.
void TestLampowePlot::aRingingCurveIsItsEnvelope()
{
    QFETCH(double, seconds);
    QFETCH(int, count);
    QFETCH(bool, envelope);
    // 40001 samples over 20 s are 0.5 ms apart, 20 to each ripple period; 4001 over half a second
    // are 80 to a period.
    const Trace trace = Sampled(QStringLiteral("vOutOn_full"), 0, seconds, count, [](double t) {
        return 300 * (1 - std::exp(-t / 3)) + 30 * std::sin(2 * std::numbers::pi * 100 * t);
    });
    PlotModel model;
    model.panels = {Panel({TraceCurve(trace, 0)})};
    const QByteArray svg = SvgPlot(LayOutPlot(model, Polish));
    const DrawnPanel panel = Panels(svg).first();
    const QList<Tagged> bands = TaggedBy(svg, QStringLiteral("data-envelope"));
    QCOMPARE(bands.size(), envelope ? 1 : 0);
    QCOMPARE(panel.curves.size(), 1);
    const QList<QPointF> &line = panel.curves[0].runs.first();
    if (!envelope) {
        // A curve that is not reduced keeps its full number of samples.
        QCOMPARE(line.size(), count);
        return;
    }
    // A column a pixel; every sample inside its column's band, and the line through the
    // band's middle.
    QCOMPARE(bands[0].value, QStringLiteral("vOutOn_full"));
    const QList<QList<QPointF>> &columns = bands[0].runs;
    // One more than the columns, since a sample exactly on the right edge falls into a column of
    // its own.
    QVERIFY(columns.size() <= PlotAreaColumns + 1);
    QCOMPARE(line.size(), columns.size());
    for (size_t i = 0; i < trace.x.size(); ++i) {
        const QPointF p = panel.map(trace.x[i], trace.y[i]);
        // Columns are one unit wide and counted from the frame's left edge: 12.7 to the right of
        // it is column 12, whose middle is 12.5.
        const auto c = qsizetype(std::floor(p.x() - panel.box.left()));
        // Held within the list so that rounding at either edge cannot index outside it.
        const QList<QPointF> &band = columns[std::clamp(c, qsizetype(0), columns.size() - 1)];
        QVERIFY2(std::abs(band[0].x() - (panel.box.left() + c + 0.5)) <= 0.01,
                 qPrintable(QString::number(i)));
        // The band's two ends may come in either order, and the larger value has the smaller y, so
        // both are sorted here.
        QVERIFY(p.y() >= std::min(band[0].y(), band[1].y()) - 0.01);
        QVERIFY(p.y() <= std::max(band[0].y(), band[1].y()) + 0.01);
    }
    // The line has a point for each column, as checked above, so one index serves both.
    for (qsizetype c = 0; c < columns.size(); ++c)
        QVERIFY(std::abs(line[c].y() - (columns[c][0].y() + columns[c][1].y()) / 2) <= 0.01);
}

// The rows give the swing of the output about its mean, and the unit and the upper end the
// ripple's axis must have for it.
void TestLampowePlot::theRippleInTheUnitOfItsValues_data()
{
    QTest::addColumn<double>("amplitude"); // V
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("yMax");

    // 0.05 V is 50 mV, and the axis goes on to the next step at 60.
    QTest::newRow("0.05 V in mV") << 0.05 << "mV" << 60.0;
    // A half-wave output swinging ±180 V reads 180, not 180000.
    QTest::newRow("180 V in V") << 180.0 << "V" << 200.0;
}

void TestLampowePlot::theRippleInTheUnitOfItsValues()
{
    QFETCH(double, amplitude);
    QFETCH(QString, unit);
    QFETCH(double, yMax);
    Trace out;
    out.symbol = QStringLiteral("vOut_full");
    for (int i = 0; i <= 200; ++i) {
        // 0.05 s holds five whole periods of 100 Hz, so the mean stays 296 and the swing is equal
        // on both sides.
        out.x.push_back(0.05 * i / 200);
        out.y.push_back(296 + amplitude * std::sin(2 * std::numbers::pi * 100 * out.x.back()));
    }
    const PlotModel model = FilterCurvesPlot({out}, 330, QStringLiteral("lampowe filtr"), Polish);
    const QByteArray svg = SvgPlot(LayOutPlot(model, Polish));
    // The search is in UTF-8, as the axis title has letters outside ASCII.
    QVERIFY(svg.contains(QStringLiteral(">v(C2) − średnia [%1]<").arg(unit).toUtf8()));
    // The ripple is the second panel even when the output is the only trace given.
    const DrawnPanel ripple = Panels(svg)[1];
    QVERIFY2(std::abs(ripple.yMax - yMax) < 1e-9, qPrintable(QString::number(ripple.yMax)));
}

// Starts without a GUI application, so the tests run where there is no display.
QTEST_GUILESS_MAIN(TestLampowePlot)
#include "tst_lampoweplot.moc"
