/*
 * Sends blocks in order and stops at the first that fails. Transmit runs SendOne for each block,
 * answers the caller, reports a failure and last tells of a changed record; Send takes the same
 * path with a single block. SendOne keeps the record in `sent_` in step with the line, and
 * remembers in `cut_` a block that went out only in part, because a later write may still complete
 * it.
 */
#include "cat/transmitter.h"

#include <optional>

#include "cat/client_command.h"
#include "cat/port_fault.h"
#include "cat/station.h"
#include "protocol/command_decoder.h"
#include "protocol/command_text.h"

namespace ft757::cat {
namespace {

// The blocks in words, one after the other: "VFO B, FREQ 21.07250 MHz".
std::string WordsOf(std::span<const protocol::CatCommand> blocks) {
  std::string words;
  for (const protocol::CatCommand& block : blocks) words += (words.empty() ? "" : ", ") + protocol::BlockWords(block);
  return words;
}

}  // namespace

SequenceReport Transmitter::Transmit(const Transmission& transmission) {
  const protocol::SentState before = sent_;
  SequenceReport report;
  for (const protocol::CatCommand& block : transmission.blocks) {
    // One set of texts describes one block; in a sequence SendOne makes the texts of each block
    // from the block itself.
    const StatusTexts* texts = transmission.blocks.size() == 1 ? transmission.texts : nullptr;
    report.result = SendOne(block, transmission.source, transmission.screen, texts, transmission.modeName);
    if (!report.result.Ok()) break;
    ++report.sent;
  }
  // Answered before anything else: a message on the screen waits for a key,
  // the client does not.
  if (transmission.answer) transmission.answer(report);
  if (!report.Ok()) Report(transmission, report);
  // Compared with the copy taken at the start: sending again what the record already holds calls
  // nobody, while a failed sequence still calls if an earlier block changed the record.
  if (changed_ && !(sent_ == before)) changed_();
  return report;
}

void Transmitter::Note(std::string_view source, std::string_view text) {
  if (trace_ != nullptr) trace_->Note(line_.Device(), source, text);
}

platform::SerialWriteResult Transmitter::Send(const protocol::CatCommand& block, std::string_view source,
                                              Station* screen, const StatusTexts* texts) {
  return Transmit({std::span<const protocol::CatCommand>(&block, 1), source, screen, texts}).result;
}

platform::SerialWriteResult Transmitter::SendOne(const protocol::CatCommand& block, std::string_view source,
                                                 Station* screen, const StatusTexts* texts, std::string_view modeName) {
  // Decoded once, for the status line, the trace and the record alike.
  const protocol::BlockMeaning meaning = protocol::DecodeCommand(block);
  std::optional<StatusBefore> before;
  if (screen != nullptr) {
    before = SaveStatus(*screen);
    WriteStatusLine(*screen, texts != nullptr ? *texts : StatusTextsOf(block, meaning, screen->language));
  }
  const auto bytes = protocol::CommandBytes(block);
  platform::Wait& wait = wait_ != nullptr ? *wait_ : direct_;
  const platform::SerialWriteResult result = wait.Write(line_, bytes);
  if (trace_ != nullptr) trace_->Record(line_.Device(), bytes, result, source, protocol::MeaningWords(meaning));
  // The rest of a block cut before went out ahead of this one: the radio got
  // that one whole after all.
  if (result.restBefore > 0 && cut_) protocol::RecordSent(sent_, *cut_, cutModeName_);
  // Either way the old block is settled: completed and recorded above, or followed by bytes of
  // this one and dropped. This has to come before the failure branch, which may store this block
  // as the new cut one.
  if (result.restBefore > 0 || result.sent > 0) cut_.reset();
  if (result.Ok()) {
    protocol::RecordSent(sent_, meaning, modeName);
  } else {
    // With 2 of 6 bytes out, the block is kept so that it can be recorded once its rest has gone;
    // with 0 out there is nothing to complete.
    if (result.sent > 0) {
      cut_ = block;
      cutModeName_ = std::string(modeName);
    }
    // Done before Transmit reports the failure, so the message opens over the old status line.
    // `before` holds a value only when there is a screen.
    if (before) RestoreStatus(*screen, *before);
  }
  return result;
}

void Transmitter::Report(const Transmission& transmission, const SequenceReport& report) {
  Station* screen = transmission.screen;
  const platform::SerialWriteResult& result = report.result;
  if (screen == nullptr) {
    if (!log_) return;
    const std::string part = result.sent > 0 ? " whole (" + std::to_string(result.sent) + " of " +
                                                   std::to_string(protocol::kCommandBytes) + " bytes went out)"
                                             : "";
    // `sent` counts the whole blocks, so it is also the index of the failed one: when the second
    // of three fails it is 1, with one block before it and one left after.
    std::string line = protocol::BlockWords(transmission.blocks[report.sent]) + " not sent" + part + " on " +
                       line_.Device() + ": " + result.reason;
    // Of a sequence, which blocks went out before it and which were left.
    if (transmission.blocks.size() > 1) {
      const std::string before = WordsOf(transmission.blocks.first(report.sent));
      const std::string after = WordsOf(transmission.blocks.subspan(report.sent + 1));
      if (!before.empty()) line = before + " went out, then " + line;
      if (!after.empty()) line += "; " + after + " not sent either";
    }
    log_(transmission.source, line);
    return;
  }
  if (reporting_) return;
  reporting_ = true;
  try {
    ShowPortFault(*screen, result);
  } catch (...) {
    // Cleared on an exception too, or no later failure would be shown on the screen.
    reporting_ = false;
    throw;
  }
  reporting_ = false;
}

}  // namespace ft757::cat
