// The model dialog, as the user meets it: the model menu beside the designed
// ones, the dialog made at its first use and not modal, each material's
// values with their sources, the title that names any model but the
// design's, entries that cannot be taken (shown, never used), the changes
// computed at once after a Run, and the button back to the design's model.

#include "ui/ModelDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "model/Model.h"
#include "platform/qt/Fonts.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/QtTestMain.h"
#include "tests/ui/FixedTexts.h"
#include "tests/ui/WindowFixture.h"
#include "ui/CellText.h"
#include "ui/GuideWindow.h"
#include "ui/MainWindow.h"
#include "widgets/Edit.h"

using qv::MainWindow;
using qv::ModelConfiguration;
using qv::ModelDialog;

namespace {

// The dialog's band fields: Eg0, alpha, beta, Nc300, its exponent, Nv300,
// its exponent.
enum BandField { kEg0, kAlpha, kBeta, kNc300, kNcExponent, kNv300, kNvExponent };

// Ignores the steps of a sweep.
class Rows : public qv::ModelSweepObserver {
public:
    void StepStarted(double) override {}
    void RowReady(int, const qv::ModelRow&) override {}
};

std::vector<qv::ModelRow> SweepOf(const ModelConfiguration& config) {
    std::vector<qv::ModelRow> rows;
    Rows ignore;
    qv::RunModelSweep(config, rows, ignore);
    return rows;
}

// Silicon as the README lists it, with the default inputs as its first
// donor and acceptor (g 2 and 4); the tests add further species.
ModelConfiguration SiliconOfDefaults() { return qv::test::Silicon({39.0, 1e16, 45.0, 1e10}); }

}  // namespace

class ModelDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithTheDesignsModel();
    void modelMenuBesideTheDesignedOnes();
    void madeAtFirstUseAndNotModal();
    void materialValuesAndTheirSources_data();
    void materialValuesAndTheirSources();
    void aChangedValueIsTheUsers();
    void titleNamesAnyModelButTheDesigns_data();
    void titleNamesAnyModelButTheDesigns();
    void entryThatCannotBeTakenIsShownNotUsed_data();
    void entryThatCannotBeTakenIsShownNotUsed();
    void changeAfterARunIsComputedAtOnce();
    void densityTypedInTheTableIsComputedAtEveryKey();
    void fieldsAreTheFirstDonorAndAcceptor();
    void errorOfALiveRunIsShownInTheDialog();
    void beforeARunAChangeWaitsForIt();
    void designButtonPutsEverythingBack();
    void designMenuItemPutsEverythingBack();
    void textsInTheWindowsFace();
    void guideNamesTheItemsAsTheyAre();

private:
    ModelDialog* OpenDialog();
    void Choose(QComboBox* box, int index);
    static void Type(QLineEdit* edit, const QString& text);
    void Run() { window_->runButton->click(); }
    QString Cell(int col, int row) const { return window_->ResultGrid()->Cell(col, row); }
    QTableWidgetItem* SpeciesCell(int row, int column) const {
        return dialog_->speciesTable->item(row, column);
    }

    MainWindow* window_ = nullptr;
    ModelDialog* dialog_ = nullptr;
};

void ModelDialogTest::initTestCase() {
    QLocale::setDefault(QLocale::c());
    qv::UseWindowFonts();
}

void ModelDialogTest::init() { QVERIFY(qv::test::ShowNewMainWindow(window_)); }

void ModelDialogTest::cleanup() {
    dialog_ = nullptr;
    qv::test::DeleteMainWindow(window_);
}

ModelDialog* ModelDialogTest::OpenDialog() {
    window_->modelSettingsAction->trigger();
    dialog_ = window_->findChild<ModelDialog*>();
    return dialog_;
}

// As the keyboard chooses: the arrow keys on the closed box.
void ModelDialogTest::Choose(QComboBox* box, int index) {
    box->setFocus();
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
}

// Replaces the field's text as typing does, key by key.
void ModelDialogTest::Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void ModelDialogTest::startsWithTheDesignsModel() {
    QCOMPARE(window_->windowTitle(), QString("Quorvane"));
    QVERIFY(qv::IsDesignConfiguration(window_->Model()));
    QCOMPARE(window_->Model(), qv::DesignConfiguration());
    QVERIFY(!window_->findChild<ModelDialog*>());
}

