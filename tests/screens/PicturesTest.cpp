#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <ostream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "ui/screens/Pictures.h"

namespace cw::screens {
namespace {

namespace fs = std::filesystem;

// A picture file as the asset folder might hold it, and the reason it is refused.
struct PictureCase {
    const char* name;
    std::function<void(const fs::path& file)> plant;
    const char* reason;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedPicture : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() /
                ("courtwise_pictures_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(_root);
        fs::create_directories(_root / "Pictures" / "Faces");
        _originalRoot = engine::Resources::Root();
        engine::Resources::SetRoot(_root.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot(_originalRoot);
        fs::remove_all(_root);
    }
    // Each case its own picture: a picture is reported once for the whole run.
    static std::string AssetPath() { return std::string("Faces/") + GetParam().name; }
    fs::path File() const { return _root / "Pictures" / (AssetPath() + ".svg"); }

private:
    fs::path _root;
    std::string _originalRoot;
};

// A picture that is no regular file, or too large, or no picture at all, is drawn as the
// neutral frame without holding the screen, is never handed to Qt by path, and is reported
// once however often it is drawn.
TEST_P(RefusedPicture, IsDrawnAsTheFrameAtOnceAndReportedOnce) {
    GetParam().plant(File());
    const std::string asset = AssetPath();
    std::future<std::optional<QByteArray>> read = std::async(std::launch::async, [&asset] {
        std::string error;
        return Pictures::Read(asset, error);
    });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "the picture held its reader";
    const bool readable = read.get().has_value();
    EXPECT_EQ(readable, std::string(GetParam().name) == "NoPicture");

    engine::LogCapture log;
    const QSize size(40, 40);
    const QImage drawn = Pictures::Render(asset, size).toImage();
    Pictures::Render(asset, size);
    EXPECT_EQ(drawn, Pictures::Render("", size).toImage()) << "the neutral frame";
    EXPECT_EQ(log.Count("The picture " + asset + " is drawn as a placeholder"), 1);
    EXPECT_TRUE(log.Contains(GetParam().reason));
    // Only a regular file within the limit is handed to Qt by its path.
    EXPECT_EQ(Pictures::FilePath(asset).isEmpty(), !readable);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RefusedPicture,
    ::testing::Values(
        PictureCase{"Fifo",
                    [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
                    "not a regular file"},
        PictureCase{"Folder", [](const fs::path& file) { fs::create_directory(file); },
                    "not a regular file"},
        PictureCase{"LargerThanAnAuthoredFile",
                    [](const fs::path& file) {
                        std::ofstream(file) << "<svg/>";
                        fs::resize_file(file, engine::kMostAuthoredFileBytes + 1);
                    },
                    "bytes"},
        PictureCase{"NoPicture",
                    [](const fs::path& file) { std::ofstream(file) << "no svg at all"; },
                    "the file is no picture the game can draw"}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace cw::screens
