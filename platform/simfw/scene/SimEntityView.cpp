#include "platform/simfw/scene/SimEntityView.h"

namespace simfw {

void SimEntityView::OnInstantiated(Handler handler) {
  if (instantiated_) {
    handler(*this);
    return;
  }
  handlers_.push_back(std::move(handler));
}

void SimEntityView::Instantiate() {
  instantiated_ = true;
  // A handler may add another; it runs at once (instantiated_ is set).
  std::vector<Handler> handlers = std::move(handlers_);
  handlers_.clear();
  for (Handler& handler : handlers) handler(*this);
}

}  // namespace simfw
