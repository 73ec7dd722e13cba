/*
 * Builds the payment page's canvas as a tree of UI objects: a device view, with the page area
 * under a toolbar, and next to it a development panel of input fields. The page area is registered
 * as a template, and the tree gets a hidden copy of it. The overload without arguments reads the
 * development flag from the configuration and passes it to the other one, which assembles the tree
 * and attaches the panel component last. The buttons get empty handlers here.
 */
#include "scenes/WebViewLayout.h"

#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Resources.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/RectMask.h"
#include "base/engine/ui/ScrollRect.h"
#include "base/util/GameConfig.h"
#include "scenes/UiKit.h"
#include "ui/deposit/web/WebViewCanvas.h"

namespace pipfold {

namespace {

using engine::GameObject;
using engine::Transform;

// Above the store, the deposit panel and the card form.
constexpr int kWebViewSortingOrder = 60;
constexpr float kToolbarHeight = 170;
constexpr float kTop = engine::Canvas::kDesignHeight;
constexpr float kWidth = engine::Canvas::kDesignWidth;

// Where the page shows: everything under the toolbar. Live views are copies.
GameObject* BuildPageArea() {
    GameObject* go = GameObject::Create(WebViewCanvas::kTemplateName);
    // The centre at half the remaining height makes the area run from y 0 up to kTop - 170, where
    // the toolbar begins, so a change of kToolbarHeight moves both edges together.
    go->AddComponent<engine::RectTransform>()->SetCentered(
        {0, 0}, {kWidth / 2, (kTop - kToolbarHeight) / 2}, {kWidth, kTop - kToolbarHeight});
    ui::AddImage(go, "white");
    return go;
}

// A field whose placeholder reads the language key `hint`.
engine::InputField* Field(const std::string& name, Transform* parent, engine::Vector2 center,
                          engine::Vector2 size, const char* hint, int fontSize = 32) {
    GameObject* go = ui::Object(name, parent, center, size);
    ui::AddImage(go, "panel", ui::kPanelDeep);
    auto* field = go->AddComponent<engine::InputField>();
    // Text and placeholder share one inner box, 16 units in from the sides and 8 from top and
    // bottom: a 960 by 90 field leaves 928 by 74.
    const engine::Vector2 inner = size - engine::Vector2{32, 16};
    engine::Text* text =
        ui::Label("Text", go->transform(), size / 2, inner, "", fontSize, ui::kTextLight);
    text->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* placeholder = ui::Label("Placeholder", go->transform(), size / 2, inner,
                                          ui::Key(hint), fontSize, ui::kTextDim);
    placeholder->alignment = engine::TextAnchor::MiddleLeft;
    field->textComponent = text;
    field->placeholder = placeholder;
    return field;
}

// The player's toolbar: where the page comes from, and Close. The address
// field, Go and Back are a tester's (shown in development mode only).
void BuildToolbar(Transform* device) {
    GameObject* bar = ui::Object("Toolbar", device, {kWidth / 2, kTop - kToolbarHeight / 2},
                                 {kWidth, kToolbarHeight});
    ui::AddImage(bar, "white", ui::kPanel);
    Transform* t = bar->transform();
    const float mid = kToolbarHeight / 2;
    auto noop = [] {};
    ui::TextButton("Back", t, {80, mid}, {130, 110}, ui::Key("back"), ui::kGrey, noop, 36);
    ui::Label("Caption", t, {470, mid + 36}, {700, 44}, ui::Key("payment_page"), 28, ui::kTextDim);
    // The address field takes the caption's place: it covers y 80 to 150 of the bar, the caption
    // 99 to 143. Both are built whatever the mode.
    Field("InputField", t, {470, mid + 30}, {620, 70}, "address", 30);
    GameObject* scroll = ui::Object("DescScrollView", t, {470, mid - 26}, {700, 60});
    auto* rect = scroll->AddComponent<engine::ScrollRect>();
    GameObject* viewport = ui::Full("Viewport", scroll->transform());
    viewport->AddComponent<engine::RectMask>();
    engine::Text* desc = ui::Label("Content", viewport->transform(), {350, 30}, {700, 60}, "", 38,
                                   ui::kTextLight, true);
    // Without wrapping, a long text stays on one line, and the mask cuts it to the 700 by 60
    // viewport.
    desc->wrap = false;
    rect->viewport = viewport->GetComponent<engine::RectTransform>();
    rect->content = desc->GetComponent<engine::RectTransform>();
    ui::TextButton("Go", t, {835, mid}, {90, 100}, ui::Key("go"), ui::kBlue, noop, 36);
    ui::TextButton("Close", t, {965, mid}, {180, 110}, ui::Key("close"), ui::kOrange, noop, 40)
        ->cancel = true;
}

void BuildEditor(Transform* root) {
    GameObject* editor = ui::Full("Editor", root);
    ui::AddImage(editor, "white", ui::kBackground);
    Transform* e = editor->transform();
    ui::Label("Title", e, {kWidth / 2, 1800}, {960, 90}, ui::Key("webview_test_title"), 54,
              ui::kGold, true);
    ui::Label("Hint", e, {kWidth / 2, 1720}, {960, 60}, ui::Key("webview_test_hint"), 30,
              ui::kTextDim);
    struct Row {
        const char* name;
        const char* key;
        float y;
    };
    // Each label sits right on top of its field: for y 1560 the field covers 1515 to 1605 and the
    // label 1605 to 1655. One language key serves as both label and placeholder.
    for (const Row& row :
         {Row{"order_id", "webview_order_id", 1560}, Row{"end_url", "webview_end_url", 1380},
          Row{"url_params", "webview_url_params", 1200}}) {
        engine::Text* label =
            ui::Label(std::string(row.name) + "Label", e, {kWidth / 2, row.y + 70}, {960, 50},
                      ui::Key(row.key), 32, ui::kTextDim);
        label->alignment = engine::TextAnchor::MiddleLeft;
        Field(row.name, e, {kWidth / 2, row.y}, {960, 90}, row.key);
    }
    engine::Text* jsLabel = ui::Label("jsLabel", e, {kWidth / 2, 1060}, {960, 50},
                                      ui::Key("webview_scripts"), 32, ui::kTextDim);
    jsLabel->alignment = engine::TextAnchor::MiddleLeft;
    engine::InputField* js = Field("js", e, {kWidth / 2, 720}, {960, 600}, "webview_no_script", 26);
    // The scripts can be read but not typed over. The alignment replaces the middle one set by
    // Field, so that a long text starts at the top of the box.
    js->readOnly = true;
    js->textComponent->alignment = engine::TextAnchor::UpperLeft;
    // As a child of the field, Copy is placed within its 960 by 600 box: x 810 to 950 and y 528 to
    // 592, the upper right corner.
    ui::TextButton(
        "Copy", js->transform(), {880, 560}, {140, 64}, ui::Key("copy"), ui::kGrey, [] {}, 30);
    auto noop = [] {};
    ui::TextButton("Commit", e, {320, 250}, {420, 130}, ui::Key("commit"), ui::kGreen, noop);
    ui::TextButton("Close", e, {760, 250}, {420, 130}, ui::Key("close"), ui::kOrange, noop);
}

}  // namespace

WebViewCanvas* WebViewLayout::Build() {
    GameConfigLoadResult loaded = GameConfig::Load();
    // After a failed load there is no config, so the test below stops before reading the flag: the
    // panel is still built, with development mode off.
    if (!loaded.config) engine::Log::Warning("payment page: " + loaded.error);
    return Build(loaded.config && loaded.config->webViewDevelopmentMode);
}

WebViewCanvas* WebViewLayout::Build(bool developmentMode) {
    // Registered on the first call and reused by later ones. It has to come before Instantiate
    // below, which finds the template by this name.
    if (!engine::Resources::Has(WebViewCanvas::kTemplateName))
        engine::Resources::Register(WebViewCanvas::kTemplateName, BuildPageArea);
    GameObject* root = GameObject::Create("WebViewCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = kWebViewSortingOrder;

    GameObject* device = ui::Full("MobilePlatform", root->transform());
    ui::AddImage(device, "white", ui::kBackground);
    GameObject* page =
        engine::Object::Instantiate(WebViewCanvas::kTemplateName, device->transform());
    page->SetActive(false);
    BuildToolbar(device->transform());
    BuildEditor(root->transform());

    // Attached once the children it works with are in place. The flag is set after AddComponent
    // returns, so code run inside that call doesn't see it yet.
    auto* panel = root->AddComponent<WebViewCanvas>();
    panel->developmentMode = developmentMode;
    return panel;
}

}  // namespace pipfold
