/*
 * Holds the widgets of the live match screen together with the model they mirror. The widgets
 * exist from construction on, the model only from OnContextAttached, so a recording has to be set
 * after that. The accessors hand out the screen's own widgets, which the screen keeps owning.
 */
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "sim/MatchRecording.h"
#include "ui/ISettable.h"
#include "ui/MatchScreenModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class StatObject;

// The user's match live: the scoreboard with period and clock, the play-by-play, the five on
// court and the box score of each side, the speed controls and the way on to the result.
class MatchScreen final : public ScreenCanvas, public ISettable<MatchRecordingPtr> {
    Q_OBJECT

public:
    explicit MatchScreen(QWidget* parent);

    void SetDetails(const MatchRecordingPtr& recording) override;

    // Valid only after OnContextAttached; until then _model is null and must not be dereferenced.
    MatchScreenModel& Model() const { return *_model; }
    QLabel* Label(const char* objectName) const;
    QListWidget* Feed() const { return _feed; }
    // May hold more rows than the side has players: spare rows stay in the vector, hidden.
    const std::vector<StatObject*>& BoxRows(bool home) const { return home ? _homeRows : _awayRows; }
    const std::vector<QLabel*>& OnCourtTexts(bool home) const {
        return home ? _homeOnCourt : _awayOnCourt;
    }

protected:
    void OnContextAttached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Side {
        QLabel* name = nullptr;
        QLabel* score = nullptr;
        QWidget* boxRoot = nullptr;
    };

    QWidget* MakeSideCard(const char* prefix, std::vector<QLabel*>& onCourt, QWidget*& boxRoot);
    void Redraw();
    void DrawSide(int teamID, std::vector<QLabel*>& onCourt, QWidget* boxRoot,
                  std::vector<StatObject*>& rows);

    // Declared before _modelChanged, so that on destruction the subscription goes first, while the
    // model and its event still exist.
    std::unique_ptr<MatchScreenModel> _model;
    engine::Subscription _modelChanged;
    Side _home;
    Side _away;
    QSpacerItem* _boardLeftSpace = nullptr;
    QLabel* _periodText;
    QLabel* _clockText;
    QListWidget* _feed;
    std::vector<QLabel*> _homeOnCourt;
    std::vector<QLabel*> _awayOnCourt;
    std::vector<StatObject*> _homeRows;
    std::vector<StatObject*> _awayRows;
    QPushButton* _normalSpeedButton;
    QPushButton* _fastSpeedButton;
    QPushButton* _toTheEndButton;
    QPushButton* _skipButton;
};

}  // namespace cw::screens
