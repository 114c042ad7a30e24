#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game logic must stay playable, testable and fuzzable without a toolkit, so only the
// screens folders and the Qt host may include Qt headers.
bool MayUseQt(const fs::path& relative) {
    const std::string path = relative.generic_string();
    return path.find("/screens/") != std::string::npos || path.rfind("app/game/", 0) == 0 ||
           path.rfind("tests/", 0) == 0 || path.rfind("build", 0) == 0 ||
           path.rfind("tools/", 0) == 0;
}

TEST(Layering, NoLogicFileIncludesAQtHeader) {
    const fs::path root = COURTWISE_SOURCE_DIR;
    const std::regex qtInclude(R"(#\s*include\s*[<"](Q[A-Z]\w*|Qt\w*/))");
    std::vector<std::string> offenders;
    for (const char* folder : {"engine", "core", "model", "season", "sim", "offseason",
                               "persistence", "economy", "services", "ui", "app"}) {
        if (!fs::exists(root / folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
                continue;
            }
            const fs::path relative = fs::relative(entry.path(), root);
            if (MayUseQt(relative)) {
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (std::regex_search(line, qtInclude)) {
                    offenders.push_back(relative.generic_string() + ": " + line);
                }
            }
        }
    }
    EXPECT_TRUE(offenders.empty()) << "Qt headers outside the screens:\n"
                                   << [&] {
                                          std::string all;
                                          for (const auto& o : offenders) {
                                              all += o + "\n";
                                          }
                                          return all;
                                      }();
}

// The logic folders from the bottom layer up. A folder may include the folders below it; the
// includes that go up are allowed only for the files named in kUpwardIncludes.
const std::vector<std::string> kLayerOrder = {"engine",      "services", "model",     "core",
                                              "season",      "sim",      "offseason", "economy",
                                              "persistence", "ui"};

// The toolkit-free screen layer that systems use to open screens and show the doors and the
// banner. Every logic folder may include these headers of ui/; the rest of ui/ (team selection,
// the screen models) sits on top of the logic.
const std::set<std::string> kNavigationHeaders = {
    "ui/Canvas.h",       "ui/CanvasKey.h",        "ui/ISettable.h",          "ui/Navigation.h",
    "ui/Notification.h", "ui/NotificationType.h", "ui/TransitionAnimation.h"};

struct UpwardInclude {
    std::string file;    // the including file, or a folder prefix ending in '/'
    std::string folder;  // the folder above it that it includes
    const char* why;
};

// Includes against the layer order that are allowed, each for the named file only.
const std::vector<UpwardInclude> kUpwardIncludes = {
    // The service systems are systems of the start-up scene: they reach the hub (and the
    // rewarded adverts) through the game context, as every system does.
    {"services/AdsInitializer.cpp", "core", "a system reaches the others through the context"},
    {"services/RemoteConfigManager.cpp", "core", "a system reaches the hub through the context"},
    {"services/RewardedAdsManager.cpp", "core", "a system reaches the hub through the context"},
    {"services/ServicesInitializing.cpp", "core", "a system reaches the hub through the context"},
    // The start-up scene is the composition root: it creates every system.
    {"core/GameScene.", "season", "the scene creates every system"},
    {"core/GameScene.", "offseason", "the scene creates every system"},
    {"core/GameScene.", "economy", "the scene creates every system"},
    {"core/GameScene.", "persistence", "the scene creates every system"},
    {"core/GameScene.", "ui", "the scene creates every system"},
    {"core/GameContext.cpp", "season", "the context answers whose team it is from the league"},
    {"core/GameContext.cpp", "offseason", "a match day carries the hired staff's boosts"},
    // The configuration names the shipped schedule generator and match simulator.
    {"core/Config.cpp", "season", "the configuration builds the shipped schedule generator"},
    {"core/Config.cpp", "sim", "the configuration builds the shipped match simulator"},
    // The game state drives the season flow and holds the wallet's items, as designed.
    {"core/GameManager.", "season", "the game state moves the season on"},
    {"core/GameManager.", "economy", "the game state holds the wallet and the owned items"},
    {"core/GameManager.cpp", "ui", "the game state announces a start through team selection"},
    // The records carry operations the game's design gives them, which ask the systems: a
    // player's items, scouting and trade asset, a team's picks, the free agency on release.
    // Moving those operations into the systems would change the records' interface.
    {"model/Player.", "core", "a player reads the configuration and the game state"},
    {"model/Player.", "economy", "a player carries his equipped items"},
    {"model/Player.", "offseason", "a player is a trade asset, scouted and boosted by staff"},
    {"model/Player.cpp", "season", "a player's season records are of league matches"},
    {"model/Team.", "core", "a team reads the configuration and the game state"},
    {"model/Team.cpp", "offseason", "a team holds draft picks and releases to free agency"},
    {"model/Team.cpp", "season", "a team finds its matches in the league"},
    {"model/Contract.cpp", "core", "a contract reads the configured lengths"},
    {"model/Extensions.cpp", "offseason", "the shared texts name draft picks"},
    // The season's start hands out the next draft's picks.
    {"season/LeagueSystem.cpp", "offseason", "the new season hands out draft picks"},
    // These steps save the game when they end, as the game's design asks.
    {"offseason/DraftSystem.cpp", "persistence", "the draft saves when it ends"},
    {"offseason/FreeAgents.cpp", "persistence", "a signing saves the game"},
    {"economy/ChecklistView.cpp", "persistence", "the new season saves the game"},
};

