#include "platform/engine/HierarchyVersion.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<std::uint64_t> version{1};  // 0 never matches, so a fresh cache always looks up

}  // namespace

std::uint64_t HierarchyVersion() noexcept { return version.load(std::memory_order_relaxed); }

void BumpHierarchyVersion() noexcept { version.fetch_add(1, std::memory_order_relaxed); }

}  // namespace engine
