#pragma once
// The real network client that logging and digital-mode programs use
// (rigctl, as the network rig), run one request at a time as a script runs
// it, and loopback ports for it.

#include <chrono>
#include <string>
#include <vector>

#include "program_run.h"

namespace ft757::e2e {

bool RigctlInstalled();

// A loopback socket bound to `port` (0: one the system chooses) and
// listening, or -1; its port.
int ListeningSocket(int port);
int PortOf(int socket);
// A port nobody listens on now.
int FreePort();
// A socket connected to 127.0.0.1:`port`, tried again until something
// listens there (the program starting), or -1 once `patience` has gone by.
int ConnectLoopback(int port, std::chrono::milliseconds patience = std::chrono::seconds(10));

// `rigctl -m 2 -r 127.0.0.1:PORT WORD...`.
ProgramRunResult Rigctl(int port, const std::vector<std::string>& request);
// The same, tried until the program answers (it starts listening later).
ProgramRunResult RigctlOnceListening(int port, const std::vector<std::string>& request);
// `rigctl -m 4 -r 127.0.0.1:PORT WORD...`: the rig library's "FLRig" model,
// a client of the XML-RPC port.
ProgramRunResult RigctlXmlRpc(int port, const std::vector<std::string>& request);

}  // namespace ft757::e2e
