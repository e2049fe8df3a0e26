#include "framework/routines/CoroutineManager.h"

namespace Custom::Tools::Coroutine {

bool Coroutine::Advance() {
  if (stopped_ || !enumerator_.Valid()) return false;
  if (IWait* wait = enumerator_.Current(); wait != nullptr && !wait->Tick()) return true;
  return enumerator_.MoveNext() && !stopped_;
}

CoroutineManager& CoroutineManager::Instance() {
  static CoroutineManager instance;
  return instance;
}

std::shared_ptr<Coroutine> CoroutineManager::Start(Enumerator enumerator) {
  auto coroutine = std::make_shared<Coroutine>(std::move(enumerator));
  coroutineList.push_back(coroutine);
  return coroutine;
}

void CoroutineManager::Stop(const std::shared_ptr<Coroutine>& coroutine) noexcept {
  if (coroutine) coroutine->Stop();
}

void CoroutineManager::UpdateCoroutine() {
  // List nodes stay put while others are added at the tail, so routines started by a step are
  // reached in this same walk.
  for (auto it = coroutineList.begin(); it != coroutineList.end();) {
    const auto current = it;
    ++it;
    bool alive = false;
    try {
      alive = (*current)->Advance();
    } catch (...) {
      coroutineList.erase(current);
      throw;
    }
    if (!alive) coroutineList.erase(current);
  }
}

}  // namespace Custom::Tools::Coroutine
