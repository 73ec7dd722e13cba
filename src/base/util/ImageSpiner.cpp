#include "base/util/ImageSpiner.h"

#include "base/engine/Time.h"
#include "base/engine/Transform.h"

namespace pipfold {

void ImageSpiner::CopyFieldsFrom(const engine::Component& original) {
    if (auto* o = dynamic_cast<const ImageSpiner*>(&original)) speed = o->speed;
}

void ImageSpiner::Start() {
    // The transform lives as long as the object, and Update only runs while it does.
    rectTransform_ = transform();
}

void ImageSpiner::Update() {
    if (!rectTransform_) return;
    rectTransform_->Rotate({0, 0, speed * engine::Time::deltaTime()});
}

}  // namespace pipfold
