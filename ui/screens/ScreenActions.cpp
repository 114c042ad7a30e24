#include "ui/screens/ScreenActions.h"

#include <QPainter>
#include <QStyleOption>

#include "core/GameManager.h"
#include "season/LeagueSystem.h"

namespace cw::screens {

TeamPtr UserTeam() {
    if (LeagueSystem::Instance == nullptr || GameManager::Instance == nullptr) {
        return nullptr;
    }
    return LeagueSystem::Instance->GetTeam(GameManager::Instance->GetTeamID());
}

void ToggleButtonStatus(QAbstractButton* button, bool status) {
    button->setEnabled(status);
}

void PaintStyledBackground(QWidget* widget) {
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

}  // namespace cw::screens
