#pragma once

#include "core/custom/button_set.h"

#include <QMap>
#include <QWidget>

#include <vector>

class QBoxLayout;
class QMenu;
class QToolButton;

namespace pelto::ui {

class ActionRegistry;

// The button bar "tbtButtons" ("Standard Buttons"): its items by tag, in the order and with the
// visibility of the user's button set, with their icon size and text labels. A button of a
// feature the program does not have is not on the bar.
class StandardButtons : public QWidget {
    Q_OBJECT
public:
    StandardButtons(ActionRegistry& actions, QWidget* parent = nullptr);

    QToolButton* button(const QString& name) const;
    // Gives the button of that name a drop-down half (a whole-button menu when instant) showing
    // the menu; none takes it away.
    void setDropDown(const QString& name, QMenu* menu, bool instant = false);

    // The items in bar order with whether each is shown by the set.
    std::vector<core::ButtonSetItem> items() const;
    // Puts the items in that order with that visibility (items not named keep their place at the
    // end); a button whose command is hidden stays hidden.
    void applyItems(const std::vector<core::ButtonSetItem>& items);
    // Whether the bar holds an item of the tag.
    bool hasTag(int tag) const { return m_items.contains(tag); }
    // An item's caption ("--------" for a separator) and picture.
    QString caption(int tag) const;
    QIcon icon(int tag) const;

    // Icons: 1 small (16 x 16), anything else large (24 x 24).
    void setIconMode(int mode);
    // Text labels: 0 every item with its text under its picture, 1 the marked items with their
    // text beside the picture, 2 none. Other values change nothing.
    void setLabelMode(int mode);

private:
    struct Item {
        QWidget* widget = nullptr;  // a button or a separator line
        bool setVisible = true;
        bool textOnRight = false;
    };
    void showItem(int tag);

    QBoxLayout* m_row = nullptr;
    QMap<int, Item> m_items;
    std::vector<int> m_order;
};

}  // namespace pelto::ui
