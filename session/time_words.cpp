/*
 * Turns tick counts into the words shown, with whole-number arithmetic; the longer phrases are
 * built from GroupedNumber and SecondsText.
 */
#include "session/time_words.h"

#include "programs/tick_pacer.h"

namespace elastica {

std::string GroupedNumber(std::uint64_t n) {
  std::string digits = std::to_string(n);
  // Works from the right, so that an insertion leaves the places still to come unmoved: 1234567
  // takes a comma at 4, then at 1.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

std::string SecondsText(std::uint64_t ticks) {
  // In whole numbers, so that no tick's seconds round otherwise anywhere.
  constexpr std::uint64_t kTicks = kTicksPerSecond;
  std::uint64_t whole = ticks / kTicks;
  // 289 ticks are 4 seconds and 33 ticks: (3300 + 32) / 64 is 52.
  std::uint64_t hundredths = (ticks % kTicks * 100 + kTicks / 2) / kTicks;
  if (hundredths == 100) {
    ++whole;
    hundredths = 0;
  }
  return GroupedNumber(whole) + (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths) + " s";
}

std::string MomentText(std::uint64_t tick) {
  return SecondsText(tick) + " (tick " + GroupedNumber(tick) + ")";
}

std::string LaterTicksText(std::uint64_t ticks) {
  return GroupedNumber(ticks) + (ticks == 1 ? " later tick" : " later ticks");
}

}  // namespace elastica
