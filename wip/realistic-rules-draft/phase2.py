import os, shutil
R='/work/wt/i25/'
def sub(p, old, new, count=1):
    s=open(R+p).read()
    assert old in s, (p, old[:80])
    s=s.replace(old,new,count)
    open(R+p,'w').write(s)
for f,dst in [('RealisticRules.cpp','offseason/RealisticRules.cpp'),('RealisticRules.h','offseason/RealisticRules.h'),
              ('DraftLottery.h','offseason/DraftLottery.h'),('DraftLottery.cpp','offseason/DraftLottery.cpp'),
              ('LeagueReport.h','app/sim/LeagueReport.h'),('LeagueReport.cpp','app/sim/LeagueReport.cpp')]:
    shutil.copy('/tmp/i25/'+f, R+dst)

# --- interface ---
parts=open('/tmp/i25/RuleSet_parts.h').read()
s=open(R+'model/RuleSet.h').read()
start=s.index('// Contracts: what happens to the contracts that run out.')
end=s.index('// How the matches are played.')
s=s[:start]+parts+'\n'+s[end:]
s=s.replace('''namespace cw {

// The two rule sets''','''namespace cw {

class Config;

// The two rule sets''')
s=s.replace('''// The weekly development roll''','''// Where the league stands when a part is asked to act on it: the teams (in the order the
// question gives), the user's team and the configuration.
struct LeagueMoment {
    const TeamList& teams;
    int userTeamID;
    const Config& config;
};

// The weekly development roll''')
s=s.replace('''    virtual const ContractRules& Contracts() const = 0;
    virtual const MatchRules& Matches() const = 0;''','''    virtual const ContractRules& Contracts() const = 0;
    virtual const DraftRules& Draft() const = 0;
    virtual const RosterRules& Rosters() const = 0;
    virtual const MatchRules& Matches() const = 0;''')
open(R+'model/RuleSet.h','w').write(s)

# --- classic ---
sub('model/ClassicRules.cpp','''class ClassicContracts final : public ContractRules {
public:
    void ExtendContracts(Team& team, const TeamList& teams) const override {
        team.ExtendContracts(teams, SeasonStage::Playoffs);
    }
};''','''class ClassicContracts final : public ContractRules {
public:
    void ExtendContracts(Team& team, const LeagueMoment& league) const override {
        team.ExtendContracts(league.teams, SeasonStage::Playoffs);
    }
    float SalaryDemand(const Player&, float designedDemand, const Config&) const override {
        return designedDemand;
    }
};

class ClassicDraft final : public DraftRules {
public:
    void ShapeClass(PlayerList&, const Config&) const override {}
    float RankingValue(Player& prospect) const override {
        return static_cast<float>(prospect.CalculateTradeValue());
    }
    TeamList PickDistributionOrder(const TeamList& teams) const override { return teams; }
    void NumberPicks(const TeamList&, const Config&) const override {}
};

class ClassicRosters final : public RosterRules {
public:
    bool RetiresWhenContractEnds(const Player&) const override { return true; }
    void OpenSeason(const LeagueMoment&, PlayerList&, PlayerList&) const override {}
};''')
sub('model/ClassicRules.cpp','''    const ContractRules& Contracts() const override { return _contracts; }
    const MatchRules& Matches() const override { return _matches; }

private:
    ClassicDevelopment _development;
    ClassicContracts _contracts;''','''    const ContractRules& Contracts() const override { return _contracts; }
    const DraftRules& Draft() const override { return _draft; }
    const RosterRules& Rosters() const override { return _rosters; }
    const MatchRules& Matches() const override { return _matches; }

private:
    ClassicDevelopment _development;
    ClassicContracts _contracts;
    ClassicDraft _draft;
    ClassicRosters _rosters;''')

# --- Player ---
sub('model/Player.h','''    void SetAge(int age) { _age = age; }''','''    void SetAge(int age) { _age = age; }
    void SetStartSeasonRating(int rating) { _startSeasonRating = rating; }''')

