/*
 * Builds the opening screen with its team logos, save cards, page links and store button, and
 * fills it in two stages. The first showing only queues FirstFrame, which reads the league, checks
 * the assets, builds the logos and then calls SetDetails. Later showings go straight to
 * SetDetails, so the save files are looked up again each time. The result of the asset check
 * decides whether the save cards are offered or a list of problems is shown.
 */
#include "ui/screens/StartupScreen.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/GameContext.h"
#include "core/Version.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "model/Team.h"
#include "persistence/LocalSaveManager.h"
#include "persistence/SaveFileSystem.h"
#include "persistence/screens/SaveGameButton.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ScreenTransition.h"

namespace cw::screens {

namespace {

constexpr double kRibbonLogoLines = 1.7;

}  // namespace

StartupScreen::StartupScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Startup, parent),
      _storeButton(new QPushButton(QStringLiteral("Store"), this)),
      _aboutButton(new QPushButton(QStringLiteral("About"), this)),
      _privacyButton(new QPushButton(QStringLiteral("Privacy"), this)),
      _openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      _logoRow(new QWidget(this)),
      _assetProblems(new QLabel(this)) {
    setObjectName(QStringLiteral("startupScreen"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Courtwise"), this);
    title->setObjectName(QStringLiteral("startupTitle"));
    title->setProperty("role", "display");
    title->setAlignment(Qt::AlignCenter);
    auto* subtitle = new QLabel(QStringLiteral("Run a basketball club, season after season"), this);
    subtitle->setProperty("role", "subtitle");
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(subtitle);

    _logoRow->setObjectName(QStringLiteral("startupLogoRow"));
    auto* logos = new QHBoxLayout(_logoRow);
    logos->setContentsMargins(0, 0, 0, 0);
    logos->setSpacing(2);
    // Both stretches must exist before ShowTeams runs, since it inserts at count() - 1. With the
    // two of them the first logo goes in at index 1 and the next at index 2, so the last stretch
    // stays last.
    logos->addStretch(1);
    logos->addStretch(1);
    layout->addWidget(_logoRow);

    _assetProblems->setObjectName(QStringLiteral("startupAssetProblems"));
    _assetProblems->setProperty("role", "warning");
    _assetProblems->setWordWrap(true);
    // Plain text keeps characters such as < in a problem's text from being read as markup.
    _assetProblems->setTextFormat(Qt::PlainText);
    _assetProblems->hide();
    layout->addWidget(_assetProblems);

    auto* slotsHeading = new QLabel(QStringLiteral("Choose a save slot"), this);
    slotsHeading->setProperty("role", "heading");
    layout->addWidget(slotsHeading);
    // The index is both the slot number given to the card and its position in _loadButtons, which
    // SetDetails pairs with the paths by position.
    for (int i = 0; i < kSaveSlots; ++i) {
        auto* slot = new SaveGameButton(this, i);
        layout->addWidget(slot, 1);
        _loadButtons.push_back(slot);
    }
    // Its index is one past the player's slots: they use 0 to 2 and this card uses 3. It is kept
    // out of _loadButtons, so the loops over the slots don't touch it.
    _autosaveButton = new SaveGameButton(this, kSaveSlots, SaveGameButton::Kind::Autosave);
    layout->addWidget(_autosaveButton, 1);
    auto* bottom = new QHBoxLayout();
    auto* version =
        new QLabel(QStringLiteral("Version %1").arg(QLatin1String(GameVersion())), this);
    version->setObjectName(QStringLiteral("startupVersion"));
    version->setProperty("role", "summary");
    bottom->addWidget(version, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    const struct {
        QPushButton* button;
        const char* name;
        const char* page;
    } links[] = {{_aboutButton, "aboutLink", kAboutPage}, {_privacyButton, "privacyLink", kPrivacyPage}};
    for (const auto& link : links) {
        link.button->setObjectName(QLatin1String(link.name));
        link.button->setProperty("role", "secondary");
        // Copied out because `links` is gone by the time the button is clicked. The pointer stays
        // valid, since it refers to a string literal.
        const char* page = link.page;
        connect(link.button, &QPushButton::clicked, this, [this, page] {
            const QUrl address = PageAddress(page);
            // An empty address means the page was not found among the resources, so a warning is
            // shown and the opener is not called.
            if (address.isEmpty()) {
                Context().Notifications().ShowNotification(
                    std::string("The page ") + page + " is missing from the game's files",
                    NotificationType::Warning, 3.0f);
                return;
            }
            GoToUrl(address);
        });
        bottom->addWidget(link.button);
    }
    _storeButton->setObjectName(QStringLiteral("storeButton"));
    bottom->addWidget(_storeButton);
    layout->addLayout(bottom);
}

void StartupScreen::OnShown() {
    if (_leagueRead) {
        SetDetails("empty");
        return;
    }
    // Shown first while the scene is still being built: the slots need the save manager, so
    // the league is read once the scene is complete.
    if (!_firstFrameQueued) {
        // Set before the call is queued, so a second showing that comes before FirstFrame has run
        // does not queue another read.
        _firstFrameQueued = true;
        // A zero timer fires once control is back in the event loop. With the screen as its
        // receiver, the call is dropped if the screen is destroyed first.
        QTimer::singleShot(0, this, &StartupScreen::FirstFrame);
    }
}

void StartupScreen::FirstFrame() {
    const TeamsReadResult league = Context().League().ReadTeamsFromFile(true);
    _assets = std::make_unique<StartupAssetsModel>(Context());
    // The league read has to come first, because its error is handed to the asset check.
    _assets->Refresh(league.error);
    // From here on OnShown fills the slots directly instead of waiting for FirstFrame.
    _leagueRead = true;
    ShowTeams();
    SetDetails("empty");
}

void StartupScreen::ShowTeams() {
    for (PictureBox* logo : _teamLogos) {
        // The old logos are deleted on a later pass of the event loop. The list is cleared right
        // after this loop, so it never holds pointers to deleted widgets.
        logo->deleteLater();
    }
    _teamLogos.clear();
    auto* row = static_cast<QHBoxLayout*>(_logoRow->layout());
    for (const TeamPtr& team : Context().League().TeamsByID()) {
        auto* logo = new PictureBox(_logoRow, kRibbonLogoLines);
        logo->SetPicture(team->GetTeamLogo());
        logo->setToolTip(QString::fromStdString(team->GetTeamName()));
        // Between the two stretches, so the ribbon stays centred.
        row->insertWidget(row->count() - 1, logo);
        _teamLogos.push_back(logo);
    }
}

std::vector<std::pair<bool, std::string>> StartupScreen::GetSaveFilePaths() const {
    std::vector<std::pair<bool, std::string>> paths;
    const DiskSaveFileSystem files;
    for (int i = 0; i < static_cast<int>(_loadButtons.size()); ++i) {
        const std::string path = LocalSaveManager::SaveSlotPath(kSaveFilePath, i);
        // An empty path counts as no save, without asking the file system.
        paths.emplace_back(!path.empty() && files.Exists(path), path);
    }
    return paths;
}

void StartupScreen::SetDetails(const std::string&) {
    const auto paths = GetSaveFilePaths();
    // Before FirstFrame has made the asset model there is no verdict yet, and the files count as
    // usable.
    const bool usable = _assets == nullptr || _assets->Usable();
    for (size_t i = 0; i < _loadButtons.size() && i < paths.size(); ++i) {
        _loadButtons[i]->SetSaveGameDetails(paths[i].first, paths[i].second);
        // A game started or continued on broken files would be saved over the slot's career.
        _loadButtons[i]->SetOffered(usable);
    }
    // Armed here, where the slots' files are named: every stage change of the game played from
    // this screen leaves an autosave beside them.
    LocalSaveManager& saves = Context().LocalSaves();
    saves.SetAutosavePath(LocalSaveManager::AutosavePath(kSaveFilePath));
    // Read back from the save manager, so the card shows the same path that the manager holds for
    // autosaving.
    const std::string& autosave = saves.GetAutosavePath();
    _autosaveButton->SetSaveGameDetails(!autosave.empty() && DiskSaveFileSystem().Exists(autosave),
                                        autosave);
    _autosaveButton->SetOffered(usable);
    // While the files are broken nothing loads, and the report needs the autosave's room.
    _autosaveButton->setVisible(usable);
    if (!usable) {
        // Puts the heading on the first line and each problem on its own line below, so two
        // problems make three lines. The tooltip carries the same text.
        QString text = QString::fromLatin1(StartupAssetsModel::kHeading) + QStringLiteral(":");
        for (const std::string& problem : _assets->Problems()) {
            text += QStringLiteral("\n• ") + QString::fromStdString(problem);
        }
        _assetProblems->setText(text);
        _assetProblems->setToolTip(text);
    }
    _assetProblems->setVisible(!usable);
    // The store is a screen of its own; a build without it offers no store control.
    ToggleButtonStatus(_storeButton, ScreenRegistry::All().contains(CanvasKey::Store));
    // SetDetails runs again on later showings, so the press handler is replaced through
    // _storeAction. Plain connects would add up, and one press would then open the store several
    // times.
    ReplaceActions(_storeAction, _storeButton, [this] {
        GameContext& context = Context();
        // The inner lambda captures the context and not the screen, so it does not touch this
        // object when the transition runs it.
        PlayScreenTransition(context, [&context] {
            context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Store);
        });
    });
}

QUrl StartupScreen::PageAddress(const char* page) {
    const std::optional<std::string> file = engine::Resources::Resolve(page);
    return file ? QUrl::fromLocalFile(QString::fromStdString(*file)) : QUrl();
}

void StartupScreen::GoToUrl(const QUrl& url) {
    const std::string address = url.toString().toStdString();
    engine::Log::Info("Opening " + address);
    // The opener reports failure by returning false. The banner then includes the address, so the
    // player can still open it by hand.
    if (!_openUrl(url)) {
        engine::Log::Warning("No browser could open " + address);
        Context().Notifications().ShowNotification(
            "No browser could open the page. It is " + address, NotificationType::Warning, 4.0f);
    }
}

void StartupScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    // The margins follow the window size: at 1200 by 900 each side gets 200, leaving 800 for the
    // content, and the top and bottom get 30 each.
    layout()->setContentsMargins(width() / 6, height() / 30, width() / 6, height() / 30);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Startup, StartupScreen)

}  // namespace cw::screens
