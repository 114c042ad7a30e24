#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "economy/CloudSaveData.h"

namespace cw {

// The JSON form of the cloud account data: a CloudSaveData is an object with its field names as
// keys ({"SalaryCapIncrease":0.2,"GemAmount":12,"Inventory":[{"ItemID":3,...}]}).

// What reading a stored account record came to.
struct CloudSaveDataRead {
    std::optional<CloudSaveData> record;
    // Whether the record carried an inventory list; one without keeps the wallet's inventory.
    bool hasInventory = false;
    // Why the text is not an account record, naming the source and the line or the field.
    std::string error;

    bool Ok() const { return record.has_value(); }
};

std::string CloudSaveDataToJson(const CloudSaveData& record);

// Reads an account record. Fields that are missing or null keep their defaults and unknown
// fields are ignored, so records of older and newer versions of the game still load; a field of
// the wrong type or out of range makes the whole text unusable. Amounts are whole numbers in the
// 32-bit range; an inventory entry has an item ID of 0 or more, 0 or more games remaining and an
// amount of 1 or more; the salary-cap increase is a finite number of 0 or more.
CloudSaveDataRead ReadCloudSaveData(std::string_view text, std::string_view source);

// Parses `text` into `value`. The JSON library reports a malformed text by exception; it stops
// here and becomes false with "<source>:<line>: ..." in `error`.
bool ParseCloudJson(std::string_view text, std::string_view source, nlohmann::json& value,
                    std::string& error);

}  // namespace cw
