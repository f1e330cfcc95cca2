#pragma once

#include "ui/base/questions.h"

#include "core/options/options_table.h"
#include "core/privacy/privacy_records.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace pelto::core {
class SettingsStore;
}
namespace pelto::platform {
class DefaultBrowser;
class KeyStore;
}  // namespace pelto::platform

namespace pelto::ui {

// The options dialog: a category list choosing one of fifteen pages, built from the options
// table. OK and Apply write the settings the user changed (and those not stored yet) and have
// the main window take them over; Cancel writes nothing. The lists of extra home pages, recent
// pages and proxies write their files at once, on every change.
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    struct Services {
        core::SettingsStore* store = nullptr;
        platform::KeyStore* keys = nullptr;  // holds the start page
        // The file and protocol associations; null leaves their check boxes disabled.
        platform::DefaultBrowser* associations = nullptr;
        core::OptionDefaults defaults;
        QString dataFolder;  // holds homepages.dat, recents.dat, proxies.dat; with a trailing slash
        // The active page's address when it shows a document; empty otherwise.
        std::function<QString()> currentAddress;
        // The main window takes the written settings over; the settings file is then written.
        std::function<void()> applySettings;
        // After the file is written: the bars, proxy, home and recent menus follow.
        std::function<void()> applyAfterFlush;
        std::function<bool()> flush;
        std::function<bool(const ShownMessage&)> askYesNo;
        // A list's file ("homepages.dat", "recents.dat", "proxies.dat") was rewritten.
        std::function<void(const QString& file)> listChanged;
        // Picks a file (a proxy list, a sound, a mail program); unset: the file dialog.
        std::function<QString(const QString& filter)> chooseFile;
        // Clears the records without asking, then runs done.
        std::function<void(std::vector<core::PrivacyRecord>, std::function<void()> done)> clearRecords;
        // Plays a sound file with the blocked-popup sound's player, which keeps it.
        std::function<void(const QString& file)> playSound;
        std::function<void(const ShownMessage&)> inform;
        // Places the dialog on the screen (centred where the main window was stored).
        std::function<void(QDialog*)> place;
    };

    explicit TfrmOptions(Services services, QWidget* parent = nullptr);

    // Shows the page of a category (0 to 14).
    void setCategory(int index);
    int category() const;

    // Fills the controls from the settings, the start page, the associations and the lists.
    void LoadOptions();
    // Writes every changed key and hands the settings to the main window (OK and Apply).
    void SaveOptions();
    // The dependent enabling of the controls.
    void UpdateOptionEnabling();

protected:
    // A click on a proxy row away from its check box toggles the row's check.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPage(int page);
    void addControl(QWidget* page, const core::OptionControl& control);
    void addPageExtras(QWidget* page, int index);
    QString valueOf(const core::OptionControl& control) const;
    void showValue(const core::OptionControl& control, const QString& value);
    core::MailMode mailMode() const;
    template <typename T>
    T* part(std::string_view name) const;

    // The buttons of the pages that act at once.
    QString pickFile(const QString& filter);
    void inform(const ShownMessage& text);
    void wireFilePickers();
    void addCleaner(QWidget* page);
    // The records whose boxes on the cleaner page are checked, in the cleaning's order.
    std::vector<core::PrivacyRecord> checkedCleanerRecords() const;
    void loadTypedAddresses();
    void addPasswordClearing(QWidget* page);
    void addDefaultBrowser(QWidget* page);
    // The lists and their files in the data folder.
    QString dataFile(const char* name) const;
    QByteArray readList(const char* name) const;
    void writeList(const char* name, const std::string& bytes);
    // The extra home pages: homepages.dat, last line first.
    void addHomePages(QWidget* page);
    void loadHomePages();
    void saveHomePages();
    // The recent pages: recents.dat, newest first.
    void addRecentPages(QWidget* page);
    void loadRecentPages();
    void saveRecentPages();
    // The proxy list: proxies.dat, last line first, one entry checked at most.
    void addProxyEditing(QWidget* page);
    void addProxyEntry(const QString& line);
    void loadProxies();
    void saveProxies();
    QString checkedProxy() const;
    void checkProxy(const QString& entry);

    Services m_services;
    QListWidget* m_categories = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_caption = nullptr;
    QTreeWidget* m_proxies = nullptr;
    QListWidget* m_homePages = nullptr;
    QListWidget* m_recentPages = nullptr;
    QComboBox* m_typedAddresses = nullptr;
    QHash<QString, QButtonGroup*> m_radioGroups;
    core::OptionValues m_stored;
    core::OptionValues m_loaded;
};

}  // namespace pelto::ui
