#pragma once

#include <QDialog>

#include <optional>

class QCheckBox;
class QPushButton;

namespace pelto::core {
class SettingsStore;
}
namespace pelto::platform {
class DefaultBrowser;
}

namespace pelto::ui {

// The question at start whether the program should become the default web browser, with the
// switch that keeps asking at later starts.
class TfrmSetDefault : public QDialog {
    Q_OBJECT
public:
    enum class Answer { Yes, No };

    // Opens centred on the monitor nearest to the stored main-window position.
    TfrmSetDefault(int storedLeft, int storedTop, QWidget* parent = nullptr);

    // Shows the question; nothing when it was closed another way than by its buttons.
    std::optional<Answer> ask();
    // "Pelto Browser should check to see whether it is the default web browser."
    bool checkDefault() const;

    QCheckBox* checkBox() const { return m_chbCheckDefault; }
    QPushButton* yesButton() const { return m_btnYes; }
    QPushButton* noButton() const { return m_btnNo; }

private:
    std::optional<Answer> m_answer;
    QCheckBox* m_chbCheckDefault = nullptr;
    QPushButton* m_btnYes = nullptr;
    QPushButton* m_btnNo = nullptr;
};

// The default-browser step of the start: a program that is the default already registers
// itself again (so that a moved program keeps working); otherwise, while CheckDefault is on,
// the question is asked.
void CheckDefaultBrowserAtStart(platform::DefaultBrowser& browser, core::SettingsStore& store);

}  // namespace pelto::ui
