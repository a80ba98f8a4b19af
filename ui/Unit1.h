#pragma once
// The main window: the input fields, the Run and Clear buttons, the progress
// bar, the three charts and the result grid, the menu and the file dialogs.
// The controls are laid out in Unit1.ui; this class adds the settings a
// Designer file cannot hold, the initial texts and the handlers.

#include <QMainWindow>

#include "model/Sweep.h"
#include "model/Carrier.h"
#include "platform/qt/FileDialog.h"
#include "platform/qt/LineSeries.h"
#include "ui_Unit1.h"

namespace qv {

class TForm1 : public QMainWindow, public Ui::TForm1, public SweepObserver {
    Q_OBJECT
public:
    // Builds the window and its controls, hidden, then writes the default
    // input texts and the grid's header row.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The only series of Chart1, Chart2 and Chart3 (owned by their charts).
    LineSeries* Series1 = nullptr;
    LineSeries* Series2 = nullptr;
    LineSeries* Series3 = nullptr;

    // The file dialogs of Save As and Open.
    FileDialog SaveDialog1;
    FileDialog OpenDialog1;

    // The handlers, each called inside the error guard with its control as
    // sender: File > Exit, Help > About, Run, File > Save As, File > Open,
    // Clear.
    void Exit1Click(QObject* Sender);
    void N1Click(QObject* Sender);
    void Button1Click(QObject* Sender);
    void SaveAs1Click(QObject* Sender);
    void Open1Click(QObject* Sender);
    void Button2Click(QObject* Sender);

    // The results of the last Run and of the last Open; zero at first.
    ResultTable computedTable;
    ResultTable loadedTable;

    // The result display. ShowRow adds the row's point (1000/T, value) to
    // each chart and writes its four cell texts into grid row GridRowOf(T);
    // it forces no redraw. ClearResults empties the three series;
    // BlankGridRows empties the cells of rows 1 to 100.
    void ShowRow(const ResultRow& row);
    void ClearResults();
    void BlankGridRows();

    // The window as observer of a Run's sweep: the progress bar shows
    // T + 10 while the step for T is computed, and 0 once its row is shown.
    void StepStarted(double T) override;
    void RowReady(int k, const ResultRow& row) override;

private:
    CarrierInputs ReadInputs() const;
    void SetInputTexts();
    void SetProgress(int position);

    void BuildControls();
    void ConfigureCharts();
    void ConfigureGrid();
    void ConfigureDialogs();
    void ConnectHandlers();
    void SetInitialTexts();
};

// The main window, while it exists.
extern TForm1* Form1;

}  // namespace qv
