#pragma once
// A device name with a pseudo-terminal behind it that a test can pull out
// and plug in again, as a user does with a USB adapter.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pty_port.h"

namespace ft757::e2e {

class PluggablePort {
 public:
  // Throws std::runtime_error when the name or the terminal cannot be made.
  PluggablePort();
  ~PluggablePort();
  PluggablePort(const PluggablePort&) = delete;
  PluggablePort& operator=(const PluggablePort&) = delete;

  // A new pseudo-terminal behind the name.
  void Plug();
  // The pseudo-terminal closes on both ends and the name goes away.
  void Pull();

  const std::string& Path() const { return path_; }
  // The folder the name is in: the port's name relative to it is ttyUSB0.
  const std::string& Directory() const { return directory_; }
  PtyPort& Plugged() { return *pty_; }

  // Waits until `expected` has arrived on the plugged-in terminal.
  ::testing::AssertionResult Receives(const std::vector<std::uint8_t>& expected);

 private:
  std::string directory_;
  std::string path_;
  std::unique_ptr<PtyPort> pty_;
};

}  // namespace ft757::e2e
