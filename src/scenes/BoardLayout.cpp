#include "scenes/BoardLayout.h"

#include "base/engine/GameObject.h"
#include "base/engine/Object.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "board/GridRowsContainer.h"
#include "scenes/GameLayout.h"
#include "scenes/SceneClips.h"
#include "scenes/ScenePictures.h"
#include "scenes/UiKit.h"
#include "scenes/WorldKit.h"

namespace pipfold {

namespace {

const engine::Color kBoardBack = ui::kBoardBack;
// The backing's centre sits halfway down the five rows.
constexpr float kBoardMiddleBelowFirstTile = 1.8f;

}  // namespace

BoardLayout::Parts BoardLayout::Build() {
    Parts parts;
    ScenePictures::Register();
    // White over a picture in its own colour: dimming it is a tint that darkens.
    engine::GameObject* top = world::Sprite("TopBackground", {0, 4.3f, 1}, ScenePictures::kBanner,
                                            {5.4f, 1.2f}, engine::Color::white(), 0);
    top->AddComponent<engine::SkeletonAnimation>()->skeletonData = SceneClips::Tools();
    parts.topBackground = top;
    world::Sprite("BoardBack", {0, layout::kFirstTile.y - kBoardMiddleBelowFirstTile, 1}, "panel",
                  {4.75f, 4.75f}, kBoardBack, 0);
    engine::GameObject* rowsGo = engine::GameObject::Create("GridRows");
    parts.rows = rowsGo->AddComponent<GridRowsContainer>();
    parts.firstTile = engine::Object::Instantiate("Tile");
    parts.firstTile->transform()->SetPosition(layout::kFirstTile);
    return parts;
}

}  // namespace pipfold
