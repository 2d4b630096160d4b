// How time reads wherever the user sees it, one way: whole numbers grouped
// by thousands, and ticks as seconds, as the user thinks of time.
#pragma once

#include <cstdint>
#include <string>

namespace elastica {

// 1380 as "1,380".
std::string GroupedNumber(std::uint64_t n);
// So many ticks as seconds to the hundredth, a half up, grouped: 289 ticks
// as "4.52 s".
std::string SecondsText(std::uint64_t ticks);
// A tick as "4.52 s (tick 289)".
std::string MomentText(std::uint64_t tick);
// So many ticks after a moment: "655 later ticks", "1 later tick".
std::string LaterTicksText(std::uint64_t ticks);

}  // namespace elastica
