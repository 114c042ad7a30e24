/*
 * Reads the prize ball game's settings from JSON and runs its spin as a sequence of states:
 * Prepared, Spinning, Stopping, Gliding and Picked. SetStartingState builds the row, StartSpinning
 * and StopBalls change the balls' flags, and Update carries the spin on frame by frame. Balls
 * report back through BallItem's shared events, which Awake must have subscribed to: a ball at the
 * left bound is moved to the back, and a ball at rest may become the winner. The row's parent then
 * glides until the winner lies on the centre mark, and OnBallPicked hands it out.
 */
#include "economy/BallSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/AuthoredJson.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace cw {

namespace {

using Json = nlohmann::json;
using engine::JsonPath;

constexpr std::string_view kBallItemsKey = "_ballItems";
constexpr std::string_view kBallsToSpawnKey = "_ballsToSpawn";
constexpr std::string_view kDistanceKey = "_distanceBetweenBalls";
constexpr std::string_view kFirstPositionKey = "_firstBallPosition";
constexpr std::string_view kBallSpeedKey = "_ballSpeed";
constexpr std::string_view kGlideTimeKey = "_timeToMoveToWinningBall";
constexpr std::string_view kBallTypeKey = "_ballType";
constexpr std::string_view kOddsKey = "_oddsOnAppearing";
constexpr std::string_view kImageKey = "_ballImage";

// CheckKeys refuses a key that is not listed, so a new setting must be added here as well as to
// its reader.
constexpr std::array<std::string_view, 6> kTopLevelKeys = {
    kBallItemsKey, kBallsToSpawnKey, kDistanceKey, kFirstPositionKey, kBallSpeedKey, kGlideTimeKey};
constexpr std::array<std::string_view, 3> kTemplateKeys = {kBallTypeKey, kOddsKey, kImageKey};

// The test is made on the value as a float, the type the settings store, so 1e300 is refused
// although it is finite as a double.
bool IsFiniteNumber(const Json& value) {
    return value.is_number() && std::isfinite(value.get<float>());
}

// Checks one settings document and fills a settings record from it. The first problem found is
// kept with the line of the value it concerns.
class BallSettingsReader {
public:
    // The reader keeps a view of the text and a reference to the name, so both must outlive it.
    BallSettingsReader(std::string_view text, const std::string& sourceName)
        : _text(text), _sourceName(sourceName) {}

    const std::string& Error() const { return _error; }

    // The && chain ends at the first check that fails, which can leave the record partly filled;
    // LoadFromText therefore passes a local one. Keys are checked before values, so a misspelt
    // \"_balSpeed\" is reported as unknown and not as a missing \"_ballSpeed\".
    bool Read(const Json& root, BallGameSettings& settings) {
        if (!root.is_object()) {
            return Fail({}, "the ball game settings must be a JSON object");
        }
        return CheckKeys(root, {}, kTopLevelKeys) && ReadTemplates(root, settings) &&
               ReadRowSize(root, settings) &&
               ReadPositive(root, kDistanceKey, 0.0f, settings.distanceBetweenBalls) &&
               ReadFirstPosition(root, settings) &&
               ReadPositive(root, kBallSpeedKey, BallItem::kRestingSpeed, settings.ballSpeed) &&
               ReadPositive(root, kGlideTimeKey, 0.0f, settings.timeToMoveToWinningBall);
    }

private:
    // Returns false so that a check can record its problem and give up in one statement.
    bool Fail(const JsonPath& path, const std::string& problem) {
        _error = engine::AuthoredValueError(_text, _sourceName, path, problem);
        return false;
    }

