/*
 * Builds the card form as a tree of objects: a backdrop, a card with the pack line, a scrolling
 * column of six fields, the confirm button and a full-screen button for the CVC bubble. Field
 * makes each row from a table entry, and CvcHelp then adds to the CVC row by finding the title
 * Field made. The buttons get empty handlers here, and the form component is handed no pointers to
 * the objects, so keep their names and nesting when changing the layout.
 */
#include "scenes/CreditCardLayout.h"

#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/ScrollRect.h"
#include "scenes/GameLayout.h"
#include "scenes/PanelKit.h"
#include "scenes/UiKit.h"
#include "ui/deposit/card/CreditCardUI.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

constexpr Vector2 kPanelSize{960, 1720};
constexpr float kMidX = kPanelSize.x / 2;
constexpr Vector2 kViewSize{880, 1220};
constexpr Vector2 kBoxSize{800, 96};
// Room under each box for its message, clear of the next title.
constexpr float kRowPitch = 200;
// Above the screens and the purchase overlay.
constexpr int kSortingOrder = 30;

struct CardField {
    const char* name;
    const char* title;
    const char* placeholder;
    int limit;
};

// One field: the box with the input control, its title above it, and the
// notice (a mark at the box's right end and the message under it).
GameObject* Field(Transform* content, const CardField& field, int row) {
    // Rows count downwards while y grows upwards: row 0 is centred at 1116 and row 5 at 116. The
    // first title then ends at 1219, just inside the 1220 of the content.
    const float y = kViewSize.y - 104 - kRowPitch * static_cast<float>(row);
    GameObject* box = ui::Object(field.name, content, {kViewSize.x / 2, y}, kBoxSize);
    ui::AddImage(box, "panel", ui::kPanelDeep);
    auto* input = box->AddComponent<engine::InputField>();
    input->SetCharacterLimit(field.limit);
    Transform* b = box->transform();

    // Positions are relative to the box, so a centre of 126 puts the title from 101 to 151, above
    // the box's top edge at 96.
    engine::Text* title = ui::Label("Title", b, {200, kBoxSize.y + 30}, {400, 50},
                                    ui::Key(field.title), 34, ui::kTextDim, true);
    title->alignment = engine::TextAnchor::MiddleLeft;

    engine::Text* text = ui::Label("Text", b, {kBoxSize.x / 2 + 10, kBoxSize.y / 2},
                                   {kBoxSize.x - 140, kBoxSize.y}, "", 44, ui::kTextLight);
    text->alignment = engine::TextAnchor::MiddleLeft;
    // A long entry stays on one line instead of breaking out of the box's height.
    text->wrap = false;
    input->textComponent = text;
    // Same rectangle and alignment as the text, so typing starts where the placeholder stood.
    engine::Text* placeholder =
        ui::Label("Placeholder", b, {kBoxSize.x / 2 + 10, kBoxSize.y / 2},
                  {kBoxSize.x - 140, kBoxSize.y}, ui::Key(field.placeholder), 44, ui::kGrey);
    placeholder->alignment = engine::TextAnchor::MiddleLeft;
    input->placeholder = placeholder;

    // The notice is 140 high and centred at 26, so it reaches from 44 below the box up to its top
    // edge. The message inside ends at -42, and the next row's title begins at -49: a taller
    // message or a smaller row pitch would make them overlap.
    GameObject* notice = ui::Object("Notice", b, {kBoxSize.x / 2, kBoxSize.y / 2 - 22},
                                    {kBoxSize.x, kBoxSize.y + 44});
    Transform* n = notice->transform();
    // Measured from the notice's lower edge, which lies 44 under the box; adding 44 brings the
    // mark back to the box's middle.
    const Vector2 mark{kBoxSize.x - 44, kBoxSize.y / 2 + 44};
    ui::Picture("R", n, mark, {60, 60}, "circle", ui::kGreen);
    ui::Label("Tick", n->Find("R"), {30, 30}, {60, 60}, "✓", 40, ui::kTextLight, true);
    // Takes the same spot as R, so the two are alternatives and would cover each other if shown
    // together.
    ui::Picture("W", n, mark, {60, 60}, "circle", ui::kWrong);
    ui::Label("Cross", n->Find("W"), {30, 30}, {60, 60}, "!", 40, ui::kTextLight, true);
    engine::Text* message =
        ui::Label("Text", n, {kBoxSize.x / 2, 22}, {kBoxSize.x, 40}, "", 28, ui::kWrong);
    message->alignment = engine::TextAnchor::MiddleLeft;
    return box;
}

