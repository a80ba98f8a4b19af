// Display benchmark: how long the main window takes from a command until
// what the command changed is on the screen.
//
//   display_bench [REPETITIONS [CASE]]
//
// REPETITIONS per case (default 30), after 3 warm-ups; CASE, parts of case
// names separated by "|", measures only those (for a profiler run). Runs
// with the current environment; without a display it uses
// QT_QPA_PLATFORM=offscreen. bench/display/display_bench.sh runs it
// offscreen and under Xvfb.
//
// What "on the screen" means here. The three charts and the grid are pages
// of one tab widget, so only one of them is visible at a time. A command
// that changes the results is done when
//   - all three charts have replotted: QCustomPlot draws every layer into its
//     buffer, hidden charts too (their queued replots run in the same pass),
//   - and the page that is showing has been painted after that (a chart
//     copies its new buffer; the grid draws its cells), the window's backing
//     store being flushed to the window system in the same pass.
// A hidden page draws nothing until it is shown, so showing each page after
// a command is measured as a case of its own (a frame of its own for the
// user).
//
// The clock starts where the user's action reaches the program: the Run
// button's click, the start of the Open handler's work after its dialog, the
// file dialog's OK button (pressed once the dialog has been showing for
// 300 ms), or the page switch. Events are then processed in a tight loop
// until the paints above have happened, so no time is lost between events
// and the time measured is the program's own work.
//
// The cases: Run and Open with the first chart's page or the grid's page
// showing; Open through the real dialog; showing each page after a Run and
// an Open; a full repaint with 200 and with 10,000 points per series (100
// Opens), an Open and a page switch at 10,000 points; with the model dialog
// showing, a change of the model or of a density, which computes the Run
// again at once. Then where a Run's
// time goes: the sweep alone and the progress bar's 200 positions alone, set
// as the window sets them (each only marks the bar for the next paint), with
// the one repaint that follows; beside the sweep, in the same repetitions,
// the bare formula loop (bench/support/BareSweep.h), whose ratio to the sweep
// is printed at the end.
//
// Each case is split into the command itself (until it returns to the event
// loop), the three charts' replots (QCustomPlot repaints the showing chart at
// once, inside its replot), and the rest (painting the window and flushing
// it). The processor time of the window's thread is shown beside the wall
// time: on a busy machine the two differ by the time spent waiting for the
// processor, the disk or, under X, the X server.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "bench/support/BareSweep.h"
#include "bench/support/Statistics.h"
#include "platform/Exception.h"
#include "platform/FloatFaults.h"
#include "platform/VectorState.h"
#include "platform/qt/Locale.h"
#include "resultfile/ResultFile.h"
#include "ui/BandWindow.h"
#include "ui/MainWindow.h"
#include "ui/ModelDialog.h"

namespace {

using qv::MainWindow;
using qv::bench::Median;
using qv::bench::Percentile;

QElapsedTimer clock_;

double NowMs() { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

// The processor time of this thread so far.
double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Stamp {
    double wallMs = 0;
    double cpuMs = 0;
};

Stamp Now() { return {NowMs(), CpuMs()}; }

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "display_bench: %s\n", what.c_str());
    std::exit(1);
}

// The pages of the result tab widget, in tab order.
enum Page { kEfPage = 0, kNPage = 1, kPPage = 2, kDataPage = 3 };

// What one measurement saw, in milliseconds from the start of the command.
struct Sample {
    double totalMs = 0;
    double cpuMs = 0;      // processor time of the window's thread within totalMs
    double commandMs = 0;  // until the command returned to the event loop
    double replotMs = 0;   // inside the three charts' replots
    double dialogMs = -1;  // from the dialog's OK until the first grid cell is written
    int gridPaintsInCommand = 0;
    int barPaintsInCommand = 0;
};

