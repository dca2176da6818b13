/*
 * Lines fill a fixed head first; later ones pass through a queue that gives up its oldest entry
 * when over its limit, adding to a count that the joined result reports between the two.
 */
#include "sim/bounded_lines.h"

#include <utility>

namespace ft757::sim {

void BoundedLines::Add(std::string line) {
  if (head_.size() < headSize_) {
    head_.push_back(std::move(line));
    return;
  }
  tail_.push_back(std::move(line));
  if (tail_.size() > tailSize_) {
    tail_.pop_front();
    ++dropped_;
  }
}

std::vector<std::string> BoundedLines::Lines() const {
  std::vector<std::string> lines(head_.begin(), head_.end());
  if (dropped_ > 0) {
    lines.push_back("... " + GroupedCount(dropped_) + (dropped_ == 1 ? " line" : " lines") + " not shown ...");
  }
  lines.insert(lines.end(), tail_.begin(), tail_.end());
  return lines;
}

std::string GroupedCount(std::size_t count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // For 993412 a comma goes in at i = 3, with three digits left; i > 0 prevents a leading one.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace ft757::sim
