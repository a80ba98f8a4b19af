#pragma once
// The About box: the program's name, version and date beside its picture,
// with an OK button. Created hidden at start-up and shown modally from the
// Help menu.

#include <QDialog>

#include "ui_AboutBox.h"

namespace qv {

class AboutBox : public QDialog, public Ui::AboutBox {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
    ~AboutBox() override;

    // Shows the box and returns when it has been closed. Every other window
    // of the program accepts no input meanwhile. The first showing is
    // centred on the screen; later ones open where the box was closed.
    int ShowModal();

    void Accept();

protected:
    // Esc does nothing: the box has no cancel button.
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

// The About box, while it exists.
extern AboutBox* theAboutBox;

}  // namespace qv
