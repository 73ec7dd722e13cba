/*
 * Assembles the whole game scene and wires its parts together by pointer. Build works from the
 * world up: camera, services, board, piece and bomb, then the HUD and the screens, and the
 * controller near the end. The order matters because later builders take the results of earlier
 * ones and write into them. Two things collect state along the way: the SceneContext, filled in
 * field by field, and the list of objects that must start hidden.
 */
#include "scenes/GameScene.h"

#include "scenes/AccessLook.h"

#include <string>
#include <vector>

#include "base/engine/Camera.h"
#include "base/engine/GameObject.h"
#include "base/engine/SceneManager.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/audio/AudioSource.h"
#include "base/engine/audio/SoundLibrary.h"
#include "board/DicePointHandler.h"
#include "board/GridMap.h"
#include "board/GridRowsContainer.h"
#include "board/GridTile.h"
#include "board/progress/ScoreHandler.h"
#include "core/GameSounds.h"
#include "core/GameSprites.h"
#include "play/CameraManager.h"
#include "play/DiceCompound.h"
#include "play/ExplodeSkill.h"
#include "play/GameManager.h"
#include "play/GridSpawner.h"
#include "play/Merger.h"
#include "play/SceneContext.h"
#include "scenes/AdsObjects.h"
#include "scenes/BoardKeys.h"
#include "scenes/BoardLayout.h"
#include "scenes/CreditCardLayout.h"
#include "scenes/DepositLayout.h"
#include "scenes/GameLayout.h"
#include "scenes/GameResources.h"
#include "scenes/HudLayout.h"
#include "scenes/KeyboardLayout.h"
#include "scenes/PieceLayout.h"
#include "scenes/SceneActivation.h"
#include "scenes/ScreensLayout.h"
#include "scenes/SkillLayout.h"
#include "scenes/SocialObjects.h"
#include "scenes/StoreLayout.h"
#include "scenes/UiKit.h"
#include "scenes/WaittingLayout.h"
#include "scenes/WebViewLayout.h"
#include "scenes/WorldKit.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::GameObject;

// The clip name serves both as the child object's name and as the key in the sound library.
engine::AudioSource* Sound(GameObject* parent, const std::string& clip) {
    GameObject* go = GameObject::Create(clip, parent->transform());
    auto* s = go->AddComponent<engine::AudioSource>();
    s->clip = clip;
    // Synthesised while the scene loads, not in the frame that first plays it
    // (a merge's frame would pay about a millisecond for its sound).
    (void)engine::SoundLibrary::Instance().Get(clip);
    return s;
}

// Each string must match a registered clip exactly, including the spelling "rotataion". The field
// delete_ carries an underscore because delete is a C++ keyword, while its clip is plain "delete".
SoundsManager* BuildSounds() {
    GameObject* soundsGo = GameObject::Create("Sounds");
    auto* sounds = soundsGo->AddComponent<SoundsManager>();
    sounds->button = Sound(soundsGo, "button");
    sounds->explosion = Sound(soundsGo, "explosion");
    sounds->gameover = Sound(soundsGo, "gameover");
    sounds->gamestart = Sound(soundsGo, "gamestart");
    sounds->merge = Sound(soundsGo, "merge");
    sounds->mSpawn = Sound(soundsGo, "mSpawn");
    sounds->wrongDrop = Sound(soundsGo, "wrongDrop");
    sounds->delete_ = Sound(soundsGo, "delete");
    sounds->UIButton = Sound(soundsGo, "UIButton");
    sounds->born = Sound(soundsGo, "born");
    sounds->rotataion = Sound(soundsGo, "rotataion");
    sounds->hammer = Sound(soundsGo, "hammer");
    return sounds;
}

// A dimming layer over the whole world, above the board and below the HUD.
GameObject* WorldMask(const char* name, float alpha) {
    // At 22 units tall the layer more than covers the 10 the camera shows. Order 2 puts it over
    // the tiles and faces at 1, while the bomb at 5 and the bursts at 4 still show above it.
    return world::Sprite(name, {0, 0, -2}, "white", {14, 22}, Color{0, 0, 0, alpha}, 2);
}

}  // namespace

