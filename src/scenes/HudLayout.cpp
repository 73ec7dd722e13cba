#include "scenes/HudLayout.h"

#include <functional>
#include <string>
#include <utility>

#include "base/engine/GameObject.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "base/engine/ui/Canvas.h"
#include "play/DiceCompound.h"
#include "play/ExplodeSkill.h"
#include "scenes/GameLayout.h"
#include "scenes/SceneClips.h"
#include "scenes/UiKit.h"
#include "ui/screens/InGameGUI.h"

namespace pipfold {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using ui::kGold;
using ui::kTextDim;
using ui::kTextLight;

// The row under the score: the cup and the best score, the coin and the coins.
constexpr float kStatsRowY = 1640;
constexpr Vector2 kStatIconSize{64, 64};
constexpr Vector2 kStatTextSize{200, 70};
constexpr int kStatFontSize = 46;

// The hammer and trash buttons along the bottom, each with a tip above it.
constexpr float kHammerX = 210;
constexpr float kTrashX = 870;
constexpr float kToolY = 200;
constexpr Vector2 kToolSize{220, 220};
constexpr float kToolTipY = 360;
constexpr Vector2 kToolTipSize{260, 70};
constexpr int kTipFontSize = 36;

// A small gold card with a word on it, pointing the player at a tool.
GameObject* Tip(const std::string& name, Transform* parent, Vector2 center, Vector2 size,
                const ui::Key& text, int fontSize) {
    GameObject* tip = ui::Object(name, parent, center, size);
    ui::AddImage(tip, "panel", kGold)->raycastTarget = false;
    ui::AddText(ui::Object("Label", tip->transform(), size / 2, {size.x - 10, size.y}), text,
                fontSize, ui::kInk, true)
        ->wrap = false;
    return tip;
}

// A tool's button: its picture, which plays the tool's clips, and its price in coins.
struct ToolButton {
    engine::Button* button;
    GameObject* icon;
    engine::Image* iconImage;
    engine::SkeletonAnimation* anim;
    engine::Image* coin;
    engine::Text* price;
};

ToolButton BuildTool(Transform* parent, float x, const std::string& name,
                     const std::string& iconName, const std::string& sprite,
                     const std::string& coinName, const std::string& priceName,
                     std::function<void()> onClick) {
    ToolButton t{};
    t.button = ui::ImageButton(name, parent, {x, kToolY}, kToolSize, "button", ui::kPanelDeep,
                               std::move(onClick));
    Transform* b = t.button->transform();
    t.icon = ui::Object(iconName, b, {110, 125}, {120, 120});
    t.iconImage = ui::AddImage(t.icon, sprite);
    t.iconImage->raycastTarget = false;
    t.anim = t.icon->AddComponent<engine::SkeletonAnimation>();
    t.anim->skeletonData = SceneClips::Tools();
    t.coin = ui::AddImage(ui::Object(coinName, b, {62, 38}, {44, 44}), "coin");
    t.coin->raycastTarget = false;
    t.price = ui::Label(priceName, b, {130, 38}, {110, 56}, "20", 40, kGold, true);
    return t;
}

}  // namespace

