#pragma once

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PictureBox;
class StatObject;

// The result of a match of the user's team: the final score and, for each side, one box score
// row per player who was on court (minutes, points, assists, rebounds).
class MatchResultScreen final : public ScreenCanvas, public ISettable<MatchPtr> {
    Q_OBJECT

public:
    // Minutes, points, assists, rebounds.
    static constexpr int kBoxScoreValues = 4;

    explicit MatchResultScreen(QWidget* parent);

    void SetDetails(const MatchPtr& match) override;
    // The players of the team who have a record for the match, most minutes first.
    static PlayerList PlayersInMatch(const Match& match, const Team& team);
    void SetPlayerBoxScores(const Match& match, const Team& team, QWidget* boxRoot);

    const std::vector<StatObject*>& BoxRows(QWidget* boxRoot) const;
    QWidget* HomeBoxRoot() const { return _homeBoxRoot; }
    QWidget* AwayBoxRoot() const { return _awayBoxRoot; }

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
    std::vector<StatObject*>& RowsOf(QWidget* boxRoot);

    QWidget* _homeBoxRoot = nullptr;
    QWidget* _awayBoxRoot = nullptr;
    std::vector<StatObject*> _homeRows;
    std::vector<StatObject*> _awayRows;
    Side _home;
    Side _away;
    QPushButton* _backToMenuButton;
    QMetaObject::Connection _backToMenuAction;
};

}  // namespace cw::screens
