/*
 * Builds the tutorial as four cards of equal size at the same place, under one full-screen object
 * with the TutorialGUI component. The text labels are created empty, and the component gets
 * pointers to them, to the four pages and to a small marker object. The close hint belongs to the
 * whole tutorial, not to a page. The root goes into the caller's hidden list, which covers
 * everything under it.
 */
#include "scenes/TutorialLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "scenes/PanelKit.h"
#include "scenes/UiKit.h"
#include "ui/screens/TutorialGUI.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using panels::Card;
using ui::kGold;
using ui::kTextDim;
using ui::kTextLight;

// Tall enough for the close hint under a page's content, below the board's first row.
constexpr Vector2 kPageSize{900, 900};
// The hint's centre stands 45 above the lower edge of a page: half of 900 down from the middle,
// then 45 up.
constexpr float kHintY = panels::kCenter.y - kPageSize.y / 2 + 45;
// Titles, pictures and texts of a page stand on its middle.
constexpr float kMidX = kPageSize.x / 2;

}  // namespace

TutorialGUI* TutorialLayout::Build(Transform* s, std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* tutGo = ui::Full("Tutorial", s);
    auto* tutorial = tutGo->AddComponent<TutorialGUI>();
    // Every page gets its card and title here, so all four share size, place and title style.
    auto page = [&](const char* name, const char* title) {
        GameObject* p = Card(name, tutGo->transform(), panels::kCenter, kPageSize);
        ui::Label("Title", p->transform(), {kMidX, 740}, {800, 100}, ui::Key(title), 64, kGold,
                  true);
        return p;
    };
    GameObject* p1 = page("Pager1", "how_to_play");
    Transform* t1 = p1->transform();
    // One die beside each text: i = 0 shows "dice2" at height 560, i = 2 shows "dice4" at 160. The
    // heights match the three labels below, so both must change together.
    for (int i = 0; i < 3; ++i) {
        ui::Picture("Die" + std::to_string(i), t1, {95, 560.0f - 200.0f * static_cast<float>(i)},
                    {110, 110}, "dice" + std::to_string(i + 2));
    }
    tutorial->img1Text1 = ui::Label("Text1", t1, {510, 560}, {700, 180}, "", 40);
    tutorial->img1Text2 = ui::Label("Text2", t1, {510, 360}, {700, 180}, "", 40);
    tutorial->img1Text3 = ui::Label("Text3", t1, {510, 160}, {700, 180}, "", 40);
    for (auto* t : {&tutorial->img1Text1, &tutorial->img1Text2, &tutorial->img1Text3}) {
        (*t)->alignment = engine::TextAnchor::MiddleLeft;
    }
    GameObject* p2 = page("Pager2", "trash_title");
    ui::Picture("Icon", p2->transform(), {kMidX, 520}, {220, 220}, "trash");
    tutorial->img2text = ui::Label("Text", p2->transform(), {kMidX, 240}, {820, 260}, "", 46);
    GameObject* p3 = page("Pager3", "bomb_title");
    ui::Picture("Icon", p3->transform(), {kMidX, 520}, {220, 220}, "bomb");
    tutorial->img3text = ui::Label("Text", p3->transform(), {kMidX, 240}, {820, 260}, "", 46);
    GameObject* p4 = page("Pager4", "hammer_title");
    ui::Picture("Icon", p4->transform(), {kMidX, 540}, {200, 200}, "hammer");
    // One sentence in two keys: two lines of one text, as on the other pages.
    tutorial->shovelTutoriaText1 =
        ui::Label("Text1", p4->transform(), {kMidX, 300}, {820, 64}, "", 46);
    // Its centre is 58 below the first line's, slightly less than the box height of 64, so the two
    // labels read as lines of one paragraph.
    tutorial->shovelTutoriaText2 =
        ui::Label("Text2", p4->transform(), {kMidX, 242}, {820, 64}, "", 46);
    tutorial->pager1 = p1;
    tutorial->pager2 = p2;
    tutorial->pager3 = p3;
    tutorial->pager4 = p4;
    // A child of the tutorial's root, so one hint serves all four pages.
    ui::Label("TapToClose", tutGo->transform(), {layout::kCenterX, kHintY}, {800, 60},
              ui::Key("tap_to_play"), 40, kTextDim);
    // A 10 by 10 object without an image: it gives the component a position and draws nothing
    // itself.
    GameObject* hint =
        ui::Object("TutorialMask", tutGo->transform(), {layout::kCenterX, 440}, {10, 10});
    tutorial->mask = hint;
    hidden.emplace_back(tutGo);
    return tutorial;
}

}  // namespace pipfold
