#pragma once
// The main window: the input fields, the Run and Clear buttons, the progress
// bar, the three charts and the result grid, the menu and the file dialogs.
// The controls are laid out in MainWindow.ui; this class adds the settings a
// Designer file cannot hold, the initial texts and the handlers.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "charts/ImageSizeDialog.h"
#include "charts/LineSeries.h"
#include "model/Carrier.h"
#include "model/Model.h"
#include "model/Sweep.h"
#include "ui/ChartCurves.h"
#include "ui_MainWindow.h"
#include "ui_ResultGridPage.h"
#include "widgets/FileDialog.h"

namespace qv {

class BandWindow;
class ChartZoom;
class GuideWindow;
class ModelDialog;

class MainWindow : public QMainWindow,
                   public Ui::MainWindow,
                   public SweepObserver,
                   public ModelSweepObserver {
    Q_OBJECT
public:
    // Builds the window and its controls, hidden, then writes the default
    // input texts. The result grid comes later (ResultGrid()).
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The result grid on the data page, with its header row. It is made
    // right after the window's first paint (firstPaintBegun), or before
    // that at its first use (a Run, an Open, showing the data page): made
    // with the window, it was the largest part of the start-up, on a page
    // that does not show then.
    StringGrid* ResultGrid();

    // The only series of each chart (owned by its chart).
    LineSeries* fermiLevelSeries = nullptr;
    LineSeries* electronSeries = nullptr;
    LineSeries* holeSeries = nullptr;

    // Zoom and pan of the three charts with the mouse (owned by the charts).
    // Run, Clear and Open put the axes back to their own ranges first.
    std::array<ChartZoom*, 3> chartZooms{};

    // The file dialogs of Save As and Open.
    FileDialog saveDialog;
    FileDialog openDialog;

    // The handlers, each called inside the error guard: File > Exit,
    // Help > About, Help > 使い方 (the guide), Run, File > Save As,
    // File > Open, Clear.
    void Exit();
    void ShowAbout();
    void ShowGuide();
    void Run();
    void SaveAs();
    void Open();
    void Clear();

    // What Open does with the chosen file; also used for the files named on
    // the command line. Call it inside the error guard.
    void OpenFile(const QString& fileName);

    // The commands of the grid's and the charts' context menus
    // (MainWindowExport.cpp), each called inside the error guard: copy the
    // selected cells (also Ctrl+C in the grid) or the whole table, write the
    // last Run's table as CSV, save a chart as a picture or copy it.
    void CopySelectedCells();
    void CopyAllCells();
    void ExportCsv();
    void SaveImageOf(QCustomPlot* chart);
    void CopyImageOf(QCustomPlot* chart);

    // The dialogs of those commands, kept like the others. The picture size
    // dialog is made at its first use: where the desktop gives dialog
    // buttons icons, making it looks them up in the icon theme, which took
    // several milliseconds of the start-up.
    FileDialog csvDialog;
    FileDialog imageDialog;
    ImageSizeDialog& PictureSizeDialog();

    // The guide that Help > 使い方 shows, a window of its own beside this
    // one. It is made at its first use, never at the start-up.
    GuideWindow& Guide();
    QAction* copyCellsAction = nullptr;  // made with the grid

    // The curves the charts draw, the curves kept to compare and each
    // chart's axes (ChartCurves.h), with their items in each chart's context
    // menu (MainWindowCompare.cpp).
    ChartCurves& Curves() { return *curves_; }

    // The results of the last Run and of the last Open; zero at first.
    ResultTable computedTable;
    ResultTable loadedTable;

    // How many rows of computedTable the last Run computed: all 100 once a
    // Run has ended, fewer when it stopped at a step; nothing before the
    // first Run. Save As and the CSV export write these rows only, so that
    // rows of an earlier Run are never saved as this one's.
    std::optional<int> ComputedRowCount() const { return computedRows_; }

    // The result display. ShowRow adds the row's point (1000/T, value) to
    // each chart (as the chart's axes are chosen, ChartCurves) and writes
    // its four cell texts into grid row GridRowOf(T); it forces no redraw.
    // ClearResults empties the three series; BlankGridRows empties the
    // cells of rows 1 to 100.
    void ShowRow(const ResultRow& row);
    void ClearResults();
    void BlankGridRows();

    // The window as observer of a Run's sweep: the progress bar shows
    // T + 10 while the step for T is computed, and 0 once its row is shown.
    // A Run of the general model shows its row k in grid row k.
    void StepStarted(double T) override;
    void RowReady(int k, const ResultRow& row) override;
    void RowReady(int k, const ModelRow& row) override;

    // The window's model (MainWindowModel.cpp): what a Run computes with,
    // set in the model dialog. It is the design's at first, and whenever it
    // is not, the window's title names it. The main window's four fields are
    // always its first donor and acceptor; Model() holds the rest (the
    // first donor's and acceptor's level and density there are 0).
    const ModelConfiguration& Model() const { return model_; }
    // Takes the settings as the window's model (with a first donor and
    // acceptor for the fields when they have none); after a Run, computes the
    // Run again with them and the fields at once, keeping the charts' zoom
    // (and throwing what stops it, as Run does).
    void SetModel(const ModelConfiguration& settings);
    // The model with the four inputs as its first donor and acceptor.
    ModelConfiguration ConfigurationOf(const CarrierInputs& inputs) const;
    // The model of the last Run, if there was one.
    const std::optional<ModelConfiguration>& RunModel() const { return runModel_; }
    // All columns of the rows of the last Run of a model other than the
    // design's (computedTable holds their first four).
    std::vector<ModelRow> modelRows;

    // The model's menu, at the right end of the menu bar, and its handlers,
    // each called inside the error guard: open the model dialog, and go back
    // to the design's model.
    QMenuBar* modelMenuBar = nullptr;
    QMenu* modelMenu = nullptr;
    QAction* modelSettingsAction = nullptr;
    QAction* designModelAction = nullptr;
    QAction* bandDiagramAction = nullptr;
    void ShowModelDialog();
    void UseDesignModel();
    // The model dialog, a window of its own beside this one, made at its
    // first use.
    ModelDialog& ModelSettings();
    // The band diagram of the newest curve (BandWindow.h), a window of its
    // own beside this one that the model dialog's button shows, made at its
    // first use (never at the start-up), and its handler, called inside the
    // error guard.
    BandWindow& BandDiagram();
    void ShowBandDiagram();
    // Sets the progress bar as a Run does, held to its range; it is
    // repainted with the rest of the window.
    void SetProgress(int position);

signals:
    // The window has begun its first paint. What it waits for (the grid,
    // the About box) is made once the event loop has finished that paint.
    void firstPaintBegun();
    // Help > About found no About box yet; a receiver connected directly
    // makes it.
    void aboutBoxWanted();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CarrierInputs ReadInputs() const;
    // The four input fields, from the donor level down to the acceptor
    // density.
    std::array<QLineEdit*, 4> InputFields() const {
        return {donorLevelEdit, donorDensityEdit, acceptorLevelEdit, acceptorDensityEdit};
    }
    void SweepWithModel(const CarrierInputs& inputs);
    void SweepStoppable(double lastTemperature, const std::function<void()>& sweep);
    void AddChartPoints(const ResultRow& row);
    void WriteGridRow(int r, const ResultRow& row);
    void BlankRowsNotComputed();
    void SetInputTexts();

    void BuildControls();
    void ConfigureCharts();
    void ConfigureChartMouse();
    void RestoreChartRanges();
    void BuildResultGrid();
    void ConfigureGrid(StringGrid& grid);
    void ConnectGridMenu(StringGrid& grid);
    void ConfigureDialogs();
    void ConnectHandlers();
    void ConnectContextMenus();
    void ShowGridMenu(QPoint globalPos);
    void ShowChartMenu(QCustomPlot* chart, QPoint globalPos);
    void ConfigureCurves();
    void BeginRunCurve(const CarrierInputs& inputs);
    void BeginOpenedCurve(const QString& fileName, const std::optional<ModelConfiguration>& model);
    void AddCurveItems(QMenu* menu, QCustomPlot* chart);
    void AddAxisItems(QMenu* menu, int chart);
    void AddBandItems(QMenu* menu, QCustomPlot* chart);
    void ConnectChartMenu(QCustomPlot* chart);
    void PlaceOnScreen();
    void BuildModelMenu();
    void TakeDialogSettings();
    void CheckRunWith(const ModelConfiguration& settings) const;
    void RunAgainWithModel();
    void SetLive(bool live);
    void ShowModelInTitle();

    std::optional<int> computedRows_;
    double stepTemperature_ = 0.0;  // of the step being computed
    bool placed_ = false;
    std::unique_ptr<Ui::ResultGridPage> resultGridPage_;  // set once the grid is made
    bool painted_ = false;
    ImageSizeDialog* pictureSizeDialog_ = nullptr;  // a child of the window, made at first use
    GuideWindow* guide_ = nullptr;                  // likewise
    ModelDialog* modelDialog_ = nullptr;            // likewise
    BandWindow* bandWindow_ = nullptr;              // likewise
    std::unique_ptr<ChartCurves> curves_;
    ModelConfiguration model_ = DesignConfiguration();
    std::optional<ModelConfiguration> runModel_;
    // The whole configuration of the last Run, the four inputs included,
    // when the general model computed it; Save As and the CSV export then
    // write its rows as quorvane-sweep writes them for that configuration.
    std::optional<ModelConfiguration> generalRun_;
    // A change of the model computes the Run again: from a Run until Clear.
    bool live_ = false;
};

// Where the main window's outer top left corner goes, for its outer size and
// the available area of its screen: 239,129 when the whole window fits there;
// otherwise the nearest place where it fits; where it is wider or taller than
// the area, at the area's left or top edge.
QPoint WindowPlace(QSize frameSize, const QRect& available);

// The main window, while it exists.
extern MainWindow* theMainWindow;

}  // namespace qv
