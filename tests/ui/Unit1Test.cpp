// The main window as first shown: controls, texts, fonts, charts, grid,
// menu, keyboard.

#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

#include "platform/qt/Fonts.h"
#include "tests/platform/qt/ModalHelpers.h"
#include "ui/Unit1.h"

using qv::TForm1;

class Unit1Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void placeAndSize();
    void controlGeometry_data();
    void controlGeometry();
    void labelTexts_data();
    void labelTexts();
    void fieldsHoldDefaultsAndEdit1IsFocusedWithTextSelected();
    void buttonsProgressBarAndFonts();
    void pagesAndTheirOrder();
    void chartsAreConfigured_data();
    void chartsAreConfigured();
    void chart1KeepsItsBottomAxisWhileOthersFollowData();
    void gridShowsHeaderAndEmptyRows();
    void gridIgnoresTyping();
    void menuCaptionsWithoutShortcuts();
    void tabOrder_data();
    void tabOrder();
    void enterInAFieldAndEscPressNothing();
    void enterOrSpacePressesTheFocusedButton();
    void smallWindowScrollsInsteadOfMovingControls();
    void dialogsAddTheDefaultExtension();
    void exitClosesTheWindow();

private:
    TForm1* form_ = nullptr;
};

void Unit1Test::initTestCase() {
    QLocale::setDefault(QLocale::c());
    qv::UseWindowFonts();
}

void Unit1Test::init() {
    form_ = new TForm1;
    qv::Form1 = form_;
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

void Unit1Test::cleanup() {
    qv::test::CancelModalWatchers();
    delete form_;
    QCOMPARE(qv::Form1, nullptr);
}

void Unit1Test::placeAndSize() {
    QCOMPARE(form_->frameGeometry().topLeft(), QPoint(239, 129));
    QCOMPARE(form_->windowTitle(), QString("Quorvane"));
    QCOMPARE(form_->ClientArea->size(), QSize(721, 465));
    // The client area below the menu bar holds every control.
    QVERIFY(form_->ScrollBox->viewport()->width() >= 721);
    QVERIFY(form_->ScrollBox->viewport()->height() >= 465);
    QVERIFY(!form_->ScrollBox->horizontalScrollBar()->isVisible());
    QVERIFY(!form_->ScrollBox->verticalScrollBar()->isVisible());
}

void Unit1Test::controlGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    const auto row = [](const char* name, const char* parent, int x, int y, int w, int h) {
        QTest::newRow(name) << QString(name) << QString(parent) << QRect(x, y, w, h);
    };
    row("Panel1", "ClientArea", 0, 432, 281, 33);
    row("GroupBox1", "ClientArea", 0, 8, 289, 225);
    row("Button1", "ClientArea", 8, 248, 265, 89);
    row("PageControl1", "ClientArea", 296, 8, 425, 457);
    row("ProgressBar1", "ClientArea", 8, 440, 265, 16);
    row("Button2", "ClientArea", 8, 344, 265, 41);
    row("Edit1", "GroupBox1", 112, 40, 121, 20);
    row("Edit2", "GroupBox1", 112, 88, 121, 20);
    row("Edit3", "GroupBox1", 112, 136, 121, 20);
    row("Edit4", "GroupBox1", 112, 192, 121, 20);
    row("Chart1", "TabSheet1", 8, 16, 401, 393);
    row("Chart2", "TabSheet2", 8, 16, 400, 393);
    row("Chart3", "TabSheet3", 0, 16, 400, 393);
    row("StringGrid1", "TabSheet5", 8, 16, 401, 401);
}

void Unit1Test::controlGeometry() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), rect);
}

void Unit1Test::labelTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, int x, int y, const char* text) {
        QTest::newRow(name) << QString(name) << QPoint(x, y) << QString::fromUtf8(text);
    };
    row("Label12", 8, 24, "ドナー準位");
    row("Label1", 16, 48, "△Ed1 = Ec-Ed1 =");
    row("Label5", 240, 48, "[meV]");
    row("Label11", 8, 80, "ドナー密度");
    row("Label2", 72, 96, "Ｎd1\u3000=");
    row("Label6", 240, 96, "[cm^-3]");
    row("Label10", 8, 120, "アクセプタ準位");
    row("Label3", 16, 144, "△Ea1 = Ea1-Ev =");
    row("Label7", 240, 144, "[meV]");
    row("Label9", 8, 176, "アクセプタ密度");
    row("Label4", 80, 200, "Na1 =");
    row("Label8", 240, 200, "[cm^-3]");
}