// Watches the window from the moment it is armed: each chart's replot
// (between QCustomPlot's beforeReplot and afterReplot) and the paint events
// of the charts, the grid's cells and the progress bar.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(MainWindow& window)
        : pages_(window.resultPages), gridCells_(window.ResultGrid()->viewport()), bar_(window.progressBar) {
        const std::array<QCustomPlot*, 3> charts{window.fermiLevelChart, window.electronChart,
                                                 window.holeChart};
        for (std::size_t i = 0; i < charts.size(); ++i) {
            ChartState& state = charts_[i];
            state.chart = charts[i];
            charts[i]->installEventFilter(this);
            // The replot draws the chart into its buffer, then has the chart
            // painted (QCustomPlot repaints at once by default), so only a
            // paint after the replot began shows the new buffer.
            connect(charts[i], &QCustomPlot::beforeReplot, this, [this, &state] {
                state.replotStartMs = NowMs();
                if (state.chart == ShownWidget()) shownPainted_ = false;
            });
            connect(charts[i], &QCustomPlot::afterReplot, this, [&state] {
                state.replotMs += NowMs() - state.replotStartMs;
                state.replotted = true;
            });
        }
        gridCells_->installEventFilter(this);
        bar_->installEventFilter(this);
    }

    // A chart of another window that must replot, while it shows, before a
    // frame is done (the band diagram's), and whose replots count in the
    // charts' replot time.
    void AlsoWatch(QCustomPlot* chart) {
        ChartState& state = extraCharts_.emplace_back(ChartState{chart});
        connect(chart, &QCustomPlot::beforeReplot, this, [&state] { state.replotStartMs = NowMs(); });
        connect(chart, &QCustomPlot::afterReplot, this, [&state] {
            state.replotMs += NowMs() - state.replotStartMs;
            state.replotted = true;
        });
    }

    // Forgets what was seen so far; the measurement starts now. With
    // replotsExpected the charts that show must replot before the frame is
    // done.
    void Arm(bool replotsExpected) {
        for (ChartState& state : charts_) state = ChartState{state.chart};
        for (ChartState& state : extraCharts_) state = ChartState{state.chart};
        replotsExpected_ = replotsExpected;
        shownPainted_ = false;
        gridPaints_ = barPaints_ = 0;
    }

    // Processes events until the frame is done: the charts replotted if
    // expected, and the showing page painted after that.
    void WaitUntilRepainted() {
        const double giveUpAt = NowMs() + 10000;
        while (!Repainted()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (NowMs() > giveUpAt) Fail("the window was not repainted within 10 s");
        }
    }

    double ReplotMs() const {
        double sum = 0;
        for (const ChartState& state : charts_) sum += state.replotMs;
        for (const ChartState& state : extraCharts_) sum += state.replotMs;
        return sum;
    }
    int GridPaints() const { return gridPaints_; }
    int BarPaints() const { return barPaints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        if (watched == gridCells_) ++gridPaints_;
        if (watched == bar_) ++barPaints_;
        if (watched == ShownWidget()) shownPainted_ = true;
        return false;
    }

private:
    struct ChartState {
        QCustomPlot* chart = nullptr;
        bool replotted = false;
        double replotStartMs = 0;
        double replotMs = 0;
    };

    // The widget that paints the showing page: its chart, or the grid's cells.
    QWidget* ShownWidget() const {
        if (pages_->currentIndex() == kDataPage) return gridCells_;
        return charts_[static_cast<std::size_t>(pages_->currentIndex())].chart;
    }

    bool Repainted() const {
        // A chart on a hidden page puts its replot off until its page shows.
        const bool replotted = std::all_of(charts_.begin(), charts_.end(), [](const ChartState& s) {
            return s.replotted || !s.chart->isVisible();
        });
        const bool othersReplotted =
            std::all_of(extraCharts_.begin(), extraCharts_.end(),
                        [](const ChartState& s) { return s.replotted || !s.chart->isVisible(); });
        return shownPainted_ && ((replotted && othersReplotted) || !replotsExpected_);
    }

    std::array<ChartState, 3> charts_;
    std::deque<ChartState> extraCharts_;  // a deque keeps the states' addresses
    QTabWidget* pages_;
    QWidget* gridCells_;
    QWidget* bar_;
    bool replotsExpected_ = true;
    bool shownPainted_ = false;
    int gridPaints_ = 0;
    int barPaints_ = 0;
};

