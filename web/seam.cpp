#include "web/seam.h"

#include "session/keyboard_pointer.h"

namespace elastica::web {

namespace {

constexpr std::array<std::string_view, std::size_t(PlotField::kFields)> kPlotFields{
    ELASTICA_PLOT_RECORD(ELASTICA_SEAM_NAME)};
constexpr std::array<std::string_view, std::size_t(GraphField::kFields)> kGraphFields{
    ELASTICA_GRAPH_RECORD(ELASTICA_SEAM_NAME)};
constexpr std::array<std::string_view, std::size_t(TimeBarField::kFields)> kTimeBarFields{
    ELASTICA_TIME_BAR_RECORD(ELASTICA_SEAM_NAME)};
constexpr std::array<std::string_view, std::size_t(BarsField::kFields)> kBarsFields{
    ELASTICA_BARS_RECORD(ELASTICA_SEAM_NAME)};

// Each by its own name, so that none can take another's number.
constexpr std::pair<std::string_view, PictureKey> kKeys[] = {
    {"Mass1", PictureKey::Mass1},
    {"Mass2", PictureKey::Mass2},
    {"Mass3", PictureKey::Mass3},
    {"Mass4", PictureKey::Mass4},
    {"Left", PictureKey::Left},
    {"Right", PictureKey::Right},
    {"Up", PictureKey::Up},
    {"Down", PictureKey::Down},
    {"Press", PictureKey::Press},
    {"Pause", PictureKey::Pause},
    {"StepForward", PictureKey::StepForward},
    {"StepBack", PictureKey::StepBack},
    {"Slower", PictureKey::Slower},
    {"Faster", PictureKey::Faster},
    {"First", PictureKey::First},
    {"Last", PictureKey::Last},
    {"Energy", PictureKey::Energy},
    {"PreviousMoment", PictureKey::PreviousMoment},
    {"NextMoment", PictureKey::NextMoment},
    {"Stopwatch", PictureKey::Stopwatch},
    {"Names", PictureKey::Names},
    {"Trails", PictureKey::Trails},
    {"Arrows", PictureKey::Arrows},
};
static_assert(std::size(kKeys) == std::size_t(PictureKey::Arrows) + 1, "every key is described");

constexpr std::pair<std::string_view, TickChanged> kChanges[] = {
    {"frame", kFrameChanged},
    {"status", kStatusChanged},
    {"texts", kTextsChanged},
    {"program", kProgramChanged},
    {"description", kDescriptionChanged},
    {"time", kTimeChanged},
    {"moments", kMomentsChanged},
    {"graph", kGraphChanged},
};

void Describe(std::string& out, std::string_view record, std::string_view name, int value) {
  out += record;
  out += ' ';
  out += name;
  out += ' ';
  out += std::to_string(value);
  out += '\n';
}

template <std::size_t N>
void DescribeFields(std::string& out, std::string_view record,
                    const std::array<std::string_view, N>& fields) {
  for (std::size_t i = 0; i < N; ++i) Describe(out, record, fields[i], int(i));
}

}  // namespace

std::string SeamDescription() {
  std::string out;
  DescribeFields(out, "plot", kPlotFields);
  DescribeFields(out, "graph", kGraphFields);
  DescribeFields(out, "timeBar", kTimeBarFields);
  DescribeFields(out, "bars", kBarsFields);
  for (const auto& [name, key] : kKeys) Describe(out, "key", name, int(key));
  for (const auto& [name, bit] : kChanges) Describe(out, "changed", name, bit);
  return out;
}

}  // namespace elastica::web