    // An unknown key is most likely a misspelt one, whose value would otherwise be ignored.
    template <size_t N>
    bool CheckKeys(const Json& object, const JsonPath& path,
                   const std::array<std::string_view, N>& known) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                return Fail(engine::JsonChild(path, key), "unknown setting");
            }
        }
        return true;
    }

    // The pointer leads into the parsed document and lasts only as long as that does. On null the
    // error is already recorded, so callers just return. The path is that of the enclosing object,
    // because a missing value has no place of its own in the text.
    const Json* Require(const Json& object, const JsonPath& path, std::string_view key) {
        const auto found = object.find(key);
        if (found == object.end()) {
            Fail(path, fmt::format("missing \"{}\"", key));
            return nullptr;
        }
        return &*found;
    }

    bool ReadTemplates(const Json& root, BallGameSettings& settings) {
        const JsonPath path{std::string(kBallItemsKey)};
        const Json* list = Require(root, {}, kBallItemsKey);
        if (list == nullptr) {
            return false;
        }
        if (!list->is_array() || list->empty()) {
            return Fail(path, "must be a non-empty list of ball templates");
        }
        std::vector<BallItem> templates;
        for (size_t i = 0; i < list->size(); ++i) {
            BallItem ball;
            // The index becomes part of the path, so a problem in the third template is reported
            // under _ballItems, 2.
            if (!ReadTemplate((*list)[i], engine::JsonChild(path, std::to_string(i)), ball)) {
                return false;
            }
            templates.push_back(std::move(ball));
        }
        // With no positive weight no ball could ever be drawn.
        if (std::none_of(templates.begin(), templates.end(),
                         [](const BallItem& ball) { return ball.GetOdds() > 0.0f; })) {
            return Fail(path, "at least one template needs a weight above 0");
        }
        // Stored only once every template and the weights as a whole have passed.
        settings.ballItems = std::move(templates);
        return true;
    }

    bool ReadTemplate(const Json& entry, const JsonPath& path, BallItem& out) {
        if (!entry.is_object()) {
            return Fail(path,
                        "a ball template must be an object with \"_ballType\", "
                        "\"_oddsOnAppearing\" and \"_ballImage\"");
        }
        if (!CheckKeys(entry, path, kTemplateKeys)) {
            return false;
        }
        const Json* type = Require(entry, path, kBallTypeKey);
        const Json* odds = Require(entry, path, kOddsKey);
        const Json* image = Require(entry, path, kImageKey);
        if (type == nullptr || odds == nullptr || image == nullptr) {
            return false;
        }
        // A value that is not a string takes the same way out as an unknown name; dump can print
        // either in the message.
        const auto ballType =
            type->is_string() ? BallTypeFromName(type->get<std::string>()) : std::nullopt;
        if (!ballType) {
            return Fail(
                engine::JsonChild(path, kBallTypeKey),
                fmt::format("unknown ball type {} (expected Ruby, Gold or Silver)", type->dump()));
        }
        // A negative weight would make the draw skip past other templates.
        if (!IsFiniteNumber(*odds) || odds->get<float>() < 0.0f) {
            return Fail(engine::JsonChild(path, kOddsKey),
                        "a weight must be a finite number of at least 0");
        }
        if (!image->is_string() || image->get<std::string>().empty()) {
            return Fail(engine::JsonChild(path, kImageKey),
                        "must be the asset path of the ball's picture");
        }
        out = BallItem(*ballType, odds->get<float>(), image->get<std::string>());
        return true;
    }

    bool ReadRowSize(const Json& root, BallGameSettings& settings) {
        const Json* value = Require(root, {}, kBallsToSpawnKey);
        if (value == nullptr) {
            return false;
        }
        // A number written as 5.0 is refused, as JSON holds it as a float. The range is tested on
        // the wide type because a cut to int comes too late to notice: 4294967297 would turn into
        // 1 and pass.
        if (!value->is_number_integer() || value->get<long long>() < 1 ||
            value->get<long long>() > kMaximumRowSize) {
            return Fail({std::string(kBallsToSpawnKey)},
                        fmt::format("must be a whole number from 1 to {}", kMaximumRowSize));
        }
        settings.ballsToSpawn = value->get<int>();
        return true;
    }

    // The bound itself is refused, so a speed of 0.05 fails and so does a spacing of 0.
    // CheckPickedBall accepts only balls closer than one spacing to the mark, and with a spacing
    // of 0 no ball could be.
    bool ReadPositive(const Json& root, std::string_view key, float above, float& out) {
        const Json* value = Require(root, {}, key);
        if (value == nullptr) {
            return false;
        }
        if (!IsFiniteNumber(*value) || !(value->get<float>() > above)) {
            return Fail({std::string(key)}, fmt::format("must be a number above {}", above));
        }
        out = value->get<float>();
        return true;
    }

    bool ReadFirstPosition(const Json& root, BallGameSettings& settings) {
        const Json* value = Require(root, {}, kFirstPositionKey);
        if (value == nullptr) {
            return false;
        }
        // All three numbers are required, though SpawnBalls places the row by x alone and sets y
        // and z to 0.
        if (!value->is_array() || value->size() != 3 ||
            !std::all_of(value->begin(), value->end(), IsFiniteNumber)) {
            return Fail({std::string(kFirstPositionKey)},
                        "must be a list of three numbers [x, y, z]");
        }
        settings.firstBallPosition = {(*value)[0].get<float>(), (*value)[1].get<float>(),
                                      (*value)[2].get<float>()};
        return true;
    }

    static constexpr long long kMaximumRowSize = 1000;

    std::string_view _text;
    const std::string& _sourceName;
    std::string _error;
};

}  // namespace

