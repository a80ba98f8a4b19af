/*
 * Builds and runs the non-modal model dialog: a material and statistics choice, seven band
 * parameter fields, a temperature range and a table of donors and acceptors, which Settings reads
 * back into a ModelConfiguration. Load fills every control from a configuration while the loading_
 * flag is set, so that these changes raise no edit. After that, every user edit goes through
 * Edited, which refreshes the source labels and emits settingsEdited so the owner can read
 * Settings at once. The table's first donor and acceptor rows show the main window's four fields,
 * which the owner passes in with ShowMainFields, and they hold no level or density of their own.
 * Reading stops at the first bad value, marks its control and throws ESettingError; ShowStatus
 * then picks which of the problem texts or the live note the status line shows.
 */
#include "ui/ModelDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "model/Sweep.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Guard.h"
#include "platform/qt/Locale.h"
#include "ui/DialogPlace.h"
#include "ui/InputText.h"
#include "ui/ModelErrors.h"
#include "widgets/Edit.h"

namespace qv {

namespace {

// The window keeps the rows of its grid and of the result file.
constexpr int kRowCount = ResultTable::kRowCount;

// Ordered like the material box's items and their names in BuildControls: an index into the box is
// an index here, in Load, in CurrentMaterial and in the constructor's item loop.
constexpr std::array<MaterialId, 4> kMaterials{MaterialId::Design, MaterialId::Si, MaterialId::Ge,
                                               MaterialId::GaAs};

// What a species row's kind cell holds beside its name.
constexpr int kDonorRole = Qt::UserRole;      // a donor, not an acceptor
// A row with this role set has fixed level and density cells, filled from the main window's
// fields, cannot be removed, and is read only for its degeneracy.
constexpr int kFirstRole = Qt::UserRole + 1;  // the main window's first donor or acceptor

// A field's background while its text cannot be taken.
const QColor kMarkColour(255, 214, 214);

// Copies exactly size() bytes as UTF-8, so the view need not end in a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The number a text stands for in the user's locale, or nothing.
std::optional<double> NumberOf(const QString& text) {
    // Any failure that NumberTyped reports as an Exception becomes an empty result; callers
    // compare the result with a double, and an empty result never equals one.
    try {
        return NumberTyped(text);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// The band parameters in the order of the dialog's fields.
std::array<double, ModelDialog::kBandFieldCount> BandValues(const BandParameters& b) {
    // Kept in step with BandFieldNames, the units in BuildControls and the read-back in Settings,
    // which all index the seven fields in this order.
    return {b.Eg0, b.alpha, b.beta, b.Nc300, b.ncExponent, b.Nv300, b.nvExponent};
}

// The band parameters' names as the dialog shows them.
std::array<QString, ModelDialog::kBandFieldCount> BandFieldNames() {
    return {ModelDialog::tr("Eg0"), ModelDialog::tr("α"),     ModelDialog::tr("β"), ModelDialog::tr("Nc300"),
            ModelDialog::tr("γc"),  ModelDialog::tr("Nv300"), ModelDialog::tr("γv")};
}

// Fields 0 to 2 (Eg0, α, β) take the gap's source, and fields 3 to 6 take the densities of states'
// source.
Source BandFieldSource(const Material& m, int field) { return field < 3 ? m.gapSource : m.densitySource; }

// The species' element when the text names a dopant of that kind in the
// material.
const Dopant* DopantNamed(MaterialId material, const QString& text, bool donor) {
    // The text is trimmed before the lookup, and a dopant of the other kind counts as no match, so
    // an acceptor's name typed in a donor row is read as a number or rejected.
    const Dopant* dopant = FindDopant(material, text.trimmed().toStdString());
    return dopant && dopant->donor == donor ? dopant : nullptr;
}

// In the material's own order, which the notes and error texts list; empty when the material has
// no dopant of that kind.
QStringList DopantNames(MaterialId material, bool donor) {
    QStringList names;
    for (const Dopant& d : DopantsOf(material))
        if (d.donor == donor) names << Text(d.name);
    return names;
}

// A table cell's editor hands its text to the table at every key, so that
// a change is computed while it is typed, not only when the cell is left.
class LiveCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only plain line editors are hooked; any other editor is returned just as the base
        // delegate made it.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setFont(WithFallbackFonts(line->font()));
            // createEditor is const, but connect needs a non-const receiver and commitData is a
            // non-const signal.
            auto* self = const_cast<LiveCellDelegate*>(this);
            // Each commit sets the item's text, which raises cellChanged and, through it,
            // SpeciesCellChanged and Edited while the user is still typing.
            connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        }
        return editor;
    }

