/*
 * Counts clicks on a button and shows each one through whichever of label, colour and sound is
 * present.
 */
#include "app/DemoClickCounter.h"

#include <array>
#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/audio/AudioSource.h"
#include "core/GameSprites.h"

namespace pipfold::app {

void DemoClickCounter::Start() {
    if (button) button->onClick.AddListener([this] { OnClick(); });
}

void DemoClickCounter::OnClick() {
    ++clicks_;
    if (label)
        label->text = "Clicked " + std::to_string(clicks_) + (clicks_ == 1 ? " time" : " times");
    // The remainder keeps the value within 1 to 6: click 1 gives 2, click 6 gives 1.
    if (background) background->color = GameSprites::DiceColor(1 + clicks_ % 6);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace pipfold::app