// --- Settings ---

bool BallGameSettings::LoadFromText(std::string_view text, const std::string& sourceName,
                                    BallGameSettings& out, std::string& error) {
    Json root;
    if (!engine::ParseAuthoredJson(text, sourceName, root, error)) {
        return false;
    }
    BallSettingsReader reader(text, sourceName);
    // Filled apart from the result, so the caller's settings stay as they were when a check fails.
    BallGameSettings settings;
    if (!reader.Read(root, settings)) {
        error = reader.Error();
        return false;
    }
    out = std::move(settings);
    return true;
}

bool BallGameSettings::Load(const std::string& resourcePath, BallGameSettings& out,
                            std::string& error) {
    std::string file;
    const std::optional<std::string> text =
        engine::ReadAuthoredAsset(resourcePath, "ball game settings", file, error);
    // When the asset gives no text, the && skips the parse and the error from reading it stands.
    return text && LoadFromText(*text, file, out, error);
}

// --- Set-up ---

BallSystem::BallSystem(GameContext& context, std::optional<BallGameSettings> settings)
    : _context(context), _settings(std::move(settings)) {}

// Settings that are already present win over the asset. A failed load is logged and leaves the
// game without settings, which SetStartingState then refuses to start; UseSettings can still
// supply them. Call this once, as each call adds another pair of subscriptions.
void BallSystem::Awake() {
    if (!_settings) {
        BallGameSettings loaded;
        std::string error;
        if (BallGameSettings::Load(BallGameSettings::kResourcePath, loaded, error)) {
            _settings = std::move(loaded);
        } else {
            engine::Log::Error(error);
        }
    }
    if (_settings) {
        ApplySettings(*_settings);
    }
    // The events are static and so shared by all balls, whoever owns them. Both handlers therefore
    // look the ball up in this row before they act on it.
    _subscriptions.push_back(BallItem::OnBallStopped.Subscribe(
        [this](BallItem& ball, const Vector3& position) { CheckPickedBall(ball, position); }));
    _subscriptions.push_back(
        BallItem::OnBallHitBounds.Subscribe([this](BallItem& ball) { MoveBallToBack(ball); }));
}

// A row that is already spawned keeps its old speed and left bound, while the new spacing and
// glide time count at once. Prepare a new spin afterwards so that all values match.
void BallSystem::UseSettings(BallGameSettings settings) {
    _settings = std::move(settings);
    ApplySettings(*_settings);
    // Zero makes SetStartingState add up the new weights; the old total would skew the draw.
    _totalOdds = 0.0f;
}

void BallSystem::ApplySettings(const BallGameSettings& settings) {
    _ballItems = settings.ballItems;
    _ballsToSpawn = settings.ballsToSpawn;
    _distanceBetweenBalls = settings.distanceBetweenBalls;
    _firstBallPosition = settings.firstBallPosition;
    _ballSpeed = settings.ballSpeed;
    _timeToMoveToWinningBall = settings.timeToMoveToWinningBall;
}

// --- Preparing a spin ---

