#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Ref.h"
#include "base/net/server/WaitIndicator.h"
#include "base/util/InstanceMonoBase.h"

namespace pipfold::NetWork {

// Keyed waiting indicators: copies of the child template "CellTemp", one per
// key, shown while a request of that key is under way and reused afterwards.
// The description goes into the Text of the cell's "Content/Text".
class WaittingUI : public InstanceMonoBase<WaittingUI>, public WaitIndicator {
  public:
    struct Cell {
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::GameObject> text_desc;  // the child "Content/Text"
        std::int32_t status = 0;
        std::string desc;  // what the text element shows

        [[nodiscard]] engine::Transform* rectTransform() const {
            return gameObject ? gameObject->transform() : nullptr;
        }
    };

    std::vector<std::shared_ptr<Cell>> cells;
    std::map<std::string, std::shared_ptr<Cell>> usedCells;
    engine::Ref<engine::GameObject> cellTemp;

    void Show(const std::string& _show, engine::GameObject* _p, const std::string& _desc) override;
    // Keyed by the object's name and placed under it.
    void Show(engine::GameObject* _p, const std::string& _desc) override;
    void Hide(const std::string& _show) override;
    [[nodiscard]] bool HasOpenedUI() const;

  protected:
    void _Awake() override;

  private:
    std::shared_ptr<Cell> MakeCell(engine::GameObject* parent);
};

}  // namespace pipfold::NetWork