// Sprites, sounds and templates are registered before the scene that uses them. Build itself runs
// only when the scene manager calls the stored builder.
void GameScene::Register() {
    GameSprites::Register();
    GameSounds::Register();
    GameResources::Register();
    engine::SceneManager::Register(kName, [] { Build(); });
}

void GameScene::Build() {
    AccessLook::ApplyStored();
    // Objects meant to start hidden are built active and noted here, then switched off together
    // through SceneActivation at the end.
    std::vector<engine::Ref<GameObject>> hidden;

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    // layout::WorldToCanvas derives its pixels per unit from this same constant, and the HUD uses
    // it to put the bomb's count and tip over the bomb in the world. A different size set only
    // here would pull them apart.
    cam->orthographicSize = layout::kCameraHalfHeight;
    cam->backgroundColor = ui::kBackground;
    camGo->AddComponent<CameraManager>();

    // Services of the scene.
    GameObject* services = GameObject::Create("Services");
    // The context is filled in as the scene grows, and its gameManager stays unset until nearly
    // the end. Components that run before then must cope with a missing controller, as
    // HeldBombPicture does.
    auto* context = services->AddComponent<SceneContext>();
    context->scoreHandler = services->AddComponent<ScoreHandler>();
    auto* range = services->AddComponent<DicePointHandler>();
    range->debugmode = false;
    services->AddComponent<GridMap>();
    auto* spawner = services->AddComponent<GridSpawner>();
    auto* merger = services->AddComponent<Merger>();
    context->soundsManager = BuildSounds();

    const BoardLayout::Parts board = BoardLayout::Build();
    GameObject* uiMask = WorldMask("UIMask", 0.6f);
    GameObject* maskLayer = WorldMask("MaskLayer", 0.55f);
    hidden.emplace_back(uiMask);
    hidden.emplace_back(maskLayer);

    // The piece and the bomb come before the HUD because HudLayout writes into both: the piece
    // receives the trash button and its icon, the bomb its texts, images and tip. The bomb in turn
    // needs maskLayer and merger.
    DiceCompound* piece = PieceLayout::Build();
    context->piece = piece;
    ExplodeSkill* skill = SkillLayout::Build(maskLayer, merger);
    InGameGUI* hud = HudLayout::Build(skill, piece, hidden);
    hud->UIMask = uiMask;
    // The bomb takes the background's sprite renderer, while the GameManager below takes the
    // object itself, so both act on the same background.
    skill->topBackground = board.topBackground->GetComponent<engine::SpriteRenderer>();
    GameObject::Create("BoardKeys")->AddComponent<BoardKeys>();
    KeyboardLayout::Build();

    // Screens over the HUD, the screen switcher and the social services.
    context->guiManager = ScreensLayout::Build(hud, hidden);
    StoreLayout::Build(hidden);
    // This panel and the card form aren't given the hidden list, since each hides itself.
    DepositLayout::Build();
    CreditCardLayout::Build();
    // The HUD's bomb tip is already listed separately, so showing the HUD again doesn't bring the
    // tip up with it.
    hidden.emplace_back(hud->gameObject());
    AddSocialObjects();
    AddAdsObjects();
    WebViewLayout::Build();
    WaittingLayout::Build();

    // The controller last: it starts after the piece and the board services.
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    context->gameManager = gm;
    gm->TopBackground = board.topBackground;
    gm->tip = hud->tip;
    gm->skill = skill->gameObject();
    gm->gridSpawner = spawner;
    gm->gridRowsContainer = board.rows;
    gm->firstGridTile = board.firstTile->GetComponent<GridTile>();
    // The list is indexed from 0, so the colour for value v is at v - 1: value 1 at index 0 and
    // value 7 at index 6, the same shift as the face keys "q0" to "q6".
    for (int v = 1; v <= 7; ++v) gm->diceColorList.push_back(GameSprites::DiceColor(v));

    auto* activation = GameObject::Create("SceneActivation")->AddComponent<SceneActivation>();
    // This comes after every builder that adds to the list. The move empties it, so anything added
    // to `hidden` later would never be switched off.
    activation->hideAfterAwake = std::move(hidden);
}

}  // namespace pipfold
