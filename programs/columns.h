// Rows of figures as text, for the trace tool's output and the page's CSV
// alike: whole numbers, floats and doubles in the shortest text that reads
// back to the same value (or as bit patterns), between separators.
#pragma once

#include <cstdint>
#include <string>

namespace elastica {

class Columns {
 public:
  // Appends to `out`; `hex`: floats and doubles as their 8 and 16 hex digits.
  Columns(std::string& out, char separator, bool hex = false)
      : out_(out), separator_(separator), hex_(hex) {}

  Columns& Count(std::uint64_t n);
  Columns& Figure(float f);
  Columns& Figure(double d);
  // A header's or a row's names, as they are.
  Columns& Name(const std::string& name);
  // The row's end; the next cell starts another.
  void End();

 private:
  void Next();

  std::string& out_;
  char separator_;
  bool hex_;
  bool first_ = true;  // no cell yet in this row
};

}  // namespace elastica
