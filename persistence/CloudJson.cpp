/*
 * Turns the account record into JSON text and back by running two visitors over the record's own
 * Fields method: one collects values into a JSON object, the other fills the fields from one.
 * Reading goes through four gates in order: the text parses, its top level is an object, each
 * field has a usable type, and the values obey the range rules. All nested readers share one error
 * string. The first failure written there stops further reading, so a caller gets either a
 * complete record or a single message, never a half-filled record.
 */
#include "persistence/CloudJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "engine/AuthoredJson.h"
#include "engine/BoundedJson.h"

namespace cw {

namespace {

// A float written through double would carry its binary tail (0.2f as 0.20000000298023224);
// its shortest decimal form reads back as the same float.
nlohmann::ordered_json ShortestNumber(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Stays the plainly widened float if the conversion to text fails.
    double shortest = value;
    if (error == std::errc()) {
        std::from_chars(buffer, end, shortest);
    }
    return shortest;
}

// Writes a record's fields under their own names.
class FieldWriter {
public:
    // The ordered object keeps keys in insertion order, so the text lists fields in the order
    // Fields visits them.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();

    // Fields hands out mutable references because the reader assigns through the same calls; this
    // class only reads them.
    void operator()(const char* name, int& value) { object[name] = value; }
    void operator()(const char* name, float& value) { object[name] = ShortestNumber(value); }
    template <class Record>
    void operator()(const char* name, std::vector<Record>& records) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (Record& record : records) {
            // Each element gets its own writer, so its keys land in a separate object. An empty
            // vector is still written as [], which reads back as a list that is present.
            FieldWriter writer;
            record.Fields(writer);
            array.push_back(std::move(writer.object));
        }
        object[name] = std::move(array);
    }
};

// Gives the number as an int, or nothing when it is no number, has a fraction or does not fit.
std::optional<int> WholeNumber(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // The library keeps unsigned integers apart from signed ones. Read as int64_t,
        // 18446744073709551615 would wrap to -1 and pass the range check, so it is compared as
        // unsigned first.
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            return number <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                       ? std::optional<int>(static_cast<int>(number))
                       : std::nullopt;
        }
        const auto number = value.get<int64_t>();
        return number >= std::numeric_limits<int>::min() &&
                       number <= std::numeric_limits<int>::max()
                   ? std::optional<int>(static_cast<int>(number))
                   : std::nullopt;
    }
    // A number written with a point or exponent still counts when it is whole: 12.0 gives 12, 12.5
    // gives nothing. The range is tested before the cast because converting an out-of-range double
    // to int is undefined.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        return std::isfinite(number) && std::trunc(number) == number &&
                       number >= std::numeric_limits<int>::min() &&
                       number <= std::numeric_limits<int>::max()
                   ? std::optional<int>(static_cast<int>(number))
                   : std::nullopt;
    }
    return std::nullopt;
}

