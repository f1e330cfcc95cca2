#include "platform/default_browser.h"

#include "core/system/mime_apps.h"
#include "platform/app_paths.h"
#include "platform/atomic_file.h"
#include "platform/key_store.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace pelto::platform {

namespace {

// Larger lists are not the desktop's: they are left alone.
constexpr qint64 kMaxMimeAppsBytes = 4 * 1024 * 1024;

const std::string kOwnEntry(core::kDesktopEntryName);

// The list's text; nothing when it exists but cannot be read.
std::optional<std::string> readList(const QString& path)
{
    const ReadResult read = readWholeFile(path, kMaxMimeAppsBytes);
    if (read.status == ReadStatus::Missing)
        return std::string();
    if (read.status != ReadStatus::Ok)
        return std::nullopt;
    return read.data.toStdString();
}

// Replaces the list when it changed; a list the user made read-only stays as it is.
bool writeList(const QString& path, const std::string& before, const std::string& after)
{
    if (after == before)
        return true;
    const QFileInfo info(path);
    // The owner's write bit counts even for a user whom the system would let write anyway.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return false;
    return writeFileAtomically(path, QByteArray::fromStdString(after));
}

std::string joined(const std::vector<std::string>& entries)
{
    std::string value;
    for (const std::string& entry : entries)
        value += entry + ";";
    return value;
}

std::vector<std::string> withoutOwn(std::vector<std::string> entries)
{
    entries.erase(std::remove(entries.begin(), entries.end(), kOwnEntry), entries.end());
    return entries;
}

}  // namespace

bool DefaultBrowser::IsDefaultBrowser() const
{
    return std::all_of(core::kAssociationGroups.begin(), core::kAssociationGroups.end(),
                       [this](core::AssociationGroup group) { return IsAssociated(group); });
}

bool DefaultBrowser::RegisterAsDefaultBrowser()
{
    bool registered = true;
    for (const core::AssociationGroup group : core::kAssociationGroups)
        registered = RegisterAssociation(group) && registered;
    return registered;
}

XdgDefaultBrowser::XdgDefaultBrowser(KeyStore& keys, QString programPath, QString applicationsFolder,
                                     QString mimeAppsPath)
    : m_keys(keys)
    , m_programPath(std::move(programPath))
    , m_applicationsFolder(std::move(applicationsFolder))
    , m_mimeAppsPath(std::move(mimeAppsPath))
{
}

XdgDefaultBrowser XdgDefaultBrowser::forUser(KeyStore& keys, const QString& programPath)
{
    return XdgDefaultBrowser(keys, programPath, xdgFolder("XDG_DATA_HOME", ".local/share") + "/applications",
                             xdgFolder("XDG_CONFIG_HOME", ".config") + "/mimeapps.list");
}

QString XdgDefaultBrowser::desktopEntryPath() const
{
    return m_applicationsFolder + QLatin1Char('/') + QString::fromUtf8(core::kDesktopEntryName.data());
}

bool XdgDefaultBrowser::writeDesktopEntry() const
{
    const QByteArray entry =
        QByteArray::fromStdString(core::ProgramDesktopEntry(m_programPath.toStdString(), "pelto-browser"));
    const ReadResult present = readWholeFile(desktopEntryPath(), 1024 * 1024);
    if (present.status == ReadStatus::Ok && present.data == entry)
        return true;
    return writeFileAtomically(desktopEntryPath(), entry);
}

bool XdgDefaultBrowser::IsAssociated(core::AssociationGroup group) const
{
    const std::optional<std::string> list = readList(m_mimeAppsPath);
    if (!list)
        return false;
    const auto& types = core::AssociationMimeTypes(group);
    return std::all_of(types.begin(), types.end(), [&](std::string_view type) {
        return core::MimeAppsDefault(*list, type) == kOwnEntry;
    });
}

bool XdgDefaultBrowser::RegisterAssociation(core::AssociationGroup group)
{
    if (!writeDesktopEntry())
        return false;
    const std::optional<std::string> list = readList(m_mimeAppsPath);
    if (!list)
        return false;
    std::vector<core::MimeAppsChange> changes;
    for (const std::string_view type : core::AssociationMimeTypes(group)) {
        const std::optional<std::string> value = core::MimeAppsValue(*list, core::kDefaultApplicationsSection, type);
        const std::vector<std::string> entries = core::MimeAppsEntries(value.value_or(std::string()));
        if (!entries.empty() && entries.front() == kOwnEntry)
            continue;
        // The handler that was there is remembered before it gives way; the others stay listed
        // after the program as the desktop's fallbacks.
        if (!m_keys.writeString(kReplacedHandlersKey, type, value.value_or(std::string())))
            return false;
        std::vector<std::string> now {kOwnEntry};
        for (std::string& entry : withoutOwn(entries))
            now.push_back(std::move(entry));
        changes.emplace_back(std::string(type), joined(now));
    }
    if (changes.empty())
        return true;
    return writeList(m_mimeAppsPath, *list,
                     core::SetMimeAppsValues(*list, core::kDefaultApplicationsSection, changes));
}

bool XdgDefaultBrowser::RestoreAssociation(core::AssociationGroup group)
{
    const std::optional<std::string> list = readList(m_mimeAppsPath);
    if (!list)
        return false;
    std::vector<core::MimeAppsChange> changes;
    for (const std::string_view type : core::AssociationMimeTypes(group)) {
        const std::optional<std::string> value = core::MimeAppsValue(*list, core::kDefaultApplicationsSection, type);
        const std::vector<std::string> entries = core::MimeAppsEntries(value.value_or(std::string()));
        if (entries.empty() || entries.front() != kOwnEntry)
            continue;
        std::vector<std::string> before;
        if (const std::optional<std::string> remembered = m_keys.readString(kReplacedHandlersKey, type))
            before = withoutOwn(core::MimeAppsEntries(*remembered));
        if (before.empty())
            before = withoutOwn(entries);
        changes.emplace_back(std::string(type), before.empty() ? std::nullopt : std::optional(joined(before)));
    }
    if (changes.empty())
        return true;
    if (!writeList(m_mimeAppsPath, *list, core::SetMimeAppsValues(*list, core::kDefaultApplicationsSection, changes)))
        return false;
    for (const auto& change : changes)
        m_keys.deleteValue(kReplacedHandlersKey, change.first);
    return true;
}

}  // namespace pelto::platform
