#include "ui/MainWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>
#include <array>

#include "charts/ChartAxes.h"
#include "platform/Exception.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Guard.h"
#include "platform/qt/Locale.h"
#include "resultfile/ModelTable.h"
#include "resultfile/ModelText.h"
#include "resultfile/ResultFile.h"
#include "ui/AboutBox.h"
#include "ui/ChartLook.h"
#include "ui/GuideWindow.h"

namespace qv {

MainWindow* theMainWindow = nullptr;

namespace {

// The window's place on the screen: its outer top left corner.
constexpr QPoint kWindowPlace{239, 129};

// The nearest start in [low, high - length] to `start`, or `low` when the
// length does not fit.
int NearestStartWithin(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

struct ChartSettings {
    const char* title;
    const char* bottomTitle;
    const char* leftTitle;
    bool bottomFixedTo0To100;
    bool leftLogarithmic;
};

// The Fermi level chart's title has a second, empty line.
const std::array<ChartSettings, 3> kChartSettings{{
    {"フェルミ準位の温度依存性\n", "温度　[1000/K]", "フェルミ準位　Ｅｆ（Ｔ） [eV]", true, false},
    {"電子濃度の温度依存性", "温度　[1000/K]", "電子濃度　n(T)  [cm^-3]", false, true},
    {"正孔濃度の温度依存性", "温度　 [1000/K]", "正孔濃度　ｐ（Ｔ）  [cm^-3]", false, true},
}};

constexpr const char* kLogPattern = "0.#e+0";

constexpr std::array<int, 4> kGridColWidths{60, 125, 129, 129};

constexpr std::array<const char*, 4> kGridHeaders{"温度 T [K]", "フェルミ準位 Ef(T) [eV]",
                                                  "電子濃度 n(T) [cm^-3]", "正孔濃度 p(T) [cm^-3]"};

constexpr std::array<const char*, 4> kDefaultInputs{"39", "1e16", "45", "1e10"};

const char* const kDialogFilter = "テキストファイル(*.txt)|*.txt";
const char* const kDialogDefaultExt = "txt";

void ConfigureChart(QCustomPlot* chart, const ChartSettings& settings) {
    AddChartTitle(chart, QString::fromUtf8(settings.title));
    StyleAxis(chart->xAxis, QString::fromUtf8(settings.bottomTitle));
    StyleAxis(chart->yAxis, QString::fromUtf8(settings.leftTitle));
    if (settings.bottomFixedTo0To100)
        chart->xAxis->setRange(0, 100);
    else
        FollowData(chart->xAxis);
    if (settings.leftLogarithmic) chart->yAxis->setScaleType(QCPAxis::stLogarithmic);
    FollowData(chart->yAxis);
    SetAxisPattern(chart->xAxis, kLinearPattern);
    SetAxisPattern(chart->yAxis, settings.leftLogarithmic ? kLogPattern : kLinearPattern);
    CloseFrame(chart);
}

}  // namespace

QPoint WindowPlace(QSize frameSize, const QRect& available) {
    // Each axis on its own: the nearest place is the nearest x and the
    // nearest y. The maximum is taken last, so that a window larger than
    // the area keeps its caption and menu on it.
    const int right = available.left() + available.width();
    const int bottom = available.top() + available.height();
    return {NearestStartWithin(kWindowPlace.x(), frameSize.width(), available.left(), right),
            NearestStartWithin(kWindowPlace.y(), frameSize.height(), available.top(), bottom)};
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      saveDialog(this, FileDialog::Kind::Save),
      openDialog(this, FileDialog::Kind::Open),
      csvDialog(this, FileDialog::Kind::Save),
      imageDialog(this, FileDialog::Kind::Save) {
    BuildControls();
    SetInputTexts();
}

MainWindow::~MainWindow() {
    if (theMainWindow == this) theMainWindow = nullptr;
}

void MainWindow::BuildControls() {
    // Set before the controls are made, so that none lays out its text in
    // another font first.
    setFont(FixedTextFont());
    setupUi(this);
    // Labels take the size of their text.
    for (QLabel* label : findChildren<QLabel*>()) label->adjustSize();
    ConfigureCharts();
    ConfigureDialogs();
    ConnectHandlers();
    ConnectContextMenus();
    ConfigureCurves();
    BuildModelMenu();
}

void MainWindow::showEvent(QShowEvent* event) {
    // Placed when first shown, the window's size then being final; before
    // it is mapped, so that it never shows anywhere else.
    if (!placed_) {
        placed_ = true;
        PlaceOnScreen();
    }
    QMainWindow::showEvent(event);
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (!painted_) {
        painted_ = true;
        emit firstPaintBegun();
    }
}

StringGrid* MainWindow::ResultGrid() {
    if (!resultGridPage_) BuildResultGrid();
    return resultGridPage_->resultGrid;
}

void MainWindow::BuildResultGrid() {
    resultGridPage_ = std::make_unique<Ui::ResultGridPage>();
    resultGridPage_->setupUi(dataPage);
    StringGrid* grid = resultGridPage_->resultGrid;
    ConfigureGrid(*grid);
    ConnectGridMenu(*grid);
    // Its place in the window's tab order: after the page tabs.
    setTabOrder(resultPages, grid);
    setTabOrder(grid, clearButton);
    grid->show();
}

void MainWindow::PlaceOnScreen() {
    QScreen* screen = QGuiApplication::screenAt(kWindowPlace);
    if (!screen) screen = this->screen();
    move(WindowPlace(frameGeometry().size(), screen->availableGeometry()));
}

void MainWindow::ConfigureCharts() {
    const std::array<QCustomPlot*, 3> charts{fermiLevelChart, electronChart, holeChart};
    for (std::size_t i = 0; i < charts.size(); ++i) ConfigureChart(charts[i], kChartSettings[i]);
    fermiLevelSeries = new LineSeries(fermiLevelChart);
    electronSeries = new LineSeries(electronChart);
    holeSeries = new LineSeries(holeChart);
    ConfigureChartMouse();
}

void MainWindow::ConfigureGrid(StringGrid& grid) {
    for (std::size_t col = 0; col < kGridColWidths.size(); ++col)
        grid.setColumnWidth(static_cast<int>(col), kGridColWidths[col]);
    grid.SetCellFont(NumberFont());
    for (std::size_t col = 0; col < kGridHeaders.size(); ++col)
        grid.SetCell(static_cast<int>(col), 0, QString::fromUtf8(kGridHeaders[col]));
}

void MainWindow::ConfigureDialogs() {
    for (FileDialog* dialog : {&saveDialog, &openDialog}) {
        dialog->SetFilter(QString::fromUtf8(kDialogFilter));
        dialog->SetDefaultExt(QString::fromUtf8(kDialogDefaultExt));
    }
}

void MainWindow::ConnectHandlers() {
    connect(exitAction, &QAction::triggered, this, Guarded([this] { Exit(); }));
    connect(aboutAction, &QAction::triggered, this, Guarded([this] { ShowAbout(); }));
    connect(guideAction, &QAction::triggered, this, Guarded([this] { ShowGuide(); }));
    connect(runButton, &QPushButton::clicked, this, Guarded([this] { Run(); }));
    connect(saveAsAction, &QAction::triggered, this, Guarded([this] { SaveAs(); }));
    connect(openAction, &QAction::triggered, this, Guarded([this] { Open(); }));
    connect(clearButton, &QPushButton::clicked, this, Guarded([this] { Clear(); }));
    connect(resultPages, &QTabWidget::currentChanged, this, [this](int index) {
        if (resultPages->widget(index) == dataPage) ResultGrid();
    });
    connect(this, &MainWindow::firstPaintBegun, this, Guarded([this] { ResultGrid(); }),
            Qt::QueuedConnection);
}

void MainWindow::Exit() { close(); }

void MainWindow::ShowAbout() {
    if (!theAboutBox) emit aboutBoxWanted();
    if (theAboutBox) theAboutBox->ShowModal();
}

GuideWindow& MainWindow::Guide() {
    if (!guide_) guide_ = new GuideWindow(this);
    return *guide_;
}

// Not modal: the guide is read while the main window is used.
void MainWindow::ShowGuide() { Guide().ShowInFront(); }

void MainWindow::SetInputTexts() {
    const std::array<QLineEdit*, 4> edits = InputFields();
    for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->setText(QString::fromUtf8(kDefaultInputs[i]));
}

namespace {
// The number in a field, in the user's locale; EConvertError naming the
// field's text when it is not one.
double FieldValue(const QLineEdit* edit) { return NumberTyped(edit->text()); }
}  // namespace

CarrierInputs MainWindow::ReadInputs() const {
    // A braced list is evaluated left to right: the fields are read, and a
    // bad one reported, from the donor level down to the acceptor density.
    return CarrierInputs{FieldValue(donorLevelEdit), FieldValue(donorDensityEdit),
                         FieldValue(acceptorLevelEdit), FieldValue(acceptorDensityEdit)};
}

// Run: empty the charts, read the inputs, then sweep with the window as
// observer, which shows every row as soon as it is computed. An input that
// is not a number stops the Run before the sweep, with the table and the
// grid as they were.
void MainWindow::Run() {
    RestoreChartRanges();
    ClearResults();
    SweepWithModel(ReadInputs());
}

// An error in a step stops the sweep there. The rows shown by then stay;
// the grid's rows from that step on, which still hold the previous Run,
// are emptied, and the message says which temperatures were not computed,
// up to the sweep's last one.
void MainWindow::SweepStoppable(double lastTemperature, const std::function<void()>& sweep) {
    computedRows_ = 0;
    try {
        sweep();
    } catch (const Exception& e) {
        BlankRowsNotComputed();
        throw ERunStopped(e.Message(), stepTemperature_, lastTemperature);
    } catch (...) {
        BlankRowsNotComputed();
        throw;
    }
}

void MainWindow::BlankRowsNotComputed() {
    StringGrid* grid = ResultGrid();
    for (int r = *computedRows_ + 1; r <= ResultTable::kRowCount; ++r)
        for (int col = 0; col < 4; ++col) grid->SetCell(col, r, QString());
    SetProgress(0);
}

// Save As always writes the last Run's results, never loaded ones: before
// any Run the table of zeros, after a Run the rows it computed; those of the
// general model with the lines that record its configuration.
void MainWindow::SaveAs() {
    const std::optional<QString> fileName = saveDialog.Execute();
    if (!fileName) return;
    if (generalRun_)
        WriteModelResultFile(FileSystemPath(*fileName), *generalRun_, modelRows);
    else
        WriteResultFile(FileSystemPath(*fileName), computedTable,
                        computedRows_.value_or(ResultTable::kRowCount));
}

void MainWindow::Open() {
    const std::optional<QString> fileName = openDialog.Execute();
    if (fileName) OpenFile(*fileName);
}

// Reads the file into the loaded table and adds all its rows to what the
// charts already show. A file that records its model names its curve with
// it; model lines that cannot be read are reported once the rows show, which
// are read all the same.
void MainWindow::OpenFile(const QString& fileName) {
    RestoreChartRanges();
    std::optional<ModelConfiguration> model;
    std::exception_ptr unreadableModel;
    try {
        model = ReadResultFileWithModel(FileSystemPath(fileName), loadedTable);
    } catch (const EModelTextError&) {
        unreadableModel = std::current_exception();
    } catch (const EParameterError&) {
        unreadableModel = std::current_exception();
    }
    BeginOpenedCurve(fileName, model);
    for (int k = 1; k <= ResultTable::kRowCount; ++k) ShowRow(loadedTable.Row(k));
    if (unreadableModel) std::rethrow_exception(unreadableModel);
}

// Clear restores the default inputs and empties the charts and the result
// rows of the grid; both tables keep their rows.
void MainWindow::Clear() {
    RestoreChartRanges();
    SetInputTexts();
    ClearResults();
    BlankGridRows();
    SetLive(false);
}

}  // namespace qv