void BallSystem::SetStartingState() {
    if (!_settings) {
        engine::Log::Error("The ball game cannot start: its settings were not loaded");
        return;
    }
    // Zero stands for not yet added up. Weights accepted by LoadFromText include one above 0, so
    // their total is not mistaken for it.
    if (_totalOdds == 0.0f) {
        for (const BallItem& ball : _ballItems) {
            _totalOdds += ball.GetOdds();
        }
    }
    _spawnedBalls.clear();
    SpawnBalls();
    _closestBall = nullptr;
    // The last glide left the parent shifted by its goal, and the new row would start off by that
    // much.
    _position = {};
    _startSpinButtonShown = true;
    _stopSpinButtonShown = false;
    _secondsUntilStopButton.reset();
    _moveToWinningBall = false;
    // FinishGlide leaves the full glide time here. Without the reset the next glide would be over
    // in its first frame.
    _elapsedTime = 0.0f;
    // The mark was hidden when the previous spin picked its ball; the new row runs past it.
    _crosshairShown = true;
    _crosshairPulsing = false;
    _state = BallGameState::Prepared;
}

void BallSystem::SpawnBalls() {
    // The bound is a whole number of spacings left of the parent's origin: 5 spacings of 2 units
    // put it at x = -10.
    const int boundInSpacings =
        engine::RoundHalfEven(static_cast<float>(_ballsToSpawn) * kLeftBoundShare);
    const float leftBoundX = -static_cast<float>(boundInSpacings) * _distanceBetweenBalls;
    for (int i = 0; i < _ballsToSpawn; ++i) {
        const BallItem* drawn = DecideBallToSpawn();
        if (drawn == nullptr) {
            engine::Log::Error("The ball game has no template to draw a ball from");
            return;
        }
        // Each ball is a copy, so moving it leaves the template alone and one template can appear
        // many times in the row.
        auto ball = std::make_shared<BallItem>(*drawn);
        // With a first x of 0 and a spacing of 2 the balls start at 0, 2, 4 and so on. The list
        // runs from left to right, and MoveBallToBack keeps it that way.
        ball->MoveInstantlyToNewPosition(
            {_firstBallPosition.x + _distanceBetweenBalls * static_cast<float>(i), 0.0f, 0.0f});
        ball->SetProperties(_ballSpeed, leftBoundX);
        _spawnedBalls.push_back(std::move(ball));
    }
}

// Walks along the weights until the draw is used up, which gives a template its weight's share of
// the total. With weights 1, 3 and 6 and a draw of 2.5, the first template leaves 1.5, which is
// within the second one's 3, so the second is chosen. Returns null only when no template has a
// positive weight.
const BallItem* BallSystem::DecideBallToSpawn() const {
    float remaining = engine::Random::Range(0.0f, _totalOdds);
    const BallItem* lastDrawable = nullptr;
    for (const BallItem& ball : _ballItems) {
        // A weightless template must never appear, not even on a draw of exactly 0.
        if (ball.GetOdds() <= 0.0f) {
            continue;
        }
        lastDrawable = &ball;
        if (remaining <= ball.GetOdds()) {
            return &ball;
        }
        remaining -= ball.GetOdds();
    }
    // Rounding in the subtractions can leave a sliver beyond the last weight.
    return lastDrawable;
}

// --- Spinning and stopping ---

void BallSystem::StartSpinning() {
    // Only a freshly prepared row may start, so a second press during a spin changes nothing.
    if (_state != BallGameState::Prepared) {
        engine::Log::Info("The ball game is not ready to spin");
        return;
    }
    for (const BallItemPtr& ball : _spawnedBalls) {
        ball->StartSpin();
    }
    _startSpinButtonShown = false;
    // Update counts this down and then calls EnableStopButton.
    _secondsUntilStopButton = kStopButtonDelaySeconds;
    _state = BallGameState::Spinning;
}

void BallSystem::EnableStopButton() {
    // Emptying the countdown ends it; otherwise Update would come back here every frame.
    _secondsUntilStopButton.reset();
    // The row may have been stopped or rebuilt while the delay ran.
    if (_state == BallGameState::Spinning) {
        _stopSpinButtonShown = true;
    }
}