// The designed menu bar keeps its two menus (MainWindowTest checks their
// items); the model's menu comes after them, with a key of its own.
void ModelDialogTest::modelMenuBesideTheDesignedOnes() {
    QCOMPARE(window_->mainMenuBar->cornerWidget(Qt::TopRightCorner), window_->modelMenuBar);
    QCOMPARE(window_->modelMenuBar->actions().size(), 1);
    QCOMPARE(window_->modelMenu->title(), QString("モデル(&M)"));
    const QList<QAction*> items = window_->modelMenu->actions();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items[0], window_->modelSettingsAction);
    QCOMPARE(items[1], window_->designModelAction);
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[3], window_->bandDiagramAction);
    QCOMPARE(window_->modelSettingsAction->text(), QString("モデルの設定(&S)..."));
    QCOMPARE(window_->designModelAction->text(), QString("設計のモデルに戻す(&D)"));
    QCOMPARE(window_->bandDiagramAction->text(), QString("バンド図(&B)..."));
    // The menu bars' access keys differ from one another.
    QStringList keys;
    for (const QMenuBar* bar : {window_->mainMenuBar, window_->modelMenuBar})
        for (const QAction* action : bar->actions())
            keys << QKeySequence::mnemonic(action->text()).toString();
    QCOMPARE(keys, (QStringList{"Alt+F", "Alt+H", "Alt+M"}));
    // The menu bar is as high as without the model's menu.
    QCOMPARE(window_->modelMenuBar->height(), window_->mainMenuBar->height());
}

void ModelDialogTest::madeAtFirstUseAndNotModal() {
    QVERIFY(OpenDialog());
    QVERIFY(dialog_->isVisible());
    QVERIFY(!dialog_->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(dialog_->windowTitle(), QString("モデルの設定"));
    // The main window stays in use: a Run while the dialog shows.
    Run();
    QCOMPARE(window_->fermiLevelSeries->Count(), 100);
    dialog_->closeButton->click();
    QVERIFY(!dialog_->isVisible());
    window_->modelSettingsAction->trigger();
    QVERIFY(dialog_->isVisible());
    QCOMPARE(window_->findChildren<ModelDialog*>().size(), 1);
}

void ModelDialogTest::materialValuesAndTheirSources_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<double>>("band");  // Eg0, alpha, beta, Nc300, exponent, Nv300, exponent
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("boltzmann");
    QTest::addColumn<int>("statistics");
    QTest::addColumn<QString>("degeneracy");  // of the first donor and acceptor
    // The design's Nc300 and Nv300: m^1.5 * 4.83e15 * 300^1.5 with m = 0.33
    // and 0.55 (README).
    const double t300 = std::pow(300.0, 1.5);
    const QString design = "設計のモデル";
    QTest::newRow("design") << 0 << QList<double>{1.17, 4.73e-4,
                                                  636,  std::pow(0.33, 1.5) * 4.83e15 * t300,
                                                  1.5,  std::pow(0.55, 1.5) * 4.83e15 * t300,
                                                  1.5}
                            << QStringList(7, design) << "設計のモデル" << 0 << "1 1";
    QTest::newRow("si") << 1 << QList<double>{1.170, 4.73e-4, 636, 2.86e19, 1.58, 3.10e19, 1.85}
                        << QStringList{"Thurmond (1975)", "Thurmond (1975)", "Thurmond (1975)",
                                       "Green (1990)",    "Green (1990)",    "Green (1990)",
                                       "Green (1990)"}
                        << "CODATA 2018" << 1 << "2 4";
    const QStringList szeNg{"Thurmond (1975)", "Thurmond (1975)", "Thurmond (1975)", "Sze & Ng (2007)",
                            "Sze & Ng (2007)", "Sze & Ng (2007)", "Sze & Ng (2007)"};
    QTest::newRow("ge") << 2 << QList<double>{0.7437, 4.774e-4, 235, 1.04e19, 1.5, 6.0e18, 1.5} << szeNg
                        << "CODATA 2018" << 1 << "2 4";
    QTest::newRow("gaas") << 3 << QList<double>{1.519, 5.405e-4, 204, 4.7e17, 1.5, 9.0e18, 1.5} << szeNg
                          << "CODATA 2018" << 1 << "2 4";
}

