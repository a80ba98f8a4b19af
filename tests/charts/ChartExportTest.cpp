// A chart's pictures: PNG at the size and resolution asked for, SVG and PDF
// as drawings that hold the chart's texts, on the clipboard; a chart without
// points; names and folders that cannot be written.

#include "charts/ChartExport.h"

#include <QClipboard>
#include <QMimeData>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>
#include <optional>

#include "charts/Chart.h"
#include "charts/LineSeries.h"
#include "platform/Exception.h"
#include "platform/qt/Fonts.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/QtTestMain.h"

using qv::ImageFormat;
using qv::ImageSize;
using qv::test::ProgramOutput;
using qv::test::SvgText;
using qv::test::VerifyLineDrawn;

// Lets ImageSize be used as a QTest data column.
Q_DECLARE_METATYPE(ImageSize)

namespace {

// The title and the left axis label are not in ASCII, so finding them in the SVG and PDF shows the
// texts are kept as characters rather than as outlines or bitmaps.
const QString kTitle = "電子濃度の温度依存性";
const QString kLeftTitle = "電子濃度　n(T)  [cm^-3]";

// A pixel of the title's blue, anti-aliased ones included.
bool IsTitleBlue(QColor c) { return c.blue() > c.red() + 64 && c.blue() > c.green() + 64; }

// The rectangle around the pixels drawn in the title's blue; empty when
// there are none.
QRect BlueArea(const QImage& image) { return qv::test::FindPixels(image, IsTitleBlue, image.rect()).bounds; }

}  // namespace

// Each test gets a freshly built chart and a fresh temporary folder from init(); cleanup() deletes
// both, so no test sees another's files or chart state.
class ChartExportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pngHasTheSizeAndResolutionAsked_data();
    void pngHasTheSizeAndResolutionAsked();
    void pngIsTheChartEnlarged();
    void svgHoldsTheTitleAsText();
    void pdfShowsThePageWithTheTitleAsText();
    void chartWithoutPointsGivesEveryPicture_data();
    void chartWithoutPointsGivesEveryPicture();
    void formatComesFromTheExtension_data();
    void formatComesFromTheExtension();
    void unknownExtensionOrMissingFolderLeavesNothing_data();
    void unknownExtensionOrMissingFolderLeavesNothing();
    void copyPutsAPngOnTheClipboard();
    void chartKeepsItsLayoutOnTheScreen();
    void screenOnlyLayersAreLeftOut();

private:
    // Decodes the PNG bytes that ChartImageBytes returns, as the same chart would appear in a
    // saved file.
    QImage Png(const ImageSize& size) {
        return QImage::fromData(qv::ChartImageBytes(*chart_, ImageFormat::Png, size), "PNG");
    }

    qv::Chart* chart_ = nullptr;
    qv::LineSeries* series_ = nullptr;
    // A new folder for each test, so that the check that a failed save leaves nothing behind sees
    // only this test's files.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Runs once, before any chart is built, so that the title font made in init() comes from the
// window's fonts.
void ChartExportTest::initTestCase() { qv::UseWindowFonts(); }

// A chart like the window's electron density chart, with a Run's points.
void ChartExportTest::init() {
    chart_ = new qv::Chart;
    // The same size as the "screen" row of the PNG test, so that row draws at the widget's own
    // size.
    chart_->resize(400, 393);
    auto* title = new QCPTextElement(chart_, kTitle, qv::FontOfHeight(qv::MinchoFamily(), 12));
    // The blue title is what BlueArea looks for in every picture.
    title->setTextColor(Qt::blue);
    chart_->plotLayout()->insertRow(0);
    chart_->plotLayout()->addElement(0, 0, title);
    chart_->xAxis->setLabel("温度　[1000/K]");
    chart_->yAxis->setLabel(kLeftTitle);
    chart_->yAxis->setScaleType(QCPAxis::stLogarithmic);
    series_ = new qv::LineSeries(chart_);
    // T runs from 10 to 1000 in steps of 10, giving 100 points with x = 1000/T from 100 down to 1;
    // y = 1e16·exp(−500/T) is always positive, e.g. T = 500 gives about 3.68e15, so every point
    // can be drawn on the logarithmic axis.
    for (int T = 10; T <= 1000; T += 10) series_->AddXY(1000.0 / T, 1e16 * std::exp(-500.0 / T));
    // The axes are fitted to the points and the chart is laid out before any test reads a layout
    // or exports a picture.
    chart_->rescaleAxes();
    chart_->replot();
    dir_ = std::make_unique<QTemporaryDir>();
}

