/*
 * Turns the picture's extras into a comma-separated list and back, and words the notices for
 * switching them. Reading and writing share one table that ties each word to a member of
 * PictureExtras, so both follow the same names. Reading is all or nothing: one unknown word
 * refuses the whole list.
 */
#include "session/picture_extras.h"

#include <array>
#include <utility>

namespace elastica {

namespace {

// The words a list names them by, the first of each the one written; the
// names were first called labels, which a list may still say.
constexpr std::array<std::pair<std::string_view, PictureExtra>, 4> kExtraWords{{
    {"names", &PictureExtras::names},
    {"trails", &PictureExtras::trails},
    {"arrows", &PictureExtras::arrows},
    {"labels", &PictureExtras::names},
}};
// Stops the writer before "labels", which sets the same member as "names": "labels,trails" is
// written back as "names,trails".
constexpr std::size_t kWrittenWords = 3;

}  // namespace

std::optional<PictureExtras> ReadPictureExtras(std::string_view list) {
  PictureExtras extras;
  // "none" counts only when it stands alone; in "none,names" it is an unknown word.
  if (list.empty() || list == "none") return extras;
  while (true) {
    const std::size_t comma = list.find(',');
    // Without a comma, substr takes all that is left.
    const std::string_view word = list.substr(0, comma);
    bool known = false;
    for (const auto& [name, member] : kExtraWords) {
      if (word == name) {
        extras.*member = true;
        known = true;
      }
    }
    // An empty word is unknown too, so "names," fails at its end. A word said twice does no harm.
    if (!known) return std::nullopt;
    if (comma == std::string_view::npos) return extras;
    list.remove_prefix(comma + 1);
  }
}

std::string PictureExtrasText(const PictureExtras& extras) {
  std::string text;
  for (std::size_t i = 0; i < kWrittenWords; ++i) {
    const auto& [name, member] = kExtraWords[i];
    if (!(extras.*member)) continue;
    if (!text.empty()) text += ',';
    text += name;
  }
  return text.empty() ? "none" : text;
}

std::string NamesNotice(bool shown) {
  return shown ? "Names shown: the masses' keys, the anchor's mount, and 0 where gravity's energy "
                 "counts from."
               : "Names hidden.";
}

std::string StrobeWords(int every) {
  // 0 means no strobe, not one every 0 ticks.
  if (every == 0) return "a fading path";
  return "a strobe every " + std::to_string(every) + (every == 1 ? " tick" : " ticks");
}

std::string TrailsNotice(bool shown, const TrailForm& form) {
  if (!shown) return "Trails hidden.";
  return "Trails shown: the last " + std::to_string(form.seconds) + " s, " +
         StrobeWords(form.strobeEvery) + ".";
}

std::string ArrowsNotice(bool shown) {
  return shown ? "Arrows shown: " + std::string(kArrowScaleWords) + "." : "Arrows hidden.";
}

}  // namespace elastica