// The Open handler after its dialog: read the file into the loaded table
// and show its 100 rows, added to what the charts hold.
void OpenWithoutDialog(MainWindow& window, const QString& fileName) {
    try {
        qv::ClearFloatFaults();
        window.OpenFile(fileName);
    } catch (const qv::Exception& e) {
        Fail("Open failed: " + e.Message());
    }
}

// Observes a sweep without showing anything: the cost of the computation.
class IgnoreSteps : public qv::SweepObserver {
public:
    void StepStarted(double) override {}
    void RowReady(int, const qv::ResultRow&) override {}
};

// A sweep of the default inputs into a table of its own, showing nothing:
// the model's work in a Run.
void SweepAlone() {
    qv::ResultTable table;
    IgnoreSteps ignore;
    qv::RunSweep(qv::bench::kDefaultInputs, table, ignore);
}

// The bare formula loop of the default inputs (bench/support/BareSweep.h).
void BareLoop() {
    double sum = 0;
    qv::bench::BareSweep(qv::bench::kDefaultInputs, [&sum](double result) { sum += result; });
    volatile double kept = sum;  // the compiler may not drop the loop
    (void)kept;
}

Sample TimeBareLoop() {
    const Stamp start = Now();
    BareLoop();
    const Stamp end = Now();
    Sample sample;
    sample.totalMs = sample.commandMs = end.wallMs - start.wallMs;
    sample.cpuMs = end.cpuMs - start.cpuMs;
    return sample;
}

// When the next file dialog has been showing for a moment (as long as a
// quick user needs; its folder is read by then), types the file name into
// it and presses OK, noting the time and arming the watch at that moment,
// and notes when the first grid cell is written afterwards.
class DialogDriver {
public:
    DialogDriver(MainWindow& window, FrameWatch& watch) : window_(window), watch_(watch) {}

    void AcceptNext(const QString& fileName) {
        okAt_ = {};
        firstCellMs_ = -1;
        auto* poll = new QTimer(qApp);
        poll->setInterval(1);
        const double giveUpAt = NowMs() + 10000;
        auto shownAt = std::make_shared<double>(-1);
        QObject::connect(poll, &QTimer::timeout, poll, [=, this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                if (NowMs() > giveUpAt) Fail("the file dialog did not appear");
                return;
            }
            if (*shownAt < 0) *shownAt = NowMs();
            if (NowMs() - *shownAt < kDwellMs) return;
            poll->stop();
            poll->deleteLater();
            Accept(dialog, fileName);
        });
        poll->start();
    }

    Stamp OkAt() const { return okAt_; }
    double FirstCellMs() const { return firstCellMs_; }

private:
    void Accept(QFileDialog* dialog, const QString& fileName) {
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fileName);
        auto firstCell = std::make_shared<QMetaObject::Connection>();
        *firstCell = QObject::connect(window_.ResultGrid()->model(), &QAbstractItemModel::dataChanged,
                                      [this, firstCell] {
                                          firstCellMs_ = NowMs();
                                          QObject::disconnect(*firstCell);
                                      });
        okAt_ = Now();
        watch_.Arm(true);
        static_cast<QDialog*>(dialog)->accept();  // public there, protected in QFileDialog
    }

    static constexpr double kDwellMs = 300;
    MainWindow& window_;
    FrameWatch& watch_;
    Stamp okAt_;
    double firstCellMs_ = -1;
};

struct Case {
    std::string name;
    std::vector<Sample> samples;
};

class DisplayBench {
public:
    DisplayBench(MainWindow& window, QString file, int repetitions, std::string only)
        : window_(window),
          watch_(window),
          dialogs_(window, watch_),
          file_(std::move(file)),
          repetitions_(repetitions),
          only_(std::move(only)) {}

