/*
 * Creates the waiting piece, the ring around it and the dealer with its three spots, then wires
 * the dealer to all of them. The three are separate objects in the world, so turning or moving the
 * piece leaves the ring and the spots at home.
 */
#include "scenes/PieceLayout.h"

#include "base/engine/GameObject.h"
#include "play/DiceCompound.h"
#include "play/DiceCompoundSpawner.h"
#include "play/SwitchRotationEffect.h"
#include "scenes/GameLayout.h"
#include "scenes/UiKit.h"
#include "scenes/WorldKit.h"

namespace pipfold {

namespace {

// The two dice of a pair sit this far left and right of the piece's home.
constexpr float kPairHalfSpacing = 0.45f;

}  // namespace

DiceCompound* PieceLayout::Build() {
    using engine::GameObject;
    using engine::Vector3;
    // Shifted half a unit in z, so the ring does not share the piece's plane.
    GameObject* hint = world::Sprite("RotatingSwitch", layout::kPieceHome + Vector3(0, 0, 0.5f),
                                     "ring", {2.3f, 2.3f}, ui::kTurnRing, 0);
    hint->AddComponent<SwitchRotationEffect>();
    GameObject* pieceGo = GameObject::Create("DiceCompound");
    pieceGo->transform()->SetPosition(layout::kPieceHome);
    auto* piece = pieceGo->AddComponent<DiceCompound>();
    GameObject* spotsGo = GameObject::Create("Spawner");
    auto* dealer = spotsGo->AddComponent<DiceCompoundSpawner>();
    // Makes an empty marker at the piece's height, `dx` to the side. The pair's spots end up 0.9
    // apart, and a dx of 0 gives the centre.
    auto spot = [&](const char* name, float dx) {
        GameObject* s = GameObject::Create(name, spotsGo->transform());
        s->transform()->SetPosition(layout::kPieceHome + Vector3(dx, 0, 0));
        return s;
    };
    dealer->leftDiceSpot = spot("LeftSpot", -kPairHalfSpacing);
    dealer->rightDiceSpot = spot("RightSpot", kPairHalfSpacing);
    dealer->centerDiceSpot = spot("CenterSpot", 0);
    dealer->compound = pieceGo;
    dealer->rotatingSwitch = hint;
    return piece;
}

}  // namespace pipfold
