/*
 * Draws one save slot as a card and ties its two buttons to loading a game or starting a new one.
 * The constructor builds the widgets and shows an empty card. SetSaveGameDetails then drops the
 * old click actions, asks the slot model to describe the file and connects what fits the card. The
 * actions are lists of small steps run in order, with the step that picks the save file first.
 * ShowCard records whether the card is used, and SetOffered reads that flag for the autosave, so
 * the card is shown before the buttons are enabled.
 */
#include "persistence/screens/SaveGameButton.h"

#include "ui/screens/ConfirmDialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "model/Team.h"
#include "persistence/LocalSaveManager.h"
#include "persistence/SaveFileSystem.h"
#include "season/LeagueSystem.h"
#include "ui/SaveSlotModel.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenCanvas.h"
#include "ui/screens/ScreenTransition.h"

namespace cw::screens {

namespace {

using Actions = std::vector<std::function<void()>>;

constexpr double kSlotLogoLines = 2.4;
constexpr const char* kLoadFailedText = "This saved game could not be loaded.";

// Runs the steps in list order. The lists built below put UseSlot first, so the file path is
// already set when a load or a new game begins.
void RunAll(const Actions& actions) {
    for (const auto& action : actions) {
        action();
    }
}

void UseSlot(GameContext& context, const std::string& path) {
    context.LocalSaves().SetFilePath(path);
}

// A new game starts from a freshly read league; the read completes at once, so the set-up
// screen behind the doors already finds the full squads.
void StartNewGame(GameContext& context) {
    context.League().ReadTeamsFromFile(false);
    PlayScreenTransition(context, [&context] {
        context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::Setup);
    });
}

// Leaves the current screen alone unless the load succeeds. UserTeam is read inside the
// transition's callback, so it is the team of the game just loaded.
void LoadSavedGame(GameContext& context, const std::string& path) {
    const LoadResult result = context.LocalSaves().LoadGame(path);
    if (!result.Loaded()) {
        // Only a Failed result is reported. An unsuccessful result with another status returns
        // silently, without a log line or notification.
        if (result.status == LoadResult::Status::Failed) {
            engine::Log::Warning("The save file " + path + " was not loaded: " + result.error);
            context.Notifications().ShowNotification(kLoadFailedText, NotificationType::Warning,
                                                     LocalSaveManager::kNotificationSeconds);
        }
        return;
    }
    PlayScreenTransition(context, [&context] {
        context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu,
                                       context.UserTeam());
    });
}

}  // namespace

// Members are initialised in the order the class declares them, so _slotButton has to stay
// declared ahead of the logo and the labels, which take it as their parent.
SaveGameButton::SaveGameButton(QWidget* parent, int saveGameIndex, Kind kind)
    : QFrame(parent),
      _saveGameIndex(saveGameIndex),
      _kind(kind),
      _slotButton(new QPushButton(this)),
      _teamLogo(new PictureBox(_slotButton, kSlotLogoLines)),
      _teamName(new QLabel(_slotButton)),
      _details(new QLabel(_slotButton)),
      _hintText(new QLabel(_slotButton)),
      _overwriteButton(new QPushButton(QStringLiteral("New game"), this)) {
    setObjectName(IsAutosave() ? QStringLiteral("autosaveSlot")
                               : QStringLiteral("saveSlot%1").arg(saveGameIndex));
    _slotButton->setObjectName(IsAutosave()
                                   ? QStringLiteral("autosaveSlotButton")
                                   : QStringLiteral("saveSlotButton%1").arg(saveGameIndex));
    _slotButton->setProperty("role", "slot");
    _teamLogo->setObjectName(QStringLiteral("saveSlotLogo%1").arg(saveGameIndex));
    _teamName->setObjectName(QStringLiteral("saveSlotTeamName%1").arg(saveGameIndex));
    _hintText->setObjectName(QStringLiteral("saveSlotHint%1").arg(saveGameIndex));
    _details->setObjectName(QStringLiteral("saveSlotDetails%1").arg(saveGameIndex));
    _details->setProperty("role", "summary");
    _overwriteButton->setObjectName(QStringLiteral("saveSlotOverwrite%1").arg(saveGameIndex));
    _overwriteButton->setProperty("role", "secondary");
    // The hidden overwrite button keeps its room in the row, so empty and filled slots have slot
    // buttons of the same width.
    QSizePolicy keep = _overwriteButton->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    _overwriteButton->setSizePolicy(keep);
    // The same for the logo: the texts start at the same place whether or not the card has a
    // picture.
    QSizePolicy keepLogo = _teamLogo->sizePolicy();
    keepLogo.setRetainSizeWhenHidden(true);
    _teamLogo->setSizePolicy(keepLogo);

    auto* inside = new QHBoxLayout(_slotButton);
    // The index counts from 0 and the title from 1: index 0 reads "Slot 1", while its object names
    // end in 0.
    auto* slotTitle = new QLabel(IsAutosave() ? QStringLiteral("Autosave")
                                              : QStringLiteral("Slot %1").arg(saveGameIndex + 1),
                                 _slotButton);
    slotTitle->setProperty("role", "subtitle");
    _teamName->setProperty("role", "heading");
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(slotTitle);
    texts->addWidget(_teamName);
    texts->addWidget(_details);
    texts->addWidget(_hintText);
    inside->addWidget(_teamLogo);
    inside->addLayout(texts, 1);
    for (QWidget* child : {static_cast<QWidget*>(_teamLogo), static_cast<QWidget*>(_teamName),
                           static_cast<QWidget*>(_hintText), static_cast<QWidget*>(slotTitle),
                           static_cast<QWidget*>(_details)}) {
        // These widgets lie on top of the button. Letting mouse events through makes a press on
        // the logo or a text count as a press on the slot.
        child->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    // A push button keeps a fixed height by default; expanding both ways lets it fill the row and
    // hold the texts laid out inside it.
    _slotButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_slotButton, 1);
    layout->addWidget(_overwriteButton);
    ShowCard(SaveSlotCard{SaveSlotCard::State::Empty, "Empty slot", "", "Start a new game", "", ""});
}