    void ShowWindow() {
        window_.show();
        const double giveUpAt = NowMs() + 10000;
        while (!window_.windowHandle() || !window_.windowHandle()->isExposed()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (NowMs() > giveUpAt) Fail("the window was not shown within 10 s");
        }
        watch_.Arm(true);
        RequestFullRepaint();
        watch_.WaitUntilRepainted();
    }

    void MeasureAll() {
        MeasureCommands();
        MeasurePageSwitches();
        MeasureManyPoints();
        MeasureCauses();
        MeasureLiveChanges();
    }

    void Print() const;
    void PrintSweepRatio() const;

    // A case measured outside the window, shown with the others.
    void Add(Case measured) {
        if (Selected(measured.name)) cases_.push_back(std::move(measured));
    }

private:
    enum class Wait { ForFrame, No };

    // Run and Open, with the first page or the grid's page showing. Each
    // timed Run has other inputs than the Run before it, so that it changes
    // the grid's texts (an unchanged text repaints nothing).
    void MeasureCommands() {
        const auto otherInputs = [this] { ToggleInputs(); };
        const auto run = [this] { window_.runButton->click(); };
        const auto runFirst = [this] { RunAndWait(); };
        const auto open = [this] { OpenWithoutDialog(window_, file_); };
        ShowPage(kEfPage);
        Measure("Run, Ef page showing", otherInputs, run);
        Measure("Open after Run, Ef page", runFirst, open);
        MeasureOpenViaDialog("Open via dialog from OK, Ef");
        ShowPage(kDataPage);
        Measure("Run, data page showing", otherInputs, run);
        Measure("Open after Run, data page", runFirst, open);
    }

    // Showing each page after a Run and an Open (200 points per series).
    void MeasurePageSwitches() {
        const auto runAndOpen = [this] {
            RunAndWait();
            OpenAndWait(1);
        };
        MeasurePageSwitch("show n page, 200 pts", kEfPage, kNPage, runAndOpen);
        MeasurePageSwitch("show p page, 200 pts", kEfPage, kPPage, runAndOpen);
        MeasurePageSwitch("show data page, 200 pts", kEfPage, kDataPage, runAndOpen);
        MeasurePageSwitch("show Ef page, 200 pts", kDataPage, kEfPage, runAndOpen);
        ShowPage(kEfPage);
        Measure(
            "repaint, 200 pts, Ef page", [] {}, [this] { RequestFullRepaint(); });
    }

    // Many Opens: 10,000 points per series.
    void MeasureManyPoints() {
        const auto hundredOpens = [this] { HundredOpens(); };
        ShowPage(kEfPage);
        Measure("repaint, 10k pts, Ef page", hundredOpens, [this] { RequestFullRepaint(); });
        Measure("Open on 10k pts, Ef page", hundredOpens, [this] { OpenWithoutDialog(window_, file_); });
        MeasurePageSwitch("show n page, 10k pts", kEfPage, kNPage, hundredOpens);
        ShowPage(kEfPage);
        if (Selected("10k")) std::printf("(after 100 Opens each series holds %d points)\n", HundredOpens());
    }

    // Where the time goes. A Run's parts: the sweep alone, beside the bare
    // formula loop, and the progress bar's 200 positions alone. (Some drawing
    // code leaves the upper halves of the vector registers dirty, which slows
    // SSE arithmetic about tenfold until they are cleared: the sweep clears
    // them at each step; the bare loop after drawing shows what that saves.)
    void MeasureCauses() {
        ShowPage(kEfPage);
        MeasureSweepBesideBareLoop();
        Measure(
            "part: 200 bar positions", [] {},
            [this] {
                SetProgressLikeARun();
                window_.progressBar->repaint();  // the one repaint they leave, done at once to be timed
            },
            Wait::No);
    }

