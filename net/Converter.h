#pragma once
// Byte-order helpers of the script socket path, for 16-, 32- and 64-bit integers: a value as this
// device would store it in the named order.
#include <bit>
#include <concepts>

#include "net/Endian.h"

namespace Corvane {

template <class T>
concept ConvertibleWord = std::integral<T> && (sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);

class Converter {
 public:
  // The value with its bytes reversed when this device is little-endian, else unchanged.
  template <ConvertibleWord T>
  [[nodiscard]] static constexpr T GetBigEndian(T value) noexcept {
    return std::endian::native == std::endian::big ? value : swapByteOrder(value);
  }
  // The value with its bytes reversed when this device is big-endian, else unchanged.
  template <ConvertibleWord T>
  [[nodiscard]] static constexpr T GetLittleEndian(T value) noexcept {
    return std::endian::native == std::endian::little ? value : swapByteOrder(value);
  }
  template <ConvertibleWord T>
  [[nodiscard]] static constexpr T swapByteOrder(T value) noexcept {
    return Endian::Swap(value);
  }
};

}  // namespace Corvane
