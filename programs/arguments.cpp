#include "programs/arguments.h"

#include <getopt.h>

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

namespace {

bool HasControl(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// The option `name` names, in full or by a start that is no other's.
const option* Named(std::string_view name, const option* longs) {
  const option* found = nullptr;
  for (const option* o = longs; o->name != nullptr; ++o) {
    const std::string_view full = o->name;
    if (full == name) return o;
    if (full.starts_with(name)) {
      if (found != nullptr) return nullptr;
      found = o;
    }
  }
  return found;
}

}  // namespace

std::string ControlInOptions(int argc, const char* const* argv, const option* longs) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      const std::string_view name =
          arg.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
      if (HasControl(name)) return "unrecognized option '" + ShownArgument(arg) + "'";
      // Its value, given apart, is no option.
      const option* named = Named(name, longs);
      if (named != nullptr && named->has_arg == required_argument &&
          equals == std::string_view::npos) {
        ++i;
      }
    } else if (arg.size() > 1 && arg.front() == '-') {
      for (const char c : arg.substr(1)) {
        if (HasControl(std::string_view(&c, 1))) {
          return "invalid option -- '" + ShownArgument(std::string_view(&c, 1)) + "'";
        }
      }
    }
  }
  return {};
}

}  // namespace elastica
