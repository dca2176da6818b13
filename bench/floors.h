#pragma once
// The floors: programs that do next to nothing, measured exactly as the real
// program is, so that what the kernel, the scheduler, the machine and the
// measuring cost can be told from what the program costs.

#include <memory>

#include "figures.h"
#include "program_pty.h"

namespace ft757::bench {

// cat in a pseudo-terminal, echoing each key: the floor of every key.
std::unique_ptr<ProgramInPty> PseudoTerminalFloor();
// The floor with `keys` keys back to back.
Spread FloorBackToBack(int keys);

// The floor for a lone Escape: the benchmark itself, echoing each key after
// a sleep of the escape delay, which shows how late the machine wakes a
// sleeper.
std::unique_ptr<ProgramInPty> DelayedEchoFloor(int delayMs);

inline constexpr const char* kDelayedEchoOption = "--delayed-echo";

// Run as `ft757_bench --delayed-echo MS` on a terminal: raw, then each byte
// read is written back MS milliseconds later, until the input ends.
int RunDelayedEcho(int delayMs);

inline constexpr const char* kLineAnswerOption = "--answer-lines";

// Run as `ft757_bench --answer-lines PORT`: the floor of the network port,
// a bare epoll loop on 127.0.0.1:PORT that answers each line of its clients
// with "0", until it is killed.
int RunLineAnswerer(int port);

}  // namespace ft757::bench
