#include "run/state_file.h"

#include "protocol/sent_state_text.h"

namespace ft757::run {
namespace {

constexpr const char* kFolderName = "ft757cat";
// Far more than a record: anything longer is not one.
constexpr std::size_t kLongestFile = 4096;

bool IsAbsolute(std::string_view path, bool windows) {
  if (path.starts_with('/')) return true;
  if (!windows) return false;
  const bool drive = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                     path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  return drive || path.starts_with("\\\\");
}

// With the folder's own separator: a Windows path written with
// backslashes goes on with them.
std::string Joined(std::string folder, std::string_view name) {
  const bool backslashes = folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos;
  if (!folder.ends_with('/') && !folder.ends_with('\\')) folder += backslashes ? '\\' : '/';
  return folder.append(name);
}

// CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9, in any case.
bool IsDeviceName(std::string_view name) {
  std::string upper;
  for (const char ch : name) upper += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
         upper[3] <= '9';
}

}  // namespace

std::string StateFolder(const EnvironmentLookup& variable, bool windows) {
  if (const std::optional<std::string> service = variable("STATE_DIRECTORY")) {
    // Several StateDirectory= folders come separated by colons.
    const std::string first = windows ? *service : service->substr(0, service->find(':'));
    if (IsAbsolute(first, windows)) return first;
  }
  if (const std::optional<std::string> xdg = variable("XDG_STATE_HOME"); xdg && IsAbsolute(*xdg, windows)) {
    return Joined(*xdg, kFolderName);
  }
  // Windows keeps a user's own state in the local application data.
  if (windows) {
    if (const std::optional<std::string> local = variable("LOCALAPPDATA"); local && IsAbsolute(*local, windows)) {
      return Joined(*local, kFolderName);
    }
  }
  if (const std::optional<std::string> home = variable("HOME"); home && IsAbsolute(*home, windows)) {
    return Joined(Joined(*home, ".local/state"), kFolderName);
  }
  return "";
}

std::string StateFileOf(const std::string& folder, std::string_view device) {
  for (const std::string_view prefix : {"/dev/", "\\\\.\\"}) {
    if (device.starts_with(prefix)) {
      device.remove_prefix(prefix.size());
      break;
    }
  }
  std::string name;
  for (const char ch : device) {
    const bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                       ch == '_' || ch == '.';
    name += plain ? ch : '_';
  }
  // Never a hidden file, nor "." or "..", nor a name Windows keeps for a
  // device whatever follows it (COM3.state is the port COM3 itself).
  if (name.empty() || name.front() == '.' || IsDeviceName(name)) name.insert(name.begin(), '_');
  return Joined(folder, name + ".state");
}

protocol::SentState KeptRecord::Load() {
  const std::optional<std::string> text = files_.Read(path_, kLongestFile);
  if (!text) return {};
  const std::optional<protocol::SentState> record = protocol::ReadSentStateText(*text);
  if (!record) return {};
  held_ = *text;
  return *record;
}

bool KeptRecord::Save(const protocol::SentState& record, std::string& error) {
  std::string text = protocol::SentStateText(record);
  if (held_ == text) return true;
  if (!files_.Replace(path_, text, error)) return false;
  held_ = std::move(text);
  return true;
}

}  // namespace ft757::run
