#pragma once

#include <array>

#include "base/engine/Ref.h"
#include "base/engine/Vector3.h"
#include "core/SceneInstance.h"
#include "core/Subscription.h"
#include "play/SceneContext.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace pipfold {

class GridTile;

// The board by keyboard: the arrows move the waiting piece (or the hammer's
// or the bomb's aim) over the tiles with an outline of where it would land,
// Space or Enter lets it go, R turns a pair, H, T and B pick the hammer, the
// trash and the bomb, Escape puts a tool away (over the piece it pauses, and
// the piece waits where it was). Every move ends in the same
// calls the pointer makes, so the placement and tool rules stay in one place.
class BoardKeys : public SceneInstance<BoardKeys> {
  public:
    enum class Aim { None, Piece, Hammer, Bomb };

    [[nodiscard]] Aim aim() const { return aim_; }
    [[nodiscard]] int row() const { return row_; }
    [[nodiscard]] int column() const { return column_; }
    // The bomb is held and will take Escape: the pause key leaves it alone.
    [[nodiscard]] bool TakesEscape() const;
    // The board is in front and takes the keys: the panels' focus stands aside.
    [[nodiscard]] bool HoldsKeys() const;

    // The outline marks, shown over the tiles they frame.
    static constexpr int kMarks = 5;
    [[nodiscard]] engine::SpriteRenderer* mark(int i) const;

  protected:
    void Awake() override;
    void OnDestroy() override { events_.Close(); }
    void Update() override;

  private:
    [[nodiscard]] static bool BoardInFront();
    [[nodiscard]] GridTile* TileAt(int row, int column) const;
    void MoveCursor();
    void PieceKeys();
    void HammerKeys();
    void BombKeys();
    void HoldPieceOverCursor();
    void ShowMarks();
    void HideMarks();
    void Mark(int i, GridTile* tile, bool taken);
    void ShowKeyHints();
    void PutBombAway();

    Aim aim_ = Aim::None;
    int row_ = 2;
    int column_ = 2;
    bool dropWaiting_ = false;
    bool hintsShown_ = false;
    bool tutorialWasOpen_ = false;
    std::array<engine::Ref<engine::SpriteRenderer>, kMarks> marks_;
    engine::Ref<engine::GameObject> bombHint_;
    Subscription events_;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
