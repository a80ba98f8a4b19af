// The main window's context menus and their commands: the grid's cells to
// the clipboard, the last Run's table as a CSV file, and the charts as
// pictures, saved or copied.

#include <QFileInfo>
#include <QMenu>
#include <array>

#include "charts/ChartExport.h"
#include "platform/Exception.h"
#include "platform/qt/Guard.h"
#include "platform/qt/Locale.h"
#include "resultfile/CsvFile.h"
#include "resultfile/ModelTable.h"
#include "ui/MainWindow.h"
#include "widgets/GridCopy.h"

namespace qv {

namespace {

const char* const kCsvFilter = "CSV ファイル(*.csv)|*.csv";
const char* const kCsvDefaultExt = "csv";

struct ImageType {
    const char* description;
    const char* suffix;
};

// The entries of the picture dialog's filter list, in its order.
constexpr std::array<ImageType, 3> kImageTypes{{
    {"PNG 画像(*.png)", "png"},
    {"SVG 画像(*.svg)", "svg"},
    {"PDF ファイル(*.pdf)", "pdf"},
}};

QString ImageFilter() {
    QStringList parts;
    for (const ImageType& type : kImageTypes)
        parts << QString::fromUtf8(type.description) << QStringLiteral("*.") + type.suffix;
    return parts.join(u'|');
}

// A menu that exists while it shows.
QMenu* NewContextMenu(QWidget* owner) {
    auto* menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

// An item whose command opens a dialog: the command runs once the menu has
// closed and control is back in the event loop, not inside the menu's own
// key or mouse handling, so the dialog starts with the menu wholly gone.
template <class Command>
void AddDialogItem(QMenu* menu, const QString& text, QObject* receiver, Command command) {
    QObject::connect(menu->addAction(text), &QAction::triggered, receiver, std::move(command),
                     Qt::QueuedConnection);
}

}  // namespace

void MainWindow::ConnectContextMenus() {
    csvDialog.SetFilter(QString::fromUtf8(kCsvFilter));
    csvDialog.SetDefaultExt(QString::fromUtf8(kCsvDefaultExt));
    // No default extension: a name typed without one gets that of the
    // picture type selected in the dialog.
    imageDialog.SetFilter(ImageFilter());

    for (QCustomPlot* chart : {fermiLevelChart, electronChart, holeChart}) ConnectChartMenu(chart);
}

void MainWindow::ConnectChartMenu(QCustomPlot* chart) {
    chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart, &QWidget::customContextMenuRequested, this,
            [this, chart](QPoint pos) { ShowChartMenu(chart, chart->mapToGlobal(pos)); });
}

void MainWindow::ConnectGridMenu(StringGrid& grid) {
    // Ctrl+C copies the selected cells, as the menu's item does, instead of
    // the current cell alone.
    copyCellsAction = new QAction(QStringLiteral("コピー"), this);
    copyCellsAction->setShortcut(QKeySequence::Copy);
    copyCellsAction->setShortcutContext(Qt::WidgetShortcut);
    grid.addAction(copyCellsAction);
    connect(copyCellsAction, &QAction::triggered, this, Guarded([this] { CopySelectedCells(); }));

    // The grid reports the place in its viewport's coordinates.
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QWidget::customContextMenuRequested, this,
            [this, &grid](QPoint pos) { ShowGridMenu(grid.viewport()->mapToGlobal(pos)); });
}

void MainWindow::ShowGridMenu(QPoint globalPos) {
    QMenu* menu = NewContextMenu(this);
    copyCellsAction->setEnabled(BlockToCopy(*ResultGrid()).has_value());
    menu->addAction(copyCellsAction);
    menu->addAction(QStringLiteral("すべてコピー"), this, Guarded([this] { CopyAllCells(); }));
    menu->addSeparator();
    AddDialogItem(menu, QStringLiteral("CSV 形式で書き出し..."), this, Guarded([this] { ExportCsv(); }));
    menu->popup(globalPos);
}

void MainWindow::ShowChartMenu(QCustomPlot* chart, QPoint globalPos) {
    QMenu* menu = NewContextMenu(this);
    AddDialogItem(menu, QStringLiteral("画像として保存..."), this,
                  Guarded([this, chart] { SaveImageOf(chart); }));
    menu->addAction(QStringLiteral("画像をコピー"), this, Guarded([this, chart] { CopyImageOf(chart); }));
    AddCurveItems(menu, chart);
    AddBandItems(menu, chart);
    menu->popup(globalPos);
}

void MainWindow::CopySelectedCells() {
    const StringGrid& grid = *ResultGrid();
    if (const std::optional<GridBlock> block = BlockToCopy(grid)) CopyBlock(grid, *block);
}

void MainWindow::CopyAllCells() { CopyWholeTable(*ResultGrid()); }

// Writes the rows that the last Run computed, never loaded rows, as
// quorvane-sweep --format csv writes them for the same model. Before any
// Run (or after one that computed no row) there is nothing to write, which
// is said before a name is asked for.
void MainWindow::ExportCsv() {
    const int rows = computedRows_.value_or(0);
    if (rows == 0) throw ENothingComputed();
    const std::optional<QString> fileName = csvDialog.Execute();
    if (!fileName) return;
    if (generalRun_)
        WriteModelCsvFile(FileSystemPath(*fileName), modelRows, ModelColumns::kBasic);
    else
        WriteCsvFile(FileSystemPath(*fileName), computedTable, rows);
}

ImageSizeDialog& MainWindow::PictureSizeDialog() {
    if (!pictureSizeDialog_) pictureSizeDialog_ = new ImageSizeDialog(this);
    return *pictureSizeDialog_;
}

// A name of no picture format is reported before the size is asked for.
void MainWindow::SaveImageOf(QCustomPlot* chart) {
    std::optional<QString> fileName = imageDialog.Execute();
    if (!fileName) return;
    if (QFileInfo(*fileName).suffix().isEmpty())
        *fileName += QStringLiteral(".") + kImageTypes.at(imageDialog.SelectedFilter()).suffix;
    ImageFormatOfName(*fileName);
    const std::optional<ImageSize> size = PictureSizeDialog().Execute(ScreenImageSize(*chart));
    if (size) SaveChartImage(*chart, *fileName, *size);
}

// At the size last chosen for a saved picture.
void MainWindow::CopyImageOf(QCustomPlot* chart) {
    CopyChartImage(*chart, PictureSizeDialog().Chosen(ScreenImageSize(*chart)));
}

}  // namespace qv
