/*
 * Builds a still picture of a game in progress out of fixed values, with one live button. Register
 * hands Build to the engine under the scene's name, and Build then creates world-space sprites for
 * the board and piece, followed by a canvas of texts and images for the HUD. Small helpers create
 * an object, place it and fill in its component. The only behaviour comes from DemoClickCounter,
 * which Build connects to the button, its label and its face.
 */
#include "app/DemoScene.h"
#include "core/GameSprites.h"

#include <string>

#include "app/DemoClickCounter.h"
#include "base/engine/Camera.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/audio/AudioSource.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"

namespace pipfold::app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Makes a square sprite in world space, with no parent. Overlap is settled by order: the board's
// back uses -1, tiles 0, dice 1, the waiting piece 2 and sparks 3.
GameObject* Sprite(const std::string& name, const std::string& sprite, Vector3 at, float size,
                   int order, Color color = Color::white()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = {sprite, {size, size}};
    r->sortingOrder = order;
    r->color = color;
    return go;
}

// Gives a canvas object its rectangle. The anchor is a fraction of the parent's box and position
// is the offset from it to the centre, so {0.5, 1} with {0, -120} lies 120 below the middle of the
// top edge.
engine::RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetCentered(anchor, position, size);
    return rt;
}

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                    Vector2 anchor, Vector2 position, Vector2 size, int fontSize, Color color,
                    bool bold = false) {
    GameObject* go = GameObject::Create(name, parent->transform());
    Place(go, anchor, position, size);
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    // Text stays out of hit testing, so a click on a button's caption reaches the button's own
    // image.
    t->raycastTarget = false;
    return t;
}

engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite,
                       Vector2 anchor, Vector2 position, Vector2 size,
                       Color color = Color::white()) {
    GameObject* go = GameObject::Create(name, parent->transform());
    Place(go, anchor, position, size);
    auto* i = go->AddComponent<engine::Image>();
    i->sprite = {sprite, {1, 1}};
    i->color = color;
    // Keeps the sprite's proportions when the box given in size has another shape.
    i->preserveAspect = true;
    return i;
}

