#include "core/app/general_settings.h"
#include "core/privacy/privacy_records.h"

#include <gtest/gtest.h>

using namespace pelto::core;

TEST(PrivacyRecords, TheExitCleansOnlyTheChosenRecordsAndOnlyWhenSwitchedOn)
{
    GeneralSettings settings;
    settings.ClearRecent = true;
    settings.ClearTemp = true;
    settings.ClearAddress = true;
    EXPECT_TRUE(ExitCleaningRecords(settings).empty());  // AlwaysClearWhenExit is off

    settings.AlwaysClearWhenExit = true;
    EXPECT_EQ(ExitCleaningRecords(settings),
              (std::vector {PrivacyRecord::TypedAddresses, PrivacyRecord::RecentPages, PrivacyRecord::TemporaryFiles}));

    settings.ClearPasswords = settings.ClearCoockies = settings.ClearHistory = settings.ClearSearchKeywords = true;
    EXPECT_EQ(ExitCleaningRecords(settings), AllPrivacyRecords());
}
