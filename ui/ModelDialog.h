#pragma once
// The model dialog: which model a Run computes with. The material (design,
// si, ge, gaas) and its band parameters, each shown with its published
// source until it is changed; the statistics; the temperature range of the
// 100 rows; and the donor and acceptor species: the main window's first
// donor and first acceptor (their level and density stay the main window's
// fields, their degeneracy is set here) and any further ones, each by its
// level or its element's name.
//
// The window is not modal: the main window stays in use while it shows, and
// every change is offered to it at once (settingsEdited), so that after a
// Run the charts follow the settings as they are typed. Settings() reads
// the controls; a control that cannot be read is marked and named in the
// line below the controls, and the window keeps the model it had.

#include <QDialog>
#include <QStringList>
#include <array>

#include "model/Model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace qv {

class Edit;

class ModelDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModelDialog(QWidget* parent = nullptr);

    // A short name of the model, for the main window's title: material,
    // whether its band parameters were changed, statistics, species, range;
    // ModelNameParts gives them one by one.
    static QString ModelName(const ModelConfiguration& settings);
    static QStringList ModelNameParts(const ModelConfiguration& settings);

    // Shows the window, or brings it to the front when it already shows,
    // and gives it the keyboard. When it was hidden, its controls show the
    // settings first (so that entries that were never taken are gone). The
    // first showing is beside the main window where the screen has room,
    // so that the charts stay in sight; later ones where it was left.
    void ShowInFront(const ModelConfiguration& settings);

    // Sets every control from the settings, without settingsEdited.
    void Load(const ModelConfiguration& settings);

    // The texts of the main window's four fields, which the first donor's
    // and acceptor's rows show: donor level, donor density, acceptor level,
    // acceptor density.
    void ShowMainFields(const std::array<QString, 4>& texts);

    // The settings the controls hold, checked as the model checks them; the
    // first donor's and acceptor's level and density are 0. Throws
    // ESettingError naming the first control that cannot be read (which is
    // marked), or EParameterError.
    ModelConfiguration Settings();

    // The line below the controls, in red: why the settings were not taken
    // (ShowProblem), or why the Run with them stopped (ShowRunProblem); with
    // neither, the note saying when a change is computed: at once after a
    // Run (live), or at the next Run.
    void ShowProblem(const QString& message);
    void ShowRunProblem(const QString& message);
    void SetLive(bool live);

    // The controls, in the window's order.
    QComboBox* materialBox;
    // Eg0, alpha, beta, Nc300, its exponent, Nv300, its exponent.
    static constexpr int kBandFieldCount = 7;
    std::array<Edit*, kBandFieldCount> bandEdits{};
    std::array<QLabel*, kBandFieldCount> bandSources{};
    QLabel* boltzmannValue;
    QLabel* boltzmannSource;
    QComboBox* statisticsBox;
    Edit* minTemperatureEdit;
    Edit* maxTemperatureEdit;
    // Columns: kind, level (meV) or element, density, degeneracy, source.
    // The first donor's row comes first, the first acceptor's after the
    // donors.
    QTableWidget* speciesTable;
    QPushButton* addDonorButton;
    QPushButton* addAcceptorButton;
    QPushButton* removeButton;
    QLabel* statusLabel;
    QPushButton* designButton;
    // Shows the band diagram of the newest curve (bandDiagramWanted).
    QPushButton* bandButton;
    QPushButton* closeButton;

    enum Column { kKindColumn, kLevelColumn, kDensityColumn, kDegeneracyColumn, kSourceColumn };

signals:
    // A control was changed by the user (not by Load).
    void settingsEdited();
    // The band diagram's button was pressed.
    void bandDiagramWanted();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    void ShowFirstRowTexts();
    void ConnectControls();
    void Edited();
    void MaterialChosen();
    void AddSpecies(bool donor);
    void RemoveSpecies();
    void SpeciesCellChanged(int column);
    void UpdateBandSources();
    void UpdateSpeciesTexts();
    void UpdateRemoveButton();
    void InsertSpeciesRow(int row, bool donor, const Species* species, bool first);
    MaterialId CurrentMaterial() const;
    double FieldValue(QLineEdit* edit, const QString& name);
    Species SpeciesOfRow(int row, MaterialId material);
    void Mark(QWidget* control);
    void MarkCell(QTableWidgetItem* item);
    void ClearMarks();

    QLabel* levelNote_;
    QLabel* degeneracyNote_;
    std::array<QString, 4> mainFields_;
    bool placed_ = false;
    MaterialId shownMaterial_ = MaterialId::Design;  // whose defaults the controls hold
    bool loading_ = false;                           // Load is setting the controls
    bool live_ = false;
    QString problem_;
    QString runProblem_;
    void ShowStatus();
};

}  // namespace qv
