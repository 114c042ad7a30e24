/*
 * Turns numbers into short display texts, removes players and picks from lists by ID, and reads
 * integers from text. Both money overloads choose a unit by size and leave rounding and suffix to
 * ShortAmount. The functions keep no state between calls; the removals change the caller's list in
 * place.
 */
#include "model/Extensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/Log.h"
#include "engine/Math.h"
#include "model/Player.h"
#include "offseason/DraftPick.h"

namespace cw::Extensions {

namespace {

// Tenths of `amount / unit`, rounded half to even, written with one decimal and the suffix.
std::string ShortAmount(float amount, float tenthUnit, char suffix) {
    // Dividing by a tenth of the unit makes the rounding act on the one decimal shown: 7,250,000 /
    // 100,000 is 72.5, which rounds to 72 and prints as "7.2M".
    const float tenths = static_cast<float>(engine::RoundHalfEven(amount / tenthUnit));
    return fmt::format("{:.1f}{}", tenths / 10.0f, suffix);
}

constexpr float kTenthOfMillion = 100000.0f;
constexpr float kTenthOfThousand = 100.0f;

}  // namespace

std::string PositionInitials(std::string_view position) {
    std::string initials;
    bool wordStart = true;
    for (char c : position) {
        if (wordStart && c != ' ') {
            initials += c;
        }
        // Every space re-arms the flag, so repeated or leading spaces add no initials.
        wordStart = c == ' ';
    }
    return initials;
}

std::string PerGameText(float average) {
    const int tenths = engine::RoundHalfEven(average * 10.0f);
    const int whole = tenths / 10;
    const int tenth = tenths % 10;
    // The sign is written by hand because a whole part of 0 would lose it: -0.5 gives tenths -5,
    // whole 0 and tenth -5, printed as "-0.5".
    if (tenths < 0) {
        return fmt::format("-{0}.{1}", -whole, -tenth);
    }
    return fmt::format("{0}.{1}", whole, tenth);
}

std::string ConvertToMonetaryString(int number) {
    if (number > 999999) {
        return ShortAmount(static_cast<float>(number), kTenthOfMillion, 'M');
    }
    return ShortAmount(static_cast<float>(number), kTenthOfThousand, 'K');
}

std::string ConvertToMonetaryString(float number) {
    if (number >= 1000000.0f) {
        return ShortAmount(number, kTenthOfMillion, 'M');
    }
    return ShortAmount(number, kTenthOfThousand, 'K');
}

// Each upper bound is inclusive: 5 is still a contender, 6 a playoff team, and 25 or more an
// underdog.
std::string GetMediaExpectation(int index) {
    if (index <= 0) {
        return "Championship favorite";
    }
    if (index <= 5) {
        return "Championship contender";
    }
    if (index <= 15) {
        return "Playoff team";
    }
    if (index <= 24) {
        return "Mid-tier contender";
    }
    return "Underdog challenger";
}

void RemoveByPlayerID(PlayerList& players, std::string_view playerID) {
    auto found = std::find_if(players.begin(), players.end(), [&](const PlayerPtr& player) {
        // Null entries are skipped, not dereferenced.
        return player && player->GetPlayerID() == playerID;
    });
    if (found == players.end()) {
        engine::Log::Warning(fmt::format("No player found with id {}", playerID));
        return;
    }
    players.erase(found);
}

void RemoveByPickID(std::vector<DraftPickPtr>& picks, std::string_view pickID) {
    auto found = std::find_if(picks.begin(), picks.end(), [&](const DraftPickPtr& pick) {
        return pick && pick->GetPickID() == pickID;
    });
    if (found == picks.end()) {
        engine::Log::Warning(fmt::format("No draft pick found with id {}", pickID));
        return;
    }
    picks.erase(found);
}

int GetIntFromString(std::string_view str) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const size_t first = str.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return 0;
    }
    // At least one non-blank character exists here, so the last-position search cannot fail.
    str = str.substr(first, str.find_last_not_of(kBlanks) - first + 1);
    // std::from_chars rejects a leading plus, so it is dropped first; a lone "+" stays and yields
    // 0.
    if (str.size() > 1 && str.front() == '+') {
        str.remove_prefix(1);
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), value);
    // Requiring the parse to reach the end turns "12a" into 0 instead of 12. A number too large
    // for int also gives 0, through the error code.
    if (ec != std::errc() || end != str.data() + str.size()) {
        return 0;
    }
    return value;
}

}  // namespace cw::Extensions
