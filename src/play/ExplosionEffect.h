#pragma once

#include <vector>

#include "base/engine/Color.h"
#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Vector3.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace pipfold {

// A self-running burst: expanding, colour-cycled copies of one sprite and a
// short pop of a second object; the effect object removes itself after a while.
class ExplosionEffect : public engine::Component {
  public:
    int duplicateXTimes = 5;
    float duplicateEachXSeconds = 0.2f;
    float secondsToCompleteScale = 0.65f;
    float secondsToCompleteEnlarge = 0.5f;
    engine::Ref<engine::SpriteRenderer> spriteToDuplicate;
    engine::Ref<engine::GameObject> tileToEnlarge;
    std::vector<engine::Color> WaveColorList;

    std::vector<engine::Ref<engine::SpriteRenderer>> spritesGenerated;
    engine::Color alphaColor;
    engine::Vector3 targetscale;
    int colorIndex = 0;
    float destructionTime = 3;

    engine::Color CycleThroughColorList();
    engine::Task startEffect(std::vector<engine::Ref<engine::SpriteRenderer>> sprites);
    engine::Task enlarge();
    engine::Task duplicate(engine::Ref<engine::SpriteRenderer> sprite);

    void CopyFieldsFrom(const engine::Component& original) override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace pipfold
