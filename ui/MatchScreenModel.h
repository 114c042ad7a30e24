#pragma once

#include <memory>

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "sim/MatchRecording.h"

namespace cw {

class GameContext;

// The live match: a recorded match of the user's team revealed possession by possession as
// time passes on the frame loop, with the score, clock and period, a play-by-play line per
// possession, the five on court for each side and a box score that fills as it goes. The
// match has been played already, so whatever the speed the result is the recorded one.
class MatchScreenModel {
public:
    enum class Speed { Normal = 1, Fast = 4 };
    static constexpr float kSecondsPerPossession = 1.0f;
    static constexpr const char* kSkipText = "Skip to result";
    static constexpr const char* kResultText = "Go to result";
    static constexpr int kSecondsPerPeriod = 720;

    // A box score line: "{name} <color=#FF9900>{position initials}", then minutes, points,
    // assists, rebounds, free throws made, turnovers and fouls; it opens the player.
    struct Row {
        std::string title;
        std::vector<float> stats;
        PlayerPtr player;
        int freeThrowsAttempted = 0;
    };
    static constexpr size_t kFreeThrowsStat = 4;

    explicit MatchScreenModel(GameContext& context);
    ~MatchScreenModel();
    MatchScreenModel(const MatchScreenModel&) = delete;
    MatchScreenModel& operator=(const MatchScreenModel&) = delete;

    // Starts showing a recording from its first possession at normal speed.
    void SetRecording(MatchRecordingPtr recording);
    const MatchRecordingPtr& GetRecording() const { return _recording; }

    // Lets `seconds` of watching pass.
    void Advance(float seconds);
    void SetSpeed(Speed speed);
    Speed GetSpeed() const { return _speed; }
    // Reveals the rest of the match at once.
    void PlayToEnd();
    // Leaves the live view for the result screen under it.
    void PressSkip();

    size_t Revealed() const { return _revealed; }
    bool IsFinished() const;

    const std::string& HomeTeamName() const;
    const std::string& AwayTeamName() const;
    std::string HomeScoreText() const;
    std::string AwayScoreText() const;
    std::string PeriodText() const;
    std::string ClockText() const;
    std::string SkipText() const { return IsFinished() ? kResultText : kSkipText; }
    // The revealed play-by-play lines, newest first.
    std::vector<std::string> Feed() const;
    // "{name} ({position})" of the five on court in the latest revealed possession.
    std::vector<std::string> OnCourt(int teamID) const;
    // The team's box score after the revealed possessions, most minutes first.
    std::vector<Row> BoxScore(int teamID) const;

    engine::Event<> OnChanged;

private:
    engine::Routine Playback(std::weak_ptr<int> following);
    void StopPlayback();
    const MatchRecording::Possession* Latest() const;

    GameContext& _context;
    MatchRecordingPtr _recording;
    size_t _revealed = 0;
    float _elapsed = 0.0f;
    Speed _speed = Speed::Normal;
    engine::Scene* _scene = nullptr;
    // Alive while a recording is being played back; the playback routine follows only then.
    std::shared_ptr<int> _playbackToken;
};

}  // namespace cw
