#pragma once

#include <QDialog>
#include <QIcon>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace pelto::core {
class SettingsStore;
}

namespace pelto::ui {

// "Customize Buttons": which buttons the button bar shows and in which order, its icon size and
// text labels, and which of the other bars' sixteen buttons show. Every change is stored and
// applied at once; "Cancel" only closes.
class TfrmCustomizeButtons : public QDialog {
    Q_OBJECT
public:
    // An item of the button bar as the dialog lists it.
    struct ButtonEntry {
        int tag = 0;
        QString caption;
        QIcon icon;
        bool visible = true;
    };
    struct Services {
        core::SettingsStore* store = nullptr;
        // The bar's items in the bar's order.
        std::function<std::vector<ButtonEntry>()> standardButtons;
        // Whether each of the other buttons (index 0: button 1) shows now.
        std::function<std::array<bool, 16>()> otherButtonsShown;
        // Apply the stored sets.
        std::function<void()> loadButtonSet;
        std::function<void()> loadOtherButtons;
    };

    explicit TfrmCustomizeButtons(Services services, QWidget* parent = nullptr);

private:
    void fillLists();
    void saveStandard();
    void saveOthers();
    void moveSelected(int step);
    void resetStandard();
    void updateMoveButtons();
    void addStandardEntry(int row, const ButtonEntry& entry);

    Services m_services;
    QTabWidget* m_pages = nullptr;
    QListWidget* m_lvButtons = nullptr;
    QListWidget* m_lvOthers = nullptr;
    QPushButton* m_btnUp = nullptr;
    QPushButton* m_btnDown = nullptr;
    QComboBox* m_cbIconOptions = nullptr;
    QComboBox* m_cbTxtOptions = nullptr;
    QComboBox* m_cbOTxtOptions = nullptr;
    bool m_ready = false;
};

}  // namespace pelto::ui
