#include "scenes/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "board/GridMap.h"
#include "board/GridRowsContainer.h"
#include "board/GridSpawner.h"
#include "board/GridTile.h"
#include "core/GameSounds.h"
#include "core/GameSprites.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/CameraManager.h"
#include "flow/GameManager.h"
#include "merge/ExplosionEffect.h"
#include "merge/Merger.h"
#include "pieces/Dice.h"
#include "pieces/DiceCompound.h"
#include "pieces/DiceCompoundSpawner.h"
#include "pieces/DicePointHandler.h"
#include "pieces/SwitchRotationEffect.h"
#include "progress/ScoreHandler.h"
#include "scenes/AdsObjects.h"
#include "scenes/SceneActivation.h"
#include "scenes/ScreensLayout.h"
#include "scenes/ScreensShowcase.h"
#include "scenes/ShowcaseStart.h"
#include "scenes/SocialObjects.h"
#include "scenes/UiKit.h"
#include "screens/AccountGameOver.h"
#include "screens/GUIManager.h"
#include "screens/InGameGUI.h"
#include "screens/MainMenuGUI.h"
#include "screens/MaskLayerController.h"
#include "screens/Pause.h"
#include "screens/PurchaseMaskGUI.h"
#include "screens/SoundsManager.h"
#include "screens/TutorialGUI.h"
#include "tools/ExplodeSkill.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SkeletonClip;
using engine::SkeletonKey;
using engine::Vector2;
using engine::Vector3;

// Board layout in world units (the camera shows 10 units of height).
constexpr Vector3 kFirstTile{-1.8f, 3.0f, 0};
constexpr Vector3 kPieceHome{0, -2.3f, 0};
constexpr Vector3 kSkillHome{2.05f, -2.3f, 0};
constexpr float kTileSize = 0.84f;

using ui::kBackground;
using ui::kGold;
using ui::kTextDim;
using ui::kTextLight;
const Color kBoardBack = Color::FromRGBA8(0x2B3347FF);
const Color kTileTint = Color::FromRGBA8(0x3A4460FF);

SkeletonKey Key(float t, Vector3 scale = Vector3::one(), float rotation = 0, Vector3 offset = {},
                Color color = Color::white(), engine::Ease ease = engine::Ease::OutQuad) {
    SkeletonKey k;
    k.time = t;
    k.scale = scale;
    k.rotation = rotation;
    k.offset = offset;
    k.color = color;
    k.ease = ease;
    return k;
}

std::shared_ptr<const engine::SkeletonData> FaceClips() {
    static std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->AddClip(SkeletonClip("HC", {Key(0), Key(0.08f, {1.18f, 0.86f, 1}),
                                       Key(0.18f, {0.93f, 1.1f, 1}), Key(0.3f)}));
        d->AddClip(SkeletonClip("idle", {Key(0)}));
        d->AddClip(SkeletonClip("H", {Key(0), Key(0.1f, {1.2f, 0.85f, 1}), Key(0.25f)}));
        d->AddClip(SkeletonClip("V", {Key(0), Key(0.1f, {0.85f, 1.2f, 1}), Key(0.25f)}));
        d->AddClip(SkeletonClip("cz-wait", {Key(0), Key(0.15f, Vector3::one(), -7),
                                            Key(0.45f, Vector3::one(), 7), Key(0.6f)}));
        return d;
    }();
    return data;
}

std::shared_ptr<const engine::SkeletonData> ToolClips() {
    static std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->AddClip(SkeletonClip("idle", {Key(0)}));
        d->AddClip(SkeletonClip("product", {Key(0), Key(0.1f, {1.2f, 1.2f, 1}, -12),
                                            Key(0.3f, Vector3::one(), 6), Key(0.45f)}));
        d->AddClip(SkeletonClip("product1", {Key(0), Key(0.15f, {1.15f, 1.15f, 1}, 30)}));
        d->AddClip(SkeletonClip("product2", {Key(0, {1.15f, 1.15f, 1}, 30),
                                             Key(0.1f, {1.1f, 1.1f, 1}, -25), Key(0.3f)}));
        d->AddClip(SkeletonClip("eat", {Key(0), Key(0.12f, {1.25f, 0.8f, 1}), Key(0.35f)}));
        d->AddClip(SkeletonClip("click", {Key(0), Key(0.1f, {1.15f, 1.15f, 1}), Key(0.2f)}));
        d->AddClip(SkeletonClip(
            "tip",
            {Key(0),
             Key(1.2f, Vector3::one(), 0, {}, Color{0.85f, 0.9f, 1, 1}, engine::Ease::InOutSine),
             Key(2.4f, Vector3::one(), 0, {}, Color::white(), engine::Ease::InOutSine)}));
        d->AddClip(SkeletonClip("explode", {Key(0, {0.3f, 0.3f, 1}), Key(0.25f, {1.5f, 1.5f, 1}),
                                            Key(0.6f, {1.8f, 1.8f, 1}, 0, {}, Color{1, 1, 1, 0})}));
        return d;
    }();
    return data;
}

