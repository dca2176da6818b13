/*
 * Spaces out the writes of a changing record with one timer. Changed starts a zero-length wait,
 * its handler writes and starts the gap, and the gap's end begins again if changed_ was set
 * meanwhile; until then busy_ keeps further changes from restarting the timer.
 */
#include "run/record_keeping.h"

#include <utility>

namespace ft757::run {

RecordKeeping::RecordKeeping(asio::io_context& io, KeptRecord& file, const protocol::SentState& record,
                             std::function<void(const std::string&)> log, std::chrono::milliseconds gap)
    : file_(file), record_(record), log_(std::move(log)), gap_(gap), timer_(io) {}

void RecordKeeping::Changed() {
  changed_ = true;
  if (busy_) return;
  busy_ = true;
  // A turn of the loop later, behind the answers already on their way.
  timer_.expires_after(std::chrono::milliseconds(0));
  timer_.async_wait([this](const asio::error_code& error) {
    // Cancelling the timer still runs the handler, with an error; returning here keeps it off
    // members that may be gone.
    if (error) return;
    Write();
    Hold();
  });
}

void RecordKeeping::Hold() {
  timer_.expires_after(gap_);
  timer_.async_wait([this](const asio::error_code& error) {
    if (error) return;
    busy_ = false;
    if (changed_) Changed();
  });
}

void RecordKeeping::Finish() {
  timer_.cancel();
  busy_ = false;
  if (changed_) Write();
}

void RecordKeeping::Write() {
  changed_ = false;
  std::string error;
  if (file_.Save(record_, error)) {
    failed_ = false;
    return;
  }
  if (!failed_ && log_) log_("what was sent could not be kept in " + file_.Path() + ": " + error);
  failed_ = true;
}

}  // namespace ft757::run