    // With the model dialog showing beside the window, after a Run: a change
    // computes the Run again at once, with the changed model. The changes: a
    // key in the main window's donor density field, with the design's model
    // and with silicon's; silicon's material chosen in turn with gallium
    // arsenide's; and the density of a second donor (phosphorus) typed into
    // the dialog's table, with each page showing. Each change is one edit of
    // the text, as one key makes it.
    void MeasureLiveChanges() {
        if (!Selected("live")) return;
        qv::ModelDialog& dialog = window_.ModelSettings();
        window_.ShowModelDialog();
        dialog.move(window_.frameGeometry().topRight() + QPoint(1, 0));
        ShowPage(kEfPage);
        RunAndWait();
        const auto typeDensity = [this] {
            QLineEdit* field = window_.donorDensityEdit;
            const bool usual = field->text() == QStringLiteral("1e16");
            field->selectAll();
            field->insert(usual ? QStringLiteral("2e16") : QStringLiteral("1e16"));  // emits textEdited
        };
        Measure(
            "live: Nd field, design, Ef page", [] {}, typeDensity);

        ChooseMaterial(dialog, 1);
        Measure(
            "live: Nd field, si, Ef page", [] {}, typeDensity);
        Measure(
            "live: material si/gaas, Ef page", [] {},
            [&] { ChooseMaterial(dialog, dialog.materialBox->currentIndex() == 1 ? 3 : 1); });

        ChooseMaterial(dialog, 1);
        dialog.addDonorButton->click();
        dialog.speciesTable->setCurrentCell(0, qv::ModelDialog::kKindColumn);  // ends the level's editing
        Settle();
        QTableWidgetItem* density = dialog.speciesTable->item(1, qv::ModelDialog::kDensityColumn);
        const auto typeSecondDonor = [density] {
            density->setText(density->text() == QStringLiteral("1e17") ? QStringLiteral("1e15")
                                                                       : QStringLiteral("1e17"));
        };
        for (const auto& [page, name] :
             {std::pair{kEfPage, "Ef"}, std::pair{kNPage, "n"}, std::pair{kDataPage, "data"}}) {
            ShowPage(page);
            Measure(
                std::string("live: donor 2 density, si, ") + name + " page", [] {}, typeSecondDonor);
        }
        // The band diagram beside them, drawn anew at each change.
        ShowPage(kEfPage);
        window_.ShowBandDiagram();
        qv::BandWindow& band = window_.BandDiagram();
        band.move(window_.frameGeometry().bottomLeft() + QPoint(0, 1));
        watch_.AlsoWatch(band.levelChart);
        watch_.AlsoWatch(band.ionisedChart);
        Settle();
        Measure(
            "live: donor 2 density, si, Ef page, band diagram", [] {}, typeSecondDonor);
        band.hide();
    }

    // As the keyboard chooses it in the closed box.
    void ChooseMaterial(qv::ModelDialog& dialog, int index) {
        dialog.materialBox->setCurrentIndex(index);
        emit dialog.materialBox->activated(index);
    }

    // Warm-ups, then the repetitions: each prepares the window (untimed),
    // starts the clock, runs the command and waits until the frame is done.
    void Measure(const std::string& name, const std::function<void()>& prepare,
                 const std::function<void()>& command, Wait wait = Wait::ForFrame,
                 bool replotsExpected = true) {
        if (!Selected(name)) return;
        std::fprintf(stderr, "measuring: %s\n", name.c_str());
        Case measured{name, {}};
        for (int i = 0; i < kWarmUps + repetitions_; ++i) {
            prepare();
            Settle();
            watch_.Arm(replotsExpected);
            const Stamp start = Now();
            command();
            const double returned = NowMs();
            if (wait == Wait::ForFrame) watch_.WaitUntilRepainted();
            if (i >= kWarmUps) measured.samples.push_back(Summarise(start, returned));
        }
        cases_.push_back(std::move(measured));
    }

