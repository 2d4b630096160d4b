// Fuzzes the options panel's reading of typed text: it must never crash,
// throw, read out of bounds or give NaN.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "programs/lenient_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = elastica::LenientNumber(text);
  if (std::isnan(value)) std::abort();
  // Whatever the text, its value is what "Set" stores.
  const volatile float stored = float(value);
  (void)stored;
  return 0;
}
