#include "ui/Unit2.h"

#include <QKeyEvent>
#include <QLabel>

#include "platform/qt/Guard.h"
#include "ui/Resources.h"

namespace qv {

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    UseUiResources();
    setupUi(this);
    // A fixed dialog frame: caption and close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    for (QLabel* label : Panel1->findChildren<QLabel*>())
        if (label != ProgramIcon) label->adjustSize();
    connect(OKButton, &QPushButton::clicked, this, Guarded([this] { OKButtonClick(OKButton); }));
}

TAboutBox::~TAboutBox() {
    if (AboutBox == this) AboutBox = nullptr;
}

int TAboutBox::ShowModal() {
    OKButton->setFocus();
    return exec();
}

void TAboutBox::OKButtonClick(QObject*) { accept(); }

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::hideEvent(QHideEvent* event) {
    // A dialog that was never moved on purpose is centred again at every
    // showing; moving it to where it is marks that place as chosen.
    if (!event->spontaneous()) move(pos());
    QDialog::hideEvent(event);
}

}  // namespace qv
