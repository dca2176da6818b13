#pragma once
// The real network client that logging and digital-mode programs use
// (rigctl, as the network rig), run one request at a time as a script runs
// it, and loopback ports for it.

#include <optional>
#include <netinet/in.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace ft757::e2e {

bool RigctlInstalled();

// 127.0.0.1:`port`.
sockaddr_in LoopbackAddress(int port);

// A loopback socket bound to `port` (0: one the system chooses) and
// listening, or -1; its port.
int ListeningSocket(int port);
int PortOf(int socket);
// A port nobody listens on now.
int FreePort();

// `rigctl -m 2 -r 127.0.0.1:PORT WORD...`.
ProgramRunResult Rigctl(int port, const std::vector<std::string>& request);
// `rigctl -m 4 -r 127.0.0.1:PORT WORD...`: the rig library's "FLRig" model,
// a client of the XML-RPC port.
ProgramRunResult RigctlXmlRpc(int port, const std::vector<std::string>& request);
// The same, tried until the program answers (it starts listening later).
ProgramRunResult RigctlOnceListening(int port, const std::vector<std::string>& request);

// A request as a program sends it over its own socket ("F 14074000\n"),
// connecting until the program listens: the first line of the answer
// without its line end, or nothing when none came within `timeoutMs` of the
// request.
std::optional<std::string> AskRaw(int port, const std::string& request, int timeoutMs);

}  // namespace ft757::e2e
