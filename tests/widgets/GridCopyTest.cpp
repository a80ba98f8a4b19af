// The grid's texts for the clipboard, read back as a spreadsheet reads what
// is pasted into it: lines at LF, cells at tabs, numbers in the locale; and
// the same cells in the HTML table beside the text, read by Python.

#include "widgets/GridCopy.h"

#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QtTest>
#include <string>
#include <vector>

#include "tests/support/Process.h"
#include "tests/support/QtTestMain.h"
#include "ui/CellText.h"
#include "widgets/StringGrid.h"

using qv::GridBlock;
Q_DECLARE_METATYPE(GridBlock)

namespace {

const QStringList kHeaders{"温度 T [K]", "フェルミ準位 Ef(T) [eV]", "電子濃度 n(T) [cm^-3]",
                           "正孔濃度 p(T) [cm^-3]"};

// Rows of the result table with texts of every form a cell takes.
// clang-format off
const std::vector<std::vector<double>> kRows{
    {10, 1.14250662127515, 438.56272207768274, 0},
    {20, -0.5, 341925975894.318, 7.238039207787948e-273},
    {300, 0.9649071186207812, 9906739681003128, 630.6958580407902},
    {1000, 2.0 / 3.0, 1e16, 1.5e-7},
};
// clang-format on

// What a spreadsheet makes of pasted text: a line per row, a cell per tab.
QList<QStringList> PastedCells(const QString& text) {
    QList<QStringList> rows;
    const QStringList lines = text.split(u'\n');
    // Every line ends with LF: the text ends with one, and no other line break.
    if (lines.last() != QString()) return {};
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) rows << lines[i].split(u'\t');
    return rows;
}

QString Shown(double v, const QLocale& locale) {
    return QString::fromStdString(qv::FormatCell(v, locale.decimalPoint().toStdString()));
}

// The value that the cell text of v stands for: v rounded to the 15 digits
// the cell shows, read from the text written with ".".
double ShownValue(double v) { return std::stod(qv::FormatCell(v, ".")); }

// A table cell as read from HTML: "th" or "td", and its text.
using HtmlCell = std::pair<QString, QString>;

// The rows of the HTML table, read by Python's html.parser in the character
// set the document names; empty when it is no well-formed table.
QList<QList<HtmlCell>> HtmlTableCells(const QByteArray& html) {
    const qv::test::ProcessResult python =
        qv::test::RunWithInputFile(QV_PYTHON3, {QV_HTML_TABLE_CELLS}, html.toStdString());
    if (python.exitStatus != 0) {
        qWarning() << "python3 failed:" << python.err.c_str();
        return {};
    }
    QList<QList<HtmlCell>> rows;
    for (const QByteArray& line : QByteArray::fromStdString(python.out).split('\n')) {
        if (line.isEmpty()) continue;
        QList<HtmlCell> row;
        for (const QJsonValue cell : QJsonDocument::fromJson(line).array())
            row.append({cell[0].toString(), cell[1].toString()});
        rows << row;
    }
    return rows;
}

}  // namespace

class GridCopyTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void blockReadsBackInTheLocale_data();
    void blockReadsBackInTheLocale();
    void copiesTheWholeTextOfANarrowCell();
    void wholeTableIsTheHeaderAndEveryRowWithText();
    void copiedBlockIsTheSelectionOrTheCurrentCell();
    void clipboardHoldsTheTextAndTheSameCellsInATable_data();
    void clipboardHoldsTheTextAndTheSameCellsInATable();
    void tableEscapesTheCellTexts();

private:
    void Fill(const QLocale& locale);

    qv::StringGrid* grid_ = nullptr;
};

void GridCopyTest::init() {
    grid_ = new qv::StringGrid;
    grid_->setRowCount(100);
    grid_->setColumnCount(4);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    for (int col = 0; col < 4; ++col) grid_->SetCell(col, 0, kHeaders[col]);
}

void GridCopyTest::cleanup() {
    delete grid_;
    QLocale::setDefault(QLocale::c());
}

