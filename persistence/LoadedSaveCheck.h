#pragma once

#include <string>

namespace cw {

struct LocalSaveData;
class SaveTextLines;

// The checks a snapshot read from a save passes before it may replace the running game. The
// reader has already made sure that every field is there with the right type; these look at what
// the records say about each other, which only the whole league can tell.
class LoadedSaveCheck {
public:
    // Why the snapshot cannot be installed, naming the file, the line and the field's path;
    // empty when it can. A missing team, player, match or series, a match or series of a team
    // the league does not have, two teams with one ID or one player on two rosters, a bracket
    // the playoff system cannot hold, and a staff record no post can hold all refuse the
    // snapshot. `lines`, from the read, gives the line of the record at fault.
    static std::string FindProblem(const LocalSaveData& data, const std::string& fileName,
                                   const SaveTextLines* lines = nullptr);

    // Empties every lineup slot that names a player who is not on the team's roster, and logs
    // each. The game already reads such a slot as empty (a player who left since the lineup was
    // made), so the loaded game plays the same; the snapshot only stops naming him. Returns the
    // number of slots emptied.
    static int ClearLineupSlotsOffRoster(LocalSaveData& data);
};

}  // namespace cw
