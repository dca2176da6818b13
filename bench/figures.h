#pragma once
// The benchmark's figures as one table: each row a measurement, its goal and
// whether the goal is met.

#include <string>
#include <vector>

namespace ft757::bench {

// One command block on the radio's line: 6 bytes of 11 bits (start, 8 data,
// 2 stop) at 4800 baud, 13.75 ms.
inline constexpr double kLineUsPerBlock = 6 * 11 * 1e6 / 4800.0;

struct Spread {
  double median = 0;
  double p99 = 0;
  double max = 0;
  int count = 0;
};

// Nearest-rank median, 99th percentile and maximum.
Spread SpreadOf(std::vector<double> values);

// Below this many samples the 99th percentile is only the maximum or next to
// it, so the table shows and checks the maximum instead.
inline constexpr int kSamplesForP99 = 200;
bool HasP99(const Spread& spread);
// The tail a goal is held against: the 99th percentile, or the maximum of
// too few samples; and its name for the goal's text.
double Tail(const Spread& spread);
std::string TailName(const Spread& spread);

struct Row {
  std::string figure;
  std::string measured;
  std::string goal;
  bool checked = true;  // false: for information, no goal
  bool met = true;
};

class Table {
 public:
  void Add(std::string figure, std::string measured, std::string goal, bool met);
  void Note(std::string figure, std::string measured);
  // A Markdown table with the header lines above it.
  std::string Render(const std::vector<std::string>& header) const;
  std::vector<std::string> Missed() const;

 private:
  std::vector<Row> rows_;
};

std::string Fixed(double value, int decimals);
std::string Counted(long long count, const std::string& thing);  // "1 tick", "0 ticks"
std::string Us(double microseconds);                 // "123 µs" or "1.23 ms"
std::string SpreadText(const Spread& spread);        // "median …, p99 …, max … (count)", p99 only if HasP99

}  // namespace ft757::bench