void ChartExportTest::cleanup() {
    delete chart_;
    dir_.reset();
}

void ChartExportTest::pngHasTheSizeAndResolutionAsked_data() {
    QTest::addColumn<ImageSize>("size");
    QTest::newRow("default") << qv::kDefaultImageSize;
    QTest::newRow("screen") << ImageSize{QSize(400, 393), 96};
    QTest::newRow("odd") << ImageSize{QSize(1001, 777), 150};
    QTest::newRow("600 dpi") << ImageSize{QSize(1200, 800), 600};
}

void ChartExportTest::pngHasTheSizeAndResolutionAsked() {
    QFETCH(ImageSize, size);
    const QImage image = Png(size);
    QCOMPARE(image.size(), size.pixels);
    // Dots per metre times 0.0254 gives dots per inch; PNG stores whole dots per metre, e.g. 150
    // dpi is about 5906, which is about 150.0 back again, so the value is rounded before it is
    // compared.
    QCOMPARE(std::lround(image.dotsPerMeterX() * 0.0254), long(size.dpi));
    QCOMPARE(std::lround(image.dotsPerMeterY() * 0.0254), long(size.dpi));
    QVERIFY(!BlueArea(image).isEmpty());
    VerifyLineDrawn(image, *chart_, size, 0.9);
}

// At 1600 × 1200 pixels and 200 dpi the chart is laid out as at 768 × 576 on
// the screen and drawn 200/96 times as large: its title too, neither drawn
// small in a large layout nor enlarged twice.
void ChartExportTest::pngIsTheChartEnlarged() {
    const QRect large = BlueArea(Png(qv::kDefaultImageSize));
    const QRect screen = BlueArea(Png(ImageSize{QSize(768, 576), 96}));
    // Guards against a tiny or missing title on screen, which would make the ratio below
    // meaningless.
    QVERIFY(screen.width() > 100);
    const double ratio = double(large.width()) / screen.width();
    // E.g. a title 300 pixels wide on screen must be about 625 pixels wide in the large picture,
    // within 0.1 of the ratio 200/96, about 2.083.
    QVERIFY2(std::abs(ratio - 200.0 / 96) < 0.1, qPrintable(QString::number(ratio)));
    // The title's centre must lie within 8 pixels of x = 800, half of the 1600-pixel width, so the
    // title stays centred after enlarging.
    QVERIFY2(std::abs(large.center().x() - 800) < 8, qPrintable(QString::number(large.center().x())));
    // Drawn on white, not on the window's colour.
    QCOMPARE(Png(qv::kDefaultImageSize).pixel(2, 2), qRgb(255, 255, 255));
}

void ChartExportTest::svgHoldsTheTitleAsText() {
    const QByteArray svg = qv::ChartImageBytes(*chart_, ImageFormat::Svg, qv::kDefaultImageSize);
    const QString text = SvgText(svg);
    QVERIFY2(text.contains(kTitle), qPrintable(text.left(200)));
    QVERIFY(text.contains("温度　[1000/K]"));
    QVERIFY(text.contains(kLeftTitle));
    // The printed size of 1600 × 1200 pixels at 200 dpi.
    QXmlStreamReader reader(svg);
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QString("svg"));
    // 1600 pixels at 200 dpi is 8 inches, or 203.2 mm; 1200 pixels is 6 inches, or 152.4 mm.
    QCOMPARE(reader.attributes().value("width"), QString("203.2mm"));
    QCOMPARE(reader.attributes().value("height"), QString("152.4mm"));
    // It draws: the title in blue, the line in red.
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The renderer scales the drawing to this white 800 × 600 image; VerifyLineDrawn is still
    // given the size the SVG was made at.
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QVERIFY(BlueArea(image).width() > 100);
    VerifyLineDrawn(image, *chart_, qv::kDefaultImageSize, 0.9);
}

