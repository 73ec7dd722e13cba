/*
 * Builds and runs a full-screen test advertisement and a banner strip from engine UI objects. Open
 * assembles the canvas, wires the buttons to the caller's callbacks and starts the countdown;
 * Update counts down until the ad is watched, and Close ends it and reports whether it was. The
 * watched_ and closed_ flags let onWatched and onClosed run at most once each. gCurrent points to
 * the most recently opened overlay until that one closes or is destroyed.
 */
#include "base/platform/ads/AdOverlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/engine/Color.h"
#include "base/engine/GameObject.h"
#include "base/engine/Time.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "base/engine/ui/Text.h"

namespace platform {
namespace {

using engine::Color;
using engine::Pixmap;

AdOverlay* gCurrent = nullptr;

// Over the game's screens (10) and its overlays, under nothing.
constexpr int kOverlayOrder = 200;
constexpr int kBannerOrder = 190;

// Our own advertisement: a sky, a big die and a slogan box, so a tester sees
// at a glance that the game is showing an ad and not one of its screens.
void RegisterPictures() {
    auto& lib = engine::SpriteLibrary::Instance();
    // This runs for each canvas made. Both pictures are registered together, so checking for one
    // name covers the two.
    if (lib.Has("ad_creative")) return;
    lib.Register("ad_creative", [] {
        Pixmap p(270, 480);
        p.Fill(Pixmap::RoundedRect(0, 0, 270, 480, 0),
               Pixmap::VerticalGradient(Color::FromRGBA8(0x5B3FD0FF), Color::FromRGBA8(0x14B8A6FF),
                                        0, 480));
        p.Fill(Pixmap::Circle(215, 70, 34), Color::FromRGBA8(0xFFE27AFF));
        p.Fill(Pixmap::Rotate(Pixmap::RoundedRect(75, 150, 195, 270, 22), 135, 210, 12),
               Color::white());
        // The pips sit on the die's diagonal and turn by the same 12 about the same centre, (135,
        // 210), so they keep their place on its face.
        for (auto [x, y] : {std::pair{105.f, 180.f}, {135.f, 210.f}, {165.f, 240.f}}) {
            p.Fill(Pixmap::Rotate(Pixmap::Circle(x, y, 11), 135, 210, 12),
                   Color::FromRGBA8(0x2B2F44FF));
        }
        p.Fill(Pixmap::RoundedRect(30, 330, 240, 400, 18), Color{1, 1, 1, 0.85f});
        return p;
    });
    lib.Register("ad_banner", [] {
        Pixmap p(360, 56);
        p.Fill(Pixmap::RoundedRect(0, 0, 360, 56, 0),
               Pixmap::VerticalGradient(Color::FromRGBA8(0x14B8A6FF), Color::FromRGBA8(0x0E7C70FF),
                                        0, 56));
        p.Fill(Pixmap::RoundedRect(10, 10, 46, 46, 8), Color::white());
        p.Fill(Pixmap::Circle(28, 28, 5), Color::FromRGBA8(0x2B2F44FF));
        return p;
    });
}

engine::GameObject* Child(const std::string& name, engine::Transform* parent,
                          engine::Vector2 center, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->SetCentered({0, 0}, center, size);
    return go;
}

engine::Text* AddLabel(engine::GameObject* go, const std::string& text, int size) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = Color::white();
    t->bold = true;
    // Keeps the label from catching presses meant for the button under it.
    t->raycastTarget = false;
    return t;
}

engine::GameObject* CanvasObject(const std::string& name, int order) {
    RegisterPictures();
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<engine::Canvas>()->sortingOrder = order;
    return root;
}

}  // namespace

