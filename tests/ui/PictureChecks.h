#pragma once
// Looking at a chart's pictures as a reader does, beside
// tests/support/ChartPictures.h: an SVG's bytes drawn by librsvg, its texts,
// and the pixels of a curve's colour.

#include <qcustomplot.h>

#include <QImage>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <optional>

#include "tests/support/ChartPictures.h"

namespace qv::test {

// The SVG drawn by librsvg's rsvg-convert on white at the resolution; a
// null image when it fails.
inline QImage RsvgImage(const QByteArray& svg, int dpi) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/qv-XXXXXX.svg"));
    if (!file.open() || file.write(svg) != svg.size()) return {};
    file.close();
    return RsvgPicture(file.fileName(), dpi);
}

// The texts of an SVG picture, in document order (a text may be split where
// its script changes); empty when the XML is not well-formed.
inline QString SvgText(const QByteArray& svg) {
    QXmlStreamReader reader(svg);
    QString text;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text")
            text += reader.readElementText(QXmlStreamReader::IncludeChildElements) + u'\n';
    return reader.hasError() ? QString() : text;
}

// A pixel of a line of the colour, drawn on white: near the colour itself
// (the middle of a line, also of an anti-aliased one).
inline bool IsOfColour(QColor pixel, QColor colour) {
    const int dr = pixel.red() - colour.red();
    const int dg = pixel.green() - colour.green();
    const int db = pixel.blue() - colour.blue();
    return dr * dr + dg * dg + db * db < 40 * 40;
}

// The pixels of the colour: how many lie inside `inside`, and the first
// (in rows from the top) that lies outside it above the height `below`.
struct ColourPixels {
    int inside = 0;
    std::optional<QPoint> strayAbove;
};

inline ColourPixels FindColour(const QImage& image, QColor colour, const QRect& inside, double below) {
    ColourPixels found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsOfColour(image.pixelColor(x, y), colour)) {
                if (inside.contains(x, y))
                    ++found.inside;
                else if (y < below && !found.strayAbove)
                    found.strayAbove = QPoint(x, y);
            }
    return found;
}

}  // namespace qv::test