# --- Team ---
sub('model/Team.cpp','''    _extendContractsSubscription = LeagueSystem::OnContractsDue.Subscribe(
        [this](const TeamList& teams, const ContractRules& rules) {
            rules.ExtendContracts(*this, teams);
        });''','''    _extendContractsSubscription = LeagueSystem::OnContractsDue.Subscribe(
        [this](const LeagueMoment& league, const ContractRules& rules) {
            rules.ExtendContracts(*this, league);
        });''')

# --- LeagueSystem ---
sub('season/LeagueSystem.h','''    static inline engine::Event<const TeamList&, const ContractRules&> OnContractsDue;''','''    static inline engine::Event<const LeagueMoment&, const ContractRules&> OnContractsDue;
    // The players who ended their careers unattached, when a new season opened without them.
    static inline engine::Event<const PlayerList&> OnPlayersRetired;''')
sub('season/LeagueSystem.h','''    // Players: team by team in the list's current order, each roster in its own order.''','''    // The players without a team who wait to be signed (their contracts ran out, and the rules
    // keep them in the league); the free agency lists them too. A loaded league brings its own.
    const PlayerList& GetUnattachedPlayers() const { return _unattached; }
    void SetUnattachedPlayers(PlayerList players);

    // Players: team by team in the list's current order, each roster in its own order.''')
sub('season/LeagueSystem.h','''    std::function<const RuleSet&()> _rulesProvider;''','''    std::function<const RuleSet&()> _rulesProvider;
    PlayerList _unattached;''')
sub('season/LeagueSystem.cpp','''        OnRegularSeasonFinished.Raise(standings, SeasonStage::Playoffs);
        OnContractsDue.Raise(standings, Rules().Contracts());''','''        OnRegularSeasonFinished.Raise(standings, SeasonStage::Playoffs);
        const LeagueMoment moment{standings, UserTeamID(), ConfigManager::Current()};
        OnContractsDue.Raise(moment, Rules().Contracts());
        // The seeds are final now: the next draft's picks take their numbers.
        Rules().Draft().NumberPicks(standings, ConfigManager::Current());''')
sub('season/LeagueSystem.cpp','''    if (!_teams.empty() && _teams.front()->GetDraftPicks().empty()) {
        DistributeDraftPicks(_teams);
    }''','''    if (!_teams.empty() && _teams.front()->GetDraftPicks().empty()) {
        DistributeDraftPicks(Rules().Draft().PickDistributionOrder(_teams));
    }''')
sub('season/LeagueSystem.cpp','''    _subscriptions.push_back(GameManager::OnGameStarted.Subscribe(
        [this](SeasonStage seasonStage, int week) { GetNextGame(seasonStage, week); }));
}''','''    _subscriptions.push_back(GameManager::OnGameStarted.Subscribe(
        [this](SeasonStage seasonStage, int week) { GetNextGame(seasonStage, week); }));
    // A player whose contract ran out leaves the league unless the rules keep him waiting
    // for a team; signing him anywhere ends the wait.
    _subscriptions.push_back(Player::OnContractExpired.Subscribe([this](const PlayerPtr& player) {
        if (player && !Rules().Rosters().RetiresWhenContractEnds(*player)) {
            _unattached.push_back(player);
        }
    }));
    _subscriptions.push_back(Player::OnPlayerTeamChanged.Subscribe(
        [this](const PlayerPtr& player) { std::erase(_unattached, player); }));
    _subscriptions.push_back(GameManager::OnNewSeasonOpened.Subscribe([this] { OpenSeason(); }));
}

void LeagueSystem::SetUnattachedPlayers(PlayerList players) {
    _unattached = std::move(players);
    std::erase(_unattached, nullptr);
    for (const PlayerPtr& player : _unattached) {
        player->ResetEventsFromLoad();
    }
}

void LeagueSystem::OpenSeason() {
    const TeamList teams = GetTeamsSortedByID();
    const LeagueMoment moment{teams, UserTeamID(), ConfigManager::Current()};
    PlayerList retired;
    Rules().Rosters().OpenSeason(moment, _unattached, retired);
    if (!retired.empty()) {
        OnPlayersRetired.Raise(retired);
    }
}''')
sub('season/LeagueSystem.h','''private:
''','''private:
    // The new season has opened: the rules settle the computer-run teams' rosters.
    void OpenSeason();
''',1)