// A screen model (`<folder>/<Name>Model.{h,cpp}`) decides what a screen shows through the game
// context: it sits on top of the logic and may include any logic folder. Nothing in the logic
// below the models includes one, except where named here.
bool IsScreenModel(const std::string& file) {
    const std::string name = fs::path(file).stem().string();
    return name.size() > 5 && name.compare(name.size() - 5, 5, "Model") == 0;
}

const std::vector<UpwardInclude> kModelIncludes = {
    {"persistence/CloudSaveManager.cpp", "economy/OfficeTabModel.h",
     "the cloud timer listens to the free spin, an event the design gives the office screen"},
};

int LayerOf(const std::string& folder) {
    const auto found = std::find(kLayerOrder.begin(), kLayerOrder.end(), folder);
    return found == kLayerOrder.end() ? -1 : static_cast<int>(found - kLayerOrder.begin());
}

bool IsAllowedUpward(const std::string& file, const std::string& folder) {
    return std::any_of(kUpwardIncludes.begin(), kUpwardIncludes.end(),
                       [&](const UpwardInclude& allowed) {
                           return allowed.folder == folder && file.rfind(allowed.file, 0) == 0;
                       });
}

TEST(Layering, LogicFoldersIncludeOnlyTheLayersBelowThem) {
    const fs::path root = COURTWISE_SOURCE_DIR;
    const std::regex include(R"re(^\s*#\s*include\s*"(([a-z]+)/[^"]+)")re");
    std::vector<std::string> offenders;
    for (const std::string& folder : kLayerOrder) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            const fs::path relative = fs::relative(entry.path(), root);
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp") || MayUseQt(relative)) {
                continue;
            }
            const std::string file = relative.generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, match, include)) {
                    continue;
                }
                const std::string target = match[2];
                const std::string header = match[1];
                if (IsScreenModel(header) && !IsScreenModel(file)) {
                    const bool allowed = std::any_of(
                        kModelIncludes.begin(), kModelIncludes.end(), [&](const UpwardInclude& a) {
                            return a.file == file && a.folder == header;
                        });
                    if (!allowed) {
                        offenders.push_back(file + " includes the screen model " + header);
                    }
                    continue;
                }
                const int targetLayer = LayerOf(target);
                if (IsScreenModel(file) || targetLayer <= LayerOf(folder) ||
                    kNavigationHeaders.contains(header) || IsAllowedUpward(file, target)) {
                    continue;
                }
                offenders.push_back(file + " includes " + header);
            }
        }
    }
    std::string all;
    for (const std::string& offender : offenders) {
        all += offender + "\n";
    }
    EXPECT_TRUE(offenders.empty()) << "Includes against the layer order (move the code, pass the "
                                      "dependency in, or name the file in kUpwardIncludes with "
                                      "the reason):\n"
                                   << all;
}

// Every allowance is still needed: one that no file uses any more is taken out of the table.
TEST(Layering, EveryUpwardAllowanceIsStillUsed) {
    const fs::path root = COURTWISE_SOURCE_DIR;
    for (const UpwardInclude& allowed : kUpwardIncludes) {
        bool used = false;
        const std::string folder = allowed.file.substr(0, allowed.file.find('/'));
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string file = fs::relative(entry.path(), root).generic_string();
            if (!entry.is_regular_file() || file.rfind(allowed.file, 0) != 0) {
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            while (!used && std::getline(in, line)) {
                used = line.rfind("#include \"" + allowed.folder + "/", 0) == 0 &&
                       !kNavigationHeaders.contains(line.substr(10, line.find('"', 10) - 10));
            }
        }
        EXPECT_TRUE(used) << allowed.file << " -> " << allowed.folder << " (" << allowed.why << ")";
    }
}

}  // namespace