// The CVC's help: a "?" beside its title and the bubble that explains it.
void CvcHelp(GameObject* cvc) {
    // Needs the title Field has already made. The button is the title's child and moves with it.
    Transform* title = cvc->transform()->Find("Title");
    engine::Button* help =
        ui::ImageButton("HelpBtn", title, {130, 25}, {50, 50}, "circle", ui::kBlue, [] {});
    ui::Label("Mark", help->transform(), {25, 25}, {50, 50}, "?", 36, ui::kTextLight, true);

    GameObject* bubble = ui::Object("FloatCVC", cvc->transform(), {0, 0}, {560, 150});
    auto* rt = bubble->GetComponent<engine::RectTransform>();
    // It opens upwards from just above the title.
    rt->pivot = {0.5f, 0};
    // With the pivot at the bottom edge this is where the bubble starts: 158, which is 7 above the
    // title's top at 151. A taller bubble grows upwards and still leaves the title free.
    rt->anchoredPosition = {330, kBoxSize.y + 62};
    ui::AddImage(bubble, "panel", ui::kTextLight);
    engine::Text* tip = ui::Label("Text", bubble->transform(), {280, 75}, {520, 130},
                                  ui::Key("cvc_help"), 30, ui::kInk);
    tip->alignment = engine::TextAnchor::MiddleLeft;
}

}  // namespace

CreditCardUI* CreditCardLayout::Build() {
    GameObject* root = GameObject::Create("CreditCardUI");
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    Transform* r = root->transform();
    // Dims the game and takes the presses meant for it.
    ui::AddImage(ui::Full("Backdrop", r), "white", Color{0, 0, 0, 0.6f});

    GameObject* panel = panels::Card("No_Main", r, layout::kCanvasCenter, kPanelSize);
    Transform* p = panel->transform();
    ui::Label("Title", p, {kMidX, 1640}, {600, 90}, ui::Key("card_title"), 60, ui::kTextLight,
              true);
    engine::Button* close =
        ui::ImageButton("_OnClose_", p, {880, 1640}, {90, 90}, "circle", ui::kGrey, [] {});
    close->cancel = true;
    // The pack and its price, which the form fills as it opens.
    GameObject* pack = ui::Object("Pack", p, {kMidX, 1540}, {800, 84});
    // The pack line is only for show, so its backing stays out of hit testing.
    ui::AddImage(pack, "panel", ui::kPanelDeep)->raycastTarget = false;
    ui::Picture("Icon", pack->transform(), {52, 48}, {54, 54}, "coin");
    // The second coin starts hidden, leaving one coin until it is switched on.
    ui::Picture("Icon2", pack->transform(), {74, 34}, {54, 54}, "coin")
        ->gameObject()
        ->SetActive(false);
    ui::Label("Name", pack->transform(), {420, 42}, {640, 76}, "", 44, ui::kGold, true);
    ui::Label("X", close->transform(), {45, 47}, {90, 90}, "×", 60, ui::kTextLight, true);

    // The view spans 250 to 1470 on the card, between the confirm button's top at 235 and the pack
    // line's bottom at 1498.
    GameObject* view = ui::Object("ScrollView", p, {kMidX, 860}, kViewSize);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    // The content is exactly as large as the view, since six rows fit. A seventh would be centred
    // at -84, below the content, so adding one means a taller content and a new starting height in
    // Field.
    GameObject* content = ui::Object("Content", view->transform(), kViewSize / 2, kViewSize);
    scroll->content = content->GetComponent<engine::RectTransform>();
    const CardField fields[] = {
        {"InputField_Number", "card_number", "card_number_hint", 23},
        {"InputField_Date", "card_valid_thru", "card_date_hint", 7},
        {"InputField_CVC", "card_cvc", "card_cvc_hint", 4},
        {"InputField_First", "card_first_name", "card_first_hint", 40},
        {"InputField_Last", "card_last_name", "card_last_hint", 40},
        {"InputField_Email", "card_email", "card_email_hint", 64},
    };
    // The count has to match the table above, and index 2 has to stay the CVC entry, or the help
    // lands on another field.
    for (int i = 0; i < 6; ++i) {
        GameObject* box = Field(content->transform(), fields[i], i);
        if (i == 2) CvcHelp(box);
    }

    ui::TextButton("OnConfirm", p, {kMidX, 170}, {600, 130}, ui::Key("confirm"), ui::kGreen, [] {});
    ui::Label("Secure", p, {kMidX, 60}, {800, 50}, ui::Key("card_secure"), 26, ui::kTextDim);

    // Over everything while the CVC bubble is open: any tap closes it.
    ui::ImageButton("ClickCVC", r, layout::kCanvasCenter,
                    {engine::Canvas::kDesignWidth, engine::Canvas::kDesignHeight}, "white",
                    Color{0, 0, 0, 0}, [] {})
        ->cancel = true;

    // Added after all the children, so the tree is complete whenever the form first looks into it.
    auto* form = root->AddComponent<CreditCardUI>();
    form->callBackUrl = "https://pipfold.brightloam.com/charge/return";
    return form;
}

}  // namespace pipfold
