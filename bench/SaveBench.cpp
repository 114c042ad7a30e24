// Saving and loading a league, as the play tab's save control and a filled save slot do: the
// snapshot, its JSON and the atomic write of the file and its preview; then the read, the parse,
// the checks and the installation of the loaded league. Two leagues are measured: the shipped
// league after one season played in-process, and after ten and fifty seasons of a whole career
// played by the simulator (`courtwise-sim play --seasons N --save`), kept in the temporary folder
// between runs. Each benchmark reports the save file's size and the largest amount of heap memory the
// operation held beyond what the game held before it.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "core/GameManager.h"
#include "core/GameScene.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "services/DataDirectory.h"

// --- Heap accounting ---
//
// Counting is off except while a measured operation runs, so the other benchmarks of the
// executable pay one relaxed load per allocation.

namespace {

std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_heldBytes{0};
std::atomic<int64_t> g_peakBytes{0};

void CountAllocation(void* block) {
    if (block == nullptr || !g_counting.load(std::memory_order_relaxed)) {
        return;
    }
    const int64_t held = g_heldBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(block)),
                                               std::memory_order_relaxed) +
                         static_cast<int64_t>(malloc_usable_size(block));
    int64_t peak = g_peakBytes.load(std::memory_order_relaxed);
    while (held > peak &&
           !g_peakBytes.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
    }
}

void CountRelease(void* block) {
    if (block != nullptr && g_counting.load(std::memory_order_relaxed)) {
        g_heldBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(block)),
                              std::memory_order_relaxed);
    }
}

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    CountAllocation(block);
    return block;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    void* block = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    CountAllocation(block);
    return block;
}

void Release(void* block) noexcept {
    CountRelease(block);
    std::free(block);
}

// Measures the largest heap growth while it lives, from zero at its start; blocks of the game
// that the operation frees count against it.
class PeakHeap {
public:
    PeakHeap() {
        g_heldBytes = 0;
        g_peakBytes = 0;
        g_counting = true;
    }
    ~PeakHeap() { g_counting = false; }
    PeakHeap(const PeakHeap&) = delete;
    PeakHeap& operator=(const PeakHeap&) = delete;

    static double PeakMegabytes() { return static_cast<double>(g_peakBytes.load()) / 1e6; }
};

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}

namespace {

constexpr int kMaxAdvances = 1000;
constexpr int kMaxFramesPerAdvance = 100000;
constexpr int kCareerSeasons = 10;
constexpr int kLongCareerSeasons = 50;
constexpr uint64_t kSeed = 12345;

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / "courtwise_save_bench";
}

// The simulator is built beside the bench folder of the same build.
std::filesystem::path SimulatorPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
           "courtwise-sim";
}

std::unique_ptr<cw::GameScene> BuildScene() {
    cw::engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
    cw::engine::Random::Seed(kSeed);
    cw::GameSceneOptions options;
    options.transition = cw::TransitionSettings::Instant();
    // Measured under the Classic rules, comparable with the figures before the rule sets.
    options.rules = cw::RuleSetKind::Classic;
    options.dataDirectory = (BenchFolder() / "data").string();
    return cw::BuildGameScene(std::move(options));
}

// The shipped league after its first season, played as the user plays it.
bool PlayFirstSeason(cw::GameScene& game) {
    cw::LeagueSystem& league = game.League();
    if (!league.ReadTeamsFromFile(false).Ok()) {
        return false;
    }
    game.Game().SetSelectedTeamID(0);
    league.StartNewSeason();
    game.Game().StartGame();
    bool idle = game.StepUntilIdle(kMaxFramesPerAdvance);
    for (int advance = 0; idle && advance < kMaxAdvances &&
                          game.Game().GetSeasonStage() != cw::SeasonStage::OffSeason;
         ++advance) {
        game.Game().Advance();
        idle = game.StepUntilIdle(kMaxFramesPerAdvance);
    }
    return idle && game.Game().GetSeasonStage() == cw::SeasonStage::OffSeason;
}

