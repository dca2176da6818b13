/*
 * Switches keepalive on for one socket in two steps: the portable option first, then the times
 * through what the platform offers, one ioctl on Windows and a socket option for each value
 * elsewhere.
 */
#include "net/keep_alive.h"

#ifdef _WIN32
#include <winsock2.h>
// After winsock2.h, which it needs.
#include <mstcpip.h>
#else
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace ft757 {

bool TurnOnKeepAlive(asio::ip::tcp::socket& socket, const KeepAlive& keepAlive) {
  asio::error_code error;
  socket.set_option(asio::socket_base::keep_alive(true), error);
  if (error) return false;
  const auto idle = static_cast<int>(keepAlive.idle.count());
  const auto interval = static_cast<int>(keepAlive.interval.count());
#ifdef _WIN32
  tcp_keepalive values{};
  values.onoff = 1;
  // The structure takes milliseconds where KeepAlive holds seconds: 60 becomes 60000.
  values.keepalivetime = static_cast<ULONG>(idle) * 1000;
  values.keepaliveinterval = static_cast<ULONG>(interval) * 1000;
  DWORD returned = 0;
  if (WSAIoctl(socket.native_handle(), SIO_KEEPALIVE_VALS, &values, sizeof values, nullptr, 0, &returned, nullptr,
               nullptr) != 0) {
    return false;
  }
  // The number of probes, from Windows 10 1703 on (MinGW's headers lack the
  // name); older systems keep their own 10.
  constexpr int kTcpKeepCount = 16;  // TCP_KEEPCNT
  const DWORD probes = static_cast<DWORD>(keepAlive.probes);
  // The result is left out of the return value: the idle time and the interval are in force by
  // now, whatever the system says to the count.
  setsockopt(socket.native_handle(), IPPROTO_TCP, kTcpKeepCount, reinterpret_cast<const char*>(&probes),
             sizeof probes);
  return true;
#else
  const int fd = socket.native_handle();
  bool ok = true;
#ifdef TCP_KEEPIDLE
  // The call stands before `&& ok`, so that one value refused does not keep the later ones from
  // being set.
  ok = setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle) == 0 && ok;
#endif
  ok = setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval) == 0 && ok;
  ok = setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &keepAlive.probes, sizeof keepAlive.probes) == 0 && ok;
  return ok;
#endif
}

}  // namespace ft757