    // The sweep alone on the window's thread right after the window has
    // drawn, and in the same repetitions the bare formula loop: once as the
    // drawing left the thread, and once clean, with the vector registers'
    // upper halves released (untimed) just before it. The clean bare loop is
    // the yardstick. (A new thread is no cleaner: it starts with a copy of
    // its creator's registers, dirty halves included.)
    void MeasureSweepBesideBareLoop() {
        if (!Selected(kSweepCase) && !Selected(kBareCase) && !Selected(kDirtyBareCase)) return;
        std::fprintf(stderr, "measuring: %s, %s, %s\n", kSweepCase, kDirtyBareCase, kBareCase);
        Case sweep{kSweepCase, {}};
        Case dirty{kDirtyBareCase, {}};
        Case bare{kBareCase, {}};
        for (int i = 0; i < kWarmUps + repetitions_; ++i) {
            RepaintAndWait();
            watch_.Arm(false);
            const Stamp start = Now();
            SweepAlone();
            const Sample sweepSample = Summarise(start, NowMs());
            RepaintAndWait();
            const Sample dirtySample = TimeBareLoop();
            qv::ReleaseUpperVectorHalves();
            const Sample bareSample = TimeBareLoop();
            if (i < kWarmUps) continue;
            sweep.samples.push_back(sweepSample);
            dirty.samples.push_back(dirtySample);
            bare.samples.push_back(bareSample);
        }
        cases_.push_back(std::move(sweep));
        cases_.push_back(std::move(dirty));
        cases_.push_back(std::move(bare));
    }

    // Open through the real dialog: the clock starts at the dialog's OK.
    void MeasureOpenViaDialog(const std::string& name) {
        if (!Selected(name)) return;
        std::fprintf(stderr, "measuring: %s\n", name.c_str());
        Case measured{name, {}};
        for (int i = 0; i < kWarmUps + repetitions_; ++i) {
            RunAndWait();
            Settle();
            dialogs_.AcceptNext(file_);
            window_.openAction->trigger();
            const double returned = NowMs();
            watch_.WaitUntilRepainted();
            Sample sample = Summarise(dialogs_.OkAt(), returned);
            sample.dialogMs = dialogs_.FirstCellMs() - dialogs_.OkAt().wallMs;
            if (i >= kWarmUps) measured.samples.push_back(sample);
        }
        cases_.push_back(std::move(measured));
    }

    // Showing page `to` after the charts were filled by `prepare` while page
    // `from` was showing.
    void MeasurePageSwitch(const std::string& name, Page from, Page to,
                           const std::function<void()>& prepare) {
        Measure(
            name,
            [this, from, &prepare] {
                ShowPage(from);
                prepare();
            },
            [this, to] { window_.resultPages->setCurrentIndex(to); }, Wait::ForFrame, false);
    }

    Sample Summarise(const Stamp& start, double returnedMs) const {
        const Stamp end = Now();
        Sample sample;
        sample.totalMs = end.wallMs - start.wallMs;
        sample.cpuMs = end.cpuMs - start.cpuMs;
        sample.commandMs = returnedMs - start.wallMs;
        sample.replotMs = watch_.ReplotMs();
        sample.gridPaintsInCommand = watch_.GridPaints();
        sample.barPaintsInCommand = watch_.BarPaints();
        return sample;
    }

    // Whether the name contains one of the "|"-separated parts of CASE.
    bool Selected(const std::string& name) const {
        for (std::size_t from = 0;;) {
            const std::size_t bar = only_.find('|', from);
            if (name.find(only_.substr(from, bar - from)) != std::string::npos) return true;
            if (bar == std::string::npos) return false;
            from = bar + 1;
        }
    }

    // The positions a Run gives the progress bar, set by the window's own
    // code: at each step's start, and back to 0 once its row is shown.
    void SetProgressLikeARun() {
        for (int T = 10; T <= 1000; T += 10) {
            window_.StepStarted(T);
            window_.SetProgress(0);
        }
    }

