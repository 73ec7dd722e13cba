/*
 * Supplies the builder functions behind the game's named templates. Register stores each builder
 * under a key, and the object tree is put together only when that key is instantiated. Most of the
 * looks come from a few shared builders that differ in sprite, size and tint.
 */
#include "scenes/GameResources.h"

#include <string>
#include <utility>
#include <vector>

#include "base/engine/BoxCollider2D.h"
#include "base/engine/GameObject.h"
#include "base/engine/Resources.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "board/GridTile.h"
#include "play/Dice.h"
#include "play/ExplosionEffect.h"
#include "scenes/GameLayout.h"
#include "scenes/SceneClips.h"
#include "scenes/UiKit.h"
#include "scenes/WorldKit.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::GameObject;
using ui::kGold;
using world::AddSprite;

GameObject* BuildTile() {
    GameObject* go = GameObject::Create("Tile");
    AddSprite(go, "tile", {layout::kTileSize, layout::kTileSize}, ui::kTrack, 1);
    // The collider's 0.9 is a number of its own: changing kTileSize resizes the sprite but leaves
    // the touch area as it is.
    go->AddComponent<engine::BoxCollider2D>()->size = {0.9f, 0.9f};
    go->AddComponent<GridTile>();
    return go;
}

// The template draws only a shadow. The faces are separate templates, and like the tile they use
// sorting order 1, so the order alone doesn't decide which of them is in front.
GameObject* BuildDice() {
    GameObject* go = GameObject::Create("Dice");
    AddSprite(go, "diceShadow", {0.9f, 0.9f}, Color{0, 0, 0, 0.18f}, 1);
    GameObject::Create("Shade", go->transform());
    go->AddComponent<Dice>();
    return go;
}

GameObject* BuildFace(const std::string& sprite, Color tint = Color::white()) {
    GameObject* go = GameObject::Create("Face");
    auto* anim = go->AddComponent<engine::SkeletonAnimation>();
    anim->skeletonData = SceneClips::Faces();
    GameObject* body = GameObject::Create("Body", go->transform());
    // The picture hangs half a unit above the animated root, so scaling or turning the root works
    // about a point below the picture's centre. Moving the sprite onto the root would change how
    // such motion looks.
    body->transform()->SetLocalPosition({0, 0.5f, 0});
    AddSprite(body, sprite, {1.55f, 1.55f}, tint, 1);
    return go;
}

GameObject* BuildBomb() {
    GameObject* go = GameObject::Create("Bomb");
    // Order 5 puts the bomb above the world masks at 2 and the bursts at 4. HeldBombPicture sets
    // the same value on the bomb it places.
    AddSprite(go, "bomb", {1.1f, 1.1f}, Color::white(), 5);
    go->AddComponent<engine::SkeletonAnimation>()->skeletonData = SceneClips::Tools();
    return go;
}

// Builds a burst from two children: Wave, whose renderer the effect duplicates, and Pop, the
// object it enlarges. Both callers pass as many colours as waves (three and three, two and two),
// so change the two together.
GameObject* BuildBurst(const std::string& name, const std::string& wave, float waveSize,
                       const std::string& pop, float popSize, int waves,
                       std::vector<Color> colors) {
    GameObject* go = GameObject::Create(name);
    GameObject* w = GameObject::Create("Wave", go->transform());
    auto* sr = AddSprite(w, wave, {waveSize, waveSize}, Color::white(), 4);
    GameObject* p = GameObject::Create("Pop", go->transform());
    AddSprite(p, pop, {popSize, popSize}, kGold, 4);
    auto* fx = go->AddComponent<ExplosionEffect>();
    fx->spriteToDuplicate = sr;
    fx->tileToEnlarge = p;
    fx->duplicateXTimes = waves;
    fx->duplicateEachXSeconds = 0.08f;
    fx->secondsToCompleteScale = 0.4f;
    fx->secondsToCompleteEnlarge = 0.3f;
    fx->WaveColorList = std::move(colors);
    return go;
}

GameObject* BuildRowExplosion() {
    GameObject* go = GameObject::Create("RowExplosion");
    // Order 6 keeps the row explosion above the bomb, which is at 5.
    AddSprite(go, "star", {1.0f, 1.0f}, ui::kOrange, 6);
    go->AddComponent<engine::SkeletonAnimation>()->skeletonData = SceneClips::Tools();
    return go;
}

}  // namespace

void GameResources::Register() {
    engine::Resources::Register("Tile", BuildTile);
    engine::Resources::Register("Dice", BuildDice);
    // Keys count from 0 and sprites from 1: v = 1 registers "q0" with "dice1", and v = 7 registers
    // "q6" with "dice7". The lambda copies v because it runs after the loop has ended, when a
    // reference would dangle.
    for (int v = 1; v <= 7; ++v) {
        engine::Resources::Register("q" + std::to_string(v - 1),
                                    [v] { return BuildFace("dice" + std::to_string(v)); });
    }
    engine::Resources::Register("f7", [] { return BuildFace("star", kGold); });
    engine::Resources::Register("f8", BuildBomb);
    // The key to instantiate is "effe", while the object it builds is named "HammerHit".
    engine::Resources::Register("effe", [] {
        return BuildBurst("HammerHit", "ring", 0.35f, "star", 0.25f, 3,
                          {Color::white(), kGold, ui::kOrange});
    });
    engine::Resources::Register("MergeParticle", [] {
        return BuildBurst("MergeParticle", "ring", 0.9f, "particle", 0.6f, 2,
                          {Color::white(), kGold});
    });
    engine::Resources::Register("RowExplosion", BuildRowExplosion);
}

}  // namespace pipfold
