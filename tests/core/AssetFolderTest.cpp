/*
 * Builds miniature folder trees on disk and checks which asset folder FindAssetFolder settles on:
 * the one from the command line, the one installed beside the executable, or the source tree's
 * own. SetUp creates two complete folders, Search describes them as an AssetSearch, and a test
 * then alters the search or the files before asking for a result. The error text is tested as
 * closely as the outcome, because it has to tell the user which folder or file is at fault. The
 * last test leaves the fixture and runs the same search on the real assets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/AssetFolder.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// A machine in miniature: an install prefix, a source tree with its assets and a build folder.
class AssetFolderTest : public ::testing::Test {
protected:
    // Clears the root first, since a run that was cut short may have left a folder with files
    // already removed. Both asset folders are filled for the game, whose list also covers the
    // logos. The executables named by the tests are not created, so the search has to work from
    // their paths alone.
    void SetUp() override {
        fs::remove_all(_root);
        MakeFolder(_root / "prefix" / "share" / "courtwise", AssetUse::Game);
        MakeFolder(_root / "source" / "assets", AssetUse::Game);
        fs::create_directories(_root / "prefix" / "bin");
        fs::create_directories(_root / "build");
        fs::create_directories(_root / "copied");
    }
    void TearDown() override { fs::remove_all(_root); }

    // Takes its entries from RequiredAssets, so the miniature follows the list the search itself
    // checks. An entry with an extension, such as Data/league.txt, becomes a small file; one
    // without becomes a folder, so a required file lacking an extension would be created wrongly
    // here.
    static void MakeFolder(const fs::path& folder, AssetUse use) {
        for (const std::string& required : RequiredAssets(use)) {
            const fs::path path = folder / required;
            if (path.has_extension()) {
                fs::create_directories(path.parent_path());
                // The temporary stream is closed at the end of this statement, so the file is
                // complete before the search looks for it.
                std::ofstream(path) << "x";
            } else {
                fs::create_directories(path);
            }
        }
    }

    AssetSearch Search(const fs::path& executable, AssetUse use = AssetUse::Simulator) const {
        AssetSearch search;
        search.executablePath = executable.string();
        // Relative to the executable's folder: prefix/bin leads to prefix/share/courtwise, while
        // build leads to a share folder that does not exist under the root.
        search.installedFromBin = "../share/courtwise";
        search.buildFolder = (_root / "build").string();
        search.sourceAssets = (_root / "source" / "assets").string();
        search.use = use;
        return search;
    }

    std::string Installed() const { return (_root / "prefix" / "share" / "courtwise").string(); }
    std::string Source() const { return (_root / "source" / "assets").string(); }

    // One folder per test: CTest runs the tests of this file side by side.
    const fs::path _root = fs::path(COURTWISE_TEST_OUTPUT_DIR) / "asset-folder" /
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(AssetFolderTest, TheFirstCandidateThatExistsIsTaken) {
    struct Case {
        const char* name;
        fs::path executable;
        std::string commandLine;
        std::string expected;
    };
    // The dot-path row has the parent "build/.", which differs from the build folder as text but
    // names the same place, so a plain string comparison would miss it.
    const Case cases[] = {
        {"installed: the data folder next to bin", _root / "prefix/bin/courtwise-sim", "",
         Installed()},
        {"build folder: the source tree's assets", _root / "build/courtwise-sim", "", Source()},
        {"build folder named through a dot path", _root / "build/./courtwise-sim", "", Source()},
        {"--assets wins over the installed folder", _root / "prefix/bin/courtwise-sim", Source(),
         Source()},
    };
    for (const Case& c : cases) {
        AssetSearch search = Search(c.executable);
        search.commandLineFolder = c.commandLine;
        const AssetFolderResult found = FindAssetFolder(search);
        EXPECT_TRUE(found.Ok()) << c.name << ": " << found.error;
        // Both sides are normalised because the result may still read
        // prefix/bin/../share/courtwise, which names the expected folder in another spelling.
        EXPECT_EQ(fs::path(found.folder).lexically_normal(),
                  fs::path(c.expected).lexically_normal())
            << c.name;
    }
}

TEST_F(AssetFolderTest, ACopiedBuildExecutableDoesNotPlayFromTheSourceTree) {
    // The source assets are complete on disk, so this fails only because "copied" is not the build
    // folder and has no share folder next to it.
    const AssetFolderResult found = FindAssetFolder(Search(_root / "copied" / "courtwise-sim"));
    ASSERT_FALSE(found.Ok());
    EXPECT_THAT(found.error, AllOf(HasSubstr("No asset folder found"), HasSubstr("share/courtwise"),
                                   HasSubstr("--assets DIR"), Not(HasSubstr(Source()))));
}

TEST_F(AssetFolderTest, AFolderGivenOnTheCommandLineIsTheOnlyCandidate) {
    AssetSearch search = Search(_root / "prefix/bin/courtwise-sim");
    // The installed folder beside this executable is complete, so a success here would mean that
    // the search had fallen back to it.
    search.commandLineFolder = (_root / "nowhere").string();
    const AssetFolderResult found = FindAssetFolder(search);
    ASSERT_FALSE(found.Ok());
    EXPECT_THAT(found.error, AllOf(HasSubstr(search.commandLineFolder), HasSubstr("--assets")));
}

TEST_F(AssetFolderTest, AnIncompleteFolderNamesEveryMissingFileAndIsNotReplacedByAnother) {
    fs::remove(_root / "prefix/share/courtwise/Data/league.txt");
    fs::remove(_root / "prefix/share/courtwise/Names/last_names.txt");
    fs::remove_all(_root / "prefix/share/courtwise/Pictures/Logos");

    // Search defaults to the simulator, so the removed logos must stay out of the message although
    // they are gone from the disk.
    const AssetFolderResult simulator = FindAssetFolder(Search(_root / "prefix/bin/courtwise-sim"));
    ASSERT_FALSE(simulator.Ok());
    EXPECT_THAT(simulator.error, AllOf(HasSubstr(Installed()),
                                       HasSubstr("missing Data/league.txt, "
                                                 "Names/last_names.txt"),
                                       Not(HasSubstr("Pictures"))));

    // The game draws the logos, so it misses them too.
    const AssetFolderResult game =
        FindAssetFolder(Search(_root / "prefix/bin/courtwise", AssetUse::Game));
    ASSERT_FALSE(game.Ok());
    EXPECT_THAT(game.error, HasSubstr("Pictures/Logos"));
}

TEST_F(AssetFolderTest, TheSimulatorNeedsNoPictures) {
    fs::remove_all(_root / "prefix/share/courtwise/Pictures");
    EXPECT_TRUE(FindAssetFolder(Search(_root / "prefix/bin/courtwise-sim")).Ok());
    EXPECT_FALSE(FindAssetFolder(Search(_root / "prefix/bin/courtwise", AssetUse::Game)).Ok());
}

// The list of what a complete folder holds matches the folder we ship.
TEST(ShippedAssetFolderTest, TheShippedAssetsAreCompleteForTheGame) {
    AssetSearch search;
    // No executable or build folder is set, so the outcome depends on this folder alone.
    search.commandLineFolder = COURTWISE_ASSET_DIR;
    search.use = AssetUse::Game;
    const AssetFolderResult found = FindAssetFolder(search);
    EXPECT_TRUE(found.Ok()) << found.error;
}

}  // namespace
}  // namespace cw
