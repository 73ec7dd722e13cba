/*
 * Plays short scripted changes on one scene and checks, after each engine step, that a surface
 * redrawn only where something changed holds the same pixels as one redrawn whole. A Story alters
 * the Stage, the engine steps, and TwoWays draws that one state into both surfaces and compares
 * them row by row. The partly redrawn surface keeps its pixels from frame to frame, so a spot
 * missed in one frame shows up as a differing row. The redrawn area is measured as well, since
 * redrawing everything would also give matching pixels.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenFrame.h"
#include "base/engine/sdl/SoftwareFrame.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/RectMask.h"
#include "base/engine/ui/Text.h"

namespace pipfold::test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::SoftwareFrame;

// The same frames drawn into two surfaces: one redrawing only what changed,
// as the game does, the other everything.
struct TwoWays {
    std::unique_ptr<SoftwareFrame> changed;
    std::unique_ptr<SoftwareFrame> whole;
    TwoWays() {
        std::string error;
        changed = SoftwareFrame::Create(error);
        whole = SoftwareFrame::Create(error);
        EXPECT_TRUE(changed && whole) << error;
        // Only this surface gives up damage tracking. With the same setting on both, the
        // comparison would prove nothing about it.
        whole->drawer().SetDamageTracking(false);
    }
    // The first row where the two differ, -1 when none does.
    int Draw(engine::Engine& engine) const {
        // Both draws must see the same engine state, so the engine is never stepped between them.
        changed->Draw(engine);
        whole->Draw(engine);
        SDL_Surface* a = changed->surface();
        SDL_Surface* b = whole->surface();
        for (int y = 0; y < a->h; ++y) {
            // Only the w * 4 bytes of pixels in a row are compared, each surface stepping by its
            // own pitch, because padding at the end of a row may hold anything. The size is read
            // from the first surface, so both must be equally large.
            if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                            static_cast<const char*>(b->pixels) + y * b->pitch,
                            static_cast<size_t>(a->w) * 4) != 0) {
                return y;
            }
        }
        return -1;
    }
    [[nodiscard]] long Redrawn() const {
        long area = 0;
        // Rectangles that overlap are counted twice, so the sum can exceed the area really covered
        // but never falls below it. Widening r.w first makes the product a long.
        for (const SDL_Rect& r : changed->drawer().damage()) area += long{r.w} * r.h;
        return area;
    }
};

// A little scene: overlapping translucent squares, a turning one, a panel of
// sliced pictures and labels that pops in scaled, a masked list, a caret.
struct Stage {
    // Holds the engine that the objects below live in. The raw pointers are only borrowed and are
    // not deleted here.
    Frame f;
    std::vector<engine::SpriteRenderer*> squares;
    GameObject* panel = nullptr;
    engine::Text* label = nullptr;
    engine::Text* title = nullptr;
    GameObject* list = nullptr;

    Stage() {
        for (int i = 0; i < 6; ++i) {
            // Steps of 0.7 and 0.3 are smaller than the side of 1.2, so neighbours overlap: the
            // squares run from (-2, 0) to (1.5, 1.5). The orders go 0, 1, 2, 0, 1, 2, so stacking
            // does not simply follow creation, and with alpha 0.6 a wrong order or a square
            // blended twice changes the pixels.
            squares.push_back(
                f.Square({-2 + 0.7f * static_cast<float>(i), 0.3f * static_cast<float>(i), 0}, 1.2f,
                         {0.2f * static_cast<float>(i), 0.5f, 1, 0.6f}, i % 3));
        }
        // The unequal sides matter: turning an evenly round circle would hardly change its
        // outline.
        squares[4]->sprite = {"circle", {1.2f, 0.8f}};
        squares[5]->sprite = {"tile", {1.2f, 1.2f}};
        panel = f.Ui("Panel", 140, 1200, 800, 500);
        auto* back = panel->AddComponent<engine::Image>();
        back->sprite = {"panel", {1, 1}};
        back->type = engine::Image::Type::Sliced;
        back->color = {0.9f, 0.7f, 0.3f, 0.9f};
        label = Label(panel, "Score 120", 40, 40);
        title = Label(f.canvas, "Best 3400", 100, 1750);
        // The mask is 300 high but the list is 900. Row i spans 10 + 150 * i to 140 + 150 * i, so
        // at first only rows 0 and 1 lie inside it and row 2, from 310, lies above.
        GameObject* mask = f.Ui("Mask", 100, 200, 400, 300);
        mask->AddComponent<engine::RectMask>();
        list = GameObject::Create("List", mask->transform());
        auto* rt = list->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = {400, 900};
        for (int i = 0; i < 6; ++i) {
            GameObject* row = GameObject::Create("Row", list->transform());
            auto* rrt = row->AddComponent<engine::RectTransform>();
            rrt->anchorMin = rrt->anchorMax = rrt->pivot = {0, 0};
            rrt->anchoredPosition = {10, 10 + 150 * static_cast<float>(i)};
            rrt->sizeDelta = {380, 130};
            row->AddComponent<engine::Image>()->color = {1, 1, 1, 0.5f};
            Label(row, "Row " + std::to_string(i), 10, 10);
        }
    }
    engine::Text* Label(GameObject* parent, const std::string& s, float x, float y) {
        GameObject* go = GameObject::Create("Label", parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {600, 80};
        auto* t = go->AddComponent<engine::Text>();
        t->text = s;
        t->fontSize = 48;
        return t;
    }
};

// One scripted change. The test calls change with frames counted from 0, before each engine step,
// and each story sets its values from the frame number instead of adding to the previous ones.
struct Story {
    const char* name;
    int frames;
    std::function<void(Stage&, int frame)> change;
    // Only part of the screen is redrawn.
    bool partial = true;
};

const Story kStories[] = {
    {"a square slides over the others", 30,
     [](Stage& s, int i) {
         s.squares[1]->transform()->SetPosition({-2 + 0.1f * i, 0.4f, 0});
     }},
    {"a square hides and shows again", 6,
     [](Stage& s, int i) { s.squares[2]->gameObject()->SetActive(i % 2 == 1); }},
    {"squares swap their order", 6,
     [](Stage& s, int i) {
         // The orders in use elsewhere end at 2, so 9 lifts a square above all the others. The two
         // trade places every frame.
         s.squares[0]->sortingOrder = i % 2 == 0 ? 9 : 0;
         s.squares[1]->sortingOrder = i % 2 == 0 ? 0 : 9;
     }},
    {"a square changes colour", 8,
     [](Stage& s, int i) {
         s.squares[3]->color = {1, 0.1f * i, 0, 0.5f};
     }},
    {"a stretched circle turns", 20,
     [](Stage& s, int i) {
         s.squares[4]->transform()->SetEulerAngles({0, 0, 13.f * i});
     }},
    {"the panel pops in scaled and closes", 24,
     [](Stage& s, int i) {
         // The panel is last seen in frame 19 at scale 0.5 + 0.03 * 19 = 1.07. Frame 20 has to
         // uncover what lay behind it, and the scale goes on changing while it is hidden.
         s.panel->SetActive(i < 20);
         float k = 0.5f + 0.03f * i;
         s.panel->transform()->SetLocalScale({k, k, 1});
     }},
    {"a square passes under a scaled label", 30,
     [](Stage& s, int i) {
         // Scale and order are set to the same values each frame, so after frame 0 only the
         // position moves, with x going from -2.2 to 0.41.
         s.panel->transform()->SetLocalScale({0.73f, 0.73f, 1});
         s.squares[0]->transform()->SetLocalScale({0.3f, 0.3f, 1});
         s.squares[0]->sortingOrder = 9;
         s.squares[0]->transform()->SetPosition({-2.2f + 0.09f * i, 1.55f, 0});
     }},
    {"a label counts up", 12,
     [](Stage& s, int i) { s.label->text = "Score " + std::to_string(120 + 7 * i); }},
    {"a label fades", 10,
     [](Stage& s, int i) {
         s.title->color = {1, 1, 1, 1 - 0.08f * i};
     }},
    {"the masked list scrolls", 20,
     [](Stage& s, int i) {
         // The last offset is -23 * 19 = -437, which brings row 3 to 23..153 and leaves row 4, at
         // 173..303, cut by the upper edge of the mask.
         s.list->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -23.f * i};
     }},
    {"the camera's colour changes", 3,
     [](Stage&, int i) {
         // The background lies behind the whole screen, so this story cannot promise a partial
         // redraw and sets partial to false.
         engine::Camera::main()->backgroundColor = {0.1f * i, 0.2f, 0.3f, 1};
     },
     false},
};

// GoogleTest finds this by argument lookup and prints the name in messages, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const Story& story, std::ostream* out) {
    *out << story.name;
}

class ChangedRectangles : public ::testing::TestWithParam<Story> {};

TEST_P(ChangedRectangles, EveryFrameIsTheSameAsDrawnWhole) {
    Stage s;
    TwoWays two;
    s.f.engine->Step();
    // The first frame has no earlier one to build on, so only its pixels are checked, not the area
    // redrawn.
    ASSERT_EQ(two.Draw(*s.f.engine), -1) << "the first frame";
    for (int i = 0; i < GetParam().frames; ++i) {
        GetParam().change(s, i);
        s.f.engine->Step();
        ASSERT_EQ(two.Draw(*s.f.engine), -1) << "frame " << i;
        if (GetParam().partial) {
            // The limit is the full 1080 x 1920 screen, 2073600 pixels.
            EXPECT_LT(two.Redrawn(), 1080L * 1920) << "frame " << i << " was redrawn whole";
        }
    }
    // Nothing changes: nothing is drawn.
    s.f.engine->Step();
    ASSERT_EQ(two.Draw(*s.f.engine), -1);
    EXPECT_EQ(two.Redrawn(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stories, ChangedRectangles, ::testing::ValuesIn(kStories),
                         [](const ::testing::TestParamInfo<Story>& p) {
                             // GoogleTest does not accept spaces or apostrophes in test names, so
                             // only letters and digits are kept: "a label fades" becomes
                             // "alabelfades". Story names must still differ after this.
                             std::string n;
                             for (const char* c = p.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                             }
                             return n;
                         });

}  // namespace
}  // namespace pipfold::test
