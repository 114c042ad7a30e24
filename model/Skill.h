/*
 * Defines the skills and converts between a skill and its name. The enum value doubles as the
 * index into kSkillNames, which both conversion functions rely on, so the enum, kSkillCount and
 * the name table have to change together and keep one order.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace cw {

// Shared by every sport; a player has only the skills his position lists.
enum class Skill {
    Speed = 0,
    Short_Range_Shooting = 1,
    Mid_Range_Shooting = 2,
    Three_Point_Shooting = 3,
    Dunking = 4,
    Layups = 5,
    Stealing = 6,
    Passing = 7,
    Dribbling = 8,
    Leadership = 9,
    Playmaking = 10,
    Rebounding = 11,
    Blocking = 12,
    Power = 13,
    Contact = 14,
    Bunting = 15,
    Fielding = 16,
    Accuracy = 17,
};

inline constexpr int kSkillCount = 18;
// Basketball positions list the skills Speed..Blocking.
inline constexpr int kBasketballSkillCount = 13;

inline constexpr std::array<std::string_view, kSkillCount> kSkillNames = {
    "Speed",      "Short_Range_Shooting", "Mid_Range_Shooting", "Three_Point_Shooting", "Dunking",
    "Layups",     "Stealing",             "Passing",            "Dribbling",            "Leadership",
    "Playmaking", "Rebounding",           "Blocking",           "Power",                "Contact",
    "Bunting",    "Fielding",             "Accuracy"};

// A value outside the table gives "Unknown", even a negative one, since the cast turns it into a
// huge index.
inline std::string_view SkillName(Skill skill) {
    const auto index = static_cast<size_t>(skill);
    return index < kSkillNames.size() ? kSkillNames[index] : std::string_view("Unknown");
}

// The comparison is exact, case and underscores included, so "speed" gives no skill.
inline std::optional<Skill> SkillFromName(std::string_view name) {
    for (size_t i = 0; i < kSkillNames.size(); ++i) {
        if (kSkillNames[i] == name) {
            return static_cast<Skill>(i);
        }
    }
    return std::nullopt;
}

}  // namespace cw
