// The main window's curves to compare and its charts' axis choices: the
// curves that Runs and Opens begin, their names and their models' intrinsic
// levels, and the items for them in each chart's context menu, the band
// diagram's charts included.

#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>

#include "charts/ChartReadout.h"
#include "model/Model.h"
#include "platform/qt/Guard.h"
#include "ui/BandWindow.h"
#include "ui/InputText.h"
#include "ui/MainWindow.h"
#include "ui/ModelDialog.h"

namespace qv {

namespace {

// The model's own intrinsic level.
IntrinsicLevelAt IntrinsicLevelOf(const ModelConfiguration& model) {
    return [band = model.band, statistics = model.statistics](double T) {
        return IntrinsicLevel(band, statistics, T);
    };
}

}  // namespace

void MainWindow::ConfigureCurves() {
    std::array<ChartCurves::Chart, 3> charts{{
        {fermiLevelChart, fermiLevelSeries, nullptr, chartZooms[0], ChartCurves::Quantity::FermiLevel},
        {electronChart, electronSeries, nullptr, chartZooms[1], ChartCurves::Quantity::Electrons},
        {holeChart, holeSeries, nullptr, chartZooms[2], ChartCurves::Quantity::Holes},
    }};
    for (ChartCurves::Chart& chart : charts) chart.readout = chart.plot->findChild<ChartReadout*>();
    curves_ = std::make_unique<ChartCurves>(charts);
}

namespace {
// A Run's curve is named by its inputs, after the model when it is not the
// design's; a legend wraps the name at its commas.
QString RunCurveName(const CarrierInputs& inputs, const ModelConfiguration& model) {
    const QString text =
        MainWindow::tr("△Ed1 = %1 meV, Nd1 = %2 cm^-3, △Ea1 = %3 meV, Na1 = %4 cm^-3")
            .arg(InputText(inputs.dEd), InputText(inputs.Nd), InputText(inputs.dEa), InputText(inputs.Na));
    if (IsDesignConfiguration(model)) return text;
    return (ModelDialog::ModelNameParts(model) << text).join(QStringLiteral(", "));
}
}  // namespace

void MainWindow::BeginRunCurve(const CarrierInputs& inputs) {
    const QString name = RunCurveName(inputs, model_);
    const ModelConfiguration config = ConfigurationOf(inputs);
    curves_->BeginCurve(name, IntrinsicLevelOf(model_), config);
    if (bandWindow_) bandWindow_->Begin(name, config);
}

// A result file that records the model of its rows names its curve after
// the file and the model and measures from that model's intrinsic level;
// one that records none holds the designed model's rows.
void MainWindow::BeginOpenedCurve(const QString& fileName, const std::optional<ModelConfiguration>& model) {
    QString name = QFileInfo(fileName).fileName();
    if (model) name = (QStringList{name} << ModelDialog::ModelNameParts(*model)).join(QStringLiteral(", "));
    curves_->BeginCurve(name, IntrinsicLevelOf(model.value_or(DesignConfiguration())), model);
    if (bandWindow_) bandWindow_->Begin(name, model);
}

// The items show once the chart has something to show them for: a curve,
// a kept curve or axes of the user's choice. A chart with nothing drawn
// yet offers its pictures alone, as it always has.
void MainWindow::AddCurveItems(QMenu* menu, QCustomPlot* chart) {
    const int index = curves_->IndexOf(chart);
    if (index < 0) return;
    const bool drawn =
        std::array{fermiLevelSeries, electronSeries, holeSeries}[std::size_t(index)]->Count() > 0;
    if (!drawn && curves_->Comparisons().empty() && curves_->Choice(index) == AxisChoice{}) return;

    menu->addSeparator();
    QAction* keep =
        menu->addAction(tr("この曲線を比較用に残す"), this, Guarded([this] { curves_->KeepNewest(); }));
    keep->setEnabled(curves_->CanKeepNewest());
    QAction* remove =
        menu->addAction(tr("比較用の曲線を消す"), this, Guarded([this] { curves_->RemoveComparisons(); }));
    remove->setEnabled(!curves_->Comparisons().empty());
    menu->addSeparator();
    AddAxisItems(menu, index);
}

namespace {

// A checkable item of the submenu that sets the choice with `set`.
template <class Set>
QAction* AddChoiceItem(QMenu* menu, const QString& text, bool checked, QActionGroup* group, QObject* receiver,
                       Set set) {
    QAction* item = menu->addAction(text);
    item->setCheckable(true);
    item->setChecked(checked);
    if (group) group->addAction(item);
    QObject::connect(item, &QAction::triggered, receiver, Guarded(std::move(set)));
    return item;
}

// The x axis's submenu: 1000/T or T in K, and with 1000/T, T in K along
// the top. `choose(temperatureAxis, kelvinOnTop)` makes the choice.
template <class Choose>
void AddXAxisMenu(QMenu* menu, bool temperatureAxis, bool kelvinOnTop, QObject* receiver, Choose choose) {
    QMenu* x = menu->addMenu(MainWindow::tr("横軸"));
    auto* group = new QActionGroup(x);
    AddChoiceItem(x, MainWindow::tr("1000/T [1000/K]"), !temperatureAxis, group, receiver,
                  [=] { choose(false, kelvinOnTop); });
    AddChoiceItem(x, MainWindow::tr("温度 T [K]"), temperatureAxis, group, receiver,
                  [=] { choose(true, kelvinOnTop); });
    x->addSeparator();
    QAction* top = AddChoiceItem(x, MainWindow::tr("上に温度 T [K] の目盛りも付ける"), kelvinOnTop, nullptr,
                                 receiver, [=] { choose(temperatureAxis, !kelvinOnTop); });
    top->setEnabled(!temperatureAxis);
}

}  // namespace

void MainWindow::AddAxisItems(QMenu* menu, int chart) {
    const AxisChoice choice = curves_->Choice(chart);
    auto choose = [this, chart, choice](auto change) {
        return [this, chart, choice, change] {
            AxisChoice changed = choice;
            change(changed);
            curves_->Choose(chart, changed);
        };
    };

    AddXAxisMenu(menu, choice.temperatureAxis, choice.kelvinOnTop, this,
                 [this, chart, choice](bool temperatureAxis, bool kelvinOnTop) {
                     AxisChoice changed = choice;
                     changed.temperatureAxis = temperatureAxis;
                     changed.kelvinOnTop = kelvinOnTop;
                     curves_->Choose(chart, changed);
                 });

    QMenu* y = menu->addMenu(tr("縦軸"));
    auto* yGroup = new QActionGroup(y);
    if (curves_->QuantityOf(chart) == ChartCurves::Quantity::FermiLevel) {
        AddChoiceItem(y, tr("価電子帯の上端から (Ef)"), !choice.relativeToIntrinsic, yGroup, this,
                      choose([](AxisChoice& c) { c.relativeToIntrinsic = false; }));
        AddChoiceItem(y, tr("真性準位から (Ef − Ei)"), choice.relativeToIntrinsic, yGroup, this,
                      choose([](AxisChoice& c) { c.relativeToIntrinsic = true; }));
    } else {
        AddChoiceItem(y, tr("データの範囲 (対数)"), !choice.rangeFromOne, yGroup, this,
                      choose([](AxisChoice& c) { c.rangeFromOne = false; }));
        AddChoiceItem(y, tr("1 cm^-3 から"), choice.rangeFromOne, yGroup, this,
                      choose([](AxisChoice& c) { c.rangeFromOne = true; }));
    }

    QAction* restore = menu->addAction(tr("元の軸に戻す"), this,
                                       Guarded([this, chart] { curves_->Choose(chart, AxisChoice{}); }));
    restore->setEnabled(!(choice == AxisChoice{}));
}

// The band diagram's charts share their x axis: T in K at first, or 1000/T.
void MainWindow::AddBandItems(QMenu* menu, QCustomPlot* chart) {
    if (!bandWindow_ || !bandWindow_->Holds(chart)) return;
    menu->addSeparator();
    const bool temperatureAxis = bandWindow_->TemperatureAxis();
    const bool kelvinOnTop = bandWindow_->KelvinOnTop();
    AddXAxisMenu(menu, temperatureAxis, kelvinOnTop, this,
                 [this](bool temperature, bool kelvin) { bandWindow_->ChooseXAxis(temperature, kelvin); });
    QAction* restore =
        menu->addAction(tr("元の軸に戻す"), this, Guarded([this] { bandWindow_->ChooseXAxis(true, false); }));
    restore->setEnabled(!temperatureAxis || kelvinOnTop);
}

}  // namespace qv