engine::SpriteRenderer* AddSprite(GameObject* go, const std::string& sprite, Vector2 size,
                                  Color color = Color::white(), int order = 0) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = {sprite, size};
    sr->color = color;
    sr->sortingOrder = order;
    return sr;
}

GameObject* WorldSprite(const std::string& name, Vector3 at, const std::string& sprite,
                        Vector2 size, Color color = Color::white(), int order = 0,
                        engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    if (parent) go->transform()->SetParent(parent, true);
    AddSprite(go, sprite, size, color, order);
    return go;
}

// ---- resources --------------------------------------------------------------

GameObject* BuildTile() {
    GameObject* go = GameObject::Create("Tile");
    AddSprite(go, "tile", {kTileSize, kTileSize}, kTileTint, 1);
    go->AddComponent<engine::BoxCollider2D>()->size = {0.9f, 0.9f};
    go->AddComponent<GridTile>();
    return go;
}

GameObject* BuildDice() {
    GameObject* go = GameObject::Create("Dice");
    AddSprite(go, "circle", {0.9f, 0.9f}, Color{0, 0, 0, 0.18f}, 1);
    GameObject::Create("Shade", go->transform());
    go->AddComponent<Dice>();
    return go;
}

GameObject* BuildFace(const std::string& sprite, Color tint = Color::white()) {
    GameObject* go = GameObject::Create("Face");
    auto* anim = go->AddComponent<engine::SkeletonAnimation>();
    anim->skeletonData = FaceClips();
    GameObject* body = GameObject::Create("Body", go->transform());
    body->transform()->SetLocalPosition({0, 0.5f, 0});
    AddSprite(body, sprite, {1.55f, 1.55f}, tint, 1);
    return go;
}

GameObject* BuildBomb() {
    GameObject* go = GameObject::Create("Bomb");
    AddSprite(go, "bomb", {1.1f, 1.1f}, Color::white(), 5);
    go->AddComponent<engine::SkeletonAnimation>()->skeletonData = ToolClips();
    return go;
}

GameObject* BuildBurst(const std::string& name, const std::string& wave, float waveSize,
                       const std::string& pop, float popSize, int waves,
                       std::vector<Color> colors) {
    GameObject* go = GameObject::Create(name);
    GameObject* w = GameObject::Create("Wave", go->transform());
    auto* sr = AddSprite(w, wave, {waveSize, waveSize}, Color::white(), 4);
    GameObject* p = GameObject::Create("Pop", go->transform());
    AddSprite(p, pop, {popSize, popSize}, kGold, 4);
    auto* fx = go->AddComponent<ExplosionEffect>();
    fx->spriteToDuplicate = sr;
    fx->tileToEnlarge = p;
    fx->duplicateXTimes = waves;
    fx->duplicateEachXSeconds = 0.08f;
    fx->secondsToCompleteScale = 0.4f;
    fx->secondsToCompleteEnlarge = 0.3f;
    fx->WaveColorList = std::move(colors);
    return go;
}

GameObject* BuildRowExplosion() {
    GameObject* go = GameObject::Create("RowExplosion");
    AddSprite(go, "star", {1.0f, 1.0f}, Color::FromRGBA8(0xFF8A3DFF), 6);
    go->AddComponent<engine::SkeletonAnimation>()->skeletonData = ToolClips();
    return go;
}

