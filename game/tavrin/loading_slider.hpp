#pragma once
// The progress bar of the loading panel: the first slider among the panel's children. A panel without
// one shows no progress; the load goes on.

#include "engine/scene/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/slider.hpp"

namespace Tavrin {

class LoadingSlider {
public:
    explicit LoadingSlider(engine::SceneObject& panel)
        : slider_(panel.GetComponentInChildren<engine::Slider>()) {}
    void Set(float value) {
        if (engine::Slider* slider = slider_.Get()) slider->SetValue(value);
    }

private:
    engine::Ref<engine::Slider> slider_;
};

}  // namespace Tavrin
