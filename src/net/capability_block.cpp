#include "net/capability_block.h"

#include "platform/program_version.h"

namespace ft757::net {
namespace {

// Modes: AM 0x1, CW 0x2, USB 0x4, LSB 0x8, FM 0x20; VFOs: A 0x1, B 0x2.
constexpr const char* kAllModes = "0x2f";
constexpr const char* kBothVfos = "0x3";

struct Band {
  const char* lowHz;
  const char* highHz;
};

// The amateur bands from 160 m to 10 m, each as wide as any region has it.
constexpr Band kTransmitBands[] = {
    {"1800000", "2000000"},   {"3500000", "4000000"},   {"7000000", "7300000"},
    {"10100000", "10150000"}, {"14000000", "14350000"}, {"18068000", "18168000"},
    {"21000000", "21450000"}, {"24890000", "24990000"}, {"28000000", "29700000"},
};

std::string Range(const char* low, const char* high, const char* lowMw, const char* highMw) {
  return std::string(low) + " " + high + " " + kAllModes + " " + lowMw + " " + highMw + " " + kBothVfos + " 0x0";
}

}  // namespace

std::vector<std::string> CapabilityLines() {
  std::vector<std::string> lines = {
      "1",  // protocol version
      "2",  // model: the network rig
      "1",  // ITU region
      Range("150000", "30000000", "-1", "-1"),
      "0 0 0 0 0 0 0",
  };
  for (const Band& band : kTransmitBands) lines.push_back(Range(band.lowHz, band.highHz, "5000", "100000"));
  const char* rest[] = {
      "0 0 0 0 0 0 0",
      // tuning steps
      "0x2f 100", "0 0",
      // filters: SSB, CW wide and narrow, AM, FM
      "0xc 2400", "0x2 1000", "0x2 600", "0x1 6000", "0x20 15000", "0 0",
      "0",  // max RIT
      "0",  // max XIT
      "0",  // max IF shift
      "0",  // announces
      "",   // preamps
      "",   // attenuators
      // functions, levels and parameters, to get and to set
      "0x0", "0x0", "0x0", "0x0", "0x0", "0x0",
      // UP 0x20 and DOWN 0x40: the client sends no operation not listed here.
      "vfo_ops=0x60", "ptt_type=0x0",
      // Both VFOs may be named in a request, so the client has no need to
      // switch VFOs to read them.
      "targetable_vfo=0x3", "has_set_vfo=1", "has_get_vfo=1", "has_set_freq=1", "has_get_freq=1", "timeout=0",
  };
  lines.insert(lines.end(), std::begin(rest), std::end(rest));
  lines.push_back(std::string("rigctld_version=ft757cat ") + platform::kProgramVersion);
  lines.push_back("done");
  return lines;
}

}  // namespace ft757::net
