#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/DataDirectory.h"
#include "services/ReachabilityService.h"
#include "services/Services.h"
#include "support/GameSceneFixture.h"

namespace cw::testing {

// A fresh, empty data directory for each test under the build's test output, and the start-up
// scene on it. The scene is built by StartUp: the hub with its embedded defaults first, then the
// steps the test has asked for (fakes, scripted answers), then every start-up system, as the
// game does. The test's own frames are the scene's first ones.
class ServicesTest : public ::testing::Test {
protected:
    using Step = std::function<void(Services&)>;

    ServicesTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            c = (c == '/') ? '_' : c;
        }
        dataFolder = std::filesystem::path(COURTWISE_TEST_OUTPUT_DIR) / "services" / name;
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        DataDirectory::Set(dataFolder.string());
    }
    ~ServicesTest() override {
        ShutDown();
        DataDirectory::Clear();
    }

    std::string DataFile(const std::string& fileName) const {
        return (dataFolder / fileName).string();
    }
    void WriteDataFile(const std::string& fileName, const std::string& text) const {
        std::ofstream(DataFile(fileName), std::ios::binary) << text;
    }
    std::vector<std::string> ReadLines(const std::string& fileName) const {
        std::ifstream in(DataFile(fileName));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Runs on the hub of every scene StartUp builds, in the order asked, before any other
    // system exists.
    void BeforeStartUp(Step step) { _steps.push_back(std::move(step)); }
    // Later scenes get the hub's embedded defaults only.
    void ForgetStepsBeforeStartUp() { _steps.clear(); }
    // A device that is offline: the start-up signs nobody in, so the cloud store is left to
    // the test.
    void Offline() {
        BeforeStartUp([](Services& hub) {
            hub.SetReachability(std::make_unique<FakeReachabilityService>(false));
        });
    }
    // Builds the start-up scene on this device (after the one before it has ended).
    void StartUp() {
        ShutDown();
        GameSceneOptions options =
            PlayScene::Options(PlayConfig(2, 1, std::make_shared<ScriptedSimulator>()));
        options.runFirstFrame = false;
        options.configureServices = [this](Services& hub) {
            for (const Step& step : _steps) {
                step(hub);
            }
        };
        _play = std::make_unique<PlayScene>(std::move(options));
        scene = &_play->Scene().Scene();
        services = &_play->Context().ServiceHub();
    }
    // The scene ends, and with it the hub and every service.
    void ShutDown() {
        _play.reset();
        scene = nullptr;
        services = nullptr;
    }
    // A new run on the same device: a new scene and hub, the same data directory.
    void Restart() {
        ShutDown();
        StartUp();
    }
    // The start-up scene StartUp built.
    PlayScene& Play() { return *_play; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene->Tick(0.1f);
        }
    }

    std::filesystem::path dataFolder;
    engine::LogCapture log;
    engine::Scene* scene = nullptr;
    Services* services = nullptr;

private:
    std::vector<Step> _steps;
    std::unique_ptr<PlayScene> _play;
};

}  // namespace cw::testing
