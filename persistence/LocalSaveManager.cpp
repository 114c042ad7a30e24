#include "persistence/LocalSaveManager.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "economy/ChecklistView.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "model/Team.h"
#include "model/TeamSeason.h"
#include "offseason/ContractNegotiationsSystem.h"
#include "offseason/DraftSystem.h"
#include "offseason/StaffSystem.h"
#include "offseason/TradingSystem.h"
#include "persistence/JsonSaveReader.h"
#include "persistence/JsonSaveWriter.h"
#include "persistence/LoadedSaveCheck.h"
#include "model/Tactics.h"
#include "season/LeagueChronicle.h"
#include "season/LeagueHistory.h"
#include "season/LeagueSystem.h"
#include "season/PlayoffSystem.h"
#include "services/DataDirectory.h"
#include "ui/Notification.h"

namespace cw {

namespace {

// The save's first fields are the user's team, the stage, the week and the season; this much
// of the file always holds them.
constexpr size_t kSaveStartBytes = 256;

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// A whole decimal integer, or nothing.
std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Consumes `expected` (after any blanks) from the front of `text`.
bool Consume(std::string_view& text, std::string_view expected) {
    text = TrimSpace(text);
    if (text.substr(0, expected.size()) != expected) {
        return false;
    }
    text.remove_prefix(expected.size());
    return true;
}

// What the loader would say of the save text, checked the way a load checks it; empty when it
// would load.
std::string ProblemOnLoad(SaveSource& source, size_t bytes, const std::string& fileName) {
    if (bytes > kMostSaveBytes) {
        return fmt::format("{}: the save holds {} bytes, more than the {} bytes a save may hold",
                           fileName, bytes, kMostSaveBytes);
    }
    try {
        LocalSaveRead read;
        ReadLocalSave(source, fileName, read);
        if (!read.Ok()) {
            return read.error;
        }
        return LoadedSaveCheck::FindProblem(read.data, fileName, &read.lines);
    } catch (const std::bad_alloc&) {
        return fileName + ": checking the save needs more memory than is free";
    }
}

std::filesystem::path Canonical(const std::string& path, std::error_code& ec) {
    namespace fs = std::filesystem;
    fs::path canonical = fs::weakly_canonical(fs::absolute(path, ec), ec).lexically_normal();
    if (!canonical.has_filename() && canonical.has_parent_path()) {
        canonical = canonical.parent_path();
    }
    return canonical;
}

// Reads `"Name":` and the whole number after it from the front of `text`.
std::optional<int> ConsumeIntegerField(std::string_view& text, std::string_view name) {
    if (!Consume(text, "\"" + std::string(name) + "\"") || !Consume(text, ":")) {
        return std::nullopt;
    }
    text = TrimSpace(text);
    size_t digits = text.empty() || text.front() != '-' ? 0 : 1;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) != 0) {
        ++digits;
    }
    // The number must end inside what was read, or it may have been cut.
    if (digits == text.size()) {
        return std::nullopt;
    }
    const std::optional<int> value = ParseInteger(text.substr(0, digits));
    text.remove_prefix(digits);
    if (value && !Consume(text, ",")) {
        return std::nullopt;
    }
    return value;
}

std::optional<SeasonStage> StageFromNumber(std::optional<int> number) {
    if (!number || *number < 0 || *number > static_cast<int>(SeasonStage::OffSeason)) {
        return std::nullopt;
    }
    return static_cast<SeasonStage>(*number);
}

}  // namespace

std::string SavePreviewText(const SavePreview& preview) {
    std::string text = preview.teamID ? std::to_string(*preview.teamID) : std::string();
    const auto line = [&text](std::string_view key, std::optional<int> value) {
        if (value) {
            text += fmt::format("\n{0}={1}", key, *value);
        }
    };
    line("season", preview.season);
    line("stage", preview.stage ? std::optional<int>(static_cast<int>(*preview.stage))
                                : std::nullopt);
    line("week", preview.week);
    line("wins", preview.wins);
    line("losses", preview.losses);
    if (preview.origin) {
        text += "\norigin=" + *preview.origin;
    }
    return text;
}

