/*
 * Turns the text of the item file into a list of GameItem objects whose position is their ID, and
 * serves lookups and random reward draws from that list. Start loads the configured file unless a
 * catalogue was built before. The text is then cut into lines, and ParseLine cuts each line into
 * fields and hands the boost fields to ParseSkillBoosts. A parser reports trouble by returning
 * nothing and filling an error string, which ends up in the load report. Lookups and draws return
 * pointers into the list, so building the catalogue again makes pointers handed out earlier
 * invalid.
 */
#include "economy/ItemDatabase.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace cw {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// Cuts at every separator and keeps empty pieces, so an empty line or field stays visible.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // The result has at least one piece, even for empty text: "a,,b" gives "a", "" and "b", and
    // "a," gives "a" and "". The pieces are views into `text`, so the text must outlive them.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Lines are cut at the line feed alone, so a file with "\r\n" endings leaves a "\r" on each line's
// last field; trimming removes it from numbers and boosts. For " 12\r" the first kept index is 1
// and the last is 2, which gives "12".
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

// A decimal integer with surrounding white space and an optional sign; anything else, or a
// number out of range, reads as 0, which is what the item file promises its authors.
int ParseIntOrZero(std::string_view text) {
    std::string_view digits = Trim(text);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // from_chars stops quietly at the first character that is no digit, so "12x" would read as 12;
    // comparing `stop` with the end makes it 0 instead.
    if (error != std::errc() || stop != end || digits.empty()) {
        return 0;
    }
    return value;
}

// Reads a skill name and a value parted by a space; pieces after the second are ignored. An
// unknown skill is an error that stops the catalogue, while a value that is no number still gives
// a boost, of 0.
std::optional<SkillBoost> ParseSkillBoost(std::string_view field, std::string& error) {
    const std::vector<std::string_view> pieces = Split(field, ' ');
    if (pieces.size() < 2) {
        error = fmt::format("the boost \"{}\" has no space between skill and value", field);
        return std::nullopt;
    }
    const std::string_view skillName = Trim(pieces[0]);
    const std::optional<Skill> skill = SkillFromName(skillName);
    if (!skill) {
        error = fmt::format("the boost \"{}\" names no skill", field);
        return std::nullopt;
    }
    std::string value(Trim(pieces[1]));
    // Drops the plus signs wherever they stand, so "+3" gives 3 and "+-2" gives -2.
    std::erase(value, '+');
    return SkillBoost(*skill, ParseIntOrZero(value));
}

}  // namespace

ItemDatabase::ItemDatabase(GameContext& context) : _context(context) {}

void ItemDatabase::Start() {
    if (!_initialized) {
        InitializeItemDatabase();
    }
}

ItemFileReport ItemDatabase::InitializeItemDatabase() {
    const std::string& resourcePath = _context.Configuration().GetCurrentConfig().ItemFile;
    std::string readError;
    const std::optional<std::string> text = engine::Resources::LoadText(resourcePath, readError);
    if (!text) {
        // A failed load leaves an empty catalogue rather than the items of an earlier one. It
        // still counts as initialized, so Start does not try the file again.
        _gameItems.clear();
        _initialized = true;
        ItemFileReport report;
        // A file that is there but refused (too large, no regular file) says why.
        report.Error =
            readError.empty()
                ? fmt::format("Item file \"{}\" not found; the item catalogue is empty",
                              resourcePath)
                : readError + "; the item catalogue is empty";
        engine::Log::Error(report.Error);
        _loadReport = report;
        return report;
    }
    // The resolved path makes the messages about a bad line point at the real file; without one,
    // the configured path is used.
    const std::string fileName = engine::Resources::Resolve(resourcePath).value_or(resourcePath);
    return InitializeItemDatabase(*text, fileName);
}

