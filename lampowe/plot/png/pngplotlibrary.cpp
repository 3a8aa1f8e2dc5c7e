// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// liblampowepng: the PNG writer of lampowe's plots, loaded by PlotFile on demand.
#include "lampowe/plot/plotscene.h"
#include "lampowe/plot/pngplotentry.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QIODevice>
#include <QPainter>
#include <QPainterPath>

#include <memory>

namespace {

using namespace lampowe;

// Paints a scene into an RGB image in memory and encodes it as PNG on the caller's device. The
// exported function makes a GUI application if the process has none, then walks the groups in
// order and lets std::visit pick the Draw overload for each shape. All shapes share one painter,
// whose state carries over, so each overload sets the pen, brush or font it relies on and undoes
// its transforms.
QColor ColorOf(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

QFont FontOf(const PlotScene &scene, const SceneText &text)
{
    QFont font(scene.fontFamily);
    // Sizes are pixels, not points, so that the text does not scale with the DPI of the device.
    font.setPixelSize(text.size);
    font.setBold(text.bold);
    return font;
}

void Draw(QPainter &painter, const PlotScene &, const SceneRect &rect)
{
    // A pen of width 0 is a one-pixel cosmetic line in Qt, so no outline has to be NoPen.
    painter.setPen(rect.strokeWidth > 0 ? QPen(ColorOf(rect.stroke), rect.strokeWidth)
                                        : QPen(Qt::NoPen));
    painter.setBrush(rect.filled ? QBrush(ColorOf(rect.fill)) : QBrush(Qt::NoBrush));
    painter.drawRect(rect.rect);
}

void Draw(QPainter &painter, const PlotScene &, const ScenePath &path)
{
    QPen pen(ColorOf(path.color), path.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (!path.dashes.isEmpty()) {
        // Qt's dashes are in pen widths, SVG's in user units.
        QList<qreal> pattern;
        // Lengths 6 and 3 at width 2 become 3 and 1.5.
        for (double d : path.dashes)
            pattern << d / path.width;
        pen.setDashPattern(pattern);
        // Round caps would lengthen each dash by half the pen's width at both ends and eat into
        // the gaps.
        pen.setCapStyle(Qt::FlatCap);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath lines;
    for (const QList<QPointF> &run : path.runs) {
        if (run.size() == 1) {
            // The dot is a filled circle without outline; restoring brings back the stroke pen
            // that drawPath needs below.
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setBrush(ColorOf(path.color));
            painter.drawEllipse(run.first(), path.width / 2, path.width / 2);
            painter.restore();
            continue;
        }
        // Starting a new subpath keeps the gap between two runs open.
        lines.moveTo(run.first());
        for (qsizetype i = 1; i < run.size(); ++i)
            lines.lineTo(run[i]);
    }
    painter.drawPath(lines);
}

void Draw(QPainter &painter, const PlotScene &scene, const SceneText &text)
{
    const QFont font = FontOf(scene, text);
    painter.setFont(font);
    painter.setPen(ColorOf(text.color));
    const double width = QFontMetricsF(font).horizontalAdvance(text.text);
    // Text 80 wide starts at -40 for Middle and at -80 for End.
    const double shift = text.anchor == TextAnchor::Start ? 0
        : text.anchor == TextAnchor::Middle               ? -width / 2
                                                          : -width;
    painter.save();
    // Moving the origin to `at` before rotating makes the text turn about its anchor; the shift
    // then runs along the turned baseline.
    painter.translate(text.at);
    if (text.vertical)
        painter.rotate(-90);
    painter.drawText(QPointF(shift, 0), text.text);
    painter.restore();
}

} // namespace

extern "C" Q_DECL_EXPORT bool LampoweWritePngPlot2(const PlotScene &scene, QIODevice *device,
                                                   QString *error)
{
    // Fonts need a GUI application; lampowe has none, so one is made here on the platform that
    // needs no display, for as long as the drawing takes.
    std::unique_ptr<QGuiApplication> application;
    struct Quiet
    {
        // Qt's own remarks on making the application (a missing XDG_RUNTIME_DIR and such)
        // are no business of lampowe's user.
        QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        ~Quiet() { qInstallMessageHandler(previous); }
    } quiet;
    if (!QCoreApplication::instance()) {
        // QGuiApplication keeps references to argc and argv, so both must outlive it; argc leaves
        // out the closing nullptr.
        static int argc = 3;
        static char name[] = "lampowe";
        static char option[] = "-platform";
        static char platform[] = "offscreen";
        static char *argv[] = {name, option, platform, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        *error = QStringLiteral("PNG wymaga aplikacji QGuiApplication");
        // A process can have only one application object, so a QCoreApplication already there
        // cannot be joined by a GUI one.
        return false;
    }

    QImage image(scene.width, scene.height, QImage::Format_RGB32);
    if (image.isNull()) {
        *error =
            QStringLiteral("za mało pamięci na obraz %1×%2").arg(scene.width).arg(scene.height);
        return false;
    }
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (const SceneGroup &group : scene.groups)
            for (const SceneItem &item : group.items)
                std::visit([&](const auto &shape) { Draw(painter, scene, shape); }, item);
    }
    if (!image.save(device, "PNG")) {
        *error = QStringLiteral("nie można zakodować obrazu PNG");
        return false;
    }
    return true;
}

// A symbol looked up by name carries no type, so the signature is checked here; the name itself
// must be kept equal to WritePngPlotSymbol by hand.
static_assert(std::is_same_v<decltype(&LampoweWritePngPlot2), lampowe::WritePngPlotFunction>);
