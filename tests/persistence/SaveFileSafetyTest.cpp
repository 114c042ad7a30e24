#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "persistence/LocalSaveData.h"
#include "persistence/SaveFileSystem.h"
#include "persistence/SaveTestSupport.h"

namespace cw {
namespace {

using ::testing::HasSubstr;
using testing::ReadFile;
using testing::SaveRun;
using testing::TemporaryDataDirectory;

class SaveFileSafetyTest : public ::testing::Test {
protected:
    std::string Slot() const { return data.File("courtwise_0"); }
    std::filesystem::path Outside() const {
        return std::filesystem::path(data.Folder()).parent_path() /
               (std::filesystem::path(data.Folder()).filename().string() + "_outside");
    }
    void TearDown() override { std::filesystem::remove(Outside()); }

    TemporaryDataDirectory data;
};

struct WriteOutcome {
    bool written = false;
    std::string error;
};

// Two saves of the same slot at the same moment (two windows, or the game and the simulator):
// whatever the interleaving, the slot ends as one whole save, and each writer's answer is true.
// A writer that reports success left its own save in place at that moment; one that lost says
// so and its save is not what the slot holds.
TEST_F(SaveFileSafetyTest, TwoWritersToOneSlotLeaveOneWholeSaveAndTellTheTruth) {
    std::string early;
    std::string later;
    {
        SaveRun run;
        run.StartNewGame();
        early = run.Snapshot();
        run.play.Advance();
        later = run.Snapshot();
    }
    ASSERT_NE(early, later);

    constexpr int kRaces = 150;
    int lost = 0;
    for (int race = 0; race < kRaces; ++race) {
        // Trailing blanks make each race's two saves unlike every other's, and JSON allows them.
        const std::string blanks(static_cast<size_t>(race), ' ');
        const std::string texts[2] = {early + blanks, later + blanks};
        WriteOutcome outcomes[2];
        std::latch start(2);
        std::vector<std::thread> writers;
        for (int w = 0; w < 2; ++w) {
            writers.emplace_back([&, w] {
                start.arrive_and_wait();
                outcomes[w].written =
                    engine::WriteWholeFileAtomically(Slot(), texts[w], outcomes[w].error);
            });
        }
        for (std::thread& writer : writers) {
            writer.join();
        }
        const std::string slot = ReadFile(Slot());
        ASSERT_TRUE(slot == texts[0] || slot == texts[1]) << "race " << race;
        const int holder = slot == texts[0] ? 0 : 1;
        EXPECT_TRUE(outcomes[holder].written) << "race " << race << ": " << outcomes[holder].error;
        if (!outcomes[1 - holder].written) {
            ++lost;
            EXPECT_THAT(outcomes[1 - holder].error,
                        HasSubstr("another save to the same file is being written"));
        }
        const LocalSaveRead read = ReadLocalSave(slot, Slot());
        ASSERT_TRUE(read.Ok()) << "race " << race << ": " << read.error;
    }
    RecordProperty("LostRaces", lost);
    // No temporary file of either writer is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(data.Folder())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
    SaveRun next;
    next.ReadStartUpLeague();
    EXPECT_TRUE(next.Saves().LoadGame(Slot()).Loaded());
}

// The names of the temporary files in the data directory, sorted.
std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".tmp") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A writer still at work on the slot: it holds the slot's turn as long as it lives.
class WriterAtWork {
public:
    explicit WriterAtWork(const std::string& slot)
        : _fd(::open((slot + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        EXPECT_GE(_fd, 0);
        EXPECT_EQ(::flock(_fd, LOCK_EX | LOCK_NB), 0);
    }
    ~WriterAtWork() { ::close(_fd); }
    WriterAtWork(const WriterAtWork&) = delete;
    WriterAtWork& operator=(const WriterAtWork&) = delete;

private:
    int _fd;
};

// The race above cannot tell a lost race from one that never overlapped. Here the overlap is
// certain: the winner is at work on the slot when the second writer comes, and the second says
// that it did not write, whether it is the file writer itself or the game's save; the slot
// keeps the winner's whole save.
TEST_F(SaveFileSafetyTest, TheSecondWriterOfABusySlotReportsFailureAndTheWinnersSaveStays) {
    SaveRun run;
    run.StartNewGame();
    const std::string winner = run.SaveTo(Slot());
    run.play.Advance();
    const std::string second = run.Snapshot();
    ASSERT_NE(second, winner);

    struct Case {
        const char* name;
        std::function<std::string()> write;  // the error the second writer reports
    };
    const Case cases[] = {
        {"the file writer",
         [&] {
             std::string error;
             EXPECT_FALSE(engine::WriteWholeFileAtomically(Slot(), second, error));
             return error;
         }},
        {"the game's save",
         [&] {
             const SaveResult saved = run.Saves().SaveGame();
             EXPECT_FALSE(saved.Ok());
             return saved.error;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        {
            const WriterAtWork winnerAtWork(Slot());
            error = c.write();
        }
        EXPECT_THAT(error, HasSubstr("another save to the same file is being written"));
        EXPECT_EQ(ReadFile(Slot()), winner);
        EXPECT_THAT(Temporaries(data.Folder()), ::testing::IsEmpty());
    }
}

// A folder or a link planted where the slot's lock file goes blocks every save of the slot; the
// player is told what to take away, and once it is gone the next save is written.
TEST_F(SaveFileSafetyTest, SomethingInPlaceOfTheLockFileIsNamedForThePlayerToRemove) {
    SaveRun run;
    run.StartNewGame();
    const std::string before = run.SaveTo(Slot());
    run.play.Advance();
    const std::string lock = Slot() + ".lock";
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(lock); }},
        {"a link", [&] { std::filesystem::create_symlink(data.File("elsewhere"), lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(lock);
        c.plant();
        const SaveResult saved = run.Saves().SaveGame();
        EXPECT_FALSE(saved.Ok());
        EXPECT_THAT(saved.error, HasSubstr("remove " + lock + " and save again"));
        EXPECT_EQ(run.play.Scene().Notifications().GetText(),
                  "Game was not saved: " + lock + " is in the way. Remove it and save again.");
        EXPECT_EQ(ReadFile(Slot()), before);
        EXPECT_FALSE(std::filesystem::exists(data.File("elsewhere")));
    }
    std::filesystem::remove(lock);
    EXPECT_TRUE(run.Saves().SaveGame().Ok());
}

// A write that fails after its temporary file was made takes that file away again, and the
// slot holds what it held before.
TEST_F(SaveFileSafetyTest, AFailedWriteLeavesNoTemporaryFileBehind) {
    const std::string before = "{\"before\": true}";
    testing::WriteFile(Slot(), before);
    struct Case {
        const char* name;
        std::string target;
        std::function<void()> arrange;
        std::function<void()> restore;
    };
    struct rlimit sizeLimit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &sizeLimit), 0);
    const Case cases[] = {
        {"the rename is refused: the target is a folder", data.File("a_folder"),
         [&] { std::filesystem::create_directory(data.File("a_folder")); }, [] {}},
        // Past the limit the write itself fails (EFBIG), half written.
        {"the write runs past the file size limit", Slot(),
         [&] {
             std::signal(SIGXFSZ, SIG_IGN);
             struct rlimit small = sizeLimit;
             small.rlim_cur = 64;
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
         },
         [&] {
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &sizeLimit), 0);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        std::string error;
        const bool written =
            engine::WriteWholeFileAtomically(c.target, std::string(4096, ' ') + "{}", error);
        c.restore();
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.empty());
        EXPECT_THAT(Temporaries(data.Folder()), ::testing::IsEmpty());
        EXPECT_EQ(ReadFile(Slot()), before);
    }
}

// A writer that died (a crash, a power cut) leaves its temporary file behind. The next write
// of the slot clears those of writers no longer running and the one fixed name older versions
// used; a writer still running keeps its file, and other slots' files are not this write's.
TEST_F(SaveFileSafetyTest, TheNextWriteClearsTheTemporariesOfDeadWriters) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> leftBehind = {
        "courtwise_0." + dead + "-0-1a2b.tmp",   // a dead writer's
        "courtwise_0.tmp",                       // an older version's
        "courtwise_0." + alive + "-7-3c4d.tmp",  // a writer still at work
        "courtwise_1." + dead + "-0-5e6f.tmp",   // another slot's
    };
    for (const std::string& name : leftBehind) {
        testing::WriteFile(data.File(name), "{\"half\": ");
    }
    std::string error;
    ASSERT_TRUE(engine::WriteWholeFileAtomically(Slot(), "{}", error)) << error;
    EXPECT_EQ(ReadFile(Slot()), "{}");
    EXPECT_THAT(Temporaries(data.Folder()),
                ::testing::ElementsAre(leftBehind[2], leftBehind[3]));
}

// A link planted where the temporary file used to be made is never written through: the file
// it points to stays as it was, the slot becomes a save of its own, it loads, and the link is
// cleared away. (A slot that is itself a link out of the data directory is refused before any
// write.)
TEST_F(SaveFileSafetyTest, ALinkInPlaceOfTheTemporaryFileIsNotFollowed) {
    for (const std::string& planted : {Slot() + ".tmp"}) {
        SCOPED_TRACE(planted);
        testing::WriteFile(Outside().string(), "not for the game");
        std::filesystem::create_symlink(Outside(), planted);
        {
            SaveRun run;
            run.StartNewGame();
            run.SaveTo(Slot());
        }
        EXPECT_EQ(ReadFile(Outside().string()), "not for the game");
        EXPECT_FALSE(std::filesystem::is_symlink(Slot()));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Slot() + ".tmp")));
        SaveRun next;
        next.ReadStartUpLeague();
        const LoadResult loaded = next.Saves().LoadGame(Slot());
        EXPECT_TRUE(loaded.Loaded()) << loaded.error;
    }
}