    // Lets the event loop finish what the preparation left to do.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // Switches the donor density between two values.
    void ToggleInputs() {
        const bool usual = window_.donorDensityEdit->text() == QStringLiteral("1e16");
        window_.donorDensityEdit->setText(usual ? QStringLiteral("2e16") : QStringLiteral("1e16"));
    }

    void ShowPage(Page page) {
        if (window_.resultPages->currentIndex() == page) return;
        watch_.Arm(false);
        window_.resultPages->setCurrentIndex(page);
        watch_.WaitUntilRepainted();
    }

    // A Run with other inputs than the last one, until it is on the screen.
    void RunAndWait() {
        ToggleInputs();
        Settle();
        watch_.Arm(true);
        window_.runButton->click();
        watch_.WaitUntilRepainted();
    }

    void OpenAndWait(int times) {
        watch_.Arm(true);
        for (int i = 0; i < times; ++i) OpenWithoutDialog(window_, file_);
        watch_.WaitUntilRepainted();
    }

    // Empties the charts, then opens the file 100 times: 10,000 points per
    // series. Returns the number of points of the first series.
    int HundredOpens() {
        window_.ClearResults();
        OpenAndWait(100);
        return window_.fermiLevelSeries->Count();
    }

    // The charts replot and the window repaints, as after any change.
    void RepaintAndWait() {
        Settle();
        watch_.Arm(true);
        RequestFullRepaint();
        watch_.WaitUntilRepainted();
    }

    // What any change of the data or of the window's size costs: the charts
    // replot and the whole window is painted.
    void RequestFullRepaint() {
        for (QCustomPlot* chart : {window_.fermiLevelChart, window_.electronChart, window_.holeChart})
            chart->replot(QCustomPlot::rpQueuedReplot);
        window_.update();
    }

    static constexpr const char* kSweepCase = "part: sweep alone";
    static constexpr const char* kDirtyBareCase = "part: bare loop, after drawing";
    static constexpr const char* kBareCase = "part: bare loop, clean registers";

public:
    static constexpr int kWarmUps = 3;

private:
    MainWindow& window_;
    FrameWatch watch_;
    DialogDriver dialogs_;
    QString file_;
    int repetitions_;
    std::string only_;
    std::vector<Case> cases_;
};

template <class Field>
std::vector<double> Column(const std::vector<Sample>& samples, Field field) {
    std::vector<double> values;
    for (const Sample& s : samples) values.push_back(static_cast<double>(s.*field));
    return values;
}

void DisplayBench::Print() const {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf(
        "\nfrom the command until the showing page is repainted and its chart replotted\n"
        "(a chart on a hidden page replots when shown),\n"
        "%d repetitions each, platform %s, times in ms (goal: median under 16)\n",
        repetitions_, platform ? platform : "default");
    std::printf("%-32s %6s %6s %6s %6s %6s | %6s | %7s %7s %6s | %4s %4s\n", "", "wall", "", "", "", "",
                "cpu", "command", "replots", "paint", "grid", "bar");
    std::printf("%-32s %6s %6s %6s %6s %6s | %6s | %7s %7s %6s | %4s %4s\n", "case", "median", "p25", "p75",
                "min", "max", "median", "median", "median", "median", "pnts", "pnts");
    for (const Case& c : cases_) {
        const std::vector<double> total = Column(c.samples, &Sample::totalMs);
        std::vector<double> rest;
        for (const Sample& s : c.samples) rest.push_back(s.totalMs - s.commandMs - s.replotMs);
        std::printf(
            "%-32s %6.2f %6.2f %6.2f %6.2f %6.2f | %6.2f | %7.2f %7.2f %6.2f | %4.0f %4.0f%s\n",
            c.name.c_str(), Median(total), Percentile(total, 0.25), Percentile(total, 0.75),
            Percentile(total, 0), Percentile(total, 1), Median(Column(c.samples, &Sample::cpuMs)),
            Median(Column(c.samples, &Sample::commandMs)), Median(Column(c.samples, &Sample::replotMs)),
            Median(rest), Median(Column(c.samples, &Sample::gridPaintsInCommand)),
            Median(Column(c.samples, &Sample::barPaintsInCommand)), Median(total) < 16.0 ? "" : "  over 16");
    }
    std::printf(
        "command: until it returned to the event loop; replots: inside the three charts' replots,\n"
        "including the showing chart's paint; paint: the rest. grid/bar pnts: paints of the grid's\n"
        "cells and of the progress bar inside the command. part: rows time the command alone.\n");
    for (const Case& c : cases_) {
        const std::vector<double> dialog = Column(c.samples, &Sample::dialogMs);
        if (dialog.empty() || dialog.front() < 0) continue;
        std::printf(
            "%s: from OK until the first grid cell is written (the dialog closing): median %.2f,"
            " p25 %.2f, p75 %.2f, max %.2f\n",
            c.name.c_str(), Median(dialog), Percentile(dialog, 0.25), Percentile(dialog, 0.75),
            Percentile(dialog, 1));
    }
}

