#pragma once

#include <QFrame>
#include <QLabel>
#include <array>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffRound.h"
#include "season/PlayoffSystem.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PictureBox;
class RichLabel;

// One box of the bracket: both teams of a series with their seeds and series wins.
class MatchupItem final : public QFrame {
    Q_OBJECT

public:
    explicit MatchupItem(QWidget* parent);

    void SetMatchup(const PlayoffMatchup& matchup);
    // A slot the bracket has not reached: no logos, "TBD" and no wins.
    void EmptyMatchup();

    // "{name} <size=75%><color=#FF9900>({seed})"
    static std::string TeamTitle(const Team& team, bool isUser = false);

    PictureBox* HomeTeamLogo() const { return _homeTeamLogo; }
    PictureBox* AwayTeamLogo() const { return _awayTeamLogo; }
    RichLabel* HomeTeamName() const { return _homeTeamName; }
    RichLabel* AwayTeamName() const { return _awayTeamName; }
    QLabel* HomeTeamWins() const { return _homeTeamWins; }
    QLabel* AwayTeamWins() const { return _awayTeamWins; }

private:
    PictureBox* _homeTeamLogo;
    RichLabel* _homeTeamName;
    QLabel* _homeTeamWins;
    PictureBox* _awayTeamLogo;
    RichLabel* _awayTeamName;
    QLabel* _awayTeamWins;
};

// The playoff bracket: four rounds of boxes, drawn round by round as the series change.
class PlayoffBracketScreen final : public ScreenCanvas, public ISettable<PlayoffRound> {
    Q_OBJECT

public:
    explicit PlayoffBracketScreen(QWidget* parent);

    // Draws one round's boxes and empties every box of the later rounds.
    void SetDetails(const PlayoffRound& round) override;
    // Draws every round the bracket has reached this season, and empties the rest.
    void ShowBracket();

    // The boxes of one round (0 to 3), in slot order.
    const std::vector<MatchupItem*>& RoundBoxes(int round) const {
        return _roundBoxes[static_cast<size_t>(round)];
    }
    // Every box, round by round.
    const std::vector<MatchupItem*>& AllBoxes() const { return _allBoxes; }

protected:
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* _title = nullptr;
    QWidget* _playoffRoot;
    std::array<std::vector<MatchupItem*>, PlayoffSystem::kRoundCount> _roundBoxes;
    std::vector<MatchupItem*> _allBoxes;
    engine::Subscription _roundUpdated;
};

}  // namespace cw::screens