SavePreview ParseSavePreview(std::string_view text) {
    SavePreview preview;
    const size_t feed = text.find('\n');
    preview.teamID = ParseInteger(TrimSpace(text.substr(0, feed)));
    std::string_view rest = feed == std::string_view::npos ? std::string_view() : text.substr(feed);
    while (!rest.empty()) {
        rest.remove_prefix(1);
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = TrimSpace(line.substr(0, equals));
        if (key == "origin") {
            // A file name of the data directory, never a way into another folder.
            const std::string_view name = TrimSpace(line.substr(equals + 1));
            if (!name.empty() && name.find('/') == std::string_view::npos &&
                name.find('\\') == std::string_view::npos && name != "." && name != "..") {
                preview.origin = std::string(name);
            }
            continue;
        }
        const std::optional<int> value = ParseInteger(TrimSpace(line.substr(equals + 1)));
        if (key == "season") {
            preview.season = value;
        } else if (key == "stage") {
            preview.stage = StageFromNumber(value);
        } else if (key == "week") {
            preview.week = value;
        } else if (key == "wins") {
            preview.wins = value;
        } else if (key == "losses") {
            preview.losses = value;
        }
    }
    return preview;
}

LocalSaveManager::LocalSaveManager(GameContext& context, std::shared_ptr<SaveFileSystem> fileSystem)
    : _context(context) {
    SetFileSystem(std::move(fileSystem));
    _tacticsSettings.SetOnStored([this](const std::vector<int>& choices) {
        _context.Game().SetUserTactics(TeamTactics::FromChoices(choices));
    });
}

void LocalSaveManager::Notify(std::string_view text, NotificationType type) const {
    _context.Notifications().ShowNotification(std::string(text), type, kNotificationSeconds);
}

void LocalSaveManager::SetFileSystem(std::shared_ptr<SaveFileSystem> fileSystem) {
    _fileSystem = fileSystem ? std::move(fileSystem) : std::make_shared<DiskSaveFileSystem>();
}

// --- Paths ---

std::string LocalSaveManager::SaveSlotPath(std::string_view saveFileName, int slot) {
    if (!DataDirectory::IsSet()) {
        engine::Log::Warning(
            fmt::format("No data directory is set, so save slot {0} has no file", slot));
        return {};
    }
    // The name is joined to the folder without a separator of its own; one that lacks its
    // leading separator would name a file beside the folder, so it gets one.
    std::string name(saveFileName);
    if (name.empty() || (name.front() != '/' && name.front() != '\\')) {
        name.insert(name.begin(), '/');
    }
    std::string path = fmt::format("{0}{1}_{2}", DataDirectory::Get(), name, slot);
    if (!IsInsideDataDirectory(path)) {
        engine::Log::Error(fmt::format(
            "The save file name {0} leads out of the data directory; slot {1} has no file",
            saveFileName, slot));
        return {};
    }
    return path;
}

std::string LocalSaveManager::AutosavePath(std::string_view saveFileName) {
    if (!DataDirectory::IsSet()) {
        return {};
    }
    std::string name(saveFileName);
    if (name.empty() || (name.front() != '/' && name.front() != '\\')) {
        name.insert(name.begin(), '/');
    }
    std::string path = DataDirectory::Get() + name + std::string(kAutosaveSuffix);
    if (!IsInsideDataDirectory(path)) {
        engine::Log::Error(fmt::format(
            "The save file name {0} leads out of the data directory; there is no autosave",
            saveFileName));
        return {};
    }
    return path;
}

std::string LocalSaveManager::PreviewPath(std::string_view saveFilePath) {
    return std::string(saveFilePath) + std::string(kPreviewSuffix);
}

