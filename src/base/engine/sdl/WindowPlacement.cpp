#include "base/engine/sdl/WindowPlacement.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/engine/Log.h"

namespace engine {

WindowRect WindowPlacement::Fit(const WindowRect& usable) {
    // Whole 9 × 16 steps keep the shape exact, so the bars around the picture stay even.
    int room = std::min((usable.w - 2 * kFrameSide) / 9, (usable.h - kFrameTop - kFrameSide) / 16);
    room = std::max(room, 1);
    WindowRect r;
    r.w = 9 * room;
    r.h = 16 * room;
    // Centre the window with its frame: the title bar sits above the top edge.
    r.x = usable.x + (usable.w - r.w) / 2;
    r.y = usable.y + kFrameTop + (usable.h - kFrameTop - kFrameSide - r.h) / 2;
    return r;
}

std::optional<WindowRect> WindowPlacement::Restore(const std::string& path,
                                                   const std::vector<WindowRect>& usable) {
    std::ifstream in(path);
    if (!in) return std::nullopt;  // the first start
    std::stringstream text;
    text << in.rdbuf();
    WindowRect r;
    try {
        auto j = nlohmann::json::parse(text.str());
        r = {j.at("x").get<int>(), j.at("y").get<int>(), j.at("w").get<int>(),
             j.at("h").get<int>()};
    } catch (const nlohmann::json::exception&) {
        Log::Warning("window: " + path + " is damaged; opening the window at the screen's size");
        return std::nullopt;
    }
    constexpr int kLargest = 16384;
    if (r.w < 90 || r.h < 160 || r.w > kLargest || r.h > kLargest) {
        Log::Warning("window: " + path +
                     " holds no usable size; opening the window at the "
                     "screen's size");
        return std::nullopt;
    }
    // The middle of the top edge must be on a screen, or the window cannot be moved back,
    // and that screen must still hold the whole window.
    int topX = r.x + r.w / 2;
    for (const WindowRect& d : usable) {
        if (topX >= d.x && topX < d.x + d.w && r.y >= d.y && r.y < d.y + d.h) {
            if (r.w <= d.w && r.h <= d.h) return r;
            Log::Info("window: the last size does not fit the screen now; opening it to fit");
            return std::nullopt;
        }
    }
    Log::Info("window: the last position is on no screen now; opening the window centred");
    return std::nullopt;
}

bool WindowPlacement::Save(const std::string& path, const WindowRect& rect) {
    nlohmann::json j{{"x", rect.x}, {"y", rect.y}, {"w", rect.w}, {"h", rect.h}};
    // Written aside and renamed over the old file, so a crash never leaves half of it.
    const std::string part = path + ".part";
    std::ofstream out(part, std::ios::trunc);
    out << j.dump() << "\n";
    out.close();
    if (!out || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        Log::Warning("window: cannot keep the window's place in " + path);
        return false;
    }
    return true;
}

}  // namespace engine
