#include "core/language/messages.h"

#include "core/app/ini_document.h"

#include <array>

namespace pelto::core {
namespace {

constexpr std::array<MessageEntry, static_cast<std::size_t>(Msg::Count_)> kMessages{{
    {Msg::COAG, "COAG", "Open All Links in This Group"},
    {Msg::COAH, "COAH", "Open All Home Pages"},
    {Msg::COAF, "COAF", "Open All Favorites in This Folder"},
    {Msg::sNewFolder, "sNewFolder", "New Folder"},
    {Msg::sGroup, "sGroup", "Group"},
    {Msg::sHasAdded, "sHasAdded", "has been added to"},
    {Msg::sSecureSite, "sSecureSite", "You are browsing a secure web site."},
    {Msg::sSecureSite40, "sSecureSite40", "You are browsing a 40 bit SSL secured web site."},
    {Msg::sSecureSite56, "sSecureSite56", "You are browsing a 56 bit SSL secured web site."},
    {Msg::sSecureSite128, "sSecureSite128", "You are browsing a 128 bit SSL secured web site."},
    {Msg::sOpenAllRecents, "sOpenAllRecents", "Open All Recently Opened Pages"},
    {Msg::sClearAllRecents, "sClearAllRecents", "Clear Recently Opened Page List"},
    {Msg::sCaptionOK, "sCaptionOK", "OK"},
    {Msg::sCaptionNo, "sCaptionNo", "No"},
    {Msg::sCaptionClose, "sCaptionClose", "Close"},
    {Msg::sCheckingNew, "sCheckingNew", "Checking for new version..."},
    {Msg::sLatestVersion, "sLatestVersion", "You are using the latest version of Pelto Browser."},
    {Msg::sFailDLVer, "sFailDLVer", "Failed to download information of the new version."},
    {Msg::sLinkForGroup, "sLinkForGroup", "You must select at least one link to create the group."},
    {Msg::scfmGroupNameExists, "scfmGroupNameExists",
     "The group name you have entered already exists. Would you like to overwrite it?"},
    {Msg::scfmDeleteGroup, "scfmDeleteGroup", "Are you sure you want to delete the selected group?"},
    {Msg::scfmCloseAll, "scfmCloseAll", "Are you sure you want to close all browser windows?"},
    {Msg::scfmCloseAllExceptS, "scfmCloseAllExceptS",
     "Are you sure you want to close all browser windows except the window you selected?"},
    {Msg::scfmCloseAllExcept, "scfmCloseAllExcept",
     "Are you sure you want to close all browser windows except the current window?"},
    {Msg::scfmClearRecent, "scfmClearRecent", "Are you sure you want to clear recently opened page list?"},
    {Msg::scfmClearTypeAdr, "scfmClearTypeAdr", "Are you sure you want to clear all typed addresses?"},
    {Msg::scfmClearPassword, "scfmClearPassword", "Are you sure you want to clear all auto-complete passwords?"},
    {Msg::scfmPasswordCleared, "scfmPasswordCleared", "Auto-Complete passwords have been cleared."},
    {Msg::scfmClearCookies, "scfmClearCookies", "Are you sure you want to clear all cookies?"},
    {Msg::scfmClearHistory, "scfmClearHistory", "Are you sure you want to clear the history of visited web sites?"},
    {Msg::scfmClearTemp, "scfmClearTemp", "Are you sure you want to delete all temporary internet files?"},
    {Msg::sTempCleared, "sTempCleared", "All temporary internet files have been deleted."},
    {Msg::scfmClearPasswords, "scfmClearPasswords", "Are you sure you want to clear all the typed keywords?"},
    {Msg::scfmClearAll, "scfmClearAll", "Are you sure you want to clear all records?"},
    {Msg::sAllCleared, "sAllCleared", "All records have been cleared."},
    {Msg::scfmClearAllChecked, "scfmClearAllChecked", "Are you sure you want to clear all checked items?"},
    {Msg::scfmAllCheckedCleared, "scfmAllCheckedCleared", "All checked items have been cleared."},
    {Msg::scfmRecover, "scfmRecover",
     "Pelto Browser did not shutdown properly last time. Do you want to recover all opened pages?"},
    {Msg::scfmUseIEProxy, "scfmUseIEProxy", "To use Internet Explorer proxy setting, please restart Pelto Browser."},
    {Msg::scfmClearProxies, "scfmClearProxies", "Are you sure you want to clear proxy list?"},
    {Msg::scfmClearHomePages, "scfmClearHomePages", "Are you sure you want to clear extra homepage list?"},
    {Msg::scfmSetDefault, "scfmSetDefault", "Pelto Browser has been set as your default web browser."},
    {Msg::sFinishedSearch, "sFinishedSearch", "Pelto Browser has finished searching the page."},
    {Msg::sNoKeywords, "sNoKeywords", "No keywords were found on the current page."},
    {Msg::sOrdinarySite, "sOrdinarySite", "You are browsing an ordinary web site."},
    {Msg::sWorkingOnline, "sWorkingOnline", "Pelto Browser is currently working online."},
    {Msg::sWorkingOffline, "sWorkingOffline", "Pelto Browser is currently working offline."},
    {Msg::sNewConnections, "sNewConnections", "The connection setting applies to new connections."},
    {Msg::sNoMailProgram, "sNoMailProgram", "No e-mail program could be started. Set one up on this desktop, or choose one on the Email Client page of the Pelto Browser options."},
    {Msg::sOfflineTitle, "sOfflineTitle", "Working offline"},
    {Msg::sOfflinePage, "sOfflinePage", "%s cannot be opened while Pelto Browser is working offline. Choose Work Offline in the File menu to work online again, then refresh the page."},
    {Msg::sPageStoppedTitle, "sPageStoppedTitle", "This page stopped working"},
    {Msg::sPageStopped, "sPageStopped", "The page %s stopped working. Refresh the page to load it again."},
    {Msg::sNotCleared, "sNotCleared", "These records could not be cleared: %s."},
    {Msg::sTempWaiting, "sTempWaiting", "The temporary internet files will be deleted when the pages have loaded and the downloads have finished."},
    {Msg::sPrintFailed, "sPrintFailed", "The page could not be printed."},
    {Msg::sPageSaved, "sPageSaved", "Saved %s"},
    {Msg::sPageNotSaved, "sPageNotSaved", "The page could not be saved as %s"},
    {Msg::sOpeningPage, "sOpeningPage", "Opening page %s..."},
    {Msg::sDownloading, "sDownloading", "Downloading %s: %d%%"},
    {Msg::sDownloadFinished, "sDownloadFinished", "Download finished: %s"},
    {Msg::sDownloadFailed, "sDownloadFailed", "Download failed: %s (%s)"},
    {Msg::sFavoriteSaveFailed, "sFavoriteSaveFailed", "The favorite could not be saved."},
    {Msg::scfmTrashFavorite, "scfmTrashFavorite", "Are you sure you want to move \"%s\" to the trash?"},
    {Msg::scfmReplaceFavorite, "scfmReplaceFavorite",
     "This folder already contains an item named \"%s\". Would you like to replace it (the one there goes to the trash)?"},
    {Msg::scfmFavoriteExists, "scfmFavoriteExists",
     "A favorite named \"%s\" is already in this folder. Do you want to replace it?"},
    {Msg::scfmCertificate, "scfmCertificate",
     "The security certificate of %s has a problem: %s Open the site anyway?"},
    {Msg::scfmPermission, "scfmPermission", "%s wants to %s. Allow it?"},
    {Msg::sHistoryRestarted, "sHistoryRestarted",
     "The history of visited pages could not be read. The damaged file was kept as \"%s\", and a new history has "
     "been started."},
    {Msg::sHistoryDamaged, "sHistoryDamaged",
     "The history of visited pages could not be read, and the file \"%s\" is left as it is. History is unavailable "
     "until Pelto Browser starts again."},
    {Msg::sHistoryNewer, "sHistoryNewer",
     "The history of visited pages was written by a newer version of Pelto Browser, and the file \"%s\" is left as "
     "it is. History is unavailable until Pelto Browser starts again."},
    {Msg::sHistoryLocked, "sHistoryLocked",
     "The history of visited pages is in use by another program. History is unavailable until Pelto Browser starts "
     "again."},
    {Msg::sHistoryUnwritable, "sHistoryUnwritable",
     "The history of visited pages cannot be kept in \"%s\". History is unavailable until Pelto Browser starts "
     "again."},
}};

constexpr bool InOrder()
{
    for (std::size_t i = 0; i < kMessages.size(); ++i) {
        if (static_cast<std::size_t>(kMessages[i].id) != i) return false;
    }
    return true;
}
static_assert(InOrder(), "the message entries follow the order of Msg");

}  // namespace

std::span<const MessageEntry> MessageEntries()
{
    return kMessages;
}

const MessageEntry* FindMessage(std::string_view key)
{
    for (const MessageEntry& entry : kMessages) {
        if (CaseInsensitiveEqual{}(entry.key, key)) return &entry;
    }
    return nullptr;
}

MessageTable::MessageTable()
{
    for (const MessageEntry& entry : kMessages) m_texts[static_cast<std::size_t>(entry.id)] = entry.english;
}

MessageTable& Messages()
{
    static MessageTable table;
    return table;
}

std::string FormatMessage(std::string_view text, std::span<const std::string> values)
{
    std::string out;
    out.reserve(text.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char kind = text[i + 1];
        if (kind == '%') {
            out += '%';
            ++i;
        } else if (kind == 's' || kind == 'd') {
            if (next < values.size()) out += values[next];
            ++next;
            ++i;
        } else {
            out += '%';
        }
    }
    return out;
}

}  // namespace pelto::core
