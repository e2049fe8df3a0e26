#pragma once
// Heap allocations made by this process so far. Only in a test executable linked with
// platform_simfw_counted_allocations, which replaces the global operator new to count them.
namespace simfw::testing {

[[nodiscard]] long AllocationCount() noexcept;

}  // namespace simfw::testing
