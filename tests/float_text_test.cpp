// The replacements for the library's floating <charconv>, which the web
// build uses, held to the library itself: the same text for every float
// printed, the same value, end and error for every text read.
#include "programs/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace elastica {
namespace {

std::string Replacement(float f) {
  char text[kFloatTextRoom];
  return std::string(text, float_text_detail::Shortest(f, text));
}

std::string Library(float f) {
  char text[kFloatTextRoom];
  return std::string(text, std::to_chars(text, text + sizeof text, f).ptr);
}

// Counts the floats whose texts differ, and names the first few.
class Mismatches {
 public:
  void Check(std::uint32_t bits) {
    const float f = FloatOfBits(bits);
    const std::string ours = Replacement(f), theirs = Library(f);
    if (ours == theirs) return;
    if (++count_ <= 5) {
      ADD_FAILURE() << std::hex << bits << ": " << ours << " instead of " << theirs;
    }
  }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

TEST(ShortestText, WorkedExamples) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {0.0001f, "1e-04"},  // scientific is shorter than 0.0001
      {0.001f, "0.001"},   // a tie goes to fixed
      {1e9f, "1e+09"},
      {123456792.0f, "123456792"},  // fixed, and then the whole number exactly
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::min(), "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Replacement(c.value), c.text) << c.text;
    EXPECT_EQ(Library(c.value), c.text) << c.text;
  }
}

// A power of two has a lopsided rounding interval, where the nearest decimal
// of a length can miss it while the next one up still reads back: each
// exponent's edges are where such a shortcut would slip.
TEST(ShortestText, EveryExponentsEdges) {
  Mismatches mismatches;
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    const std::uint32_t first = exponent << 23;
    for (std::uint32_t k = 0; k < 64; ++k) {
      mismatches.Check(first + k);
      mismatches.Check(first + 0x7FFFFF - k);
      mismatches.Check(0x80000000u | (first + k));
    }
  }
  EXPECT_EQ(mismatches.count(), 0);
}

TEST(ShortestText, EverySubnormal) {
  Mismatches mismatches;
  for (std::uint32_t bits = 1; bits < 0x800000u; ++bits) mismatches.Check(bits);
  EXPECT_EQ(mismatches.count(), 0);
}

TEST(ShortestText, RandomFloats) {
  Mismatches mismatches;
  std::uint32_t state = 0x9E3779B9u;  // xorshift32: the same floats every run
  for (int i = 0; i < 3'000'000; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    if ((state & 0x7F800000u) != 0x7F800000u) mismatches.Check(state);
  }
  EXPECT_EQ(mismatches.count(), 0);
}

// Doubles, for the energies: the replacement's text is the library's for
// the edges of every exponent, the subnormals' ends, and random bits.
TEST(ShortestText, Doubles) {
  int mismatches = 0;
  const auto check = [&mismatches](std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isnan(d) || std::isinf(d)) return;
    char ours[kFloatTextRoom], theirs[kFloatTextRoom];
    const std::string_view a(ours, std::size_t(float_text_detail::Shortest(d, ours) - ours));
    const std::string_view b(
        theirs, std::size_t(std::to_chars(theirs, theirs + sizeof theirs, d).ptr - theirs));
    if (a != b && ++mismatches <= 5)
      ADD_FAILURE() << std::hex << bits << ": " << a << " instead of " << b;
  };
  for (std::uint64_t exponent = 0; exponent < 2047; ++exponent) {
    for (std::uint64_t k = 0; k < 8; ++k) {
      for (const std::uint64_t sign : {0ull, 1ull << 63}) {
        check(sign | exponent << 52 | k);
        check(sign | exponent << 52 | ((1ull << 52) - 1 - k));
      }
    }
  }
  std::uint64_t state = 0x9E3779B97F4A7C15ull;  // xorshift64
  for (int i = 0; i < 300'000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    check(state);
  }
  // What the energies look like: sums of products of floats.
  for (const double d : {0.0, -0.0, 179.56000297605993, 7.049114281118342e-13, 1e22, 1e23,
                         123456789012345680.0, 0.1, 2.5e-308, 5e-324}) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    check(bits);
  }
  EXPECT_EQ(mismatches, 0);
}

template <typename T>
void ExpectReadsAsLibrary(std::string_view text) {
  T ours = T(42), theirs = T(42);
  const char* first = text.data();
  const char* last = first + text.size();
  const TextRead r = float_text_detail::Read(first, last, ours);
  const auto l = std::from_chars(first, last, theirs, std::chars_format::general);
  EXPECT_EQ(r.end - first, l.ptr - first) << text;
  EXPECT_EQ(r.error, l.ec) << text;
  EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << text << ": " << ours << " " << theirs;
}

TEST(ReadFloat, AsTheLibraryReads) {
  const char* texts[] = {
      "0",
      "-0",
      "1",
      "-1.5",
      ".5",
      "5.",
      "-.5e",
      "1e+",
      "1e-",
      "1ex",
      "1E2",
      "0x10",
      "00012.50e-0001x",
      "+1",
      "-",
      ".",
      "",
      "e5",
      "-e5",
      " 1",
      "1e-40",  // subnormal: read, not out of range
      "1e-45",
      "7e-46",    // the least subnormal, and a value that rounds to 0
      "7.1e-46",  // just above half of it: rounds up
      "0e999999",
      "1e39",
      "-1e39",
      "3.4028235e38",
      "3.40282357e38",  // the largest float, and the halfway point above it
      "0.1000000000000000055511151231257827021181583404541015625",
      "16777217",
      "16777219",  // halfway between floats: to even
      "1.00000005960464477539062500000000000000000000001",
      "2e-308",
      "1e-400",
      "1e309",
      "4.9406564584124654e-324",
  };
  for (const char* text : texts) {
    ExpectReadsAsLibrary<float>(text);
    ExpectReadsAsLibrary<double>(text);
  }
}

// Texts of random floats in every form, with a digit changed: the reading
// must round each one exactly as the library does.
TEST(ReadFloat, RandomTexts) {
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  for (int i = 0; i < 100'000; ++i) {
    char text[64];
    const int digits = int(next() % 20) + 1;
    std::snprintf(text, sizeof text, "%.*e", digits, double(FloatOfBits(next() & 0x7FFFFFFFu)));
    if (std::strchr(text, 'n') != nullptr) continue;  // inf and nan: the library's own
    text[next() % 3] = char('0' + next() % 10);
    ExpectReadsAsLibrary<float>(text);
    ExpectReadsAsLibrary<double>(text);
  }
}

TEST(BitsOf, RoundTrips) {
  EXPECT_EQ(BitsOf(1.0f), 0x3F800000u);
  EXPECT_EQ(BitsOf(-0.0f), 0x80000000u);
  EXPECT_EQ(BitsOf(FloatOfBits(0x7FC00001u)), 0x7FC00001u);  // a NaN's payload kept
}

}  // namespace
}  // namespace elastica
