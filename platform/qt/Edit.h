#pragma once
// A single-line edit field that selects its whole text whenever it receives
// the focus other than by a mouse click (Tab, Shift+Tab, an access key, the
// program moving the focus to it, or its window opening with the focus on
// it), so that typing replaces the value. A field that kept the focus while
// its window was inactive or a menu was open gets it back as it was.

#include <QLineEdit>

namespace qv {

class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The focus left only for a while: the window was deactivated or a menu
    // or popup took the keyboard.
    bool focusAway_ = false;
};

}  // namespace qv
