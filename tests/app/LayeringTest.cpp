#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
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

}  // namespace
