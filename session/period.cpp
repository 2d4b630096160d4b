/*
 * Reads a swing's period and damping from evenly spaced samples, then puts them in words.
 * ReadPeriod goes in stages, each fed by the one before: the mean, the upward crossings, the
 * periods and peaks between them, the ratios of the peaks, and the damping. A stage with too
 * little to work on leaves its lists empty or its optionals unset, and PeriodWords and
 * PeriodReport choose their text by that.
 */
#include "session/period.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "programs/tick_pacer.h"
#include "session/time_words.h"

namespace elastica {

namespace {

// Four significant figures: the last bits of a logarithm may differ from
// one mathematics library to another, four figures never do.
std::string Figure(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", s);
  return text;
}

}  // namespace

Period ReadPeriod(std::span<const double> values, std::uint64_t first, std::uint64_t stride) {
  Period p;
  if (values.empty()) return p;
  double sum = 0;
  for (const double v : values) sum += v;
  p.mean = sum / double(values.size());
  // One infinite or NaN sample spoils the mean, and no crossing could be placed against it. The
  // result then has no periods.
  if (!std::isfinite(p.mean)) return p;
  const double step = double(stride);
  // The first index of each whole swing, for its peak.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    const double q0 = values[i], q1 = values[i + 1];
    // Strictly below, then at or above: a sample exactly on the mean counts for one crossing, and
    // q1 - q0 is above zero for the division.
    if (q0 < p.mean && q1 >= p.mean) {
      // With first 100, stride 2, i 3, mean 0, q0 -1 and q1 3, the crossing lies a quarter of the
      // way on: 100 + 2 * 3.25 = 106.5.
      p.crossings.push_back(double(first) + step * (double(i) + (p.mean - q0) / (q1 - q0)));
      // Kept in step with crossings, so that index k names the same swing in both.
      starts.push_back(i + 1);
    }
  }
  // Only whole swings count: n crossings give n - 1 periods and as many peaks, and what lies
  // before the first or after the last is left out. Writing k + 1 on the left avoids wrapping
  // below zero when there are none.
  for (std::size_t k = 0; k + 1 < p.crossings.size(); ++k) {
    p.periods.push_back((p.crossings[k + 1] - p.crossings[k]) / kTicksPerSecond);
    double peak = 0;
    for (std::size_t i = starts[k]; i < starts[k + 1]; ++i)
      peak = std::max(peak, values[i] - p.mean);
    p.peaks.push_back(peak);
  }
  if (!p.periods.empty()) {
    double total = 0;
    for (const double t : p.periods) total += t;
    p.periodMean = total / double(p.periods.size());
    double squares = 0;
    for (const double t : p.periods) squares += (t - p.periodMean) * (t - p.periodMean);
    // Divides by the number of periods, not one less, so a single swing has a spread of 0.
    p.spread = std::sqrt(squares / double(p.periods.size()));
  }
  // One peak has no next to compare with, so damping takes at least two, which means three
  // crossings.
  bool falling = p.peaks.size() >= 2;
  double logs = 0;
  for (std::size_t k = 0; k + 1 < p.peaks.size(); ++k) {
    const double ratio = p.peaks[k] / p.peaks[k + 1];
    p.ratios.push_back(ratio);
    // Once false it stays false. A next peak of 0 gives an infinite ratio, or NaN after another 0,
    // and both fail here.
    falling = falling && ratio > 1 && std::isfinite(ratio);
    if (falling) logs += std::log(ratio);
  }
  if (falling) {
    // Peaks of 4, 2 and 1 give the ratios 2 and 2, a decrement of ln 2, about 0.693, and a damping
    // ratio of about 0.11.
    const double delta = logs / double(p.ratios.size());
    p.decrement = delta;
    p.damping = delta / std::sqrt(4 * std::numbers::pi * std::numbers::pi + delta * delta);
  }
  return p;
}

std::string PeriodWords(const Period& period, std::string_view name) {
  const std::string of = "Period of " + std::string(name) + ": ";
  if (period.periods.empty())
    return of + "none here, it crosses its mean going up less than twice.";
  const std::size_t n = period.periods.size();
  std::string text = of + Seconds(period.periodMean) + ", spread " + Seconds(period.spread) +
                     ", over " + std::to_string(n) + (n == 1 ? " swing" : " swings");
  if (period.damping) text += "; damping ratio " + Figure(*period.damping);
  return text + ".";
}

std::string PeriodReport(const Period& period, std::string_view name, std::string_view unit,
                         std::uint64_t from, std::uint64_t to) {
  std::string text = std::string(name) + " from tick " + std::to_string(from) + " to " +
                     std::to_string(to) + ": mean " + Figure(period.mean) + " " +
                     std::string(unit) + "\n";
  const auto list = [&text](const char* what, const std::vector<double>& values, auto form) {
    text += what;
    text += values.empty() ? ": none" : ":";
    for (const double v : values) text += " " + form(v);
    text += "\n";
  };
  char tick[32];
  list("crossings going up (ticks)", period.crossings, [&tick](double v) {
    std::snprintf(tick, sizeof tick, "%.3f", v);
    return std::string(tick);
  });
  // The heading names the unit, so the two characters " s" are taken off each figure.
  list("periods (s)", period.periods,
       [](double v) { return Seconds(v).substr(0, Seconds(v).size() - 2); });
  if (!period.periods.empty()) {
    text += "period " + Seconds(period.periodMean) + ", spread " + Seconds(period.spread) + "\n";
  }
  // The joined heading is a temporary that lives until the call returns, long enough for its
  // c_str().
  list(("peaks above the mean (" + std::string(unit) + ")").c_str(), period.peaks, Figure);
  list("ratios of each peak to the next", period.ratios, Figure);
  if (period.decrement && period.damping) {
    text += "logarithmic decrement " + Figure(*period.decrement) + ", damping ratio " +
            Figure(*period.damping) + "\n";
  } else {
    text += "no damping ratio: the peaks do not fall one after another\n";
  }
  return text;
}

}  // namespace elastica
