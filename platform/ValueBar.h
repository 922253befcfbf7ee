#pragma once

#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Widget.h"

namespace rpg {

// A bar showing where `value` lies between `minValue` and `maxValue` through the fill amount of
// its fill image (which needs a fill method). Values outside the range show an empty or full bar.
class ValueBar : public Widget {
  public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    Ref<Image> fill;

    void SetValue(float newValue) { value = newValue; }
    void SetMaxValue(float newMax) { maxValue = newMax; }
    void SetMinValue(float newMin) { minValue = newMin; }
    // 0 to 1; 0 when the range is empty.
    float Normalized() const;

    void OnStart() override;

    static void Describe(ClassBuilder<ValueBar>& c);
};

}  // namespace rpg
