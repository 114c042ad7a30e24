#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SeasonStage.h"
#include "model/Fwd.h"
#include "offseason/AllStaff.h"
#include "persistence/JsonSaveReader.h"
#include "persistence/JsonSaveWriter.h"
#include "season/ChronicleData.h"
#include "season/LeagueHistory.h"
#include "season/PlayoffMatchup.h"

namespace cw {

class SaveSource;

// The snapshot of one league that a save slot holds: the user's team, the season's stage, week
// and number, every team (rosters, picks, lineups, records), the season's matches, the bracket,
// the checklist's ticks, the tactic choices, the staff and the league's history. The field names are the save
// format's keys; Staff and History are optional because saves without them are valid.
struct LocalSaveData {
    int TeamID = 0;
    cw::SeasonStage SeasonStage = cw::SeasonStage::RegularSeason;
    int CurrentWeek = 0;
    int CurrentSeason = 0;
    int NextMatchIndex = 0;
    TeamList Teams;
    MatchList Matches;
    int PlayoffRound = 0;
    PlayoffMatchupList PlayoffMatchups;
    std::vector<bool> ChecklistChecks;
    std::vector<int> TacticValues;
    std::optional<AllStaff> Staff;
    // Added after the first saves: a save without it loads with an empty history.
    std::optional<std::vector<SeasonHistory>> History;
    // Added later still: the archived matches, team lines, awards, career lines of the players
    // who left and the transactions log; a save without it loads with an empty chronicle.
    std::optional<ChronicleData> Chronicle;
    // Added with the rule sets: the name of the rules the league plays under ("Realistic").
    // Written only for a league that does not play the Classic rules, so a Classic league's
    // save is byte for byte what it always was; a save without it is Classic.
    std::optional<std::string> Rules;
    // Added with the rule sets: the players without a team who wait to be signed. Written only
    // when there are any (never under the Classic rules).
    std::optional<PlayerList> Unattached;
    // Added with the league editor: true for a league changed in the editor. Written only for
    // such a league, so that every other save is what it always was; a save without it is a
    // league played as it was made.
    std::optional<bool> Editor;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("TeamID", TeamID);
        v("SeasonStage", SeasonStage);
        v("CurrentWeek", CurrentWeek);
        v("CurrentSeason", CurrentSeason);
        v("NextMatchIndex", NextMatchIndex);
        v("Teams", Teams);
        v("Matches", Matches);
        v("PlayoffRound", PlayoffRound);
        v("PlayoffMatchups", PlayoffMatchups);
        v("ChecklistChecks", ChecklistChecks);
        v("TacticValues", TacticValues);
        v("Staff", Staff);
        v("History", History);
        v("Chronicle", Chronicle);
        if constexpr (requires { Visitor::kWritesText; }) {
            if (Rules) {
                v("Rules", Rules);
            }
            if (Unattached) {
                v("Unattached", Unattached);
            }
            if (Editor) {
                v("Editor", Editor);
            }
        } else {
            v("Rules", Rules);
            v("Unattached", Unattached);
            v("Editor", Editor);
        }
    }
};

// The save text of a snapshot, or why it cannot be written; `expectedBytes` is a guess at its
// size (see JsonSaveWriter::Write).
SaveText WriteLocalSave(LocalSaveData& data, size_t expectedBytes = 0);
// The same text handed to `write` a piece at a time; the error, or empty.
std::string WriteLocalSaveInPieces(LocalSaveData& data, const JsonSaveWriter::PieceSink& write,
                                   size_t pieceBytes = JsonSaveWriter::kPieceBytes);

// A snapshot read from save text, or the message that names the file, the place and the fault.
struct LocalSaveRead {
    LocalSaveData data;
    std::string error;
    // Where the teams, players, matches and the other shared records began, and the top-level
    // fields, for the checks that follow the read.
    SaveTextLines lines;

    bool Ok() const { return error.empty(); }
};
LocalSaveRead ReadLocalSave(std::string_view text, const std::string& fileName);
// The same, reading the text piece by piece from its source into `read`, in place: the lines
// it notes are kept by the address of each record and top-level field.
void ReadLocalSave(SaveSource& source, const std::string& fileName, LocalSaveRead& read);

}  // namespace cw
