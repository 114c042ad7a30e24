#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "model/Potential.h"
#include "model/Skill.h"

namespace cw {

class GameContext;

// The league editor: rename a team and change its abbreviation and colours; change a player's
// name, age, position, potential and skills; move a player to another team. Nothing can be
// changed until the editor mode is turned on, and the first change marks the league as edited
// for good (the game state holds it and its saves record it), so a league played with edits is
// known as such. Every change is held to what a league file may hold; a change that is not is
// refused with the reason and nothing changes.
class LeagueEditorModel {
public:
    explicit LeagueEditorModel(GameContext& context);

    // Rereads the league; keeps the chosen team and player where they still exist. Raises
    // OnChanged.
    void Refresh();
    engine::Event<> OnChanged;

    bool EditorMode() const { return _editorMode; }
    // "Editor mode" on or off. Raises OnChanged.
    void SetEditorMode(bool on);
    // The line that says what the mode means, always shown.
    std::string ModeText() const;
    bool LeagueEdited() const;

    // The teams by ID and the chosen one (the first until another is chosen).
    const TeamList& Teams() const { return _teams; }
    TeamPtr ChosenTeam() const { return _team; }
    void ChooseTeam(int teamID);
    // The chosen team's roster and the chosen player (the first until another is chosen).
    PlayerList Roster() const;
    PlayerPtr ChosenPlayer() const { return _player; }
    void ChoosePlayer(const std::string& playerID);

    // What the last change said: empty after a change that was made.
    const std::string& Problem() const { return _problem; }

    // The changes; each is false, with Problem(), when refused. Each raises OnChanged.
    bool ChangeTeam(const std::string& name, const std::string& abbreviation,
                    const std::string& primaryColour, const std::string& secondaryColour);
    bool ChangePlayer(const std::string& firstName, const std::string& lastName, int age,
                      const std::string& position, Potential potential);
    bool ChangeSkill(Skill skill, int rating);
    bool MovePlayer(int toTeamID);

private:
    bool Refuse(std::string problem);
    bool Allowed();
    void Changed();

    GameContext& _context;
    bool _editorMode = false;
    TeamList _teams;
    TeamPtr _team;
    PlayerPtr _player;
    std::string _problem;
};

}  // namespace cw
