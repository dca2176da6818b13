/*
 * Measures the XML-RPC port against the line protocol within one run of the program, so that both
 * face the same conditions. A frequency set over XML-RPC gives the gets a known value to return;
 * the two gets are then timed alternately, and afterwards each port is polled in turn at the same
 * rate for its CPU cost. The run ends with the quit key and a check of the exit status.
 */
#include "xmlrpc_port.h"

#include <sys/wait.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "network_clients.h"
#include "network_port.h"
#include "program_pty.h"
#include "script_keys.h"
#include "support/xmlrpc_requests.h"

namespace ft757::bench {
namespace {

// The row's text states this limit in words of its own, so the two have to be changed together.
constexpr double kGetGoalUs = 200.0;
// Six requests every 200 ms: the modem program's rate.
constexpr double kPollsPerSecond = 30.0;

// A call as the modem program's own client makes it, and the lines of the
// answer: the status line, two headers, the blank line, the declaration and
// the response.
PollRequest Call(const std::string& method, const std::string& params = "") {
  // The 6 is the number of lines to read for one answer: 1 status, 2 headers, 1 blank, 1
  // declaration and 1 response.
  return {testing::ModemRequest(method, params), 6};
}

std::string Value(const std::string& answer) {
  std::string value = testing::AnsweredValue(answer);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. An empty value is refused too, so a get that answers with an empty string counts
  // as an error.
  if (answer.rfind("HTTP/1.1 200 OK\r\n", 0) != 0 || value.empty()) {
    throw std::runtime_error("an XML-RPC answer is not a value: " + answer);
  }
  return value;
}

}  // namespace

void AddXmlRpcRows(const EndToEndOptions& options, Table& table) {
  if (options.networkRequests <= 0) return;
  if (!HelpMentions(options.binary, "--listen-xmlrpc")) {
    table.Note("9. XML-RPC port", "not measured: this build has no --listen-xmlrpc");
    return;
  }
  // Both ports are picked before the program starts, because it takes them on its command line.
  const int linePort = FreeLoopbackPort();
  const int xmlRpcPort = FreeLoopbackPort();
  ProgramInPty program(options.binary, {"--listen", "127.0.0.1:" + std::to_string(linePort), "--listen-xmlrpc",
                                        "127.0.0.1:" + std::to_string(xmlRpcPort)});
  program.AwaitFirstFrame();
  {
    // This scope ends both clients before the polling below, so their connections play no part in
    // the CPU figures.
    NetworkClient line(linePort);
    NetworkClient xmlRpc(xmlRpcPort);
    const PollRequest set = Call("rig.set_vfo", testing::OneParam("<double>7074000</double>"));
    ExpectAnswer("rig.set_vfo", Value(xmlRpc.Ask(set.request, set.lines)), "<i4>0</i4>");
    std::vector<std::uint8_t> bytes;
    // Waits for the six bytes of the set's command, so that they are not taken for output of the
    // gets when OutputPending is checked after the loop.
    program.AwaitPort(6, bytes);

    // The two gets in turn, each on its own connection kept open.
    const PollRequest get = Call("rig.get_vfo");
    std::vector<double> getVfoUs;
    std::vector<double> fUs;
    for (int k = 0; k < options.networkRequests; ++k) {
      Clock::time_point start = Clock::now();
      const std::string vfo = xmlRpc.Ask(get.request, get.lines);
      // The clock stops before the answer is examined, so parsing and comparing it stay out of the
      // figure; f is timed the same way.
      getVfoUs.push_back(MicrosecondsBetween(start, Clock::now()));
      ExpectAnswer("rig.get_vfo", Value(vfo), "7074000");
      start = Clock::now();
      const std::string f = line.Ask("f\n", 1);
      fUs.push_back(MicrosecondsBetween(start, Clock::now()));
      ExpectAnswer("f", f, "7074000\n");
    }
    if (program.OutputPending()) throw std::runtime_error("a get wrote to the screen or the port");
    const Spread vfo = SpreadOf(getVfoUs);
    const Spread f = SpreadOf(fUs);
    table.Add("9. XML-RPC: rig.get_vfo to its answer over one persistent connection (loopback, the screen at the menu "
              "bar)",
              SpreadText(vfo), TailName(vfo) + " < 200 µs", Tail(vfo) < kGetGoalUs);
    table.Note("9. Beside it in the same run: f on --listen, in turn with it", SpreadText(f));
  }

  // A client polling as the modem program does, then a line-protocol client
  // at the same rate, the screen idle.
  const double seconds = options.idleSeconds;
  const std::vector<PollRequest> methods = {Call("rig.get_vfo"), Call("rig.get_mode"),  Call("rig.get_bw"),
                                            Call("rig.get_AB"),  Call("rig.get_split"), Call("rig.get_ptt")};
  const PollCost xmlRpcPoll = Poll(xmlRpcPort, program.Watch(), seconds, kPollsPerSecond, true, methods);
  // Each number is the count of lines in that answer. f and m come twice to make six requests, as
  // many as there are methods above; six every 0.2 s make the 30 a second.
  const std::vector<PollRequest> requests = {{"f\n", 1}, {"m\n", 2}, {"v\n", 1}, {"s\n", 2}, {"f\n", 1}, {"m\n", 2}};
  const PollCost linePoll = Poll(linePort, program.Watch(), seconds, kPollsPerSecond, true, requests);
  // The limit is relative: if the line protocol costs 10 ms per minute, XML-RPC must stay below
  // 20. A line cost measured as 0 fails the row, since the comparison is strict.
  table.Add("9. XML-RPC: CPU while one client polls six methods every 200 ms (rig.get_vfo, get_mode, get_bw, get_AB, "
            "get_split, get_ptt), the screen idle",
            PollText(xmlRpcPoll, seconds),
            "< 2 x the line protocol at the same rate (" + Fixed(linePoll.cpuMsPerMinute, 2) + " ms per minute)",
            xmlRpcPoll.cpuMsPerMinute < 2 * linePoll.cpuMsPerMinute);
  table.Note("9. Beside it in the same run: one client polling --listen six requests every 200 ms (f, m, v, s, f, m)",
             PollText(linePoll, seconds));

  // The rows are already in the table here, yet an end by signal or a nonzero status still makes
  // the call throw.
  program.Send("Q");
  long peakKib = 0;
  int status = 0;
  program.AwaitExit(peakKib, status);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the program did not end cleanly");
}

}  // namespace ft757::bench
