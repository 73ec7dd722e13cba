/*
 * Drives the movie decoder through the shipped logo, modules that cannot be loaded, and files that
 * are missing or cut short. Each test makes a decoder from a module path, calls Open, which
 * reports failure through its error text, and then pulls RGBA frames with NextFrame until it
 * returns false. One test also watches the libraries and child processes of the test program
 * itself, to see that decoding happens elsewhere and leaves nothing behind.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/engine/Paths.h"
#include "base/engine/sdl/MovieDecoder.h"
#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/PngEncoder.h"
#include "engine_sdl/LoadedLibraries.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Rows are taken as tightly packed, four bytes a pixel, and alpha is dropped. At width 540 the
// pixel (10, 10) starts at byte (10 * 540 + 10) * 4 = 21640.
Rgb At(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// Lossy video rarely returns an exact 255, so anything above 235 in all three channels counts as
// white.
bool NearWhite(Rgb c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

// Matches any part of the path, so the directory and the version suffix of a library do not
// matter.
bool Loaded(const std::string& part) {
    bool found = false;
    pipfold::test::ForEachLoadedLibrary([&](const std::string& name) {
        if (name.find(part) != std::string::npos) found = true;
    });
    return found;
}

// The decoder's libraries are loaded by a process of its own, never by the
// game: nothing of them is mapped here before, during or after a movie, and
// that process is gone with the decoder.
TEST(MovieDecoderTest, FfmpegNeverLoadsInTheGamesOwnProcess) {
    EXPECT_FALSE(Loaded("libavcodec")) << "the program links the decoder's libraries";
    {
        // The inner block ends the decoder's life before the checks that follow it.
        engine::MovieDecoder decoder(PIPFOLD_MOVIE_MODULE);
        std::string error;
        ASSERT_TRUE(decoder.Open(engine::Paths::AssetsDir() + "/Logo.mp4", error)) << error;
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(decoder.NextFrame(rgba));
        EXPECT_FALSE(Loaded("libavcodec")) << "while a movie plays";
    }
    EXPECT_FALSE(Loaded("libavcodec")) << "after it";
    errno = 0;
    // Only -1 with ECHILD means that no child exists. A child still running would give 0, and one
    // that ended without being waited for would give its process id.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "the decoding process is left behind";
    EXPECT_EQ(errno, ECHILD);
}

TEST(MovieDecoderTest, AMissingModuleSaysSoAndDecodesNothing) {
    struct Case {
        std::string module;
        std::string reason;
    };
    std::string notModule =
        std::filesystem::temp_directory_path().string() + "/pipfold-not-a-module.so";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Open tries to load it.
    std::ofstream(notModule) << "not a shared library";
    for (const Case& c :
         {Case{"/nonexistent/pipfold-movie.so", "the movie player cannot be loaded: "},
          Case{notModule, "the movie player cannot be loaded: "}}) {
        engine::MovieDecoder decoder(c.module);
        std::string error;
        EXPECT_FALSE(decoder.Open(engine::Paths::AssetsDir() + "/Logo.mp4", error)) << c.module;
        // Finding the reason at position 0 makes this a prefix test; the detail after it is free
        // to vary.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
        std::vector<std::uint8_t> rgba;
        EXPECT_FALSE(decoder.NextFrame(rgba));
    }
    std::filesystem::remove(notModule);
}

TEST(MovieDecoderTest, TheShippedLogoPlaysAsAWhiteCardWithTheMergedDieInTheMiddle) {
    engine::MovieDecoder decoder(PIPFOLD_MOVIE_MODULE);
    std::string error;
    ASSERT_TRUE(decoder.Open(engine::Paths::AssetsDir() + "/Logo.mp4", error)) << error;
    EXPECT_EQ(decoder.width(), 540);
    EXPECT_EQ(decoder.height(), 960);
    EXPECT_NEAR(decoder.frameSeconds(), 1.0 / 30, 1e-6);
    std::vector<std::uint8_t> rgba, last;
    int frames = 0;
    while (decoder.NextFrame(rgba)) {
        ASSERT_EQ(rgba.size(), 540u * 960u * 4u);
        // The copy keeps the final picture whatever the last, failing call does to rgba.
        last = rgba;
        ++frames;
    }
    // At 30 frames a second, 66 frames make 2.2 seconds.
    EXPECT_EQ(frames, 66) << "every frame, the encoder's held-back ones included";
    // The end: white corners, the coloured die at the centre.
    EXPECT_TRUE(NearWhite(At(last, 540, 10, 10)));
    EXPECT_TRUE(NearWhite(At(last, 540, 530, 950)));
    EXPECT_FALSE(NearWhite(At(last, 540, 270, 440)));
    if (const char* dump = std::getenv("PIPFOLD_DUMP_LOGO_FRAME")) {
        engine::Pixmap picture(540, 960);
        std::copy(last.begin(), last.end(), picture.data());
        engine::PngEncoder::Write(picture, dump);
    }
}

TEST(MovieDecoderTest, AMissingOrBrokenFileIsAClearErrorNotACrash) {
    engine::MovieDecoder decoder(PIPFOLD_MOVIE_MODULE);
    std::string error;
    EXPECT_FALSE(decoder.Open("/nonexistent/Logo.mp4", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(decoder.NextFrame(rgba));
    // A download cut short: the file's index is missing.
    std::string cut = std::filesystem::temp_directory_path().string() + "/pipfold-cut-logo.mp4";
    {
        // The block closes both files before the decoder opens the cut one. Writing gcount() bytes
        // keeps the padding of head out of the file should the read come up short.
        std::ifstream in(engine::Paths::AssetsDir() + "/Logo.mp4", std::ios::binary);
        std::string head(4096, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(cut, std::ios::binary).write(head.data(), in.gcount());
    }
    // Drops the message of the earlier failed Open, so the check below sees only what this one
    // reports.
    error.clear();
    bool opened = decoder.Open(cut, error);
    int frames = 0;
    while (opened && decoder.NextFrame(rgba)) ++frames;
    // Either outcome is accepted: a refusal with a message, or a start that ends before the full
    // 66 frames.
    EXPECT_TRUE(!opened || frames < 66) << "a cut file cannot play whole";
    if (!opened) {
        EXPECT_FALSE(error.empty());
    }
    std::filesystem::remove(cut);
}

}  // namespace