const Case* FindCase(const std::vector<Case>& cases, const std::string& name) {
    for (const Case& c : cases)
        if (c.name == name && !c.samples.empty()) return &c;
    return nullptr;
}

// The sweep inside the window against the bare loop of the same run.
void DisplayBench::PrintSweepRatio() const {
    const Case* sweep = FindCase(cases_, kSweepCase);
    const Case* bare = FindCase(cases_, kBareCase);
    if (!sweep || !bare) return;
    const double sweepCpu = Median(Column(sweep->samples, &Sample::cpuMs));
    const double bareCpu = Median(Column(bare->samples, &Sample::cpuMs));
    const double sweepWall = Median(Column(sweep->samples, &Sample::totalMs));
    const double bareWall = Median(Column(bare->samples, &Sample::totalMs));
    std::printf(
        "sweep alone inside the window after drawing / bare loop with clean registers, medians of this run:\n"
        "  cpu %.3f / %.3f ms = %.2f, wall %.3f / %.3f ms = %.2f (goal: at most 1.2)%s\n",
        sweepCpu, bareCpu, sweepCpu / bareCpu, sweepWall, bareWall, sweepWall / bareWall,
        sweepCpu / bareCpu <= 1.2 ? "" : "  over 1.2");
}

// The bare loop on the main thread before anything was drawn (before the
// application object exists): it should match the bare loop with clean
// registers, measured where no drawing code can have run.
Case BareLoopBeforeDrawing(int repetitions) {
    Case measured{"part: bare loop, before drawing", {}};
    for (int i = 0; i < DisplayBench::kWarmUps + repetitions; ++i) {
        const Sample sample = TimeBareLoop();
        if (i >= DisplayBench::kWarmUps) measured.samples.push_back(sample);
    }
    return measured;
}

// A result file of the default inputs' Run, as Save As writes it.
QString WriteDefaultRunFile(MainWindow& window, const QTemporaryDir& dir) {
    window.runButton->click();
    const QString fileName = dir.filePath(QStringLiteral("run.txt"));
    qv::WriteResultFile(qv::FileSystemPath(fileName), window.computedTable);
    return fileName;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    clock_.start();
    Case bareBeforeDrawing = BareLoopBeforeDrawing(repetitions);

    QApplication app(argc, argv);
    qv::PrepareApplication(app);
    MainWindow window;
    qv::theMainWindow = &window;

    QTemporaryDir dir;
    if (!dir.isValid()) Fail("no temporary folder");
    const QString file = WriteDefaultRunFile(window, dir);

    DisplayBench bench(window, file, repetitions, argc > 2 ? argv[2] : "");
    bench.ShowWindow();
    bench.MeasureAll();
    bench.Add(std::move(bareBeforeDrawing));
    bench.Print();
    bench.PrintSweepRatio();
    qv::theMainWindow = nullptr;
    return 0;
}
