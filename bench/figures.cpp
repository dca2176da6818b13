/*
 * Reduces timing samples to a median, a 99th percentile and a maximum, and collects rows for the
 * report. SpreadOf sorts the samples once; Tail, TailName and SpreadText all ask HasP99, so the
 * value held against a goal, its name and the printed text switch to the maximum together. Rows
 * stay in the order added until Render sorts a copy of them.
 */
#include "figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace ft757::bench {

Spread SpreadOf(std::vector<double> values) {
  Spread spread;
  spread.count = static_cast<int>(values.size());
  // An empty set keeps the zeros and count 0; the code below needs at least one value.
  if (values.empty()) return spread;
  std::sort(values.begin(), values.end());
  // Rank k is counted from 1 and held within 1 to the number of values. With 200 values p99 is the
  // 198th smallest; the median of 1, 2, 3, 4 is 2, not an average.
  auto rank = [&](double share) {
    const auto k = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::min(values.size(), std::max<std::size_t>(k, 1)) - 1];
  };
  spread.median = rank(0.5);
  spread.p99 = rank(0.99);
  spread.max = values.back();
  return spread;
}

bool HasP99(const Spread& spread) { return spread.count >= kSamplesForP99; }

double Tail(const Spread& spread) { return HasP99(spread) ? spread.p99 : spread.max; }

std::string TailName(const Spread& spread) { return HasP99(spread) ? "p99" : "max"; }

void Table::Add(std::string figure, std::string measured, std::string goal, bool met) {
  rows_.push_back({std::move(figure), std::move(measured), std::move(goal), true, met});
}

void Table::Note(std::string figure, std::string measured) {
  // Unchecked, so Render gives it no verdict and Missed passes over it.
  rows_.push_back({std::move(figure), std::move(measured), "-", false, true});
}

std::string Table::Render(const std::vector<std::string>& header) const {
  std::string text;
  for (const std::string& line : header) text += line + "\n";
  text += "\n| Figure | Measured | Goal | |\n|---|---|---|---|\n";
  // In the order of the figures' numbers, whatever order they were taken in.
  std::vector<Row> rows = rows_;
  // atoi stops at the first character that is not a digit: "8. Network" gives 8, and a name
  // without a leading number gives 0 and comes first. The stable sort keeps rows of one number in
  // the order they were added.
  auto number = [](const Row& row) { return std::atoi(row.figure.c_str()); };
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return number(a) < number(b); });
  for (const Row& row : rows) {
    const char* verdict = !row.checked ? "" : row.met ? "ok" : "MISSED";
    text += "| " + row.figure + " | " + row.measured + " | " + row.goal + " | " + verdict + " |\n";
  }
  return text;
}

std::vector<std::string> Table::Missed() const {
  std::vector<std::string> missed;
  for (const Row& row : rows_) {
    if (row.checked && !row.met) missed.push_back(row.figure);
  }
  return missed;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Counted(long long count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string Us(double microseconds) {
  // The unit is chosen before rounding: 9.5 gives "9.50 µs", 123.4 gives "123 µs" and 1234 gives
  // "1.23 ms".
  if (microseconds >= 1000.0) return Fixed(microseconds / 1000.0, 2) + " ms";
  return Fixed(microseconds, microseconds < 10.0 ? 2 : 0) + " µs";
}

std::string SpreadText(const Spread& spread) {
  const std::string p99 = HasP99(spread) ? ", p99 " + Us(spread.p99) : "";
  return "median " + Us(spread.median) + p99 + ", max " + Us(spread.max) + " (" + std::to_string(spread.count) + ")";
}

}  // namespace ft757::bench