void SaveGameButton::SetSaveGameDetails(bool saveExists, const std::string& path) {
    // Comes first because not every path below connects a new action: an unused autosave card
    // connects none, and an old action would otherwise still load the earlier file.
    ClearActions();
    GameContext& context = ContextOf(this);
    if (IsAutosave()) {
        const SaveSlotCard card = DescribeAutosave(context, saveExists ? path : std::string());
        // ShowCard makes the overwrite button visible for a used card, so hiding it has to come
        // afterwards.
        ShowCard(card);
        // Nothing to start here: a new game belongs in one of the player's slots.
        _overwriteButton->setVisible(false);
        // Applies the stored choice again, because ShowCard may have changed _filled, which
        // decides whether an autosave can be pressed.
        SetOffered(_offered);
        if (card.Used()) {
            ReplaceActions(_slotAction, _slotButton,
                           [&context, path] { LoadSavedGame(context, path); });
        }
        return;
    }
    Actions slotActions{[&context, path] { UseSlot(context, path); }};
    const SaveSlotCard card =
        saveExists ? DescribeSaveSlot(context, path) : DescribeSaveSlot(context, std::string());
    const auto startNewGame = [&context] { StartNewGame(context); };
    ShowCard(card);
    // A file that exists but yields no used card lands here too, so its slot starts a new game
    // just like one without a file.
    if (!card.Used()) {
        engine::Log::Info("No team found on savefile " + path);
        slotActions.emplace_back(startNewGame);
        ReplaceActions(_slotAction, _slotButton, [slotActions] { RunAll(slotActions); });
        return;
    }
    UseSlot(context, path);
    engine::Log::Info("Saved team on file path " + path + " is " + card.title);
    slotActions.emplace_back([&context, path] { LoadSavedGame(context, path); });
    const Actions overwriteActions{[&context, path] { UseSlot(context, path); }, startNewGame};
    // The slot's game is lost at the new game's first save: the user says so first.
    const QString question =
        QStringLiteral("%1 in this slot is replaced when the new game is first saved.")
            .arg(QString::fromStdString(card.replacedName));
    QString sentence = question;
    sentence[0] = sentence[0].toUpper();
    // The overwrite steps run only from the confirming choice. The other choice carries no action,
    // so the save path stays as it was.
    ReplaceActions(_overwriteAction, _overwriteButton, [this, sentence, overwriteActions] {
        ConfirmDialog::Ask(this, QStringLiteral("Start a new game in this slot?"), sentence,
                           {{QStringLiteral("Start new game"), QStringLiteral("confirmOverwrite"),
                             [overwriteActions] { RunAll(overwriteActions); }},
                            {QStringLiteral("Keep saved game"), QStringLiteral("confirmCancel"),
                             nullptr, true}});
    });
    ReplaceActions(_slotAction, _slotButton, [slotActions] { RunAll(slotActions); });
}

// Remembers the choice so that a later refresh can apply it again. An ordinary slot ignores
// _filled, since an empty one can still start a game.
void SaveGameButton::SetOffered(bool offered) {
    _offered = offered;
    // An empty autosave has nothing to offer.
    _slotButton->setEnabled(offered && (!IsAutosave() || _filled));
    _overwriteButton->setEnabled(offered);
}

// Disconnecting a handle that was never connected, or is already cut, does nothing, so this also
// works on the first refresh.
void SaveGameButton::ClearActions() {
    QObject::disconnect(_slotAction);
    QObject::disconnect(_overwriteAction);
}

// An empty details line is hidden and gives up its space, unlike the logo and the overwrite
// button, which keep theirs.
void SaveGameButton::ShowCard(const SaveSlotCard& card) {
    _filled = card.Used();
    _teamName->setText(QString::fromStdString(card.title));
    _details->setText(QString::fromStdString(card.details));
    _details->setVisible(!card.details.empty());
    _hintText->setText(QString::fromStdString(card.hint));
    _teamLogo->SetPicture(card.logo);
    _teamLogo->setVisible(!card.logo.empty());
    _overwriteButton->setVisible(card.Used());
}

}  // namespace cw::screens
