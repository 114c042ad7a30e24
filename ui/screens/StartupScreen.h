#pragma once

#include <QPushButton>
#include <QUrl>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QLabel>
#include <memory>

#include "ui/ISettable.h"
#include "ui/StartupAssetsModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class PictureBox;
class SaveGameButton;

// The first screen of every run: the league's teams, the save slots and the store. The league
// file is read for names and logos only when the screen first shows, so the slots can name the
// teams saved in them.
class StartupScreen final : public ScreenCanvas, public ISettable<std::string> {
    Q_OBJECT

public:
    // Joined to the data directory with no separator of its own.
    static constexpr const char* kSaveFilePath = "/courtwise_save";
    static constexpr int kSaveSlots = 3;

    // The project's own pages, shipped with the assets, that the link controls open.
    static constexpr const char* kAboutPage = "Pages/about.html";
    static constexpr const char* kPrivacyPage = "Pages/privacy.html";

    // Opens an address in the system's browser; false when none could open it.
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit StartupScreen(QWidget* parent);

    // Opens the address through the opener (the system's browser unless a test set another);
    // when nothing could open it, the banner says so.
    void GoToUrl(const QUrl& url);
    void SetUrlOpener(UrlOpener opener) { _openUrl = std::move(opener); }
    // The address of a page shipped with the assets, empty when the page is missing.
    static QUrl PageAddress(const char* page);

    // Fills the save slots and the store control; the item is not read.
    void SetDetails(const std::string& item) override;
    // (a save file exists at the path, the slot's path), one per slot in slot order.
    std::vector<std::pair<bool, std::string>> GetSaveFilePaths() const;

    const std::vector<SaveGameButton*>& LoadButtons() const { return _loadButtons; }
    // The card of the autosave, below the player's slots.
    SaveGameButton* AutosaveButton() const { return _autosaveButton; }
    QPushButton* StoreButton() const { return _storeButton; }
    QPushButton* AboutButton() const { return _aboutButton; }
    QPushButton* PrivacyButton() const { return _privacyButton; }
    const std::vector<PictureBox*>& TeamLogos() const { return _teamLogos; }
    // The report of the game's files, shown only while one of them is broken.
    QLabel* AssetProblems() const { return _assetProblems; }

protected:
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The first showing reads the name-only league, behind the screen's first frame.
    void FirstFrame();
    void ShowTeams();

    std::vector<SaveGameButton*> _loadButtons;
    SaveGameButton* _autosaveButton = nullptr;
    QPushButton* _storeButton;
    QPushButton* _aboutButton;
    QPushButton* _privacyButton;
    UrlOpener _openUrl;
    QWidget* _logoRow;
    QLabel* _assetProblems;
    std::unique_ptr<StartupAssetsModel> _assets;
    std::vector<PictureBox*> _teamLogos;
    bool _leagueRead = false;
    bool _firstFrameQueued = false;
    QMetaObject::Connection _storeAction;
};

}  // namespace cw::screens
