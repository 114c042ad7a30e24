#pragma once

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PictureBox;
class StatObject;

// The result of a match of the user's team: the final score and, for each side, one box score
// row per player who was on court (minutes, points, assists, rebounds, then field goals and
// threes made of attempted, steals and blocks), and the team's totals under them.
class MatchResultScreen final : public ScreenCanvas, public ISettable<MatchPtr> {
    Q_OBJECT

public:
    // Minutes, points, assists, rebounds, field goals, threes, steals, blocks.
    static constexpr int kBoxScoreValues = 11;
    // The columns that show made of attempted ("5-11") instead of one number.
    static constexpr int kFieldGoalsColumn = 4;
    static constexpr int kThreesColumn = 5;
    static constexpr int kFreeThrowsColumn = 6;

    explicit MatchResultScreen(QWidget* parent);

    // Behind doors held closed for a run of weeks the screen is given every week's match and
    // shown to nobody: it keeps only the last one and fills itself once, as the doors open.
    void SetDetails(const MatchPtr& match) override;
    // The match given under the held doors and not shown yet; null once it is.
    const MatchPtr& PendingMatch() const { return _pending; }
    // The players of the team who have a record for the match, most minutes first.
    static PlayerList PlayersInMatch(const Match& match, const Team& team);
    void SetPlayerBoxScores(const Match& match, const Team& team, QWidget* boxRoot);

    const std::vector<StatObject*>& BoxRows(QWidget* boxRoot) const;
    QWidget* HomeBoxRoot() const { return _homeBoxRoot; }
    QWidget* AwayBoxRoot() const { return _awayBoxRoot; }
    // The row of the team's totals under its players.
    StatObject* TotalsRow(QWidget* boxRoot) const {
        return boxRoot == _homeBoxRoot ? _homeTotals : _awayTotals;
    }
    QScrollArea* BoxScroll(QWidget* boxRoot) const {
        return boxRoot == _homeBoxRoot ? _homeScroll : _awayScroll;
    }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Side {
        PictureBox* logo = nullptr;
        QLabel* score = nullptr;
        QLabel* name = nullptr;
        QLabel* smallName = nullptr;
    };

    Side MakeSide(const char* prefix);
    QWidget* MakeBox(const char* rootName, QLabel*& smallName);
    void ShowSide(const Side& side, const TeamPtr& team, int score);
    void Fill(const MatchPtr& match);
    void FillPending();
    std::vector<StatObject*>& RowsOf(QWidget* boxRoot);

    QWidget* _homeBoxRoot = nullptr;
    QWidget* _awayBoxRoot = nullptr;
    std::vector<StatObject*> _homeRows;
    std::vector<StatObject*> _awayRows;
    StatObject* _homeTotals = nullptr;
    StatObject* _awayTotals = nullptr;
    QScrollArea* _homeScroll = nullptr;
    QScrollArea* _awayScroll = nullptr;
    Side _home;
    Side _away;
    QPushButton* _backToMenuButton;
    QMetaObject::Connection _backToMenuAction;
    MatchPtr _pending;
    engine::Subscription _heldOpening;
};

}  // namespace cw::screens
