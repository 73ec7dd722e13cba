#pragma once

#include "base/engine/Vector2.h"
#include "base/engine/Vector3.h"
#include "base/engine/ui/Canvas.h"

// Where the game scene's parts sit. The world is in units (the camera shows
// ten of them top to bottom); canvases are in design pixels from the
// bottom-left corner. Values that more than one part of the scene leans on
// live here.
namespace pipfold::layout {

// Half the height the camera shows, in world units.
inline constexpr float kCameraHalfHeight = 5;
inline constexpr float kPixelsPerUnit = engine::Canvas::kDesignHeight / (2 * kCameraHalfHeight);
inline constexpr engine::Vector2 kCanvasCenter{engine::Canvas::kDesignWidth / 2,
                                               engine::Canvas::kDesignHeight / 2};
// The column every centred label, button and panel of a full screen sits on.
inline constexpr float kCenterX = kCanvasCenter.x;

// The board: the top-left tile, the pitch of the tiles, and the backing drawn
// under the five rows.
inline constexpr engine::Vector3 kFirstTile{-1.8f, 3.0f, 0};
inline constexpr float kTileSize = 0.84f;
// Where the waiting piece and the bomb button rest, below the board.
inline constexpr engine::Vector3 kPieceHome{0, -2.3f, 0};
inline constexpr engine::Vector3 kSkillHome{2.05f, -2.3f, 0};

// A world point in canvas pixels.
constexpr engine::Vector2 WorldToCanvas(engine::Vector3 world) {
    return {kCanvasCenter.x + world.x * kPixelsPerUnit, kCanvasCenter.y + world.y * kPixelsPerUnit};
}

}  // namespace pipfold::layout
