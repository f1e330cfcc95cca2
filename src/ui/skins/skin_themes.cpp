#include "ui/skins/skin_themes.h"

#include <array>

namespace pelto::ui {
namespace {

QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

const std::array<SkinTheme, 5>& themes()
{
    static const std::array<SkinTheme, 5> list{{
        // Olive and cream, soft corners, a warm highlight.
        {"MonaiXP", rgb(0xd9e0c2), rgb(0xf7f9ee), rgb(0xd5ddb8), rgb(0x8f9a6a), rgb(0xfbe6a6),
         rgb(0xc09a38), rgb(0xf2c862), rgb(0xfbfcf6), rgb(0x1e2410), 2},
        // Cool blue-grey with rounded, light-blue highlights.
        {"Nexos", rgb(0xd3dae6), rgb(0xf5f7fb), rgb(0xdce3ee), rgb(0x8a9bb5), rgb(0xcfe0f7),
         rgb(0x6f97cc), rgb(0xa9c6ee), rgb(0xfafbfd), rgb(0x111a2a), 4},
        // Sky-blue bars in a deep gradient, orange highlights.
        {"Office11Adaptive", rgb(0xbfd5f5), rgb(0xe6f0ff), rgb(0xa2c0ef), rgb(0x3c5e99), rgb(0xffeec2),
         rgb(0x1c3f94), rgb(0xfec87d), rgb(0xfafafa), rgb(0x0a1630), 0},
        // Flat light grey, square blue-framed highlights.
        {"OfficeXP", rgb(0xe4e2dc), rgb(0xf1efea), rgb(0xf1efea), rgb(0x8c8a84), rgb(0xc1d2ee),
         rgb(0x316ac5), rgb(0x98b5e2), rgb(0xfcfcf9), rgb(0x000000), 0},
        // Sand and copper, round corners.
        {"Tristan2", rgb(0xc9bda8), rgb(0xf1e9da), rgb(0xcdbd9f), rgb(0x7d6440), rgb(0xf0c98c),
         rgb(0x8a5a1c), rgb(0xdda45a), rgb(0xf8f3ea), rgb(0x2a1a06), 6},
    }};
    return list;
}

QString css(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

}  // namespace

std::span<const SkinTheme> SkinThemes()
{
    return themes();
}

const SkinTheme* FindSkinTheme(const QString& name)
{
    for (const SkinTheme& theme : themes()) {
        if (name == QLatin1String(theme.name))
            return &theme;
    }
    return nullptr;
}

QString SkinStyleSheet(const SkinTheme& t, bool backgroundsOnBars, const QColor& textColour)
{
    const QString bar = backgroundsOnBars
                            ? QStringLiteral("transparent")
                            : QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                                  .arg(css(t.barTop), css(t.barBottom));
    const QColor textShade = textColour.isValid() ? textColour : t.text;
    const QString text = css(textShade);
    // A disabled item shows its text faint, over whatever is behind it.
    const QString faded =
        QStringLiteral("rgba(%1, %2, %3, 110)").arg(textShade.red()).arg(textShade.green()).arg(textShade.blue());
    QString sheet;
    sheet += QStringLiteral("pelto--ui--DockedBar, QToolBar, QMenuBar, QStatusBar { background: %1; border: none; }\n")
                 .arg(bar);
    sheet += QStringLiteral("QMenuBar { color: %1; }\n"
                            "QMenuBar::item { background: transparent; padding: 3px 8px; border: 1px solid transparent; "
                            "border-radius: %2px; }\n"
                            "QMenuBar::item:selected { background: %3; border-color: %4; color: %5; }\n"
                            "QMenuBar::item:pressed { background: %6; border-color: %4; color: %5; }\n")
                 .arg(text)
                 .arg(t.radius)
                 .arg(css(t.hover), css(t.hoverBorder), css(t.text), css(t.pressed));
    sheet += QStringLiteral("QToolBar QToolButton { color: %1; background: transparent; border: 1px solid transparent; "
                            "border-radius: %2px; padding: 2px; }\n"
                            "QToolBar QToolButton[popupMode=\"1\"] { padding-right: 14px; }\n"
                            "QToolBar QToolButton::menu-button { background: transparent; border: none; width: 12px; }\n"
                            "QToolBar QToolButton:disabled { color: %7; }\n"
                            "QToolBar QToolButton:hover { background: %3; border-color: %4; color: %5; }\n"
                            "QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: %6; "
                            "border-color: %4; color: %5; }\n")
                 .arg(text)
                 .arg(t.radius)
                 .arg(css(t.hover), css(t.hoverBorder), css(t.text), css(t.pressed), faded);
    sheet += QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; padding: 2px; }\n"
                            "QMenu::item { padding: 4px 24px 4px 28px; border: 1px solid transparent; "
                            "border-radius: %4px; }\n"
                            "QMenu::item:selected { background: %5; border-color: %6; color: %2; }\n"
                            "QMenu::item:disabled { color: %7; }\n"
                            "QMenu::separator { height: 1px; background: %3; margin: 3px 4px 3px 28px; }\n"
                            // A switch with a picture has no tick: its picture sits in a frame while on.
                            "QMenu::icon:checked { background: %8; border: 1px solid %6; border-radius: 2px; }\n")
                 .arg(css(t.menu), css(t.text), css(t.border))
                 .arg(t.radius)
                 .arg(css(t.hover), css(t.hoverBorder), css(t.border), css(t.pressed));
    return sheet;
}

}  // namespace pelto::ui
