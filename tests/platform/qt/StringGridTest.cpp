// The string grid: cells by column and row, the header row, cells outside.

#include "platform/qt/StringGrid.h"

#include <QHeaderView>
#include <QtTest>

#include "platform/Exception.h"
#include "tests/support/QtTestMain.h"

class StringGridTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { delete grid_; }

    void startsEmptyHeaderIncluded();
    void rowZeroIsTheHeader();
    void cellsBelowTheLastRowAreKeptButNotShown();
    void negativeIndexIsAListError_data();
    void negativeIndexIsAListError();
    void rowHeightCoversTheHeader();
    void typingChangesNothing();

private:
    qv::StringGrid* grid_ = nullptr;
};

void StringGridTest::init() {
    grid_ = new qv::StringGrid;
    grid_->setRowCount(100);
    grid_->setColumnCount(4);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void StringGridTest::startsEmptyHeaderIncluded() {
    QCOMPARE(grid_->RowCount(), 101);
    QCOMPARE(grid_->ColCount(), 4);
    for (int col = 0; col < 4; ++col) {
        QCOMPARE(grid_->Cell(col, 0), QString());
        // The header shows no column numbers.
        QCOMPARE(grid_->model()->headerData(col, Qt::Horizontal).toString(), QString());
        QCOMPARE(grid_->Cell(col, 100), QString());
    }
}

void StringGridTest::rowZeroIsTheHeader() {
    grid_->SetCell(1, 0, "head");
    grid_->SetCell(2, 1, "first");
    grid_->SetCell(3, 100, "last");
    QCOMPARE(grid_->Cell(1, 0), QString("head"));
    QCOMPARE(grid_->horizontalHeaderItem(1)->text(), QString("head"));
    QCOMPARE(grid_->item(0, 2)->text(), QString("first"));
    QCOMPARE(grid_->item(99, 3)->text(), QString("last"));
    grid_->SetCell(1, 0, "");
    QCOMPARE(grid_->Cell(1, 0), QString());
}

void StringGridTest::cellsBelowTheLastRowAreKeptButNotShown() {
    grid_->SetCell(0, 101, "1010");
    grid_->SetCell(4, 5, "beyond");
    QCOMPARE(grid_->Cell(0, 101), QString("1010"));
    QCOMPARE(grid_->Cell(4, 5), QString("beyond"));
    QCOMPARE(grid_->rowCount(), 100);
    QCOMPARE(grid_->columnCount(), 4);
    QCOMPARE(grid_->Cell(0, 5), QString());
}

void StringGridTest::negativeIndexIsAListError_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    QTest::newRow("row -1") << 0 << -1 << "リストのインデックスが範囲を超えています (-1)";
    QTest::newRow("row -3") << 2 << -3 << "リストのインデックスが範囲を超えています (-3)";
    QTest::newRow("column -1") << -1 << 5 << "リストのインデックスが範囲を超えています (-1)";
}

void StringGridTest::negativeIndexIsAListError() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, message);
    try {
        grid_->SetCell(col, row, "x");
        QFAIL("no error");
    } catch (const qv::EListError& e) {
        QCOMPARE(QString::fromStdString(e.Message()), message);
    }
}

void StringGridTest::rowHeightCoversTheHeader() {
    grid_->setDefaultRowHeight(24);
    QCOMPARE(grid_->DefaultRowHeight(), 24);
    QCOMPARE(grid_->rowHeight(0), 24);
    QCOMPARE(grid_->horizontalHeader()->height(), 24);
}

void StringGridTest::typingChangesNothing() {
    grid_->SetCell(0, 1, "10");
    grid_->SetCell(0, 2, "abc");
    grid_->show();
    grid_->setCurrentCell(0, 0);
    QTest::keyClicks(grid_, "a5");
    QTest::keyClick(grid_, Qt::Key_Delete);
    QCOMPARE(grid_->Cell(0, 1), QString("10"));
    QCOMPARE(grid_->Cell(0, 2), QString("abc"));
    QCOMPARE(grid_->currentRow(), 0);
    QCOMPARE(grid_->currentColumn(), 0);
}

QV_QTEST_CLASS(StringGridTest)
#include "StringGridTest.moc"
