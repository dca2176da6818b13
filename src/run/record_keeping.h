#pragma once
// The record of what was sent, kept in its state file while the program
// serves without a screen: written once it changed, after that turn's
// answers went out, then at most once every `gap` (a satellite tracker
// retunes several times a second; the SD card of a Pi beside the radio is
// spared), the last change always, and at the end.

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>

#include <chrono>
#include <functional>
#include <string>

#include "protocol/sent_state.h"
#include "run/state_file.h"

namespace ft757::run {

class RecordKeeping {
 public:
  // `log` says once that the file could not be written, until it could
  // again.
  RecordKeeping(asio::io_context& io, KeptRecord& file, const protocol::SentState& record,
                std::function<void(const std::string&)> log,
                std::chrono::milliseconds gap = std::chrono::seconds(1));
  RecordKeeping(const RecordKeeping&) = delete;
  RecordKeeping& operator=(const RecordKeeping&) = delete;

  // The record changed.
  void Changed();
  // Writes what is not written yet, at once.
  void Finish();

 private:
  void Write();
  void Hold();

  KeptRecord& file_;
  const protocol::SentState& record_;
  std::function<void(const std::string&)> log_;
  std::chrono::milliseconds gap_;
  asio::steady_timer timer_;
  bool changed_ = false;  // since the last write
  bool busy_ = false;     // a write is due, or the gap after one runs
  bool failed_ = false;
};

}  // namespace ft757::run