// Each material's values as the README lists them, each read back from its
// field as typed text would be, beside its source.
void ModelDialogTest::materialValuesAndTheirSources() {
    QFETCH(int, index);
    QFETCH(QList<double>, band);
    QFETCH(QStringList, sources);
    QFETCH(QString, boltzmann);
    QFETCH(int, statistics);
    QFETCH(QString, degeneracy);
    QVERIFY(OpenDialog());
    Choose(dialog_->materialBox, 3 - index);  // a material chosen before, so that each row is a change
    Choose(dialog_->materialBox, index);
    for (int i = 0; i < ModelDialog::kBandFieldCount; ++i) {
        QCOMPARE(dialog_->bandEdits[i]->text().toDouble(), band[i]);
        QCOMPARE(dialog_->bandSources[i]->text(), sources[i]);
    }
    QCOMPARE(dialog_->boltzmannSource->text(), boltzmann);
    QCOMPARE(dialog_->statisticsBox->currentIndex(), statistics);
    QCOMPARE(SpeciesCell(0, ModelDialog::kDegeneracyColumn)->text() + " " +
                 SpeciesCell(1, ModelDialog::kDegeneracyColumn)->text(),
             degeneracy);
    // The window's model is the material's.
    QCOMPARE(window_->Model().band.Eg0, band[kEg0]);
    QCOMPARE(window_->Model().band.Nv300, band[kNv300]);
    QCOMPARE(qv::IsDesignConfiguration(window_->Model()), index == 0);
}

void ModelDialogTest::aChangedValueIsTheUsers() {
    QVERIFY(OpenDialog());
    Choose(dialog_->materialBox, 1);
    Type(dialog_->bandEdits[kNc300], "3e19");
    QCOMPARE(dialog_->bandSources[kNc300]->text(), QString("入力値"));
    QCOMPARE(dialog_->bandSources[kNv300]->text(), QString("Green (1990)"));
    QCOMPARE(window_->Model().band.Nc300, 3e19);
    Type(dialog_->bandEdits[kNc300], "2.86e19");
    QCOMPARE(dialog_->bandSources[kNc300]->text(), QString("Green (1990)"));
}

void ModelDialogTest::titleNamesAnyModelButTheDesigns_data() {
    QTest::addColumn<QString>("material");  // the index of the material box
    QTest::addColumn<int>("field");         // a band field to change, or -1
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("statistics");  // -1: the material's
    QTest::addColumn<QString>("donorG");  // the first donor's degeneracy, or empty
    QTest::addColumn<QString>("range");   // "min max", or empty
    QTest::addColumn<QString>("title");
    QTest::newRow("design") << "0" << -1 << "" << -1 << ""
                            << ""
                            << "Quorvane";
    QTest::newRow("si") << "1" << -1 << "" << -1 << ""
                        << ""
                        << "Quorvane — si、フェルミ・ディラック統計、ドナー 1・アクセプタ 1、10〜1000 K";
    QTest::newRow("gaas, Boltzmann") << "3" << -1 << "" << 0 << ""
                                     << ""
                                     << "Quorvane — gaas、ボルツマン統計、ドナー 1・アクセプタ 1、10〜1000 K";
    QTest::newRow("design, Fermi-Dirac")
        << "0" << -1 << "" << 1 << ""
        << ""
        << "Quorvane — design、フェルミ・ディラック統計、ドナー 1・アクセプタ 1、10〜1000 K";
    QTest::newRow("design, other gap")
        << "0" << int(kEg0) << "1.12" << -1 << ""
        << ""
        << "Quorvane — design (値を変更)、ボルツマン統計、ドナー 1・アクセプタ 1、"
           "10〜1000 K";
    QTest::newRow("design, g 2")
        << "0" << -1 << "" << -1 << "2"
        << ""
        << "Quorvane — design、ボルツマン統計、ドナー 1・アクセプタ 1 (縮退度を変更)、"
           "10〜1000 K";
    QTest::newRow("design, 1 K to 500 K")
        << "0" << -1 << "" << -1 << ""
        << "1 500"
        << "Quorvane — design、ボルツマン統計、ドナー 1・アクセプタ 1、1〜500 K";
    QTest::newRow("design, 10 K to 1000 K again") << "0" << -1 << "" << -1 << ""
                                                  << "10 1000"
                                                  << "Quorvane";
}

void ModelDialogTest::titleNamesAnyModelButTheDesigns() {
    QFETCH(QString, material);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(int, statistics);
    QFETCH(QString, donorG);
    QFETCH(QString, range);
    QFETCH(QString, title);
    QVERIFY(OpenDialog());
    Choose(dialog_->materialBox, material.toInt());
    if (field >= 0) Type(dialog_->bandEdits[field], value);
    if (statistics >= 0) Choose(dialog_->statisticsBox, statistics);
    if (!donorG.isEmpty()) SpeciesCell(0, ModelDialog::kDegeneracyColumn)->setText(donorG);
    if (!range.isEmpty()) {
        Type(dialog_->minTemperatureEdit, range.split(' ')[0]);
        Type(dialog_->maxTemperatureEdit, range.split(' ')[1]);
    }
    QCOMPARE(window_->windowTitle(), title);
}

