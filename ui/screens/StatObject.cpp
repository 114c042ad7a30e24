/*
 * Lays out a stat row as a wide title followed by a fixed set of number labels, and fills it from
 * a wrapper. SetDetails places the values against the right edge, formats them and then rebuilds
 * the player link from nothing, so a reused row keeps no link from its earlier content. The
 * caption row shares the row's side margins, spacing and stretch factors, which keeps its columns
 * in line with the numbers below.
 */
#include "ui/screens/StatObject.h"

#include <QHBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameContext.h"
#include "engine/Math.h"
#include "model/Extensions.h"
#include "ui/Navigation.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

namespace {

// Rows and captions must share these factors. The labels ignore their own width hints, so the
// stretch alone sets the columns: with four numbers the title gets 10/18 of the free width and
// each number 2/18.
constexpr int kTitleStretch = 10;
constexpr int kNumberStretch = 2;

// Equal up to a relative 1e-6, or up to eight times the smallest positive float near zero.
bool Approximately(float a, float b) {
    // The small floor matters when both values are 0: the relative part is then 0 as well, and the
    // strict comparison below would fail without it.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

}  // namespace

StatObject::StatObject(QWidget* parent, int numberTexts)
    : QAbstractButton(parent), _statTitle(new RichLabel(this)) {
    setProperty("role", "row");
    setAttribute(Qt::WA_StyledBackground, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A row starts disabled and takes presses only after SetDetails has found a player link.
    setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 2, 10, 2);
    layout->setSpacing(6);
    _statTitle->setObjectName(QStringLiteral("statTitle"));
    _statTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Mouse events pass through the labels, so a press on the text reaches the row itself.
    _statTitle->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    layout->addWidget(_statTitle, kTitleStretch);
    for (int i = 0; i < numberTexts; ++i) {
        auto* number = new QLabel(this);
        number->setObjectName(QStringLiteral("statText%1").arg(i));
        number->setProperty("role", "statValue");
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        number->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        layout->addWidget(number, kNumberStretch);
        _statText.push_back(number);
    }
}

QString StatObject::FormatValue(float value, bool perGame) {
    if (perGame) {
        return QString::fromStdString(Extensions::PerGameText(value));
    }
    // 24 equals its rounded value and is written "24". 12.5 rounds to 12, which is too far off, so
    // it is written "12.5". 12.04 is not whole either and comes out as "12.0".
    if (Approximately(value, static_cast<float>(engine::RoundHalfEven(value)))) {
        return QString::number(engine::RoundHalfEven(value));
    }
    return QString::number(static_cast<double>(value), 'f', 1);
}

void StatObject::SetDetails(const StatObjectWrapper& wrapper) {
    const auto [title, stats] = wrapper.ReadStatObject();
    _statTitle->SetMarkup(title);

    // The numbers sit against the right edge: the last texts show the values, and with more
    // values than texts the last values are shown.
    const size_t texts = _statText.size();
    const size_t shown = std::min(texts, stats.size());
    // With 4 texts and 2 values, texts 0 and 1 are hidden and text 2 takes value 0. With 4 texts
    // and 6 values, firstValue is 2 and text 0 takes value 2.
    const size_t firstValue = stats.size() - shown;
    for (size_t i = 0; i < texts; ++i) {
        QLabel* text = _statText[i];
        if (i < texts - shown) {
            text->hide();
            continue;
        }
        const size_t value = firstValue + (i - (texts - shown));
        // The per-game test uses the index in the full list of values, not the label's index, so
        // it stays right when leading values are left out.
        text->setText(FormatValue(stats[value], wrapper.IsPerGame(value)));
        text->show();
    }

    // The old link is cleared in full before the new one is looked at, so a wrapper without a
    // player leaves a row that cannot be pressed.
    QObject::disconnect(_playerLinkButton);
    _linkActive = false;
    _player.reset();
    unsetCursor();
    setEnabled(false);
    if (const PlayerPtr& player = wrapper.GetPlayerLink()) {
        _linkActive = true;
        _player = player;
        setEnabled(true);
        setCursor(Qt::PointingHandCursor);
        ReplaceActions(_playerLinkButton, this, [this] {
            // The row holds the player weakly and does not keep it alive. If the player is gone by
            // the time of the press, nothing opens.
            PlayerPtr linked = _player.lock();
            if (linked != nullptr) {
                ContextOf(this).Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Player,
                                                       linked);
            }
        });
    }
}

QSize StatObject::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 16, static_cast<int>(line * 1.8)};
}

void StatObject::paintEvent(QPaintEvent*) {
    PaintStyledBackground(this);
}

QWidget* CreateStatCaptionRow(QWidget* parent, const QString& title, const QStringList& captions) {
    auto* row = new QWidget(parent);
    row->setProperty("role", "rowHeader");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(6);
    auto* titleText = new QLabel(title, row);
    titleText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(titleText, kTitleStretch);
    for (const QString& caption : captions) {
        auto* text = new QLabel(caption, row);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(text, kNumberStretch);
    }
    return row;
}

}  // namespace cw::screens
