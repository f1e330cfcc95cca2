#pragma once

#include <QColor>
#include <QString>

#include <span>

namespace pelto::ui {

// A look of the bars and menus, registered under its theme name.
struct SkinTheme {
    const char* name;
    QColor dock;         // the docks behind the bars
    QColor barTop;       // a bar's background runs from this colour at its top...
    QColor barBottom;    // ...to this one at its bottom
    QColor border;       // lines: menu frames, separators, pressed buttons
    QColor hover;        // the item under the mouse
    QColor hoverBorder;
    QColor pressed;      // a pressed or checked button
    QColor menu;         // a popup menu's background
    QColor text;         // item texts on bars and in menus
    int radius;          // the corners of highlighted items
};

// The registered themes: "MonaiXP", "Nexos", "Office11Adaptive", "OfficeXP", "Tristan2".
std::span<const SkinTheme> SkinThemes();
// The theme of that name (case-sensitive), or null.
const SkinTheme* FindSkinTheme(const QString& name);

// The style sheet of the docks for a theme: bars with the theme's own background, or clear
// bars through which the dock's picture shows. Item texts on the bars take textColour.
QString SkinStyleSheet(const SkinTheme& theme, bool backgroundsOnBars, const QColor& textColour);

}  // namespace pelto::ui
