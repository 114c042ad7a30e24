#pragma once

#include <QPushButton>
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

    explicit StartupScreen(QWidget* parent);

    // Fills the save slots and the store control; the item is not read.
    void SetDetails(const std::string& item) override;
    // (a save file exists at the path, the slot's path), one per slot in slot order.
    std::vector<std::pair<bool, std::string>> GetSaveFilePaths() const;

    const std::vector<SaveGameButton*>& LoadButtons() const { return _loadButtons; }
    QPushButton* StoreButton() const { return _storeButton; }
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
    QPushButton* _storeButton;
    QWidget* _logoRow;
    QLabel* _assetProblems;
    std::unique_ptr<StartupAssetsModel> _assets;
    std::vector<PictureBox*> _teamLogos;
    bool _leagueRead = false;
    bool _firstFrameQueued = false;
    QMetaObject::Connection _storeAction;
};

}  // namespace cw::screens
