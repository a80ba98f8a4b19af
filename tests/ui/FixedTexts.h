#pragma once
// Whether a window's own texts can be drawn with one face: every character
// that a control draws in a font without fallback fonts must be in that
// font's face, or it shows as an empty box.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>

#include "platform/qt/StringGrid.h"

namespace qv::test {

// The texts a control draws itself, without the '&' that marks an access
// key.
inline QStringList OwnTexts(const QWidget& control) {
    QStringList texts;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) texts << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) texts << button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) texts << group->title();
    if (const auto* tabs = qobject_cast<const QTabBar*>(&control))
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    if (const auto* bar = qobject_cast<const QMenuBar*>(&control))
        for (const QAction* action : bar->actions()) texts << action->text();
    if (const auto* grid = qobject_cast<const StringGrid*>(&control))
        for (int col = 0; col < grid->ColCount(); ++col) texts << grid->Cell(col, 0);
    for (QString& text : texts) text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return texts;
}

// The characters missing from their face, each as "control: character",
// among the texts of the window's controls that draw without fallback
// fonts. `checked` counts the characters looked at.
inline QStringList CharactersMissingFromTheirFace(const QWidget& window, int& checked) {
    QStringList missing;
    checked = 0;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!(control->font().styleStrategy() & QFont::NoFontMerging)) continue;
        const QFontMetrics metrics(control->font());
        for (const QString& text : OwnTexts(*control)) {
            for (const char32_t c : text.toUcs4()) {
                ++checked;
                if (!metrics.inFontUcs4(c))
                    missing << control->objectName() + QStringLiteral(": ") + QString::fromUcs4(&c, 1);
            }
        }
    }
    return missing;
}

}  // namespace qv::test