// Row i of kRows in grid row 10 * (i + 1): gaps of empty rows between them.
void GridCopyTest::Fill(const QLocale& locale) {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        for (int col = 0; col < 4; ++col)
            grid_->SetCell(col, 10 * int(i + 1), Shown(kRows[i][std::size_t(col)], locale));
}

void GridCopyTest::blockReadsBackInTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("ja_JP") << "ja_JP";
}

void GridCopyTest::blockReadsBackInTheLocale() {
    QFETCH(QString, locale);
    const QLocale pinned(locale);
    QLocale::setDefault(pinned);
    Fill(pinned);
    // Columns 1 to 3 of rows 10 to 40: four rows of numbers with empty rows
    // between them.
    const QList<QStringList> pasted = PastedCells(qv::BlockText(*grid_, GridBlock{1, 10, 3, 40}));
    QCOMPARE(pasted.size(), 31);
    for (int r = 0; r < pasted.size(); ++r) {
        QCOMPARE(pasted[r].size(), 3);
        for (int c = 0; c < 3; ++c) {
            if (r % 10 != 0) {
                QCOMPARE(pasted[r][c], QString());
                continue;
            }
            const double v = kRows[std::size_t(r / 10)][std::size_t(c + 1)];
            bool ok = false;
            const double read = pinned.toDouble(pasted[r][c], &ok);
            QVERIFY2(ok, qPrintable(pasted[r][c]));
            QCOMPARE(read, ShownValue(v));
        }
    }
    if (locale == "de_DE") QCOMPARE(pasted[20][1], QString("9,90673968100313E15"));
    // The known rows of 10 K and 300 K, with the 15 significant digits that
    // a cell shows, in the locale's decimal separator.
    const auto local = [&](QString text) { return text.replace(u'.', pinned.decimalPoint()); };
    QCOMPARE(pasted[0], (QStringList{local("1.14250662127515"), local("438.562722077683"), "0"}));
    QCOMPARE(pasted[20], (QStringList{local("0.964907118620781"), local("9.90673968100313E15"),
                                      local("630.69585804079")}));
}

void GridCopyTest::copiesTheWholeTextOfANarrowCell() {
    Fill(QLocale::c());
    grid_->setColumnWidth(2, 50);
    grid_->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid_));
    QCOMPARE(grid_->ShownText(2, 30).contains(u'…'), true);
    QCOMPARE(qv::BlockText(*grid_, GridBlock{2, 30, 2, 30}), QString("9.90673968100313E15\n"));
}

void GridCopyTest::wholeTableIsTheHeaderAndEveryRowWithText() {
    Fill(QLocale::c());
    grid_->SetCell(3, 55, "x");      // a row with one cell written
    grid_->SetCell(0, 101, "1010");  // kept below the last row, never shown
    const QList<QStringList> pasted = PastedCells(qv::WholeTableText(*grid_));
    QCOMPARE(pasted.size(), 6);
    QCOMPARE(pasted[0], kHeaders);
    QCOMPARE(pasted[1], (QStringList{"10", "1.14250662127515", "438.562722077683", "0"}));
    QCOMPARE(pasted[3], (QStringList{"300", "0.964907118620781", "9.90673968100313E15", "630.69585804079"}));
    QCOMPARE(pasted[4], (QStringList{"1000", "0.666666666666667", "1E16", "1.5E-7"}));
    QCOMPARE(pasted[5], (QStringList{"", "", "", "x"}));

    // An empty table: the header row alone.
    for (int row = 1; row <= 100; ++row)
        for (int col = 0; col < 4; ++col) grid_->SetCell(col, row, QString());
    QCOMPARE(qv::WholeTableText(*grid_), kHeaders.join(u'\t') + u'\n');
}

