/*
 * Frames the main menu: a header with the team, the season and a leave button above a set of tab
 * pages. The pages come from a registry and are built in the constructor, before there is a
 * context; OnContextAttached passes the context on to those that take one. SetDetails then fills
 * the header and hands each page its data by type. Leaving runs through one or two questions,
 * depending on unsaved progress, to the start-up screen or to closing the window.
 */
#include "ui/screens/MainMenuScreen.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SeasonStage.h"
#include "model/Team.h"
#include "model/TeamSeason.h"
#include "season/LeagueSystem.h"
#include "persistence/LocalSaveManager.h"
#include "ui/Navigation.h"
#include "ui/SeasonHeader.h"
#include "ui/TransitionAnimation.h"
#include "ui/screens/ConfirmDialog.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/TabMenu.h"

namespace cw::screens {

namespace {

constexpr double kHeaderLogoLines = 2.6;

// The page is matched by the exact type T, so a page that takes something else is skipped
// silently. A null page is skipped as well, since dynamic_cast of null gives null; callers need
// not check whether a tab was built.
template <class T>
void HandTo(QWidget* page, const T& item) {
    if (auto* settable = dynamic_cast<ISettable<T>*>(page)) {
        settable->SetDetails(item);
    }
}

}  // namespace

MainMenuScreen::MainMenuScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::MainMenu, parent),
      _teamLogo(new PictureBox(this, kHeaderLogoLines)),
      _teamName(new QLabel(this)),
      _seasonText(new QLabel(this)),
      _tabMenu(new TabMenu(this)),
      _leaveButton(new QPushButton(QStringLiteral("Leave"), this)) {
    setObjectName(QStringLiteral("mainMenu"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout();
    _teamLogo->setObjectName(QStringLiteral("mainMenuTeamLogo"));
    _teamName->setObjectName(QStringLiteral("mainMenuTeamName"));
    _teamName->setProperty("role", "title");
    _seasonText->setObjectName(QStringLiteral("mainMenuSeasonText"));
    _seasonText->setProperty("role", "subtitle");
    auto* names = new QVBoxLayout();
    names->setSpacing(0);
    names->addWidget(_teamName);
    names->addWidget(_seasonText);
    header->addWidget(_teamLogo);
    header->addLayout(names, 1);
    _leaveButton->setObjectName(QStringLiteral("leaveButton"));
    _leaveButton->setToolTip(QStringLiteral("Quit the game or go to the start-up screen (Esc)"));
    header->addWidget(_leaveButton, 0, Qt::AlignTop);
    layout->addLayout(header);
    connect(_leaveButton, &QPushButton::clicked, this, [this] { AskToLeave(); });
    layout->addWidget(_tabMenu, 1);

    const auto& factories = MainMenuTabRegistry::All();
    // A tab without a factory still gets a null entry and a place in the menu, so that an index
    // means the same tab in _pages, in the titles and in _tabMenu.
    for (int i = 0; i < kMainMenuTabCount; ++i) {
        const auto tab = static_cast<MainMenuTab>(i);
        QWidget* page = nullptr;
        if (auto found = factories.find(tab); found != factories.end()) {
            page = found->second(this);
            // A page that named itself keeps its name, as LeagueTabView does with leagueTab;
            // others get "page" and the tab's title.
            page->setObjectName(page->objectName().isEmpty()
                                    ? QStringLiteral("page") +
                                          MainMenuTabTitles()[static_cast<size_t>(i)]
                                    : page->objectName());
        }
        _pages[static_cast<size_t>(i)] = page;
        _tabMenu->AddTab(MainMenuTabTitles()[static_cast<size_t>(i)], page);
    }
}

void MainMenuScreen::AskToLeave() {
    // A further request while a question is up is ignored, so dialogs do not pile up.
    if (ConfirmDialog::Shown(this) != nullptr) {
        return;
    }
    // Read once, so that the text shown and what the start-up button does agree.
    const bool unsaved = Context().LocalSaves().HasUnsavedProgress();
    QString text = QStringLiteral(
        "Quit the game, or go back to the start-up screen to load another save or start anew.");
    if (unsaved) {
        text += QStringLiteral(" What you have played since the last save is not saved yet.");
    }
    ConfirmDialog::Ask(
        this, QStringLiteral("Leave the game?"), text,
        {{QStringLiteral("Start-up screen"), QStringLiteral("leaveToStartup"),
          [this, unsaved] {
              if (unsaved) {
                  AskToLeaveUnsaved();
              } else {
                  GoToStartup();
              }
          }},
         // The window's own close asks first when progress is not saved.
         {QStringLiteral("Quit"), QStringLiteral("leaveQuit"), [this] { window()->close(); }},
         {QStringLiteral("Cancel"), QStringLiteral("leaveCancel"), nullptr, true}});
}

void MainMenuScreen::AskToLeaveUnsaved() {
    // Reached from the first question's start-up button when there is unsaved progress; leaving
    // needs a second choice here, and only the saving one depends on a result.
    ConfirmDialog::Ask(
        this, QStringLiteral("Leave without saving?"),
        QStringLiteral("What you have played since the last save is lost when another game is "
                       "loaded or started."),
        {{QStringLiteral("Save and leave"), QStringLiteral("confirmSaveAndLeave"),
          [this] {
              // A failed save says why in the banner, and the user stays.
              if (Context().LocalSaves().SaveGame().Ok()) {
                  GoToStartup();
              }
          },
          true},
         {QStringLiteral("Leave"), QStringLiteral("confirmLeave"), [this] { GoToStartup(); }},
         {QStringLiteral("Cancel"), QStringLiteral("confirmCancel"), nullptr}});
}

void MainMenuScreen::GoToStartup() {
    GameContext& context = Context();
    // The callback holds the context and not this screen, so it does not depend on the screen
    // still being there when it runs.
    context.Transition().StartTransition([&context] {
        context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::Startup);
    });
}

void MainMenuScreen::SetDetails(const TeamPtr& team) {
    // A null team leaves the header and pages as they were.
    if (!team) {
        return;
    }
    _teamLogo->SetPicture(team->GetTeamLogo());
    _teamName->setText(QString::fromStdString(team->GetTeamName()));
    const GameManager& game = Context().Game();
    const auto [wins, losses] = team->GetCurrentSeasonStats().GetRecord();
    _seasonText->setText(QString::fromStdString(SeasonHeaderText(
        game.GetSeasonStage(), game.GetCurrentSeason(), game.GetCurrentWeek(), wins, losses,
        game.GetRules().Name())));
    HandTo(Page(MainMenuTab::Team), team->GetPlayersFromTeam());
    HandTo(Page(MainMenuTab::Trade), team);
    HandTo(Page(MainMenuTab::Office), team);
    // The league page takes the whole standings rather than the team, and relies on their order
    // for its preview.
    HandTo(Page(MainMenuTab::League), Context().League().Standings());
    HandTo(Page(MainMenuTab::Play), team);
    // The first fill shows the first page; later fills keep the page the user is on.
    if (_tabMenu->GetSelectedTab() < 0) {
        for (int i = 0; i < kMainMenuTabCount; ++i) {
            if (_pages[static_cast<size_t>(i)] != nullptr) {
                _tabMenu->ShowTab(i);
                break;
            }
        }
    }
}

void MainMenuScreen::OnContextAttached() {
    // Pages that are not a ContextPage are passed over, and so are null entries. LeagueTabView is
    // one of these and looks its context up with ContextOf.
    for (QWidget* page : _pages) {
        if (auto* keeper = dynamic_cast<ContextPage*>(page)) {
            keeper->AttachContext(Context());
        }
    }
}

void MainMenuScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    // Margins follow the window size in whole pixels: at 1200 by 900 they are 30 left and right,
    // 15 above and 22 below.
    layout()->setContentsMargins(width() / 40, height() / 60, width() / 40, height() / 40);
}

// Ties the screen to its key, the way navigation names screens, as GoToStartup does with
// CanvasKey::Startup.
COURTWISE_REGISTER_SCREEN(CanvasKey::MainMenu, MainMenuScreen)

}  // namespace cw::screens
