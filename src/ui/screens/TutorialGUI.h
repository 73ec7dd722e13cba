#pragma once

#include <string>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "core/SceneInstance.h"
#include "play/SceneContext.h"

namespace engine {
class Text;
}  // namespace engine

namespace pipfold {

// The tutorial pages; its object is the panel. Any touch closes it.
class TutorialGUI : public SceneInstance<TutorialGUI> {
  public:
    std::string tutorialShownPrefKey = "TUTORIALSHOWN";
    engine::Ref<engine::GameObject> pager1;
    engine::Ref<engine::GameObject> pager2;
    engine::Ref<engine::GameObject> pager3;
    engine::Ref<engine::GameObject> pager4;
    engine::Ref<engine::Text> img1Text1;
    engine::Ref<engine::Text> img1Text2;
    engine::Ref<engine::Text> img1Text3;
    engine::Ref<engine::Text> img2text;
    engine::Ref<engine::Text> img3text;
    engine::Ref<engine::Text> shovelTutoriaText1;
    engine::Ref<engine::Text> shovelTutoriaText2;
    engine::Ref<engine::GameObject> mask;

    void Activate();
    void Deactivate();
    void OnCloseButtonClick();
    [[nodiscard]] bool tutorialShown() const;
    void ShowPager2();
    void ShowPager3();
    void ShowPager4();

  protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowOnly(int page);
    // Every page's texts, again whenever another language was loaded.
    void WriteTexts();
    int openedFrame_ = -1;
    unsigned language_ = 0;
    bool written_ = false;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
