#include "core/GameManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace cw {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    GetScene()->SetTargetFrameRate(240);
}

void GameManager::Start() {
    _ownedGameItems.clear();
}

void GameManager::Update(float) {}

void GameManager::SetLoadData(SeasonStage seasonStage, int season, int week, int teamID) {
    _currentSeasonStage = seasonStage;
    _currentSeason = season;
    _currentWeek = week;
    _selectedTeamID = teamID;
    _teamPicked = true;
}

void GameManager::SetTeam(SeasonStage, int) {
    _teamPicked = true;
}

}  // namespace cw
