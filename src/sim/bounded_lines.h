#pragma once
// The lines of a report that may run for months: the first and the last few
// thousand are kept, the ones between only counted, so that memory and the
// report stay bounded however much comes.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace ft757::sim {

class BoundedLines {
 public:
  // `head` lines from the start and `tail` from the end are kept.
  explicit BoundedLines(std::size_t head = 2000, std::size_t tail = 2000) : headSize_(head), tailSize_(tail) {}

  void Add(std::string line);
  bool Empty() const { return head_.empty(); }

  // Every line kept, in order, with "... 993,412 lines not shown ..." where
  // lines were left out.
  std::vector<std::string> Lines() const;

 private:
  std::size_t headSize_;
  std::size_t tailSize_;
  std::vector<std::string> head_;
  std::deque<std::string> tail_;
  std::size_t dropped_ = 0;
};

// "993,412": a count as a reader takes it in at a glance.
std::string GroupedCount(std::size_t count);

}  // namespace ft757::sim
