#include "scenes/AccessLook.h"

#include "base/engine/Motion.h"
#include "core/GameSprites.h"
#include "play/GameManager.h"
#include "play/SceneContext.h"
#include "scenes/UiKit.h"

namespace pipfold {

namespace {

using engine::Color;

const Color kLightPage = Color::FromRGBA8(0xF3F5F9FF);
const Color kLightBoard = Color::FromRGBA8(0xE4E9F1FF);
const Color kLightCard = Color::FromRGBA8(0xFFFFFFFF);
const Color kLightDeep = Color::FromRGBA8(0xE4E9F1FF);
const Color kLightRim = Color::FromRGBA8(0xB4BED3FF);
const Color kLightTrack = Color::FromRGBA8(0xD5DCE7FF);

}  // namespace

const engine::UiLook::Swaps& AccessLook::LightSurfaces() {
    static const engine::UiLook::Swaps swaps{
        {ui::kBackground, kLightPage},  // also the ink, which is only ever a text's colour
        {ui::kBoardBack, kLightBoard}, {ui::kTrack, kLightTrack}, {ui::kPanel, kLightCard},
        {ui::kPanelDeep, kLightDeep},  {ui::kRim, kLightRim},
    };
    return swaps;
}

const engine::UiLook::Swaps& AccessLook::LightWorld() {
    // The empty tiles are white on the board; the rings that share their
    // colour on the cards stay a shade darker than the card. The bomb's ring
    // takes a card's rim and the pair's faint white ring the ink, or the page
    // would swallow them.
    static const engine::UiLook::Swaps swaps{
        {ui::kTrack, kLightCard}, {ui::kBombRing, kLightRim}, {ui::kTurnRing, ui::kInk}};
    return swaps;
}

const engine::UiLook::Swaps& AccessLook::LightTexts() {
    static const engine::UiLook::Swaps swaps{
        {ui::kTextLight, ui::kInk},
        {ui::kTextDim, Color::FromRGBA8(0x525B73FF)},
        // Gold letters on a light page would hardly show.
        {ui::kGold, Color::FromRGBA8(0x875A00FF)},
        // The placeholders' grey and the wrong entry's red, dark enough to read.
        {ui::kGrey, Color::FromRGBA8(0x596178FF)},
        {ui::kWrong, Color::FromRGBA8(0xB42318FF)},
    };
    return swaps;
}

Color AccessLook::BoardBack(AccessSettings::Theme theme) {
    return theme == AccessSettings::Theme::Light ? kLightBoard : ui::kBoardBack;
}

Color AccessLook::EmptyTile(AccessSettings::Theme theme) {
    return theme == AccessSettings::Theme::Light ? kLightCard : ui::kTrack;
}

void AccessLook::Apply(const AccessSettings& s) {
    engine::UiLook::SetTextScale(static_cast<float>(s.textSize) / 100);
    if (s.theme == AccessSettings::Theme::Light) {
        engine::UiLook::SetSwaps(LightSurfaces(), LightTexts(), LightWorld());
        // White icons on light cards would vanish: they take the ink of the texts.
        engine::UiLook::SetIconInk(
            {"gear", "camera", "ring", "pause", "sound", "soundOff", "mail", "globe", "circle"},
            ui::kInk);
    } else {
        engine::UiLook::SetSwaps({}, {});
        engine::UiLook::SetIconInk({}, {});
    }
    engine::Motion::SetReduced(s.reducedMotion);
    GameSprites::SetDiceSet(s.highContrastDice ? GameSprites::DiceSet::HighContrast
                                               : GameSprites::DiceSet::Standard);
    GameSprites::SetLightPage(s.theme == AccessSettings::Theme::Light);
    // The effects' tints follow the dice.
    SceneContext* scene = SceneContext::Current();
    if (GameManager* gm = scene ? scene->gameManager.get() : nullptr) {
        gm->diceColorList.clear();
        for (int v = 1; v <= 7; ++v) gm->diceColorList.push_back(GameSprites::DiceColor(v));
    }
}

void AccessLook::ApplyStored() {
    Apply(AccessSettings::Load());
}

}  // namespace pipfold
