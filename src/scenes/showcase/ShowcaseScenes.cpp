/*
 * Registers the game scene, the payment scenes and one scene per screen, each of the latter built
 * from the game scene plus a component told which screen to show.
 */
#include "scenes/showcase/ShowcaseScenes.h"

#include <iterator>

#include "base/engine/GameObject.h"
#include "base/engine/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/showcase/PaymentShowcase.h"
#include "scenes/showcase/ScreensShowcase.h"
#include "scenes/showcase/ShowcaseStart.h"

namespace pipfold {

void ShowcaseScenes::Register() {
    GameScene::Register();
    PaymentShowcase::Register();
    engine::SceneManager::Register(kGame, [] {
        GameScene::Build();
        engine::GameObject::Create("ShowcaseStart")->AddComponent<ShowcaseStart>();
    });
    using Screen = ScreensShowcase::Screen;
    const Screen screens[] = {Screen::Menu,     Screen::Pause,      Screen::Settings,
                              Screen::Tutorial, Screen::Settlement, Screen::Results};
    // Scene names and screens are paired by index, so entry 1 gives "PauseShowcase" Screen::Pause.
    // The check compares only the lengths: a new entry must go at the same index in both.
    static_assert(std::size(screens) == std::size(kScreens));
    for (size_t i = 0; i < std::size(screens); ++i) {
        const Screen screen = screens[i];
        engine::SceneManager::Register(kScreens[i], [screen] {
            GameScene::Build();
            engine::GameObject* go = engine::GameObject::Create("ScreensShowcase");
            go->AddComponent<ScreensShowcase>()->screen = screen;
            // Menu and Settings are shown without a game under way. The others need one, and
            // Tutorial alone keeps its page open.
            if (screen != Screen::Menu && screen != Screen::Settings) {
                go->AddComponent<ShowcaseStart>()->closeTutorial = screen != Screen::Tutorial;
            }
        });
    }
}

}  // namespace pipfold
