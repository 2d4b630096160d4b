#include "programs/columns.h"

#include <charconv>
#include <cstdio>

#include "programs/float_text.h"

namespace elastica {

void Columns::Next() {
  if (!first_) out_ += separator_;
  first_ = false;
}

Columns& Columns::Count(std::uint64_t n) {
  Next();
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, n);
  out_.append(digits, std::size_t(written.ptr - digits));
  return *this;
}

Columns& Columns::Figure(float f) {
  Next();
  char text[kFloatTextRoom];
  if (hex_) {
    std::snprintf(text, sizeof text, "%08X", unsigned(BitsOf(f)));
    out_ += text;
  } else {
    out_.append(text, std::size_t(ShortestText(f, text) - text));
  }
  return *this;
}

Columns& Columns::Figure(double d) {
  Next();
  char text[kFloatTextRoom];
  if (hex_) {
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(BitsOf(d)));
    out_ += text;
  } else {
    out_.append(text, std::size_t(ShortestText(d, text) - text));
  }
  return *this;
}

Columns& Columns::Name(const std::string& name) {
  Next();
  out_ += name;
  return *this;
}

void Columns::End() {
  out_ += '\n';
  first_ = true;
}

}  // namespace elastica
