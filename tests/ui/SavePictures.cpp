// Saves PNG pictures of the main window (one per result page, and the grid
// scrolled to its last column), the About box, the guide (its beginning and
// its end), the save dialog, the picture size dialog, the error box and the
// model dialog (the design's model, then silicon with a second donor, beside
// the window's Fermi level page computed with it) into the folder given as
// the argument, for a person to look at. Run
// with QT_SCALE_FACTOR=2 for pictures at twice the size.
// With "--run", a Run with the default inputs comes first, so that the
// charts and the grid can be seen with results.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/Application.h"
#include "charts/ChartExport.h"
#include "platform/qt/ErrorBox.h"
#include "ui/AboutBox.h"
#include "ui/BandWindow.h"
#include "ui/GuideWindow.h"
#include "ui/MainWindow.h"
#include "ui/ModelDialog.h"

namespace {

bool Save(QWidget* widget, const QString& path) {
    const bool ok = widget->grab().save(path);
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(path));
    return ok;
}

// Saves the modal window that `show` opens, then closes it.
bool SaveModal(const std::function<void()>& show, const QString& path) {
    bool ok = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            ok = Save(dialog, path);
            dialog->reject();
        }
    });
    poll.start(20);
    show();
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    qv::PrepareApplication(app);
    const QStringList args = app.arguments();
    const QDir out(args.size() > 1 ? args[1] : QStringLiteral("."));
    const bool withRun = args.contains(QStringLiteral("--run"));

    qv::MainWindow window;
    qv::AboutBox about;
    if (withRun) window.runButton->click();
    window.show();

    bool ok = true;
    QTimer::singleShot(0, [&] {
        for (int page = 0; page < window.resultPages->count(); ++page) {
            window.resultPages->setCurrentIndex(page);
            QApplication::processEvents();
            ok &= Save(&window, out.filePath(QStringLiteral("main-window-page%1.png").arg(page + 1)));
        }
        // The grid's last column, which its first three push out of sight.
        QScrollBar* across = window.ResultGrid()->horizontalScrollBar();
        across->setValue(across->maximum());
        QApplication::processEvents();
        ok &= Save(&window, out.filePath(QStringLiteral("main-window-page4-right.png")));
        across->setValue(0);
        about.show();
        QApplication::processEvents();
        ok &= Save(&about, out.filePath(QStringLiteral("about-box.png")));
        about.hide();
        qv::GuideWindow& guide = window.Guide();
        guide.ShowInFront();
        QApplication::processEvents();
        ok &= Save(&guide, out.filePath(QStringLiteral("guide-window.png")));
        QScrollBar* down = guide.guideText->verticalScrollBar();
        down->setValue(down->maximum());
        QApplication::processEvents();
        ok &= Save(&guide, out.filePath(QStringLiteral("guide-window-end.png")));
        guide.hide();
        ok &=
            SaveModal([&] { window.saveDialog.Execute(); }, out.filePath(QStringLiteral("save-dialog.png")));
        ok &= SaveModal(
            [&] { window.PictureSizeDialog().Execute(qv::ScreenImageSize(*window.fermiLevelChart)); },
            out.filePath(QStringLiteral("image-size-dialog.png")));
        ok &= SaveModal([] { qv::ShowErrorBox(QStringLiteral("'abc' は浮動小数点数ではありません")); },
                        out.filePath(QStringLiteral("error-box.png")));
        window.resultPages->setCurrentIndex(0);
        window.ShowModelDialog();
        qv::ModelDialog& dialog = window.ModelSettings();
        QApplication::processEvents();
        ok &= Save(&dialog, out.filePath(QStringLiteral("model-dialog.png")));
        // Silicon, with phosphorus at 1e17 cm^-3 beside the first donor.
        dialog.materialBox->setCurrentIndex(1);
        emit dialog.materialBox->activated(1);
        dialog.addDonorButton->click();
        dialog.speciesTable->setCurrentCell(0, qv::ModelDialog::kKindColumn);
        dialog.speciesTable->item(1, qv::ModelDialog::kDensityColumn)->setText(QStringLiteral("1e17"));
        window.runButton->click();
        QApplication::processEvents();
        ok &= Save(&dialog, out.filePath(QStringLiteral("model-dialog-si.png")));
        ok &= Save(&window, out.filePath(QStringLiteral("main-window-si.png")));
        // The band diagram of silicon with phosphorus alone at 1e16 cm^-3,
        // from 1 K to 1000 K.
        dialog.designButton->click();
        dialog.materialBox->setCurrentIndex(1);
        emit dialog.materialBox->activated(1);
        dialog.minTemperatureEdit->setText(QStringLiteral("1"));
        emit dialog.minTemperatureEdit->textEdited(QStringLiteral("1"));
        window.donorLevelEdit->setText(QStringLiteral("45"));
        window.acceptorDensityEdit->setText(QStringLiteral("0"));
        window.runButton->click();
        dialog.bandButton->click();
        QApplication::processEvents();
        ok &= Save(&window.BandDiagram(), out.filePath(QStringLiteral("band-diagram-si.png")));
        app.quit();
    });
    app.exec();
    return ok ? 0 : 1;
}