// Integers are accepted too, so a stored 1 reads as 1.0f.
std::optional<float> FiniteFloat(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    // Checked in double first: a value beyond the float range must not be narrowed.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// Fills a record's fields from the members of the same names. The first field that cannot be
// read stops the reading and says why in `error`, with its path in the record.
class FieldReader {
public:
    // The reader keeps references to `object` and `error`, so both must outlive it. `path` is
    // empty for the top-level record.
    FieldReader(const nlohmann::json& object, std::string path, std::string& error)
        : _object(object), _path(std::move(path)), _error(error) {}

    void operator()(const char* name, int& value) {
        if (const nlohmann::json* member = Member(name)) {
            Assign(name, WholeNumber(*member), value, "a whole number in the 32-bit range");
        }
    }
    void operator()(const char* name, float& value) {
        if (const nlohmann::json* member = Member(name)) {
            Assign(name, FiniteFloat(*member), value, "a finite number");
        }
    }
    template <class Record>
    void operator()(const char* name, std::vector<Record>& records) {
        const nlohmann::json* member = Member(name);
        if (member == nullptr) {
            return;
        }
        if (!member->is_array()) {
            Fail(name, "must be a list");
            return;
        }
        // Elements are gathered in a local list and moved over only when all of them were read, so
        // a failure leaves the field's earlier content in place.
        std::vector<Record> read;
        // A nested reader reports through the same `_error`, so testing it here ends the loop
        // after the first bad element.
        for (size_t i = 0; i < member->size() && _error.empty(); ++i) {
            // For the third inventory entry this is "Inventory[2]"; the nested reader extends it
            // to names such as "Inventory[2].ItemID".
            const std::string path = fmt::format("{}[{}]", FieldPath(name), i);
            if (!(*member)[i].is_object()) {
                _error = path + " must be an object";
                break;
            }
            // Starts from the record's defaults, which remain for members the element lacks.
            Record record;
            FieldReader reader((*member)[i], path, _error);
            record.Fields(reader);
            read.push_back(std::move(record));
        }
        if (_error.empty()) {
            records = std::move(read);
        }
    }

private:
    // The member of that name, or nullptr when it is absent, null, or reading has failed.
    const nlohmann::json* Member(const char* name) const {
        // Fields goes on visiting the remaining fields after a failure. This check turns those
        // visits into no-ops, which also keeps the first message from being overwritten.
        if (!_error.empty()) {
            return nullptr;
        }
        const auto found = _object.find(name);
        return found == _object.end() || found->is_null() ? nullptr : &*found;
    }
    template <class T>
    void Assign(const char* name, const std::optional<T>& read, T& field, const char* expected) {
        // An empty `read` means the member was present but unusable; the field then keeps its
        // value.
        if (read) {
            field = *read;
        } else {
            Fail(name, std::string("must be ") + expected);
        }
    }
    void Fail(const char* name, const std::string& reason) {
        _error = FieldPath(name) + " " + reason;
    }
    std::string FieldPath(const char* name) const {
        return _path.empty() ? std::string(name) : _path + "." + name;
    }

    const nlohmann::json& _object;
    std::string _path;
    std::string& _error;
};

// The rules a record must meet beyond its field types; empty when it meets them.
// The account's numbers are added to as the game goes on (gems won, cap increases bought, an
// item's stock); a stored value near the end of its type would overflow at the next gain.
constexpr int kMostGems = 1'000'000'000;
constexpr float kMostSalaryCapIncrease = 1'000'000'000.0f;
// Also the ceiling for item IDs and games remaining, not just for amounts.
constexpr int kMostItemCount = 1'000'000;

// Returns the first broken rule. It runs on a record whose fields were all read, so it checks
// values only.
std::string RuleBroken(const CloudSaveData& record) {
    if (record.SalaryCapIncrease < 0.0f) {
        return "SalaryCapIncrease must not be negative";
    }
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // refused as well.
    if (!(record.SalaryCapIncrease <= kMostSalaryCapIncrease)) {
        return fmt::format("SalaryCapIncrease must not be above {}", kMostSalaryCapIncrease);
    }
    if (record.GemAmount < 0 || record.GemAmount > kMostGems) {
        return fmt::format("GemAmount must be between 0 and {}", kMostGems);
    }
    for (size_t i = 0; i < record.Inventory.size(); ++i) {
        const CloudInventoryItem& item = record.Inventory[i];
        const std::string path = fmt::format("Inventory[{}]", i);
        if (item.ItemID < 0) {
            return path + ".ItemID must not be negative";
        }
        if (item.GamesRemaining < 0) {
            return path + ".GamesRemaining must not be negative";
        }
        if (item.AmountInInventory < 1) {
            return path + ".AmountInInventory must be 1 or more";
        }
        // The lower bounds are already checked, so one test covers the upper bound of all three
        // numbers: 1,000,000 passes and 1,000,001 does not.
        if (item.ItemID > kMostItemCount || item.GamesRemaining > kMostItemCount ||
            item.AmountInInventory > kMostItemCount) {
            return fmt::format("{} holds a number above {}", path, kMostItemCount);
        }
    }
    return {};
}

}  // namespace

std::string CloudSaveDataToJson(const CloudSaveData& record) {
    // The visitor takes non-const references, so a copy is visited instead of the caller's const
    // record.
    CloudSaveData copy = record;
    FieldWriter writer;
    copy.Fields(writer);
    return writer.object.dump();
}

CloudSaveDataRead ReadCloudSaveData(std::string_view text, std::string_view source) {
    CloudSaveDataRead result;
    nlohmann::json object;
    if (!ParseCloudJson(text, source, object, result.error)) {
        return result;
    }
    if (!object.is_object()) {
        result.error = fmt::format("{}:1: the account record must be a JSON object", source);
        return result;
    }
    CloudSaveData record;
    std::string error;
    FieldReader reader(object, "", error);
    record.Fields(reader);
    // The rules are tested only after a full read; otherwise a default left by a failed field
    // could be judged in place of the real fault.
    if (error.empty()) {
        error = RuleBroken(record);
    }
    if (!error.empty()) {
        // Puts the source before the field path, as in "player_data: Inventory[0].ItemID must not
        // be negative".
        result.error = fmt::format("{}: {}", source, error);
        return result;
    }
    // The filled record cannot tell a missing list from an empty one, so the JSON is asked again:
    // "Inventory":[] sets the flag, while null or no member leaves it false.
    const auto inventory = object.find("Inventory");
    result.hasInventory = inventory != object.end() && !inventory->is_null();
    // Set last, because Ok() is true as soon as a record is present.
    result.record = std::move(record);
    return result;
}

bool ParseCloudJson(std::string_view text, std::string_view source, nlohmann::json& value,
                    std::string& error) {
    // A returned fault means failure; without one, `error` is left untouched.
    if (const std::optional<engine::JsonFault> fault = engine::ParseBoundedJson(text, value)) {
        error = fmt::format("{}:{}: not valid JSON ({})", source, fault->line, fault->reason);
        return false;
    }
    return true;
}

}  // namespace cw
