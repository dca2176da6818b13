#pragma once
// 127.0.0.1 and a port, as the tests' and the benchmark's clients connect to
// the program's network ports and as their stand-ins listen. POSIX only;
// header only, as nothing else here needs sockets.

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>

namespace ft757::support {

inline sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace ft757::support
