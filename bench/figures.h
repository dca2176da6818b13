#pragma once
// The benchmark's figures as one table: each row a measurement, its goal and
// whether the goal is met.

#include <string>
#include <vector>

namespace ft757::bench {

struct Spread {
  double median = 0;
  double p99 = 0;
  double max = 0;
  int count = 0;
};

// Nearest-rank median, 99th percentile and maximum.
Spread SpreadOf(std::vector<double> values);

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
std::string Us(double microseconds);                 // "123 µs" or "1.23 ms"
std::string SpreadText(const Spread& spread);        // "median … · p99 … · max …"

}  // namespace ft757::bench