void ChartExportTest::pdfShowsThePageWithTheTitleAsText() {
    const QString pdf = dir_->filePath("chart.pdf");
    // The checks call pdfinfo, pdftotext and pdftoppm; a program that gives no output yields an
    // empty value, so the check fails instead of passing.
    qv::SaveChartImage(*chart_, pdf, qv::kDefaultImageSize);
    // 8 × 6 inches: 576 × 432 points.
    QVERIFY(QString(ProgramOutput("pdfinfo", {pdf}).value_or(""))
                .simplified()
                .contains("Page size: 576 x 432 pts"));
    QVERIFY(ProgramOutput("pdftotext", {pdf, "-"}).value_or("").contains(kTitle.toUtf8()));
    // At 100 dpi the 8 × 6 inch page becomes 800 × 600 pixels; -singlefile makes pdftoppm write
    // page.png without a page number in the name.
    QVERIFY(ProgramOutput("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, dir_->filePath("page")}));
    const QImage page(dir_->filePath("page.png"));
    QCOMPARE(page.size(), QSize(800, 600));
    QVERIFY(BlueArea(page).width() > 100);
    VerifyLineDrawn(page, *chart_, qv::kDefaultImageSize, 0.9);
}

void ChartExportTest::chartWithoutPointsGivesEveryPicture_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("PNG") << "empty.png";
    QTest::newRow("SVG") << "empty.svg";
    QTest::newRow("PDF") << "empty.pdf";
}

void ChartExportTest::chartWithoutPointsGivesEveryPicture() {
    QFETCH(QString, name);
    // With the points cleared and the chart replotted, only the title, axes and labels remain to
    // be drawn.
    series_->Clear();
    chart_->replot();
    const QString file = dir_->filePath(name);
    qv::SaveChartImage(*chart_, file, qv::kDefaultImageSize);
    QFile bytes(file);
    QVERIFY(bytes.open(QIODevice::ReadOnly));
    const QByteArray content = bytes.readAll();
    if (name.endsWith("png")) {
        const QImage image = QImage::fromData(content, "PNG");
        // The default size is 1600 × 1200 pixels even without points, the title is still drawn,
        // and no red line pixel appears.
        QCOMPARE(image.size(), QSize(1600, 1200));
        QVERIFY(!BlueArea(image).isEmpty());
        QCOMPARE(qv::test::FindPixels(image, qv::test::IsLineRed, image.rect()).count, 0);  // no line
    } else if (name.endsWith("svg")) {
        QVERIFY(SvgText(content).contains(kTitle));
    } else {
        QVERIFY(ProgramOutput("pdftotext", {file, "-"}).value_or("").contains(kTitle.toUtf8()));
    }
}

void ChartExportTest::formatComesFromTheExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<ImageFormat>("format");
    // The format comes from the last extension only, in any letter case, whatever folders or
    // non-ASCII characters the name has.
    QTest::newRow("png") << "/a/b.png" << ImageFormat::Png;
    QTest::newRow("PNG") << "b.PNG" << ImageFormat::Png;
    QTest::newRow("svg") << "図.svg" << ImageFormat::Svg;
    QTest::newRow("pdf") << "x.y.Pdf" << ImageFormat::Pdf;
}

void ChartExportTest::formatComesFromTheExtension() {
    QFETCH(QString, name);
    QFETCH(ImageFormat, format);
    QCOMPARE(qv::ImageFormatOfName(name), format);
}

void ChartExportTest::unknownExtensionOrMissingFolderLeavesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // No extension, an unknown one, or .png followed by another extension all give the same
    // message, with the full path filled into %1.
    QTest::newRow("bmp")
        << "chart.bmp"
        << "ファイル %1 の拡張子では画像を保存できません (.png、.svg、.pdf のどれかにしてください)";
    QTest::newRow("none")
        << "chart"
        << "ファイル %1 の拡張子では画像を保存できません (.png、.svg、.pdf のどれかにしてください)";
    QTest::newRow("png.txt")
        << "chart.png.txt"
        << "ファイル %1 の拡張子では画像を保存できません (.png、.svg、.pdf のどれかにしてください)";
    // A folder that does not exist is not created; saving PNG and PDF there fails with the write
    // message.
    QTest::newRow("missing folder") << "missing/chart.png"
                                    << "ファイル %1 に書き込めません";
    QTest::newRow("missing folder pdf") << "missing/chart.pdf"
                                        << "ファイル %1 に書き込めません";
}

