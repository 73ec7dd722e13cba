#include "scenes/WaittingLayout.h"

#include "base/engine/GameObject.h"
#include "base/engine/Object.h"
#include "base/engine/Resources.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/Image.h"
#include "base/util/ImageSpiner.h"
#include "scenes/GameLayout.h"
#include "scenes/PanelKit.h"
#include "scenes/UiKit.h"
#include "ui/waiting/WaittingUI.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::GameObject;

// Over the card form, the deposit panel and the payment page; under the toasts.
constexpr int kSortingOrder = 70;
constexpr const char* kCell = "WaittingCell";

// One indicator: a card with a turning ring over the dimmed screen. It takes
// no taps: a request that hangs keeps it up for minutes (every retry waits out
// its time-out), and the player must still be able to close the panel under it.
// A second press on the panel sends nothing while its request is out.
GameObject* BuildCell() {
    GameObject* cell = GameObject::Create("CellTemp");
    cell->AddComponent<engine::RectTransform>()->Stretch();
    ui::AddImage(cell, "white", Color{0, 0, 0, 0.3f})->raycastTarget = false;
    GameObject* content =
        panels::Card("Content", cell->transform(), layout::kCanvasCenter, {360, 300});
    if (auto* card = content->GetComponent<engine::Image>()) card->raycastTarget = false;
    GameObject* ring = ui::Object("Spinner", content->transform(), {180, 170}, {140, 140});
    ui::AddImage(ring, "ring", ui::kGold)->raycastTarget = false;
    ring->AddComponent<ImageSpiner>();
    ui::Label("Text", content->transform(), {180, 50}, {330, 70}, "", 34);
    return cell;
}

}  // namespace

NetWork::WaittingUI* WaittingLayout::Build() {
    // A root object: the indicators survive scene loads with it.
    GameObject* root = GameObject::Create("WaittingUI");
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

    // Built by a resource, so the indicators can be copies of it.
    engine::Resources::Register(kCell, BuildCell);
    engine::Object::Instantiate(kCell, root->transform())->SetName("CellTemp");

    // It finds and hides its template when it wakes.
    return root->AddComponent<NetWork::WaittingUI>();
}

}  // namespace pipfold
