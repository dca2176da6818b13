/*
 * Keeps a fixed symlink name in a private temporary folder while the pseudo-terminal behind it
 * comes and goes. The constructor makes the folder and plugs in; Pull and Plug can then alternate,
 * and Receives polls whichever terminal is current.
 */
#include "pluggable_port.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace ft757::e2e {

using namespace std::chrono_literals;

PluggablePort::PluggablePort() {
  char directoryTemplate[] = "/tmp/ft757-e2e-port-XXXXXX";
  if (mkdtemp(directoryTemplate) == nullptr) throw std::runtime_error("mkdtemp failed");
  directory_ = directoryTemplate;
  path_ = directory_ + "/ttyUSB0";
  Plug();
}

PluggablePort::~PluggablePort() {
  unlink(path_.c_str());
  rmdir(directory_.c_str());
}

void PluggablePort::Plug() {
  pty_ = std::make_unique<PtyPort>();
  // symlink fails on an existing name, so the old link goes first; this also lets Plug replace a
  // terminal without a Pull.
  unlink(path_.c_str());
  if (symlink(pty_->SlavePath().c_str(), path_.c_str()) != 0) throw std::runtime_error("symlink failed");
}

// Leaves pty_ null, so Plugged and Receives need a Plug before they are called again.
void PluggablePort::Pull() {
  pty_.reset();
  unlink(path_.c_str());
}

::testing::AssertionResult PluggablePort::Receives(const std::vector<std::uint8_t>& expected) {
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (pty_->Received() != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  if (pty_->Received() == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(pty_->Received()) << " arrived, not "
                                       << ::testing::PrintToString(expected);
}

}  // namespace ft757::e2e
