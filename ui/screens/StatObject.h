#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Fwd.h"
#include "ui/ISettable.h"
#include "ui/screens/RichLabel.h"

namespace cw::screens {

// What a stat row shows: a title (markup allowed), its numbers in display order and the player
// the row links to, if any.
class StatObjectWrapper {
public:
    StatObjectWrapper(std::string title, std::vector<float> stats, PlayerPtr player = nullptr)
        : _title(std::move(title)), _stats(std::move(stats)), _playerLink(std::move(player)) {}

    // The values from `index` on are per-game figures, shown with one decimal ("8.0") by the
    // rule every screen shares (Extensions::PerGameText); the values before it are counts.
    StatObjectWrapper PerGameFrom(size_t index) && {
        _firstPerGame = index;
        return std::move(*this);
    }

    std::pair<std::string, std::vector<float>> ReadStatObject() const { return {_title, _stats}; }
    const PlayerPtr& GetPlayerLink() const { return _playerLink; }
    bool IsPerGame(size_t index) const { return index >= _firstPerGame; }

private:
    std::string _title;
    std::vector<float> _stats;
    PlayerPtr _playerLink;
    size_t _firstPerGame = static_cast<size_t>(-1);
};

// The shared stat row: a title on the left and a right-aligned set of numbers; a row with a
// player link opens the player screen as an overlay when pressed. Used by the box scores, the
// player search results and the leader lists of the league and team tabs:
//   auto* row = new StatObject(parent, 4);
//   row->SetDetails(StatObjectWrapper(title, {24, 12.5f, 3, 7}, player));
class StatObject final : public QAbstractButton, public ISettable<StatObjectWrapper> {
    Q_OBJECT

public:
    static constexpr int kDefaultNumberTexts = 4;

    explicit StatObject(QWidget* parent, int numberTexts = kDefaultNumberTexts);

    void SetDetails(const StatObjectWrapper& wrapper) override;

    // The number as a row writes it: a count with no decimals for a whole number, otherwise
    // one decimal; a per-game figure always with one decimal.
    static QString FormatValue(float value, bool perGame = false);

    RichLabel* TitleText() const { return _statTitle; }
    const std::vector<QLabel*>& NumberTexts() const { return _statText; }
    // Whether a press does anything: true only for a row with a player link.
    bool IsLinkActive() const { return _linkActive; }
    PlayerPtr GetPlayer() const { return _player.lock(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RichLabel* _statTitle;
    std::vector<QLabel*> _statText;
    bool _linkActive = false;
    std::weak_ptr<Player> _player;
    QMetaObject::Connection _playerLinkButton;
};

// A caption row whose columns line up with StatObject rows of as many numbers as captions.
QWidget* CreateStatCaptionRow(QWidget* parent, const QString& title, const QStringList& captions);

}  // namespace cw::screens