void Build() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // The camera stands back from the plane z = 0, where the sprites lie.
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::FromRGBA8(0x2A2F4FFF);

    // The board: 5 × 5 slots 0.9 apart, some holding dice.
    const int values[5][5] = {
        {0, 1, 2, 0, 5}, {3, 3, 0, 4, 6}, {0, 2, 7, 1, 0}, {5, 0, 4, 4, 2}, {1, 6, 0, 3, 0}};
    // The slots span 4 * 0.9 + 0.84 = 4.44 units, so a back of 4.9 leaves a rim of 0.23 on each
    // side. It shares the board's centre at y = 0.4.
    Sprite("BoardBack", "panel", {0, 0.4f, 0}, 4.9f, -1, Color{1, 1, 1, 0.08f});
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            // Column 2 and row 2 are the centre. Rows count downwards while y grows upwards, hence
            // the reversed sign: row 0, column 0 lands at (-1.8, 2.2) and row 4, column 4 at (1.8,
            // -1.4).
            Vector3 at{(static_cast<float>(col) - 2) * 0.9f,
                       0.4f + (2 - static_cast<float>(row)) * 0.9f, 0};
            Sprite("GridTile", "tile", at, 0.84f, 0, Color{0.75f, 0.8f, 1, 0.22f});
            // Zero is an empty slot and shows the tile alone; another value is part of the
            // sprite's name, so 7 draws "dice7".
            if (values[row][col] > 0) {
                Sprite("Dice", "dice" + std::to_string(values[row][col]), at, 0.8f, 1);
            }
        }
    }
    // The row just cleared by a bomb glows under the dice.
    Sprite("RowHighlight", "rowHighlight", {0, 0.4f - 0.9f * 2, 0}, 4.6f, 0,
           Color{1, 0.85f, 0.4f, 0.35f})
        ->transform()
        ->SetLocalScale({1, 0.25f, 1});
    // The piece waiting below the board, a little turned as if just rotated.
    GameObject* piece = GameObject::Create("DiceCompound");
    // This parent has no sprite of its own; it is the pivot about which both dice turn.
    piece->transform()->SetPosition({0, -2.75f, 0});
    for (int i = 0; i < 2; ++i) {
        GameObject* d = Sprite("Dice", i == 0 ? "dice3" : "dice5", {0, 0, 0}, 0.8f, 2);
        // With false the die keeps its local values instead of its world place, and the next line
        // then sets its offset from the pivot. Offsets of 0.45 either way put the dice 0.9 apart,
        // the same step as the board's slots.
        d->transform()->SetParent(piece->transform(), false);
        d->transform()->SetLocalPosition({i == 0 ? -0.45f : 0.45f, 0, 0});
    }
    // Turning the parent carries both dice along, so the pair tilts as one piece rather than each
    // die about its own centre.
    piece->transform()->SetLocalEulerAngles({0, 0, 8});
    Sprite("Bomb", "bomb", {-1.75f, -2.75f, 0}, 0.9f, 2);
    // Six sparks in two rows of three: i % 3 is the column and i / 3 the row, so i = 4 lands at
    // (-1.14, -1.91).
    for (int i = 0; i < 6; ++i) {
        Sprite("Spark", "particle",
               {-1.3f + 0.16f * static_cast<float>(i % 3),
                -2.05f + 0.14f * static_cast<float>(i / 3), 0},
               0.22f, 3, Color{1, 0.8f, 0.3f, 0.8f});
    }

    // The HUD.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    const Color ink = Color::white();
    const Color soft{0.78f, 0.82f, 1, 1};
    Label(canvas, "Title", "Pipfold", {0.5f, 1}, {0, -120}, {900, 130}, 96, ink, true);
    GameObject* bar = GameObject::Create("TopBar", canvas->transform());
    // The bar's texts and coin are its children, so their anchors refer to this 1000 by 140 box
    // and they move along with it.
    Place(bar, {0.5f, 1}, {0, -270}, {1000, 140});
    auto* barImage = bar->AddComponent<engine::Image>();
    barImage->sprite = {"panel", {1, 1}};
    barImage->type = engine::Image::Type::Sliced;
    barImage->color = Color{1, 1, 1, 0.1f};
    Label(bar, "ScoreLabel", "SCORE", {0, 0.5f}, {150, 28}, {240, 50}, 30, soft);
    Label(bar, "scoreText", "1280", {0, 0.5f}, {150, -22}, {240, 70}, 54, ink, true);
    Label(bar, "BestLabel", "BEST", {0.5f, 0.5f}, {0, 28}, {240, 50}, 30, soft);
    Label(bar, "highScoreText", "5400", {0.5f, 0.5f}, {0, -22}, {240, 70}, 54, ink, true);
    Picture(bar, "Coin", "coin", {1, 0.5f}, {-250, 0}, {80, 80});
    Label(bar, "coinsText", "250", {1, 0.5f}, {-130, 0}, {150, 70}, 54,
          Color::FromRGBA8(0xFFD75EFF), true);

    // Level ring with a radial fill, as the menu shows progress to the next level.
    Picture(canvas, "LevelBack", "ring", {0, 1}, {110, -120}, {130, 130}, Color{1, 1, 1, 0.15f});
    // Uses the same anchor, offset and size as the faint ring before it, so the coloured part
    // covers that ring exactly and the rest shows through as the track.
    auto* ring = Picture(canvas, "levelCircleFilled", "ring", {0, 1}, {110, -120}, {130, 130},
                         Color::FromRGBA8(0x1DD1A1FF));
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    // The amount is a share of the full circle, 0.65 * 360 = 234 degrees, and matters only because
    // the type above is Filled.
    ring->SetFillAmount(0.65f);
    Label(canvas, "levelText", "12", {0, 1}, {110, -120}, {130, 130}, 48, ink, true);
    Picture(canvas, "Pause", "pause", {1, 1}, {-100, -120}, {90, 90});

    // Tools: hammer and trash with their prices.
    const char* tools[] = {"hammer", "trash"};
    // Both tools share one layout and differ in name, icon and side: index 0 is the hammer on the
    // left, index 1 the trash on the right.
    for (int i = 0; i < 2; ++i) {
        float x = i == 0 ? -380.f : 380.f;
        GameObject* tool =
            GameObject::Create(i == 0 ? "HammerButton" : "TrashButton", canvas->transform());
        Place(tool, {0.5f, 0}, {x, 230}, {190, 190});
        auto* bg = tool->AddComponent<engine::Image>();
        bg->sprite = {"circle", {1, 1}};
        bg->color = Color{1, 1, 1, 0.12f};
        tool->AddComponent<engine::Button>();
        Picture(tool, "Icon", tools[i], {0.5f, 0.5f}, {0, 10}, {120, 120});
        Picture(tool, "CoinIcon", "coin", {0.5f, 0}, {-30, -30}, {44, 44});
        Label(tool, "Price", "20", {0.5f, 0}, {20, -30}, {80, 50}, 36, Color::FromRGBA8(0xFFD75EFF),
              true);
    }

    // The button that reacts.
    GameObject* button = GameObject::Create("DemoButton", canvas->transform());
    // This spans x from -210 to 210, and the tools begin 285 from the middle, which leaves 75 free
    // on either side.
    Place(button, {0.5f, 0}, {0, 230}, {420, 130});
    auto* face = button->AddComponent<engine::Image>();
    face->sprite = {"button", {1, 1}};
    face->type = engine::Image::Type::Sliced;
    face->color = Color::FromRGBA8(0xFF9F43FF);
    auto* b = button->AddComponent<engine::Button>();
    auto* label = Label(button, "Label", "Tap me", {0.5f, 0.5f}, {0, 4}, {400, 110}, 52, ink, true);
    auto* counter = button->AddComponent<DemoClickCounter>();
    // These references must be set before the counter's Start runs, because Start adds its click
    // listener only if button is already there.
    counter->button = b;
    counter->label = label;
    counter->background = face;
    // Must sit on the same object as the counter, which looks for the source there at each click.
    button->AddComponent<engine::AudioSource>()->clip = "UIButton";

    Label(canvas, "Hint", "Merge three equal dice  <color=#FFD75E>分数 合成</color>", {0.5f, 0},
          {0, 70}, {1000, 60}, 34, soft);
}

}  // namespace

// Build is passed as a function and not called here, so registering the scene creates none of its
// objects.
void DemoScene::Register(engine::Engine& engine) {
    GameSprites::Register();
    engine.RegisterScene(kName, Build);
}

}  // namespace pipfold::app
