#pragma once
// What a load test may assume about the build it runs in and the memory the process holds.
#include <cstddef>

namespace Corvane::testing {

// Sanitizers and -O0 run the code many times slower, and sanitizers keep freed memory in
// quarantine, so resident-memory figures mean nothing there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

#ifdef NDEBUG
inline constexpr bool kOptimised = !kSanitized;
#else
inline constexpr bool kOptimised = false;
#endif

// Bytes of this process resident in memory now (Linux).
[[nodiscard]] std::size_t ResidentBytes();

}  // namespace Corvane::testing
