#pragma once
// Byte-order helpers for 16-, 32- and 64-bit integers. Network order is big-endian.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Corvane {

class Endian {
 public:
  template <class T>
  [[nodiscard]] static constexpr T Swap(T value) noexcept {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    U in = static_cast<U>(value);
    U out = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      out = static_cast<U>((out << 8) | (in & 0xFFu));
      in = static_cast<U>(in >> 8);
    }
    return static_cast<T>(out);
  }

  [[nodiscard]] static constexpr std::int16_t SwapInt16(std::int16_t v) noexcept { return Swap(v); }
  [[nodiscard]] static constexpr std::uint16_t SwapUInt16(std::uint16_t v) noexcept { return Swap(v); }
  [[nodiscard]] static constexpr std::int32_t SwapInt32(std::int32_t v) noexcept { return Swap(v); }
  [[nodiscard]] static constexpr std::uint32_t SwapUInt32(std::uint32_t v) noexcept { return Swap(v); }
  [[nodiscard]] static constexpr std::int64_t SwapInt64(std::int64_t v) noexcept { return Swap(v); }
  [[nodiscard]] static constexpr std::uint64_t SwapUInt64(std::uint64_t v) noexcept { return Swap(v); }

  // Host order <-> network order; the same swap both ways (identity on a big-endian host).
  template <class T>
  [[nodiscard]] static constexpr T HostToNetwork(T value) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
      return Swap(value);
    } else {
      return value;
    }
  }

  [[nodiscard]] static constexpr std::int16_t ShortHostToNetworkOrder(std::int16_t v) noexcept { return HostToNetwork(v); }
  [[nodiscard]] static constexpr std::int32_t IntHostToNetworkOrder(std::int32_t v) noexcept { return HostToNetwork(v); }
  [[nodiscard]] static constexpr std::int64_t LongHostToNetworkOrder(std::int64_t v) noexcept { return HostToNetwork(v); }
  [[nodiscard]] static constexpr std::int16_t ShortNetworkToHostOrder(std::int16_t v) noexcept { return HostToNetwork(v); }
  [[nodiscard]] static constexpr std::int32_t IntNetworkToHostOrder(std::int32_t v) noexcept { return HostToNetwork(v); }
  [[nodiscard]] static constexpr std::int64_t LongNetworkToHostOrder(std::int64_t v) noexcept { return HostToNetwork(v); }

  // The host bytes of a value, lowest address first.
  template <class T>
  [[nodiscard]] static constexpr std::array<std::uint8_t, sizeof(T)> HostBytes(T value) noexcept {
    return std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
  }

  // Host bytes of the value converted to network order: the big-endian bytes of the argument.
  [[nodiscard]] static constexpr std::array<std::uint8_t, 2> ShortHostToNetworkOrderBytes(std::int16_t v) noexcept {
    return HostBytes(HostToNetwork(v));
  }
  [[nodiscard]] static constexpr std::array<std::uint8_t, 4> IntHostToNetworkOrderBytes(std::int32_t v) noexcept {
    return HostBytes(HostToNetwork(v));
  }
  [[nodiscard]] static constexpr std::array<std::uint8_t, 8> LongHostToNetworkOrderBytes(std::int64_t v) noexcept {
    return HostBytes(HostToNetwork(v));
  }
  // Host bytes of the value converted to host order (the same bytes as above on a little-endian host).
  [[nodiscard]] static constexpr std::array<std::uint8_t, 2> ShortNetworkToHostOrderBytes(std::int16_t v) noexcept {
    return HostBytes(HostToNetwork(v));
  }
  [[nodiscard]] static constexpr std::array<std::uint8_t, 4> IntNetworkToHostOrderBytes(std::int32_t v) noexcept {
    return HostBytes(HostToNetwork(v));
  }
  [[nodiscard]] static constexpr std::array<std::uint8_t, 8> LongNetworkToHostOrderBytes(std::int64_t v) noexcept {
    return HostBytes(HostToNetwork(v));
  }
};

}  // namespace Corvane
