#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "ui/SaveSlotModel.h"

namespace cw::screens {

class PictureBox;

// One save slot of the start-up screen. A filled slot shows the saved team and loads its game
// when pressed; its second control starts a new game in the slot instead. An empty slot starts
// a new game in it. Whatever is pressed, the slot becomes the file every later save goes to.
// The autosave's card only loads the game the autosave holds; the player's saves then go to
// the slot that game came from.
class SaveGameButton final : public QFrame {
    Q_OBJECT

public:
    enum class Kind { Slot, Autosave };

    SaveGameButton(QWidget* parent, int saveGameIndex, Kind kind = Kind::Slot);

    // Rebuilds the slot's actions from scratch for the save file at `path`.
    void SetSaveGameDetails(bool saveExists, const std::string& path);

    // Whether the slot's controls may be pressed at all.
    void SetOffered(bool offered);

    bool IsFilled() const { return _filled; }
    bool IsAutosave() const { return _kind == Kind::Autosave; }
    int GetSaveGameIndex() const { return _saveGameIndex; }
    QPushButton* SlotButton() const { return _slotButton; }
    QPushButton* OverwriteButton() const { return _overwriteButton; }
    QLabel* TeamName() const { return _teamName; }
    QLabel* HintText() const { return _hintText; }
    QLabel* Details() const { return _details; }
    PictureBox* TeamLogo() const { return _teamLogo; }

private:
    void ClearActions();
    void ShowCard(const SaveSlotCard& card);

    int _saveGameIndex;
    Kind _kind;
    bool _filled = false;
    bool _offered = true;
    QPushButton* _slotButton;
    PictureBox* _teamLogo;
    QLabel* _teamName;
    QLabel* _details;
    QLabel* _hintText;
    QPushButton* _overwriteButton;
    QMetaObject::Connection _slotAction;
    QMetaObject::Connection _overwriteAction;
};

}  // namespace cw::screens
