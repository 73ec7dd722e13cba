/*
 * Paints the two channel marks, registers them as sprites and assembles the payment-method panel
 * on a canvas of its own. The buttons are built with empty click handlers, and the object names
 * are the contract with DepositInfoUI, which binds its children by path, so renaming or re-nesting
 * an object breaks that link. Positions are centres, measured in pixels from the bottom-left
 * corner of the parent, so moving a parent carries its whole group along.
 */
#include "scenes/DepositLayout.h"

#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "scenes/GameLayout.h"
#include "scenes/PanelKit.h"
#include "scenes/UiKit.h"
#include "ui/deposit/DepositInfoUI.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using ui::kTextDim;
using ui::kTextLight;

constexpr Vector2 kDepositPanelSize{860, 1060};
constexpr float kDepositMidX = kDepositPanelSize.x / 2;

using engine::Pixmap;

// The two channels' marks: a "P" on a white disc, and a card.
Pixmap PaintPaypal() {
    Pixmap p(128, 128);
    p.Fill(Pixmap::Circle(64, 64, 58), Color::FromRGBA8(0xF2F4FAFF));
    const Color ink = Color::FromRGBA8(0x1E4FA3FF);
    p.Fill(Pixmap::Capsule(50, 34, 50, 98, 9), ink);
    // The cut removes everything left of x 54 from the ring, leaving a bowl that opens towards the
    // stem at x 50.
    p.Fill(Pixmap::Subtract(Pixmap::Ring(62, 50, 17, 9), Pixmap::RoundedRect(0, 0, 54, 128, 0)),
           ink);
    // These two bars close the gap between stem and bowl. They run at the ring's centre height
    // less and plus its radius: 50 - 17 = 33 and 50 + 17 = 67. Moving or resizing the ring means
    // recomputing both.
    p.Fill(Pixmap::Capsule(50, 33, 62, 33, 4.5f), ink);
    p.Fill(Pixmap::Capsule(50, 67, 62, 67, 4.5f), ink);
    return p;
}

Pixmap PaintCard() {
    Pixmap p(128, 128);
    p.Fill(Pixmap::RoundedRect(8, 26, 120, 102, 12), Color::FromRGBA8(0xF2F4FAFF));
    p.Fill(Pixmap::RoundedRect(8, 40, 120, 56, 0), Color::FromRGBA8(0x2F3A55FF));
    p.Fill(Pixmap::RoundedRect(22, 68, 50, 88, 4), Color::FromRGBA8(0xFFC83DFF));
    return p;
}

// A channel button: its mark on the left, its name beside it. The panel adds the action.
void Channel(const char* name, Transform* parent, float y, const char* icon, const char* key,
             Color color) {
    engine::Button* b =
        ui::ImageButton(name, parent, {kDepositMidX, y}, {700, 130}, "button", color, [] {});
    // The mark spans x 42 to 118 (80 ± 38) and the label starts at 390 - 240 = 150, which leaves
    // 32 pixels between them.
    ui::Picture("Icon", b->transform(), {80, 65}, {76, 76}, icon);
    engine::Text* t = ui::Label("Label", b->transform(), {390, 65}, {480, 90}, ui::Key(key), 48,
                                kTextLight, true);
    t->alignment = engine::TextAnchor::MiddleLeft;
    t->wrap = false;
}

}  // namespace

// DepositInfoUI is added to the root last, once every child it looks up by path exists. Adding it
// earlier would have it search an unfinished tree.
DepositInfoUI* DepositLayout::Build() {
    // Both marks are registered ahead of the Channel calls below, which refer to them by these
    // names.
    engine::SpriteLibrary::Instance().RegisterPixmap("paypalMark", PaintPaypal());
    engine::SpriteLibrary::Instance().RegisterPixmap("cardMark", PaintCard());
    GameObject* canvas = GameObject::Create("DepositCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 30;
    GameObject* root = ui::Full("DepositInfoUI", canvas->transform());
    // Dims the store and takes the taps beside the panel.
    ui::AddImage(root, "white", Color{0, 0, 0, 0.55f});

    GameObject* main =
        panels::Card("No_Main", root->transform(), layout::kCanvasCenter, kDepositPanelSize);
    Transform* m = main->transform();
    ui::Label("Title", m, {kDepositMidX, 970}, {520, 100}, ui::Key("payment_title"), 64, kTextLight,
              true);
    engine::Button* close =
        ui::ImageButton("OnClose", m, {780, 980}, {90, 90}, "circle", ui::kGrey, [] {});
    close->cancel = true;
    // The pack being paid for: two packs may cost the same.
    GameObject* pack = ui::Object("Pack", m, {kDepositMidX, 850}, {700, 100});
    ui::AddImage(pack, "panel", ui::kPanelDeep)->raycastTarget = false;
    // The second coin sits 26 right of this one and 16 lower, ending at x 86 + 32 = 118. The name
    // starts at 380 - 260 = 120, so it clears both coins.
    ui::Picture("Icon", pack->transform(), {60, 56}, {64, 64}, "coin");
    // The second coin of the double-coins pack, as the store draws it.
    ui::Picture("Icon2", pack->transform(), {86, 40}, {64, 64}, "coin")
        ->gameObject()
        ->SetActive(false);
    ui::Label("Name", pack->transform(), {380, 50}, {520, 90}, "", 50, kTextLight, true);
    ui::Label("X", close->transform(), {45, 47}, {90, 90}, "×", 60, kTextLight, true);

    // Info covers y 130 to 750 of the panel (440 ± 310), below the pack strip that starts at 800.
    // Inside it, Amount takes 460 to 620 and Channels 50 to 410.
    GameObject* info = ui::Object("Info", m, {kDepositMidX, 440}, {kDepositPanelSize.x, 620});
    Transform* i = info->transform();
    GameObject* amount = ui::Object("Amount", i, {kDepositMidX, 540}, {700, 160});
    ui::Label("Caption", amount->transform(), {350, 125}, {700, 50}, ui::Key("amount_to_pay"), 34,
              kTextDim);
    ui::Label("Value", amount->transform(), {350, 55}, {700, 100}, "", 84, ui::kGold, true);
    GameObject* channels =
        ui::Object("Channels", i, {kDepositMidX, 230}, {kDepositPanelSize.x, 360});
    // The buttons are 130 high, so centres at 270 and 110 leave 30 pixels between them. A third
    // channel would need a taller Channels group.
    Channel("OnPaypal", channels->transform(), 270, "paypalMark", "paypal", ui::kBlue);
    Channel("OnCredit", channels->transform(), 110, "cardMark", "credit_card", ui::kGreen);

    GameObject* contact = ui::Object("Contact", m, {kDepositMidX, 90}, {700, 90});
    engine::Button* mail = ui::ImageButton("Button", contact->transform(), {350, 45}, {420, 84},
                                           "button", ui::kPanelDeep, [] {});
    ui::Picture("Icon", mail->transform(), {60, 42}, {54, 54}, "mail");
    ui::Label("Label", mail->transform(), {240, 42}, {300, 70}, ui::Key("contact_us"), 38,
              kTextLight);

    // Binding its children by path, it hides itself.
    return root->AddComponent<DepositInfoUI>();
}

}  // namespace pipfold
