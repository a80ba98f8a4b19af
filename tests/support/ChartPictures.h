#pragma once
// Looking into a chart's pictures as a user sees them: the pixels of a
// colour (its red data line, a kept curve's colour), the frame of its
// plotting area in a picture of a given size, the texts of its SVG, and its
// SVG and PDF pictures drawn by other programs (librsvg's rsvg-convert,
// poppler's tools).

#include <qcustomplot.h>

#include <QDir>
#include <QImage>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>
#include <QXmlStreamReader>
#include <optional>
#include <string>
#include <vector>

#include "charts/ChartExport.h"
#include "tests/support/Process.h"

namespace qv::test {

// A pixel of the charts' red data line, anti-aliased ones included.
inline bool IsLineRed(QColor c) { return c.red() > c.green() + 64 && c.red() > c.blue() + 64; }

// A pixel of a line of the colour, drawn on white: near the colour itself
// (the middle of a line, also of an anti-aliased one).
inline bool IsOfColour(QColor pixel, QColor colour) {
    const int dr = pixel.red() - colour.red();
    const int dg = pixel.green() - colour.green();
    const int db = pixel.blue() - colour.blue();
    return dr * dr + dg * dg + db * db < 40 * 40;
}

// The pixels that a test looks for: the rectangle around them, how many
// there are, how many of them lie inside `area`, and the first of them (in
// rows from the top, so also the highest) outside it.
struct FoundPixels {
    QRect bounds;
    int count = 0;
    int inside = 0;
    std::optional<QPoint> outside;
};

// The pixels of the image for which matches(QColor) is true.
template <typename Matches>
FoundPixels FindPixels(const QImage& image, const Matches& matches, const QRect& area) {
    FoundPixels found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (matches(image.pixelColor(x, y))) {
                found.bounds |= QRect(x, y, 1, 1);
                ++found.count;
                if (area.contains(x, y))
                    ++found.inside;
                else if (!found.outside)
                    found.outside = QPoint(x, y);
            }
    return found;
}

// Where things lie in a picture of the chart at the size, in the picture's
// pixels: the frame that the four axis lines draw around the plotting area
// (QCustomPlot draws the left and bottom lines on the axis rectangle's
// first column and last row, the top one on the row above it and the right
// one on the column after it), and the top of the legend (the picture's
// height when it shows none). The chart is laid out as for the picture, at
// its resolution, and enlarged with it.
struct PictureLayout {
    QRectF frame;
    double legendTop;
};

inline PictureLayout LayoutOfPicture(QCustomPlot& chart, QSize pixels, int dpi) {
    const double screenPixelsPerPixel = double(chart.logicalDpiX()) / dpi;
    const QSize layout(qRound(pixels.width() * screenPixelsPerPixel),
                       qRound(pixels.height() * screenPixelsPerPixel));
    QImage scratch(layout, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(chart.logicalDpiX() / 0.0254);
    scratch.setDotsPerMeterX(dotsPerMetre);
    scratch.setDotsPerMeterY(dotsPerMetre);
    {
        QCPPainter painter(&scratch);
        chart.toPainter(&painter, layout.width(), layout.height());
    }
    const QRect area = chart.axisRect()->rect();
    const bool legend = chart.legend->visible() && chart.legend->layout() == chart.plotLayout();
    const double legendTop = legend ? chart.legend->outerRect().top() : layout.height();
    chart.replot();
    const double scale = double(pixels.width()) / layout.width();
    return {
        QRectF(area.left() * scale, (area.top() - 1) * scale, area.width() * scale, area.height() * scale),
        legendTop * scale};
}

// The frame around the plotting area in a picture of the size.
inline QRectF PlotFrame(QCustomPlot& chart, const ImageSize& size) {
    return LayoutOfPicture(chart, size.pixels, size.dpi).frame;
}

// Checks that a picture of the chart at `size`, drawn into `image` (at that
// size or enlarged or reduced alike), shows the data line: red pixels, all
// inside the frame around the plotting area, reaching across at least
// `spanned` of its width (the line runs from the first point's x to the
// last's).
inline void VerifyLineDrawn(const QImage& image, QCustomPlot& chart, const ImageSize& size, double spanned) {
    const double scale = double(image.width()) / size.pixels.width();
    const QRectF frame = PlotFrame(chart, size);
    const QRect area = QRectF(frame.topLeft() * scale, frame.size() * scale).toRect().adjusted(-2, -2, 2, 2);
    const FoundPixels red = FindPixels(image, IsLineRed, area);
    QVERIFY2(red.count > 0, "no pixel of the line in the picture");
    // The message is built only on failure: QVERIFY2 builds it even when the
    // check passes, when there is no pixel outside to name.
    if (red.outside)
        QFAIL(qPrintable(QString("a pixel of the line at %1, %2, outside the plotting area %3, %4 - %5, %6")
                             .arg(red.outside->x())
                             .arg(red.outside->y())
                             .arg(area.left())
                             .arg(area.top())
                             .arg(area.right())
                             .arg(area.bottom())));
    QVERIFY2(red.bounds.width() >= spanned * area.width(),
             qPrintable(QString("the line spans %1 of the plotting area's %2 pixels")
                            .arg(red.bounds.width())
                            .arg(area.width())));
}

// Runs a program and gives what it wrote to standard output, or nothing
// when it is missing or fails.
inline std::optional<QByteArray> ProgramOutput(const QString& name, const QStringList& arguments) {
    // RunProcess throws when it cannot start the program: a missing one is
    // named here instead.
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        qWarning("%s is missing: scripts/deps.sh installs it", qPrintable(name));
        return std::nullopt;
    }
    std::vector<std::string> args;
    for (const QString& argument : arguments) args.push_back(argument.toStdString());
    const ProcessResult result = RunProcess(program.toStdString(), args);
    if (result.exitStatus != 0) return std::nullopt;
    return QByteArray::fromStdString(result.out);
}

// The SVG file drawn by librsvg's rsvg-convert on white at the resolution;
// a null image when it fails.
inline QImage RsvgPicture(const QString& svg, int dpi) {
    const std::optional<QByteArray> png =
        ProgramOutput("rsvg-convert", {"--dpi-x", QString::number(dpi), "--dpi-y", QString::number(dpi),
                                       "--background-color", "white", svg});
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

// The SVG drawn by librsvg's rsvg-convert on white at the resolution; a
// null image when it fails.
inline QImage RsvgImage(const QByteArray& svg, int dpi) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/qv-XXXXXX.svg"));
    if (!file.open() || file.write(svg) != svg.size()) return {};
    file.close();
    return RsvgPicture(file.fileName(), dpi);
}

// The first page of the PDF file drawn by poppler's pdftoppm at the
// resolution; a null image when it fails.
inline QImage PdfPage(const QString& pdf, int dpi) {
    const std::optional<QByteArray> png =
        ProgramOutput("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf});
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

// The texts of an SVG picture, in document order, with the separator between
// them (a text may be split where its script changes); empty when the XML is
// not well-formed.
inline QString SvgText(const QByteArray& svg, QStringView separator = {}) {
    QXmlStreamReader reader(svg);
    QStringList texts;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text")
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    return reader.hasError() ? QString() : texts.join(separator);
}

}  // namespace qv::test