void BallSystem::StopBalls() {
    // The state decides and not the button, so a call made before the stop button appears also
    // stops the row.
    if (_state != BallGameState::Spinning) {
        engine::Log::Info("The ball game has no spinning row to stop");
        return;
    }
    for (const BallItemPtr& ball : _spawnedBalls) {
        // This only marks the ball as stopping. It coasts on under SlowDown, and the winner is
        // known when it rests.
        ball->StopSpin();
    }
    SetCrosshairPulsing(true);
    _stopSpinButtonShown = false;
    _state = BallGameState::Stopping;
}

// From here on the mark is visible only while it pulses, unlike in a prepared row, where it is
// shown without a pulse.
void BallSystem::SetCrosshairPulsing(bool pulsing) {
    _crosshairPulsing = pulsing;
    _crosshairShown = pulsing;
}

// --- Frame loop ---

void BallSystem::Update(float deltaSeconds) {
    if (_secondsUntilStopButton) {
        *_secondsUntilStopButton -= deltaSeconds;
        if (*_secondsUntilStopButton <= 0.0f) {
            EnableStopButton();
        }
    }
    // The balls come before the glide, so a winner found in this frame starts to glide in the same
    // frame.
    StepBalls(deltaSeconds);
    Glide(deltaSeconds);
}

// Every ball moves before any wraps, so a wrapped ball lands exactly one spacing behind a last
// ball that has already moved in this frame; rests are reported after the wraps, so a winner's
// reported position is where it stays.
void BallSystem::StepBalls(float deltaSeconds) {
    // MoveBallToBack reorders _spawnedBalls while the events are raised, which would make a loop
    // over the list itself skip balls. The copy also keeps the balls alive until the step is over.
    const std::vector<BallItemPtr> row = _spawnedBalls;
    for (const BallItemPtr& ball : row) {
        ball->Move(deltaSeconds);
    }
    for (const BallItemPtr& ball : row) {
        ball->CheckBounds();
    }
    // Copied again to take the order after the wraps, from left to right. CheckPickedBall replaces
    // a candidate only for a smaller distance, so of two equally near balls the left one wins.
    const std::vector<BallItemPtr> wrapped = _spawnedBalls;
    for (const BallItemPtr& ball : wrapped) {
        ball->SlowDown(deltaSeconds);
    }
    // This has to follow the loop above, since only then have all rests of the frame been
    // reported.
    PickNearestIfNoneQualified();
}

void BallSystem::MoveBallToBack(BallItem& ballItem) {
    const auto found =
        std::find_if(_spawnedBalls.begin(), _spawnedBalls.end(),
                     [&](const BallItemPtr& ball) { return ball.get() == &ballItem; });
    if (found == _spawnedBalls.end()) {
        engine::Log::Warning("A ball that is not in the row cannot be moved to its back");
        return;
    }
    // The last entry is the rightmost ball. With balls at -10, -8 and -6 and a spacing of 2, the
    // first one goes to -4.
    const Vector3 last = _spawnedBalls.back()->GetPosition();
    ballItem.MoveInstantlyToNewPosition({last.x + _distanceBetweenBalls, last.y, last.z});
    // Moves the entry to the end and closes the gap, so the next ball to wrap in this frame lines
    // up behind this one. Only the pointers move, so ballItem stays valid.
    std::rotate(found, found + 1, _spawnedBalls.end());
}

// --- Choosing the winner ---

BallItemPtr BallSystem::FindSpawned(const BallItem& ball) const {
    // Compares addresses, because copies of one template can be alike in type and picture.
    for (const BallItemPtr& spawned : _spawnedBalls) {
        if (spawned.get() == &ball) {
            return spawned;
        }
    }
    return nullptr;
}

float BallSystem::WorldDistanceToCentre(const BallItem& ball) const {
    return std::fabs(GetBallWorldPosition(ball).x);
}

