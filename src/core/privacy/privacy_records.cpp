#include "core/privacy/privacy_records.h"

#include "core/app/general_settings.h"

namespace pelto::core {

std::vector<PrivacyRecord> AllPrivacyRecords()
{
    return {PrivacyRecord::TypedAddresses, PrivacyRecord::RecentPages,    PrivacyRecord::Passwords,
            PrivacyRecord::Cookies,        PrivacyRecord::History,        PrivacyRecord::TemporaryFiles,
            PrivacyRecord::SearchKeywords};
}

std::vector<PrivacyRecord> ExitCleaningRecords(const GeneralSettings& settings)
{
    if (!settings.AlwaysClearWhenExit)
        return {};
    const bool chosen[] = {settings.ClearAddress, settings.ClearRecent, settings.ClearPasswords,
                           settings.ClearCoockies, settings.ClearHistory, settings.ClearTemp,
                           settings.ClearSearchKeywords};
    std::vector<PrivacyRecord> records;
    const std::vector<PrivacyRecord> all = AllPrivacyRecords();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (chosen[i])
            records.push_back(all[i]);
    }
    return records;
}

std::string_view PrivacyRecordName(PrivacyRecord record)
{
    switch (record) {
    case PrivacyRecord::TypedAddresses: return "Typed Addresses";
    case PrivacyRecord::RecentPages: return "Recent Pages";
    case PrivacyRecord::Passwords: return "Auto-Complete Passwords";
    case PrivacyRecord::Cookies: return "Cookies";
    case PrivacyRecord::History: return "History of Visited Web Pages";
    case PrivacyRecord::TemporaryFiles: return "Temporary Internet Files";
    case PrivacyRecord::SearchKeywords: return "Search Keywords";
    }
    return {};
}

}  // namespace pelto::core
