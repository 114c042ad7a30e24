/*
 * Keeps a slider, its number and a player's planned minutes in step. A change made by the user or
 * by SetMinutes ends in OnSliderValueChanged, which applies the cap, writes to the player and then
 * raises OnMinutesChanged. Caps come back through a static event of RotationScreen, which a bar
 * hears only while it is shown.
 */
#include "ui/screens/MinutesBar.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <algorithm>

#include "model/Player.h"
#include "ui/screens/PlayerItem.h"
#include "ui/screens/RotationScreen.h"

namespace cw::screens {

MinutesBar::MinutesBar(QWidget* parent)
    : QWidget(parent), _slider(new QSlider(Qt::Horizontal, this)), _minuteText(new QLabel(this)) {
    _slider->setObjectName(QStringLiteral("minutesSlider"));
    _slider->setRange(0, kMinutesPerPosition);
    _slider->setPageStep(4);
    _minuteText->setObjectName(QStringLiteral("minuteText"));
    _minuteText->setProperty("role", "rating");
    _minuteText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for three digits, so the slider does not change length when the number goes from 8 to
    // 12.
    _minuteText->setMinimumWidth(
        _minuteText->fontMetrics().horizontalAdvance(QStringLiteral("488")));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(_slider, 1);
    layout->addWidget(_minuteText);
    connect(_slider, &QSlider::valueChanged, this, &MinutesBar::OnSliderValueChanged);
}

// The slider signals only a real change of value, so its signal is blocked and the handler called
// directly: it then runs exactly once, even when the value stays the same.
void MinutesBar::SetMinutes(int minutes) {
    {
        const QSignalBlocker quiet(_slider);
        _slider->setValue(minutes);
    }
    OnSliderValueChanged(minutes);
}

// With a cap of 30 and the slider dragged to 36, the text and the player get 30 and the slider is
// put back to 30 without a second signal. The event comes last, so listeners already find the new
// minutes in the player.
void MinutesBar::OnSliderValueChanged(int value) {
    const PlayerPtr player = _player.lock();
    const int shown = std::min(value, _minuteCap);
    _minuteText->setText(QString::number(shown));
    if (player != nullptr) {
        player->SetMinutes(shown);
    }
    if (_slider->value() != shown) {
        const QSignalBlocker quiet(_slider);
        _slider->setValue(shown);
    }
    if (player != nullptr) {
        OnMinutesChanged.Raise(player->GetPosition());
    }
}

// Takes the minutes left for the position, to which the player's own are added: 5 left and 20 of
// his own give a cap of 25. The slider itself is not moved here.
void MinutesBar::SetMinuteCap(int value, const std::string& position) {
    const PlayerPtr player = _player.lock();
    if (player == nullptr || player->GetPosition() != position) {
        return;
    }
    _minuteCap = std::clamp(value + player->GetMinutes(), 0, kMinutesPerPosition);
}

void MinutesBar::AssignPlayer(const PlayerPtr& player) {
    _player = player;
    // A cap sent for the row's previous player must not cut the new one's minutes; the
    // rotation screen sends the new player's cap as soon as his minutes are shown.
    _minuteCap = kMinutesPerPosition;
}

void MinutesBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _remainingUpdated = RotationScreen::OnMinutesForPositionRemainingUpdated.Subscribe(
        [this](int remaining, const std::string& position) { SetMinuteCap(remaining, position); });
}

void MinutesBar::hideEvent(QHideEvent* event) {
    _remainingUpdated.Reset();
    QWidget::hideEvent(event);
}

PlayerMinutes::PlayerMinutes(QWidget* parent)
    : QWidget(parent), _playerItem(new PlayerItem(this)), _minutesBar(new MinutesBar(this)) {
    _playerItem->setObjectName(QStringLiteral("playerItem"));
    _minutesBar->setObjectName(QStringLiteral("minutesBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(_playerItem, 2);
    layout->addWidget(_minutesBar, 1);
}

void PlayerMinutes::SetPlayerDetails(const PlayerPtr& player) {
    _playerItem->SetPlayerDetails(player, PlayerItem::Link::ToPlayerScreen,
                                  PlayerItem::Position::Shown);
    // The player has to be assigned before SetMinutes, or the new player's minutes would be
    // written to the previous one.
    _minutesBar->AssignPlayer(player);
    if (player != nullptr) {
        _minutesBar->SetMinutes(player->GetMinutes());
    }
}

}  // namespace cw::screens
