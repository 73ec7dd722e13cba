// The Chinese font is a fallback: a machine without one hears of it when a
// Chinese text is first drawn, never while the interface is all English.
// Its own program: fontconfig reads its configuration once per process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "base/engine/Log.h"
#include "base/engine/sdl/FontSet.h"
#include "support/TempDir.h"

namespace {

TEST(FontFallback, AMissingChineseFontIsToldOnceWhenAChineseTextNeedsIt) {
    pipfold::test::TempDir dir;
    // Only DejaVu: the fonts of a machine without fonts-wqy-microhei.
    std::ofstream(dir.File("fonts.conf"))
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
           "<dir>/usr/share/fonts/truetype/dejavu</dir>\n<cachedir>"
        << dir.File("cache") << "</cachedir>\n</fontconfig>\n";
    setenv("FONTCONFIG_FILE", dir.File("fonts.conf").c_str(), 1);
    const std::string warning = "no font with Chinese characters";

    engine::LogCapture log;
    engine::FontSet fonts;
    ASSERT_TRUE(fonts.ok()) << "DejaVu Sans is not installed here";
    ASSERT_EQ(fonts.Fallback(24), nullptr) << "the fallback font was found all the same";
    for (char32_t c : {U'P', U'é', U'—'}) EXPECT_NE(fonts.For(c, 24, false), nullptr);
    EXPECT_EQ(log.Count(warning), 0) << "an English interface needs no Chinese font";

    EXPECT_NE(fonts.For(U'分', 24, false), nullptr) << "the primary font draws the box";
    EXPECT_NE(fonts.For(U'合', 24, true), nullptr);
    EXPECT_EQ(log.Count(warning), 1);
}

}  // namespace
