#include "ui/Unit1.h"

#include <QLabel>
#include <array>

#include "platform/TextToFloat.h"
#include "platform/qt/ChartAxes.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Guard.h"
#include "platform/qt/Locale.h"
#include "resultfile/ResultFile.h"
#include "ui/Unit2.h"

namespace qv {

TForm1* Form1 = nullptr;

namespace {

// The window's place on the screen: its outer top left corner.
constexpr QPoint kFormPlace{239, 129};

struct ChartSettings {
    const char* title;
    const char* bottomTitle;
    const char* leftTitle;
    bool bottomFixedTo0To100;
    bool leftLogarithmic;
};

// Chart1's title has a second, empty line.
const std::array<ChartSettings, 3> kChartSettings{{
    {"フェルミ準位の温度依存性\n", "温度　[1000/K]", "フェルミ準位　Ｅｆ（Ｔ） [eV]", true, false},
    {"電子濃度の温度依存性", "温度　[1000/K]", "電子濃度　n(T)  [cm^-3]", false, true},
    {"正孔濃度の温度依存性", "温度　 [1000/K]", "正孔濃度　ｐ（Ｔ）  [cm^-3]", false, true},
}};

constexpr const char* kLinearPattern = "#,##0.###";
constexpr const char* kLogPattern = "0.#e+0";

constexpr std::array<int, 4> kGridColWidths{60, 125, 129, 129};

constexpr std::array<const char*, 4> kGridHeaders{
    "温度 T [K]", "フェルミ準位 Ef(T) [eV]", "電子濃度 n(T) [cm^-3]", "正孔濃度 p(T) [cm^-3]"};

constexpr std::array<const char*, 4> kDefaultInputs{"39", "1e16", "45", "1e10"};

const char* const kDialogFilter = "テキストファイル(*.txt)|*.txt";
const char* const kDialogDefaultExt = "txt";

void StyleAxis(QCPAxis* axis, const QString& title) {
    const QFont font = FontOfHeight(MinchoFamily(), 12);
    axis->setLabel(title);
    axis->setLabelFont(font);
    axis->setTickLabelFont(font);
    axis->setLabelColor(Qt::black);
    axis->setTickLabelColor(Qt::black);
}

void ConfigureChart(QCustomPlot* chart, const ChartSettings& settings) {
    auto* title = new QCPTextElement(chart, QString::fromUtf8(settings.title), FontOfHeight(MinchoFamily(), 12));
    title->setTextColor(Qt::blue);
    chart->plotLayout()->insertRow(0);
    chart->plotLayout()->addElement(0, 0, title);
    chart->legend->setVisible(false);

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

    // The top and right axes only close the frame around the plotting area.
    for (QCPAxis* edge : {chart->xAxis2, chart->yAxis2}) {
        edge->setVisible(true);
        edge->setTicks(false);
        edge->setTickLabels(false);
    }
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent),
      SaveDialog1(this, FileDialog::Kind::Save),
      OpenDialog1(this, FileDialog::Kind::Open) {
    BuildControls();
    SetInitialTexts();
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::BuildControls() {
    setupUi(this);
    move(kFormPlace);
    // Labels take the size of their text.
    for (QLabel* label : findChildren<QLabel*>()) label->adjustSize();
    ConfigureCharts();
    ConfigureGrid();
    ConfigureDialogs();
    ConnectHandlers();
}

void TForm1::ConfigureCharts() {
    const std::array<QCustomPlot*, 3> charts{Chart1, Chart2, Chart3};
    for (std::size_t i = 0; i < charts.size(); ++i) ConfigureChart(charts[i], kChartSettings[i]);
    Series1 = new LineSeries(Chart1);
    Series2 = new LineSeries(Chart2);
    Series3 = new LineSeries(Chart3);
}

void TForm1::ConfigureGrid() {
    for (std::size_t col = 0; col < kGridColWidths.size(); ++col)
        StringGrid1->setColumnWidth(static_cast<int>(col), kGridColWidths[col]);
}

void TForm1::ConfigureDialogs() {
    for (FileDialog* dialog : {&SaveDialog1, &OpenDialog1}) {
        dialog->SetFilter(QString::fromUtf8(kDialogFilter));
        dialog->SetDefaultExt(QString::fromUtf8(kDialogDefaultExt));
    }
}

void TForm1::ConnectHandlers() {
    connect(Exit1, &QAction::triggered, this, Guarded([this] { Exit1Click(Exit1); }));
    connect(N1, &QAction::triggered, this, Guarded([this] { N1Click(N1); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(Button1); }));
    connect(SaveAs1, &QAction::triggered, this, Guarded([this] { SaveAs1Click(SaveAs1); }));
    connect(Open1, &QAction::triggered, this, Guarded([this] { Open1Click(Open1); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(Button2); }));
}

void TForm1::SetInitialTexts() {
    SetInputTexts();
    for (std::size_t col = 0; col < kGridHeaders.size(); ++col)
        StringGrid1->SetCell(static_cast<int>(col), 0, QString::fromUtf8(kGridHeaders[col]));
}

void TForm1::Exit1Click(QObject*) { close(); }

void TForm1::N1Click(QObject*) {
    if (AboutBox) AboutBox->ShowModal();
}

void TForm1::SetInputTexts() {
    const std::array<QLineEdit*, 4> edits{Edit1, Edit2, Edit3, Edit4};
    for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->setText(QString::fromUtf8(kDefaultInputs[i]));
}

namespace {
// The number in a field, in the user's locale; EConvertError naming the
// field's text when it is not one.
double FieldValue(const QLineEdit* edit) {
    return TextToFloat(edit->text().toStdString(), DecimalSeparator());
}
}  // namespace

CarrierInputs TForm1::ReadInputs() const {
    // A braced list is evaluated left to right: the fields are read, and a
    // bad one reported, in the order Edit1 to Edit4.
    return CarrierInputs{FieldValue(Edit1), FieldValue(Edit2), FieldValue(Edit3), FieldValue(Edit4)};
}

// Run: empty the charts, read the inputs, then sweep with the window as
// observer, which shows every row as soon as it is computed. An error stops
// the Run where it happens; what is shown by then stays.
void TForm1::Button1Click(QObject*) {
    ClearResults();
    const CarrierInputs inputs = ReadInputs();
    RunSweep(inputs, computedTable, *this);
}

// Save As always writes the last Run's results, never loaded ones.
void TForm1::SaveAs1Click(QObject*) {
    const std::optional<QString> fileName = SaveDialog1.Execute();
    if (!fileName) return;
    WriteResultFile(FileSystemPath(*fileName), computedTable);
}

// Open reads the file into the loaded table and adds all its rows to what
// the charts already show.
void TForm1::Open1Click(QObject*) {
    const std::optional<QString> fileName = OpenDialog1.Execute();
    if (!fileName) return;
    ReadResultFile(FileSystemPath(*fileName), loadedTable);
    for (int k = 1; k <= ResultTable::kRowCount; ++k) ShowRow(loadedTable.Row(k));
}

// Clear restores the default inputs and empties the charts and the result
// rows of the grid; both tables keep their rows.
void TForm1::Button2Click(QObject*) {
    SetInputTexts();
    ClearResults();
    BlankGridRows();
}

}  // namespace qv
