/*
 * Cuts a line into requests in one pass from left to right, with no way back. The line is checked
 * for printable bytes, split at blanks, and each word is then eaten from its front: a prefix, a
 * letter or long name, then the values the table grants that request. Values are only collected
 * here, not judged, so a request may come out with fewer than it needs.
 */
#include "net/request_line.h"

#include "net/request_values.h"

namespace ft757::net {
namespace {

struct RequestName {
  char shortName;  // 0: the long form only
  std::string_view longName;
  RequestKind kind;
  std::size_t values = 0;   // the words it takes at most
  bool mayNameVfo = false;  // a get that may be given a VFO's name
};

// Letters are matched by case: F sets, f gets. A row holds one letter, so quit has two rows.
constexpr RequestName kRequests[] = {
    {'F', "set_freq", RequestKind::kSetFrequency, 1},
    {'f', "get_freq", RequestKind::kGetFrequency, 0, true},
    {'M', "set_mode", RequestKind::kSetMode, 2},
    {'m', "get_mode", RequestKind::kGetMode, 0, true},
    {'V', "set_vfo", RequestKind::kSetVfo, 1},
    {'v', "get_vfo", RequestKind::kGetVfo},
    {'S', "set_split_vfo", RequestKind::kSetSplit, 2},
    {'s', "get_split_vfo", RequestKind::kGetSplit},
    {'I', "set_split_freq", RequestKind::kSetSplitFrequency, 1},
    {'i', "get_split_freq", RequestKind::kGetSplitFrequency},
    {'X', "set_split_mode", RequestKind::kSetSplitMode, 2},
    {'x', "get_split_mode", RequestKind::kGetSplitMode},
    {'G', "vfo_op", RequestKind::kVfoOperation, 1},
    {'T', "set_ptt", RequestKind::kSetPtt, 1},
    {'t', "get_ptt", RequestKind::kGetPtt},
    {0, "chk_vfo", RequestKind::kCheckVfo},
    {0, "dump_state", RequestKind::kDumpState},
    {0, "get_powerstat", RequestKind::kGetPowerStatus},
    {0, "get_lock_mode", RequestKind::kGetLockMode},
    {'q', "quit", RequestKind::kQuit},
    {'Q', "quit", RequestKind::kQuit},
};

const RequestName* FindShort(char letter) {
  for (const RequestName& name : kRequests) {
    if (name.shortName != 0 && name.shortName == letter) return &name;
  }
  return nullptr;
}

const RequestName* FindLong(std::string_view name) {
  for (const RequestName& request : kRequests) {
    if (request.longName == name) return &request;
  }
  return nullptr;
}

// The words are views into the line, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// Where char is signed, bytes from 0x80 up are negative and fail the first test; elsewhere they
// fail the second. A tab fails as well.
bool Printable(std::string_view line) {
  for (char ch : line) {
    if (ch < 0x20 || ch > 0x7E) return false;
  }
  return true;
}

bool IsPrefix(char ch) { return ch == '+' || ch == ';' || ch == '|'; }

}  // namespace

std::vector<Request> SplitRequests(std::string_view line) {
  if (!Printable(line)) {
    Request unreadable;
    unreadable.kind = RequestKind::kUnreadable;
    return {unreadable};
  }
  const std::vector<std::string_view> words = Words(line);
  std::vector<Request> requests;
  std::size_t next = 0;  // the next word not yet taken
  while (next < words.size()) {
    std::string_view word = words[next++];
    while (!word.empty()) {
      // A fresh request each time round, so a prefix counts for one request only: in "+fm" just f
      // is extended.
      Request request;
      if (IsPrefix(word[0])) {
        request.extended = true;
        request.separator = word[0] == '+' ? '\n' : word[0];
        word.remove_prefix(1);
      }
      // A prefix alone in its word leaves nothing to look up and ends as an unknown request with
      // an empty name.
      const RequestName* name = nullptr;
      if (!word.empty() && word[0] == '\\') {
        name = FindLong(word.substr(1));
        if (name != nullptr) word = {};
      } else if (!word.empty()) {
        name = FindShort(word[0]);
        if (name != nullptr) word.remove_prefix(1);
      }
      if (name == nullptr) {
        // How many values it would take is not known: the rest of the line
        // is one unknown request, answered once.
        request.longName = std::string(word);
        requests.push_back(std::move(request));
        return requests;
      }
      request.kind = name->kind;
      request.longName = std::string(name->longName);
      // Values are taken by count, whatever they look like: "M LSB 2400 f" gives M two and leaves
      // f a request, but in "M LSB f" the f is taken as the second value.
      if (name->values > 0) {
        // Its first value may follow its letter without a blank ("F7074000").
        if (!word.empty()) request.args.emplace_back(word);
        word = {};
        while (request.args.size() < name->values && next < words.size()) request.args.emplace_back(words[next++]);
      } else if (name->mayNameVfo && word.empty() && next < words.size() && VfoNumber(words[next], 0)) {
        // Taken only when the letter ended its word: in "fm VFOB" the name goes to m. The 0 passed
        // as the current VFO has no effect, as only being a VFO's name matters here.
        request.args.emplace_back(words[next++]);
      }
      requests.push_back(std::move(request));
    }
  }
  return requests;
}

}  // namespace ft757::net
