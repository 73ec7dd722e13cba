// What a panel in front of the game covers, as drawn by the offscreen renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Paths.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "play/ExplodeSkill.h"
#include "scenes/GameLayout.h"
#include "scenes/UiKit.h"
#include "scenes/showcase/ShowcaseScenes.h"
#include "support/SceneShot.h"
#include "support/TempDir.h"

namespace pipfold::test {
namespace {

using engine::Color;

struct Picture : SceneShot {
    explicit Picture(const char* scene) : SceneShot(scene, 0, ShowcaseScenes::Register) {}
};

// The bomb button rests right of the piece, by the settlement panel's lower
// corner: held when the board fills up, its gold ring must not show beside the
// panel in full colour, as if it were part of it.
TEST(CoveredGamePicture, TheSettlementDimsTheBombLeftBesideIt) {
    Picture p("SettlementShowcase");
    const auto home = layout::WorldToCanvas(layout::kSkillHome);
    // Right of the panel's edge (x 970), over the ring's right arc.
    const int x0 = 980;
    const int x1 = static_cast<int>(home.x) + 125;
    const int y0 = static_cast<int>(home.y) - 60;
    const int y1 = static_cast<int>(home.y) + 60;
    // Past the panel's entry: the game-over bookkeeping has run.
    p.Frames(60);
    engine::GameObject* bomb = engine::GameObject::Find("Skill");
    ASSERT_TRUE(bomb && bomb->activeInHierarchy());
    EXPECT_EQ(p.Count(x0, y0, x1, y1, ui::kGold), 0);
}

// A tool in use dims what lies around the board; the banner under the score
// must go darker with it, not turn a light grey slab.
TEST(CoveredGamePicture, AToolInUseDimsTheBannerOverTheBoard) {
    Picture p("GameShowcase");
    p.Frames(60);
    // Left of the score, inside the banner at the top.
    const auto banner = layout::WorldToCanvas({-2.0f, 4.3f, 0});
    const int x = static_cast<int>(banner.x);
    const int y = static_cast<int>(banner.y);
    auto light = [](Color c) { return c.r + c.g + c.b; };
    const Color idle = p.shot->PixelAt(x, y);
    ASSERT_NE(ExplodeSkill::instance, nullptr);
    ExplodeSkill::instance->hideAllUI(true);
    p.Frames(20);
    const Color dimmed = p.shot->PixelAt(x, y);
    EXPECT_LT(light(dimmed), light(idle) * 0.7f)
        << "idle " << idle.r * 255 << "," << idle.g * 255 << "," << idle.b * 255 << " dimmed "
        << dimmed.r * 255 << "," << dimmed.g * 255 << "," << dimmed.b * 255;
}

}  // namespace
}  // namespace pipfold::test
