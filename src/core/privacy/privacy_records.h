#pragma once

#include <string_view>
#include <vector>

namespace pelto::core {

struct GeneralSettings;

// The browsing records the program can erase.
enum class PrivacyRecord {
    TypedAddresses,
    RecentPages,
    Passwords,
    Cookies,
    History,
    TemporaryFiles,
    SearchKeywords,
};

// Every record, in the order Clear All goes through them.
std::vector<PrivacyRecord> AllPrivacyRecords();

// The records the program erases as it ends, in the same order: none unless
// AlwaysClearWhenExit is on, otherwise those whose own switch is on.
std::vector<PrivacyRecord> ExitCleaningRecords(const GeneralSettings& settings);

// The record's name as the user reads it in a report of what could not be cleared.
std::string_view PrivacyRecordName(PrivacyRecord record);

}  // namespace pelto::core