// A slot that is a link is not read through either.
TEST_F(SaveFileSafetyTest, ASlotThatIsALinkIsNotLoaded) {
    {
        SaveRun first;
        first.StartNewGame();
        first.SaveTo(data.File("elsewhere"));
    }
    std::filesystem::create_symlink(data.File("elsewhere"), Slot());
    SaveRun run;
    run.ReadStartUpLeague();
    const LoadResult loaded = run.Saves().LoadGame(Slot());
    EXPECT_EQ(loaded.status, LoadResult::Status::Failed);
    EXPECT_THAT(loaded.error, HasSubstr(Slot() + ": the file is a link, which is not followed"));
}

// A file far larger than any save is refused from its size, before any of it is read.
TEST_F(SaveFileSafetyTest, AFileLargerThanAnySaveIsRefusedBeforeItIsRead) {
    testing::WriteFile(Slot(), "{");
    std::filesystem::resize_file(Slot(), kMostSaveBytes + 1);
    SaveRun run;
    run.ReadStartUpLeague();
    const std::string before = run.Snapshot();
    engine::LogCapture log;
    const LoadResult loaded = run.Saves().LoadGame(Slot());
    EXPECT_EQ(loaded.status, LoadResult::Status::Failed);
    EXPECT_THAT(loaded.error, HasSubstr(Slot() + ": the file holds 268435457 bytes, more than "
                                                 "the 268435456 bytes such a file may hold"));
    EXPECT_EQ(run.Snapshot(), before);
}

