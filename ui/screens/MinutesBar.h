#pragma once

#include <QLabel>
#include <QSlider>
#include <QWidget>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "model/StartingLineup.h"

namespace cw::screens {

class PlayerItem;

// A slider for one player's planned minutes. It never goes above its cap: the minutes his
// position has left plus his own, and never above a whole match.
class MinutesBar final : public QWidget {
    Q_OBJECT

public:
    // (the position of the player whose minutes changed)
    static inline engine::Event<const std::string&> OnMinutesChanged;

    explicit MinutesBar(QWidget* parent);

    void SetMinutes(int minutes);
    void OnSliderValueChanged(int value);
    void SetMinuteCap(int value, const std::string& position);
    void AssignPlayer(const PlayerPtr& player);

    int GetMinuteCap() const { return _minuteCap; }
    QSlider* Slider() const { return _slider; }
    QLabel* MinuteText() const { return _minuteText; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QSlider* _slider;
    QLabel* _minuteText;
    // Until the rotation screen sends a cap, a bar accepts a whole match.
    int _minuteCap = kMinutesPerPosition;
    std::weak_ptr<Player> _player;
    engine::Subscription _remainingUpdated;
};

// One row of the rotation screen: the player row and his minutes bar.
class PlayerMinutes final : public QWidget {
    Q_OBJECT

public:
    explicit PlayerMinutes(QWidget* parent);

    void SetPlayerDetails(const PlayerPtr& player);

    PlayerItem* Item() const { return _playerItem; }
    MinutesBar* Bar() const { return _minutesBar; }

private:
    PlayerItem* _playerItem;
    MinutesBar* _minutesBar;
};

}  // namespace cw::screens
