#pragma once

#include <QComboBox>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace pelto::core {
class SettingsStore;
}
namespace pelto::platform {
class KeyStore;
}

namespace pelto::ui {

class ActionRegistry;
class PageList;
class TextList;

// Where a dialog centres itself: the screen nearest to a point (the main window's stored
// top-left corner), or the parent window.
void CentreOnScreenAt(QWidget* dialog, const QPoint& point);

// The about form, also the splash while the program starts: a picture with the version,
// frameless and on top. A click on it closes it, except while the program is still starting.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // `starting` tells whether the program is still starting; `storedCorner` is the main
    // window's stored top-left corner (the screen the form shows on).
    TfrmAbout(std::function<bool()> starting, QPoint storedCorner, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<bool()> m_starting;
    QLabel* m_version = nullptr;
};

// The tips dialog: one tip at a time, Previous and Next wrapping round, and the switch that
// shows it at every start.
class TfrmTips : public QDialog {
    Q_OBJECT
public:
    TfrmTips(core::SettingsStore& store, const std::string& languageFile, QWidget* parent = nullptr);
    int tipIndex() const { return m_index; }
    QString shownTip() const;

private:
    void showTip(int index);
    core::SettingsStore& m_store;
    TextList* m_tips = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QCheckBox* m_show = nullptr;
    int m_index = -1;
};

// The donation appeal. Donate opens the project's donation page for the chosen amount in a new
// page; nothing is sent anywhere on the user's behalf.
class TfrmDonate : public QDialog {
    Q_OBJECT
public:
    struct Services {
        core::SettingsStore* store = nullptr;
        std::string languageFile;
        std::uint16_t systemLanguage = 0x0409;
        QString donationPage;
        // Opens an address in a new page in front.
        std::function<void(const QString&)> openInNewPage;
    };
    explicit TfrmDonate(Services services, QWidget* parent = nullptr);

private:
    void storeSwitch();
    void donate();
    Services m_services;
    QComboBox* m_amount = nullptr;
    QCheckBox* m_show = nullptr;
};

// The typed-address box of the open-link dialog: choosing an entry from its list means OK.
class LinkBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
signals:
    void entryChosen();

protected:
    void hidePopup() override;
};

// The open-link dialog: an address (typed, from the typed-address list or a file), opened in the
// current page or a new one.
class TfrmOpenLink : public QDialog {
    Q_OBJECT
public:
    struct Services {
        platform::KeyStore* keyStore = nullptr;
        PageList* pages = nullptr;
        // Lets the address box take the stored typed-address list again.
        std::function<void()> reloadTypedAddresses;
        // Asks for a file; empty when cancelled. Unset: the program's file dialog.
        std::function<QString()> chooseFile;
    };
    explicit TfrmOpenLink(Services services, QWidget* parent = nullptr);

private:
    void openLink();
    Services m_services;
    LinkBox* m_link = nullptr;
    QCheckBox* m_new = nullptr;
    QCheckBox* m_back = nullptr;
};

// The commands that open the four small dialogs, and the dialogs the start shows.
class MinorDialogs : public QObject {
    Q_OBJECT
public:
    struct Services {
        core::SettingsStore* store = nullptr;
        platform::KeyStore* keyStore = nullptr;
        PageList* pages = nullptr;
        QWidget* dialogParent = nullptr;
        std::string languageFile;
        std::uint16_t systemLanguage = 0x0409;
        QString donationPage;
        std::function<bool()> starting;
        std::function<void()> reloadTypedAddresses;
        // Runs a dialog the start shows; unset: modally.
        std::function<void(QDialog&)> runStartDialog;
    };
    explicit MinorDialogs(Services services, QObject* parent = nullptr);

    // Connects actAbout, actTips, actDonate and actOpenLink.
    void attach(ActionRegistry& actions);
    // The start's steps: the tips, then the donation appeal, each when its keys say so. The
    // keys change at once; the dialogs come up from the event loop.
    void showStartDialogs();

    void showAbout();
    void showTips();
    void showDonate();
    void showOpenLink();

private:
    void showTips(const std::function<void(QDialog&)>& run);
    void showDonate(const std::function<void(QDialog&)>& run);
    QPoint storedCorner() const;
    Services m_services;
};

// The address of the project's donation page: the build's, or PELTO_DONATION_PAGE when set.
QString DonationPage();

// Makes and shows the splash when `ShowSplash` is on; null otherwise. It stays until the caller
// deletes it.
TfrmAbout* ShowSplash(core::SettingsStore& store, std::function<bool()> starting);

}  // namespace pelto::ui
