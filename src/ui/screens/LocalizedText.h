#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/engine/Component.h"

namespace pipfold {

// Keeps the text of its object's label that of one or more language keys
// (joined by line breaks) or of its composer, and writes it again whenever another language is
// loaded, so a label already on screen changes with the language. A label its screen
// writes itself (a price on a button) is left to that screen.
class LocalizedText : public engine::Component {
  public:
    std::vector<std::string> keys;
    // Or a text made from the table (a price, a count with its word).
    std::function<std::string()> compose;

    // Writes the texts now.
    void Refresh();

    void CopyFieldsFrom(const engine::Component& original) override;

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    [[nodiscard]] std::string Made() const;
    void Follow();

    unsigned seen_ = 0;
    std::string written_;
};

}  // namespace pipfold