bool LocalSaveManager::IsInsideDataDirectory(const std::string& filePath) {
    if (!DataDirectory::IsSet() || filePath.empty()) {
        return false;
    }
    std::error_code ec;
    const std::filesystem::path folder = Canonical(DataDirectory::Get(), ec);
    const std::filesystem::path file = ec ? std::filesystem::path() : Canonical(filePath, ec);
    if (ec) {
        return false;
    }
    const std::filesystem::path relative = file.lexically_relative(folder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool LocalSaveManager::AllowedPath(const std::string& filePath, SavePathScope scope,
                                   std::string& error) const {
    if (filePath.empty()) {
        error = "no save file is chosen";
        return false;
    }
    if (scope == SavePathScope::DataDirectory && !IsInsideDataDirectory(filePath)) {
        error = fmt::format("{0} is not a file of the data directory {1}", filePath,
                            DataDirectory::IsSet() ? DataDirectory::Get() : "(none is set)");
        return false;
    }
    return true;
}

bool LocalSaveManager::SetFilePath(std::string filePath, SavePathScope scope) {
    std::string error;
    if (IsAutosave(filePath)) {
        // The player's saves and the autosave never share a file: the next autosave would
        // replace what the player saved.
        error = "the autosave is written by the game alone";
    }
    if (!error.empty() || !AllowedPath(filePath, scope, error)) {
        engine::Log::Error("The save file was not changed to " + filePath + ": " + error);
        _filePath.clear();
        return false;
    }
    _filePath = std::move(filePath);
    return true;
}

// --- Saving ---

// The scene always has every system a save reads, so capturing cannot fail any more; the error
// stays in the signature for the callers that report it.
std::optional<LocalSaveData> LocalSaveManager::CaptureSaveData(std::string&) {
    LeagueSystem& league = _context.League();
    GameManager& game = _context.Game();
    LocalSaveData data;
    data.TeamID = game.GetTeamID();
    data.SeasonStage = game.GetSeasonStage();
    data.CurrentWeek = game.GetCurrentWeek();
    data.CurrentSeason = game.GetCurrentSeason();
    data.NextMatchIndex = league.GetNextMatchIndex();
    // The standings order; the league's own list takes it too.
    data.Teams = league.GetTeams();
    data.Matches = league.GetMatches();
    data.PlayoffRound = _context.Playoffs().GetPlayoffRound();
    data.PlayoffMatchups = _context.Playoffs().GetAllPlayoffsMatchups();
    data.ChecklistChecks = _context.Checklist().GetChecklist();
    data.TacticValues = _tacticsSettings.GetValues();
    data.Staff = _context.Staff().GetAllStaff();
    data.History = _context.History().GetSeasons();
    data.Chronicle = _context.Chronicle().DataForSave();
    if (_context.Rules().Kind() != RuleSetKind::Classic) {
        data.Rules = std::string(_context.Rules().Name());
    }
    if (!league.GetUnattachedPlayers().empty()) {
        data.Unattached = league.GetUnattachedPlayers();
    }
    if (_context.Game().IsEditedLeague()) {
        data.Editor = true;
    }
    return data;
}

SaveResult LocalSaveManager::FailSave(const std::string& reason,
                                      const std::string& notification) const {
    engine::Log::Warning("Data was not saved!");
    engine::Log::Warning("The save to " + (_filePath.empty() ? "(no file)" : _filePath) +
                         " failed: " + reason);
    Notify(notification.empty() ? kNotSavedText : std::string_view(notification),
           NotificationType::Warning);
    return {reason};
}

void LocalSaveManager::Awake() {
    // Whatever moves the season on or changes a roster, the staff or the checklist is progress
    // a closed window would lose.
    const auto changed = [this](auto&&...) { _unsaved = true; };
    _subscriptions.push_back(GameManager::OnAdvance.Subscribe(changed));
    _subscriptions.push_back(GameManager::OnGameStarted.Subscribe(changed));
    _subscriptions.push_back(GameManager::OnNewSeasonStarted.Subscribe(changed));
    _subscriptions.push_back(GameManager::OnPostSeasonStarted.Subscribe(changed));
    _subscriptions.push_back(DraftSystem::OnPlayerPicked.Subscribe(changed));
    _subscriptions.push_back(TradingSystem::OnTradeCompleted.Subscribe(changed));
    _subscriptions.push_back(ContractNegotiationsSystem::OnPlayerDecisionMade.Subscribe(changed));
    _subscriptions.push_back(StaffMemberItem::OnStaffHired.Subscribe(changed));
    _subscriptions.push_back(ChecklistView::OnChecklistUpdated.Subscribe(changed));
    // Each change of stage leaves an autosave behind once it has run its course.
    const auto stageChanged = [this](auto&&...) { QueueAutosave(); };
    _subscriptions.push_back(GameManager::OnGameStarted.Subscribe(stageChanged));
    _subscriptions.push_back(GameManager::OnNewSeasonStarted.Subscribe(stageChanged));
    _subscriptions.push_back(LeagueSystem::OnRegularSeasonFinished.Subscribe(stageChanged));
    _subscriptions.push_back(GameManager::OnPostSeasonStarted.Subscribe(stageChanged));
}

bool LocalSaveManager::WriteCheckedSave(const std::string& filePath, std::string& error) {
    std::optional<LocalSaveData> data = CaptureSaveData(error);
    if (!data) {
        return false;
    }
    // The text goes to the file a piece at a time as it is made, so a long career's save is
    // never held whole; a text past the loader's limit is stopped there.
    const SaveFileSystem::PieceProducer produce = [&data, &filePath](
                                                      const SaveFileSystem::PieceWriter& write,
                                                      std::string& failure) {
        size_t written = 0;
        bool tooLarge = false;
        failure = WriteLocalSaveInPieces(*data, [&](std::string_view piece) {
            written += piece.size();
            tooLarge = written > kMostSaveBytes;
            return !tooLarge && write(piece);
        });
        if (tooLarge) {
            failure = fmt::format("{}: the save holds more than the {} bytes a save may hold",
                                  filePath, kMostSaveBytes);
        }
        return failure.empty();
    };
    // A save the loader would refuse is no save: the file keeps the one before, whole, and
    // the player hears that this one did not happen. The loader reads the written file back
    // before it replaces the file's save.
    const SaveFileSystem::WrittenCheck check = [&filePath](SaveSource& written, size_t bytes) {
        std::string problem = ProblemOnLoad(written, bytes, filePath);
        return problem.empty() ? problem : "the game would not load from it again: " + problem;
    };
    return _fileSystem->WriteFileInPieces(filePath, produce, error, check);
}

SaveResult LocalSaveManager::SaveGame() {
    if (_filePath.empty()) {
        return FailSave("no save file is chosen");
    }
    std::string error;
    // The save first and the preview after it: until the new save is complete the slot keeps
    // its previous save and preview whole.
    if (!WriteCheckedSave(_filePath, error)) {
        // Restarting would not help with this one: the player has to take it away.
        if (const std::string lock = engine::LockInTheWay(_filePath); !lock.empty()) {
            return FailSave(error, fmt::format(kLockInTheWayText, lock));
        }
        return FailSave(error);
    }
    engine::Log::Info("Data written to " + _filePath);
    // The game is saved and loads even if the preview does not follow: only the slot's card
    // may be stale, and the card reads the save itself where the two disagree. Saying the game
    // was not saved would send the player back to a save that is already done.
    WritePreview(_filePath, CurrentPreview());
    _unsaved = false;
    Notify(kSavedText, NotificationType::Success);
    return {};
}

bool LocalSaveManager::SetAutosavePath(std::string autosavePath) {
    if (!autosavePath.empty() && !IsInsideDataDirectory(autosavePath)) {
        engine::Log::Error(autosavePath + " is not a file of the data directory; no autosave");
        _autosavePath.clear();
        return false;
    }
    _autosavePath = std::move(autosavePath);
    return true;
}

void LocalSaveManager::QueueAutosave() {
    if (_autosavePath.empty() || _autosaveQueued) {
        return;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return;
    }
    // The stage changes in the middle of a week's listeners; the game is whole again only
    // once they have all run, which the next turn of the scene waits for.
    _autosaveQueued = true;
    scene->Post([this, alive = _alive] {
        if (!*alive) {
            return;
        }
        _autosaveQueued = false;
        Autosave();
    });
}

SaveResult LocalSaveManager::Autosave() {
    const std::string path = _autosavePath;
    const auto fail = [&path](const std::string& reason) {
        engine::Log::Warning("The autosave to " + (path.empty() ? "(no file)" : path) +
                             " was not written: " + reason);
        return SaveResult{reason};
    };
    if (path.empty()) {
        return fail("no autosave file is set");
    }
    std::string error;
    if (!WriteCheckedSave(path, error)) {
        return fail(error);
    }
    SavePreview preview = CurrentPreview();
    if (!_filePath.empty() && !IsAutosave(_filePath)) {
        preview.origin = std::filesystem::path(_filePath).filename().string();
    }
    WritePreview(path, preview);
    engine::Log::Info("Autosave written to " + path);
    return {};
}

std::string LocalSaveManager::AutosaveOrigin() const {
    const std::optional<std::string> text =
        _fileSystem->ReadStart(PreviewPath(_autosavePath), engine::kMostSmallFileBytes);
    const SavePreview preview = text ? ParseSavePreview(*text) : SavePreview{};
    if (!preview.origin) {
        return {};
    }
    const std::string origin =
        (std::filesystem::path(_autosavePath).parent_path() / *preview.origin).string();
    return IsInsideDataDirectory(origin) && !IsAutosave(origin) ? origin : std::string();
}

// --- Loading ---

LoadResult LocalSaveManager::FailLoad(const std::string& error) const {
    engine::Log::Error("The game was not loaded: " + error);
    return {LoadResult::Status::Failed, error};
}

LoadResult LocalSaveManager::LoadGame(const std::string& path, SavePathScope scope) {
    std::string error;
    if (!AllowedPath(path, scope, error)) {
        return FailLoad(error);
    }
    if (!_fileSystem->Exists(path)) {
        engine::Log::Info("No save file at " + path + "; nothing was loaded");
        return {LoadResult::Status::NoSaveFile, {}};
    }
    size_t bytes = 0;
    LocalSaveRead read;
    // Nothing of the running game is touched until the whole save is read and checked, so a
    // save too large for memory is refused like any other damage.
    try {
        const std::unique_ptr<SaveSource> source =
            _fileSystem->OpenSave(path, kMostSaveBytes, bytes, error);
        if (!source) {
            return FailLoad(error);
        }
        ReadLocalSave(*source, path, read);
        if (!read.Ok()) {
            return FailLoad(read.error);
        }
        error = LoadedSaveCheck::FindProblem(read.data, path, &read.lines);
        if (!error.empty()) {
            return FailLoad(error);
        }
        LoadedSaveCheck::ClearLineupSlotsOffRoster(read.data);
    } catch (const std::bad_alloc&) {
        read.data = LocalSaveData();
        return FailLoad(path + ": the save needs more memory than is free; it was not loaded");
    }
    // The autosave holds a game the player's slot may not: the player's saves go on to the slot
    // it came from, and until one is made the game is unsaved.
    const bool autosave = IsAutosave(path);
    const std::string origin = autosave ? AutosaveOrigin() : std::string();
    Install(read.data);
    // The listeners of the load have rebuilt the game from the file: nothing is unsaved.
    _unsaved = autosave;
    if (autosave) {
        _filePath = origin;
        engine::Log::Info("Loaded the autosave; the next save goes to " +
                          (origin.empty() ? std::string("the slot chosen then") : origin));
    }
    engine::Log::Info("Game loaded from " + path);
    // A preview lost to a full disk or a failed write is made good now that the save has shown
    // what it holds.
    if (!_fileSystem->Exists(PreviewPath(path))) {
        WritePreview(path, CurrentPreview());
    }
    return {LoadResult::Status::Loaded, {}};
}

// Every check has passed, so no step below can refuse the snapshot: the game is replaced whole.
void LocalSaveManager::Install(LocalSaveData& data) {
    LeagueSystem& league = _context.League();
    GameManager& game = _context.Game();
    // The league's rules first: whatever the load sets in motion plays under them. The check
    // has accepted the name.
    _context.UseRules(data.Rules ? RuleSetFromName(*data.Rules).value_or(RuleSetKind::Classic)
                                 : RuleSetKind::Classic);
    league.SetTeams(std::move(data.Teams), data.NextMatchIndex, std::move(data.Matches));
    league.SetUnattachedPlayers(data.Unattached ? std::move(*data.Unattached) : PlayerList{});
    game.SetLoadData(data.SeasonStage, data.CurrentSeason, data.CurrentWeek, data.TeamID);
    game.SetEditedLeague(data.Editor.value_or(false));
    _context.Playoffs().SetLoadData(data.PlayoffRound, data.PlayoffMatchups);
    // The league moved the match ID counter past its own matches; the bracket's games count too.
    game.RestoreNextMatchIDAfterLoad();
    league.GetNextGame(data.SeasonStage, data.CurrentWeek);
    _context.Checklist().SetChecklist(data.ChecklistChecks);
    _tacticsSettings.SetDropdownValuesAfterLoading(std::move(data.TacticValues));
    if (data.Staff) {
        const AllStaff& staff = *data.Staff;
        _context.Staff().SetStaffFromLoad(staff.Coach, staff.Scout, staff.Mascot, staff.Negotiator);
    }
    _context.History().SetLoadData(data.History ? std::move(*data.History)
                                                : std::vector<SeasonHistory>{});
    _context.Chronicle().SetLoadData(data.Chronicle ? std::move(*data.Chronicle) : ChronicleData{});
    OnGameLoaded.Raise(game.GetSeasonStage(), game.GetCurrentWeek());
}

// --- Slot details ---

SavePreview LocalSaveManager::SavedStart(const std::string& saveFilePath) const {
    SavePreview start;
    const std::optional<std::string> text = _fileSystem->ReadStart(saveFilePath, kSaveStartBytes);
    if (!text) {
        return start;
    }
    std::string_view rest = *text;
    if (!Consume(rest, "{")) {
        return start;
    }
    // The writer puts these four first, in this order; a save that does not is read no further.
    start.teamID = ConsumeIntegerField(rest, "TeamID");
    if (!start.teamID) {
        return start;
    }
    start.stage = StageFromNumber(ConsumeIntegerField(rest, "SeasonStage"));
    if (!start.stage) {
        return start;
    }
    start.week = ConsumeIntegerField(rest, "CurrentWeek");
    if (start.week) {
        start.season = ConsumeIntegerField(rest, "CurrentSeason");
    }
    return start;
}

SavePreview LocalSaveManager::ReadPreview(const std::string& saveFilePath) const {
    const SavePreview start = SavedStart(saveFilePath);
    const std::string previewPath = PreviewPath(saveFilePath);
    std::optional<std::string> text;
    if (_fileSystem->Exists(previewPath)) {
        text = _fileSystem->ReadStart(previewPath, engine::kMostSmallFileBytes);
    }
    if (!text) {
        return start;
    }
    SavePreview preview = ParseSavePreview(*text);
    // A save interrupted after its file was replaced leaves the preview of the save before;
    // the save file's own first fields are then the truth, and the record they lack is unknown.
    const bool disagrees = (start.teamID && start.teamID != preview.teamID) ||
                           (start.stage && preview.stage && start.stage != preview.stage) ||
                           (start.season && preview.season && start.season != preview.season);
    if (!preview.teamID && !start.teamID) {
        preview.teamID = 0;
    }
    if (disagrees) {
        engine::Log::Warning(fmt::format(
            "The preview {0} names team {1} but the save holds team {2}; the save is right",
            previewPath, preview.teamID.value_or(-1), start.teamID.value_or(-1)));
        return start;
    }
    return preview;
}

bool LocalSaveManager::WritePreview(const std::string& saveFilePath, const SavePreview& preview) {
    const std::string previewPath = PreviewPath(saveFilePath);
    std::string error;
    if (!_fileSystem->WriteWholeFileAtomically(previewPath, SavePreviewText(preview), error)) {
        engine::Log::Warning("The save preview was not written: " + error +
                             "; the slot's card is read from the save itself");
        return false;
    }
    engine::Log::Info("Save preview saved to " + previewPath);
    return true;
}

SavePreview LocalSaveManager::CurrentPreview() {
    GameManager& game = _context.Game();
    SavePreview preview;
    preview.teamID = game.GetTeamID();
    preview.stage = game.GetSeasonStage();
    preview.season = game.GetCurrentSeason();
    preview.week = game.GetCurrentWeek();
    if (const TeamPtr team = _context.League().GetTeam(game.GetTeamID())) {
        const TeamSeason& record = team->GetCurrentSeasonStats();
        preview.wins = record.GetWins();
        preview.losses = record.GetLosses();
    }
    return preview;
}

SaveSlotDetails LocalSaveManager::DescribeSlot(const std::string& saveFilePath) const {
    SaveSlotDetails details;
    if (saveFilePath.empty() || !IsInsideDataDirectory(saveFilePath) ||
        !_fileSystem->Exists(saveFilePath)) {
        return details;
    }
    details.used = true;
    details.preview = ReadPreview(saveFilePath);
    if (details.preview.teamID) {
        details.team = _context.League().GetTeam(*details.preview.teamID);
    }
    return details;
}

TeamPtr LocalSaveManager::LoadTeamDetails(const std::string& previewPath) const {
    if (!IsInsideDataDirectory(previewPath)) {
        engine::Log::Error(previewPath + " is not a file of the data directory");
        return nullptr;
    }
    // The preview asked for must be the current save file's, and the save must be there.
    if (_filePath.empty() || previewPath != PreviewPath(_filePath) ||
        !_fileSystem->Exists(_filePath)) {
        return nullptr;
    }
    const SavePreview preview = ReadPreview(_filePath);
    return preview.teamID ? _context.League().GetTeam(*preview.teamID) : nullptr;
}

}  // namespace cw
