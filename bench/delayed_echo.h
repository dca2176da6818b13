#pragma once
// The floor for a lone Escape: a program that echoes each byte after a
// sleep as long as the escape delay, so the machine's own lateness in waking
// a sleeper can be told from the program's.

namespace ft757::bench {

inline constexpr const char* kDelayedEchoOption = "--delayed-echo";

// Run as `ft757_bench --delayed-echo MS` on a terminal: raw, then each byte
// read is written back MS milliseconds later, until the input ends.
int RunDelayedEcho(int delayMs);

}  // namespace ft757::bench
