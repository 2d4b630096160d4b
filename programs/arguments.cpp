#include "programs/arguments.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "programs/lenient_number.h"

namespace elastica {

std::optional<std::uint64_t> TickArgument(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  std::uint64_t tick = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tick);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return tick;
}

std::string ShownArgument(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(byte));
    shown += escaped;
  }
  return shown;
}

}  // namespace elastica
