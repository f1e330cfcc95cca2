#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace pelto::core {

// Every text the program shows in a question, a notice, the status bar or a menu caption it
// builds at run time. Each has a key (the name a language file's [Messages] section uses) and
// an English text; a language file may replace the text.
enum class Msg {
    COAG, COAH, COAF, sNewFolder, sGroup, sHasAdded,
    sSecureSite, sSecureSite40, sSecureSite56, sSecureSite128,
    sOpenAllRecents, sClearAllRecents,
    sCaptionOK, sCaptionNo, sCaptionClose, sCheckingNew, sLatestVersion, sFailDLVer,
    sLinkForGroup, scfmGroupNameExists, scfmDeleteGroup,
    scfmCloseAll, scfmCloseAllExceptS, scfmCloseAllExcept,
    scfmClearRecent, scfmClearTypeAdr, scfmClearPassword, scfmPasswordCleared, scfmClearCookies,
    scfmClearHistory, scfmClearTemp, sTempCleared, scfmClearPasswords, scfmClearAll, sAllCleared,
    scfmClearAllChecked, scfmAllCheckedCleared, scfmRecover, scfmUseIEProxy, scfmClearProxies,
    scfmClearHomePages, scfmSetDefault, sFinishedSearch, sNoKeywords,
    // The program's own texts beyond the classic set; language files may replace them too.
    sOrdinarySite, sWorkingOnline, sWorkingOffline, sNewConnections, sNoMailProgram, sOfflineTitle, sOfflinePage, sPageStoppedTitle, sPageStopped, sNotCleared, sTempWaiting,
    sPrintFailed, sPageSaved, sPageNotSaved, sOpeningPage, sDownloading, sDownloadFinished, sDownloadFailed,
    sFavoriteSaveFailed, scfmTrashFavorite, scfmReplaceFavorite, scfmFavoriteExists,
    scfmCertificate, scfmPermission,
    sHistoryRestarted, sHistoryDamaged, sHistoryNewer, sHistoryLocked, sHistoryUnwritable,
    Count_
};

// A message's key and English text.
struct MessageEntry {
    Msg id;
    std::string_view key;
    std::string_view english;
};

// Every message in the order of Msg.
std::span<const MessageEntry> MessageEntries();

// The entry of a key, matched without regard to ASCII case; null for an unknown key.
const MessageEntry* FindMessage(std::string_view key);

// The message texts of the running program: English at first, replaced key by key when a
// language file is applied to the main window, never reset during a run.
class MessageTable {
public:
    MessageTable();
    const std::string& text(Msg id) const { return m_texts[static_cast<std::size_t>(id)]; }
    void setText(Msg id, std::string text) { m_texts[static_cast<std::size_t>(id)] = std::move(text); }

private:
    std::string m_texts[static_cast<std::size_t>(Msg::Count_)];
};

// The program's one message table.
MessageTable& Messages();

// The current text of a message.
inline const std::string& MessageText(Msg id) { return Messages().text(id); }

// A message text with its "%s" (or "%d") placeholders replaced by the values in order. A
// placeholder without a value becomes empty, a value without a placeholder is left out, "%%"
// is one "%", and any other '%' stays as it is: a translation that lacks or repeats a
// placeholder never prints anything but its own text and the values.
std::string FormatMessage(std::string_view text, std::span<const std::string> values);

}  // namespace pelto::core