// Called for each ball of the row that comes to rest. With a spacing of 2 and balls at -1.2 and
// 0.8, the first becomes the candidate at 1.2 and then gives way to the second at 0.8. A ball at
// -3.2 is too far away to count.
void BallSystem::CheckPickedBall(BallItem& ball, const Vector3& ballPosition) {
    const BallItemPtr spawned = FindSpawned(ball);
    if (spawned == nullptr) {
        engine::Log::Warning("A ball that is not in the row came to rest; it cannot win");
        return;
    }
    // The reported position is relative to the row's parent, so the parent's own x is added to
    // measure from the mark.
    const float distance = std::fabs(_position.x + ballPosition.x);
    if (distance >= _distanceBetweenBalls) {
        return;
    }
    if (_closestBall == nullptr || distance < WorldDistanceToCentre(*_closestBall)) {
        BecomeCandidate(spawned, ballPosition);
    }
}

// May run more than once in a frame, and the last call decides both the winner and the goal. The
// goal is a place for the parent and not a step: a ball at 0.8 gives -0.8, and the two add up to 0
// on the mark.
void BallSystem::BecomeCandidate(const BallItemPtr& ball, const Vector3& ballPosition) {
    _closestBall = ball;
    engine::Log::Info(fmt::format("Closest ball so far: {0} at {1}",
                                  BallTypeName(ball->GetBallType()), ballPosition.x));
    _moveToWinningBall = true;
    // The row's parent moves by the ball's offset, which brings the ball onto the mark.
    _goalPosition = -ballPosition;
    // Leaving Stopping also tells PickNearestIfNoneQualified that a winner has been found.
    _state = BallGameState::Gliding;
}

// A row authored to start right of the mark, stopped at once, may rest with no ball within a
// spacing of it; the paid spin must still hand out a ball, so the nearest one wins.
void BallSystem::PickNearestIfNoneQualified() {
    // Still Stopping means that no ball has qualified, and a ball that is still spinning may yet
    // do so. An empty row has nothing to choose from.
    if (_state != BallGameState::Stopping || _spawnedBalls.empty() ||
        std::any_of(_spawnedBalls.begin(), _spawnedBalls.end(),
                    [](const BallItemPtr& ball) { return ball->IsSpinning(); })) {
        return;
    }
    const auto nearest =
        std::min_element(_spawnedBalls.begin(), _spawnedBalls.end(),
                         [this](const BallItemPtr& a, const BallItemPtr& b) {
                             return WorldDistanceToCentre(*a) < WorldDistanceToCentre(*b);
                         });
    engine::Log::Warning(
        "No ball came to rest within one spacing of the centre mark; the "
        "nearest one wins");
    BecomeCandidate(*nearest, (*nearest)->GetPosition());
}

// --- Gliding to the winner ---

void BallSystem::Glide(float deltaSeconds) {
    if (!_moveToWinningBall || _closestBall == nullptr) {
        return;
    }
    _elapsedTime += deltaSeconds;
    // A glide time of 0 would divide by zero, so it counts as already over.
    const float t = _timeToMoveToWinningBall > 0.0f
                        ? engine::Clamp01(_elapsedTime / _timeToMoveToWinningBall)
                        : 1.0f;
    // Each step starts from the current position and not from where the glide began, so the share
    // grows while the rest shrinks. With a glide time of 1 second and frames of 0.25, the
    // remaining distance falls to 75%, 37.5%, about 9.4% and then 0.
    _position = {engine::Lerp(_position.x, _goalPosition.x, t),
                 engine::Lerp(_position.y, _goalPosition.y, t),
                 engine::Lerp(_position.z, _goalPosition.z, t)};
    // The glide may end early once the rest is within the tolerance; at t = 1 it has reached the
    // goal in any case.
    if ((_position - _goalPosition).Length() < kGoalTolerance) {
        FinishGlide();
    }
}

void BallSystem::FinishGlide() {
    // Removes the remainder the tolerance allowed, so the winner lies on the mark.
    _position = _goalPosition;
    _moveToWinningBall = false;
    _elapsedTime = _timeToMoveToWinningBall;
    SetCrosshairPulsing(false);
    _state = BallGameState::Picked;
    // A listener may prepare the next spin at once, which replaces the candidate.
    const BallItemPtr winner = _closestBall;
    // Raised last, when the state is already Picked, so nothing here can overwrite a spin that a
    // listener prepares.
    OnBallPicked.Raise(winner);
}

}  // namespace cw