# --- GameManager ---
sub('core/GameManager.h','''    static inline engine::Event<> OnNewSeasonStarted;''','''    static inline engine::Event<> OnNewSeasonStarted;
    // Raised when a new season has started and every new-season listener has run (ages,
    // contracts and the schedule are the new season's): the rosters can be settled.
    static inline engine::Event<> OnNewSeasonOpened;''')
sub('core/GameManager.cpp','''    ChangeSeasonStage(nullptr, SeasonStage::RegularSeason);
    const int teamID = _selectedTeamID;''','''    ChangeSeasonStage(nullptr, SeasonStage::RegularSeason);
    OnNewSeasonOpened.Raise();
    const int teamID = _selectedTeamID;''')

# --- History ---
sub('season/LeagueHistory.cpp','''    _subscriptions.push_back(Player::OnContractExpired.Subscribe([this](const PlayerPtr& player) {
        if (player) {
            RecordRetirement(*player);
        }
    }));''','''    _subscriptions.push_back(Player::OnContractExpired.Subscribe([this](const PlayerPtr& player) {
        if (player && _context.Rules().Rosters().RetiresWhenContractEnds(*player)) {
            RecordRetirement(*player);
        }
    }));
    _subscriptions.push_back(LeagueSystem::OnPlayersRetired.Subscribe([this](const PlayerList& players) {
        for (const PlayerPtr& player : players) {
            RecordRetirement(*player);
        }
    }));''')

# --- FreeAgents ---
sub('offseason/FreeAgents.cpp','''    _freeAgents = CollectFreeAgents(LeagueSystem::Instance->GetAllPlayers());''','''    const LeagueSystem& league = *LeagueSystem::Instance;
    _freeAgents = CollectFreeAgents(league.GetAllPlayers());
    // Whoever waits unattached for a team is a free agent too, until he signs or retires.
    for (const PlayerPtr& player : league.GetUnattachedPlayers()) {
        if (player->GetAge() < kAgeLimit) {
            _freeAgents.push_back(player);
        }
    }''')

# --- Negotiations ---
sub('offseason/ContractNegotiationsSystem.cpp','''    const float demand = salaryFactor * static_cast<float>(player.GetContract().GetYearlySalary()) *
                         GetNegotiatorFactor();''','''    const Config& config = ConfigManager::Current();
    const float designed =
        salaryFactor * static_cast<float>(player.GetContract().GetYearlySalary());
    const float demand = Rules().Contracts().SalaryDemand(player, designed, config) *
                         GetNegotiatorFactor();''')
sub('offseason/ContractNegotiationsSystem.h','''    void Awake() override;''','''    void Awake() override;

    // Where the negotiations find the league's rules (the scene points them at the game
    // state's; without that, Classic).
    void SetRulesProvider(std::function<const RuleSet&()> provider) {
        _rulesProvider = std::move(provider);
    }
    const RuleSet& Rules() const { return _rulesProvider ? _rulesProvider() : ClassicRules(); }''')
sub('offseason/ContractNegotiationsSystem.h','''private:
''','''private:
    std::function<const RuleSet&()> _rulesProvider;
''',1)

# --- Draft ---
sub('offseason/DraftSystem.h','''    void Awake() override;''','''    void Awake() override;

    // Where the draft finds the league's rules (the scene points it at the game state's;
    // without that, Classic). The class made before a game chose its rules is made again when
    // the game starts under other rules.
    void SetRulesProvider(std::function<const RuleSet&()> provider) {
        _rulesProvider = std::move(provider);
    }
    const RuleSet& Rules() const { return _rulesProvider ? _rulesProvider() : ClassicRules(); }''')
sub('offseason/DraftSystem.h','''private:
''','''private:
    std::function<const RuleSet&()> _rulesProvider;
    // The rules the current class was made under.
    const RuleSet* _classRules = nullptr;
''',1)
sub('offseason/DraftSystem.cpp','''    const int strength = engine::Random::Range(kLowestClassRating, kHighestClassRating + 1);
    _upcomingDraftClass = std::make_shared<DraftClass>(strength);''','''    const int strength = engine::Random::Range(kLowestClassRating, kHighestClassRating + 1);
    _classRules = &Rules();
    _upcomingDraftClass = std::make_shared<DraftClass>(strength, _classRules->Draft());''')