void RegisterResources() {
    engine::Resources::Register("Tile", BuildTile);
    engine::Resources::Register("Dice", BuildDice);
    for (int v = 1; v <= 7; ++v) {
        engine::Resources::Register("q" + std::to_string(v - 1),
                                    [v] { return BuildFace("dice" + std::to_string(v)); });
    }
    engine::Resources::Register("f7", [] { return BuildFace("star", kGold); });
    engine::Resources::Register("f8", BuildBomb);
    engine::Resources::Register("effe", [] {
        return BuildBurst("HammerHit", "ring", 0.35f, "star", 0.25f, 3,
                          {Color::white(), kGold, Color::FromRGBA8(0xFF8A3DFF)});
    });
    engine::Resources::Register("MergeParticle", [] {
        return BuildBurst("MergeParticle", "ring", 0.9f, "particle", 0.6f, 2,
                          {Color::white(), kGold});
    });
    engine::Resources::Register("RowExplosion", BuildRowExplosion);
}

engine::AudioSource* Sound(GameObject* parent, const std::string& clip) {
    GameObject* go = GameObject::Create(clip, parent->transform());
    auto* s = go->AddComponent<engine::AudioSource>();
    s->clip = clip;
    return s;
}

}  // namespace

void GameScene::Register() {
    GameSprites::Register();
    GameSounds::Register();
    RegisterResources();
    engine::SceneManager::Register(kName, [] { Build(); });
    engine::SceneManager::Register(kShowcaseName, [] {
        Build();
        engine::GameObject::Create("ShowcaseStart")->AddComponent<ShowcaseStart>();
    });
    using Screen = ScreensShowcase::Screen;
    const Screen screens[] = {Screen::Menu,     Screen::Pause,      Screen::Settings,
                              Screen::Tutorial, Screen::Settlement, Screen::Results};
    for (int i = 0; i < 6; ++i) {
        const Screen screen = screens[i];
        engine::SceneManager::Register(kScreenShowcases[i], [screen] {
            Build();
            engine::GameObject* go = engine::GameObject::Create("ScreensShowcase");
            go->AddComponent<ScreensShowcase>()->screen = screen;
            if (screen != Screen::Menu && screen != Screen::Settings) {
                go->AddComponent<ShowcaseStart>()->closeTutorial = screen != Screen::Tutorial;
            }
        });
    }
}

