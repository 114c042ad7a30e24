#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SeasonStage.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "model/Fwd.h"
#include "model/TacticsSettings.h"
#include "persistence/LocalSaveData.h"
#include "persistence/SaveFileSystem.h"
#include "ui/NotificationType.h"

namespace cw {

// Where a save path may lie. The save slots are files of the data directory, and a path that
// comes from a slot must never reach outside it; the command-line tools name files of their own
// choosing.
enum class SavePathScope { DataDirectory, AnyFolder };

struct SaveResult {
    std::string error;

    bool Ok() const { return error.empty(); }
};

struct LoadResult {
    enum class Status { Loaded, NoSaveFile, Failed };

    Status status = Status::Failed;
    std::string error;

    bool Loaded() const { return status == Status::Loaded; }
};

// What a slot's card shows of the game saved in it, as far as it can be read: the preview
// beside the save holds the team, the season, the stage and the team's record; a save whose
// preview is lost still names its team, stage, week and season in its first lines.
struct SavePreview {
    std::optional<int> teamID = std::nullopt;
    std::optional<SeasonStage> stage = std::nullopt;
    std::optional<int> season = std::nullopt;
    std::optional<int> week = std::nullopt;
    std::optional<int> wins = std::nullopt;
    std::optional<int> losses = std::nullopt;
    // Only an autosave's preview: the file name of the slot whose game it holds, where the
    // player's own saves go once it is loaded.
    std::optional<std::string> origin = std::nullopt;

    bool operator==(const SavePreview&) const = default;
};

// The preview file's text: the team ID on the first line (all that older previews hold), then
// "key=value" lines for the rest.
std::string SavePreviewText(const SavePreview& preview);
SavePreview ParseSavePreview(std::string_view text);

// A save slot as its card shows it. A slot whose save file exists is used, whatever else can
// be read of it; only the team needs the start-up league.
struct SaveSlotDetails {
    bool used = false;
    SavePreview preview;
    TeamPtr team;
};

// The local save games: one league per save slot, a file in the data directory beside a small
// preview file that names the saved team. The save slots screen picks the current file; the
// play tab's save control writes it; a filled slot's control loads it.
//
// A save is written atomically (the previous save stays whole until the new one is complete)
// and the preview after it. Should the preview then not follow, it names the team of the save
// before; the slot's team is therefore taken from the save file's first field whenever that
// disagrees with the preview. A load reads, parses and checks the whole file before anything is
// replaced, so a damaged file changes nothing and says what is wrong where.
class GameContext;

// The saves reach the league, the game state, the playoffs, the checklist, the staff and the
// banner through the context handed in by the start-up scene, which always has them.
class LocalSaveManager final : public engine::SingletonComponent<LocalSaveManager> {
public:
    // (the game state's stage and week after the load)
    static inline engine::Event<SeasonStage, int> OnGameLoaded;

    static constexpr std::string_view kPreviewSuffix = "_preview";
    static constexpr std::string_view kAutosaveSuffix = "_autosave";
    static constexpr std::string_view kSavedText = "Game was successfully saved!";
    static constexpr std::string_view kNotSavedText =
        "Game was not saved. Restart the game and try again.";
    // (the lock file's path)
    static constexpr const char* kLockInTheWayText =
        "Game was not saved: {0} is in the way. Remove it and save again.";
    static constexpr float kNotificationSeconds = 2.0f;

    explicit LocalSaveManager(GameContext& context,
                              std::shared_ptr<SaveFileSystem> fileSystem = nullptr);

    ~LocalSaveManager() override { *_alive = false; }
    LocalSaveManager(const LocalSaveManager&) = delete;
    LocalSaveManager& operator=(const LocalSaveManager&) = delete;

    void Awake() override;

    // True once the game has changed since it was last saved or loaded (a week played, a
    // season started, a pick, a trade, a signing, a hire): closing now would lose it.
    bool HasUnsavedProgress() const { return _unsaved; }
    // For changes no event announces (the planned minutes, the lineup).
    void MarkUnsaved() { _unsaved = true; }

