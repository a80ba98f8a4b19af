#include "ui/BandWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "charts/Chart.h"
#include "charts/ChartAxes.h"
#include "charts/ChartLegend.h"
#include "charts/ChartReadout.h"
#include "charts/ChartZoom.h"
#include "charts/LineSeries.h"
#include "model/BandDiagram.h"
#include "model/Material.h"
#include "platform/qt/Fonts.h"
#include "ui/ChartLook.h"
#include "ui/DialogPlace.h"
#include "ui/InputText.h"

namespace qv {

namespace {

// Two charts as large as the main window's side by side, with room for the
// legend below each; it fits a 1024 × 768 screen.
constexpr QSize kFirstSize{900, 620};
constexpr QSize kLeastChartSize{360, 360};

// The levels' axis reaches a twentieth of their span beyond them, so that
// Ev = 0 and Ec lie inside the plotting area rather than on its frame.
constexpr double kLevelMargin = 0.05;
// A fraction lies between 0 and 1; the lines at 0 and 1 likewise inside.
constexpr double kFractionLow = -0.05;
constexpr double kFractionHigh = 1.05;

// The series of the levels' chart, in this order, the species after them.
enum LevelSeries : std::size_t { kEf, kEc, kEv, kEi, kFirstSpecies };

// The species' colours in turn, donors in blues and green, acceptors in
// orange and purple: Okabe-Ito colours, told apart also with red-green
// colour blindness, and none the red of Ef or the black of the bands.
constexpr std::array<QRgb, 3> kDonorColours{0x0072B2, 0x56B4E9, 0x009E73};
constexpr std::array<QRgb, 3> kAcceptorColours{0xE69F00, 0xCC79A7, 0xD55E00};

QColor SpeciesColour(bool donor, std::size_t k) {
    const auto& colours = donor ? kDonorColours : kAcceptorColours;
    return QColor::fromRgb(colours[k % colours.size()]);
}

// The species of positive density, by their index in the configuration.
std::vector<std::size_t> PresentSpecies(const std::vector<Species>& species) {
    std::vector<std::size_t> present;
    for (std::size_t i = 0; i < species.size(); ++i)
        if (species[i].density > 0.0) present.push_back(i);
    return present;
}

}  // namespace

BandWindow::BandWindow(QWidget* parent) : QDialog(parent) {
    // Its own texts, like the main window's, are drawn with the face alone.
    setFont(FixedTextFont());
    setWindowTitle(tr("バンド図"));
    setModal(false);
    BuildControls();
    ApplyXAxis();
    ShowTexts();
    resize(kFirstSize);
}

void BandWindow::BuildControls() {
    curveLabel = new QLabel;
    curveLabel->setObjectName(QStringLiteral("curveLabel"));
    curveLabel->setWordWrap(true);
    // A curve's name may hold a file's name.
    curveLabel->setFont(WithFallbackFonts(font()));
    noteLabel = new QLabel;
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    noteLabel->setWordWrap(true);

    levelChart = new Chart;
    levelChart->setObjectName(QStringLiteral("levelChart"));
    ionisedChart = new Chart;
    ionisedChart->setObjectName(QStringLiteral("ionisedChart"));
    plots_[0] = MakePlot(levelChart, tr("エネルギー準位の温度依存性"), tr("エネルギー　E（T） [eV]"),
                         tr("エネルギー E"), tr("eV"));
    plots_[1] = MakePlot(ionisedChart, tr("電離率の温度依存性"), tr("電離率　Nd+/Nd、Na-/Na"), tr("電離率"),
                         QString());
    auto* levels = plots_[0].chart->yAxis;
    FollowData(levels);
    SetFollowingMargin(levels, kLevelMargin);
    plots_[1].chart->yAxis->setRange(kFractionLow, kFractionHigh);

    closeButton = new QPushButton(tr("閉じる"));
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* charts = new QHBoxLayout;
    charts->addWidget(levelChart, 1);
    charts->addWidget(ionisedChart, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(curveLabel);
    layout->addLayout(charts, 1);
    layout->addWidget(noteLabel);
    layout->addLayout(buttons);
}

BandWindow::Plot BandWindow::MakePlot(Chart* chart, const QString& title, const QString& yTitle,
                                      const QString& valueName, const QString& unit) {
    chart->setMinimumSize(kLeastChartSize);
    AddChartTitle(chart, title);
    StyleAxis(chart->yAxis, yTitle);
    StyleAxis(chart->xAxis, QString());
    FollowData(chart->xAxis);
    SetAxisPattern(chart->xAxis, kLinearPattern);
    SetAxisPattern(chart->yAxis, kLinearPattern);
    CloseFrame(chart);
    Plot plot{chart, {new LineSeries(chart)}, nullptr, new ChartZoom(chart)};
    plot.readout = new ChartReadout(plot.series.front()->Graph(), valueName, unit, ReadoutText);
    plot.readout->SetNameEveryGraph(true);
    return plot;
}

bool BandWindow::Holds(const QCustomPlot* chart) const {
    return chart == levelChart || chart == ionisedChart;
}

void BandWindow::ShowInFront() {
    if (!placed_) {
        placed_ = true;
        PlaceBesideOwner(*this, {Beside::Below, Beside::Right, Beside::Left});
    }
    show();
    raise();
    activateWindow();
}

void BandWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (stale_) Redraw();
}

void BandWindow::hideEvent(QHideEvent* event) {
    KeepPlaceForNextShowing(*this, *event);
    QDialog::hideEvent(event);
}

void BandWindow::Begin(const QString& name, const std::optional<ModelConfiguration>& model) {
    hasCurve_ = true;
    name_ = name;
    model_ = model;
    // A file without its model: the design's bands, which computed it.
    drawn_ = model ? *model : ConfigurationFor(MaterialId::Design);
    donors_ = PresentSpecies(drawn_.donors);
    acceptors_ = PresentSpecies(drawn_.acceptors);
    rows_.clear();
    Redraw();
}

void BandWindow::AddRow(double T, double Ef) {
    if (!hasCurve_) Begin(QString(), std::nullopt);
    rows_.emplace_back(T, Ef);
    if (isVisible() && !stale_)
        DrawRow(T, Ef);
    else
        stale_ = true;
}

void BandWindow::Clear() {
    hasCurve_ = false;
    name_.clear();
    model_.reset();
    donors_.clear();
    acceptors_.clear();
    rows_.clear();
    Redraw();
}

void BandWindow::RestoreRanges() {
    for (Plot& plot : plots_) plot.zoom->Restore();
}

void BandWindow::ChooseXAxis(bool temperatureAxis, bool kelvinOnTop) {
    RestoreRanges();
    temperatureAxis_ = temperatureAxis;
    kelvinOnTop_ = kelvinOnTop;
    ApplyXAxis();
    Redraw();
}

void BandWindow::ApplyXAxis() {
    for (Plot& plot : plots_) {
        QCPAxis* x = plot.chart->xAxis;
        x->setLabel(temperatureAxis_ ? tr("温度　T [K]") : tr("温度　[1000/K]"));
        ShowReciprocalAxis(x, plot.chart->xAxis2, 1000.0, kLinearPattern, tr("温度　T [K]"),
                           kelvinOnTop_ && !temperatureAxis_);
        plot.readout->SetKeyIsTemperature(temperatureAxis_);
        static_cast<QCustomPlot*>(plot.chart)->replot(QCustomPlot::rpQueuedReplot);
    }
}

// Every line of the curve anew, while the window shows; else at its next
// showing.
void BandWindow::Redraw() {
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    ShowTexts();
    const std::vector<Line> levels = LevelLines();
    // The legend from the top of the gap down: the bands, then the levels.
    std::vector<std::size_t> levelOrder;
    if (!levels.empty()) levelOrder = {kEc, kEv, kEf, kEi};
    for (std::size_t i = kFirstSpecies; i < levels.size(); ++i) levelOrder.push_back(i);
    SetLines(plots_[0], levels, levelOrder);
    const std::vector<Line> fractions = IonisedLines();
    std::vector<std::size_t> fractionOrder;
    for (std::size_t i = 0; i < fractions.size(); ++i) fractionOrder.push_back(i);
    SetLines(plots_[1], fractions, fractionOrder);
    // Ef in front of the other lines: a graph set on its layer again goes
    // to the top of it.
    QCPGraph* ef = plots_[0].series[kEf]->Graph();
    ef->setLayer(ef->layer());
    for (const auto& [T, Ef] : rows_) DrawRow(T, Ef);
}

void BandWindow::SetLines(Plot& plot, const std::vector<Line>& lines,
                          const std::vector<std::size_t>& legendOrder) {
    while (plot.series.size() < lines.size()) plot.series.push_back(new LineSeries(plot.chart));
    for (std::size_t i = 0; i < plot.series.size(); ++i) {
        LineSeries* series = plot.series[i];
        series->Clear();
        QCPGraph* graph = series->Graph();
        const bool used = i < lines.size();
        graph->setVisible(used);
        graph->setName(used ? lines[i].name : QString());
        if (used) graph->setPen(lines[i].pen);
    }
    QList<QCPGraph*> listed;
    for (std::size_t i : legendOrder) listed << plot.series[i]->Graph();
    ListInLegend(plot.chart, listed);
}

std::vector<BandWindow::Line> BandWindow::LevelLines() const {
    if (!hasCurve_) return {};
    std::vector<Line> lines(kFirstSpecies);
    lines[kEf] = {tr("フェルミ準位 Ef"), QPen(Qt::red, 2)};
    lines[kEc] = {tr("伝導帯の下端 Ec"), QPen(Qt::black, 2)};
    lines[kEv] = {tr("価電子帯の上端 Ev"), QPen(Qt::black, 2)};
    lines[kEi] = {tr("真性準位 Ei"), QPen(Qt::darkGray, 1, Qt::DashLine)};
    for (std::size_t k = 0; k < donors_.size(); ++k) {
        const std::size_t i = donors_[k];
        lines.push_back(
            {tr("ドナー %1 の準位 Ed%1 = Ec − %2 meV").arg(i + 1).arg(InputText(drawn_.donors[i].meV)),
             QPen(SpeciesColour(true, k), 1.5, Qt::DashLine)});
    }
    for (std::size_t k = 0; k < acceptors_.size(); ++k) {
        const std::size_t i = acceptors_[k];
        lines.push_back(
            {tr("アクセプタ %1 の準位 Ea%1 = Ev + %2 meV").arg(i + 1).arg(InputText(drawn_.acceptors[i].meV)),
             QPen(SpeciesColour(false, k), 1.5, Qt::DashDotLine)});
    }
    return lines;
}

std::vector<BandWindow::Line> BandWindow::IonisedLines() const {
    std::vector<Line> lines;
    for (std::size_t k = 0; k < donors_.size(); ++k) {
        const Species& d = drawn_.donors[donors_[k]];
        lines.push_back({tr("ドナー %1: Nd%1+/Nd%1 (%2 meV, %3 cm^-3)")
                             .arg(donors_[k] + 1)
                             .arg(InputText(d.meV), InputText(d.density)),
                         QPen(SpeciesColour(true, k), 1.5)});
    }
    for (std::size_t k = 0; k < acceptors_.size(); ++k) {
        const Species& a = drawn_.acceptors[acceptors_[k]];
        lines.push_back({tr("アクセプタ %1: Na%1-/Na%1 (%2 meV, %3 cm^-3)")
                             .arg(acceptors_[k] + 1)
                             .arg(InputText(a.meV), InputText(a.density)),
                         QPen(SpeciesColour(false, k), 1.5)});
    }
    return lines;
}

// The row's points on every line, against T or 1000/T.
void BandWindow::DrawRow(double T, double Ef) {
    const BandDiagramRow row = BandDiagramAt(drawn_, T, Ef);
    const double x = temperatureAxis_ ? T : 1000.0 / T;
    const std::vector<LineSeries*>& levels = plots_[0].series;
    const std::vector<LineSeries*>& fractions = plots_[1].series;
    levels[kEf]->AddXY(x, row.Ef);
    levels[kEc]->AddXY(x, row.Ec);
    levels[kEv]->AddXY(x, 0.0);
    levels[kEi]->AddXY(x, row.Ei);
    std::size_t line = 0;
    for (std::size_t i : donors_) {
        levels[kFirstSpecies + line]->AddXY(x, row.donorLevels[i]);
        fractions[line++]->AddXY(x, row.ionised.donors[i]);
    }
    for (std::size_t i : acceptors_) {
        levels[kFirstSpecies + line]->AddXY(x, row.acceptorLevels[i]);
        fractions[line++]->AddXY(x, row.ionised.acceptors[i]);
    }
}

void BandWindow::ShowTexts() {
    if (!hasCurve_)
        curveLabel->setText(tr("「実行！」で計算するか、ファイルを開くと、その曲線のバンド図が出ます。"));
    else
        curveLabel->setText(tr("曲線: %1").arg(name_.isEmpty() ? tr("(名前なし)") : name_));
    noteLabel->setText(
        tr("このファイルにはモデルが記録されていません。このようなファイルを書くのは設計の"
           "モデルなので、バンド端と真性準位はそのモデルのものです。ドナーとアクセプタは、"
           "その入力値がファイルにないため描けません。"));
    noteLabel->setVisible(hasCurve_ && !model_);
}

}  // namespace qv
