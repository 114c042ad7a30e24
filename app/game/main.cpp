#include <QApplication>
#include <QStandardPaths>

#include "app/game/GameWindow.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Courtwise"));
    cw::engine::Resources::SetRoot(COURTWISE_ASSET_DIR);

    cw::app::GameWindowOptions options;
    options.dataDirectory =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    cw::app::GameWindow window(options);
    window.show();
    return QApplication::exec();
}
