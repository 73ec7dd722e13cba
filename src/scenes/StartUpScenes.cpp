/*
 * Registers a builder for each of the three scenes that come before the game. Each builder calls
 * Backdrop for the camera, canvas, logo and title, then adds the component that does the scene's
 * work. The first two use a white ground with a dark title; the last uses the game's colours and
 * hands a progress bar to its manager.
 */
#include "scenes/StartUpScenes.h"

#include "base/platform/Services.h"
#include "scenes/AccessLook.h"

#include "base/engine/Camera.h"
#include "base/engine/GameObject.h"
#include "base/engine/SceneManager.h"
#include "base/engine/ui/Canvas.h"
#include "core/flow/Loading.h"
#include "core/flow/LoadingSceneManager.h"
#include "core/flow/PlayMovie.h"
#include "core/text/LanguageHelper.h"
#include "scenes/ScenePictures.h"
#include "scenes/UiKit.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::GameObject;

// Camera and canvas with the logo, on the movie's white or the game's colour.
engine::Transform* Backdrop(Color background, Color title) {
    // Runs before this scene creates its first object, so what it applies is in place when the
    // pictures and labels are made.
    AccessLook::ApplyStored();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = background;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Transform* c = canvas->transform();
    ui::Picture("Logo", c, {540, 1120}, {360, 360}, "logo");
    ui::Label("Title", c, {540, 840}, {1000, 180}, "PIPFOLD", 140, title, true);
    return c;
}

}  // namespace

void StartUpScenes::Register() {
    ScenePictures::Register();
    engine::SceneManager::Register(kFirst, [] {
        Backdrop(Color::white(), ui::kInk);
        GameObject::Create("Movie")->AddComponent<PlayMovie>();
    });
    engine::SceneManager::Register(kLoading, [] {
        Backdrop(Color::white(), ui::kInk);
        GameObject::Create("Loading")->AddComponent<Loading>();
    });
    engine::SceneManager::Register(kLoadScene, [] {
        engine::Transform* c = Backdrop(ui::kBackground, ui::kGold);
        GameObject* track = ui::Object("BarTrack", c, {540, 520}, {760, 64});
        ui::AddImage(track, "button", Color::FromRGBA8(0x2F3A55FF))->raycastTarget = false;
        // Centred in the 760 by 64 track, which leaves a margin of 20 at each end and 18 above and
        // below.
        GameObject* bar = ui::Object("ProgressBar", track->transform(), {380, 32}, {720, 28});
        // A plain bar: a filled picture is cut, not sliced, so round ends would squash.
        engine::Image* fill = ui::AddImage(bar, "white", ui::kGold);
        fill->raycastTarget = false;
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->fillOrigin = 0;
        fill->SetFillAmount(0);
        // The game loads the texts when it starts; the loading screen comes first.
        if (LanguageHelper::Current().empty()) {
            // A language already set is kept. This must come before the hint below, because a
            // label made from a key reads its text as soon as it is built.
            LanguageHelper::SetLanguage(
                LanguageHelper::Preferred(platform::Services::Device().locale));
        }
        ui::Label("Hint", c, {540, 430}, {800, 60}, ui::Key("loading"), 40, ui::kTextDim);
        auto* manager =
            GameObject::Create("LoadingSceneManager")->AddComponent<LoadingSceneManager>();
        // The manager gets the bar's object, not its Image; the fill was set to 0 above.
        manager->LoadingProgressBar = bar;
    });
}

}  // namespace pipfold