void Unit1Test::labelTexts() {
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    auto* label = form_->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->parentWidget(), form_->GroupBox1);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), place);
    // Sized to its text.
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void Unit1Test::fieldsHoldDefaultsAndEdit1IsFocusedWithTextSelected() {
    QCOMPARE(form_->Edit1->text(), QString("39"));
    QCOMPARE(form_->Edit2->text(), QString("1e16"));
    QCOMPARE(form_->Edit3->text(), QString("45"));
    QCOMPARE(form_->Edit4->text(), QString("1e10"));
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    QCOMPARE(form_->Edit1->selectedText(), QString("39"));
    QCOMPARE(form_->GroupBox1->title(), QString("入力値"));
}

void Unit1Test::buttonsProgressBarAndFonts() {
    QCOMPARE(form_->Button1->text(), QString("実行！"));
    QCOMPARE(form_->Button2->text(), QString("クリア"));
    for (QPushButton* button : {form_->Button1, form_->Button2}) QVERIFY(!button->isDefault());
    QCOMPARE(QFontInfo(form_->Button1->font()).pixelSize(), 67);
    QVERIFY(!form_->Button1->font().bold());
    QCOMPARE(QFontInfo(form_->Button2->font()).pixelSize(), 16);
    QVERIFY(form_->Button2->font().bold());
    QCOMPARE(form_->font().family(), qv::GothicFamily());
    QCOMPARE(QFontInfo(form_->Edit1->font()).pixelSize(), 12);
    QCOMPARE(QFontInfo(form_->Edit1->font()).family(), QString("IPAPGothic"));

    QCOMPARE(form_->ProgressBar1->minimum(), 0);
    QCOMPARE(form_->ProgressBar1->maximum(), 1000);
    QCOMPARE(form_->ProgressBar1->value(), 0);
    QCOMPARE(form_->ProgressBar1->orientation(), Qt::Horizontal);
    QVERIFY(!form_->ProgressBar1->isTextVisible());
    // The bar lies over the panel, which shows as a raised frame around it.
    QVERIFY(form_->ClientArea->children().indexOf(form_->ProgressBar1) >
            form_->ClientArea->children().indexOf(form_->Panel1));
    QCOMPARE(form_->Panel1->frameShadow(), QFrame::Raised);
}

void Unit1Test::pagesAndTheirOrder() {
    const QStringList tabs{"フェルミ準位", "電子濃度", "正孔濃度", "データ"};
    QCOMPARE(form_->PageControl1->count(), 4);
    for (int i = 0; i < 4; ++i) QCOMPARE(form_->PageControl1->tabText(i), tabs[i]);
    QCOMPARE(form_->PageControl1->currentWidget(), form_->TabSheet1);
    QCOMPARE(form_->PageControl1->tabPosition(), QTabWidget::North);
}

void Unit1Test::chartsAreConfigured_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("bottomTitle");
    QTest::addColumn<QString>("leftTitle");
    QTest::addColumn<bool>("logarithmic");
    QTest::newRow("Chart1") << 0 << "フェルミ準位の温度依存性\n" << "温度\u3000[1000/K]"
                            << "フェルミ準位\u3000Ｅｆ（Ｔ） [eV]" << false;
    QTest::newRow("Chart2") << 1 << "電子濃度の温度依存性" << "温度\u3000[1000/K]"
                            << "電子濃度\u3000n(T)  [cm^-3]" << true;
    QTest::newRow("Chart3") << 2 << "正孔濃度の温度依存性" << "温度\u3000 [1000/K]"
                            << "正孔濃度\u3000ｐ（Ｔ）  [cm^-3]" << true;
}

