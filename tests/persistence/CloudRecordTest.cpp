/*
 * Checks the text forms of the cloud account: the account record as JSON, date-times as text, and
 * the free-spin timer that joins the two. Records go out through CloudSaveDataToJson and come back
 * through ReadCloudSaveData, which answers with a record or with an error that begins with the
 * name of its source. Two tables feed the parameterised tests, one of records that must be refused
 * and one of dates with the value each must give. The tests share no state and need no running
 * game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "economy/CloudSaveData.h"
#include "engine/BoundedJson.h"
#include "persistence/CloudJson.h"
#include "persistence/DateTime.h"
#include "persistence/TimeObject.h"

namespace cw {

// Readable failure messages for date-times.
static void PrintTo(const DateTime& time, std::ostream* out) {
    *out << time.ToString();
}

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The exact text is compared before the round trip, because a field renamed in both the writer and
// the reader would still round-trip while records stored under the old name were no longer
// understood.
TEST(CloudRecordJsonTest, RecordIsWrittenUnderItsFieldNamesAndReadsBackTheSame) {
    const CloudSaveData record(0.2f, 17, {OwnedGameItem(3, 12, 2), OwnedGameItem(0, 0, 1)});
    const std::string json = CloudSaveDataToJson(record);
    EXPECT_EQ(json, R"({"SalaryCapIncrease":0.2,"GemAmount":17,"Inventory":[)"
                    R"({"ItemID":3,"GamesRemaining":12,"AmountInInventory":2},)"
                    R"({"ItemID":0,"GamesRemaining":0,"AmountInInventory":1}]})");
    const CloudSaveDataRead read = ReadCloudSaveData(json, "player_data");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_TRUE(read.hasInventory);
    EXPECT_EQ(*read.record, record);
}

TEST(CloudRecordJsonTest, EveryFloatIncreaseRoundTripsExactly) {
    // One third and 1e-7 have no exact binary form, so they come back equal only if the writer
    // gives enough digits to pick out the same float again.
    for (float increase : {0.0f, 0.2f, 0.4f, 0.6f, 1.0f / 3.0f, 1e-7f, 123456.789f}) {
        const CloudSaveDataRead read =
            ReadCloudSaveData(CloudSaveDataToJson(CloudSaveData(increase, 0, {})), "player_data");
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(read.record->SalaryCapIncrease, increase);
    }
}

// hasInventory tells a record without a list from one with an empty list; the record alone would
// show no items in both cases.
TEST(CloudRecordJsonTest, MissingAndNullFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    const CloudSaveDataRead read = ReadCloudSaveData(
        R"({"GemAmount":4,"SalaryCapIncrease":null,"Shiny":true})", "player_data");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.record->GemAmount, 4);
    EXPECT_EQ(read.record->SalaryCapIncrease, 0.0f);
    EXPECT_FALSE(read.hasInventory);

    // 4.0 counts as a whole number because its value is whole, while the 1.5 in the table of
    // refused records does not.
    const CloudSaveDataRead whole = ReadCloudSaveData(R"({"GemAmount":4.0,"Inventory":[]})", "x");
    ASSERT_TRUE(whole.Ok()) << whole.error;
    EXPECT_EQ(whole.record->GemAmount, 4);
    EXPECT_TRUE(whole.hasInventory);
}

// The account record nested exactly to the limit is read; one level more is refused.
TEST(CloudRecordJsonTest, ARecordAtTheDepthLimitIsReadAndOneLevelMoreIsNot) {
    for (const auto& [levels, read] : {std::pair{engine::kMostJsonDepth, true},
                                       std::pair{engine::kMostJsonDepth + 1, false}}) {
        SCOPED_TRACE(levels);
        // The record's own braces are the first level, so the brackets make up the rest: for a
        // limit of 64 that is 63 brackets, and 64 for the text that must be refused.
        const std::string nested(levels - 1, '[');
        const CloudSaveDataRead record = ReadCloudSaveData(
            "{\"GemAmount\":4,\"Shiny\":" + nested + std::string(levels - 1, ']') + "}",
            "player_data");
        EXPECT_EQ(record.Ok(), read) << record.error;
        if (read) {
            EXPECT_EQ(record.record->GemAmount, 4);
        } else {
            // The 64 is written out here and in the NestedTooDeep case, so both texts must change
            // along with kMostJsonDepth.
            EXPECT_THAT(record.error,
                        HasSubstr("player_data:1: not valid JSON (the text nests deeper than 64"));
        }
    }
}

// One text that must be refused. The error is a fragment of the expected message, and the name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BadRecord {
    const char* name;
    const char* text;
    const char* error;

    friend void PrintTo(const BadRecord& c, std::ostream* out) { *out << c.name; }
};

class CloudRecordRejectTest : public ::testing::TestWithParam<BadRecord> {};

TEST_P(CloudRecordRejectTest, IsRejectedWithTheSourceAndWhere) {
    const CloudSaveDataRead read = ReadCloudSaveData(GetParam().text, "player_data");
    EXPECT_FALSE(read.Ok());
    EXPECT_THAT(read.error, StartsWith("player_data"));
    EXPECT_THAT(read.error, HasSubstr(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CloudRecordRejectTest,
    ::testing::Values(
        BadRecord{"Empty", "", "player_data:1: not valid JSON"},
        BadRecord{"CutShortOnLineThree", "{\n\"GemAmount\": 1,\n\"Inventory\": [",
                  "player_data:3:"},
        BadRecord{"NotAnObject", "[1,2]", "player_data:1: the account record must be"},
        BadRecord{"GemsAsText", R"({"GemAmount":"12"})", "GemAmount must be a whole number"},
        BadRecord{"GemsFraction", R"({"GemAmount":1.5})", "GemAmount must be a whole number"},
        BadRecord{"GemsBeyond32Bits", R"({"GemAmount":2147483648})",
                  "GemAmount must be a whole number in the 32-bit range"},
        BadRecord{"GemsBelow32Bits", R"({"GemAmount":-2147483649})", "GemAmount must be"},
        BadRecord{"HugeUnsigned", R"({"GemAmount":18446744073709551615})", "GemAmount must be"},
        BadRecord{"IncreaseBeyondFloat", R"({"SalaryCapIncrease":1e39})",
                  "SalaryCapIncrease must be a finite number"},
        BadRecord{"IncreaseNegative", R"({"SalaryCapIncrease":-0.2})",
                  "SalaryCapIncrease must not be negative"},
        BadRecord{"InventoryNotAList", R"({"Inventory":{}})", "Inventory must be a list"},
        BadRecord{"EntryNotAnObject", R"({"Inventory":[{"ItemID":1,"AmountInInventory":1},7]})",
                  "Inventory[1] must be an object"},
        BadRecord{"EntryFieldWrong", R"({"Inventory":[{"ItemID":true}]})",
                  "Inventory[0].ItemID must be a whole number"},
        BadRecord{"EntryWithoutAmount", R"({"Inventory":[{"ItemID":1}]})",
                  "Inventory[0].AmountInInventory must be 1 or more"},
        BadRecord{"EntryNegativeGames",
                  R"({"Inventory":[{"ItemID":1,"GamesRemaining":-1,"AmountInInventory":1}]})",
                  "Inventory[0].GamesRemaining must not be negative"},
        BadRecord{"EntryNegativeId", R"({"Inventory":[{"ItemID":-4,"AmountInInventory":1}]})",
                  "Inventory[0].ItemID must not be negative"},
        // Numbers the wallet adds to: near the end of their type the next gain overflows.
        BadRecord{"GemsAtTheHighestInteger", R"({"GemAmount":2147483647})",
                  "GemAmount must be between 0 and 1000000000"},
        BadRecord{"GemsNegative", R"({"GemAmount":-5})", "GemAmount must be between 0 and"},
        BadRecord{"IncreaseHuge", R"({"SalaryCapIncrease":3e38})",
                  "SalaryCapIncrease must not be above"},
        BadRecord{"EntryAmountHuge",
                  R"({"Inventory":[{"ItemID":1,"AmountInInventory":2147483647}]})",
                  "Inventory[0] holds a number above 1000000"},
        BadRecord{
            "NestedTooDeep",
            "{\"Inventory\":\n[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
            "[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
            "player_data:2: not valid JSON (the text nests deeper than 64 levels)"}),
    [](const auto& info) { return std::string(info.param.name); });

// One text with the date-time it must give, or nullopt where it must be refused.
struct DateText {
    const char* text;
    std::optional<DateTime> expected;

    // The quotes make leading blanks and the empty text visible in a failure message.
    friend void PrintTo(const DateText& c, std::ostream* out) { *out << "\"" << c.text << "\""; }
};

class CloudDateTimeParseTest : public ::testing::TestWithParam<DateText> {};

TEST_P(CloudDateTimeParseTest, ParsesOnlyTheDevicesFormat) {
    EXPECT_EQ(DateTime::Parse(GetParam().text), GetParam().expected);
}

// Blanks around the text are dropped and a T may stand between date and time, but each field needs
// its full number of digits, so 2024-3-5 and +024 are refused. The day is checked against the
// month and the leap-year rule: 29 February exists in 2000, which divides by 400, but not in 1900.
// These cases have no names, so they are numbered by their place in the list.
INSTANTIATE_TEST_SUITE_P(
    Texts, CloudDateTimeParseTest,
    ::testing::Values(DateText{"2024-03-05 14:07:09", DateTime{2024, 3, 5, 14, 7, 9}},
                      DateText{"2024-03-05T14:07:09", DateTime{2024, 3, 5, 14, 7, 9}},
                      DateText{"  0001-01-01 00:00:00\n", DateTime::MinValue()},
                      DateText{"9999-12-31 23:59:59", DateTime{9999, 12, 31, 23, 59, 59}},
                      DateText{"2024-02-29 00:00:00", DateTime{2024, 2, 29, 0, 0, 0}},
                      DateText{"2023-02-29 00:00:00", std::nullopt},
                      DateText{"1900-02-29 00:00:00", std::nullopt},
                      DateText{"2000-02-29 00:00:00", DateTime{2000, 2, 29, 0, 0, 0}},
                      DateText{"2024-04-31 00:00:00", std::nullopt},
                      DateText{"2024-13-01 00:00:00", std::nullopt},
                      DateText{"0000-01-01 00:00:00", std::nullopt},
                      DateText{"2024-03-05 24:00:00", std::nullopt},
                      DateText{"2024-03-05 14:60:00", std::nullopt},
                      DateText{"2024-03-05 14:07:60", std::nullopt},
                      DateText{"2024-03-05 14:07", std::nullopt},
                      DateText{"2024-03-05 14:07:09 PM", std::nullopt},
                      DateText{"2024-3-5 14:07:09", std::nullopt},
                      DateText{"+024-03-05 14:07:09", std::nullopt},
                      DateText{"05.03.2024 14:07:09", std::nullopt}, DateText{"", std::nullopt}));

// The second argument is the local clock's offset from UTC in seconds: 14:07:09 with an offset of
// 7200 reads 16:07:09, and an offset of -3600 takes the start of 1970 back into 1969.
TEST(CloudDateTimeTest, UnixSecondsBecomeTheLocalClocksDateTime) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0, 0), (DateTime{1970, 1, 1, 0, 0, 0}));
    EXPECT_EQ(DateTime::FromUnixSeconds(0, -3600), (DateTime{1969, 12, 31, 23, 0, 0}));
    EXPECT_EQ(DateTime::FromUnixSeconds(1709647629, 0), (DateTime{2024, 3, 5, 14, 7, 9}));
    EXPECT_EQ(DateTime::FromUnixSeconds(1709647629, 2 * 3600), (DateTime{2024, 3, 5, 16, 7, 9}));
    // Moments outside the years 1 to 9999 are held at the ends.
    EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::min(), -86400),
              DateTime::MinValue());
    // Adding 86400 to the highest 64-bit integer would overflow, so the range has to be respected
    // before or while the offset is applied, not after.
    EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::max(), 86400),
              (DateTime{9999, 12, 31, 23, 59, 59}));
}

TEST(CloudDateTimeTest, HoursBetweenCountsAcrossMonthsYearsAndLeapDays) {
    const DateTime spin{2024, 2, 28, 22, 30, 0};
    EXPECT_DOUBLE_EQ(DateTime::HoursBetween(spin, DateTime{2024, 2, 29, 22, 0, 0}), 23.5);
    // From 28 February to 1 March is two days in 2024 because of the leap day, hence 48 hours, and
    // the one extra second adds 1/3600 of an hour.
    EXPECT_DOUBLE_EQ(DateTime::HoursBetween(spin, DateTime{2024, 3, 1, 22, 30, 1}),
                     48.0 + 1.0 / 3600.0);
    EXPECT_DOUBLE_EQ(
        DateTime::HoursBetween(DateTime{2023, 12, 31, 23, 0, 0}, DateTime{2024, 1, 1, 1, 0, 0}),
        2.0);
    // The result is signed: a second moment that lies before the first gives a negative number,
    // not a distance.
    EXPECT_LT(DateTime::HoursBetween(DateTime{2024, 1, 2, 0, 0, 0}, DateTime{2024, 1, 1, 0, 0, 0}),
              0.0);
    // A timer that was never set lies far more than a day back.
    EXPECT_GT(DateTime::HoursBetween(DateTime::MinValue(), spin), 24.0 * 365 * 2000);
}

// The two fields disagree on purpose, 2024 in the text and 1999 in the other, so the result shows
// which one was used.
TEST(CloudTimeObjectTest, TextIsWhatCountsWhenReadBack) {
    std::string error;
    const auto read = TimeObject::FromJson(
        R"({"FreeSpinTimeString":"2024-03-05 14:07:09","FreeSpinTime":"1999-01-01 00:00:00"})",
        "free_spin_timer", error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->FreeSpinTime, (DateTime{2024, 3, 5, 14, 7, 9}));

    EXPECT_FALSE(TimeObject::FromJson("{\n\"FreeSpinTimeString\":\n", "free_spin_timer", error));
    EXPECT_THAT(error, StartsWith("free_spin_timer:3: not valid JSON"));
}

}  // namespace
}  // namespace cw