void GameScene::Build() {
    std::vector<engine::Ref<GameObject>> hidden;

    // Camera.
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = kBackground;
    camGo->AddComponent<CameraManager>();

    // Services of the scene.
    GameObject* services = GameObject::Create("Services");
    auto* score = services->AddComponent<ScoreHandler>();
    (void)score;
    auto* range = services->AddComponent<DicePointHandler>();
    range->debugmode = false;
    services->AddComponent<GridMap>();
    auto* spawner = services->AddComponent<GridSpawner>();
    auto* merger = services->AddComponent<Merger>();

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

    // World: the board backing, the rows container and the template tile.
    GameObject* top = WorldSprite("TopBackground", {0, 4.3f, 1}, "panel", {5.4f, 1.2f},
                                  Color::FromRGBA8(0x2F3A55FF), 0);
    top->AddComponent<engine::SkeletonAnimation>()->skeletonData = ToolClips();
    WorldSprite("BoardBack", {0, kFirstTile.y - 1.8f, 1}, "panel", {4.75f, 4.75f}, kBoardBack, 0);
    GameObject* rowsGo = GameObject::Create("GridRows");
    auto* rows = rowsGo->AddComponent<GridRowsContainer>();
    GameObject* firstTile = engine::Object::Instantiate("Tile");
    firstTile->transform()->SetPosition(kFirstTile);

    GameObject* uiMask =
        WorldSprite("UIMask", {0, 0, -2}, "white", {14, 22}, Color{0, 0, 0, 0.6f}, 2);
    GameObject* maskLayer =
        WorldSprite("MaskLayer", {0, 0, -2}, "white", {14, 22}, Color{0, 0, 0, 0.55f}, 2);
    hidden.emplace_back(uiMask);
    hidden.emplace_back(maskLayer);

    // The piece, its spawn spots and the rotation hint.
    GameObject* hint = WorldSprite("RotatingSwitch", kPieceHome + Vector3(0, 0, 0.5f), "ring",
                                   {2.3f, 2.3f}, Color{1, 1, 1, 0.22f}, 0);
    hint->AddComponent<SwitchRotationEffect>();
    GameObject* pieceGo = GameObject::Create("DiceCompound");
    pieceGo->transform()->SetPosition(kPieceHome);
    auto* piece = pieceGo->AddComponent<DiceCompound>();
    GameObject* spotsGo = GameObject::Create("Spawner");
    auto* dealer = spotsGo->AddComponent<DiceCompoundSpawner>();
    auto spot = [&](const char* name, float dx) {
        GameObject* s = GameObject::Create(name, spotsGo->transform());
        s->transform()->SetPosition(kPieceHome + Vector3(dx, 0, 0));
        return s;
    };
    dealer->leftDiceSpot = spot("LeftSpot", -0.45f);
    dealer->rightDiceSpot = spot("RightSpot", 0.45f);
    dealer->centerDiceSpot = spot("CenterSpot", 0);
    dealer->compound = pieceGo;
    dealer->rotatingSwitch = hint;

    // The bomb's button, where awarded bombs fly to.
    GameObject* skillGo = GameObject::Create("Skill");
    skillGo->transform()->SetPosition(kSkillHome);
    AddSprite(GameObject::Create("Ring", skillGo->transform()), "circle", {1.05f, 1.05f},
              Color::FromRGBA8(0x3A4460FF), 3);
    AddSprite(GameObject::Create("Glow", skillGo->transform()), "ring", {1.25f, 1.25f}, kGold, 3);
    for (engine::Transform* c : skillGo->transform()->children()) {
        c->SetLocalPosition({0, 0, 0});
    }
    auto* skill = skillGo->AddComponent<ExplodeSkill>();
    skill->maskLayer = maskLayer;
    merger->skillPosition = skillGo;
    GameObject* skillTarget = GameObject::Create("SkillTarget");
    skillTarget->transform()->SetPosition(kSkillHome);
    merger->path = {skillTarget, skillTarget};

    // HUD.
    GameObject* hudCanvas = GameObject::Create("HUDCanvas");
    hudCanvas->AddComponent<engine::Canvas>()->sortingOrder = 0;
    GameObject* hudGo = ui::Full("HUD", hudCanvas->transform());
    auto* hud = hudGo->AddComponent<InGameGUI>();
    engine::Transform* h = hudGo->transform();
    hud->scoreText = ui::Label("Score", h, {540, 1770}, {600, 130}, "0", 110, kTextLight, true);
    skill->scoreText = hud->scoreText;
    skill->cup = ui::AddImage(ui::Object("Cup", h, {90, 1640}, {64, 64}), "star", kGold);
    hud->highScoreText = ui::Label("Best", h, {230, 1640}, {200, 70}, "0", 46, kTextDim);
    hud->highScoreText->alignment = engine::TextAnchor::MiddleLeft;
    skill->cupText = hud->highScoreText;
    skill->coins = ui::AddImage(ui::Object("CoinIcon", h, {760, 1640}, {64, 64}), "coin");
    hud->coinsText = ui::Label("Coins", h, {900, 1640}, {200, 70}, "0", 46, kGold);
    hud->coinsText->alignment = engine::TextAnchor::MiddleLeft;
    skill->coinText = hud->coinsText;
    skill->logo = ui::AddImage(ui::Object("Logo", h, {540, 1660}, {230, 12}), "white", kGold);
    hud->pauseButton =
        ui::ImageButton("PauseButton", h, {1000, 1840}, {96, 96}, "pause", kTextLight, [] {
            if (InGameGUI::instance) InGameGUI::instance->OnPauseButtonClick();
        });
    skill->pauseButton = hud->pauseButton;

    // Hammer (left) and trash (right) with their prices.
    engine::Button* hammerButton = ui::ImageButton("HammerButton", h, {210, 200}, {220, 220},
                                                   "button", Color::FromRGBA8(0x36405AFF), [] {
                                                       if (InGameGUI::instance) {
                                                           InGameGUI::instance->OnCilckHammer();
                                                       }
                                                   });
    GameObject* shovelGo = ui::Object("Shovel", hammerButton->transform(), {110, 125}, {120, 120});
    auto* shovelImage = ui::AddImage(shovelGo, "hammer");
    shovelImage->raycastTarget = false;
    auto* shovelAnim = shovelGo->AddComponent<engine::SkeletonAnimation>();
    shovelAnim->skeletonData = ToolClips();
    hud->shovel = shovelAnim;
    skill->hammerImage = shovelImage;
    auto* hammerCoin = ui::AddImage(
        ui::Object("HammerCoin", hammerButton->transform(), {62, 38}, {44, 44}), "coin");
    hammerCoin->raycastTarget = false;
    skill->hammerImageCoins = hammerCoin;
    hud->hammerText = ui::Label("HammerPrice", hammerButton->transform(), {130, 38}, {110, 56},
                                "20", 40, kGold, true);
    skill->HammerText = hud->hammerText;

    engine::Button* trashButton = ui::ImageButton("TrashButton", h, {870, 200}, {220, 220},
                                                  "button", Color::FromRGBA8(0x36405AFF), [] {
                                                      if (InGameGUI::instance) {
                                                          InGameGUI::instance->OnTrashButtonClick();
                                                      }
                                                  });
    hud->trashButton = trashButton;
    piece->trashButton = trashButton;
    GameObject* binGo = ui::Object("Dustbin", trashButton->transform(), {110, 125}, {120, 120});
    auto* binImage = ui::AddImage(binGo, "trash");
    binImage->raycastTarget = false;
    auto* binAnim = binGo->AddComponent<engine::SkeletonAnimation>();
    binAnim->skeletonData = ToolClips();
    hud->dustbin = binAnim;
    piece->dustbin = binGo;
    skill->trashImage = binImage;
    auto* trashCoin =
        ui::AddImage(ui::Object("TrashCoin", trashButton->transform(), {62, 38}, {44, 44}), "coin");
    trashCoin->raycastTarget = false;
    skill->trashImageCoins = trashCoin;
    hud->trashPrice = ui::Label("TrashPrice", trashButton->transform(), {130, 38}, {110, 56}, "20",
                                40, kGold, true);
    skill->trashText = hud->trashPrice;

    GameObject* trashTip = ui::Object("TrashTip", h, {870, 360}, {260, 70});
    ui::AddImage(trashTip, "panel", kGold)->raycastTarget = false;
    ui::AddText(ui::Object("Label", trashTip->transform(), {130, 35}, {250, 70}), "Try me!", 36,
                Color::FromRGBA8(0x1E2433FF), true);
    hud->tip = trashTip;
    GameObject* shovelTip = ui::Object("ShovelTip", h, {210, 360}, {260, 70});
    ui::AddImage(shovelTip, "panel", kGold)->raycastTarget = false;
    ui::AddText(ui::Object("Label", shovelTip->transform(), {130, 35}, {250, 70}), "Smash!", 36,
                Color::FromRGBA8(0x1E2433FF), true);
    hud->shovelTip = shovelTip;

    const Vector2 skillScreen{540 + kSkillHome.x * 192, 960 + kSkillHome.y * 192};
    hud->skillCount = ui::Label("SkillCount", h, skillScreen + Vector2(62, 62), {70, 70}, "0", 40,
                                kTextLight, true);
    skill->skillCountText = hud->skillCount;
    GameObject* skillTip = ui::Object("SkillTip", h, skillScreen + Vector2(-40, 120), {220, 64});
    ui::AddImage(skillTip, "panel", kGold)->raycastTarget = false;
    ui::AddText(ui::Object("Label", skillTip->transform(), {110, 32}, {210, 64}), "Drag!", 34,
                Color::FromRGBA8(0x1E2433FF), true);
    skill->tip = skillTip;
    hidden.emplace_back(skillTip);
    hud->UIMask = uiMask;
    skill->topBackground = top->GetComponent<engine::SpriteRenderer>();

    // Screens over the HUD, the screen switcher and the social services.
    ScreensLayout::Build(hud, hidden);
    hidden.emplace_back(hudGo);
    AddSocialObjects();
    AddAdsObjects();

    // The controller last: it starts after the piece and the board services.
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->TopBackground = top;
    gm->tip = trashTip;
    gm->skill = skillGo;
    gm->gridSpawner = spawner;
    gm->gridRowsContainer = rows;
    gm->firstGridTile = firstTile->GetComponent<GridTile>();
    for (int v = 1; v <= 7; ++v) gm->diceColorList.push_back(GameSprites::DiceColor(v));

    auto* activation = GameObject::Create("SceneActivation")->AddComponent<SceneActivation>();
    activation->hideAfterAwake = std::move(hidden);
}

}  // namespace pipfold