// A career's save, made by the simulator once and kept.
std::string CareerSave(int seasons, std::string& error) {
    const std::filesystem::path file =
        BenchFolder() / ("career_" + std::to_string(seasons) + "_seasons.json");
    if (std::filesystem::exists(file)) {
        return file.string();
    }
    if (!std::filesystem::exists(SimulatorPath())) {
        error = "courtwise-sim is not built at " + SimulatorPath().string();
        return {};
    }
    const std::string command = SimulatorPath().string() + " play --seasons " +
                                std::to_string(seasons) + " --seed " +
                                std::to_string(kSeed) + " --team 0 --save " + file.string() +
                                " > /dev/null 2>&1";
    // The career's own checks may fail a season; the league it saves is still a league.
    (void)std::system(command.c_str());
    if (!std::filesystem::exists(file)) {
        error = "the simulator did not save a career: " + command;
        return {};
    }
    return file.string();
}

// A scene holding the league to be measured, and the file it was saved to or loaded from.
struct Measured {
    std::unique_ptr<cw::GameScene> game;
    std::string file;
    std::string error;
};

Measured Prepare(int seasons) {
    Measured measured;
    std::filesystem::create_directories(BenchFolder());
    measured.game = BuildScene();
    if (!measured.game) {
        measured.error = "the start-up scene could not be built";
        return measured;
    }
    cw::LocalSaveManager* saves = &measured.game->Context().LocalSaves();
    if (seasons == 1) {
        measured.file = cw::DataDirectory::FilePath("courtwise_0");
        if (!PlayFirstSeason(*measured.game)) {
            measured.error = "the first season did not finish";
        } else if (!saves->SetFilePath(measured.file) || !saves->SaveGame().Ok()) {
            measured.error = "the first season could not be saved";
        }
        return measured;
    }
    measured.file = CareerSave(seasons, measured.error);
    if (measured.error.empty()) {
        const cw::LoadResult loaded = saves->LoadGame(measured.file, cw::SavePathScope::AnyFolder);
        measured.error = loaded.error;
    }
    return measured;
}

void Report(benchmark::State& state, const std::string& file, double peakMegabytes) {
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    state.counters["peak_heap_MB"] = peakMegabytes;
}

void bench_save(benchmark::State& state) {
    const cw::engine::LogCapture quiet;
    Measured measured = Prepare(static_cast<int>(state.range(0)));
    if (!measured.error.empty()) {
        state.SkipWithError(measured.error.c_str());
        return;
    }
    cw::LocalSaveManager& saves = measured.game->Context().LocalSaves();
    const std::string slot = cw::DataDirectory::FilePath("courtwise_1");
    saves.SetFilePath(slot);
    double peak = 0.0;
    for (auto _ : state) {
        const PeakHeap heap;
        const cw::SaveResult saved = saves.SaveGame();
        peak = std::max(peak, PeakHeap::PeakMegabytes());
        if (!saved.Ok()) {
            state.SkipWithError(saved.error.c_str());
            return;
        }
    }
    Report(state, slot, peak);
}

void bench_load(benchmark::State& state) {
    const cw::engine::LogCapture quiet;
    Measured measured = Prepare(static_cast<int>(state.range(0)));
    if (!measured.error.empty()) {
        state.SkipWithError(measured.error.c_str());
        return;
    }
    cw::LocalSaveManager& saves = measured.game->Context().LocalSaves();
    double peak = 0.0;
    for (auto _ : state) {
        const PeakHeap heap;
        const cw::LoadResult loaded = saves.LoadGame(measured.file, cw::SavePathScope::AnyFolder);
        peak = std::max(peak, PeakHeap::PeakMegabytes());
        if (!loaded.Loaded()) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
    }
    Report(state, measured.file, peak);
}

}  // namespace

BENCHMARK(bench_save)
    ->ArgName("seasons")
    ->Arg(1)
    ->Arg(kCareerSeasons)
    ->Arg(kLongCareerSeasons)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench_load)
    ->ArgName("seasons")
    ->Arg(1)
    ->Arg(kCareerSeasons)
    ->Arg(kLongCareerSeasons)
    ->Unit(benchmark::kMillisecond);