// A save whose reading runs out of memory is refused like any damaged save: the failure never
// leaves the load, and the running game is as it was.
class OutOfMemorySource final : public SaveSource {
public:
    size_t Read(char* buffer, size_t capacity, std::string&) override {
        if (_given) {
            throw std::bad_alloc();
        }
        _given = true;
        const std::string_view start = "{\"TeamID\":1,\"Teams\":[";
        const size_t count = std::min(capacity, start.size());
        std::copy_n(start.data(), count, buffer);
        return count;
    }

private:
    bool _given = false;
};

class OutOfMemoryFileSystem final : public SaveFileSystem {
public:
    bool Exists(const std::string&) const override { return true; }
    std::optional<std::string> ReadWholeFile(const std::string&) const override { return {}; }
    std::optional<std::string> ReadStart(const std::string&, size_t) const override { return {}; }
    std::unique_ptr<SaveSource> OpenSave(const std::string&, size_t, size_t& bytes,
                                         std::string&) const override {
        bytes = 1;
        return std::make_unique<OutOfMemorySource>();
    }
    bool WriteWholeFileAtomically(const std::string&, std::string_view, std::string&) override {
        return false;
    }
};

TEST_F(SaveFileSafetyTest, RunningOutOfMemoryWhileLoadingRefusesTheSave) {
    SaveRun run;
    run.StartNewGame();
    const std::string before = run.Snapshot();
    run.Saves().SetFileSystem(std::make_shared<OutOfMemoryFileSystem>());
    engine::LogCapture log;
    const LoadResult loaded = run.Saves().LoadGame(Slot());
    EXPECT_EQ(loaded.status, LoadResult::Status::Failed);
    EXPECT_THAT(loaded.error, HasSubstr(Slot() + ": the save needs more memory than is free"));
    EXPECT_TRUE(log.Contains(loaded.error));
    EXPECT_EQ(run.Snapshot(), before);
}

// A write that the system refuses says why, in the system's words.
TEST_F(SaveFileSafetyTest, AFailedWriteCarriesTheSystemsReason) {
    testing::WriteFile(data.File("not_a_folder"), "");
    std::string error;
    EXPECT_FALSE(engine::WriteWholeFileAtomically(data.File("not_a_folder/save"), "{}", error));
    EXPECT_THAT(error, HasSubstr("Not a directory"));
    EXPECT_THAT(error, ::testing::Not(HasSubstr("Success")));

    std::filesystem::create_directory(data.File("a_folder"));
    EXPECT_FALSE(engine::WriteWholeFileAtomically(data.File("a_folder"), "{}", error));
    EXPECT_THAT(error, HasSubstr("cannot replace " + data.File("a_folder") + ": Is a directory"));
}

