#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/DataDirectory.h"
#include "services/Services.h"

namespace cw::testing {

// A fresh, empty data directory for each test under the build's test output, and a scene whose
// first component is the service hub with its embedded defaults.
class ServicesTest : public ::testing::Test {
protected:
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
    ~ServicesTest() override { DataDirectory::Clear(); }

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
    // A new run on the same device: a new scene and hub, the same data directory.
    void Restart() {
        scene.reset();
        scene = std::make_unique<engine::Scene>();
        services = scene->Add<Services>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene->Tick(0.1f);
        }
    }

    std::filesystem::path dataFolder;
    engine::LogCapture log;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    Services* services = scene->Add<Services>();
};

}  // namespace cw::testing