sub('offseason/DraftSystem.cpp','''    _subscriptions.push_back(GameManager::OnPostSeasonStarted.Subscribe(''','''    _subscriptions.push_back(GameManager::OnGameStarted.Subscribe([this](SeasonStage, int) {
        if (_classRules != &Rules()) {
            GenerateDraftClass();
        }
    }));
    _subscriptions.push_back(GameManager::OnPostSeasonStarted.Subscribe(''')
sub('offseason/DraftClass.h','''    explicit DraftClass(int rating);''','''    explicit DraftClass(int rating);
    // The same under the draft rules of a rule set: they shape the class and rank it.
    DraftClass(int rating, const DraftRules& rules);''')
sub('offseason/DraftClass.h','''    void Rank();''','''    void Rank(const DraftRules& rules);''')
sub('offseason/DraftClass.cpp','''DraftClass::DraftClass(int rating) : _playersInDraftClass(SquadCreator().CreateDraftClass(rating)) {
    Rank();
}

DraftClass::DraftClass(PlayerList prospects) : _playersInDraftClass(std::move(prospects)) {
    std::erase(_playersInDraftClass, nullptr);
    Rank();
}''','''DraftClass::DraftClass(int rating) : DraftClass(rating, ClassicRules().Draft()) {}

DraftClass::DraftClass(int rating, const DraftRules& rules)
    : _playersInDraftClass(SquadCreator().CreateDraftClass(rating)) {
    rules.ShapeClass(_playersInDraftClass, ConfigManager::Current());
    Rank(rules);
}

DraftClass::DraftClass(PlayerList prospects) : _playersInDraftClass(std::move(prospects)) {
    std::erase(_playersInDraftClass, nullptr);
    Rank(ClassicRules().Draft());
}''')
sub('offseason/DraftClass.cpp','''void DraftClass::Rank() {''','''void DraftClass::Rank(const DraftRules& rules) {''')
sub('offseason/DraftClass.cpp','''        // The trade value is computed again: the one cached at creation predates the potential.
        const float tradeValue = static_cast<float>(prospect->CalculateTradeValue());
        const float factor = engine::Random::Range(kLowestRankingFactor, kHighestRankingFactor);
        ranked.push_back({std::move(prospect), tradeValue * factor});''','''        // Classic: the trade value, computed again (the one cached at creation predates the
        // potential).
        const float value = rules.RankingValue(*prospect);
        const float factor = engine::Random::Range(kLowestRankingFactor, kHighestRankingFactor);
        ranked.push_back({std::move(prospect), value * factor});''')

# --- Scene ---
sub('core/GameScene.cpp','''           Create(scene, c._draft, "draft system") && Create(scene, c._trading, "trading system") &&
           Create(scene, c._contracts, "contract negotiations") &&''','''           Create(scene, c._draft, "draft system") && UseRules(*c._draft, c) &&
           Create(scene, c._trading, "trading system") &&
           Create(scene, c._contracts, "contract negotiations") && UseRules(*c._contracts, c) &&''')
sub('core/GameScene.cpp','''void UseDataDirectory(const std::string& folder) {''','''// Points a system that asks the rules at the game state's; true, for the creation chain.
template <class T>
bool UseRules(T& system, GameContext& c) {
    system.SetRulesProvider([&c]() -> const RuleSet& { return c.Rules(); });
    return true;
}

void UseDataDirectory(const std::string& folder) {''')

# --- Save ---
sub('persistence/LocalSaveData.h','''    std::optional<std::string> Rules;
''','''    std::optional<std::string> Rules;
    // Added with the rule sets: the players without a team who wait to be signed. Written only
    // when there are any (never under the Classic rules).
    std::optional<PlayerList> Unattached;
''')
sub('persistence/LocalSaveData.h','''            if (Rules) {
                v("Rules", Rules);
            }
        } else {
            v("Rules", Rules);
        }''','''            if (Rules) {
                v("Rules", Rules);
            }
            if (Unattached) {
                v("Unattached", Unattached);
            }
        } else {
            v("Rules", Rules);
            v("Unattached", Unattached);
        }''')
