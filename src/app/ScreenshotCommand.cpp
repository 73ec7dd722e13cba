#include "app/ScreenshotCommand.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/sim/SeededRun.h"
#include "base/engine/Engine.h"
#include "base/engine/Log.h"
#include "base/engine/Paths.h"
#include "base/engine/headless/TempDir.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "core/AccessSettings.h"

namespace pipfold::app {

namespace {

int ScreenshotUsage(const std::string& problem) {
    std::cerr << "pipfold: " << problem << "\n"
              << "usage: pipfold --screenshot FILE [--scene NAME] [--frames N]\n"
              << "                [--text-size 100|125|150] [--reduced-motion]\n"
              << "                [--high-contrast-dice] [--theme dark|light]\n"
              << "  --frames N  frames to play before the picture (default "
              << ScreenshotCommand::kDefaultFrames << ")\n"
              << "  the others: the settings for eyes and motion the picture is taken with\n";
    return 2;
}

}  // namespace

int ScreenshotCommand::Run(int argc, char** argv, const SceneRegistrar& registerScenes) {
    std::string file;
    std::string scene = "Demo";
    int frames = kDefaultFrames;
    AccessSettings look;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--screenshot" && hasValue) {
            file = argv[++i];
        } else if (a == "--scene" && hasValue) {
            scene = argv[++i];
        } else if (a == "--frames" && hasValue) {
            std::string_view v = argv[++i];
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), frames);
            if (ec != std::errc{} || end != v.data() + v.size() || frames < 1 || frames > 100000) {
                return ScreenshotUsage("--frames needs a whole number from 1 to 100000, not \"" +
                                       std::string(v) + "\"");
            }
        } else if (a == "--text-size" && hasValue) {
            std::string_view v = argv[++i];
            int size = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
            const auto& sizes = AccessSettings::kTextSizes;
            if (ec != std::errc{} || end != v.data() + v.size() ||
                std::find(sizes.begin(), sizes.end(), size) == sizes.end()) {
                return ScreenshotUsage("--text-size is 100, 125 or 150, not \"" + std::string(v) +
                                       "\"");
            }
            look.textSize = size;
        } else if (a == "--reduced-motion") {
            look.reducedMotion = true;
        } else if (a == "--high-contrast-dice") {
            look.highContrastDice = true;
        } else if (a == "--theme" && hasValue) {
            std::string_view v = argv[++i];
            if (v != "dark" && v != "light") {
                return ScreenshotUsage("--theme is dark or light, not \"" + std::string(v) + "\"");
            }
            look.theme = v == "light" ? AccessSettings::Theme::Light : AccessSettings::Theme::Dark;
        } else {
            return ScreenshotUsage("unexpected argument \"" + std::string(a) + "\"");
        }
    }
    if (file.empty()) return ScreenshotUsage("--screenshot needs a file name");
    // The scene's start-up chatter (ads, purchasing, permissions) is for the log;
    // the console shows what went wrong and the picture's line.
    engine::Log::SetConsoleLines(engine::ConsoleLines::ForThePlayer);

    // A picture plays the scene in a data folder of its own, so taking one
    // never touches the player's progress.
    std::unique_ptr<engine::TempDir> folder;
    try {
        folder = std::make_unique<engine::TempDir>("pipfold-shot-");
    } catch (const std::exception&) {
        return ScreenshotUsage("no temporary folder for the picture's data");
    }
    struct DataDir {
        explicit DataDir(const std::string& path) { engine::Paths::SetDataDirOverride(path); }
        ~DataDir() { engine::Paths::ClearDataDirOverride(); }
        DataDir(const DataDir&) = delete;
        DataDir& operator=(const DataDir&) = delete;
    } data{folder->path()};

    std::string error;
    auto backend = engine::OffscreenBackend::Create(error);
    if (!backend) {
        engine::Log::Error("pipfold: " + error, engine::LogAudience::Player);
        return 1;
    }
    engine::OffscreenBackend* shot = backend.get();
    // One picture: the copies a scaling animation leaves behind would serve
    // only frames that never come, and the window's limits for them would
    // make up a quarter of the command's peak memory.
    shot->drawer().atlas().SetCopyByteLimit(1u << 20);
    engine::Engine engine(std::move(backend));
    registerScenes(engine);
    if (!engine.HasScene(scene)) {
        engine::Log::Error("pipfold: no scene named \"" + scene + "\"",
                           engine::LogAudience::Player);
        return 2;
    }
    // Only a picture asked with other settings stores them: the default one
    // stays what a first start shows.
    if (!(look == AccessSettings{})) look.Save();
    // The same pieces in every picture.
    SeededRun::Seed(1);
    engine.LoadSceneNow(scene);
    for (int i = 0; i < frames; ++i) engine.Step();
    if (!shot->SavePng(file, error)) {
        engine::Log::Error("pipfold: " + error, engine::LogAudience::Player);
        return 1;
    }
    std::cout << "pipfold: wrote " << file << " (scene \"" << scene << "\", " << frames
              << " frames)\n";
    return 0;
}

}  // namespace pipfold::app
