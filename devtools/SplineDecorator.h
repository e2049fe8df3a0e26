#pragma once
// SplineDecorator: lines a BezierSpline with copies of template objects, rebuilt every frame. With
// N = frequency x the number of items, pass p places a copy of each item i in turn at sample
// p x items + i of N (BezierSpline::SampleStep), turned along the spline when lookForward is set,
// as a child of the decorator's object. Main thread only.
#include <memory>
#include <vector>

#include "devtools/BezierSpline.h"
#include "platform/engine/Asset.h"

namespace DevTools {

class SplineDecorator : public engine::Behaviour {
 public:
  engine::Ref<BezierSpline> spline;
  int frequency = 100;
  bool lookForward = false;
  std::vector<std::shared_ptr<const engine::Prefab>> items;

  // "frequency", "lookForward".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace DevTools
