#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "economy/BallType.h"
#include "economy/GameItem.h"
#include "economy/ItemType.h"
#include "economy/SkillBoost.h"
#include "engine/Component.h"

namespace cw {

class GameContext;

// What building the catalogue came to: how many items it holds and, when a line stopped it, why
// (naming the file and the line).
struct ItemFileReport {
    int ItemCount = 0;
    std::string Error;

    bool Complete() const { return Error.empty(); }
};

// The catalogue of every equipment item, read once from the item file named by the
// configuration. An item's ID is its line number in that file, counted from 0.
class ItemDatabase final : public engine::SingletonComponent<ItemDatabase> {
public:
    explicit ItemDatabase(GameContext& context);

    // Builds the catalogue from the configured item file unless it was built already (tests
    // build it from a text of their own before the first frame).
    void Start() override;

    // Reads the item file named by the configuration's ItemFile.
    ItemFileReport InitializeItemDatabase();
    // Builds the catalogue from the text of an item file; `fileName` names it in the log.
    ItemFileReport InitializeItemDatabase(std::string_view text, const std::string& fileName);

    // The item with that ID, or nullptr (with a warning) when the catalogue has none.
    const GameItem* GetGameItemByID(int id) const;
    // A uniformly drawn item of the given rarity, or nullptr (with a warning, and without a
    // draw) when the catalogue has none of it.
    const GameItem* DecideReward(BallType rarity) const;

    const std::vector<GameItem>& GetGameItems() const { return _gameItems; }
    bool IsInitialized() const { return _initialized; }
    // What the last reading of an item file found.
    const ItemFileReport& GetLoadReport() const { return _loadReport; }

    // Field parsers of the item file; each returns nothing for a malformed field.
    static std::optional<ItemType> ParseItemType(std::string_view text);
    static std::optional<BallType> ParseBallType(std::string_view text);
    // Parses the boost fields (the fifth field of a line onwards) up to the first blank one.
    // On a malformed field it returns nothing and says why in `error`.
    static std::optional<std::vector<SkillBoost>> ParseSkillBoosts(
        std::span<const std::string_view> fields, std::string& error);

private:
    std::optional<GameItem> ParseLine(std::string_view line, int id, std::string& error) const;

    GameContext& _context;
    std::vector<GameItem> _gameItems;
    bool _initialized = false;
    ItemFileReport _loadReport;
    // A missing ID is asked for again at every skill read of a match; one line per ID is enough.
    mutable std::set<int> _reportedMissingIDs;
};

}  // namespace cw