    // The save file of slot `slot`: the data directory, the configured save file name and
    // "_{slot}". Empty (logged) without a data directory or for a name that would leave it.
    static std::string SaveSlotPath(std::string_view saveFileName, int slot);
    // The autosave file: the data directory, the configured save file name and "_autosave".
    // Empty without a data directory or for a name that would leave it.
    static std::string AutosavePath(std::string_view saveFileName);
    // The save file's path with "_preview" appended.
    static std::string PreviewPath(std::string_view saveFilePath);
    // Whether the path lies inside the data directory (false when none is set).
    static bool IsInsideDataDirectory(const std::string& filePath);

    // Makes the path the current save file; a path outside the allowed scope is refused (logged)
    // and leaves no current file, so a later save cannot go astray.
    bool SetFilePath(std::string filePath, SavePathScope scope = SavePathScope::DataDirectory);
    const std::string& GetFilePath() const { return _filePath; }

    // Writes the current game to the current save file, then its preview, and tells the user
    // the outcome with a notification.
    SaveResult SaveGame();
    // Reads the save file at `path` and restores every system from it, then raises
    // OnGameLoaded. All of it happens within this call. A missing file is no error and changes
    // nothing; any other failure changes nothing either and is logged.
    LoadResult LoadGame(const std::string& path,
                        SavePathScope scope = SavePathScope::DataDirectory);
    // The team of the current save file, whose preview is passed as `previewPath`, from the
    // league that is loaded now; none for an empty slot or a team that league lacks. A save
    // whose preview is missing names its team in its own first field.
    TeamPtr LoadTeamDetails(const std::string& previewPath) const;
    // What the card of the slot whose save file is `saveFilePath` shows.
    SaveSlotDetails DescribeSlot(const std::string& saveFilePath) const;
    // The preview of the game as it stands now.
    SavePreview CurrentPreview();

    // The snapshot of the running game that a save writes; none (with the reason) when a
    // system it needs is missing.
    std::optional<LocalSaveData> CaptureSaveData(std::string& error);

    // Arms the autosave: from now on the game is written to `autosavePath` whenever its stage
    // changes (a new game, a new season, the playoffs, the off-season), once the change has
    // run its course. Empty disarms it. The headless tools never arm it.
    bool SetAutosavePath(std::string autosavePath);
    const std::string& GetAutosavePath() const { return _autosavePath; }
    bool IsAutosave(const std::string& path) const {
        return !_autosavePath.empty() && path == _autosavePath;
    }
    // Writes the running game to the autosave file with the same checks as a save; the
    // player's own slot, the unsaved mark and the banner stay as they are.
    SaveResult Autosave();
    // True from a change of stage until its autosave has run.
    bool AutosaveQueued() const { return _autosaveQueued; }

    // The user's tactic choices. The tactics screen hands its selectors to them; they are saved
    // and restored with the game.
    TacticsSettings& GetTacticsSettings() { return _tacticsSettings; }

    void SetFileSystem(std::shared_ptr<SaveFileSystem> fileSystem);

private:
    void Notify(std::string_view text, NotificationType type) const;
    bool AllowedPath(const std::string& filePath, SavePathScope scope, std::string& error) const;
    // Tells the player `notification`, or that the game was not saved when it is empty.
    SaveResult FailSave(const std::string& reason, const std::string& notification = {}) const;
    LoadResult FailLoad(const std::string& error) const;
    // What the save file's first fields hold, when they can be read cheaply.
    SavePreview SavedStart(const std::string& saveFilePath) const;
    // The slot's preview, the save's own first fields given way to where the two disagree.
    SavePreview ReadPreview(const std::string& saveFilePath) const;
    // Writes the preview beside the save; false (logged) when it could not be written.
    bool WritePreview(const std::string& saveFilePath, const SavePreview& preview);
    void Install(LocalSaveData& data);
    // Writes the running game to `filePath` in pieces, read back by the loader before it
    // replaces what the file held; false, with the reason in `error`, when it was not written.
    bool WriteCheckedSave(const std::string& filePath, std::string& error);
    // Asks for an autosave once the current frame's work is done.
    void QueueAutosave();
    // The slot the autosave's game belongs to, when it is a slot of the data directory.
    std::string AutosaveOrigin() const;

    std::shared_ptr<SaveFileSystem> _fileSystem;

    GameContext& _context;
    std::string _filePath;
    // The size of the save text last written or read: the next save is about as large.
    TacticsSettings _tacticsSettings;
    bool _unsaved = false;
    std::string _autosavePath;
    bool _autosaveQueued = false;
    // Tells a queued autosave whether the manager still exists when its turn comes.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
