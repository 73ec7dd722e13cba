// The game's sounds are made while the scene loads, so the frame that first
// plays one (a merge, a drop) does not pay for synthesising it.
#include <gtest/gtest.h>

#include "../game/GameFixture.h"
#include "base/engine/GameObject.h"
#include "base/engine/audio/AudioSource.h"
#include "base/engine/audio/SoundLibrary.h"
#include "core/GameSounds.h"
#include "scenes/GameScene.h"

namespace pipfold::test {
namespace {

class SoundsReadyTest : public GameFixture {};

TEST_F(SoundsReadyTest, EverySoundOfTheGameSceneIsMadeWhenTheSceneHasLoaded) {
    Open(false);
    engine::SoundLibrary& library = engine::SoundLibrary::Instance();
    // Forget what earlier frames made, then load the scene again.
    GameSounds::RegisterAll(library);
    h().engine().LoadSceneNow(GameScene::kName);
    engine::GameObject* sounds = engine::GameObject::Find("Sounds");
    ASSERT_NE(sounds, nullptr);
    int checked = 0;
    for (auto* source : sounds->GetComponentsInChildren<engine::AudioSource>(true)) {
        EXPECT_TRUE(library.Made(source->clip)) << source->clip;
        ++checked;
    }
    EXPECT_EQ(checked, 12);
}

}  // namespace
}  // namespace pipfold::test
