// Prints, for each range of floats, how many there are and a hash of their
// shortest texts and of what reading those texts back gives. Built natively
// it speaks for the standard library's <charconv>; built for the web with its
// older library, for our replacements. The two outputs must be the same.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "programs/float_text.h"

namespace {

using elastica::BitsOf;
using elastica::FloatOfBits;

class Digest {
 public:
  void Add(const char* first, const char* last) {
    for (const char* p = first; p != last; ++p) Byte(std::uint8_t(*p));
    Byte('\n');
  }
  void Count() { ++count_; }
  void Add(std::uint64_t bits) {
    for (int i = 0; i < 8; ++i) Byte(std::uint8_t(bits >> (8 * i)));
  }
  void Float(std::uint32_t bits) {
    char text[elastica::kFloatTextRoom];
    char* end = elastica::ShortestText(FloatOfBits(bits), text);
    Add(text, end);
    float back = 0;
    const elastica::TextRead read = elastica::ReadFloat(text, end, back);
    Add(std::uint64_t(BitsOf(back)) | std::uint64_t(read.error == std::errc{}) << 32);
    ++count_;
  }
  void Double(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    char text[elastica::kFloatTextRoom];
    char* end = elastica::ShortestText(d, text);
    Add(text, end);
    double back = 0;
    const elastica::TextRead read = elastica::ReadDouble(text, end, back);
    std::uint64_t backBits;
    std::memcpy(&backBits, &back, sizeof backBits);
    Add(backBits ^ std::uint64_t(read.error == std::errc{}));
    ++count_;
  }
  void Print(const char* name) const {
    std::printf("%s %llu %016llx\n", name, static_cast<unsigned long long>(count_),
                static_cast<unsigned long long>(hash_));
  }

 private:
  // FNV-1a, 64 bits.
  void Byte(std::uint8_t b) {
    hash_ ^= b;
    hash_ *= 0x100000001B3ull;
  }
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
  std::uint64_t count_ = 0;
};

std::uint32_t Next(std::uint32_t& state) {  // xorshift32
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

}  // namespace

int main() {
  Digest subnormals;
  for (std::uint32_t bits = 1; bits < 0x800000u; ++bits) subnormals.Float(bits);
  subnormals.Print("subnormals");

  // The first and last 64 of every exponent, both signs.
  Digest edges;
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (std::uint32_t k = 0; k < 64; ++k) {
      for (const std::uint32_t sign : {0u, 0x80000000u}) {
        edges.Float(sign | (exponent << 23) | k);
        edges.Float(sign | (exponent << 23) | (0x7FFFFFu - k));
      }
    }
  }
  edges.Print("exponent-edges");

  Digest random;
  std::uint32_t state = 0x2545F491u;
  for (int i = 0; i < 3'000'000; ++i) {
    const std::uint32_t bits = Next(state);
    if ((bits & 0x7F800000u) != 0x7F800000u) random.Float(bits);
  }
  random.Print("random");

  // Decimal texts of every length, read as floats and as doubles.
  Digest texts;
  for (int i = 0; i < 300'000; ++i) {
    char text[64];
    const int digits = int(Next(state) % 20) + 1;
    std::snprintf(text, sizeof text, "%.*e", digits,
                  double(FloatOfBits(Next(state) & 0x7F7FFFFFu)));
    text[Next(state) % 3] = char('0' + Next(state) % 10);
    const char* end = text + std::strlen(text);
    float f = 0;
    double d = 0;
    const elastica::TextRead rf = elastica::ReadFloat(text, end, f);
    const elastica::TextRead rd = elastica::ReadDouble(text, end, d);
    std::uint64_t dbits;
    std::memcpy(&dbits, &d, sizeof dbits);
    texts.Add(std::uint64_t(BitsOf(f)) | std::uint64_t(rf.end - text) << 32 |
              std::uint64_t(rf.error == std::errc{}) << 40);
    texts.Add(dbits ^ std::uint64_t(rd.end - text) ^ std::uint64_t(rd.error == std::errc{}));
    texts.Count();
  }
  texts.Print("decimal-texts");

  // Doubles, as the energies are printed: the edges of every exponent, and
  // random bits.
  Digest doubles;
  std::uint64_t wide = 0x9E3779B97F4A7C15ull;  // xorshift64
  for (std::uint64_t exponent = 0; exponent < 2047; ++exponent) {
    for (std::uint64_t k = 0; k < 4; ++k) {
      doubles.Double(exponent << 52 | k);
      doubles.Double(exponent << 52 | ((1ull << 52) - 1 - k));
    }
  }
  for (int i = 0; i < 300'000; ++i) {
    wide ^= wide << 13;
    wide ^= wide >> 7;
    wide ^= wide << 17;
    if ((wide >> 52 & 0x7FF) != 0x7FF) doubles.Double(wide);
  }
  doubles.Print("doubles");
  return 0;
}
