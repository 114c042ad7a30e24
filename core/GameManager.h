#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/SeasonStage.h"
#include "economy/OwnedGameItem.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "model/RuleSet.h"
#include "model/Tactics.h"

namespace cw {

class GameItem;
class Team;
struct CloudSaveData;
struct CloudInventoryItem;

// The game state: the user's team, the season, its stage and week, the match ID counter, and the
// account's wallet (gems, inventory, salary-cap increase, force-win flag).
class GameManager final : public engine::SingletonComponent<GameManager> {
public:
    using TeamList = std::vector<std::shared_ptr<Team>>;

    static inline engine::Event<SeasonStage, int> OnAdvance;
    static inline engine::Event<SeasonStage, int> OnGameStarted;
    static inline engine::Event<SeasonStage, int> OnPostSeasonStarted;
    static inline engine::Event<> OnNewSeasonStarted;
    // Raised when a new season has started and every new-season listener has run (ages,
    // contracts and the schedule are the new season's): the rosters can be settled.
    static inline engine::Event<> OnNewSeasonOpened;

    static inline engine::Event<const CloudSaveData&> OnGemsUpdated;
    static inline engine::Event<const CloudSaveData&> OnInventoryUpdated;
    static inline engine::Event<const CloudSaveData&> OnSalaryCapIncreased;
    static inline engine::Event<int> OnStoreItemsUpdated;

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void Start() override;
    void Update(float deltaSeconds) override;

    // Season state.
    SeasonStage GetSeasonStage() const { return _currentSeasonStage; }
    int GetCurrentSeason() const { return _currentSeason; }
    int GetCurrentWeek() const { return _currentWeek; }
    int GetTeamID() const { return _selectedTeamID; }
    bool GetTeamPickedStatus() const { return _teamPicked; }
    // The team selection's choice. Its screen raises OnSelectedTeam; that handler sets this.
    void SetSelectedTeamID(int teamID) { _selectedTeamID = teamID; }
    std::string GetTeamName() const;

    // The rules the league plays under (Classic until a game chooses). A new game sets them
    // before it starts and a load sets them from the save; they are the league's for its life.
    const RuleSet& GetRules() const { return *_rules; }
    void SetRules(const RuleSet& rules) { _rules = &rules; }
    // The tactics the user chose for his team (the tactics screen's stored choices).
    const TeamTactics& GetUserTactics() const { return _userTactics; }
    void SetUserTactics(const TeamTactics& tactics) { _userTactics = tactics; }

    // The file of the next debug screenshot; each call moves to the next number.
    std::string NextScreenshotPath() {
        return "screenshots/courtwise_screenshot_" + std::to_string(_screenshotIndex++) + ".png";
    }

    int GetNextMatchID() { return _nextMatchID++; }
    // After a load no new match may reuse an ID that a loaded match carries.
    void RestoreNextMatchID(int nextMatchID) { _nextMatchID = nextMatchID; }
    // Moves the counter past the highest match ID the league and the playoffs hold (season
    // matches, series games, players' match records). It never lowers the counter. The league
    // calls it when a loaded league is installed; call it again once a loaded bracket is in.
    void RestoreNextMatchIDAfterLoad();
    int PeekNextMatchID() const { return _nextMatchID; }

    void SetLoadData(SeasonStage seasonStage, int season, int week, int teamID);
    // Whether the league was changed in the league editor; the save records it, so a league
    // played with edits is known as such.
    bool IsEditedLeague() const { return _editedLeague; }
    void SetEditedLeague(bool edited) { _editedLeague = edited; }
    // A new game from a league file starts the regular season of the file's season number.
    void SetNewGameSeason(int season) {
        _currentSeasonStage = SeasonStage::RegularSeason;
        _currentSeason = season;
        _currentWeek = 0;
    }
    void SetTeam(SeasonStage seasonStage, int week);
    void StartGame();
    void Advance();
    void ChangeSeasonStage(const TeamList* teams, SeasonStage newSeasonStage);
    void StartNewSeason();

    // Wallet.
    // One salary-cap purchase raises the cap by this fraction of the configured cap.
    static constexpr float kSalaryCapIncreasePerPurchase = 0.2f;
    static constexpr float kReminderSeconds = 2.0f;
    static constexpr const char* kSaveReminderText =
        "Reminder: Save your game to not lose any progress when closing the game. Go to the play "
        "tab to save your game.";
    int GetGems() const { return _gems; }
    void SetGems(int gems, bool save);
    void AddToGems(int gemsToEdit);
    bool CheckBuyItem(int cost);
    float GetSalaryCapIncrease() const { return _salaryCapIncrease; }
    void SetSalaryCapIncrease(float salaryCapIncrease, bool save);
    void ResetSalaryCapIncrease();
    const std::vector<OwnedGameItem>& GetItems() const { return _ownedGameItems; }
    void AddItem(const GameItem& reward);
    void RemoveItem(const OwnedGameItem& item);
    void SetInventory(const std::vector<CloudInventoryItem>* ownedGameItems);
    bool GetCurrentForceWinState() const { return _currentForceWinState; }
    void SetCurrentForceWinState(bool newForceWinState) {
        _currentForceWinState = newForceWinState;
    }
    CloudSaveData MakeSnapshot() const;
    // The hired coach's factor on every player's upgrade chance, asked once an advance; the
    // start-up scene gives the staff's. Without one the factor is 1 (no coach).
    void SetUpgradeChanceProvider(std::function<float()> provider) {
        _upgradeChanceProvider = std::move(provider);
    }

private:
    std::function<float()> _upgradeChanceProvider;
    SeasonStage _currentSeasonStage = SeasonStage::RegularSeason;
    int _currentSeason = 0;
    int _currentWeek = 0;
    float _salaryCapIncrease = 0.0f;
    std::vector<OwnedGameItem> _ownedGameItems;
    int _gems = 0;
    bool _currentForceWinState = false;
    bool _draftCompleted = false;
    int _selectedTeamID = 0;
    bool _teamPicked = false;
    bool _editedLeague = false;
    int _nextMatchID = 0;
    int _screenshotIndex = 1;
    const RuleSet* _rules = &ClassicRules();
    TeamTactics _userTactics;

    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