void ChartExportTest::unknownExtensionOrMissingFolderLeavesNothing() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString file = dir_->filePath(name);
    try {
        qv::SaveChartImage(*chart_, file, qv::kDefaultImageSize);
        // Reached only if saving did not throw.
        QFAIL("no error");
    } catch (const qv::Exception& e) {
        QCOMPARE(QString::fromStdString(e.Message()), message.arg(file));
    }
    // Nothing may be left behind after a failed save, not even a hidden or partly written file.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void ChartExportTest::copyPutsAPngOnTheClipboard() {
    // The clipboard gets PNG data at the pixel size given, here 640 × 480 at 120 dpi.
    qv::CopyChartImage(*chart_, ImageSize{QSize(640, 480), 120});
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasFormat("image/png"));
    const QImage image = QImage::fromData(data->data("image/png"), "PNG");
    QCOMPARE(image.size(), QSize(640, 480));
    QVERIFY(!BlueArea(image).isEmpty());
    VerifyLineDrawn(image, *chart_, ImageSize{QSize(640, 480), 120}, 0.9);
}

// Drawing a picture lays the chart out at the picture's size; afterwards it
// is laid out for its widget again, where the mouse finds its points.
void ChartExportTest::chartKeepsItsLayoutOnTheScreen() {
    // The plotting area and the pixel of x = 50 are recorded first, so the checks can show that
    // export puts back the widget's layout that mouse lookups use.
    const QRect plotArea = chart_->axisRect()->rect();
    const double x = chart_->xAxis->coordToPixel(50);
    qv::ChartImageBytes(*chart_, ImageFormat::Png, qv::kDefaultImageSize);
    QCOMPARE(chart_->axisRect()->rect(), plotArea);
    QCOMPARE(chart_->xAxis->coordToPixel(50), x);
    // A PDF of a very different shape and resolution must also leave the screen layout as it was.
    qv::ChartImageBytes(*chart_, ImageFormat::Pdf, ImageSize{QSize(4000, 1000), 300});
    QCOMPARE(chart_->axisRect()->rect(), plotArea);
}

// A value read off with the mouse, drawn on a layer of its own, is for the
// screen only; it shows there again afterwards.
void ChartExportTest::screenOnlyLayersAreLeftOut() {
    // The readout layer sits just below "overlay"; the green rectangle, placed in ratios of the
    // viewport from 0.4 to 0.6, covers the widget's centre.
    chart_->addLayer("readout", chart_->layer("overlay"), QCustomPlot::limBelow);
    auto* readout = new QCPItemRect(chart_);
    readout->setLayer("readout");
    readout->setBrush(Qt::green);
    readout->topLeft->setType(QCPItemPosition::ptViewportRatio);
    readout->bottomRight->setType(QCPItemPosition::ptViewportRatio);
    readout->topLeft->setCoords(0.4, 0.4);
    readout->bottomRight->setCoords(0.6, 0.6);
    chart_->replot();
    const QPoint middle(chart_->width() / 2, chart_->height() / 2);
    QCOMPARE(chart_->toPixmap().toImage().pixelColor(middle), QColor(Qt::green));

    // Drawn at the widget's size and 96 dpi, the picture's centre is the same pixel as on screen,
    // so only leaving out the layer can explain a colour other than green; afterwards the layer is
    // still visible and the screen shows green again.
    const QImage picture = Png(ImageSize{chart_->size(), 96});
    QVERIFY(picture.pixelColor(middle) != QColor(Qt::green));
    QVERIFY(chart_->layer("readout")->visible());
    QCOMPARE(chart_->toPixmap().toImage().pixelColor(middle), QColor(Qt::green));
}

QV_QTEST_CLASS(ChartExportTest)
#include "ChartExportTest.moc"
