#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <ostream>
#include <string>

#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "persistence/JsonSaveReader.h"
#include "persistence/SaveFileSystem.h"
#include "services/EmbeddedRemoteConfigService.h"
#include "services/EmbeddedSignInService.h"
#include "services/ServicesFixture.h"

namespace cw {
namespace {

using ::testing::HasSubstr;

// A file of the data directory the game reads at start-up, and how it is read.
struct SpecialFileCase {
    const char* name;
    const char* fileName;
    // Reads the file at `path` with `scene`; returns what it logged or reported.
    std::function<std::string(const std::string& path, engine::Scene& scene)> read;
};

void PrintTo(const SpecialFileCase& c, std::ostream* out) {
    *out << c.name;
}

std::string ReadPreferences(const std::string& path, engine::Scene&) {
    engine::LogCapture log;
    engine::Preferences::SetFile(path);
    engine::Preferences::SetFile("");
    return log.Lines().empty() ? std::string() : log.Lines().back().text;
}

std::string ReadRemoteConfig(const std::string&, engine::Scene& scene) {
    EmbeddedRemoteConfigService remote(scene);
    std::string error;
    remote.FetchConfigs({}, {}).Then([&error](const ServiceResult<ConfigResponse>& result) {
        error = result.Succeeded() ? result.Value()->Error : result.Error().Message;
    });
    for (int i = 0; i < 3; ++i) {
        scene.Tick(0.1f);
    }
    return error;
}

std::string ReadPlayerId(const std::string&, engine::Scene& scene) {
    EmbeddedSignInService signIn(scene);
    signIn.Initialize();
    std::string error;
    signIn.SignInAnonymously().Then([&error](const ServiceResult<std::string>& result) {
        if (!result.Succeeded()) {
            error = result.Error().Message;
        }
    });
    for (int i = 0; i < 3; ++i) {
        scene.Tick(0.1f);
    }
    return error;
}

std::string ReadSaveStart(const std::string& path, engine::Scene&) {
    return DiskSaveFileSystem().ReadStart(path, 64) ? "read" : "not a regular file";
}

std::string OpenSave(const std::string& path, engine::Scene&) {
    size_t bytes = 0;
    std::string error;
    DiskSaveFileSystem().OpenSave(path, kMostSaveBytes, bytes, error);
    return error;
}

class SpecialFileReadTest : public testing::ServicesTest,
                            public ::testing::WithParamInterface<SpecialFileCase> {
protected:
    // Offline, the start-up leaves the player's identity file to the test.
    SpecialFileReadTest() {
        Offline();
        StartUp();
    }
};

// A FIFO (or a device) planted under the name of a file the game reads would hold the start
// for as long as nothing writes to it. Each read finds it is no regular file, without waiting.
TEST_P(SpecialFileReadTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
    const std::string path = DataFile(GetParam().fileName);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    std::future<std::string> read = std::async(std::launch::async, [this, &path] {
        return GetParam().read(path, *scene);
    });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Set the reader free so that the test ends; it has failed already.
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        ADD_FAILURE() << GetParam().fileName << " held its reader";
        read.wait();
        if (writer >= 0) {
            ::close(writer);
        }
        return;
    }
    EXPECT_THAT(read.get(), HasSubstr("not a regular file"));
}

INSTANTIATE_TEST_SUITE_P(
    DataDirectory, SpecialFileReadTest,
    ::testing::Values(
        SpecialFileCase{"Preferences", "preferences.txt", &ReadPreferences},
        SpecialFileCase{"RemoteConfig", EmbeddedRemoteConfigService::kFileName, &ReadRemoteConfig},
        SpecialFileCase{"PlayerId", "player_id.txt", &ReadPlayerId},
        SpecialFileCase{"SaveSlotStart", "courtwise_save_0", &ReadSaveStart},
        SpecialFileCase{"SaveSlot", "courtwise_save_1", &OpenSave}),
    [](const ::testing::TestParamInfo<SpecialFileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace cw
