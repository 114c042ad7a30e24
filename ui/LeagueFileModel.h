#pragma once

#include <string>

#include "engine/Event.h"

namespace cw {

class GameContext;

// The set-up screen's "Start from a league file": the file the user chose (the view asks for it
// through the toolkit's file dialog; the model takes the path) is read and checked whole; a
// sound file becomes the new game's league, whose teams the set-up then offers. A refused file
// changes nothing and its refusal is shown.
class LeagueFileModel {
public:
    explicit LeagueFileModel(GameContext& context) : _context(context) {}

    // True when the league was taken. Raises OnChanged.
    bool PressStartFromFile(const std::string& path);
    // The office's "Export league": writes the league being played to `path` (the view asks
    // for it through the toolkit's save dialog); the banner says where, or why it was not
    // written. True when written.
    bool PressExport(const std::string& path);
    // Opens the league editor over the office.
    void PressLeagueEditor();

    // Back to the shipped league's choice (the league itself is read by the new game's path),
    // which is no edited league. Raises OnChanged.
    void Reset();

    engine::Event<> OnChanged;

    // The league taken ("Lakeshore League: 20 teams, season 1"), the refusal, or the line that
    // says what the control does.
    const std::string& Message() const { return _message; }
    bool Refused() const { return _refused; }
    bool FromFile() const { return _fromFile; }

    static constexpr const char* kIdleMessage =
        "Or start from a league file: a league someone made, or one exported from a game.";

private:
    GameContext& _context;
    std::string _message = kIdleMessage;
    bool _refused = false;
    bool _fromFile = false;
};

}  // namespace cw
