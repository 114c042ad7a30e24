/*
 * Checks that analytics calls end up as JSON lines in the file of the embedded service, written to
 * the test's real data directory. The fixture installs that service with a manual clock, so times
 * are exact, and starts the scene in its constructor without running a frame. The parameterized
 * cases compare whole lines as text, while the other tests parse the file to look at single fields
 * after a restart, offline or after a price change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameContext.h"
#include "engine/Clock.h"
#include "services/Analytics.h"
#include "services/EmbeddedAnalyticsService.h"
#include "services/FakeRemoteConfigService.h"
#include "services/ServicesFixture.h"

namespace cw {
namespace {

using ::testing::ElementsAre;

class AnalyticsTest : public testing::ServicesTest {
protected:
    // The step must be queued before StartUp, which runs it. It stays queued, so Restart installs
    // a new service with the same clock time again.
    AnalyticsTest() {
        BeforeStartUp([](Services& hub) {
            hub.SetAnalytics(std::make_unique<EmbeddedAnalyticsService>(
                std::make_unique<engine::ManualClock>(1700000000)));
        });
        StartUp();
    }
    // Parses the file anew on each call, so it sees events logged since the last one. A missing
    // file gives an empty list, and a line that is not valid JSON throws and fails the test. The
    // ordered type keeps the keys in file order.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> lines;
        for (const std::string& line : ReadLines(EmbeddedAnalyticsService::kFileName)) {
            lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }
};

struct EventCase {
    const char* label;
    std::function<void(const Analytics&)> log;
    // The part of the line after the time, without the outer closing brace, which the test adds.
    const char* expectedLine;
};

class AnalyticsEventTest : public AnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEventTest, WritesOneJsonLineWithNameAndParametersInOrder) {
    GetParam().log(Analytics(*services));
    const std::vector<std::string> lines = ReadLines(EmbeddedAnalyticsService::kFileName);
    ASSERT_EQ(lines.size(), 1u);
    // Compared as text, so key order, spacing and number format all count. For GamePlayed the full
    // line is {"time":1700000000,"event":"game_played","parameters":{}}.
    EXPECT_EQ(lines[0], std::string("{\"time\":1700000000,") + GetParam().expectedLine + "}");
}

// Some values are chosen for their formatting. The team name holds quotes that must be escaped.
// The float 0.3f must be written as 0.3, although widened to double it would read
// 0.30000001192092896, and 1.0f must keep its decimal part.
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsEventTest,
    ::testing::Values(
        EventCase{"TeamPicked",
                  [](const Analytics& events) { events.TeamPicked("Harbor \"City\" Hawks"); },
                  R"("event":"team_picked","parameters":{"team":"Harbor \"City\" Hawks"})"},
        EventCase{"NewSeasonStarted", [](const Analytics& events) { events.NewSeasonStarted(3); },
                  R"("event":"new_season_started","parameters":{"season":3})"},
        EventCase{"GamePlayed", [](const Analytics& events) { events.GamePlayed(); },
                  R"("event":"game_played","parameters":{})"},
        EventCase{"GameWin", [](const Analytics& events) { events.GameWin(104, 99); },
                  R"("event":"game_win","parameters":{"points_scored":104,"points_conceded":99})"},
        EventCase{"GameLoss", [](const Analytics& events) { events.GameLoss(88, 91); },
                  R"("event":"game_loss","parameters":{"points_scored":88,"points_conceded":91})"},
        EventCase{"PlayerScouted", [](const Analytics& events) { events.PlayerScouted(0.3f); },
                  R"("event":"player_scouted","parameters":{"percentage_scouted":0.3})"},
        EventCase{"PlayerDrafted", [](const Analytics& events) { events.PlayerDrafted(1.0f); },
                  R"("event":"player_drafted","parameters":{"percentage_scouted":1.0})"},
        EventCase{
            "TradeConfirmed", [](const Analytics& events) { events.TradeConfirmed(1200, 950); },
            R"("event":"trade_confirmed","parameters":{"value_sent":1200,"value_received":950})"},
        EventCase{"ExtendedContract", [](const Analytics& events) { events.ExtendedContract(); },
                  R"("event":"extended_contract","parameters":{})"},
        EventCase{"FreeSpinUsed", [](const Analytics& events) { events.FreeSpinUsed(); },
                  R"("event":"free_spin_used","parameters":{})"},
        EventCase{"OpenedStore", [](const Analytics& events) { events.OpenedStore(); },
                  R"("event":"opened_store","parameters":{})"},
        EventCase{"SpendVirtualCurrency",
                  [](const Analytics& events) { events.SpendVirtualCurrency(12); },
                  R"("event":"spend_virtual_currency","parameters":{"gems_spent":12})"}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.label); });

TEST_F(AnalyticsTest, EventsAreAppendedAcrossRuns) {
    Analytics(*services).GamePlayed();
    Analytics(*services).GameWin(100, 90);
    Restart();
    // Replaces the service that the fixture's step has just installed, so that the second run has
    // a later time and its line can be told from the first two.
    services->SetAnalytics(std::make_unique<EmbeddedAnalyticsService>(
        std::make_unique<engine::ManualClock>(1700000100)));
    Analytics(*services).OpenedStore();
    std::vector<std::string> names;
    for (const auto& line : Lines()) {
        names.push_back(line["event"]);
    }
    EXPECT_THAT(names, ElementsAre("game_played", "game_win", "opened_store"));
    EXPECT_EQ(Lines()[2]["time"], 1700000100);
}

TEST_F(AnalyticsTest, AnOfflineDeviceRecordsItsEventsAsWell) {
    // The constructor has already started a scene, so this step takes effect only with the Restart
    // below. The first scene logged nothing, which is why one line is expected.
    Offline();
    Restart();
    Frames(2);
    ASSERT_FALSE(services->Reachability().IsOnline());
    Play().Context().Events().TradeConfirmed(10, 8);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "trade_confirmed");
}

TEST_F(AnalyticsTest, PaidSpinLogsTheSpinPriceInForceNow) {
    auto fake = std::make_unique<FakeRemoteConfigService>(*scene);
    fake->SetRemoteValues({{"wheelspin_cost", 15}});
    // Swapped in before the first frame, so the scene's own fetch goes to the fake.
    services->SetRemoteConfig(std::move(fake));
    // The scene's remote configuration asks for its values in the first frame.
    Analytics(*services).PaidSpinStarted();
    // The spin above was logged before any fetch and costs the default 12; these frames bring in
    // the fetched 15 for the next one.
    Frames(2);
    Analytics(*services).PaidSpinStarted();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["parameters"]["gems_spent"], 12);
    EXPECT_EQ(lines[1]["parameters"]["gems_spent"], 15);
}

TEST_F(AnalyticsTest, WithoutADataDirectoryEventsAreDroppedWithOneWarning) {
    // The service was created while the directory was still set, so this covers a directory lost
    // during a run. Three events are dropped, but the warning appears once.
    DataDirectory::Clear();
    Analytics(*services).GamePlayed();
    Analytics(*services).GamePlayed();
    Analytics(*services).OpenedStore();
    EXPECT_EQ(log.Count("Analytics events are not recorded"), 1);
}

}  // namespace
}  // namespace cw
