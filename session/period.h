// The period of a quantity over a span of ticks: where it crosses the
// span's mean going up, each crossing placed between its two ticks on a
// straight line; the periods between them, their mean and spread; and for
// a swing that dies away, each peak's ratio to the next and the damping
// ratio from their logarithmic decrement. Reckoned once, for the graph of
// both front ends and the trace tool.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace elastica {

struct Period {
  double mean = 0;                    // the quantity's, over the span
  std::vector<double> crossings;      // ticks, going up through the mean
  std::vector<double> periods;        // seconds from each crossing to the next
  double periodMean = 0, spread = 0;  // seconds: the periods' mean and standard deviation
  std::vector<double> peaks;          // each whole swing's height above the mean
  std::vector<double> ratios;         // each peak to the next
  // While every peak is lower than the one before: the logarithmic
  // decrement, the mean of ln(A1 / A2), and the damping ratio,
  // decrement / sqrt(4 pi^2 + decrement^2).
  std::optional<double> decrement, damping;
};

// values[i] is the quantity at tick first + i * stride.
Period ReadPeriod(std::span<const double> values, std::uint64_t first, std::uint64_t stride = 1);

// In a line, for the graph and a screen reader: "Period of m1.y: 1.016 s,
// spread 0.002 s, over 5 swings; damping ratio 0.0646." or why there is none.
std::string PeriodWords(const Period& period, std::string_view name);
// In full, a line each, for the trace tool: the mean, the crossings, the
// periods, the peaks and their ratios, the decrement and damping ratio.
std::string PeriodReport(const Period& period, std::string_view name, std::string_view unit,
                         std::uint64_t from, std::uint64_t to);

}  // namespace elastica
