// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/plot/svgplot.h"

#include <QXmlStreamWriter>

#include <charconv>
#include <cmath>

namespace lampowe {

namespace {

// A coordinate to two decimals, without trailing zeros and never "-0".
QString Number(double value)
{
    // Rounding comes before the test for zero, so that -0.004, which rounds to -0, is caught and
    // written as "0".
    double rounded = std::round(value * 100) / 100;
    // -0.0 compares equal to 0 and is replaced by a positive zero; NaN and infinities become 0
    // too, as they are no SVG numbers.
    if (rounded == 0 || !std::isfinite(rounded))
        rounded = 0;
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 2);
    // Reached when the digits do not fit the buffer, which takes a number of more than 60 digits.
    if (ec != std::errc())
        return QStringLiteral("0");
    const char *last = end;
    // Two decimals are always written, so the loop stops at the point at the latest and zeros of
    // the whole part stay: "100.00" becomes "100." and then "100", while "12.50" becomes "12.5".
    while (last[-1] == '0')
        --last;
    if (last[-1] == '.')
        --last;
    return QString::fromLatin1(buffer, last - buffer);
}

QString Color(quint32 rgb)
{
    // Padded to six digits, as 0x0000ff would otherwise come out as "#ff".
    return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0'));
}

QString DashArray(const QList<double> &dashes)
{
    QStringList parts;
    for (double d : dashes)
        parts << Number(d);
    return parts.join(u' ');
}

// Must follow directly on the start of an element, before any content. The names must differ from
// those the Write functions add themselves, since XML allows an attribute only once in an element.
void WriteAttributes(QXmlStreamWriter &xml, const SceneAttributes &attributes)
{
    for (const auto &[name, value] : attributes)
        xml.writeAttribute(name, value);
}

void Write(QXmlStreamWriter &xml, const SceneRect &rect)
{
    xml.writeEmptyElement(QStringLiteral("rect"));
    WriteAttributes(xml, rect.attributes);
    xml.writeAttribute(QStringLiteral("x"), Number(rect.rect.x()));
    xml.writeAttribute(QStringLiteral("y"), Number(rect.rect.y()));
    xml.writeAttribute(QStringLiteral("width"), Number(rect.rect.width()));
    xml.writeAttribute(QStringLiteral("height"), Number(rect.rect.height()));
    // SVG fills with black when the attribute is absent, so an unfilled shape has to say "none".
    xml.writeAttribute(QStringLiteral("fill"),
                       rect.filled ? Color(rect.fill) : QStringLiteral("none"));
    if (rect.strokeWidth > 0) {
        xml.writeAttribute(QStringLiteral("stroke"), Color(rect.stroke));
        xml.writeAttribute(QStringLiteral("stroke-width"), Number(rect.strokeWidth));
    }
}

// All runs go into one path element, so the attributes appear once for the whole curve. Runs (1,2)
// (3,4) and (5,6) give "M1,2 L3,4 M5,6 L5,6": each M lifts the pen, which keeps the gap.
void Write(QXmlStreamWriter &xml, const ScenePath &path)
{
    QString d;
    for (const QList<QPointF> &run : path.runs) {
        for (qsizetype i = 0; i < run.size(); ++i) {
            if (!d.isEmpty())
                d += u' ';
            d += (i == 0 ? u'M' : u'L') + Number(run[i].x()) + u',' + Number(run[i].y());
        }
        // A single point is a line of no length, which a round cap draws as a dot.
        if (run.size() == 1)
            d += QStringLiteral(" L") + Number(run[0].x()) + u',' + Number(run[0].y());
    }
    xml.writeEmptyElement(QStringLiteral("path"));
    WriteAttributes(xml, path.attributes);
    xml.writeAttribute(QStringLiteral("d"), d);
    // Without this the viewer would close each open run and fill it.
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke"), Color(path.color));
    xml.writeAttribute(QStringLiteral("stroke-width"), Number(path.width));
    xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
    // Dashed lines keep SVG's default butt cap, the counterpart of the flat cap in the PNG; round
    // caps would reach into the gaps.
    if (path.dashes.isEmpty())
        xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
    else
        xml.writeAttribute(QStringLiteral("stroke-dasharray"), DashArray(path.dashes));
}

void Write(QXmlStreamWriter &xml, const SceneText &text)
{
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("x"), Number(text.at.x()));
    xml.writeAttribute(QStringLiteral("y"), Number(text.at.y()));
    xml.writeAttribute(QStringLiteral("font-size"), QString::number(text.size));
    if (text.bold)
        xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    // Start, like normal weight above and black below, is SVG's default and is left out.
    if (text.anchor != TextAnchor::Start)
        xml.writeAttribute(QStringLiteral("text-anchor"),
                           text.anchor == TextAnchor::Middle ? QStringLiteral("middle")
                                                             : QStringLiteral("end"));
    // The centre of the rotation is the anchor itself, so x and y stay valid as written.
    if (text.vertical)
        xml.writeAttribute(
            QStringLiteral("transform"),
            QStringLiteral("rotate(-90 %1 %2)").arg(Number(text.at.x()), Number(text.at.y())));
    if (text.color != 0)
        xml.writeAttribute(QStringLiteral("fill"), Color(text.color));
    // The writer escapes markup characters such as < and & here.
    xml.writeCharacters(text.text);
    xml.writeEndElement();
}

} // namespace

// Builds the document in one pass, in memory. Groups and items are written in scene order, which
// is also SVG's painting order, so later shapes cover earlier ones.
QByteArray SvgPlot(const PlotScene &scene)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(scene.width));
    xml.writeAttribute(QStringLiteral("height"), QString::number(scene.height));
    // The same numbers as width and height, so that one user unit is one pixel at the natural
    // size.
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(scene.width).arg(scene.height));
    // Set on the root and inherited by every text element.
    xml.writeAttribute(QStringLiteral("font-family"),
                       scene.fontFamily + QStringLiteral(", sans-serif"));
    xml.writeTextElement(QStringLiteral("title"), scene.title);
    for (const SceneGroup &group : scene.groups) {
        xml.writeStartElement(QStringLiteral("g"));
        WriteAttributes(xml, group.attributes);
        // The overload is chosen at compile time, so a new shape in SceneItem does not build until
        // it has a Write here.
        for (const SceneItem &item : group.items)
            std::visit([&xml](const auto &shape) { Write(xml, shape); }, item);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace lampowe
