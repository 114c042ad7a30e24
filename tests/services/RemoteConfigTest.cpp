/*
 * Exercises the lookups of RemoteConfigManager against values fetched by a remote configuration
 * service, which come from a file in the data directory or from a fake. A fetch is answered while
 * frames run, and until one has succeeded the lookups return their defaults. The usual order is
 * therefore to write the file or install the fake, run frames, and then compare. Input that fails,
 * is malformed or has the wrong type must leave the earlier values or the defaults in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "engine/BoundedJson.h"
#include "services/EmbeddedRemoteConfigService.h"
#include "services/FakeRemoteConfigService.h"
#include "services/RemoteConfigManager.h"
#include "services/ServicesFixture.h"

namespace cw {
namespace {

using ::testing::HasSubstr;

// A snapshot of the lookups, compared as a whole so that a test also notices a change to a key it
// did not touch.
struct RemoteValues {
    int forceWin;
    int wheelSpin;
    int salaryCap;
    int scout;
    std::string android;
    std::string ios;

    // The initializers follow the order of the fields. Four neighbouring fields are plain int, so
    // a swapped pair would compile without complaint.
    static RemoteValues ReadNow(Services& hub) {
        return {RemoteConfigManager::GetForceWinCost(hub),
                RemoteConfigManager::GetWheelSpinCost(hub),
                RemoteConfigManager::GetIncreaseSalaryCapCost(hub),
                RemoteConfigManager::GetScoutPlayerCost(hub),
                RemoteConfigManager::GetReviewLinkAndroid(hub),
                RemoteConfigManager::GetReviewLinkIos(hub)};
    }
    // Compares every field, so a field added later joins the comparison by itself.
    bool operator==(const RemoteValues&) const = default;
    // Lets GoogleTest show a failed comparison in readable form, beginning with 78/12/46/2/ for
    // the defaults.
    friend void PrintTo(const RemoteValues& v, std::ostream* os) {
        *os << v.forceWin << "/" << v.wheelSpin << "/" << v.salaryCap << "/" << v.scout << "/"
            << v.android << "/" << v.ios;
    }
};

const RemoteValues kDefaults{
    78, 12, 46, 2, "market://details?id=Courtwise", "market://details?id=Courtwise"};

// The scene's remote configuration asks for its values in the first frame, which the test runs.
class RemoteConfigTest : public testing::ServicesTest {
protected:
    // StartUp runs no frame here, so a test body can still write the file or replace the service
    // before the first fetch.
    RemoteConfigTest() { StartUp(); }
    void StartManager() { Frames(2); }
};

TEST_F(RemoteConfigTest, WithoutAFileEveryValueIsItsDefault) {
    StartManager();
    EXPECT_EQ(RemoteValues::ReadNow(*services), kDefaults);
    // Without a file the fetch yields an empty object, which is what gets logged.
    EXPECT_TRUE(log.Contains("{}"));
}

TEST_F(RemoteConfigTest, FileOverridesTheKeysItNamesOnceTheFetchHasCompleted) {
    WriteDataFile(
        EmbeddedRemoteConfigService::kFileName,
        "{\n  \"forcewin_cost\": 60,\n  \"review_link_ios\": \"https://example.test/r\"\n}");
    // The fetch is requested in the first frame and answered through the post queue; reads
    // made before the answer get the defaults.
    EXPECT_EQ(RemoteValues::ReadNow(*services), kDefaults);
    // One frame is enough for both the request and its answer.
    scene->Tick(0.1f);
    RemoteValues expected = kDefaults;
    expected.forceWin = 60;
    expected.ios = "https://example.test/r";
    EXPECT_EQ(RemoteValues::ReadNow(*services), expected);
    // Only the iOS link was overridden, so this match shows which of the two links is chosen here.
    EXPECT_EQ(RemoteConfigManager::GetReviewLink(*services), "https://example.test/r");
    EXPECT_TRUE(log.Contains("\"forcewin_cost\":60"));
}

TEST_F(RemoteConfigTest, EveryReadSeesTheLatestFetchedValues) {
    auto fake = std::make_unique<FakeRemoteConfigService>(*scene);
    // Taken before the move; the hub owns the fake afterwards, and the reference holds as long as
    // the hub keeps it.
    FakeRemoteConfigService& remote = *fake;
    services->SetRemoteConfig(std::move(fake));
    remote.SetRemoteValues({{"wheelspin_cost", 15}});
    StartManager();
    EXPECT_EQ(RemoteConfigManager::GetWheelSpinCost(*services), 15);

    remote.SetRemoteValues({{"wheelspin_cost", 20}, {"scoutplayer_cost", 3}});
    // New values in the fake reach the lookups only through another fetch, here with 20 in place
    // of 15.
    remote.FetchConfigs({}, {});
    Frames(1);
    EXPECT_EQ(RemoteConfigManager::GetWheelSpinCost(*services), 20);
    EXPECT_EQ(RemoteConfigManager::GetScoutPlayerCost(*services), 3);
}

TEST_F(RemoteConfigTest, ReadsBeforeALateAnswerGetTheDefaults) {
    auto fake = std::make_unique<FakeRemoteConfigService>(*scene);
    FakeRemoteConfigService& remote = *fake;
    services->SetRemoteConfig(std::move(fake));
    remote.SetRemoteValues({{"increasesalarycap_cost", 40}});
    // Held before the first frame, so the scene's request is made but stays unanswered and the
    // lookup still gives 46. Once released, the answer needs one more frame to arrive and brings
    // 40.
    remote.Answers().HoldAnswers();
    StartManager();
    EXPECT_EQ(RemoteConfigManager::GetIncreaseSalaryCapCost(*services), 46);
    remote.Answers().ReleaseAnswers();
    Frames(1);
    EXPECT_EQ(RemoteConfigManager::GetIncreaseSalaryCapCost(*services), 40);
}

TEST_F(RemoteConfigTest, FailedFetchKeepsTheValuesFetchedBefore) {
    auto fake = std::make_unique<FakeRemoteConfigService>(*scene);
    FakeRemoteConfigService& remote = *fake;
    services->SetRemoteConfig(std::move(fake));
    remote.SetRemoteValues({{"forcewin_cost", 50}});
    StartManager();
    remote.SetRemoteValues({{"forcewin_cost", 10}});
    // Set after StartManager, so that the failure hits the fetch below and not the one at
    // start-up. The fake now offers 10, but the lookup must stay at the 50 fetched before.
    remote.Answers().FailNext(ServiceErrorKind::RateLimit, "slow down");
    ServiceCall<ConfigResponse> call = remote.FetchConfigs({}, {});
    Frames(1);
    // Must stop the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(call.IsDone());
    EXPECT_EQ(call.GetResult()->Error().Kind, ServiceErrorKind::RateLimit);
    EXPECT_EQ(RemoteConfigManager::GetForceWinCost(*services), 50);
}

struct MalformedCase {
    std::string text;
    // The text expected directly after the file's path in the message, which is why it starts with
    // a colon.
    std::string where;
};

// Brackets nested `levels` deep under a key, the way a damaged or hostile file may hold them.
std::string Nested(int levels) {
    const auto count = static_cast<size_t>(levels);
    return "{\n\"forcewin_cost\": " + std::string(count, '[') + std::string(count, ']') + "}";
}

class RemoteConfigMalformedTest : public RemoteConfigTest,
                                  public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(RemoteConfigMalformedTest, IsReportedWithFileAndLineAndTheDefaultsStay) {
    WriteDataFile(EmbeddedRemoteConfigService::kFileName, GetParam().text);
    // Declared before the subscription, so it outlives the callback that writes to it. The
    // subscription in turn must exist before StartManager, or the answer to the first fetch would
    // be missed.
    ConfigResponse seen;
    auto subscription = services->RemoteConfig().FetchCompleted.Subscribe(
        [&](const ConfigResponse& response) { seen = response; });
    StartManager();
    EXPECT_EQ(RemoteValues::ReadNow(*services), kDefaults);
    EXPECT_EQ(seen.RequestStatus, ConfigRequestStatus::Failed);
    const std::string where = DataFile(EmbeddedRemoteConfigService::kFileName) + GetParam().where;
    EXPECT_THAT(seen.Error, HasSubstr(where));
    EXPECT_TRUE(log.Contains(where));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RemoteConfigMalformedTest,
    ::testing::Values(MalformedCase{"{\n  \"forcewin_cost\": 60,\n  \"wheelspin_cost\": \n}",
                                    ":4:"},
                      MalformedCase{"{\"forcewin_cost\": 60,}", ":1:"}, MalformedCase{"", ":1:"},
                      MalformedCase{"\n\n[60, 12]", ":1: the remote configuration must be"},
                      // Written back out, 60,000 levels once overflowed the stack at every start.
                      MalformedCase{Nested(60000),
                                    ":2: not valid JSON (the text nests deeper "
                                    "than 64 levels)"},
                      MalformedCase{std::string("{\"forcewin_cost\": 60}\0{", 23),
                                    ":1: not valid JSON (the text holds a NUL byte)"},
                      MalformedCase{"{\"x\": \"" + std::string(size_t{1} << 20, 'x') + "\"}",
                                    ": the file holds 1048585 bytes, more than the 1048576"}));

// A file nested exactly to the limit is read; one level more is refused and the defaults stay.
TEST_F(RemoteConfigTest, AFileAtTheDepthLimitIsReadAndOneLevelMoreIsNot) {
    // Uses up the scene's own fetch while there is no file, so each answer seen in the loop
    // belongs to the fetch made there.
    StartManager();
    for (const auto& [levels, read] : {std::pair{engine::kMostJsonDepth, true},
                                       std::pair{engine::kMostJsonDepth + 1, false}}) {
        SCOPED_TRACE(levels);
        // The enclosing object takes one level itself. At the limit of 64 that leaves 63 brackets,
        // which are read; 64 brackets make 65 levels and are refused.
        const auto count = static_cast<size_t>(levels - 1);
        WriteDataFile(EmbeddedRemoteConfigService::kFileName,
                      "{\"forcewin_cost\": 60, \"deep\": " + std::string(count, '[') +
                          std::string(count, ']') + "}");
        ConfigResponse seen;
        // Made anew in each pass, because it writes to that pass's own response.
        auto subscription = services->RemoteConfig().FetchCompleted.Subscribe(
            [&](const ConfigResponse& response) { seen = response; });
        services->RemoteConfig().FetchConfigs({}, {});
        Frames(1);
        EXPECT_EQ(seen.RequestStatus,
                  read ? ConfigRequestStatus::Success : ConfigRequestStatus::Failed);
        if (read) {
            EXPECT_EQ(RemoteConfigManager::GetForceWinCost(*services), 60);
        } else {
            EXPECT_THAT(seen.Error, HasSubstr(":1: not valid JSON (the text nests deeper than 64"));
        }
    }
}

TEST_F(RemoteConfigTest, MalformedFileAfterAGoodFetchChangesNothing) {
    WriteDataFile(EmbeddedRemoteConfigService::kFileName, "{\"forcewin_cost\": 60}");
    StartManager();
    // Cut off before the closing brace. The 1 could be read from it, so a result of 60 shows that
    // nothing is taken over from a file that fails to parse.
    WriteDataFile(EmbeddedRemoteConfigService::kFileName, "{\"forcewin_cost\": 1");
    services->RemoteConfig().FetchConfigs({}, {});
    Frames(1);
    EXPECT_EQ(RemoteConfigManager::GetForceWinCost(*services), 60);
}

struct WrongTypeCase {
    const char* text;
    const char* key;
};

class RemoteConfigWrongTypeTest : public RemoteConfigTest,
                                  public ::testing::WithParamInterface<WrongTypeCase> {};

// These files are valid JSON with one value of the wrong type. That key alone falls back to its
// default, and the log must name it.
TEST_P(RemoteConfigWrongTypeTest, ValueOfAnotherTypeGivesTheDefaultAndNamesTheKey) {
    WriteDataFile(EmbeddedRemoteConfigService::kFileName, GetParam().text);
    StartManager();
    EXPECT_EQ(RemoteValues::ReadNow(*services), kDefaults);
    EXPECT_TRUE(log.Contains(std::string("Remote configuration key \"") + GetParam().key));
}

// The fraction 12.5 must not be cut to 12. As 12 is also the default for that key, only the log
// check can tell the two apart. The value 99999999999 does not fit a 32-bit int, whose largest
// value is 2147483647, and must not wrap around.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteConfigWrongTypeTest,
    ::testing::Values(WrongTypeCase{"{\"forcewin_cost\": \"cheap\"}", "forcewin_cost"},
                      WrongTypeCase{"{\"wheelspin_cost\": 12.5}", "wheelspin_cost"},
                      WrongTypeCase{"{\"scoutplayer_cost\": 99999999999}", "scoutplayer_cost"},
                      WrongTypeCase{"{\"review_link_ios\": 3}", "review_link_ios"}));

// Each fallback differs from the value in the file, so a match proves that the file was read. A
// whole number is accepted as a float, while the reverse, 12.5 for an int, is refused. The value
// 0.25 is exact in binary, which allows a plain equality check.
TEST_F(RemoteConfigTest, TypedLookupsReadTheirOwnTypes) {
    WriteDataFile(EmbeddedRemoteConfigService::kFileName,
                  "{\"ratio\": 0.25, \"whole\": 4, \"flag\": true, \"name\": \"x\"}");
    StartManager();
    EXPECT_EQ(RemoteConfigManager::GetFloat(*services, "ratio", 1.0f), 0.25f);
    EXPECT_EQ(RemoteConfigManager::GetFloat(*services, "whole", 1.0f), 4.0f);
    EXPECT_TRUE(RemoteConfigManager::GetBool(*services, "flag", false));
    EXPECT_EQ(RemoteConfigManager::GetString(*services, "name", "y"), "x");
    // A key that is absent returns the caller's fallback unchanged, even a negative one.
    EXPECT_EQ(RemoteConfigManager::GetInt(*services, "missing", -3), -3);
}

}  // namespace
}  // namespace cw
