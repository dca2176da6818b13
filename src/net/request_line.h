#pragma once
// A line of the control port cut into its requests: several may follow each
// other on one line, as the protocol lets them.

#include <string>
#include <string_view>
#include <vector>

namespace ft757::net {

enum class RequestKind {
  kSetFrequency, kGetFrequency, kSetMode, kGetMode, kSetVfo, kGetVfo, kSetSplit, kGetSplit,
  kSetSplitFrequency, kGetSplitFrequency, kSetSplitMode, kGetSplitMode,
  kVfoOperation, kSetPtt, kGetPtt, kCheckVfo, kDumpState, kGetPowerStatus, kGetLockMode, kQuit,
  kUnknown,     // a name no request has: RPRT -4
  kUnreadable,  // a line with bytes that are not printable ASCII: RPRT -1
};

// One request as its line gave it.
struct Request {
  RequestKind kind = RequestKind::kUnknown;
  std::string longName;           // "get_freq"; for kUnknown the word as it came
  std::vector<std::string> args;  // the words it took
  // A "+", ";" or "|" before it asks for the extended answer, its lines
  // joined by the separator.
  bool extended = false;
  char separator = '\n';
};

// The requests of one line without its line end, in order. Words are
// separated by blanks. A word of single-letter requests holds one request a
// letter ("fmv"); a request that takes values takes the rest of its word
// and the words after it, up to as many as it has ("F 7075000 M LSB
// 2400"); a get that may name a VFO takes the next word when it is a VFO's
// name ("f VFOB"). A long name ("\get_freq") is a word of its own. A name
// no request has ends the line's requests: the rest is one unknown request.
// An empty line (or blanks only) holds no request.
std::vector<Request> SplitRequests(std::string_view line);

}  // namespace ft757::net