void ModelDialogTest::entryThatCannotBeTakenIsShownNotUsed_data() {
    QTest::addColumn<int>("field");  // a band field, or -1 for a further donor's density
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("right");  // a text that can be taken
    QTest::newRow("not a number") << int(kEg0) << "1.1x"
                                  << "「Eg0」: '1.1x' は浮動小数点数ではありません"
                                  << "1.12";
    QTest::newRow("not a density of states") << int(kNc300) << "0"
                                             << "「Nc300 (cm^-3)」の値 0 は使えません"
                                             << "1.2e19";
    QTest::newRow("negative density") << -1 << "-1e16"
                                      << "「ドナー 2 の密度 (cm^-3)」の値 -1e+16 は使えません"
                                      << "1e15";
}

// The problem is named below the controls and its control marked; the
// window keeps its model, title and charts until the entry can be taken.
void ModelDialogTest::entryThatCannotBeTakenIsShownNotUsed() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QFETCH(QString, right);
    Run();
    QVERIFY(OpenDialog());
    Choose(dialog_->materialBox, 1);
    dialog_->addDonorButton->click();
    // All but the last key, which makes the entry one that cannot be taken.
    if (field >= 0) Type(dialog_->bandEdits[field], text.chopped(1));
    const ModelConfiguration before = window_->Model();
    const QString title = window_->windowTitle();
    const double ef = window_->fermiLevelSeries->Y(50);
    if (field >= 0)
        QTest::keyClick(dialog_->bandEdits[field], text.back().toLatin1());
    else
        SpeciesCell(1, ModelDialog::kDensityColumn)->setText(text);
    QVERIFY2(dialog_->statusLabel->text().contains(problem), qPrintable(dialog_->statusLabel->text()));
    QVERIFY(dialog_->statusLabel->text().contains("まだ使われていません"));
    QCOMPARE(dialog_->statusLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(window_->Model(), before);
    QCOMPARE(window_->windowTitle(), title);
    QCOMPARE(window_->fermiLevelSeries->Y(50), ef);
    if (field == kEg0)
        QCOMPARE(dialog_->bandEdits[field]->palette().color(QPalette::Base), QColor(255, 214, 214));

    // Put right, it is taken.
    if (field >= 0)
        Type(dialog_->bandEdits[field], right);
    else
        SpeciesCell(1, ModelDialog::kDensityColumn)->setText(right);
    QVERIFY(!dialog_->statusLabel->text().contains("使われていません"));
    QVERIFY(window_->Model() != before);
    if (field == kEg0)
        QCOMPARE(dialog_->bandEdits[field]->palette().color(QPalette::Base),
                 QPalette().color(QPalette::Base));
}

// After a Run, each change computes it again with the window's model: the
// charts and the grid show the general model's rows of the configuration.
void ModelDialogTest::changeAfterARunIsComputedAtOnce() {
    Run();
    QVERIFY(OpenDialog());
    Choose(dialog_->materialBox, 1);
    dialog_->addDonorButton->click();  // phosphorus, 45 meV, density 0
    QCOMPARE(SpeciesCell(1, ModelDialog::kLevelColumn)->text(), QString("P"));
    QCOMPARE(SpeciesCell(1, ModelDialog::kSourceColumn)->text(), QString("Ahmed (2007)"));
    SpeciesCell(1, ModelDialog::kDensityColumn)->setText("1e17");

    ModelConfiguration expected = SiliconOfDefaults();
    expected.donors.push_back({45.0, 1e17, 2.0});
    QCOMPARE(window_->ConfigurationOf({39, 1e16, 45, 1e10}), expected);
    const std::vector<qv::ModelRow> rows = SweepOf(expected);
    QCOMPARE(window_->fermiLevelSeries->Count(), 100);
    for (int k = 1; k <= 100; ++k) {
        const qv::ModelRow& row = rows[static_cast<std::size_t>(k - 1)];
        // The series keeps its points in ascending 1000/T: row 100 first.
        QCOMPARE(window_->fermiLevelSeries->Y(100 - k), row.Ef);
        QCOMPARE(window_->electronSeries->Y(100 - k), row.n);
        QCOMPARE(Cell(3, k), QString::fromStdString(qv::FormatCell(row.p, ".")));
    }
    QCOMPARE(window_->modelRows, rows);
}