    // The table gives the editor the cell's text again whenever the cell
    // changes, also when the editor's own text just went there: setting
    // the same text would move the cursor to the end between two keys.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // For example, typing 5 after 1e1 commits 1e15; the table then hands back 1e15, which
        // equals the editor's text, so the editor and its cursor are left alone.
        if (auto* line = qobject_cast<QLineEdit*>(editor);
            line && line->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }
};

// Without ItemIsEditable, the user cannot edit the kind cell, the source cell, or the level and
// density cells of the first rows.
QTableWidgetItem* FixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

ModelDialog::ModelDialog(QWidget* parent) : QDialog(parent) {
    // Its own texts, like the main window's, are drawn with the face alone;
    // what the user types keeps the fallback fonts.
    setFont(FixedTextFont());
    setWindowTitle(tr("モデルの設定"));
    setModal(false);
    BuildControls();
    ConnectControls();
    // Loads the design's configuration so the controls, the table and the notes all hold something
    // before ShowInFront loads the window's own model.
    Load(DesignConfiguration());
}

// Joins the four parts with the Japanese comma for the window's title; curve names join
// ModelNameParts with ", " instead.
QString ModelDialog::ModelName(const ModelConfiguration& settings) {
    return ModelNameParts(settings).join(tr("、"));
}

QStringList ModelDialog::ModelNameParts(const ModelConfiguration& settings) {
    const Material& m = MaterialFor(settings.material);
    QString material = Text(m.name);
    // The whole band, Boltzmann constant included, is compared with the material's; any one
    // differing value tags the material as changed.
    if (settings.band != m.band) material = tr("%1 (値を変更)").arg(material);
    const QString statistics =
        settings.statistics == Statistics::Boltzmann ? tr("ボルツマン統計") : tr("フェルミ・ディラック統計");
    QString species =
        tr("ドナー %1・アクセプタ %2").arg(settings.donors.size()).arg(settings.acceptors.size());
    bool ownDegeneracy = false;
    // A single species whose degeneracy differs from its kind's default is enough to tag the
    // counts.
    for (const Species& d : settings.donors) ownDegeneracy |= d.degeneracy != m.donorDegeneracy;
    for (const Species& a : settings.acceptors) ownDegeneracy |= a.degeneracy != m.acceptorDegeneracy;
    if (ownDegeneracy) species = tr("%1 (縮退度を変更)").arg(species);
    const QString range =
        tr("%1〜%2 K").arg(InputText(settings.temperatures.min), InputText(settings.temperatures.max));
    // Always four parts, in this order: material, statistics, species counts and temperature
    // range.
    return {material, statistics, species, range};
}

void ModelDialog::BuildControls() {
    materialBox = new QComboBox;
    // Indexed like kMaterials, so each item pairs a material's name with its name in this list.
    const std::array<QString, 4> materialNames{tr("設計のシリコン"), tr("シリコン"), tr("ゲルマニウム"),
                                               tr("ヒ化ガリウム")};
    for (std::size_t i = 0; i < kMaterials.size(); ++i)
        materialBox->addItem(tr("%1 (%2)").arg(Text(MaterialFor(kMaterials[i]).name), materialNames[i]));
    auto* materialLabel = new QLabel(tr("材料(&M):"));
    materialLabel->setBuddy(materialBox);
    statisticsBox = new QComboBox;
    statisticsBox->addItems({tr("ボルツマン統計"), tr("フェルミ・ディラック統計")});
    auto* statisticsLabel = new QLabel(tr("統計(&S):"));
    statisticsLabel->setBuddy(statisticsBox);
    auto* materialRow = new QHBoxLayout;
    materialRow->addWidget(materialLabel);
    materialRow->addWidget(materialBox);
    materialRow->addSpacing(16);
    materialRow->addWidget(statisticsLabel);
    materialRow->addWidget(statisticsBox);
    materialRow->addStretch();

    // The band parameters in two columns, the gap's and the densities of
    // states': each with its name and unit, its field and its source.
    auto* bandGroup = new QGroupBox(tr("バンドのパラメータ"));
    auto* bandGrid = new QGridLayout(bandGroup);
    bandGrid->setVerticalSpacing(4);
    bandGrid->addWidget(
        new QLabel(tr("Eg(T) = Eg0 - αT^2/(T + β)、Nc(T) = Nc300 (T/300)^γc、Nv(T) = Nv300 (T/300)^γv")), 0,
        0, 1, 7);
    const auto names = BandFieldNames();
    const std::array<QString, kBandFieldCount> units{tr("[eV]"), tr("[eV/K]"),  tr("[K]"), tr("[cm^-3]"),
                                                     QString(),  tr("[cm^-3]"), QString()};
    // Fields 0 to 2 go down the left group of columns and fields 3 to 6 down the right one.
    constexpr int kGapFields = 3;
    for (int i = 0; i < kBandFieldCount; ++i) {
        bandEdits[i] = new Edit;
        bandEdits[i]->setObjectName(QStringLiteral("bandEdit%1").arg(i));
        // Wide enough for a density in all its digits.
        bandEdits[i]->setMinimumWidth(
            bandEdits[i]->fontMetrics().horizontalAdvance(QStringLiteral("0.0000000000000000e+00")));
        bandSources[i] = new QLabel;
        auto* name = new QLabel(units[i].isEmpty() ? names[i] : tr("%1 %2").arg(names[i], units[i]));
        name->setBuddy(bandEdits[i]);
        // For example, field 4 (γc) lands at row 1 + 4 − 3 = 2, column 4. The gap's three fields
        // fill rows 1 to 3 at column 0, which leaves row 4 on the left for k.
        const int row = 1 + (i < kGapFields ? i : i - kGapFields);
        const int col = i < kGapFields ? 0 : 4;
        bandGrid->addWidget(name, row, col);
        bandGrid->addWidget(bandEdits[i], row, col + 1);
        bandGrid->addWidget(bandSources[i], row, col + 2);
    }
    boltzmannValue = new QLabel;
    boltzmannSource = new QLabel;
    // k is shown but not edited: Settings takes it from the material, so it gets a label and no
    // field.
    bandGrid->addWidget(new QLabel(tr("k [eV/K]")), 4, 0);
    bandGrid->addWidget(boltzmannValue, 4, 1);
    bandGrid->addWidget(boltzmannSource, 4, 2);
    // Column 3 is an empty gap between the two groups, and the stretch goes to the source columns
    // 2 and 6.
    bandGrid->setColumnMinimumWidth(3, 12);
    bandGrid->setColumnStretch(2, 1);
    bandGrid->setColumnStretch(6, 1);

    minTemperatureEdit = new Edit;
    maxTemperatureEdit = new Edit;
    auto* rangeLabel = new QLabel(tr("温度範囲(&T):"));
    rangeLabel->setBuddy(minTemperatureEdit);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(rangeLabel);
    rangeRow->addWidget(minTemperatureEdit);
    rangeRow->addWidget(new QLabel(tr("K から")));
    rangeRow->addWidget(maxTemperatureEdit);
    // The count of points is fixed at kRowCount, which Settings also writes into
    // temperatures.count.
    rangeRow->addWidget(new QLabel(tr("K まで %1 点").arg(kRowCount)));
    rangeRow->addStretch();

    // The species.
    auto* speciesGroup = new QGroupBox(tr("ドナーとアクセプタ"));
    speciesTable = new QTableWidget(0, 5);
    speciesTable->setHorizontalHeaderLabels(
        {tr("種類"), tr("準位 [meV] か元素"), tr("密度 [cm^-3]"), tr("縮退度 g"), tr("出典")});
    speciesTable->verticalHeader()->hide();
    speciesTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    speciesTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed starts editing with the first key typed on a selected cell.
    speciesTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    speciesTable->setItemDelegate(new LiveCellDelegate(speciesTable));
    // The cells get the fallback fonts for typed text, while the header keeps the dialog's own
    // font.
    speciesTable->setFont(WithFallbackFonts(font()));
    speciesTable->horizontalHeader()->setFont(font());
    speciesTable->horizontalHeader()->setStretchLastSection(true);
    // Fixed widths for the kind, level, density and degeneracy columns; the source column
    // stretches to the table's edge.
    const std::array<int, 4> widths{90, 130, 110, 70};
    for (std::size_t col = 0; col < widths.size(); ++col)
        speciesTable->setColumnWidth(static_cast<int>(col), widths[col]);
    addDonorButton = new QPushButton(tr("ドナーを追加(&N)"));
    addAcceptorButton = new QPushButton(tr("アクセプタを追加(&A)"));
    removeButton = new QPushButton(tr("削除(&R)"));
    auto* speciesButtons = new QHBoxLayout;
    speciesButtons->addWidget(addDonorButton);
    speciesButtons->addWidget(addAcceptorButton);
    speciesButtons->addWidget(removeButton);
    speciesButtons->addStretch();
    levelNote_ = new QLabel;
    levelNote_->setWordWrap(true);
    degeneracyNote_ = new QLabel;
    auto* speciesLayout = new QVBoxLayout(speciesGroup);
    speciesLayout->addWidget(speciesTable);
    speciesLayout->addLayout(speciesButtons);
    speciesLayout->addWidget(levelNote_);
    speciesLayout->addWidget(degeneracyNote_);

    statusLabel = new QLabel;
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setWordWrap(true);
    // A problem names what the user typed.
    statusLabel->setFont(WithFallbackFonts(font()));

    designButton = new QPushButton(tr("設計のモデルに戻す(&D)"));
    bandButton = new QPushButton(tr("バンド図(&B)..."));
    closeButton = new QPushButton(tr("閉じる"));
    // Enter in a field presses nothing: every change applies as it is typed.
    for (QPushButton* button :
         {addDonorButton, addAcceptorButton, removeButton, designButton, bandButton, closeButton})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(designButton);
    buttons->addStretch();
    buttons->addWidget(bandButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(materialRow);
    layout->addWidget(bandGroup);
    layout->addLayout(rangeRow);
    layout->addWidget(speciesGroup, 1);
    layout->addWidget(statusLabel);
    layout->addLayout(buttons);
}

void ModelDialog::ConnectControls() {
    // One guarded callable shared by every connection whose change needs nothing beyond Edited.
    const auto edited = Guarded([this] { Edited(); });
    // A material choice goes through MaterialChosen instead, which rewrites the band fields before
    // calling Edited. activated fires only for the user's choices, not for Load's setCurrentIndex.
    connect(materialBox, &QComboBox::activated, this, Guarded([this] { MaterialChosen(); }));
    // textEdited, unlike textChanged, fires only for typing, so the setText calls in Load and
    // MaterialChosen reach none of these connections.
    for (Edit* edit : bandEdits) connect(edit, &QLineEdit::textEdited, this, edited);
    connect(statisticsBox, &QComboBox::activated, this, edited);
    connect(minTemperatureEdit, &QLineEdit::textEdited, this, edited);
    connect(maxTemperatureEdit, &QLineEdit::textEdited, this, edited);
    // The row is ignored: only the column decides whether the level's source text needs
    // refreshing.
    connect(speciesTable, &QTableWidget::cellChanged, this, [this](int, int column) {
        auto changed = [this, column] { SpeciesCellChanged(column); };
        RunGuarded(changed);
    });
    connect(speciesTable, &QTableWidget::itemSelectionChanged, this,
            Guarded([this] { UpdateRemoveButton(); }));
    connect(addDonorButton, &QPushButton::clicked, this, Guarded([this] { AddSpecies(true); }));
    connect(addAcceptorButton, &QPushButton::clicked, this, Guarded([this] { AddSpecies(false); }));
    connect(removeButton, &QPushButton::clicked, this, Guarded([this] { RemoveSpecies(); }));
    // Load raises no edit, so the design's settings are announced explicitly afterwards.
    connect(designButton, &QPushButton::clicked, this, Guarded([this] {
                Load(DesignConfiguration());
                emit settingsEdited();
            }));
    connect(bandButton, &QPushButton::clicked, this, &ModelDialog::bandDiagramWanted);
    // reject hides the dialog and so passes through hideEvent; settings already taken stay taken.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ModelDialog::ShowInFront(const ModelConfiguration& settings) {
    // A dialog that is already showing keeps what the user typed, even a value not yet taken; only
    // a hidden dialog is reloaded from the given settings.
    if (isHidden()) {
        Load(settings);
        materialBox->setFocus();
    }
    // The dialog is placed beside its owner only at its first showing; later showings are left to
    // whatever hideEvent kept.
    if (!placed_) {
        placed_ = true;
        adjustSize();
        // Right of the main window, else left of it.
        PlaceBesideOwner(*this, {Beside::Right, Beside::Left});
    }
    show();
    raise();
    activateWindow();
}

void ModelDialog::hideEvent(QHideEvent* event) {
    KeepPlaceForNextShowing(*this, *event);
    QDialog::hideEvent(event);
}

void ModelDialog::Load(const ModelConfiguration& settings) {
    // loading_ stays set while the controls and rows are rebuilt, so the cellChanged signal of
    // every inserted item returns early in SpeciesCellChanged.
    loading_ = true;
    shownMaterial_ = settings.material;
    materialBox->setCurrentIndex(static_cast<int>(
        std::find(kMaterials.begin(), kMaterials.end(), settings.material) - kMaterials.begin()));
    const auto values = BandValues(settings.band);
    for (int i = 0; i < kBandFieldCount; ++i) bandEdits[i]->setText(InputText(values[i]));
    boltzmannValue->setText(InputText(settings.band.boltzmann));
    statisticsBox->setCurrentIndex(settings.statistics == Statistics::Boltzmann ? 0 : 1);
    minTemperatureEdit->setText(InputText(settings.temperatures.min));
    maxTemperatureEdit->setText(InputText(settings.temperatures.max));

    // Donors go in first, then acceptors, and each kind's first row gets the first role.
    // AddSpecies keeps donors above acceptors, and Settings reads the rows in table order.
    speciesTable->setRowCount(0);
    for (std::size_t i = 0; i < settings.donors.size(); ++i)
        InsertSpeciesRow(speciesTable->rowCount(), true, &settings.donors[i], i == 0);
    for (std::size_t i = 0; i < settings.acceptors.size(); ++i)
        InsertSpeciesRow(speciesTable->rowCount(), false, &settings.acceptors[i], i == 0);
    loading_ = false;

    // These run after loading_ is cleared; each one that changes cells saves and sets the flag
    // itself.
    ShowFirstRowTexts();
    ClearMarks();
    UpdateBandSources();
    UpdateSpeciesTexts();
    UpdateRemoveButton();
    ShowProblem(QString());
}

// A species row: its kind, level, density, degeneracy and source. The first
// donor's and acceptor's level and density are the main window's.
void ModelDialog::InsertSpeciesRow(int row, bool donor, const Species* species, bool first) {
    // The previous flag is restored rather than cleared, so a call from Load, where the flag is
    // already set, leaves it set.
    const bool wasLoading = loading_;
    loading_ = true;
    speciesTable->insertRow(row);
    QTableWidgetItem* kind = FixedItem(QString());
    kind->setData(kDonorRole, donor);
    kind->setData(kFirstRole, first);
    speciesTable->setItem(row, kKindColumn, kind);
    // For a first row, species is read only for its degeneracy; ShowFirstRowTexts fills the level
    // and density.
    if (first) {
        for (int col : {kLevelColumn, kDensityColumn}) {
            QTableWidgetItem* item = FixedItem(QString());
            // Drawn in the disabled text colour to show that these values belong to the main
            // window.
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            item->setToolTip(tr("主ウィンドウの入力欄の値です"));
            speciesTable->setItem(row, col, item);
        }
    } else {
        speciesTable->setItem(row, kLevelColumn, new QTableWidgetItem(InputText(species->meV)));
        speciesTable->setItem(row, kDensityColumn, new QTableWidgetItem(InputText(species->density)));
    }
    speciesTable->setItem(row, kDegeneracyColumn, new QTableWidgetItem(InputText(species->degeneracy)));
    speciesTable->setItem(row, kSourceColumn, FixedItem(QString()));
    loading_ = wasLoading;
}

void ModelDialog::ShowMainFields(const std::array<QString, 4>& texts) {
    // Kept so that Load and ShowFirstRowTexts can refill the first rows after the table is
    // rebuilt.
    mainFields_ = texts;
    ShowFirstRowTexts();
}

void ModelDialog::ShowFirstRowTexts() {
    const bool wasLoading = loading_;
    loading_ = true;
    for (int row = 0; row < speciesTable->rowCount(); ++row) {
        const QTableWidgetItem* kind = speciesTable->item(row, kKindColumn);
        if (!kind->data(kFirstRole).toBool()) continue;
        // mainFields_ holds the donor's level and density at indices 0 and 1, and the acceptor's
        // at 2 and 3.
        const std::size_t first = kind->data(kDonorRole).toBool() ? 0 : 2;
        speciesTable->item(row, kLevelColumn)->setText(mainFields_[first]);
        speciesTable->item(row, kDensityColumn)->setText(mainFields_[first + 1]);
    }
    loading_ = wasLoading;
}

MaterialId ModelDialog::CurrentMaterial() const {
    // A current index of -1, when the box has no current item, reads as the first material.
    return kMaterials.at(static_cast<std::size_t>(std::max(0, materialBox->currentIndex())));
}

void ModelDialog::Edited() {
    // Changes made under loading_ never reach the owner.
    if (loading_) return;
    UpdateBandSources();
    emit settingsEdited();
}

// A material chosen: its band parameters and statistics replace those
// shown, and a degeneracy factor that was the former material's default
// becomes the new one's.
void ModelDialog::MaterialChosen() {
    const MaterialId chosen = CurrentMaterial();
    // activated also fires when the shown material is picked again, which changes nothing.
    if (chosen == shownMaterial_) return;
    const Material& before = MaterialFor(shownMaterial_);
    const Material& after = MaterialFor(chosen);
    // Set while the degeneracy cells are rewritten, so their cellChanged signals are ignored; a
    // single Edited follows at the end.
    loading_ = true;
    const auto values = BandValues(after.band);
    for (int i = 0; i < kBandFieldCount; ++i) bandEdits[i]->setText(InputText(values[i]));
    boltzmannValue->setText(InputText(after.band.boltzmann));
    statisticsBox->setCurrentIndex(after.statistics == Statistics::Boltzmann ? 0 : 1);
    for (int row = 0; row < speciesTable->rowCount(); ++row) {
        const bool donor = speciesTable->item(row, kKindColumn)->data(kDonorRole).toBool();
        QTableWidgetItem* g = speciesTable->item(row, kDegeneracyColumn);
        const std::optional<double> value = NumberOf(g->text());
        // A cell that is not a number, or that holds any other value, is the user's choice and is
        // kept. A donor cell equal to the old donor default takes the new donor default; one
        // holding a different number keeps it.
        if (value == (donor ? before.donorDegeneracy : before.acceptorDegeneracy))
            g->setText(InputText(donor ? after.donorDegeneracy : after.acceptorDegeneracy));
    }
    // Updated before Edited, so the next choice is compared with this material's defaults.
    shownMaterial_ = chosen;
    loading_ = false;
    UpdateSpeciesTexts();
    Edited();
}

// A further donor goes after the last donor, a further acceptor last; its
// level is the material's first dopant of its kind when it has one by name,
// its density 0 and its degeneracy the material's default. Its level is
// then edited.
void ModelDialog::AddSpecies(bool donor) {
    const MaterialId material = CurrentMaterial();
    const Material& m = MaterialFor(material);
    int row = speciesTable->rowCount();
    // Donors fill the top rows, so a new donor goes to the first row that is not a donor and an
    // acceptor goes to the end. With two donors and one acceptor, a new donor lands at row 2 and a
    // new acceptor at row 3.
    if (donor) {
        row = 0;
        while (row < speciesTable->rowCount() &&
               speciesTable->item(row, kKindColumn)->data(kDonorRole).toBool())
            ++row;
    }
    // Level and density start at 0; the level's text is replaced just below.
    const Species species{0.0, 0.0, donor ? m.donorDegeneracy : m.acceptorDegeneracy};
    InsertSpeciesRow(row, donor, &species, false);
    const QStringList names = DopantNames(material, donor);
    // The name is set without raising an edit; the single Edited at the end reports the new row.
    loading_ = true;
    speciesTable->item(row, kLevelColumn)->setText(names.isEmpty() ? QString() : names.front());
    loading_ = false;
    UpdateSpeciesTexts();
    speciesTable->setCurrentCell(row, kLevelColumn);
    // Opens the level cell's editor so the user can type over the dopant name.
    speciesTable->editItem(speciesTable->item(row, kLevelColumn));
    Edited();
}

void ModelDialog::RemoveSpecies() {
    const int row = speciesTable->currentRow();
    // With no row selected, or with a first row, which belongs to the main window's fields,
    // nothing is removed.
    if (row < 0 || speciesTable->item(row, kKindColumn)->data(kFirstRole).toBool()) return;
    speciesTable->removeRow(row);
    UpdateSpeciesTexts();
    UpdateRemoveButton();
    Edited();
}

void ModelDialog::SpeciesCellChanged(int column) {
    if (loading_) return;
    // Only the level column can switch a row's source between a dopant's source and 入力値.
    if (column == kLevelColumn) UpdateSpeciesTexts();
    Edited();
}

void ModelDialog::UpdateRemoveButton() {
    const int row = speciesTable->currentRow();
    // Matches the check in RemoveSpecies, so the button is off exactly when removing would do
    // nothing.
    removeButton->setEnabled(row >= 0 && !speciesTable->item(row, kKindColumn)->data(kFirstRole).toBool());
}

// Each band parameter's source: the material's while the field holds the
// material's value, else the user's.
void ModelDialog::UpdateBandSources() {
    const Material& m = MaterialFor(CurrentMaterial());
    const auto values = BandValues(m.band);
    for (int i = 0; i < kBandFieldCount; ++i) {
        const Source source = BandFieldSource(m, i);
        // Exact equality is required: any other number, or text that is not a number, counts as
        // the user's value and shows 入力値 with no tooltip.
        const bool materials = NumberOf(bandEdits[i]->text()) == values[i];
        // A source whose brief text is empty is shown as the design model's.
        bandSources[i]->setText(materials ? (source.brief.empty() ? tr("設計のモデル") : Text(source.brief))
                                          : tr("入力値"));
        bandSources[i]->setToolTip(materials ? Text(source.full) : QString());
    }
    // k is never edited, so its source is always the material's.
    boltzmannSource->setText(m.boltzmannSource.brief.empty() ? tr("設計のモデル")
                                                             : Text(m.boltzmannSource.brief));
    boltzmannSource->setToolTip(Text(m.boltzmannSource.full));
}

// The species' names (ドナー 1, ドナー 2, ..., アクセプタ 1, ...), the
// source of each level, and the note on the levels and degeneracy factors
// of the material.
void ModelDialog::UpdateSpeciesTexts() {
    const bool wasLoading = loading_;
    // Set while the kind and source cells are rewritten, so these changes raise no edit through
    // cellChanged.
    loading_ = true;
    const MaterialId material = CurrentMaterial();
    int donors = 0;
    int acceptors = 0;
    for (int row = 0; row < speciesTable->rowCount(); ++row) {
        QTableWidgetItem* kind = speciesTable->item(row, kKindColumn);
        const bool donor = kind->data(kDonorRole).toBool();
        // Numbering follows table order within each kind: rows donor, donor, acceptor are named
        // ドナー 1, ドナー 2, アクセプタ 1.
        kind->setText(donor ? tr("ドナー %1").arg(++donors) : tr("アクセプタ %1").arg(++acceptors));
        QTableWidgetItem* source = speciesTable->item(row, kSourceColumn);
        // A first row's source is always the main window, whatever its level cell holds.
        if (kind->data(kFirstRole).toBool()) {
            source->setText(tr("主ウィンドウ"));
            source->setToolTip(QString());
        } else if (const Dopant* d =
                       DopantNamed(material, speciesTable->item(row, kLevelColumn)->text(), donor)) {
            source->setText(Text(d->source.brief));
            source->setToolTip(Text(d->source.full));
        } else {
            source->setText(tr("入力値"));
            source->setToolTip(QString());
        }
    }
    loading_ = wasLoading;

    const Material& m = MaterialFor(material);
    const QStringList donorNames = DopantNames(material, true);
    const QStringList acceptorNames = DopantNames(material, false);
    // Element names are offered only when the material has donor names, and the note then cites
    // the source of the material's first dopant.
    const QString levels =
        donorNames.isEmpty()
            ? tr("準位は、ドナーは伝導帯の下端から、アクセプタは価電子帯の上端から測った深さです "
                 "(この材料では元素名は使えません)。")
            : tr("準位は、ドナーは伝導帯の下端から、アクセプタは価電子帯の上端から測った深さです。"
                 "元素名でも指定できます: ドナー %1、アクセプタ %2 (%3)。")
                  .arg(donorNames.join(tr("、")), acceptorNames.join(tr("、")),
                       Text(DopantsOf(material).front().source.brief));
    const QString degeneracySource =
        m.degeneracySource.brief.empty() ? tr("設計のモデル") : Text(m.degeneracySource.brief);
    const QString degeneracy =
        tr("縮退度 g の既定値: ドナー %1、アクセプタ %2 (%3)。")
            .arg(InputText(m.donorDegeneracy), InputText(m.acceptorDegeneracy), degeneracySource);
    levelNote_->setText(levels);
    degeneracyNote_->setText(degeneracy);
}

void ModelDialog::ShowProblem(const QString& message) {
    // Setting or clearing a settings problem always discards the earlier run problem, which
    // belonged to settings that are no longer current.
    problem_ = message;
    runProblem_.clear();
    ShowStatus();
}

void ModelDialog::ShowRunProblem(const QString& message) {
    // Leaves problem_ untouched; in TakeDialogSettings this call follows ShowProblem with an empty
    // text, so problem_ is empty and this message shows.
    runProblem_ = message;
    ShowStatus();
}

void ModelDialog::SetLive(bool live) {
    live_ = live;
    ShowStatus();
}

void ModelDialog::ShowStatus() {
    // Either message turns the text red; otherwise the label goes back to the dialog's own text
    // colour.
    const bool problem = !problem_.isEmpty() || !runProblem_.isEmpty();
    QPalette colours = statusLabel->palette();
    colours.setColor(QPalette::WindowText, problem ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    statusLabel->setPalette(colours);
    // Order of precedence: a settings problem, then a run problem, then the note on when changes
    // apply, which depends on live_.
    if (!problem_.isEmpty())
        statusLabel->setText(tr("%1 (この変更はまだ使われていません)").arg(problem_));
    else if (!runProblem_.isEmpty())
        statusLabel->setText(runProblem_);
    else if (live_)
        statusLabel->setText(tr("変更はすぐに計算し直して、グラフと表に表示します。"));
    else
        statusLabel->setText(tr("変更は次の「実行！」から使われます。"));
}

// ---------------------------------------------------------------------------
// Reading the settings.

double ModelDialog::FieldValue(QLineEdit* edit, const QString& name) {
    // A failure marks the field and rethrows with the field's name, so Settings stops at the first
    // bad field and only that field is marked.
    try {
        return NumberTyped(edit->text());
    } catch (const Exception& e) {
        Mark(edit);
        throw ESettingError(tr("「%1」: %2").arg(name, QString::fromStdString(e.Message())).toStdString());
    }
}

Species ModelDialog::SpeciesOfRow(int row, MaterialId material) {
    const QTableWidgetItem* kind = speciesTable->item(row, kKindColumn);
    const bool donor = kind->data(kDonorRole).toBool();
    // Marks the cell and names both the row and the quantity in the error, such as 「ドナー 2の密度」.
    const auto cellValue = [&](int column, const QString& what) {
        QTableWidgetItem* item = speciesTable->item(row, column);
        try {
            return NumberTyped(item->text());
        } catch (const Exception& e) {
            MarkCell(item);
            throw ESettingError(tr("「%1の%2」: %3")
                                    .arg(kind->text(), what, QString::fromStdString(e.Message()))
                                    .toStdString());
        }
    };
    Species species;
    // A first row's level and density are not read here; the main window supplies them from its
    // fields when it builds its configuration.
    if (!kind->data(kFirstRole).toBool()) {
        QTableWidgetItem* level = speciesTable->item(row, kLevelColumn);
        // A dopant name is tried first, so it wins over reading the text as a number.
        if (const Dopant* dopant = DopantNamed(material, level->text(), donor)) {
            species.meV = dopant->meV;
        } else if (const std::optional<double> meV = NumberOf(level->text())) {
            species.meV = *meV;
        } else {
            // The error lists the accepted element names only when the material has any.
            MarkCell(level);
            const QStringList names = DopantNames(material, donor);
            throw ESettingError(
                (names.isEmpty()
                     ? tr("「%1の準位」: '%2' は数値ではありません").arg(kind->text(), level->text())
                     : tr("「%1の準位」: '%2' は数値でも元素名 (%3) でもありません")
                           .arg(kind->text(), level->text(), names.join(tr("、"))))
                    .toStdString());
        }
        species.density = cellValue(kDensityColumn, tr("密度"));
    }
    species.degeneracy = cellValue(kDegeneracyColumn, tr("縮退度"));
    return species;
}

ModelConfiguration ModelDialog::Settings() {
    // Marks left by an earlier failed reading are removed first, so at most the value that fails
    // now is marked.
    ClearMarks();
    ModelConfiguration settings;
    settings.material = CurrentMaterial();
    std::array<double, kBandFieldCount> v{};
    const auto names = BandFieldNames();
    for (int i = 0; i < kBandFieldCount; ++i) v[i] = FieldValue(bandEdits[i], names[i]);
    // This order differs from the fields' order in two places: v[5] (Nv300) is passed fifth and
    // v[4] (γc) sixth. The Boltzmann constant comes from the material, not from a field.
    settings.band = {v[0], v[1], v[2], v[3], v[5], v[4], v[6], MaterialFor(settings.material).band.boltzmann};
    settings.statistics = statisticsBox->currentIndex() == 0 ? Statistics::Boltzmann : Statistics::FermiDirac;
    settings.temperatures.min = FieldValue(minTemperatureEdit, tr("最低温度"));
    settings.temperatures.max = FieldValue(maxTemperatureEdit, tr("最高温度"));
    settings.temperatures.count = kRowCount;
    for (int row = 0; row < speciesTable->rowCount(); ++row) {
        // Rows are read in table order, so the first donor row becomes donors.front() and the
        // first acceptor row acceptors.front(), the entries the main window fills from its fields.
        const bool donor = speciesTable->item(row, kKindColumn)->data(kDonorRole).toBool();
        (donor ? settings.donors : settings.acceptors).push_back(SpeciesOfRow(row, settings.material));
    }
    // A combination the model cannot take throws here, after every value has been parsed.
    ValidateConfiguration(settings);
    return settings;
}

void ModelDialog::Mark(QWidget* control) {
    // Only the Base colour changes, and ClearMarks later restores the default palette.
    QPalette colours = control->palette();
    colours.setColor(QPalette::Base, kMarkColour);
    control->setPalette(colours);
}

// A cell's colour is a change of the table too, which is no edit.
void ModelDialog::MarkCell(QTableWidgetItem* item) {
    const bool wasLoading = loading_;
    loading_ = true;
    item->setBackground(kMarkColour);
    loading_ = wasLoading;
}

void ModelDialog::ClearMarks() {
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        // An open cell editor is left out; its cell's background is cleared with the items below.
        if (edit->parentWidget() == speciesTable->viewport()) continue;  // a cell's editor
        edit->setPalette(QPalette());
    }
    const bool wasLoading = loading_;
    loading_ = true;
    // Clearing BackgroundRole removes MarkCell's marks. Under loading_ these changes raise no
    // cellChanged, which would otherwise call Edited and have the owner read Settings again from
    // inside Settings.
    for (int row = 0; row < speciesTable->rowCount(); ++row)
        for (int col = 0; col < speciesTable->columnCount(); ++col)
            if (QTableWidgetItem* item = speciesTable->item(row, col)) item->setData(Qt::BackgroundRole, {});
    loading_ = wasLoading;
}

}  // namespace qv