// The save read piece by piece gives the same records as the text read at once, wherever the
// pieces break, so saves written before and after load alike.
class TinyPieces final : public SaveSource {
public:
    TinyPieces(std::string_view text, size_t piece) : _text(text), _piece(piece) {}
    size_t Read(char* buffer, size_t capacity, std::string&) override {
        const size_t count = std::min({capacity, _piece, _text.size()});
        std::copy_n(_text.data(), count, buffer);
        _text.remove_prefix(count);
        return count;
    }

private:
    std::string_view _text;
    size_t _piece;
};

TEST_F(SaveFileSafetyTest, ASaveReadInPiecesLoadsAsTheWholeText) {
    SaveRun run;
    run.StartNewGame();
    run.play.Advance();
    const std::string text = run.Snapshot();
    const LocalSaveRead whole = ReadLocalSave(text, "whole");
    ASSERT_TRUE(whole.Ok()) << whole.error;
    for (const size_t piece : {size_t{1}, size_t{7}, size_t{4096}}) {
        TinyPieces source(text, piece);
        LocalSaveRead read;
        ReadLocalSave(source, "pieces", read);
        ASSERT_TRUE(read.Ok()) << read.error;
        LocalSaveData copy = read.data;
        EXPECT_EQ(WriteLocalSave(copy).text, text) << "pieces of " << piece;
    }
    // A fault is placed alike too.
    const std::string damaged = testing::ReplaceValueAfter(text, "\"Teams\"", "\"_age\":", "-1");
    const LocalSaveRead wholeFault = ReadLocalSave(damaged, "save");
    TinyPieces source(damaged, 3);
    LocalSaveRead pieceFault;
    ReadLocalSave(source, "save", pieceFault);
    EXPECT_THAT(wholeFault.error, HasSubstr("_age: -1 is outside the range 0 to 150"));
    EXPECT_EQ(pieceFault.error, wholeFault.error);
}

// A text that is not JSON is named alike whether its source can be read a second time (a file,
// a text in memory: the general parser words the fault) or not (the lexer's own words).
TEST_F(SaveFileSafetyTest, ADamagedTextReadOnceIsPlacedAsOneReadTwice) {
    SaveRun run;
    run.StartNewGame();
    const std::string text = run.Snapshot();
    const size_t teams = text.find("\"Teams\"");
    struct Case {
        const char* name;
        std::string damaged;
        std::string expected;
    };
    std::string nul = text;
    nul[teams] = '\0';
    std::string stray = text;
    stray[teams] = '}';
    const std::vector<Case> cases = {
        {"cut off", text.substr(0, text.size() / 3), "ends before the save is complete"},
        {"NUL", nul, "the file holds a NUL byte"},
        {"stray brace", stray, "the file is not valid JSON"},
        {"empty", "", "the file is empty"},
        {"bad UTF-8", testing::ReplaceValueAfter(text, "\"Teams\"", "\"_teamName\":",
                                                 "\"\xC3\x28\""),
         "the file is not valid JSON"},
    };
    for (const Case& damage : cases) {
        const LocalSaveRead twice = ReadLocalSave(damage.damaged, "save");
        TinyPieces source(damage.damaged, 5);
        LocalSaveRead once;
        ReadLocalSave(source, "save", once);
        EXPECT_THAT(twice.error, HasSubstr(damage.expected)) << damage.name;
        EXPECT_THAT(once.error, HasSubstr(damage.expected)) << damage.name;
        // The same place: the text up to the fault's words.
        const std::string place = twice.error.substr(0, twice.error.find(": the file"));
        EXPECT_EQ(once.error.substr(0, place.size()), place) << damage.name;
    }
}

// The text written piece by piece is the text written whole, wherever the pieces end, and a
// piece that cannot be written stops the save with nothing more asked of it.
TEST_F(SaveFileSafetyTest, ASaveWrittenInPiecesIsTheWholeText) {
    SaveRun run;
    run.StartNewGame();
    run.play.Advance();
    const std::string text = run.Snapshot();
    const LocalSaveRead read = ReadLocalSave(text, "whole");
    ASSERT_TRUE(read.Ok()) << read.error;
    for (const size_t piece : {size_t{1}, size_t{100}, size_t{1} << 20}) {
        LocalSaveData data = read.data;
        std::string joined;
        size_t pieces = 0;
        const std::string error = WriteLocalSaveInPieces(
            data,
            [&](std::string_view part) {
                joined.append(part);
                ++pieces;
                return true;
            },
            piece);
        EXPECT_EQ(error, "");
        EXPECT_EQ(joined, text) << "pieces of " << piece;
        EXPECT_GE(pieces, piece == 1 ? size_t{1000} : size_t{1});
    }
    LocalSaveData data = read.data;
    size_t asked = 0;
    const std::string error = WriteLocalSaveInPieces(
        data,
        [&](std::string_view) {
            ++asked;
            return false;
        },
        100);
    EXPECT_EQ(error, "the save could not be written");
    EXPECT_EQ(asked, 1u);
}

}  // namespace
}  // namespace cw