InGameGUI* HudLayout::Build(ExplodeSkill* skill, DiceCompound* piece,
                            std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* hudCanvas = GameObject::Create("HUDCanvas");
    hudCanvas->AddComponent<engine::Canvas>()->sortingOrder = 0;
    GameObject* hudGo = ui::Full("HUD", hudCanvas->transform());
    auto* hud = hudGo->AddComponent<InGameGUI>();
    Transform* h = hudGo->transform();
    hud->scoreText =
        ui::Label("Score", h, {layout::kCenterX, 1770}, {600, 130}, "0", 110, kTextLight, true);
    // On the banner's picture, which keeps its colours in every theme.
    hud->scoreText->themed = false;
    skill->scoreText = hud->scoreText;
    skill->cup = ui::AddImage(ui::Object("Cup", h, {90, kStatsRowY}, kStatIconSize), "star", kGold);
    hud->highScoreText =
        ui::Label("Best", h, {230, kStatsRowY}, kStatTextSize, "0", kStatFontSize, kTextDim);
    hud->highScoreText->alignment = engine::TextAnchor::MiddleLeft;
    skill->cupText = hud->highScoreText;
    skill->coins =
        ui::AddImage(ui::Object("CoinIcon", h, {760, kStatsRowY}, kStatIconSize), "coin");
    hud->coinsText =
        ui::Label("Coins", h, {900, kStatsRowY}, kStatTextSize, "0", kStatFontSize, kGold);
    hud->coinsText->alignment = engine::TextAnchor::MiddleLeft;
    skill->coinText = hud->coinsText;
    // The store, beside the coins it sells.
    engine::Button* shop =
        ui::ImageButton("Shop", h, {1014, kStatsRowY}, {72, 72}, "circle", ui::kGreen, [] {
            if (InGameGUI::instance) InGameGUI::instance->OpenStore();
        });
    ui::Label("Plus", shop->transform(), {36, 38}, {72, 72}, "+", 56, kTextLight, true);
    skill->logo =
        ui::AddImage(ui::Object("Logo", h, {layout::kCenterX, 1660}, {230, 12}), "white", kGold);
    hud->pauseButton =
        ui::ImageButton("PauseButton", h, {1000, 1840}, {96, 96}, "pause", kTextLight, [] {
            if (InGameGUI::instance) InGameGUI::instance->OnPauseButtonClick();
        });
    skill->pauseButton = hud->pauseButton;

    // Hammer (left) and trash (right) with their prices.
    ToolButton hammer =
        BuildTool(h, kHammerX, "HammerButton", "Shovel", "hammer", "HammerCoin", "HammerPrice", [] {
            if (InGameGUI::instance) InGameGUI::instance->OnCilckHammer();
        });
    hud->shovel = hammer.anim;
    skill->hammerImage = hammer.iconImage;
    skill->hammerImageCoins = hammer.coin;
    hud->hammerText = hammer.price;
    skill->HammerText = hud->hammerText;

    ToolButton trash =
        BuildTool(h, kTrashX, "TrashButton", "Dustbin", "trash", "TrashCoin", "TrashPrice", [] {
            if (InGameGUI::instance) {
                InGameGUI::instance->OnTrashButtonClick();
            }
        });
    hud->trashButton = trash.button;
    piece->trashButton = trash.button;
    hud->dustbin = trash.anim;
    piece->dustbin = trash.icon;
    skill->trashImage = trash.iconImage;
    skill->trashImageCoins = trash.coin;
    hud->trashPrice = trash.price;
    skill->trashText = hud->trashPrice;

    hud->tip =
        Tip("TrashTip", h, {kTrashX, kToolTipY}, kToolTipSize, ui::Key("tip_trash"), kTipFontSize);
    hud->shovelTip = Tip("ShovelTip", h, {kHammerX, kToolTipY}, kToolTipSize, ui::Key("tip_hammer"),
                         kTipFontSize);

    // The bomb's count and tip sit on the bomb's button, which is in the world.
    // The count is a badge low on the right, clear of the bomb and of the
    // spark on its fuse at the top right; it shows and hides with its number.
    const Vector2 skillScreen = layout::WorldToCanvas(layout::kSkillHome);
    GameObject* countBadge = ui::Object("SkillCount", h, skillScreen + Vector2(80, -80), {56, 56});
    // The disc first: it is drawn under the number.
    ui::AddImage(countBadge, "circle", ui::kOrange)->raycastTarget = false;
    hud->skillCount = ui::AddText(countBadge, "0", 36, kTextLight, true);
    skill->skillCountText = hud->skillCount;
    GameObject* skillTip =
        Tip("SkillTip", h, skillScreen + Vector2(-40, 120), {220, 64}, ui::Key("tip_bomb"), 34);
    skill->tip = skillTip;
    hidden.emplace_back(skillTip);
    return hud;
}

}  // namespace pipfold
