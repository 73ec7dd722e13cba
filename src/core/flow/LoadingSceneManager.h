#pragma once

#include <memory>
#include <string>

#include "base/engine/AsyncOperation.h"
#include "base/engine/Component.h"
#include "base/engine/Ref.h"

namespace pipfold {

// The loading scene: loads the game scene in the background while a bar
// fills, and lets it replace this scene only once the bar is full.
class LoadingSceneManager : public engine::Component {
  public:
    static std::string LoadingScreenSceneName;
    static std::string _sceneToLoad;

    // The bar: an object with a filled image whose fill amount is the progress.
    engine::Ref<engine::GameObject> LoadingProgressBar;
    float ProgressBarSpeed = 2;

    // Goes to the loading scene; the argument is not used, the scene loaded
    // next is always `_sceneToLoad`.
    static void LoadScene(const std::string& sceneToLoad);
    void LoadingSetup();
    [[nodiscard]] static float Approach(float from, float to, float amount);

    [[nodiscard]] float fill() const;
    [[nodiscard]] float fillTarget() const { return _fillTarget; }

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Task LoadAsynchronously();
    void SetFill(float amount);

    std::shared_ptr<engine::AsyncOperation> _asyncOperation;
    float _fillTarget = 1;
};

}  // namespace pipfold
