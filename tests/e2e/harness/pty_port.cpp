/*
 * Drives the master side of a pseudo-terminal as the radio would and inspects the slave side for
 * line state. Incoming bytes gather in received_ for the object's whole life, so each count or
 * comparison covers everything since construction.
 */
#include "pty_port.h"

#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace ft757::e2e {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("pseudo-terminal: " + what + ": " + std::strerror(errno));
}

}  // namespace

PtyPort::PtyPort() : pair_(support::PtyOptions{.nonBlocking = true}) {}

bool PtyPort::WaitReadable(int timeoutMs) { return pair_.WaitReadable(timeoutMs); }

// Returns a reference to the growing buffer, which later calls append to; copy it to keep a
// snapshot.
const std::vector<std::uint8_t>& PtyPort::Received() {
  pair_.ReadNow(received_);
  return received_;
}

const std::vector<std::uint8_t>& PtyPort::ReceivedOnce(std::size_t count) {
  using namespace std::chrono_literals;
  for (auto deadline = std::chrono::steady_clock::now() + 5s;
       Received().size() < count && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(10ms);
  }
  std::this_thread::sleep_for(50ms);
  return Received();
}

void PtyPort::Send(const std::vector<std::uint8_t>& bytes) {
  pair_.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void PtyPort::Stall() {
  // Issued on the slave, this suspends output from the program towards the master, not the other
  // direction.
  if (tcflow(pair_.Slave(), TCOOFF) != 0) Fail("tcflow on " + SlavePath());
}

void PtyPort::Unstall() { tcflow(pair_.Slave(), TCOON); }

bool PtyPort::HeldExclusively() const {
  int exclusive = 0;
  if (ioctl(pair_.Slave(), TIOCGEXCL, &exclusive) != 0) Fail("TIOCGEXCL on " + SlavePath());
  return exclusive != 0;
}

}  // namespace ft757::e2e
