#pragma once

namespace pipfold {

// The scenes before the game: "Start" (the logo movie), "Loading" and
// "LoadScene" (the bar that fills while "Game" loads).
class StartUpScenes {
  public:
    static constexpr const char* kFirst = "Start";
    static constexpr const char* kLoading = "Loading";
    static constexpr const char* kLoadScene = "LoadScene";
    static void Register();
};

}  // namespace pipfold
