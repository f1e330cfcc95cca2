#pragma once

#include "core/system/desktop_entries.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace pelto::platform {

// The applications the desktop knows of: the desktop entries under the XDG data folders (the
// user's first, then the system's; the first entry of an id wins) and the default handlers that
// the mimeapps.list files name.
class DesktopApps {
public:
    // Reads the folders the environment names now.
    DesktopApps();

    // Every installed application entry, in folder order.
    const std::vector<core::DesktopEntry>& entries() const { return m_entries; }
    // The entry of that id, or null.
    const core::DesktopEntry* find(const std::string& id) const;
    // The desktop's default application for a type, when it names an installed one.
    std::optional<core::DesktopEntry> defaultHandler(const std::string& mimeType) const;

    // Starts the entry's program with the arguments; false when it cannot start.
    static bool launch(const core::DesktopEntry& entry, const QStringList& arguments);
    // Whether the desktop's own opener ("xdg-open") has a program for the type, as the desktop's
    // tools answer; true when they cannot tell.
    static bool desktopHasHandler(const QString& mimeType);
    // Hands an address to the desktop's own opener; false when it cannot start.
    static bool openWithDesktop(const QString& address);

private:
    std::vector<core::DesktopEntry> m_entries;
    QStringList m_dataDirs;
    QStringList m_configDirs;
};

}  // namespace pelto::platform
