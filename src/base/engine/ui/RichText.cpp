/*
 * Scans the text once, keeping a stack of colours whose top applies to the characters being
 * gathered. A colour tag that parses closes the gathered text into a run and then changes the
 * stack, bold and italic tags are dropped, and the rest is copied as it stands. Strip runs the
 * same scan, so it removes exactly the tags that Parse consumes.
 */
#include "base/engine/ui/RichText.h"

#include <array>
#include <utility>

namespace engine {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    // A lone quote is both front and back; the size test leaves it in place.
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) {
        v = v.substr(1, v.size() - 2);
    }
    if (!v.empty() && v[0] == '#') {
        std::string_view h = v.substr(1);
        // All digits are checked first because Hex gives -1 for other characters, which the
        // arithmetic below would turn into a wrong colour.
        for (char c : h) {
            if (Hex(c) < 0) return std::nullopt;
        }
        auto byte = [&](size_t i) {
            return static_cast<float>(Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.f;
        };
        // A single digit over 15 equals the digit doubled over 255: 8 / 15 is the same as 0x88 /
        // 255.
        if (h.size() == 3) {
            return Color{static_cast<float>(Hex(h[0])) / 15.f, static_cast<float>(Hex(h[1])) / 15.f,
                         static_cast<float>(Hex(h[2])) / 15.f, 1};
        }
        if (h.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
        if (h.size() == 8) return Color{byte(0), byte(2), byte(4), byte(6)};
        return std::nullopt;
    }
    static const std::array<std::pair<std::string_view, Color>, 16> names = {{
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"maroon", {0.5f, 0, 0, 1}},
        {"navy", {0, 0, 0.5f, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 0.922f, 0.016f, 1}},
    }};
    // The match is exact, so "Red" is not found.
    for (const auto& [name, color] : names) {
        if (name == v) return color;
    }
    return std::nullopt;
}

std::vector<RichText::Run> RichText::Parse(std::string_view text, Color base) {
    std::vector<Run> runs;
    // The base colour is never popped, which keeps stack.back() valid; a closing tag with nothing
    // open stays as text.
    std::vector<Color> stack{base};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // Equal neighbours merge, so an empty colour pair between two words does not split their
        // run.
        if (!runs.empty() && runs.back().color == stack.back()) {
            runs.back().text += current;
        } else {
            runs.push_back({current, stack.back()});
        }
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.starts_with("color=")) {
                    if (auto c = ParseColor(tag.substr(6))) {
                        // The flush must come before the push, since it gives the gathered text
                        // the colour on top of the stack.
                        flush();
                        stack.push_back(*c);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken from an unrecognised tag, so a tag starting inside it is
        // still found: "<<b>x" gives "<x".
        current.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const Run& r : Parse(text, Color::white())) out += r.text;
    return out;
}

}  // namespace engine