void Unit1Test::chartsAreConfigured() {
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QString, bottomTitle);
    QFETCH(QString, leftTitle);
    QFETCH(bool, logarithmic);
    const std::array<QCustomPlot*, 3> charts{form_->Chart1, form_->Chart2, form_->Chart3};
    const std::array<qv::LineSeries*, 3> series{form_->Series1, form_->Series2, form_->Series3};
    QCustomPlot* chart = charts[index];

    auto* titleElement = qobject_cast<QCPTextElement*>(chart->plotLayout()->element(0, 0));
    QVERIFY(titleElement);
    QCOMPARE(titleElement->text(), title);
    QCOMPARE(titleElement->textColor(), QColor(Qt::blue));
    QCOMPARE(QFontInfo(titleElement->font()).family(), QString("IPAPMincho"));

    QCOMPARE(chart->xAxis->label(), bottomTitle);
    QCOMPARE(chart->yAxis->label(), leftTitle);
    for (QCPAxis* axis : {chart->xAxis, chart->yAxis}) {
        QCOMPARE(axis->labelFont().family(), qv::MinchoFamily());
        QCOMPARE(QFontInfo(axis->tickLabelFont()).pixelSize(), 12);
        QCOMPARE(axis->tickLabelColor(), QColor(Qt::black));
        QCOMPARE(axis->numberFormat(), QString("g"));
    }
    QCOMPARE(chart->yAxis->scaleType(), logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
    QCOMPARE(chart->xAxis->scaleType(), QCPAxis::stLinear);
    QVERIFY(!chart->legend->visible());
    QCOMPARE(chart->graphCount(), 1);
    QCOMPARE(series[index]->Graph(), chart->graph(0));
    QCOMPARE(series[index]->Count(), 0);
    QCOMPARE(chart->focusPolicy(), Qt::NoFocus);
}

void Unit1Test::chart1KeepsItsBottomAxisWhileOthersFollowData() {
    QCOMPARE(form_->Chart1->xAxis->range(), QCPRange(0, 100));
    for (qv::LineSeries* s : {form_->Series1, form_->Series2, form_->Series3}) {
        s->AddXY(1.0, 1e3);
        s->AddXY(50.0, 1e15);
        s->AddXY(200.0, 1e16);
    }
    for (QCustomPlot* chart : {form_->Chart1, form_->Chart2, form_->Chart3}) chart->replot();
    QCOMPARE(form_->Chart1->xAxis->range(), QCPRange(0, 100));
    QCOMPARE(form_->Chart1->yAxis->range(), QCPRange(1e3, 1e16));
    QCOMPARE(form_->Chart2->xAxis->range(), QCPRange(1, 200));
    QCOMPARE(form_->Chart3->yAxis->range(), QCPRange(1e3, 1e16));

    // The labels are written with our patterns.
    QVector<double> ticks;
    QVector<QString> labels;
    form_->Chart1->xAxis->ticker()->generate(QCPRange(0, 100), QLocale(), 'g', 6, ticks, nullptr, &labels);
    QVERIFY(labels.contains("100"));
    form_->Chart2->yAxis->ticker()->generate(QCPRange(1e3, 1e5), QLocale(), 'g', 6, ticks, nullptr, &labels);
    QCOMPARE(labels, (QVector<QString>{"1e+3", "1e+4", "1e+5"}));
}

void Unit1Test::gridShowsHeaderAndEmptyRows() {
    qv::StringGrid* grid = form_->StringGrid1;
    QCOMPARE(grid->ColCount(), 4);
    QCOMPARE(grid->RowCount(), 101);
    const std::array<int, 4> widths{60, 125, 129, 129};
    for (int col = 0; col < 4; ++col) QCOMPARE(grid->columnWidth(col), widths[col]);
    QCOMPARE(grid->DefaultRowHeight(), 24);
    QCOMPARE(grid->rowHeight(99), 24);
    const QStringList headers{"温度 T [K]", "フェルミ準位 Ef(T) [eV]", "電子濃度 n(T) [cm^-3]", "正孔濃度 p(T) [cm^-3]"};
    for (int col = 0; col < 4; ++col) {
        QCOMPARE(grid->Cell(col, 0), headers[col]);
        for (int row = 1; row <= 100; ++row) QCOMPARE(grid->Cell(col, row), QString());
    }
    QVERIFY(grid->showGrid());
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!grid->tabKeyNavigation());
    QVERIFY(!grid->verticalHeader()->isVisible());
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

void Unit1Test::gridIgnoresTyping() {
    form_->PageControl1->setCurrentWidget(form_->TabSheet5);
    form_->StringGrid1->setFocus();
    form_->StringGrid1->setCurrentCell(0, 0);
    QTest::keyClicks(form_->StringGrid1, "12");
    QTest::keyClick(form_->StringGrid1, Qt::Key_Return);
    QCOMPARE(form_->StringGrid1->Cell(0, 1), QString());
    QVERIFY(!form_->StringGrid1->findChild<QLineEdit*>());
}