sub('persistence/LocalSaveManager.cpp','''        data.Rules = std::string(_context.Rules().Name());
    }''','''        data.Rules = std::string(_context.Rules().Name());
    }
    if (!league.GetUnattachedPlayers().empty()) {
        data.Unattached = league.GetUnattachedPlayers();
    }''')
sub('persistence/LocalSaveManager.cpp','''    league.SetTeams(std::move(data.Teams), data.NextMatchIndex, std::move(data.Matches));''','''    league.SetTeams(std::move(data.Teams), data.NextMatchIndex, std::move(data.Matches));
    league.SetUnattachedPlayers(data.Unattached ? std::move(*data.Unattached) : PlayerList{});''')
print("phase2 applied")

# --- extra includes and helpers ---
def add_after(p, anchor, text):
    s=open(R+p).read()
    assert anchor in s, (p, anchor)
    s=s.replace(anchor, anchor+text, 1)
    open(R+p,'w').write(s)
add_after('offseason/DraftClass.h','#include "model/Fwd.h"\n','#include "model/RuleSet.h"\n')
add_after('offseason/DraftClass.cpp','#include "core/SquadCreator.h"\n','#include "core/ConfigManager.h"\n')
add_after('offseason/DraftSystem.h','#pragma once\n','\n#include <functional>\n\n#include "model/RuleSet.h"\n')
add_after('offseason/ContractNegotiationsSystem.h','#pragma once\n','\n#include <functional>\n\n#include "model/RuleSet.h"\n')
sub('offseason/DraftPick.h','''    int GetPickNumber() const { return _pickNumber; }''','''    int GetPickNumber() const { return _pickNumber; }
    // The draft order by record gives a pick its place before the draft; its value follows.
    void SetPickNumber(int number) {
        _pickNumber = number;
        CalculateTradeValue();
    }''')
sub('offseason/DraftLottery.cpp','#include <algorithm>\n','#include <algorithm>\n#include <cstddef>\n')
sub('app/sim/LeagueReport.cpp','#include <set>\n','#include <set>\n#include <span>\n')
sub('app/sim/LeagueReport.cpp','''    const TeamList& teams = league.GetTeamsSortedByID();''','''    // Read in the league's own order: asking for a sorted list would reorder the league.
    const TeamList& teams = league.Teams();''')
sub('season/LeagueSystem.h','''    const PlayerList& GetUnattachedPlayers() const { return _unattached; }''','''    const PlayerList& GetUnattachedPlayers() const { return _unattached; }
    // The teams in the list's current order, without sorting it.
    const TeamList& Teams() const { return _teams; }''')
sub('season/LeagueSystem.cpp','''                                                const std::string& fileName, bool isDummy) {
    TeamsReadResult result;''','''                                                const std::string& fileName, bool isDummy) {
    TeamsReadResult result;
    // A new league starts with nobody waiting for a team.
    if (!isDummy) {
        _unattached.clear();
    }''')
sub('offseason/RealisticRules.cpp','''bool CoversEveryPosition(const Team& team, const Config& config, int perPosition) {
    for (const Position& position : config.PositionConfig.GetPositions()) {
        const auto count = std::count_if(
            team.GetPlayersFromTeam().begin(), team.GetPlayersFromTeam().end(),
            [&position](const PlayerPtr& p) { return p->GetPosition() == position.GetPositionName(); });
        if (count < perPosition) {
            return false;
        }
    }
    return true;
}

''','')
sub('tests/offseason/FreeAgentsTest.cpp','''    LeagueSystem::OnContractsDue.Raise(teams, ClassicRules().Contracts());''','''    const LeagueMoment moment{teams, -1, ConfigManager::Current()};
    LeagueSystem::OnContractsDue.Raise(moment, ClassicRules().Contracts());''')
import shutil
shutil.copy('/tmp/i25/ReportCommand.cpp', R+'app/sim/ReportCommand.cpp')
shutil.copy('/tmp/i25/DraftLotteryTest.cpp', R+'tests/offseason/DraftLotteryTest.cpp')
shutil.copy('/tmp/i25/RealisticRulesTest.cpp', R+'tests/offseason/RealisticRulesTest.cpp')
exec(open('/tmp/i25/phase2b.py').read())
print("phase2 extras applied")
