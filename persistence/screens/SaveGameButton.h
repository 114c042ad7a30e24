#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <string>

namespace cw::screens {

class PictureBox;

// One save slot of the start-up screen. A filled slot shows the saved team and loads its game
// when pressed; its second control starts a new game in the slot instead. An empty slot starts
// a new game in it. Whatever is pressed, the slot becomes the file every later save goes to.
class SaveGameButton final : public QFrame {
    Q_OBJECT

public:
    SaveGameButton(QWidget* parent, int saveGameIndex);

    // Rebuilds the slot's actions from scratch for the save file at `path`.
    void SetSaveGameDetails(bool saveExists, const std::string& path);

    bool IsFilled() const { return _filled; }
    int GetSaveGameIndex() const { return _saveGameIndex; }
    QPushButton* SlotButton() const { return _slotButton; }
    QPushButton* OverwriteButton() const { return _overwriteButton; }
    QLabel* TeamName() const { return _teamName; }
    QLabel* HintText() const { return _hintText; }
    PictureBox* TeamLogo() const { return _teamLogo; }

private:
    void ClearActions();
    void ShowFilled(const std::string& teamName, const std::string& logo);
    void ShowEmpty();

    int _saveGameIndex;
    bool _filled = false;
    QPushButton* _slotButton;
    PictureBox* _teamLogo;
    QLabel* _teamName;
    QLabel* _hintText;
    QPushButton* _overwriteButton;
    QMetaObject::Connection _slotAction;
    QMetaObject::Connection _overwriteAction;
};

}  // namespace cw::screens
