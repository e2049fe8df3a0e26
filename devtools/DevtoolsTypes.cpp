#include "devtools/DevtoolsTypes.h"

#include "devtools/BezierManager.h"
#include "devtools/Flythrough.h"
#include "devtools/SplineDecorator.h"
#include "platform/engine/ComponentTypes.h"

namespace DevTools {

void RegisterComponentTypes() {
  using engine::ComponentTypes;
  ComponentTypes::Register<Flythrough>("Flythrough");
  ComponentTypes::Register<BezierSpline>("BezierSpline");
  ComponentTypes::Register<BezierManager>("BezierManager");
  ComponentTypes::Register<SplineDecorator>("SplineDecorator");
}

}  // namespace DevTools
