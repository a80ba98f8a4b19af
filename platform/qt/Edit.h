#pragma once
// A single-line edit field that selects its whole text whenever it receives
// the focus other than by a mouse click (Tab, Shift+Tab, an access key, or
// the program moving the focus to it), so that typing replaces the value.

#include <QLineEdit>

namespace qv {

class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace qv
