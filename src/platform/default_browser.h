#pragma once

#include <QString>

#include <string_view>

#include "core/system/browser_associations.h"

namespace pelto::platform {

class KeyStore;

// Where the handlers the program replaced are remembered, one string value per type: the line
// the desktop's list held before (empty when it named none).
inline constexpr std::string_view kReplacedHandlersKey =
    "HKEY_CURRENT_USER\\Software\\Pelto Browser\\Replaced Handlers";

// The program as the desktop's handler of web pages and addresses. Failures are not reported
// to the user: a change that cannot be made is skipped, and the program starts as usual.
class DefaultBrowser {
public:
    virtual ~DefaultBrowser() = default;

    // True when every type of the group opens with the program.
    virtual bool IsAssociated(core::AssociationGroup group) const = 0;
    // Makes the program the handler of the group; false when that could not be saved.
    virtual bool RegisterAssociation(core::AssociationGroup group) = 0;
    // Gives the group back to the handler it had before the program took it over; false when
    // that could not be saved.
    virtual bool RestoreAssociation(core::AssociationGroup group) = 0;

    // True when the program handles every group.
    bool IsDefaultBrowser() const;
    // Registers every group in order; false when one could not be saved.
    bool RegisterAsDefaultBrowser();
};

// The freedesktop way: a desktop entry for the program in the user's applications folder, and
// the default applications of the user's mimeapps.list. Only the lines of the program's own
// types are changed; every other line of the list, comments and junk included, is kept as it
// was, and the list is replaced atomically. A list that cannot be read, or that the user made
// read-only, is left alone.
class XdgDefaultBrowser : public DefaultBrowser {
public:
    // programPath is the executable the desktop entry starts; applicationsFolder the folder of
    // the desktop entry; mimeAppsPath the list to edit. keys remembers the replaced handlers.
    XdgDefaultBrowser(KeyStore& keys, QString programPath, QString applicationsFolder, QString mimeAppsPath);

    // For the current user: $XDG_DATA_HOME/applications and $XDG_CONFIG_HOME/mimeapps.list.
    static XdgDefaultBrowser forUser(KeyStore& keys, const QString& programPath);

    bool IsAssociated(core::AssociationGroup group) const override;
    bool RegisterAssociation(core::AssociationGroup group) override;
    bool RestoreAssociation(core::AssociationGroup group) override;

    // The desktop entry's path.
    QString desktopEntryPath() const;

private:
    bool writeDesktopEntry() const;

    KeyStore& m_keys;
    QString m_programPath;
    QString m_applicationsFolder;
    QString m_mimeAppsPath;
};

}  // namespace pelto::platform
