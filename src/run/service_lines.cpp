/*
 * Builds the start and stop lines as text and maps an ending signal to an exit status; nothing
 * here writes output or keeps state.
 */
#include "run/service_lines.h"

#include <csignal>

#include "platform/escaped_text.h"
#include "run/messages.h"
#include "sim/simulated_radio.h"

namespace ft757::run {
namespace {

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With three items, i = 1 adds ", " and i = 2, the last, adds " and "; an empty list gives "".
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

std::string ServingLine(const std::vector<std::string>& addresses, const std::vector<std::string>& xmlRpcAddresses,
                        const std::string& device, int byteDelayMs) {
  std::string text = "serving " + Listed(addresses);
  // With no line-protocol addresses Listed added nothing, so the leading comma is dropped:
  // "serving XML-RPC on ...".
  if (!xmlRpcAddresses.empty()) text += (addresses.empty() ? "XML-RPC on " : ", XML-RPC on ") + Listed(xmlRpcAddresses);
  // Returns before the line settings and the byte delay, which are told for a real port only.
  if (device == sim::kSimulatedDevice) return text + " for the simulated radio";
  text += " for " + platform::EscapeControls(device) + " (4800 8N2";
  if (byteDelayMs > 0) text += ", " + std::to_string(byteDelayMs) + " ms after each byte";
  return text + ")";
}

std::string StoppedLine(int signal) {
  switch (signal) {
    case SIGTERM: return "stopped by SIGTERM (systemctl stop, or kill)";
    case SIGINT: return "stopped by SIGINT (Ctrl-C)";
#ifdef SIGHUP
    case SIGHUP: return "stopped by SIGHUP (the terminal hung up)";
#endif
#ifdef SIGQUIT
    case SIGQUIT: return "stopped by SIGQUIT (Ctrl-\\)";
#else
    // The console's own endings, as the signals whose statuses they take.
    case 1: return "stopped: the console was closed, or the user logged off";
#endif
    default: return "stopped by signal " + std::to_string(signal);
  }
}

// SIGHUP, number 1, gives 129; SIGTERM and SIGINT give kExitDone instead of 143 and 130.
int StatusOfEndingSignal(int signal) { return signal == SIGTERM || signal == SIGINT ? kExitDone : 128 + signal; }

}  // namespace ft757::run
