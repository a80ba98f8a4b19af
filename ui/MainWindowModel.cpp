// The main window's model: the model menu and dialog, the title that names
// a model other than the design's, Runs with such a model, computed by the
// general model and computed again at once while its settings change, and
// the band diagram that the dialog shows.

#include <QMenu>
#include <QMenuBar>
#include <array>

#include "model/Material.h"
#include "model/Sweep.h"
#include "platform/Exception.h"
#include "platform/qt/ErrorBox.h"
#include "platform/qt/Guard.h"
#include "ui/BandWindow.h"
#include "ui/MainWindow.h"
#include "ui/ModelDialog.h"
#include "ui/ModelErrors.h"

namespace qv {

// The designed menu bar keeps its two menus and their keys; the model's
// menu is a menu bar of its own in the right corner of it.
void MainWindow::BuildModelMenu() {
    modelMenuBar = new QMenuBar(mainMenuBar);
    modelMenuBar->setObjectName(QStringLiteral("modelMenuBar"));
    modelMenu = modelMenuBar->addMenu(tr("モデル(&M)"));
    modelSettingsAction = modelMenu->addAction(tr("モデルの設定(&S)..."));
    designModelAction = modelMenu->addAction(tr("設計のモデルに戻す(&D)"));
    modelMenu->addSeparator();
    bandDiagramAction = modelMenu->addAction(tr("バンド図(&B)..."));
    mainMenuBar->setCornerWidget(modelMenuBar, Qt::TopRightCorner);
    connect(modelSettingsAction, &QAction::triggered, this, Guarded([this] { ShowModelDialog(); }));
    connect(designModelAction, &QAction::triggered, this, Guarded([this] { UseDesignModel(); }));
    connect(bandDiagramAction, &QAction::triggered, this, Guarded([this] { ShowBandDiagram(); }));
}

namespace {
// The settings with the four inputs as their first donor and acceptor.
ModelConfiguration WithInputs(ModelConfiguration settings, const CarrierInputs& inputs) {
    settings.donors.front().meV = inputs.dEd;
    settings.donors.front().density = inputs.Nd;
    settings.acceptors.front().meV = inputs.dEa;
    settings.acceptors.front().density = inputs.Na;
    return settings;
}
}  // namespace

ModelDialog& MainWindow::ModelSettings() {
    if (!modelDialog_) {
        modelDialog_ = new ModelDialog(this);
        modelDialog_->SetLive(live_);
        connect(modelDialog_, &ModelDialog::settingsEdited, this, Guarded([this] { TakeDialogSettings(); }));
        connect(modelDialog_, &ModelDialog::bandDiagramWanted, this, Guarded([this] { ShowBandDiagram(); }));
        // The dialog shows the four fields as its first donor and acceptor,
        // and while it shows, a change of them is computed at once too.
        const std::array<QLineEdit*, 4> fields = InputFields();
        const auto showFields = [this, fields] {
            modelDialog_->ShowMainFields(
                {fields[0]->text(), fields[1]->text(), fields[2]->text(), fields[3]->text()});
        };
        showFields();
        for (QLineEdit* edit : fields) {
            connect(edit, &QLineEdit::textChanged, this, Guarded(showFields));
            connect(edit, &QLineEdit::textEdited, this, Guarded([this] {
                        if (live_ && modelDialog_->isVisible()) TakeDialogSettings();
                    }));
        }
    }
    return *modelDialog_;
}

// Not modal: the charts are watched while the model changes.
void MainWindow::ShowModelDialog() { ModelSettings().ShowInFront(model_); }

// Made with the newest curve the charts show, and from then on told of
// every curve that begins, each row and each Clear, as the charts are.
BandWindow& MainWindow::BandDiagram() {
    if (!bandWindow_) {
        bandWindow_ = new BandWindow(this);
        for (QCustomPlot* chart : {bandWindow_->levelChart, bandWindow_->ionisedChart})
            ConnectChartMenu(chart);
        if (const Curve* newest = curves_->Newest()) {
            bandWindow_->Begin(newest->name, newest->model);
            for (const ResultRow& row : newest->rows) bandWindow_->AddRow(row.T, row.Ef);
        }
    }
    return *bandWindow_;
}

// Not modal either: it follows the Runs and the model's changes.
void MainWindow::ShowBandDiagram() { BandDiagram().ShowInFront(); }

// A field that is not a number is reported before the model changes.
void MainWindow::UseDesignModel() {
    if (live_) ReadInputs();
    if (modelDialog_) modelDialog_->Load(DesignConfiguration());
    SetModel(DesignConfiguration());
}

// What the dialog holds becomes the window's model when it can be taken and,
// after a Run, computed with the fields; otherwise the dialog says what is
// wrong, and the model, the charts and the grid stay as they were.
void MainWindow::TakeDialogSettings() {
    ModelConfiguration settings;
    try {
        settings = modelDialog_->Settings();
        if (live_) CheckRunWith(settings);
    } catch (const Exception& e) {
        modelDialog_->ShowProblem(QString::fromStdString(e.Message()));
        return;
    }
    modelDialog_->ShowProblem(QString());
    try {
        SetModel(settings);
    } catch (const Exception& e) {
        modelDialog_->ShowRunProblem(QString::fromStdString(e.Message()));
    }
}

void MainWindow::CheckRunWith(const ModelConfiguration& settings) const {
    CarrierInputs inputs;
    try {
        inputs = ReadInputs();
    } catch (const Exception& e) {
        throw ESettingError(
            tr("主ウィンドウの入力値: %1").arg(QString::fromStdString(e.Message())).toStdString());
    }
    if (!IsDesignConfiguration(settings)) ValidateConfiguration(WithInputs(settings, inputs));
}

void MainWindow::SetModel(const ModelConfiguration& settings) {
    model_ = settings;
    // The four fields are always the first donor and acceptor: settings
    // without them (a material's, say) get them with its degeneracies.
    const Material& material = MaterialFor(settings.material);
    if (model_.donors.empty()) model_.donors.push_back(DonorOf(material, 0.0, 0.0));
    if (model_.acceptors.empty()) model_.acceptors.push_back(AcceptorOf(material, 0.0, 0.0));
    ShowModelInTitle();
    if (live_) RunAgainWithModel();
}

ModelConfiguration MainWindow::ConfigurationOf(const CarrierInputs& inputs) const {
    return WithInputs(model_, inputs);
}

void MainWindow::ShowModelInTitle() {
    setWindowTitle(IsDesignConfiguration(model_)
                       ? ApplicationTitle()
                       : tr("%1 — %2").arg(ApplicationTitle(), ModelDialog::ModelName(model_)));
}

// A Run: the designed sweep for the design's model, the general model's
// for any other. From now on a change of the model computes it again.
void MainWindow::SweepWithModel(const CarrierInputs& inputs) {
    SetLive(true);
    if (IsDesignConfiguration(model_)) {
        runModel_ = model_;
        generalRun_.reset();
        BeginRunCurve(inputs);
        SweepStoppable(kLastSweepTemperature, [&] { RunSweep(inputs, computedTable, *this); });
        return;
    }
    const ModelConfiguration config = ConfigurationOf(inputs);
    // A setting the model cannot take stops the Run before the sweep, with
    // the table and the grid as they were and no curve begun.
    ValidateConfiguration(config);
    runModel_ = model_;
    generalRun_ = config;
    BeginRunCurve(inputs);
    // The general model's row k goes to grid row k, its first four columns
    // to the computed table.
    SweepStoppable(config.temperatures.max, [&] { RunModelSweep(config, modelRows, *this); });
}

void MainWindow::RowReady(int k, const ModelRow& row) {
    computedRows_ = k;
    const ResultRow shown{row.T, row.Ef, row.n, row.p};
    computedTable.Row(k) = shown;
    AddChartPoints(shown);
    WriteGridRow(k, shown);
    SetProgress(0);
}

// The Run again with the window's model and the fields as they are now,
// keeping the charts' zoom.
void MainWindow::RunAgainWithModel() {
    const CarrierInputs inputs = ReadInputs();
    ClearResults();
    SweepWithModel(inputs);
}

void MainWindow::SetLive(bool live) {
    live_ = live;
    if (modelDialog_) modelDialog_->SetLive(live);
}

}  // namespace qv
