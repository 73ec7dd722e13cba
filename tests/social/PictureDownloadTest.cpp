/*
 * Downloads pictures from a loopback server and checks that a good one reaches the callback once,
 * decoded, while a bad one only leaves an error in the log. Each case runs in its own harness with
 * its own log capture. The frames run until the carrier object is gone, and only then are the
 * callback count and the log examined.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/ui/PngEncoder.h"
#include "base/platform/Services.h"
#include "platform/LoopbackServer.h"
#include "support/Harness.h"
#include "ui/social/GraphUtil.h"

namespace {

using engine::GameObject;
using engine::Pixmap;

// Colours follow the position, so swapped rows, columns or channels would show. The pixel at x=2,
// y=1 is 80, 100, 7 with alpha 255 - 60 = 195.
std::string EncodedPicture() {
    Pixmap picture(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* px = picture.data() + (y * 3 + x) * 4;
            px[0] = static_cast<std::uint8_t>(40 * x);
            px[1] = static_cast<std::uint8_t>(100 * y);
            px[2] = 7;
            px[3] = static_cast<std::uint8_t>(255 - 30 * x);
        }
    const auto bytes = engine::PngEncoder::Encode(picture);
    return {bytes.begin(), bytes.end()};
}

// Runs frames, letting the transfer move, until the carrier has gone.
bool RunUntilCarrierGone(pipfold::test::Harness& h) {
    for (int i = 0; i < 500; ++i) {
        h.Step();
        // This is also true if no carrier was ever made, so the result proves only that nothing is
        // running; the callback count and the log show what happened.
        if (!GameObject::Find("TaskRunner")) return true;
        platform::Services::Http().Wait(10);
    }
    return false;
}

TEST(PictureDownloadTest, DeliversTheDecodedPictureOrLogsAndStaysSilent) {
    pipfold::test::LoopbackServer server;
    server.server().set_keep_alive_max_count(1);  // no idle connection to wait out at the end
    const std::string png = EncodedPicture();
    server.server().Get("/ok.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    server.server().Get("/text.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>not a picture</html>", "text/html");
    });
    server.server().Get("/cut.png", [&](const httplib::Request&, httplib::Response& res) {
        // Half of the bytes still begin with a valid PNG signature and carry the right content
        // type, so the damage shows only when the picture is decoded.
        res.set_content(png.substr(0, png.size() / 2), "image/png");
    });
    server.Start();
    const pipfold::test::ClosedLoopbackPort closed;

    struct Case {
        std::string url;
        bool delivered;
    };
    const Case cases[] = {
        {server.Url("/ok.png"), true},
        {server.Url("/missing.png"), false},
        {server.Url("/text.png"), false},
        {server.Url("/cut.png"), false},
        {"http://pictures.example/ok.png", false},  // plain http off this machine
        {closed.Url("/ok.png"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        pipfold::test::Harness h;
        engine::LogCapture log;
        int calls = 0;
        std::optional<Pixmap> got;
        // The callback writes to locals of this loop pass, so the task must be over before the
        // pass ends. Counting the calls also catches a picture delivered twice.
        pipfold::GraphUtil::LoadImgFromURL(c.url, [&](Pixmap picture) {
            ++calls;
            got = std::move(picture);
        });
        ASSERT_TRUE(RunUntilCarrierGone(h)) << "the carrier goes when the task ends";
        if (c.delivered) {
            ASSERT_EQ(calls, 1);
            ASSERT_EQ(got->width(), 3);
            ASSERT_EQ(got->height(), 2);
            const std::uint8_t* first = got->data();
            EXPECT_EQ((std::vector<int>{first[0], first[1], first[2], first[3]}),
                      (std::vector<int>{0, 0, 7, 255}));
            // Row 1, column 2 is the last pixel: (1 * 3 + 2) * 4 = byte 20, holding the values
            // computed in the encoder helper.
            EXPECT_EQ(got->data()[(1 * 3 + 2) * 4 + 0], 80);
            EXPECT_EQ(got->data()[(1 * 3 + 2) * 4 + 1], 100);
            EXPECT_EQ(got->data()[(1 * 3 + 2) * 4 + 3], 195);
        } else {
            EXPECT_EQ(calls, 0);
            bool error = false;
            for (const auto& line : log.lines())
                error = error || line.level == engine::LogLevel::Error;
            EXPECT_TRUE(error) << "a failed download is logged as an error";
        }
    }
}

}  // namespace
