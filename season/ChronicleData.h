#pragma once

#include <string>
#include <vector>

#include "model/Transactions.h"
#include "season/LeagueHistory.h"

namespace cw {

// One team's finished season as the chronicle keeps it: the record, the place in the standings,
// how far it went, the counters of its players and its best player.
struct TeamSeasonLine {
    int TeamID = -1;
    int Wins = 0;
    int Losses = 0;
    // 1-based place in the final standings of the regular season.
    int Place = 0;
    int Finish = static_cast<int>(SeasonFinish::MissedPlayoffs);
    // Regular-season and playoff matches the team played, and the points it scored and let in.
    int Games = 0;
    int PointsFor = 0;
    int PointsAgainst = 0;
    // The thirteen counters (in Stat order) summed over the season records of the players who
    // ended the season with the team.
    std::vector<int> Totals;
    // The team's player with the highest MVP score; Value is that score.
    HistoryPlayer Best;
    // The team's player with the most points in one match; Value is those points.
    HistoryPlayer BestGame;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("TeamID", TeamID);
        v("Wins", Wins);
        v("Losses", Losses);
        v("Place", Place);
        v("Finish", Finish);
        v("Games", Games);
        v("PointsFor", PointsFor);
        v("PointsAgainst", PointsAgainst);
        v("Totals", Totals);
        v("Best", Best);
        v("BestGame", BestGame);
    }
};

// The awards beyond the MVP and the three leaders; the rules are in LeagueChronicle.cpp.
struct SeasonAwards {
    HistoryPlayer RookieOfTheYear;
    HistoryPlayer BestDefender;
    HistoryPlayer MostImproved;
    // One player a position, in the order of kLineupPositions.
    std::vector<HistoryPlayer> FirstTeam;
    std::vector<HistoryPlayer> SecondTeam;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("RookieOfTheYear", RookieOfTheYear);
        v("BestDefender", BestDefender);
        v("MostImproved", MostImproved);
        v("FirstTeam", FirstTeam);
        v("SecondTeam", SecondTeam);
    }
};

// A played match, kept after its season is over: the league drops its match list when the next
// season starts, while the players keep their match records.
struct ArchivedMatch {
    int matchID = 0;
    int week = 0;
    int homeTeamID = -1;
    int awayTeamID = -1;
    int homePoints = 0;
    int awayPoints = 0;
    // -1 for the regular season, else the playoff round (0 = first round).
    int round = -1;

    static constexpr size_t kFields = 7;
};

// One finished season of the league.
struct ChronicleSeason {
    int Season = 0;
    // Every played match, ArchivedMatch::kFields numbers each, in the order they were played:
    // a flat list keeps thirty seasons of matches small in the save.
    std::vector<int> Games;
    std::vector<TeamSeasonLine> Teams;
    SeasonAwards Awards;
    // Whether the playoffs of the season have been entered (the matches, the finishes).
    bool Complete = false;

    size_t MatchCount() const { return Games.size() / ArchivedMatch::kFields; }
    ArchivedMatch MatchAt(size_t index) const;
    void AddMatch(const ArchivedMatch& match);
    const TeamSeasonLine* TeamLine(int teamID) const;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("Season", Season);
        v("Games", Games);
        v("Teams", Teams);
        v("Awards", Awards);
        v("Complete", Complete);
    }
};

// A player who has left the league, with the career line he left with.
struct RetiredCareer {
    std::string PlayerID;
    std::string Name;
    std::string Position;
    int LastTeamID = -1;
    int FirstSeason = 0;
    int LastSeason = 0;
    int Age = 0;
    // Seasons in which he played at least one match, and his matches over all of them.
    int Seasons = 0;
    int Games = 0;
    // The thirteen counters (in Stat order) over his whole career.
    std::vector<int> Totals;
    int PeakRating = 0;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("PlayerID", PlayerID);
        v("Name", Name);
        v("Position", Position);
        v("LastTeamID", LastTeamID);
        v("FirstSeason", FirstSeason);
        v("LastSeason", LastSeason);
        v("Age", Age);
        v("Seasons", Seasons);
        v("Games", Games);
        v("Totals", Totals);
        v("PeakRating", PeakRating);
    }
};

// What the chronicle keeps in the save.
struct ChronicleData {
    std::vector<ChronicleSeason> Seasons;
    std::vector<RetiredCareer> Retired;
    std::vector<Transaction> Log;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("Seasons", Seasons);
        v("Retired", Retired);
        v("Log", Log);
    }
};

}  // namespace cw
