#pragma once
// The simulated radio inside the program (ft757cat --simulate): a serial line
// that goes nowhere but into the simulator's decoder and radio model, so that
// the program can be tried without a radio, a port or a second program, on
// every platform. What it received is told at the end.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/serial_line.h"
#include "sim/bounded_lines.h"
#include "sim/stream_decoder.h"

namespace ft757::sim {

// The name the line goes by in messages and in the trace.
inline constexpr const char* kSimulatedDevice = "simulated-radio";

// What the radio has received: every decoded line with the local time it
// came, the first and the last few thousand of them kept (`lines`), the rest
// counted.
class SimulatedRadio {
 public:
  explicit SimulatedRadio(platform::Clock& clock, BoundedLines lines = BoundedLines())
      : clock_(clock), lines_(std::move(lines)) {}

  void Receive(std::span<const std::uint8_t> bytes);
  bool ReceivedAnything() const { return received_; }

  // "What the simulated radio received:", the lines ("(nothing)" for none),
  // then the radio's state and the count of commands and faults, stamped
  // with the time now.
  std::string Report();

 private:
  platform::Clock& clock_;
  StreamDecoder decoder_;
  BoundedLines lines_;
  bool received_ = false;
};

// The serial line to it: every write is taken whole, at once.
class SimulatedLine : public platform::SerialLine {
 public:
  explicit SimulatedLine(SimulatedRadio& radio) : radio_(radio) {}
  platform::SerialWriteResult Write(std::span<const std::uint8_t> bytes) override;
  std::string Device() const override { return kSimulatedDevice; }

 private:
  SimulatedRadio& radio_;
};

}  // namespace ft757::sim
