/*
 * Checks the texts, bars, item slots and controls that the player screen's model derives from a
 * player, his team and the season stage. The fixture starts a real game with the user on team 0; a
 * test picks a player, hands him to the model and compares the output with the player's own data.
 * Changes made behind the model's back, such as a new stage, a removed screen or an edited skill,
 * show after a refresh or a new SetPlayer. Presses are followed through to the event they announce
 * or the screen they open. The last test builds its own larger game, because it has to reach the
 * playoffs.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "economy/GameItem.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "model/PlayerHeight.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffSystem.h"
#include "support/GameSceneFixture.h"
#include "ui/Navigation.h"
#include "ui/PlayerScreenModel.h"

namespace cw::testing {
namespace {

// Both are team IDs. Many expectations depend on whether the player belongs to the user's team, so
// tests choose between these two.
constexpr int kUser = 0;
constexpr int kOther = 1;

// A started game of eight teams played by the real simulator, the user holding team 0, and the
// player screen's model over its headless screens.
class PlayerScreenModelTest : public ::testing::Test {
protected:
    // The model was built before this body ran and has no player yet; a test that needs one calls
    // SetPlayer itself.
    PlayerScreenModelTest() {
        play.ReadLeague(8);
        play.StartGame(kUser);
    }

    GameContext& Context() { return play.Scene().Context(); }
    // Uses at(), so an index beyond the roster throws instead of reading past its end.
    PlayerPtr PlayerOf(int teamID, size_t index = 0) {
        return play.League().GetTeam(teamID)->GetPlayersFromTeam().at(index);
    }
    // Overwrites the stage alone by handing the current season and week back in. No match is
    // played and no playoff series is asked for. The model is not refreshed, so the caller follows
    // up with SetPlayer or Refresh.
    void SetStage(SeasonStage stage) {
        play.Game().SetLoadData(stage, play.Game().GetCurrentSeason(), play.Game().GetCurrentWeek(),
                                kUser);
    }
    // The key must belong to a registered canvas, since the pointer found is dereferenced at once.
    // A screen can therefore be removed once per test.
    void RemoveScreen(CanvasKey key) {
        play.Scene().Navigator().UnregisterCanvas(*play.Scene().Navigator().GetCanvas(key));
    }

    PlayScene play{PlayConfig(4, 1)};
    // Declared after `play` because it is built from that scene's context, and so that it goes
    // first on destruction.
    PlayerScreenModel model{Context()};
};

TEST_F(PlayerScreenModelTest, ControlsFollowTheTeamTheStageAndTheAge) {
    // The trading block and the items tab belong to the user's own players in any stage. Another
    // team's player can be added to a trade except in the off-season, which is when he can be
    // offered a contract instead. The own player gets an extension offer in each stage. Age 40
    // ends contract offers: 39 still gets one, 40 and 41 do not.
    const struct {
        const char* name;
        int teamID;
        SeasonStage stage;
        int age;
        bool tradingBlock, addToTrade, contract;
        const char* contractText;
        bool itemsTab;
    } cases[] = {
        {"own, season", kUser, SeasonStage::RegularSeason, 25, true, true, true, "Offer extension", true},
        {"own, playoffs", kUser, SeasonStage::Playoffs, 25, true, true, true, "Offer extension", true},
        {"own, off-season", kUser, SeasonStage::OffSeason, 25, true, true, true, "Offer extension", true},
        {"other, season", kOther, SeasonStage::RegularSeason, 25, false, true, false, "", false},
        {"other, playoffs", kOther, SeasonStage::Playoffs, 25, false, true, false, "", false},
        {"other, off-season", kOther, SeasonStage::OffSeason, 25, false, false, true, "Offer contract", false},
        {"own at 40", kUser, SeasonStage::RegularSeason, 40, true, true, false, "", true},
        {"other at 41, off-season", kOther, SeasonStage::OffSeason, 41, false, false, false, "", false},
        {"other at 39, off-season", kOther, SeasonStage::OffSeason, 39, false, false, true, "Offer contract", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetStage(c.stage);
        const PlayerPtr player = PlayerOf(c.teamID);
        // Rows for the same team share one player, so each row sets the age anew; otherwise the 40
        // of one row would reach the next.
        player->SetAge(c.age);
        model.SetPlayer(player);
        EXPECT_EQ(model.TradingBlockControl().shown, c.tradingBlock);
        EXPECT_EQ(model.AddToTradeControl().shown, c.addToTrade);
        EXPECT_EQ(model.ContractControl().shown, c.contract);
        // The text is compared only for a control that is shown; the empty string in the other
        // rows is never looked at.
        if (c.contract) {
            EXPECT_EQ(model.ContractControl().text, c.contractText);
        }
        EXPECT_EQ(model.ItemsTabShown(), c.itemsTab);
    }
}

TEST_F(PlayerScreenModelTest, ControlsLeadingToAMissingScreenAreDisabledUntilItExists) {
    const PlayerPtr player = PlayerOf(kUser);
    model.SetPlayer(player);
    // The starting point matters: the controls must be enabled while the screens exist, or the
    // checks after the removal would prove nothing.
    EXPECT_TRUE(model.AddToTradeControl().enabled);
    EXPECT_TRUE(model.ContractControl().enabled);
    EXPECT_TRUE(model.ItemSlots().front().add.enabled);

    RemoveScreen(CanvasKey::Trade);
    RemoveScreen(CanvasKey::ContractNegotiations);
    RemoveScreen(CanvasKey::ItemInventory);
    model.Refresh();
    // A missing screen disables a control but does not hide it, because `shown` follows from team,
    // stage and age.
    EXPECT_TRUE(model.AddToTradeControl().shown);
    EXPECT_FALSE(model.AddToTradeControl().enabled);
    EXPECT_FALSE(model.ContractControl().enabled);
    EXPECT_FALSE(model.ItemSlots().front().add.enabled);
    // The trading block toggle leads to no screen, so the removals leave it enabled.
    EXPECT_TRUE(model.TradingBlockControl().enabled);

    // A press on a disabled control does nothing: no trade is started, no screen opens.
    int announced = 0;
    // OnAddedToTrade is a static event of Player, so this would hear an announcement for any
    // player, not just the one on the screen.
    auto subscription =
        Player::OnAddedToTrade.Subscribe([&](int, const PlayerPtr&) { ++announced; });
    // Counted after the removals and right before the presses, so a difference can only come from
    // the presses.
    const size_t open = play.Scene().Navigator().GetOpenedCanvasses().size();
    model.PressAddToTrade();
    model.PressContract();
    model.PressItemSlot(0);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(play.Scene().Navigator().GetOpenedCanvasses().size(), open);
}

TEST_F(PlayerScreenModelTest, PressesAnnounceThePlayerAndOpenTheirScreens) {
    const PlayerPtr player = PlayerOf(kOther);
    model.SetPlayer(player);
    std::vector<std::pair<int, PlayerPtr>> announced;
    auto subscription = Player::OnAddedToTrade.Subscribe(
        [&](int teamID, const PlayerPtr& p) { announced.emplace_back(teamID, p); });
    Navigation& navigator = play.Scene().Navigator();
    // Works for another team's player because the season is still running; in the off-season this
    // control would be hidden.
    model.PressAddToTrade();
    ASSERT_EQ(announced.size(), 1u);
    // The event carries the player's own team, not the user's.
    EXPECT_EQ(announced[0].first, kOther);
    EXPECT_EQ(announced[0].second, player);
    EXPECT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::Trade));

    // A contract for another team's player can be offered in the off-season alone, so the stage
    // has to change before the press.
    SetStage(SeasonStage::OffSeason);
    model.Refresh();
    model.PressContract();
    EXPECT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::ContractNegotiations));

    // Item slots belong to the user's own players, so the model moves to one of them before a slot
    // is pressed.
    model.SetPlayer(PlayerOf(kUser));
    model.PressItemSlot(0);
    EXPECT_EQ(navigator.GetTopCanvas(), navigator.GetCanvas(CanvasKey::ItemInventory));
}

TEST_F(PlayerScreenModelTest, TheTradingBlockToggleMarksTheName) {
    const PlayerPtr player = PlayerOf(kUser);
    model.SetPlayer(player);
    int redraws = 0;
    // Subscribed after SetPlayer, so the count covers just the presses. Two presses give two
    // redraws without a Refresh from the test.
    auto subscription = model.OnChanged.Subscribe([&] { ++redraws; });
    model.PressTradingBlock();
    EXPECT_TRUE(player->GetTradingBlockStatus());
    EXPECT_EQ(model.NameText(), player->GetFullName() + "*");
    model.PressTradingBlock();
    EXPECT_FALSE(player->GetTradingBlockStatus());
    EXPECT_EQ(model.NameText(), player->GetFullName());
    EXPECT_EQ(redraws, 2);
    // Another team's player has no toggle, so a press changes nothing.
    const PlayerPtr other = PlayerOf(kOther);
    model.SetPlayer(other);
    model.PressTradingBlock();
    EXPECT_FALSE(other->GetTradingBlockStatus());
}

TEST_F(PlayerScreenModelTest, TheRatingChangeShowsItsSignAndColour) {
    const PlayerPtr player = PlayerOf(kUser);
    model.SetPlayer(player);
    // No change is an empty text, not "0" or "+0".
    EXPECT_EQ(model.GetRatingChange(), PlayerScreenModel::RatingChange::None);
    EXPECT_EQ(model.RatingDifferenceText(), "");
    // One point off one skill at a time moves the weighted rating by at most one.
    const int start = player->GetStartSeasonRating();
    // Takes the skills in turn, one point each, and starts again with the first after the last.
    // The loop ends as soon as the rating is three below the start, for example at 67 from 70. The
    // limit of 400 keeps it finite, and the assertion after it catches a run that never got there.
    for (int i = 0; i < 400 && player->CalculateRatingForPosition() > start - 3; ++i) {
        player->GetSkills()[static_cast<size_t>(i) % player->GetSkills().size()].EditRating(-1);
    }
    ASSERT_EQ(player->CalculateRatingForPosition(), start - 3);
    model.Refresh();
    EXPECT_EQ(model.RatingDifferenceText(), "-3");
    EXPECT_EQ(model.GetRatingChange(), PlayerScreenModel::RatingChange::Negative);
    // Eight points on each skill more than make up for the points lost. How far the rating rises
    // depends on the player, so the gain is read back from him and only has to be above 0.
    for (auto& skill : player->GetSkills()) {
        skill.EditRating(8);
    }
    model.Refresh();
    const int up = player->GetRating() - start;
    ASSERT_GT(up, 0);
    EXPECT_EQ(model.RatingDifferenceText(), "+" + std::to_string(up));
    EXPECT_EQ(model.GetRatingChange(), PlayerScreenModel::RatingChange::Positive);
    EXPECT_EQ(model.RatingText(), std::to_string(player->GetRating()));
}

TEST_F(PlayerScreenModelTest, HeaderTexts) {
    // A player of another team, so a model that took the name or logo from the user's team would
    // fail.
    const PlayerPtr player = PlayerOf(kOther);
    model.SetPlayer(player);
    EXPECT_EQ(model.AgeText(), std::to_string(player->GetAge()));
    EXPECT_EQ(model.PositionText(), player->GetPosition());
    EXPECT_EQ(model.TeamName(), play.League().GetTeam(kOther)->GetTeamName());
    EXPECT_EQ(model.TeamLogoPath(), play.League().GetTeam(kOther)->GetTeamLogo());
    // Two lines in one text: the yearly salary, then the years left followed by "YRS".
    EXPECT_EQ(model.ContractText(),
              Extensions::ConvertToMonetaryString(player->GetContract().GetYearlySalary()) + "\n" +
                  std::to_string(player->GetContract().GetYearsOnContract()) + " YRS");
    EXPECT_EQ(model.PortraitPath(), player->GetPlayerPortrait());
    // The height is the player's own: the same at every drawing, and after another player's.
    const std::string height = model.HeightText();
    EXPECT_EQ(height, HeightText(*player));
    // Showing another player in between would expose a height kept in the model rather than taken
    // from the player.
    model.SetPlayer(PlayerOf(kUser));
    model.SetPlayer(player);
    for (int i = 0; i < 5; ++i) {
        model.Refresh();
        EXPECT_EQ(model.HeightText(), height);
    }
}

TEST_F(PlayerScreenModelTest, SkillBarsShowTheItemBoostsOfTheirSkill) {
    const PlayerPtr player = PlayerOf(kUser);
    // An item whose boosts raise a skill with a bar (any but the first of the list).
    const GameItem* boosting = nullptr;
    for (const GameItem& item : play.Scene().Context().Items().GetGameItems()) {
        for (const SkillBoost& boost : item.GetSkillBoosts()) {
            // The first skill has no bar of its own, since bar 0 is the overall rating and bar k
            // shows skill k. An item that boosts just that skill would leave nothing to see.
            if (boost.GetSkill() != player->GetSkills().front().GetSkill()) {
                boosting = &item;
            }
        }
        if (boosting != nullptr) {
            break;
        }
    }
    ASSERT_NE(boosting, nullptr);
    // The 50 is the number of games left, which the item slot shows further down.
    player->AssignItem(OwnedGameItem(boosting->GetItemID(), 50, 1));
    model.SetPlayer(player);

    const auto& bars = model.SkillBars();
    // The number of bars is fixed, whatever the number of skills; bars beyond the last skill are
    // hidden, not left out.
    ASSERT_EQ(bars.size(), static_cast<size_t>(PlayerScreenModel::kSkillBars));
    EXPECT_EQ(bars[0].title,
              "Overall   <b><color=\"white\">" + std::to_string(player->GetRating()) + "</color></b>");
    EXPECT_FALSE(bars[0].secondaryShown);
    const auto& skills = player->GetSkills();
    for (size_t k = 1; k < bars.size(); ++k) {
        SCOPED_TRACE(k);
        if (k >= skills.size()) {
            EXPECT_FALSE(bars[k].shown);
            continue;
        }
        // Comes to 0 for a skill the item does not touch, and then the bar must stay without its
        // second part.
        const int boost =
            PlayerScreenModel::GetTotalBoost(boosting->GetSkillBoosts(), skills[k].GetSkill());
        const int rating = skills[k].GetRatingForSkill();
        const std::string name = SkillBarState::SkillTitle(skills[k].GetSkill());
        EXPECT_TRUE(bars[k].shown);
        EXPECT_EQ(bars[k].secondaryShown, boost != 0);
        // Bars are filled relative to 99, so a rating of 66 fills two thirds.
        EXPECT_FLOAT_EQ(bars[k].fill, static_cast<float>(rating) / 99.0f);
        if (boost != 0) {
            // The number in the title is held between 0 and 99, while the second fill below uses
            // the plain sum.
            EXPECT_EQ(bars[k].title, name + "   <b><color=\"white\">" +
                                         std::to_string(std::clamp(rating + boost, 0, 99)) +
                                         " (+" + std::to_string(boost) + ")</color></b>");
            EXPECT_FLOAT_EQ(bars[k].secondaryFill, static_cast<float>(rating + boost) / 99.0f);
        } else {
            EXPECT_EQ(bars[k].title,
                      name + "   <b><color=\"white\">" + std::to_string(rating) + "</color></b>");
        }
    }
    // The worn item fills its slot; the others offer to add one of their kind.
    for (const auto& slot : model.ItemSlots()) {
        if (slot.type == boosting->GetItemType()) {
            ASSERT_NE(slot.item, nullptr);
            EXPECT_EQ(slot.name, boosting->GetItemName());
            EXPECT_EQ(slot.gamesRemaining, "<sprite name=\"Time\"> 50 games");
            EXPECT_FALSE(slot.add.shown);
        } else {
            EXPECT_EQ(slot.item, nullptr);
            EXPECT_EQ(slot.name, "Add " + std::string(ItemTypeName(slot.type)));
            EXPECT_TRUE(slot.add.shown);
        }
    }
}

TEST_F(PlayerScreenModelTest, SkillBarTexts) {
    EXPECT_EQ(SkillBarState::SkillTitle(Skill::Three_Point_Shooting), "Three Point Shooting");
    // 95 and 7 make 102: the title stops at 99 but still names the full boost, and the second fill
    // goes past 1, to about 1.03.
    const SkillBarState capped = SkillBarState::WithBoost("Speed", 95, 7);
    EXPECT_EQ(capped.title, "Speed   <b><color=\"white\">99 (+7)</color></b>");
    EXPECT_FLOAT_EQ(capped.secondaryFill, 102.0f / 99.0f);
    // The lower end goes to the main fill, about 0.61, and the upper end to the second one, about
    // 0.76.
    const SkillBarState range = SkillBarState::WithRange("Speed", 60, 75);
    EXPECT_EQ(range.title, "Speed   <b><color=\"white\">60 - 75</color></b>");
    EXPECT_FLOAT_EQ(range.fill, 60.0f / 99.0f);
    EXPECT_FLOAT_EQ(range.secondaryFill, 75.0f / 99.0f);
    EXPECT_TRUE(range.secondaryShown);
}

TEST_F(PlayerScreenModelTest, AveragesAndBoxScoresOfThisSeason) {
    const PlayerPtr player = PlayerOf(kUser);
    model.SetPlayer(player);
    // Before any match: means of 0 and no box score rows.
    EXPECT_EQ(model.SeasonPoints(), "0.0");
    EXPECT_EQ(model.CareerMinutes(), "0.0");
    EXPECT_TRUE(model.BoxScores().empty());

    play.Advance();
    play.Advance();
    model.Refresh();
    const PlayerSeason& season = *player->GetLatestSeason();
    // Without a match played the loop below would run zero times and the test would pass empty.
    ASSERT_FALSE(season.GetMatchStats().empty());
    ASSERT_EQ(model.BoxScores().size(), season.GetMatchStats().size());
    EXPECT_EQ(model.SeasonPoints(), fmt::format("{:.1f}", season.GetAveragePoints()));
    EXPECT_EQ(model.SeasonMinutes(), fmt::format("{:.1f}", season.GetAverageOfStat(Stat::Minutes)));
    EXPECT_EQ(model.CareerRebounds(), fmt::format("{:.1f}", player->GetAllTimeStats(Stat::Rebounds)));
    // Row k belongs to record k, so the model must keep the order of the season's records.
    for (size_t k = 0; k < model.BoxScores().size(); ++k) {
        const PlayerMatchStats& record = season.GetMatchStats()[k];
        const auto& row = model.BoxScores()[k];
        MatchPtr match;
        // A record knows its match by ID alone, so the two teams have to be looked up in the
        // league's matches.
        for (const MatchPtr& m : play.League().GetMatches()) {
            if (m->GetMatchID() == record.GetMatchID()) {
                match = m;
            }
        }
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(row.title, play.League().GetTeam(match->GetAwayTeamID())->GetTeamName() + " @ " +
                                 play.League().GetTeam(match->GetHomeTeamID())->GetTeamName());
        // The order of the figures is minutes, points, assists, rebounds.
        EXPECT_EQ(row.stats, (std::vector<float>{static_cast<float>(record.GetTotal(Stat::Minutes)),
                                                 static_cast<float>(record.GetPoints()),
                                                 static_cast<float>(record.GetTotal(Stat::Assists)),
                                                 static_cast<float>(record.GetTotal(Stat::Rebounds))}));
    }
}

TEST_F(PlayerScreenModelTest, AMatchThatIsNowhereHasAnEmptyTitleAndALogLine) {
    // Has to exist before the call, or the line would be logged unheard. The lookup needs no
    // player on the model.
    engine::LogCapture log;
    EXPECT_EQ(model.GetMatchOpponent(987654), "");
    EXPECT_TRUE(log.Contains("No match found with matchID 987654"));
}

}  // namespace
}  // namespace cw::testing

namespace cw::testing {
namespace {

TEST(PlayerScreenModelPlayoffTest, APlayoffGameIsNamedByItsPairingToo) {
    // Stands outside the fixture because it needs sixteen teams and a shorter season of two games
    // per team.
    PlayScene play{PlayConfig(2, 1)};
    play.ReadLeague(16);
    play.StartGame(kUser);
    for (int advance = 0; advance < 40 && play.Game().GetSeasonStage() != SeasonStage::Playoffs;
         ++advance) {
        play.Advance();
    }
    ASSERT_EQ(play.Game().GetSeasonStage(), SeasonStage::Playoffs);
    // Reaching the stage is not enough: this advance plays the first playoff games, so that the
    // player's latest record can be one of them.
    play.Advance();
    PlayerScreenModel model(play.Scene().Context());
    const PlayerPtr player = play.League().GetTeam(kUser)->GetPlayersFromTeam().front();
    const PlayerMatchStats& last = player->GetLatestSeason()->GetMatchStats().back();
    MatchPtr game;
    // Searches the playoff series rather than the league's match list. A hit proves that the model
    // had to find the title there too.
    for (const PlayoffMatchupPtr& series : play.Scene().Playoffs().GetAllPlayoffsMatchups()) {
        for (const MatchPtr& match : series->GetMatches()) {
            if (match->GetMatchID() == last.GetMatchID()) {
                game = match;
            }
        }
    }
    ASSERT_NE(game, nullptr) << "his latest match is a playoff game";
    model.SetPlayer(player);
    EXPECT_EQ(model.BoxScores().back().title,
              play.League().GetTeam(game->GetAwayTeamID())->GetTeamName() + " @ " +
                  play.League().GetTeam(game->GetHomeTeamID())->GetTeamName());
}

}  // namespace
}  // namespace cw::testing
