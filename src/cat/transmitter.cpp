#include "cat/transmitter.h"

#include <optional>

#include "cat/client_command.h"
#include "cat/port_fault.h"
#include "cat/station.h"
#include "protocol/command_decoder.h"
#include "protocol/command_text.h"

namespace ft757 {

SequenceReport Transmitter::Transmit(const Transmission& transmission) {
  SequenceReport report;
  for (const CatCommand& block : transmission.blocks) {
    const StatusTexts* texts = transmission.blocks.size() == 1 ? transmission.texts : nullptr;
    report.result = SendOne(block, transmission.source, transmission.screen, texts);
    if (!report.result.Ok()) break;
    ++report.sent;
  }
  // Answered before anything else: a message on the screen waits for a key,
  // the client does not.
  if (transmission.answer) transmission.answer(report);
  if (!report.Ok()) {
    Report(transmission.blocks[report.sent], transmission.source, transmission.screen, report.result);
  }
  return report;
}

void Transmitter::Note(std::string_view source, std::string_view text) {
  if (trace_ != nullptr) trace_->Note(line_.Device(), source, text);
}

SerialWriteResult Transmitter::Send(const CatCommand& block, std::string_view source, Station* screen,
                                    const StatusTexts* texts) {
  return Transmit({std::span<const CatCommand>(&block, 1), source, screen, texts}).result;
}

SerialWriteResult Transmitter::SendOne(const CatCommand& block, std::string_view source, Station* screen,
                                       const StatusTexts* texts) {
  // Decoded once, for the status line, the trace and the record alike.
  const BlockMeaning meaning = DecodeCommand(block);
  std::optional<StatusBefore> before;
  if (screen != nullptr) {
    before = SaveStatus(*screen);
    WriteStatusLine(*screen, texts != nullptr ? *texts : StatusTextsOf(block, meaning, screen->language));
  }
  const auto bytes = CommandBytes(block);
  Wait& wait = wait_ != nullptr ? *wait_ : direct_;
  const SerialWriteResult result = wait.Write(line_, bytes);
  if (trace_ != nullptr) trace_->Record(line_.Device(), bytes, result, source, MeaningWords(meaning));
  // The rest of a block cut before went out ahead of this one: the radio got
  // that one whole after all.
  if (result.restBefore > 0 && cut_) RecordSent(sent_, *cut_);
  if (result.restBefore > 0 || result.sent > 0) cut_.reset();
  if (result.Ok()) {
    RecordSent(sent_, meaning);
  } else {
    if (result.sent > 0) cut_ = block;
    if (before) RestoreStatus(*screen, *before);
  }
  return result;
}

void Transmitter::Report(const CatCommand& block, std::string_view source, Station* screen,
                         const SerialWriteResult& result) {
  if (screen == nullptr) {
    if (!log_) return;
    const std::string part = result.sent > 0 ? " whole (" + std::to_string(result.sent) + " of " +
                                                   std::to_string(kCommandBytes) + " bytes went out)"
                                             : "";
    log_(source, BlockWords(block) + " not sent" + part + " on " + line_.Device() + ": " + result.reason);
    return;
  }
  if (reporting_) return;
  reporting_ = true;
  try {
    ShowPortFault(*screen, result);
  } catch (...) {
    reporting_ = false;
    throw;
  }
  reporting_ = false;
}

}  // namespace ft757
