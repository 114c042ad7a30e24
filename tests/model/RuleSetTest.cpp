/*
 * Checks that rule set names turn into kinds and back, and that the classic set describes itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "model/RuleSet.h"

namespace cw {
namespace {

TEST(RuleSetNames, ReadTheSavedAndTheCommandLineSpellingsOnly) {
    struct Case {
        std::string_view name;
        std::optional<RuleSetKind> kind;
    };
    const Case cases[] = {
        {"Classic", RuleSetKind::Classic},     {"Realistic", RuleSetKind::Realistic},
        {"classic", RuleSetKind::Classic},     {"realistic", RuleSetKind::Realistic},
        {"CLASSIC", std::nullopt},             {"ReaListic", std::nullopt},
        {"", std::nullopt},                    {"classic ", std::nullopt},
        {"Realistic\r", std::nullopt},         {"arcade", std::nullopt},
    };
    // Matching is exact: other capitals, a trailing space or a carriage return give no value
    // rather than a fallback kind, so callers must handle the empty result.
    for (const Case& c : cases) {
        EXPECT_EQ(RuleSetFromName(c.name), c.kind) << '"' << c.name << '"';
    }
    // Each kind must survive being written and read back, as a saved name is.
    for (const RuleSetKind kind : {RuleSetKind::Classic, RuleSetKind::Realistic}) {
        EXPECT_EQ(RuleSetFromName(RuleSetName(kind)), kind);
    }
}

TEST(RuleSetNames, TheClassicSetIsNamedAndDescribed) {
    EXPECT_EQ(ClassicRules().Kind(), RuleSetKind::Classic);
    EXPECT_EQ(ClassicRules().Name(), "Classic");
    EXPECT_FALSE(ClassicRules().Description().empty());
}

}  // namespace
}  // namespace cw