ItemFileReport ItemDatabase::InitializeItemDatabase(std::string_view text,
                                                    const std::string& fileName) {
    _gameItems.clear();
    // The new catalogue may lack other IDs than the old one, so each missing ID may be warned
    // about once more.
    _reportedMissingIDs.clear();
    _initialized = true;
    ItemFileReport report;
    std::vector<std::string_view> lines = Split(text, '\n');
    // A line feed after the last item, as most editors save a file, ends that line; the empty
    // piece after it is no item.
    if (lines.size() > 1 && lines.back().empty()) {
        // Just one empty piece is removed: in "x\n\n" the blank second line stays and is reported
        // as malformed. Empty text keeps its single empty line and is malformed too, since that
        // line has one field instead of four.
        lines.pop_back();
    }
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string reason;
        std::optional<GameItem> item = ParseLine(lines[n], static_cast<int>(n), reason);
        if (!item) {
            // The lines behind a bad one would get IDs that no longer match the file's intent,
            // so the catalogue keeps only the lines before it.
            report.Error = fmt::format(
                "{}:{}: malformed item line: {}; the catalogue stops "
                "with the {} items before it",
                fileName, n + 1, reason, _gameItems.size());
            engine::Log::Error(report.Error);
            break;
        }
        _gameItems.push_back(std::move(*item));
    }
    report.ItemCount = static_cast<int>(_gameItems.size());
    _loadReport = report;
    return report;
}

std::optional<GameItem> ItemDatabase::ParseLine(std::string_view line, int id,
                                                std::string& error) const {
    // The fields are image number, item type, ball type, name and then the boosts. The count check
    // also keeps subspan(4) in range: a line of exactly four fields passes an empty span and
    // becomes an item without boosts. An image number that cannot be read becomes 0 and does not
    // reject the line.
    const std::vector<std::string_view> fields = Split(line, ',');
    if (fields.size() < 4) {
        error = fmt::format("{} fields where at least 4 are needed", fields.size());
        return std::nullopt;
    }
    const std::optional<ItemType> type = ParseItemType(fields[1]);
    if (!type) {
        error = fmt::format("unknown item type \"{}\"", fields[1]);
        return std::nullopt;
    }
    const std::optional<BallType> ballType = ParseBallType(fields[2]);
    if (!ballType) {
        error = fmt::format("unknown ball type \"{}\"", fields[2]);
        return std::nullopt;
    }
    std::optional<std::vector<SkillBoost>> boosts =
        ParseSkillBoosts(std::span(fields).subspan(4), error);
    if (!boosts) {
        return std::nullopt;
    }
    return GameItem(*type, *ballType, id, ParseIntOrZero(fields[0]), std::string(fields[3]),
                    std::move(*boosts));
}

const GameItem* ItemDatabase::GetGameItemByID(int id) const {
    // IDs are line numbers, so the item with ID n is the n-th of the list.
    if (id >= 0 && static_cast<size_t>(id) < _gameItems.size()) {
        return &_gameItems[static_cast<size_t>(id)];
    }
    // insert reports whether the ID was new, so the warning and its bookkeeping share one step.
    // The set is mutable because this lookup is const.
    if (_reportedMissingIDs.insert(id).second) {
        engine::Log::Warning(fmt::format("No item found with id {}", id));
    }
    return nullptr;
}

// Collects pointers to the matching items first and then draws an index among them, so an item's
// chance depends on how many share its rarity: one in four when four do.
const GameItem* ItemDatabase::DecideReward(BallType rarity) const {
    std::vector<const GameItem*> candidates;
    for (const GameItem& item : _gameItems) {
        if (item.GetBallType() == rarity) {
            candidates.push_back(&item);
        }
    }
    if (candidates.empty()) {
        engine::Log::Warning(
            fmt::format("No item of ball type {} in the catalogue", BallTypeName(rarity)));
        return nullptr;
    }
    return candidates[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::optional<ItemType> ItemDatabase::ParseItemType(std::string_view text) {
    return ItemTypeFromName(text);
}

std::optional<BallType> ItemDatabase::ParseBallType(std::string_view text) {
    return BallTypeFromName(text);
}

std::optional<std::vector<SkillBoost>> ItemDatabase::ParseSkillBoosts(
    std::span<const std::string_view> fields, std::string& error) {
    std::vector<SkillBoost> boosts;
    for (std::string_view field : fields) {
        if (IsBlank(field)) {
            // The first blank field ends the list, so trailing commas do no harm, but a boost
            // behind a blank field is not read: "A +2", "", "B +1" yields the first alone.
            break;
        }
        std::optional<SkillBoost> boost = ParseSkillBoost(field, error);
        if (!boost) {
            return std::nullopt;
        }
        boosts.push_back(*boost);
    }
    return boosts;
}

}  // namespace cw