// A density typed into a further species' cell is computed at every key,
// before the cell is left.
void ModelDialogTest::densityTypedInTheTableIsComputedAtEveryKey() {
    Run();
    QVERIFY(OpenDialog());
    Choose(dialog_->materialBox, 1);
    dialog_->addDonorButton->click();
    QTableWidget* table = dialog_->speciesTable;
    table->setCurrentCell(1, ModelDialog::kDensityColumn);
    table->editItem(SpeciesCell(1, ModelDialog::kDensityColumn));
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()));
    QVERIFY(editor);
    editor->selectAll();
    QList<double> densities;
    for (const QChar c : QString("5e17")) {
        QTest::keyClick(editor, c.toLatin1());
        if (window_->Model().donors.size() == 2) densities << window_->Model().donors[1].density;
    }
    QCOMPARE(densities, (QList<double>{5, 5, 50, 5e17}));  // "5e" cannot be taken
    // Keys typed inside the text land where the cursor is, key after key.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClicks(editor, "12");
    QCOMPARE(editor->text(), QString("125e17"));
    QCOMPARE(editor->cursorPosition(), 2);
    QCOMPARE(window_->Model().donors[1].density, 1.25e19);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(window_->Model().donors[1].density, 5e17);
    // Freeze-out moved: at 50 K (row 5) more electrons than with the first
    // donor alone, as the model has it.
    ModelConfiguration alone = SiliconOfDefaults();
    alone.donors.push_back({45.0, 0.0, 2.0});
    ModelConfiguration both = alone;
    both.donors[1].density = 5e17;
    QCOMPARE(window_->electronSeries->Y(95), SweepOf(both)[4].n);
    QVERIFY(window_->electronSeries->Y(95) > 2 * SweepOf(alone)[4].n);
}

// The four fields are the first donor and acceptor: the dialog shows them,
// and while it shows a change of them is computed at once.
void ModelDialogTest::fieldsAreTheFirstDonorAndAcceptor() {
    QVERIFY(OpenDialog());
    QCOMPARE(SpeciesCell(0, ModelDialog::kKindColumn)->text(), QString("ドナー 1"));
    QCOMPARE(SpeciesCell(0, ModelDialog::kLevelColumn)->text(), QString("39"));
    QCOMPARE(SpeciesCell(0, ModelDialog::kDensityColumn)->text(), QString("1e16"));
    QCOMPARE(SpeciesCell(1, ModelDialog::kKindColumn)->text(), QString("アクセプタ 1"));
    QCOMPARE(SpeciesCell(1, ModelDialog::kDensityColumn)->text(), QString("1e10"));
    QVERIFY(!(SpeciesCell(0, ModelDialog::kDensityColumn)->flags() & Qt::ItemIsEditable));
    Choose(dialog_->materialBox, 1);
    Run();
    Type(window_->donorDensityEdit, "1e14");
    QCOMPARE(SpeciesCell(0, ModelDialog::kDensityColumn)->text(), QString("1e14"));
    ModelConfiguration expected = SiliconOfDefaults();
    expected.donors[0].density = 1e14;
    QCOMPARE(window_->fermiLevelSeries->Y(0), SweepOf(expected).back().Ef);

    // With the dialog closed, the fields wait for Run as designed.
    dialog_->closeButton->click();
    Type(window_->donorDensityEdit, "1e16");
    QCOMPARE(window_->fermiLevelSeries->Y(0), SweepOf(expected).back().Ef);
}

// A live Run that stops says why in the dialog; no error box interrupts the
// typing. The rows computed before stay, as after a Run that stops.
void ModelDialogTest::errorOfALiveRunIsShownInTheDialog() {
    Run();
    QVERIFY(OpenDialog());
    qv::test::FailIfModalShown<QMessageBox>();
    Type(window_->donorDensityEdit, "3e19");  // the designed model: no Fermi level from 180 K on
    QVERIFY2(dialog_->statusLabel->text().contains("180 K から 1000 K までは計算されていない"),
             qPrintable(dialog_->statusLabel->text()));
    QCOMPARE(window_->fermiLevelSeries->Count(), 17);
    QCOMPARE(Cell(0, 18), QString());
    Type(window_->donorDensityEdit, "1e16");
    QCOMPARE(window_->fermiLevelSeries->Count(), 100);
    QCOMPARE(dialog_->statusLabel->text(), QString("変更はすぐに計算し直して、グラフと表に表示します。"));
}

