// One start of a window, timed by startup_bench: prints the monotonic clock
// (nanoseconds) at the moment the window's first paint is complete, then
// ends. "program" starts Quorvane's own frame and main window; "bare" a plain
// QMainWindow holding one QCustomPlot, the yardstick.

#include <qcustomplot.h>

#include <QApplication>
#include <QFontDatabase>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

#include "app/Application.h"
#include "ui/MainWindow.h"

namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Waits for the first paint of a widget inside the window; once that event
// has been handled (the whole window is painted in the same pass), prints the
// time and runs `done`.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void()> done) : window_(window), done_(std::move(done)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == window_) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, [this] {
                std::printf("%lld\n", MonotonicNanoseconds());
                std::fflush(stdout);
                done_();
            });
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> done_;
};

// The moments of the start-up's parts, printed on a line after the first
// paint's moment: main entered, application object made, application
// prepared (for the bare window: its font database set up), window(s)
// built.
std::vector<long long> moments;

void PrintMoments() {
    for (long long moment : moments) std::printf("%lld ", moment);
    std::printf("\n");
    std::fflush(stdout);
}

int RunProgram() {
    std::unique_ptr<FirstPaint> watch;
    return qv::RunApplication([&] {
        moments.push_back(MonotonicNanoseconds());
        watch = std::make_unique<FirstPaint>(qv::theMainWindow, [] {
            PrintMoments();
            qv::theMainWindow->close();
        });
    });
}

int RunBare(QApplication& app) {
    // The font database, which the bare window sets up at its first text
    // anyway and the program while preparing: set up here, it is the bare
    // window's part of the same name, and the parts compare like with like.
    QFontDatabase::hasFamily(QStringLiteral("IPAPGothic"));
    moments.push_back(MonotonicNanoseconds());
    QMainWindow window;
    window.setCentralWidget(new QCustomPlot);
    window.resize(730, 495);
    moments.push_back(MonotonicNanoseconds());
    FirstPaint watch(&window, [&] {
        PrintMoments();
        app.quit();
    });
    window.show();
    return app.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    moments.push_back(MonotonicNanoseconds());
    const bool program = argc > 1 && std::strcmp(argv[1], "program") == 0;
    QApplication app(argc, argv);
    moments.push_back(MonotonicNanoseconds());
    if (!program) return RunBare(app);
    qv::PrepareApplication(app);
    moments.push_back(MonotonicNanoseconds());
    return RunProgram();
}
