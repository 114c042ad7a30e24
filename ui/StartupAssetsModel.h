#pragma once

#include <string>
#include <vector>

namespace cw {

class GameContext;

// What the start-up screen says about the game's own files. A configuration, league, name or
// item file that cannot be used would start a game that plays on wrong data and saves it over
// a career, so while any is broken the screen names each (file and reason) and offers no slot.
class StartupAssetsModel {
public:
    explicit StartupAssetsModel(GameContext& context) : _context(context) {}

    // Looks at the files again; `leagueError` is what reading the start-up league said.
    void Refresh(const std::string& leagueError);

    bool Usable() const { return _problems.empty(); }
    // One line per broken file, each naming the file and what is wrong with it.
    const std::vector<std::string>& Problems() const { return _problems; }
    static constexpr const char* kHeading =
        "Some of the game's files cannot be used, so no game can be started or continued";

private:
    GameContext& _context;
    std::vector<std::string> _problems;
};

}  // namespace cw
