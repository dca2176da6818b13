#pragma once
// What the network port alone (--no-screen) says on standard error when it
// starts and when it stops, so that the journal of a service tells what is
// served and why it ended.

#include <string>
#include <vector>

namespace ft757::run {

// "serving 127.0.0.1:4532 and [::1]:4532 for /dev/ttyUSB0 (4800 8N2)": the
// addresses as bound (the XML-RPC port's after the line protocol's, as
// "XML-RPC on 127.0.0.1:12345"), the device and the line; a byte delay is
// named, the simulated radio as such.
std::string ServingLine(const std::vector<std::string>& addresses, const std::vector<std::string>& xmlRpcAddresses,
                        const std::string& device, int byteDelayMs);

// "stopped by SIGTERM", with what usually sends it.
std::string StoppedLine(int signal);

// The exit status of a run that the signal ended: 0 for the ways a service
// or an operator stops it (SIGTERM, SIGINT), 128 + the signal otherwise.
int StatusOfEndingSignal(int signal);

}  // namespace ft757::run