AdOverlay* AdOverlay::Open(Options options) {
    engine::GameObject* root = CanvasObject(options.name, kOverlayOrder);
    engine::Transform* t = root->transform();
    // The backdrop takes every press, so nothing of the game reacts under the ad.
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", t);
    backdrop->AddComponent<engine::RectTransform>()->Stretch();
    backdrop->AddComponent<engine::Image>()->color = Color{0.04f, 0.05f, 0.08f, 1};
    engine::GameObject* pictureGo = Child("Picture", t, {540, 1000}, {900, 1600});
    pictureGo->AddComponent<engine::Image>()->sprite = {"ad_creative", {1, 1}};
    // The slogan box is 210 wide in a picture 270 wide that is shown at 900, so it appears 210 ×
    // 900 / 270 = 700 wide, the width given to the caption.
    AddLabel(Child("Caption", t, {540, 585}, {700, 100}), options.caption, 44)->color =
        Color::FromRGBA8(0x2B2F44FF);
    auto* self = root->AddComponent<AdOverlay>();
    pictureGo->AddComponent<engine::Button>()->onClick.AddListener([self = engine::Ref(self)] {
        if (self && self->options_.onClicked) self->options_.onClicked();
    });
    self->countdown_ = AddLabel(Child("Countdown", t, {150, 1840}, {240, 90}), "", 48);

    engine::GameObject* close = Child("Close", t, {930, 1840}, {220, 100});
    close->AddComponent<engine::Image>()->color = Color{0, 0, 0, 0.6f};
    close->AddComponent<engine::Button>()->onClick.AddListener([self = engine::Ref(self)] {
        if (self) self->Close();
    });
    self->closeLabel_ = AddLabel(Child("Label", close->transform(), {110, 50}, {220, 100}), "", 44);
    self->close_ = close;
    // The options are moved only now, after their name and caption were read. Refresh needs the
    // time left and skippable, so it has to follow both assignments.
    self->options_ = std::move(options);
    self->remaining_ = self->options_.seconds;
    self->Refresh();
    gCurrent = self;
    return self;
}

AdOverlay* AdOverlay::Current() {
    return gCurrent;
}

void AdOverlay::Update() {
    if (watched_ || closed_) return;
    remaining_ -= engine::Time::unscaledDeltaTime();
    if (remaining_ <= 0) {
        remaining_ = 0;
        // Set before the callback, so a Close made from inside onWatched reports the ad as
        // watched.
        watched_ = true;
        if (options_.onWatched) options_.onWatched();
    }
    Refresh();
}

void AdOverlay::Refresh() {
    if (countdown_) {
        // Rounding up shows 4.2 seconds left as "5 s" and keeps "0 s" from appearing while time
        // remains.
        countdown_->text =
            watched_ ? "" : std::to_string(static_cast<int>(std::ceil(remaining_))) + " s";
    }
    if (closeLabel_) closeLabel_->text = watched_ ? "Close" : "Skip";
    // An ad that cannot be skipped hides its close button until the countdown has ended.
    if (close_) close_->SetActive(watched_ || options_.skippable);
}

void AdOverlay::Close() {
    if (closed_) return;
    closed_ = true;
    if (gCurrent == this) gCurrent = nullptr;
    // The callback and the result are taken out of the object before Destroy, and the callback
    // runs last. By then this overlay is no longer current, so the callback can open the next ad
    // without its pointer being cleared here.
    auto onClosed = std::move(options_.onClosed);
    const bool watched = watched_;
    engine::Object::Destroy(gameObject());
    if (onClosed) onClosed(watched);
}

void AdOverlay::OnDestroy() {
    // Covers an overlay destroyed without Close, in which case onClosed does not run. The
    // comparison spares a newer overlay that has taken the pointer.
    if (gCurrent == this) gCurrent = nullptr;
}

engine::GameObject* AdBannerStrip::Create(const std::string& unitId) {
    engine::GameObject* root = CanvasObject("BannerAd", kBannerOrder);
    // A standard banner is 320 × 50 points; at the design width that is 1080 × 168.
    engine::GameObject* strip = Child("Strip", root->transform(), {540, 84}, {1080, 168});
    auto* img = strip->AddComponent<engine::Image>();
    img->sprite = {"ad_banner", {1, 1}};
    // Centred at 620 and 800 wide, the label spans 220 to 1020, clear of the die badge, which ends
    // at 46 of 360, or 138 of 1080.
    AddLabel(Child("Label", strip->transform(), {620, 84}, {800, 120}), "Test ad · " + unitId, 34);
    // The strip starts hidden; the caller shows it by activating the returned root.
    root->SetActive(false);
    return root;
}

}  // namespace platform