void ModelDialogTest::beforeARunAChangeWaitsForIt() {
    QVERIFY(OpenDialog());
    QCOMPARE(dialog_->statusLabel->text(), QString("変更は次の「実行！」から使われます。"));
    Choose(dialog_->materialBox, 2);
    QCOMPARE(window_->fermiLevelSeries->Count(), 0);
    Run();
    QCOMPARE(window_->RunModel()->material, qv::MaterialId::Ge);
    QCOMPARE(dialog_->statusLabel->text(), QString("変更はすぐに計算し直して、グラフと表に表示します。"));
    window_->clearButton->click();
    QCOMPARE(dialog_->statusLabel->text(), QString("変更は次の「実行！」から使われます。"));
    Choose(dialog_->materialBox, 3);
    QCOMPARE(window_->fermiLevelSeries->Count(), 0);
}

void ModelDialogTest::designButtonPutsEverythingBack() {
    Run();
    QVERIFY(OpenDialog());
    Choose(dialog_->materialBox, 1);
    Type(dialog_->bandEdits[kBeta], "600");
    Choose(dialog_->statisticsBox, 0);
    dialog_->addAcceptorButton->click();
    Type(dialog_->minTemperatureEdit, "1");
    QVERIFY(window_->windowTitle() != QString("Quorvane"));
    Run();
    QVERIFY(Cell(1, 30) != QString("0.964907118620781"));
    dialog_->designButton->click();
    QCOMPARE(window_->windowTitle(), QString("Quorvane"));
    QCOMPARE(window_->Model(), qv::DesignConfiguration());
    QCOMPARE(dialog_->materialBox->currentIndex(), 0);
    QCOMPARE(dialog_->speciesTable->rowCount(), 2);
    QCOMPARE(dialog_->minTemperatureEdit->text(), QString("10"));
    // The designed Run's values (MainWindowCommandsTest).
    QCOMPARE(Cell(1, 30), QString("0.964907118620781"));
    QCOMPARE(Cell(3, 2), QString("7.23803920778795E-273"));
}

void ModelDialogTest::designMenuItemPutsEverythingBack() {
    QVERIFY(OpenDialog());
    Choose(dialog_->materialBox, 3);
    dialog_->closeButton->click();
    QCOMPARE(window_->Model().material, qv::MaterialId::GaAs);
    window_->designModelAction->trigger();
    QCOMPARE(window_->windowTitle(), QString("Quorvane"));
    QCOMPARE(window_->Model(), qv::DesignConfiguration());
    window_->modelSettingsAction->trigger();
    QCOMPARE(dialog_->materialBox->currentIndex(), 0);
}

// Like the main window's, the dialog's own texts are drawn with its face
// alone: every character must be in it.
void ModelDialogTest::textsInTheWindowsFace() {
    QVERIFY(OpenDialog());
    for (int material = 0; material < 4; ++material) {
        Choose(dialog_->materialBox, material);
        dialog_->addDonorButton->click();
        int checked = 0;
        const QStringList missing = qv::test::CharactersMissingFromTheirFace(*dialog_, checked);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(" ")));
        QVERIFY(checked > 200);
    }
    QVERIFY(dialog_->font().styleStrategy() & QFont::NoFontMerging);
    int checked = 0;
    QCOMPARE(qv::test::CharactersMissingFromTheirFace(*window_, checked), QStringList());
}

// The guide's section on the model menu names its items and the dialog's
// buttons as they are.
void ModelDialogTest::guideNamesTheItemsAsTheyAre() {
    QVERIFY(OpenDialog());
    const QString guide = qv::GuideWindow::GuideHtml();
    const auto withoutKey = [](QString text) { return text.remove(QRegularExpression("\\(&.\\)")); };
    QCOMPARE(withoutKey(window_->modelMenu->title()), QString("モデル"));
    for (const QString& text :
         {withoutKey(window_->modelSettingsAction->text()), withoutKey(window_->designModelAction->text()),
          withoutKey(dialog_->addDonorButton->text()), withoutKey(dialog_->addAcceptorButton->text()),
          QString("モデル &gt; ") + withoutKey(window_->modelSettingsAction->text())})
        QVERIFY2(guide.contains(text), qPrintable(text));
}

QV_QTEST_CLASS(ModelDialogTest)
#include "ModelDialogTest.moc"
