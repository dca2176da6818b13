#pragma once
// Where the record of what was sent to a port is kept across restarts, and
// that record kept: read once at the start, written whenever it changed.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kept_file.h"
#include "protocol/sent_state.h"

namespace ft757::run {

// The folder of the state files, from the environment: $STATE_DIRECTORY
// (the first of its folders; a service's StateDirectory=ft757cat sets it),
// else $XDG_STATE_HOME/ft757cat, else (on Windows) %LOCALAPPDATA%\ft757cat,
// else $HOME/.local/state/ft757cat. A relative path does not count.
// Empty when there is none.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::string StateFolder(const EnvironmentLookup& variable, bool windows);

// The file of one port in `folder`: /dev/ttyUSB0 is ttyUSB0.state, a path
// below /dev with slashes (serial/by-id/...) has them as "_", COM3 (or
// \\.\COM3) is _COM3.state, as Windows keeps COM3 for the port; any other
// character that could not be in a file name is "_" too.
std::string StateFileOf(const std::string& folder, std::string_view device);

class KeptRecord {
 public:
  KeptRecord(platform::KeptFiles& files, std::string path) : files_(files), path_(std::move(path)) {}

  // What the file holds; nothing known when it is absent or damaged.
  protocol::SentState Load();
  // Written when it differs from what the file holds; false with the reason
  // in `error` when it could not be.
  bool Save(const protocol::SentState& record, std::string& error);
  const std::string& Path() const { return path_; }

 private:
  platform::KeptFiles& files_;
  std::string path_;
  std::optional<std::string> held_;  // the text the file holds, as far as known
};

}  // namespace ft757::run
