#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenFrame.h"
#include "base/engine/sdl/LruCache.h"
#include "base/engine/sdl/TextCache.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "base/engine/ui/Text.h"

namespace pipfold::test {
namespace {

using engine::Color;
using engine::GameObject;

// Each case: limits, a run of puts ("+key bytes"), finds ("?key") and new
// byte limits ("=bytes"), and the keys left after it. A value dropped from
// the cache must be freed.
struct LruCase {
    const char* name;
    size_t maxBytes;
    size_t maxEntries;
    std::vector<std::string> steps;
    std::vector<std::string> kept;
    size_t bytes;
};

const LruCase kLruCases[] = {
    {"the entry limit drops the oldest", 1000, 2, {"+a 10", "+b 10", "+c 10"}, {"b", "c"}, 22},
    {"a hit keeps an entry", 1000, 2, {"+a 10", "+b 10", "?a", "+c 10"}, {"a", "c"}, 22},
    {"the byte limit counts keys too", 100, 10, {"+a 40", "+b 40", "+c 40"}, {"b", "c"}, 82},
    {"a miss changes nothing", 100, 10, {"+a 40", "?z", "+b 40", "+c 10"}, {"a", "b", "c"}, 93},
    {"a key put again is held once", 100, 10, {"+a 40", "+b 40", "+a 5"}, {"a", "b"}, 47},
    {"an oversized entry stays alone", 100, 10, {"+a 40", "+big 500"}, {"big"}, 503},
    {"and goes at the next put", 100, 10, {"+big 500", "+a 40"}, {"a"}, 41},
    {"a run of new keys goes before one asked for again",
     1000,
     3,
     {"+a 10", "?a", "+b 10", "+c 10", "+d 10"},
     {"a", "c", "d"},
     33},
    {"those asked for again keep three quarters of the bytes",
     100,
     10,
     {"+a 30", "?a", "+b 30", "?b", "+c 30", "?c", "+d 5", "+e 5"},
     {"b", "c", "d", "e"},
     74},
    {"a lower byte limit evicts at once, the new first",
     1000,
     10,
     {"+a 30", "?a", "+b 30", "+c 30", "=70"},
     {"a", "c"},
     62},
    {"and keeps the newest even over it", 1000, 10, {"+a 30", "+b 300", "=100"}, {"b"}, 301},
};

TEST(LruCache, KeepsTheMostRecentlyUsedWithinItsLimits) {
    for (const LruCase& c : kLruCases) {
        SCOPED_TRACE(c.name);
        engine::LruCache<std::shared_ptr<int>> cache(c.maxBytes, c.maxEntries);
        std::map<std::string, std::vector<std::weak_ptr<int>>> made;
        for (const std::string& step : c.steps) {
            std::string key = step.substr(1, step.find(' ') - 1);
            if (step[0] == '?') {
                (void)cache.Find(key);
                continue;
            }
            if (step[0] == '=') {
                cache.SetMaxBytes(std::stoul(step.substr(1)));
                continue;
            }
            auto value = std::make_shared<int>(0);
            made[key].push_back(value);
            cache.Put(key, std::move(value), std::stoul(step.substr(step.find(' ') + 1)));
        }
        EXPECT_EQ(cache.size(), c.kept.size());
        EXPECT_EQ(cache.bytes(), c.bytes);
        for (auto& [key, values] : made) {
            bool kept = std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end();
            EXPECT_EQ(cache.Find(key) != nullptr, kept) << key;
            // Only the last value put under a kept key is still alive.
            for (size_t i = 0; i < values.size(); ++i) {
                EXPECT_EQ(!values[i].expired(), kept && i + 1 == values.size()) << key << i;
            }
        }
        cache.Clear();
        EXPECT_EQ(cache.bytes(), 0u);
        for (auto& [key, values] : made) EXPECT_TRUE(values.back().expired()) << key;
    }
}

// The surface's pixels as bytes, for comparing two frames.
std::vector<std::uint8_t> Pixels(const Frame& f) {
    SDL_Surface* s = f.shot->surface();
    std::vector<std::uint8_t> out(static_cast<size_t>(s->w) * 4 * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(out.data() + static_cast<size_t>(y) * s->w * 4,
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    }
    return out;
}

// A panel popping in: a tinted nine-slice with an untinted picture on it and
// a turned sprite beside it, all scaled up a little every frame.
struct PopIn {
    GameObject* panel;
    engine::SpriteRenderer* sprite;
    explicit PopIn(Frame& f) {
        panel = f.Ui("Panel", 240, 600, 600, 600);
        auto* back = panel->AddComponent<engine::Image>();
        back->sprite = {"panel", {1, 1}};
        back->type = engine::Image::Type::Sliced;
        back->color = {1, 0.8f, 0.2f, 1};
        GameObject* badge = GameObject::Create("Badge", panel->transform());
        auto* rt = badge->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {100, 100};
        rt->sizeDelta = {400, 400};
        badge->AddComponent<engine::Image>()->sprite = {"circle", {1, 1}};
        sprite = f.Square({0, -3.5f, 0}, 1, {0.4f, 0.9f, 0.5f, 1}, 0);
        sprite->sprite.name = "tile";
        sprite->transform()->SetEulerAngles({0, 0, 30});
    }
    void Scale(float s) const {
        panel->transform()->SetLocalScale({s, s, 1});
        sprite->transform()->SetLocalScale({s * 2, s * 2, 1});
    }
};

// At the window's limits and at the lower ones a single picture is taken with.
class PopInWithin : public ::testing::TestWithParam<size_t> {};

TEST_P(PopInWithin, APanelPoppingInStaysWithinTheCacheLimitsAndDrawsRight) {
    Frame f;
    PopIn pop(f);
    engine::TextureAtlas& atlas = f.drawer().atlas();
    if (GetParam() != 0) {
        atlas.SetCopyByteLimit(GetParam());
        ASSERT_EQ(atlas.copyByteLimit(), 4 * GetParam());
    }
    constexpr int kFrames = 120;
    // Every frame asks for new sizes: the panel alone, resampled and tinted,
    // wants far more than the limit in all.
    double asked = 0;
    for (int i = 1; i <= kFrames; ++i) {
        float s = static_cast<float>(i) / kFrames;
        pop.Scale(s);
        asked += 2.0 * 600 * s * 600 * s * 4;
        f.engine->Step();
        ASSERT_LE(atlas.copyBytes(), atlas.copyByteLimit()) << "frame " << i;
        ASSERT_LE(atlas.copyEntries(), 4 * engine::TextureAtlas::kCopyCacheEntries);
    }
    EXPECT_GT(asked, 2.0 * static_cast<double>(atlas.copyByteLimit()));
    // The same scene drawn once from empty caches looks the same.
    std::vector<std::uint8_t> animated = Pixels(f);
    Frame fresh;
    PopIn(fresh).Scale(1);
    fresh.engine->Step();
    EXPECT_TRUE(Pixels(fresh) == animated);
    EXPECT_GT(InkInside(*f.shot, 300, 660, 780, 1140), 200000);
}

INSTANTIATE_TEST_SUITE_P(RenderCaches, PopInWithin, ::testing::Values(size_t{0}, size_t{2} << 20));

// A picture that keeps changing its tint is blitted plain with the tint
// multiplied in on the way, not tinted into a new copy each frame: it must
// come out as the copy tinted once would, over what lies below it.
TEST(RenderCaches, AFadingPictureLooksTheSameAsOneTintedOnce) {
    auto scene = [](Frame& frame, Color tint) {
        frame.Square({0, 0, 0}, 3, {0.2f, 0.6f, 0.9f, 1}, 0);
        engine::SpriteRenderer* r = frame.Square({0.4f, 0.3f, 0}, 2, tint, 1);
        r->sprite = {"circle", {2, 2}};
        return r;
    };
    const Color last{0.9f, 0.5f, 0.25f, 0.55f};
    Frame f;
    engine::SpriteRenderer* fading = scene(f, Color::white());
    for (int i = 0; i <= 10; ++i) {
        float k = static_cast<float>(i) / 10;
        fading->color = {1 - 0.1f * k, 1 - 0.5f * k, 1 - 0.75f * k, 1 - 0.45f * k};
        f.engine->Step();
    }
    ASSERT_TRUE(Near(fading->color, last));
    fading->color = last;
    f.engine->Step();
    Frame once;
    scene(once, last);
    once.engine->Step();
    EXPECT_TRUE(Pixels(f) == Pixels(once));
}

// A label asked for again unchanged is answered from the last frame: every
// change of what it shows must still reach the picture, as a fresh draw of
// the label as it is now shows it.
TEST(RenderCaches, ALabelChangedAgainAndAgainLooksAsDrawnFresh) {
    struct Change {
        const char* name;
        std::function<void(engine::Text&, engine::RectTransform&)> apply;
    };
    const Change changes[] = {
        {"the words", [](engine::Text& t, engine::RectTransform&) { t.text = "Level 12"; }},
        {"the colour",
         [](engine::Text& t, engine::RectTransform&) {
             t.color = {1, 0.8f, 0.2f, 1};
         }},
        {"the size", [](engine::Text& t, engine::RectTransform&) { t.fontSize = 64; }},
        {"bold", [](engine::Text& t, engine::RectTransform&) { t.bold = true; }},
        {"the alignment",
         [](engine::Text& t, engine::RectTransform&) {
             t.alignment = engine::TextAnchor::UpperRight;
         }},
        {"the line spacing",
         [](engine::Text& t, engine::RectTransform&) {
             t.text = "two\nlines";
             t.lineSpacing = 1.6f;
         }},
        {"the rectangle",
         [](engine::Text&, engine::RectTransform& rt) {
             rt.sizeDelta = {420, 260};
         }},
        {"rich text",
         [](engine::Text& t, engine::RectTransform&) {
             t.richText = true;
             t.text = "<color=#ff0000>red</color> and plain";
         }},
    };
    auto label = [](Frame& f) {
        GameObject* go = f.Ui("Label", 100, 900, 700, 200);
        auto* t = go->AddComponent<engine::Text>();
        t->text = "Level 1";
        t->fontSize = 48;
        return go;
    };
    Frame f;
    GameObject* shown = label(f);
    f.engine->Step();
    std::vector<const Change*> done;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply(*shown->GetComponent<engine::Text>(),
                *shown->GetComponent<engine::RectTransform>());
        done.push_back(&c);
        f.engine->Step();
        f.engine->Step();
        Frame fresh;
        GameObject* again = label(fresh);
        for (const Change* d : done) {
            d->apply(*again->GetComponent<engine::Text>(),
                     *again->GetComponent<engine::RectTransform>());
        }
        fresh.engine->Step();
        EXPECT_TRUE(Pixels(f) == Pixels(fresh));
    }
}

std::string Repeat(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

struct HugeTextCase {
    const char* name;
    std::string text;
    bool wrap;
};

// A text far larger than its rectangle is rendered only around the
// rectangle: at most the rectangle grown by a line on every side.
TEST(RenderCaches, AHugeTextTakesNoMorePixelsThanItsRectangle) {
    const HugeTextCase cases[] = {
        {"a long line of words", Repeat("word ", 4000), false},
        {"the same wrapped into many lines", Repeat("word ", 4000), true},
        {"one long word", Repeat("x", 20000), false},
        {"Chinese wrapped anywhere", Repeat("分数", 3000), true},
        {"a 1.2 MB line", Repeat("0123456789abcdef", 75000), true},
    };
    constexpr int kX = 240, kY = 900, kW = 600, kH = 100;
    for (const HugeTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f;
        auto* text = f.Ui("Text", kX, kY, kW, kH)->AddComponent<engine::Text>();
        text->text = c.text;
        text->wrap = c.wrap;
        f.engine->Step();
        const engine::TextCache& texts = f.drawer().texts();
        const int line = f.drawer().texts().LineHeight(text->fontSize, text->bold);
        ASSERT_EQ(texts.size(), 1u);
        size_t pixels = static_cast<size_t>(kW + 2 * line) * static_cast<size_t>(kH + 2 * line);
        EXPECT_LE(texts.bytes(), pixels * 4 + c.text.size() + 64);
        EXPECT_GT(InkInside(*f.shot, kX, kY, kX + kW, kY + kH), 3000);
        // Nothing beyond that margin.
        EXPECT_EQ(InkInside(*f.shot, 0, 0, 1080, kY - line - 1), 0);
        EXPECT_EQ(InkInside(*f.shot, 0, kY + kH + line + 1, 1080, 1920), 0);
        EXPECT_EQ(InkInside(*f.shot, 0, 0, kX - line - 1, 1920), 0);
        EXPECT_EQ(InkInside(*f.shot, kX + kW + line + 1, 0, 1080, 1920), 0);
    }
}

// A private field's text is drawn like any other but is kept by no key made of what it says:
// the cache of texts never holds the card digits typed so far.
TEST(RenderCaches, APrivateTextIsDrawnWithoutBeingKeptByItsContent) {
    constexpr int kX = 240, kY = 900, kW = 600, kH = 100;
    Frame f;
    auto* text = f.Ui("Text", kX, kY, kW, kH)->AddComponent<engine::Text>();
    text->keepPrivate = true;
    const engine::TextCache& texts = f.drawer().texts();
    int ink = 0;
    for (const char* typed : {"4242", "4242 4242", "4242 4242 4242"}) {
        SCOPED_TRACE(typed);
        text->text = typed;
        f.engine->Step();
        EXPECT_EQ(texts.size(), 0u);
        const int now = InkInside(*f.shot, kX, kY, kX + kW, kY + kH);
        EXPECT_GT(now, ink) << "each change is drawn";
        ink = now;
    }
    text->text.clear();
    f.engine->Step();
    EXPECT_EQ(InkInside(*f.shot, kX, kY, kX + kW, kY + kH), 0);
    text->keepPrivate = false;
    text->text = "4242";
    f.engine->Step();
    EXPECT_EQ(texts.size(), 1u) << "any other text is kept";
}

// A picture replaced by name after it was drawn: the next frame shows the new
// one, whether it is painted on demand or handed over made, drawn at its own
// size or through a resized copy.
TEST(RenderCaches, APictureReplacedByNameIsDrawnAnew) {
    auto solid = [](Color c) {
        engine::Pixmap p(16, 16);
        const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(c.r * 255),
                                      static_cast<std::uint8_t>(c.g * 255),
                                      static_cast<std::uint8_t>(c.b * 255), 255};
        for (int i = 0; i < 16 * 16; ++i) std::memcpy(p.data() + i * 4, rgba, 4);
        return p;
    };
    struct Case {
        const char* name;
        float size;
    };
    const Case cases[] = {{"at the picture's own size", 16.f / 192}, {"resized", 2}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "replaced-" + std::to_string(round++);
        auto& library = engine::SpriteLibrary::Instance();
        library.Register(name, [&] { return solid({1, 0, 0, 1}); });
        Frame f;
        engine::SpriteRenderer* r = f.Square({0, 0, 0}, c.size, Color::white(), 0);
        r->sprite.name = name;
        f.engine->Step();
        EXPECT_TRUE(Near(f.World(0, 0), {1, 0, 0, 1}));
        library.Register(name, [&] { return solid({0, 0, 1, 1}); });
        f.engine->Step();
        EXPECT_TRUE(Near(f.World(0, 0), {0, 0, 1, 1})) << "painted on demand";
        library.RegisterPixmap(name, solid({0, 1, 0, 1}));
        f.engine->Step();
        EXPECT_TRUE(Near(f.World(0, 0), {0, 1, 0, 1})) << "handed over made";
    }
}

}  // namespace
}  // namespace pipfold::test
