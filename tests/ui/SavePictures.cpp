// Saves PNG pictures of the main window (one per result page), the About
// box, the save dialog and the error box into the folder given as the
// argument, for a person to look at.
// With "--points", the charts first receive a sample curve, so that the axes
// can be seen with data.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/Application.h"
#include "platform/qt/ErrorBox.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

void AddSampleCurve(qv::TForm1& form) {
    for (int k = 1; k <= 100; ++k) {
        const double T = 10.0 * k;
        const double x = 1000.0 / T;
        form.Series1->AddXY(x, 0.6 + 0.5 * std::exp(-T / 300.0));
        form.Series2->AddXY(x, 1e16 * std::exp(-x / 20.0) + 1e3);
        form.Series3->AddXY(x, 1e10 * std::exp(-x / 3.0) + 1e-30);
    }
}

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
    const bool withPoints = args.contains(QStringLiteral("--points"));

    qv::TForm1 form;
    qv::TAboutBox about;
    if (withPoints) AddSampleCurve(form);
    form.show();

    bool ok = true;
    QTimer::singleShot(0, [&] {
        for (int page = 0; page < form.PageControl1->count(); ++page) {
            form.PageControl1->setCurrentIndex(page);
            QApplication::processEvents();
            ok &= Save(&form, out.filePath(QStringLiteral("main-window-page%1.png").arg(page + 1)));
        }
        about.show();
        QApplication::processEvents();
        ok &= Save(&about, out.filePath(QStringLiteral("about-box.png")));
        about.hide();
        ok &= SaveModal([&] { form.SaveDialog1.Execute(); }, out.filePath(QStringLiteral("save-dialog.png")));
        ok &= SaveModal([] { qv::ShowErrorBox(QStringLiteral("'abc' は浮動小数点数ではありません")); },
                        out.filePath(QStringLiteral("error-box.png")));
        app.quit();
    });
    app.exec();
    return ok ? 0 : 1;
}
