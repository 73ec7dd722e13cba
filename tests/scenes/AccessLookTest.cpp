// The settings for eyes and motion: kept in the preference store, put into
// effect on the running scene, and telling the dice apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../game/GameFixture.h"
#include "base/engine/GameObject.h"
#include "base/engine/Motion.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "base/engine/ui/Text.h"
#include "base/engine/ui/UiLook.h"
#include "base/engine/ui/Utf8.h"
#include "core/AccessSettings.h"
#include "core/GameSprites.h"
#include "play/Dice.h"
#include "play/GameManager.h"
#include "scenes/AccessLook.h"
#include "scenes/UiKit.h"
#include "support/SceneReach.h"
#include "ui/deposit/card/CreditCardUI.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/screens/GUIManager.h"

namespace pipfold::test {
namespace {

using engine::Color;
using Theme = AccessSettings::Theme;

// The contrast ratio of two colours as the web's accessibility rules define it.
double Luminance(Color c) {
    auto lin = [](float v) {
        double s = std::round(v * 255) / 255;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(Color a, Color b) {
    double la = Luminance(a);
    double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// With hues that some players cannot tell apart, lightness is what is left:
// every two dice of the high-contrast set differ in it, and every die stands
// out from the board behind it and from the empty tiles, in both themes.
TEST(DiceContrast, EveryTwoHighContrastDiceAndEachDieAndTheBoardStandApart) {
    constexpr double kBetweenDice = 1.2;
    constexpr double kAgainstBoard = 1.4;
    struct Case {
        std::string what;
        Color a;
        Color b;
        double least;
    };
    std::vector<Case> cases;
    auto die = [](int v) { return GameSprites::DiceColor(v, GameSprites::DiceSet::HighContrast); };
    for (int v = 1; v <= 7; ++v) {
        for (int w = v + 1; w <= 7; ++w) {
            cases.push_back({"dice " + std::to_string(v) + " and " + std::to_string(w), die(v),
                             die(w), kBetweenDice});
        }
        for (Theme t : {Theme::Dark, Theme::Light}) {
            const std::string theme = t == Theme::Dark ? " (dark)" : " (light)";
            cases.push_back({"die " + std::to_string(v) + " on the board" + theme, die(v),
                             AccessLook::BoardBack(t), kAgainstBoard});
            cases.push_back({"die " + std::to_string(v) + " by an empty tile" + theme, die(v),
                             AccessLook::EmptyTile(t), kAgainstBoard});
        }
    }
    ASSERT_EQ(cases.size(), 21u + 28u);
    for (const Case& c : cases) {
        EXPECT_GE(Contrast(c.a, c.b), c.least) << c.what;
    }
    // The standard set is what fails the players this is for: two of its dice
    // are nearly as light as each other.
    double closest = 100;
    for (int v = 1; v <= 7; ++v) {
        for (int w = v + 1; w <= 7; ++w) {
            closest = std::min(closest,
                               Contrast(GameSprites::DiceColor(v, GameSprites::DiceSet::Standard),
                                        GameSprites::DiceColor(w, GameSprites::DiceSet::Standard)));
        }
    }
    EXPECT_LT(closest, kBetweenDice);
}

class AccessLookTest : public GameFixture {
  protected:
    void TearDown() override {
        AccessLook::Apply(AccessSettings{});
        GameFixture::TearDown();
    }
};

TEST_F(AccessLookTest, TheSettingsAreKeptAndJunkReadsAsTheDefaultLook) {
    Open(false);
    EXPECT_EQ(AccessSettings::Load(), AccessSettings{});
    const AccessSettings changed{125, true, true, Theme::Light};
    changed.Save();
    EXPECT_EQ(AccessSettings::Load(), changed);
    AccessSettings{}.Save();
    EXPECT_EQ(AccessSettings::Load(), AccessSettings{});

    engine::PlayerPrefs::SetInt(AccessSettings::kTextSizeKey, 130);
    engine::PlayerPrefs::SetString(AccessSettings::kReducedMotionKey, "yes");
    engine::PlayerPrefs::SetString(AccessSettings::kHighContrastDiceKey, "1");
    engine::PlayerPrefs::SetString(AccessSettings::kThemeKey, "purple");
    EXPECT_EQ(AccessSettings::Load(), AccessSettings{});

    const struct {
        int from;
        int next;
    } sizes[] = {{100, 125}, {125, 150}, {150, 100}, {130, 100}};
    for (const auto& s : sizes) EXPECT_EQ(AccessSettings::NextTextSize(s.from), s.next) << s.from;
}

// Applied on a running game, the settings change what is drawn at once: the
// text scale, the theme's colours, the dice's pictures and the tints the
// effects take from them; the default settings give back the look as built.
TEST_F(AccessLookTest, ApplyingChangesTheRunningSceneAndTheDefaultUndoesIt) {
    Open(false);
    auto& library = engine::SpriteLibrary::Instance();
    const auto version = library.Get("dice1")->version;
    AccessLook::Apply({150, true, true, Theme::Light});
    EXPECT_FLOAT_EQ(engine::UiLook::TextScale(), 1.5f);
    EXPECT_TRUE(engine::Motion::Reduced());
    EXPECT_EQ(engine::UiLook::Surface(ui::kPanel), Color::white());
    EXPECT_EQ(engine::UiLook::TextColor(ui::kTextLight), ui::kInk);
    // The empty tiles turn white on the board; the rings of the same colour
    // on the white cards must not vanish into them.
    EXPECT_EQ(engine::UiLook::WorldSurface(ui::kTrack), Color::white());
    EXPECT_GT(Contrast(engine::UiLook::Surface(ui::kTrack), Color::white()), 1.2);
    // White icons take the ink, pressed or not; tinted pictures keep their tint.
    EXPECT_EQ(engine::UiLook::Icon("gear", Color::white(), Color::white()), ui::kInk);
    EXPECT_EQ(engine::UiLook::Icon("gear", ui::kGold, ui::kGold), ui::kGold);
    EXPECT_EQ(engine::UiLook::Icon("dice1", Color::white(), Color::white()), Color::white());
    // Alpha stays the colour's own.
    EXPECT_FLOAT_EQ(engine::UiLook::Surface(ui::kPanel.WithAlpha(0.5f)).a, 0.5f);
    const auto* dice = library.Get("dice1");
    EXPECT_GT(dice->version, version);
    const Color hc = GameSprites::DiceColor(1, GameSprites::DiceSet::HighContrast);
    const Color body = dice->pixmap.At(96, 150);
    EXPECT_LT(std::fabs(body.b - hc.b) + std::fabs(body.r - hc.r), 0.2f);
    ASSERT_EQ(SceneGame()->diceColorList.size(), 7u);
    EXPECT_EQ(SceneGame()->diceColorList[0], hc);

    AccessLook::Apply(AccessSettings{});
    EXPECT_FLOAT_EQ(engine::UiLook::TextScale(), 1);
    EXPECT_FALSE(engine::Motion::Reduced());
    for (Color c : {ui::kPanel, ui::kBackground, ui::kTrack, ui::kRim}) {
        EXPECT_EQ(engine::UiLook::Surface(c), c);
    }
    EXPECT_EQ(engine::UiLook::TextColor(ui::kTextLight), ui::kTextLight);
    EXPECT_EQ(SceneGame()->diceColorList[0],
              GameSprites::DiceColor(1, GameSprites::DiceSet::Standard));
}

// The light theme as drawn: every text of the card form against the surface
// under it (4.5:1, a lone mark 3:1), every white one-colour picture the
// screens show untinted against its surface (3:1), and the bomb's ring
// against the page it stands on.
TEST_F(AccessLookTest, InTheLightThemeTextsIconsAndTheBombsRingStandOut) {
    Open(false);
    ASSERT_TRUE(PanelRoutes::Get().showCreditCard);
    NetWork::Commodity pack;
    pack.id = 2;
    pack.amount = 9.99;
    PanelRoutes::Get().showCreditCard(pack);
    h().Step(30);
    ASSERT_NE(CreditCardUI::Instance(), nullptr);
    // A wrong number and a right date: both marks and a message show.
    CreditCardUI::Instance()->if_cardnumber->inputField->SetText("4242");
    CreditCardUI::Instance()->if_carddate->inputField->SetText("12/99");
    CreditCardUI::Instance()->if_cardnumber->CheckCardNumber(true);
    CreditCardUI::Instance()->if_carddate->CheckDateLen7(true);
    AccessLook::Apply({100, false, false, Theme::Light});
    h().Step();

    // The surface drawn under an object's middle: of what was drawn before it,
    // the last opaque image there (an earlier sibling's, or a parent's own).
    auto under = [](engine::Transform* t) {
        auto* own = t->gameObject()->GetComponent<engine::RectTransform>();
        const engine::Vector2 at = own ? own->CanvasRect().center() : engine::Vector2{};
        auto surface = [&](engine::Transform* x) -> std::optional<Color> {
            auto* img = x->gameObject()->GetComponent<engine::Image>();
            auto* rt = x->gameObject()->GetComponent<engine::RectTransform>();
            // Screens not shown now count as shown: their pictures are checked too.
            if (!img || !img->enabled() || !x->gameObject()->activeSelf() || img->color.a <= 0.5f ||
                !rt || !rt->CanvasRect().Contains(at)) {
                return std::nullopt;
            }
            return engine::UiLook::Icon(img->sprite.name, img->color,
                                        engine::UiLook::Surface(img->color));
        };
        for (engine::Transform* node = t; node->parent(); node = node->parent()) {
            engine::Transform* parent = node->parent();
            const auto& siblings = parent->children();
            auto self = std::find(siblings.begin(), siblings.end(), node);
            for (auto it = std::make_reverse_iterator(self); it != siblings.rend(); ++it) {
                if (auto c = surface(*it)) return *c;
            }
            if (auto c = surface(parent)) return *c;
        }
        return engine::UiLook::Surface(ui::kBackground);
    };
    auto name = [](engine::Transform* t) {
        std::string path = t->gameObject()->name();
        for (t = t->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
        return path;
    };

    int texts = 0;
    h().engine().ForEachComponent<engine::Text>([&](engine::Text& t) {
        if (!t.isActiveAndEnabled() || t.text.empty()) return;
        if (!t.transform()->IsChildOf(CreditCardUI::Instance()->transform())) return;
        ++texts;
        const double least = engine::Utf8::Length(t.text) == 1 ? 3.0 : 4.5;
        const Color drawn = engine::UiLook::TextColor(t.color);
        const Color surface = under(t.transform());
        EXPECT_GE(Contrast(drawn, surface), least)
            << name(t.transform()) << " \"" << t.text << "\"";
    });
    EXPECT_GT(texts, 10);

    // A picture mostly white where it is drawn, with room around it: an icon.
    auto whiteIcon = [](const std::string& sprite) {
        const auto* entry = engine::SpriteLibrary::Instance().Get(sprite);
        if (!entry || entry->border > 0) return false;
        const engine::Pixmap& p = entry->pixmap;
        int clear = 0;
        int drawn = 0;
        double light = 0;
        for (int y = 0; y < p.height(); ++y) {
            for (int x = 0; x < p.width(); ++x) {
                const Color c = p.At(x, y);
                if (c.a < 0.1f) ++clear;
                if (c.a < 0.5f) continue;
                ++drawn;
                light += Luminance(c);
            }
        }
        const int all = p.width() * p.height();
        return all > 0 && clear * 10 > all && drawn * 20 > all && light / drawn > 0.8;
    };
    int icons = 0;
    h().engine().ForEachComponent<engine::Image>([&](engine::Image& img) {
        if (!img.enabled() || !img.gameObject()->activeSelf()) return;
        if (!(img.color.r == 1 && img.color.g == 1 && img.color.b == 1)) return;
        if (!whiteIcon(img.sprite.name)) return;
        ++icons;
        const Color drawn = engine::UiLook::Icon(img.sprite.name, img.color, img.color);
        EXPECT_GE(Contrast(drawn, under(img.transform())), 3.0)
            << name(img.transform()) << " (" << img.sprite.name << ")";
    });
    EXPECT_GT(icons, 5);

    // The rings on the page: the one the bomb waits in and the one a pair is
    // turned in, blended over the page as they are drawn.
    for (const char* path : {"Skill/Ring", "RotatingSwitch"}) {
        engine::GameObject* ring = h().Find(path);
        ASSERT_NE(ring, nullptr) << path;
        const Color c =
            engine::UiLook::WorldSurface(ring->GetComponent<engine::SpriteRenderer>()->color);
        const Color page = engine::UiLook::Surface(ui::kBackground);
        const Color seen{page.r + (c.r - page.r) * c.a, page.g + (c.g - page.g) * c.a,
                         page.b + (c.b - page.b) * c.a, 1};
        EXPECT_GE(Contrast(seen, page), 1.4) << path << " on the page";
    }
}

// The round shadow each die stands on, where the die leaves it uncovered (its
// outer band), blended over the board as drawn: on the light page it fades in
// without a grey ring; on the dark page it stays the plain disc it was.
TEST_F(AccessLookTest, InTheLightThemeTheDiceShadowsLeaveNoGreyRing) {
    for (Theme t : {Theme::Light, Theme::Dark}) {
        SCOPED_TRACE(t == Theme::Light ? "light" : "dark");
        Open(true);
        SetBoard({"1 0 0 0 0"});
        AccessLook::Apply({100, false, false, t});
        h().Step();
        const engine::SpriteRenderer* shadow = nullptr;
        h().engine().ForEachComponent<Dice>([&](Dice& d) {
            if (!shadow) shadow = d.gameObject()->GetComponent<engine::SpriteRenderer>();
        });
        ASSERT_NE(shadow, nullptr);
        const auto* entry = engine::SpriteLibrary::Instance().Get(shadow->sprite.name);
        ASSERT_NE(entry, nullptr);
        const engine::Pixmap& p = entry->pixmap;
        const Color c = engine::UiLook::WorldSurface(shadow->color);
        const Color board = AccessLook::BoardBack(t);
        double strongest = 1;
        const int mid = p.height() / 2;
        for (int x = p.width() / 2 + p.width() * 85 / 200; x < p.width(); ++x) {
            const float a = c.a * p.At(x, mid).a;
            const Color seen{board.r + (c.r - board.r) * a, board.g + (c.g - board.g) * a,
                             board.b + (c.b - board.b) * a, 1};
            strongest = std::max(strongest, Contrast(seen, board));
        }
        if (t == Theme::Light) {
            EXPECT_LT(strongest, 1.1);
        } else {
            EXPECT_GT(strongest, 1.1) << "the dark page keeps its shadows as built";
        }
    }
}

// With less motion a panel opens without growing past its size and is open
// sooner; as built it pops past its size first.
TEST_F(AccessLookTest, WithLessMotionTheSettingsPanelOpensSoonerWithoutOvershoot) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "less motion" : "as built");
        Open(false);
        AccessLook::Apply({100, reduced, false, Theme::Dark});
        SceneGui()->ShowSettingGUI();
        engine::GameObject* panel = h().Find("Settings");
        ASSERT_NE(panel, nullptr);
        float largest = 0;
        int framesToOpen = -1;
        for (int frame = 0; frame < 40; ++frame) {
            h().Step();
            const float scale = panel->transform()->localScale().x;
            largest = std::max(largest, scale);
            if (framesToOpen < 0 && std::fabs(scale - 1) < 1e-4f) framesToOpen = frame + 1;
        }
        if (reduced) {
            EXPECT_LE(largest, 1.0001f);
            EXPECT_LE(framesToOpen, 8);
        } else {
            EXPECT_GT(largest, 1.02f);
            EXPECT_GT(framesToOpen, 12);
        }
    }
}

// Less motion changes how things look, never how long play takes: the same
// chain of merges settles in the same number of frames either way.
TEST_F(AccessLookTest, WithLessMotionAChainOfMergesTakesAsLong) {
    std::vector<int> frames;
    std::vector<std::string> boards;
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "less motion" : "as built");
        Open(true);
        AccessLook::Apply({100, reduced, false, Theme::Dark});
        // A 1 dropped by two 1s makes a 2 by two 2s: two merges, one after the other.
        SetBoard({"0 1 1 0 0", "2 2 0 0 0"});
        SetPiece({1});
        DragPieceToTile(0, 0);
        int n = 0;
        // Until a fresh piece waits again, frame by frame.
        h().Step();
        while (!PieceFresh() && n < 900) {
            h().Step();
            ++n;
        }
        frames.push_back(n);
        boards.push_back(Row(0) + "|" + Row(1));
    }
    EXPECT_EQ(boards[0], "3 0 0 0 0|0 0 0 0 0");
    EXPECT_GT(frames[0], 10);
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_EQ(boards[0], boards[1]);
}

}  // namespace
}  // namespace pipfold::test
