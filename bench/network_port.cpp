/*
 * Measures a running program's network port from the client's side and turns the figures into
 * table rows. AddNetworkRows drives one process through gets, sets, split sets, polling and key
 * presses, checking answers, port bytes and the exit status on the way. The phases share that
 * process and what it was last sent, so their order matters: the first gets expect 0 because no
 * frequency has been set yet. The measured rows are added only after a clean exit, so a failed
 * check throws before any of them is in the table.
 */
#include "network_port.h"

#include <sys/wait.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "floors.h"
#include "network_clients.h"
#include "program_pty.h"
#include "protocol/cat_command.h"
#include "protocol/command_words.h"
#include "script_keys.h"
#include "support/pipe.h"
#include "support/spawned_process.h"

namespace ft757::bench {
namespace {

// The row texts below spell these goals and rates out by hand (200 µs, five requests a second, 16
// clients), so a change here needs the same change there.
constexpr double kGetGoalUs = 200.0;
constexpr double kSetGoalUs = 1000.0;
constexpr double kSplitSetGoalUs = 3000.0;  // three sets' worth
constexpr double kPollCpuGoalMsPerMinute = 50.0;
constexpr double kLoadedKeyMarginUs = 1000.0;
constexpr int kCrowd = 16;
constexpr double kCrowdPerSecond = 10.0;  // requests a second, each client
constexpr double kPollerPerSecond = 5.0;

std::vector<std::uint8_t> BlockOf(const std::string& word) {
  const protocol::WordCommand command = protocol::ReadCommandWord(word);
  if (!command.Ok()) throw std::runtime_error("the benchmark's word " + word + ": " + command.error);
  const auto bytes = protocol::CommandBytes(command.command);
  return {bytes.begin(), bytes.end()};
}

// Keys at typing pace in the mode list, Down and Up in turn, so that every
// key moves the highlight; their answers on the screen.
std::vector<double> PacedListKeys(ProgramInPty& program, int keys, std::chrono::milliseconds pace) {
  std::vector<double> screenUs;
  auto next = Clock::now();
  for (int k = 0; k < keys; ++k) {
    std::this_thread::sleep_until(next);
    // Counted from the moment of waking, not from the previous due time, so a late key is not
    // followed by a burst to catch up. After an answer slower than the pace, the next key goes out
    // at once.
    next = Clock::now() + pace;
    const Response response = program.Press(k % 2 == 0 ? Down().bytes : Up().bytes);
    // Press does not insist on output when it waits for a key, so a key without effect would
    // otherwise pass as a fast answer.
    if (response.terminalBytes == 0) throw std::runtime_error("a key in the mode list changed nothing on the screen");
    screenUs.push_back(response.screenUs);
  }
  return screenUs;
}

// The same against a bare epoll loop that answers every line (the benchmark
// itself): what the kernel and the machine cost.
PollCost PollFloor(double seconds) {
  const int port = FreeLoopbackPort();
  support::SpawnOptions options;
  // Starts the benchmark's own executable again, with the option that makes it the answering loop.
  options.argv = {"/proc/self/exe", kLineAnswerOption, std::to_string(port)};
  options.in = support::Stream::Null();
  support::SpawnedProcess answerer(options);
  const ProcessWatch watch(answerer.Pid());
  return Poll(port, watch, seconds, kPollerPerSecond, false);
}

// Until the program waits again with everything it wrote read here.
void Settle(ProgramInPty& program) {
  const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    // The counters are read before the drain and again after the look at the wait, so a write in
    // between makes them differ and the loop goes round again. Port bytes drained here are kept
    // for the next Press, where AwaitPort does not look, so expected blocks must be taken before
    // Settle is called.
    const IoCounts before = program.Watch().Io();
    const bool wrote = program.OutputPending();
    if (!wrote && program.Watch().WaitingForKey() && program.Watch().Io() == before) return;
    if (Clock::now() > end) throw std::runtime_error("the program did not come back to its wait within 10 s");
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

}  // namespace

bool HelpMentions(const std::string& binary, const std::string& option) {
  support::Pipe output;
  support::SpawnOptions options;
  options.argv = {binary, "--help"};
  options.in = support::Stream::Null();
  options.out = support::Stream::Descriptor(output.WriteEnd());
  options.err = support::Stream::Null();
  support::SpawnedProcess help(options);
  // While this copy is open, reading cannot reach the end of the pipe. The read comes before the
  // wait because a help text larger than the pipe holds would otherwise block the program.
  output.CloseWriteEnd();
  const std::string text = output.ReadToEnd();
  help.Wait();
  return text.find(option) != std::string::npos;
}

void AddNetworkRows(const EndToEndOptions& options, Table& table) {
  if (options.networkRequests <= 0) return;
  if (!HelpMentions(options.binary, "--listen")) {
    table.Note("8. Network port", "not measured: this build has no --listen");
    return;
  }
  const int port = FreeLoopbackPort();
  ProgramInPty program(options.binary, {"--listen", "127.0.0.1:" + std::to_string(port)});
  program.AwaitFirstFrame();
  // Held by pointer so that the connection can be dropped before the crowd starts; the reference
  // below must not be used after that reset.
  auto owned = std::make_unique<NetworkClient>(port);
  NetworkClient& client = *owned;

  // A get, answered from what was sent: nothing yet.
  std::vector<double> getUs;
  client.Ask("f\n", 1);
  for (int k = 0; k < options.networkRequests; ++k) {
    const Clock::time_point start = Clock::now();
    const std::string answer = client.Ask("f\n", 1);
    getUs.push_back(MicrosecondsBetween(start, Clock::now()));
    ExpectAnswer("f", answer, "0\n");
  }
  if (program.OutputPending()) throw std::runtime_error("a get wrote to the screen or the port");

  // A set, to its sixth byte on the port; then its answer, and the status
  // line drawn, before the next.
  const std::vector<std::uint8_t> blocks[] = {BlockOf("14.074"), BlockOf("7.074")};
  const char* requests[] = {"F 14074000\n", "F 7074000.000000\n"};
  std::vector<double> setUs;
  for (int k = 0; k < options.networkRequests; ++k) {
    std::vector<std::uint8_t> bytes;
    const Clock::time_point start = Clock::now();
    client.Send(requests[k % 2]);
    // The time is that of the wake that found the sixth byte, so the answer and the redraw awaited
    // below are not in the figure.
    const Clock::time_point sixth = program.AwaitPort(6, bytes);
    setUs.push_back(MicrosecondsBetween(start, sixth));
    if (bytes != blocks[k % 2]) throw std::runtime_error("a frequency request sent other bytes than its block");
    ExpectAnswer(requests[k % 2], client.Receive(1), "RPRT 0\n");
    Settle(program);
  }
  ExpectAnswer("f", client.Ask("f\n", 1), "7074000\n");

  // A split frequency: VFO B, the frequency, VFO A, answered once the last
  // of the three is out; from the request to its answer.
  const std::vector<std::uint8_t> vfoB = BlockOf("vfo-b");
  const std::vector<std::uint8_t> vfoA = BlockOf("vfo-a");
  const std::vector<std::uint8_t> splitFrequencies[] = {BlockOf("21.0725"), BlockOf("14.0745")};
  const char* splitRequests[] = {"I 21072500\n", "I 14074500.000000\n"};
  std::vector<double> splitUs;
  for (int k = 0; k < options.networkRequests; ++k) {
    const Clock::time_point start = Clock::now();
    client.Send(splitRequests[k % 2]);
    ExpectAnswer(splitRequests[k % 2], client.Receive(1), "RPRT 0\n");
    splitUs.push_back(MicrosecondsBetween(start, Clock::now()));
    std::vector<std::uint8_t> bytes;
    // The clock has already stopped; the blocks stay on the port until they are read here, three
    // of six bytes making 18.
    program.AwaitPort(18, bytes);
    std::vector<std::uint8_t> wanted = vfoB;
    wanted.insert(wanted.end(), splitFrequencies[k % 2].begin(), splitFrequencies[k % 2].end());
    wanted.insert(wanted.end(), vfoA.begin(), vfoA.end());
    if (bytes != wanted) throw std::runtime_error("a split frequency request sent other bytes than its three blocks");
    Settle(program);
  }
  ExpectAnswer("i", client.Ask("i\n", 1), "14074500\n");

  // One client polling as a digital-mode program does, the screen idle.
  Settle(program);
  const double pollSeconds = options.idleSeconds;
  const PollCost polling = Poll(port, program.Watch(), pollSeconds, kPollerPerSecond, true);
  const PollCost floor = PollFloor(pollSeconds);

  // Keys in a list at typing pace, first with no client polling, then with
  // sixteen, all the clients the program serves: the others gone first.
  owned.reset();
  // Gives the program time to notice the closed connection, whose place the crowd needs.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The list opened here stays open until the Escape below, so both key runs work on the same
  // screen.
  program.Press(Typed('B').bytes);
  const std::chrono::milliseconds pace(options.paceMs);
  const Spread alone = SpreadOf(PacedListKeys(program, options.pacedCommands, pace));
  Spread loaded;
  long long crowdAnswers = 0;
  double crowdSeconds = 0;
  {
    PollingCrowd crowd(port, kCrowd, kCrowdPerSecond);
    crowd.Start();
    // Started after the crowd and read before it stops, so the rate is taken over the key run; at
    // full pace it would be 16 x 10 = 160 answers a second.
    const Clock::time_point start = Clock::now();
    loaded = SpreadOf(PacedListKeys(program, options.pacedCommands, pace));
    crowdSeconds = MicrosecondsBetween(start, Clock::now()) / 1e6;
    crowd.Stop();
    if (!crowd.Fault().empty()) throw std::runtime_error("a polling client: " + crowd.Fault());
    crowdAnswers = crowd.Answered();
  }
  program.Press(Escape().bytes);
  // Sent without waiting, because a program that quits does not return to the key wait that Press
  // looks for.
  program.Send("Q");
  long peakKib = 0;
  int status = 0;
  program.AwaitExit(peakKib, status);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the program did not end cleanly");

  const Spread get = SpreadOf(getUs);
  table.Add("8. Network: f to its answer, back to back (loopback, one client, the screen at the menu bar)",
            SpreadText(get), TailName(get) + " < 200 µs", Tail(get) < kGetGoalUs);
  const Spread set = SpreadOf(setUs);
  table.Add("8. Network: F to the sixth byte on the port (a pseudo-terminal with no baud rate)", SpreadText(set),
            TailName(set) + " < 1 ms, the program's share; the line adds 13.75 ms", Tail(set) < kSetGoalUs);
  const Spread split = SpreadOf(splitUs);
  table.Add("8. Network: I (three blocks: VFO B, the frequency, VFO A) to its answer (a pseudo-terminal with no "
            "baud rate)",
            SpreadText(split), TailName(split) + " < 3 ms, the program's share; the line adds 3 x 13.75 ms",
            Tail(split) < kSplitSetGoalUs);
  table.Add("8. Network: CPU while one client polls five requests a second (f, m, v, s), the screen idle",
            PollText(polling, pollSeconds), "< 50 ms per minute", polling.cpuMsPerMinute < kPollCpuGoalMsPerMinute);
  table.Note("8. Floor: the same polling answered by a bare epoll loop (the benchmark itself)",
             PollText(floor, pollSeconds));
  table.Note("8. Key to screen in a list, typing pace, no client", SpreadText(alone));
  // Judged against the figure without clients from the same process, not against a fixed goal: a
  // tail of 400 µs alone allows up to 1400 µs under load.
  table.Add("8. Key to screen in a list, typing pace, while 16 clients poll ten requests a second each",
            SpreadText(loaded) + "; " + Fixed(static_cast<double>(crowdAnswers) / crowdSeconds, 0) +
                " requests answered a second",
            TailName(loaded) + " within 1 ms of the same keys with no client (" + Us(Tail(alone)) + ")",
            Tail(loaded) <= Tail(alone) + kLoadedKeyMarginUs);
}

}  // namespace ft757::bench
