/*
 * Starts the game from the command line: it answers help and version requests, checks the options,
 * finds the assets, then opens the window and runs Qt's event loop. Bad options and missing assets
 * end the process with code 2 before any game window is made. In a run with a frame limit, the
 * window's `FramesDone` signal leads to the optional picture and the end of the loop.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/game/GameWindow.h"
#include "core/AssetFolder.h"
#include "core/Version.h"
#include "engine/Resources.h"

namespace {

// A missing asset folder is told on the terminal, and in a message box when the game was started
// from a desktop with nobody reading the terminal.
int AssetError(const std::string& error, bool showBox) {
    std::fprintf(stderr, "%s\n", error.c_str());
    // The box blocks until someone dismisses it, so a run with a frame limit or without a screen
    // would hang on it.
    if (showBox) {
        QMessageBox::critical(nullptr, QStringLiteral("Courtwise"), QString::fromStdString(error));
    }
    return 2;
}

// The option objects are both registered with the parser and used later to look up their values,
// and the help path registers the same set.
struct GameOptions {
    QCommandLineOption assets{
        QStringLiteral("assets"),
        QStringLiteral("Asset folder (default: the installed data folder next to the executable, "
                       "or the source tree's assets for a build-folder executable)."),
        QStringLiteral("DIR")};
    QCommandLineOption frames{
        QStringLiteral("frames"),
        QStringLiteral("Quit after this many frames (default: 0, run until the window closes)."),
        QStringLiteral("N"), QStringLiteral("0")};
    QCommandLineOption screenshot{
        QStringLiteral("screenshot"),
        QStringLiteral("With --frames: save the window's picture to this PNG file before quitting "
                       "(default: none)."),
        QStringLiteral("FILE")};

    void AddTo(QCommandLineParser& parser) const {
        parser.setApplicationDescription(
            QStringLiteral("Courtwise, a basketball general-manager game"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(assets);
        parser.addOption(frames);
        parser.addOption(screenshot);
    }
};

// The name is part of the path Qt gives for `AppDataLocation`, so it must be set before `main`
// asks for the data folder.
void NameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Courtwise"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(cw::GameVersion()));
}

// The help and the version are printed without opening a display, so they work on any terminal.
void AnswerHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "-h" || argument == "--help" || argument == "--help-all" ||
            argument == "-v" || argument == "--version") {
            // A core application loads no platform plugin, which is what needs a display.
            QCoreApplication application(argc, argv);
            NameApplication();
            QCommandLineParser parser;
            const GameOptions options;
            options.AddTo(parser);
            parser.process(application);  // prints and exits
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    AnswerHelpOrVersion(argc, argv);
    QApplication application(argc, argv);
    NameApplication();

    QCommandLineParser parser;
    const GameOptions gameOptions;
    gameOptions.AddTo(parser);
    parser.process(application);

    bool framesValid = false;
    const int frames = parser.value(gameOptions.frames).toInt(&framesValid);
    // Text such as "abc" or "1.5" fails the conversion, while "-5" converts well and needs the
    // second test.
    if (!framesValid || frames < 0) {
        std::fprintf(stderr, "--frames takes a whole number of frames, not \"%s\"\n",
                     parser.value(gameOptions.frames).toLocal8Bit().constData());
        return 2;
    }
    const QString screenshot = parser.value(gameOptions.screenshot);
    // The picture is taken on `FramesDone`, which never fires at a limit of 0, so the file would
    // silently never appear.
    if (!screenshot.isEmpty() && frames == 0) {
        std::fprintf(stderr, "--screenshot is taken when the game quits: give --frames N too\n");
        return 2;
    }
    // The platform name is known only once the `QApplication` exists.
    const bool interactive =
        frames == 0 && QGuiApplication::platformName() != QLatin1String("offscreen");
    const cw::AssetFolderResult assets = cw::FindAssetFolder(
        cw::DefaultAssetSearch(parser.value(gameOptions.assets).toStdString(), cw::AssetUse::Game));
    if (!assets.Ok()) {
        return AssetError(assets.error, interactive);
    }
    // Set before the window is made, because its constructor already builds the screens and the
    // scene.
    cw::engine::Resources::SetRoot(assets.folder);

    cw::app::GameWindowOptions options;
    options.dataDirectory =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    options.frameLimit = frames;
    cw::app::GameWindow window(options);
    int exitCode = 0;
    // The timer started in the constructor ticks only once the event loop runs, so connecting here
    // misses no signal. The captured locals outlive the loop.
    QObject::connect(&window, &cw::app::GameWindow::FramesDone, [&] {
        if (!screenshot.isEmpty() && !window.SaveScreenshot(screenshot)) {
            std::fprintf(stderr, "Could not save the screenshot %s\n",
                         screenshot.toLocal8Bit().constData());
            exitCode = 1;
        }
        QApplication::quit();
    });
    window.show();
    const int loopExit = QApplication::exec();
    // A failed picture decides the result: code 1 wins over the 0 of a normal quit.
    return exitCode != 0 ? exitCode : loopExit;
}