void Unit1Test::menuCaptionsWithoutShortcuts() {
    const QList<QAction*> bar = form_->MainMenu1->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QString("ファイル(&F)"));
    QCOMPARE(bar[1]->text(), QString("ヘルプ(&H)"));
    const QList<QAction*> file = form_->File1->actions();
    QCOMPARE(file, (QList<QAction*>{form_->SaveAs1, form_->Open1, form_->Exit1}));
    QCOMPARE(form_->SaveAs1->text(), QString("名前を付けて保存 (&A)"));
    QCOMPARE(form_->Open1->text(), QString("開く (&O)"));
    QCOMPARE(form_->Exit1->text(), QString("終了(&X)"));
    QCOMPARE(form_->Help1->actions(), QList<QAction*>{form_->N1});
    QCOMPARE(form_->N1->text(), QString("バージョン情報(&A)"));
    for (QAction* action : {form_->SaveAs1, form_->Open1, form_->Exit1, form_->N1})
        QVERIFY(action->shortcuts().isEmpty());
}

void Unit1Test::tabOrder_data() {
    QTest::addColumn<bool>("gridPage");
    QTest::newRow("first page showing") << false;
    QTest::newRow("grid page showing") << true;
}

void Unit1Test::tabOrder() {
    QFETCH(bool, gridPage);
    if (gridPage) form_->PageControl1->setCurrentWidget(form_->TabSheet5);
    form_->Edit1->setFocus(Qt::TabFocusReason);
    QList<QWidget*> expected{form_->Edit2, form_->Edit3, form_->Edit4, form_->Button1,
                             form_->PageControl1->tabBar()};
    if (gridPage) expected << form_->StringGrid1;
    expected << form_->Button2 << form_->Edit1;

    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        if (auto* field = qobject_cast<QLineEdit*>(next)) QCOMPARE(field->selectedText(), field->text());
    }
}

void Unit1Test::enterInAFieldAndEscPressNothing() {
    QSignalSpy run(form_->Button1, &QPushButton::clicked);
    QSignalSpy clear(form_->Button2, &QPushButton::clicked);
    QTest::keyClick(form_->Edit2, Qt::Key_Return);
    QTest::keyClick(form_->Edit2, Qt::Key_Enter);
    QTest::keyClick(form_->Edit2, Qt::Key_Escape);
    QTest::keyClick(form_->PageControl1->tabBar(), Qt::Key_Escape);
    QCOMPARE(run.count(), 0);
    QCOMPARE(clear.count(), 0);
    QVERIFY(form_->isVisible());
}

void Unit1Test::enterOrSpacePressesTheFocusedButton() {
    QSignalSpy run(form_->Button1, &QPushButton::clicked);
    QSignalSpy clear(form_->Button2, &QPushButton::clicked);
    form_->Button2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->Button2, Qt::Key_Return);
    QTest::keyClick(form_->Button2, Qt::Key_Space);
    QCOMPARE(clear.count(), 2);
    QCOMPARE(run.count(), 0);
}

void Unit1Test::smallWindowScrollsInsteadOfMovingControls() {
    form_->resize(400, 300);
    QTRY_VERIFY(form_->ScrollBox->horizontalScrollBar()->isVisible());
    QVERIFY(form_->ScrollBox->verticalScrollBar()->isVisible());
    QCOMPARE(form_->ClientArea->size(), QSize(721, 465));
    QCOMPARE(form_->Button1->geometry(), QRect(8, 248, 265, 89));
    QCOMPARE(form_->PageControl1->geometry(), QRect(296, 8, 425, 457));
}

void Unit1Test::dialogsAddTheDefaultExtension() {
    QTemporaryDir dir;
    for (qv::FileDialog* dialog : {&form_->SaveDialog1, &form_->OpenDialog1}) {
        qv::test::WhenModalShown<QFileDialog>([&](QFileDialog* shown) {
            shown->findChild<QLineEdit*>("fileNameEdit")->setText(dir.filePath("result"));
            static_cast<QDialog*>(shown)->accept();
        });
        QCOMPARE(dialog->Execute(), std::optional<QString>(dir.filePath("result.txt")));
    }
}

void Unit1Test::exitClosesTheWindow() {
    // That the program then ends is tested with the event loop running.
    form_->Exit1->trigger();
    QVERIFY(!form_->isVisible());
    QVERIFY(form_->testAttribute(Qt::WA_QuitOnClose));
}

QTEST_MAIN(Unit1Test)
#include "Unit1Test.moc"
