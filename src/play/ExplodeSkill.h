#pragma once

#include <string>
#include <vector>

#include "base/engine/Color.h"
#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Vector3.h"
#include "board/GridTile.h"
#include "core/SceneInstance.h"
#include "play/SceneContext.h"
#include "rules/Guards.h"

namespace engine {
class Button;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace pipfold {

// The bomb: dragged from its button over the board, it highlights the nearest
// row and clears it on release, for one charge.
class ExplodeSkill : public SceneInstance<ExplodeSkill> {
  public:
    engine::Vector3 skillButtonStartPosition;
    engine::Vector3 grabStartingMousePosition;
    bool canDrag = false;
    bool Moved = false;
    bool canRelease = false;
    std::vector<engine::Ref<GridTile>> AllRowTile;
    float dragOffset = 0;
    float dragUpperOffsetPercentage = 10;
    float dragUpperOffset = 0;
    float grabMinDistance = 0.8f;
    float dragAnimationTime = 0.08f;
    // Resource name of the explosion shown on each cleared die.
    std::string skillPerfab = "RowExplosion";
    engine::Ref<engine::GameObject> maskLayer;
    engine::Ref<engine::GameObject> tip;
    engine::Ref<engine::Image> hammerImage;
    engine::Ref<engine::Image> hammerImageCoins;
    engine::Ref<engine::Text> HammerText;
    engine::Color color1{0.45f, 0.45f, 0.5f, 1};
    engine::Color color2 = engine::Color::white();

    // The HUD around the board, dimmed while a tool is in use.
    engine::Ref<engine::Image> cup;
    engine::Ref<engine::Image> coins;
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::Image> trashImageCoins;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::SpriteRenderer> topBackground;
    engine::Ref<engine::Image> trashImage;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> cupText;
    engine::Ref<engine::Text> skillCountText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> trashText;

    [[nodiscard]] bool MouseNearTheCompound() const;
    void DragCompound();
    // Holds the bomb at a world point: the row nearest to it lights up, as
    // under the finger. False while the first-use hint stands in the way.
    bool AimAt(engine::Vector3 world);
    // Whether the bomb may be picked up now at all.
    [[nodiscard]] bool CanPickUp() const;
    void AttentionAllRow();
    void PromoteAllRowLayer();
    void ResetAllRowLayer();
    void ReleaseSkill();
    void ResetCompoundPosition();
    void ResetSkillPosition();
    void hideAllUI(bool state);
    // Opens the bomb's page on its first use (the press that would drag it);
    // true when it did.
    bool ShowHelpIfNew();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    // What the board is doing, as the rules' guards read it.
    [[nodiscard]] rules::Moment Now() const;
    // The hint for a player who never dragged a bomb, whenever the button
    // shows with a charge: earned now or kept from a continued game.
    void ShowTipIfNew();
    void RestoreHammer();
    // The colours the tinted parts had before the first dimming; restoring
    // goes back to these, not to white.
    void RememberColours();
    bool coloursKnown_ = false;
    engine::Color topColour_ = engine::Color::white();
    engine::Color trashColour_ = engine::Color::white();
    engine::Color hammerColour_ = engine::Color::white();

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
