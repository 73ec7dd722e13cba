#pragma once

#include "core/Event.h"

namespace pipfold {

// The course of a game, from the menu to the result screens.
struct FlowEvents {
    // The scene is set up: time for the main menu.
    static inline Event<> GameReady;
    // A game begins from the menu; then the first-game help may show.
    static inline Event<> GameStarted;
    static inline Event<> TutorialOffered;
    // A fresh board was dealt; fromPause when the pause menu asked for it.
    static inline Event<bool /*fromPause*/> GameRestarted;
    // The final score is in, before the result screens.
    static inline Event<int /*score*/> FinalScore;
    // The board is full or the result screen was asked for.
    static inline Event<> AccountRequested;
};

}  // namespace pipfold