void GridCopyTest::copiedBlockIsTheSelectionOrTheCurrentCell() {
    QCOMPARE(qv::BlockToCopy(*grid_).has_value(), false);
    grid_->setCurrentCell(4, 2, QItemSelectionModel::NoUpdate);
    QCOMPARE(qv::BlockToCopy(*grid_), (GridBlock{2, 5, 2, 5}));
    // The table's rows 0 to 2 are the grid's rows 1 to 3.
    grid_->setRangeSelected(QTableWidgetSelectionRange(0, 1, 2, 2), true);
    QCOMPARE(qv::BlockToCopy(*grid_), (GridBlock{1, 1, 2, 3}));
    grid_->setRangeSelected(QTableWidgetSelectionRange(5, 0, 5, 0), true);
    QCOMPARE(qv::BlockToCopy(*grid_), (GridBlock{0, 1, 2, 6}));
}

void GridCopyTest::clipboardHoldsTheTextAndTheSameCellsInATable_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("wholeTable");
    QTest::addColumn<GridBlock>("block");  // when not the whole table
    QTest::newRow("block") << "C" << false << GridBlock{1, 10, 3, 30};
    QTest::newRow("block, comma") << "de_DE" << false << GridBlock{0, 20, 3, 40};
    QTest::newRow("block with the header row") << "C" << false << GridBlock{2, 0, 3, 10};
    QTest::newRow("whole table") << "C" << true << GridBlock{};
    QTest::newRow("whole table, comma") << "de_DE" << true << GridBlock{};
}

// The plain text is the text copied alone before; the table's cells are the
// grid's texts, the first row's header cells when it is the header row.
void GridCopyTest::clipboardHoldsTheTextAndTheSameCellsInATable() {
    QFETCH(QString, locale);
    QFETCH(bool, wholeTable);
    QFETCH(GridBlock, block);
    const QLocale pinned(locale);
    QLocale::setDefault(pinned);
    Fill(pinned);
    QGuiApplication::clipboard()->clear();
    if (wholeTable)
        qv::CopyWholeTable(*grid_);
    else
        qv::CopyBlock(*grid_, block);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    const QString text = wholeTable ? qv::WholeTableText(*grid_) : qv::BlockText(*grid_, block);
    QCOMPARE(data->data("text/plain"), text.toUtf8());
    QVERIFY(data->hasHtml());

    const QList<QList<HtmlCell>> table = HtmlTableCells(data->data("text/html"));
    const QList<QStringList> pasted = PastedCells(text);
    QCOMPARE(table.size(), pasted.size());
    const bool header = wholeTable || block.top == 0;
    for (qsizetype r = 0; r < table.size(); ++r) {
        QCOMPARE(table[r].size(), pasted[r].size());
        for (qsizetype c = 0; c < table[r].size(); ++c) {
            QCOMPARE(table[r][c].first, r == 0 && header ? QString("th") : QString("td"));
            QCOMPARE(table[r][c].second, pasted[r][c]);
        }
    }
    if (wholeTable) {
        QCOMPARE(table[0][1].second, kHeaders[1]);
        QCOMPARE(table[3][2].second,
                 locale == "C" ? QString("9.90673968100313E15") : QString("9,90673968100313E15"));
    }
}

// Characters that HTML reads as markup come back as the texts they were.
void GridCopyTest::tableEscapesTheCellTexts() {
    const QStringList texts{"<b>1</b>", "a & b", "&amp; &lt;", "\"1\" > '2'"};
    for (int col = 0; col < 4; ++col) grid_->SetCell(col, 1, texts[col]);
    qv::CopyBlock(*grid_, GridBlock{0, 0, 3, 1});
    const QList<QList<HtmlCell>> table =
        HtmlTableCells(QGuiApplication::clipboard()->mimeData()->data("text/html"));
    QCOMPARE(table.size(), 2);
    QCOMPARE(table[1].size(), 4);
    for (int col = 0; col < 4; ++col) QCOMPARE(table[1][col], (HtmlCell{"td", texts[col]}));
}

QV_QTEST_CLASS(GridCopyTest)
#include "GridCopyTest.moc"
