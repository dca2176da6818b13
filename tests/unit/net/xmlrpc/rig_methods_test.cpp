// The XML-RPC port's methods as a table: what each answers from what was
// sent, and which blocks each set makes.

#include <gtest/gtest.h>

#include "net/xmlrpc/rig_methods.h"
#include "net/xmlrpc/xmlrpc_answer.h"
#include "protocol/command_text.h"

namespace ft757::net {
namespace {

// The answer's value as it goes out, or "fault N: text".
std::string Shown(const RigOutcome& outcome) {
  // A fault takes precedence, so a test that expects a value shows the fault's code and text when
  // it fails.
  if (outcome.fault) return "fault " + std::to_string(outcome.fault->code) + ": " + outcome.fault->text;
  const std::string body = ResponseBody(outcome.answer);
  // The enclosing "<params>" comes earlier in the body but does not match, since an "s" stands
  // where the ">" is sought. The result keeps its value tags, as in "<value>USB</value>".
  const std::string open = "<param>";
  const std::size_t start = body.find(open) + open.size();
  return body.substr(start, body.find("</param>") - start);
}

// Keeps the order of the blocks, so comparing the words also checks the order in which they would
// go out.
std::vector<std::string> Words(const RigOutcome& outcome) {
  std::vector<std::string> words;
  for (const protocol::CatCommand& block : outcome.blocks) words.push_back(protocol::BlockWords(block));
  return words;
}

MethodCall Call(std::string name, std::vector<XmlRpcValue> params = {}) { return {std::move(name), std::move(params)}; }
// Carries the number as text, so the tests can hand over spellings such as "14071000.000000" or "
// +7074000\r\n" unchanged.
XmlRpcValue Double(std::string text) { return {XmlRpcValue::Type::kDouble, std::move(text), {}, {}}; }

// VFO A on 14.074 MHz USB, B on 7.040 MHz CW-N, A selected, split off.
RigView Sent() {
  RigView view;
  // Index 0 is VFO A and index 1 is VFO B, here and in the other arrays of the view.
  view.frequencyHz = {14074000, 7040000};
  view.mode = {protocol::modes::kUsb, protocol::modes::kCwNarrow};
  return view;
}

TEST(RigMethods, GetsAnswerFromWhatWasSentAndSendNothing) {
  RigView b = Sent();
  // The same two VFOs with B selected. A method without a letter follows the selection, so
  // rig.get_vfo goes from 14074000 to 7040000, while rig.get_vfoA stays at 14074000.
  b.vfo = 1;
  b.split = true;
  b.ptt = true;
  // Nothing was sent yet: the frequency is then answered as 0 and the mode as an empty value, not
  // as a fault.
  const RigView unknown;
  const struct {
    const char* method;
    RigView view;
    // The bandwidths follow from the mode: USB on A gives 2400, CW-N on B gives 600. A method the
    // radio cannot serve and a name that does not exist get the same fault.
    std::string answer;
  } cases[] = {
      {"rig.get_vfo", Sent(), "<value>14074000</value>"},
      {"rig.get_vfo", b, "<value>7040000</value>"},
      {"rig.get_vfo", unknown, "<value>0</value>"},
      {"rig.get_vfoA", b, "<value>14074000</value>"},
      {"rig.get_vfoB", Sent(), "<value>7040000</value>"},
      {"rig.get_mode", Sent(), "<value>USB</value>"},
      {"rig.get_mode", b, "<value>CW-N</value>"},
      {"rig.get_mode", unknown, "<value></value>"},
      {"rig.get_modeA", b, "<value>USB</value>"},
      {"rig.get_modeB", Sent(), "<value>CW-N</value>"},
      {"rig.get_AB", Sent(), "<value>A</value>"},
      {"rig.get_AB", b, "<value>B</value>"},
      {"rig.get_split", Sent(), "<value><i4>0</i4></value>"},
      {"rig.get_split", b, "<value><i4>1</i4></value>"},
      {"rig.get_ptt", Sent(), "<value><i4>0</i4></value>"},
      {"rig.get_ptt", b, "<value><i4>1</i4></value>"},
      {"rig.get_bw", Sent(), "<value><array><data><value>2400</value><value></value></data></array></value>"},
      {"rig.get_bw", unknown, "<value><array><data><value>0</value><value></value></data></array></value>"},
      {"rig.get_bwA", Sent(), "<value>2400</value>"},
      {"rig.get_bwB", Sent(), "<value>600</value>"},
      {"rig.get_bws", Sent(),
       "<value><array><data><value><array><data><value>Bandwidth</value><value>NONE</value></data></array></value>"
       "</data></array></value>"},
      {"rig.get_modes", unknown,
       "<value><array><data><value>LSB</value><value>USB</value><value>CW</value><value>CW-N</value>"
       "<value>AM</value><value>FM</value><value>DATA-U</value><value>DATA-L</value></data></array></value>"},
      {"rig.get_xcvr", unknown, "<value>FT-757GXII</value>"},
      {"main.get_version", unknown, "<value>1.2.3</value>"},
      {"rig.get_smeter", Sent(), "<value><i4>0</i4></value>"},
      {"rig.get_pwrmeter", Sent(), "<value><i4>0</i4></value>"},
      {"rig.get_micgain", Sent(), "<value><i4>0</i4></value>"},
      {"rig.set_bwA", Sent(), "fault 1: not available on this radio"},
      {"rig.cat_string", Sent(), "fault 1: not available on this radio"},
      {"rig.get_pwrmeter_scale", Sent(), "fault 1: not available on this radio"},
      {"no.such.method", Sent(), "fault 1: not available on this radio"},
  };
  for (const auto& c : cases) {
    const RigOutcome outcome = RunRigMethod(Call(c.method), c.view, "1.2.3");
    EXPECT_EQ(Shown(outcome), c.answer) << c.method;
    // Holds for the faults in the table too: a refused method must not leave a block behind.
    EXPECT_TRUE(outcome.blocks.empty()) << c.method;
  }
}

TEST(RigMethods, ListsEveryMethodItAnswers) {
  const RigOutcome outcome = RunRigMethod(Call("system.listMethods"), {}, "1");
  ASSERT_EQ(outcome.answer.items.size(), RigMethods().size());
  for (std::size_t i = 0; i < RigMethods().size(); ++i) {
    // Compared place by place, so the list has to keep the order of the table.
    EXPECT_EQ(outcome.answer.items[i].text, RigMethods()[i].name);
    // No get ever faults: one client crashes on a fault from rig.get_modes,
    // another fails to open the rig on one from rig.get_vfo.
    if (RigMethods()[i].answer < RigAnswer::kSetMode) {
      // Called with an empty view and no parameter, the barest case a client can cause. The
      // condition above leans on the order of RigAnswer: a get placed at or after kSetMode would
      // go unchecked, and a set such as rig.set_vfo placed before it would fail for want of a
      // value.
      EXPECT_FALSE(RunRigMethod(Call(std::string(RigMethods()[i].name)), RigView{}, "1").fault)
          << RigMethods()[i].name;
    }
  }
}

TEST(RigMethods, SetsMakeTheirBlocksOnTheVfoTheyName) {
  RigView b = Sent();
  b.vfo = 1;
  const struct {
    const char* method;
    XmlRpcValue param;
    RigView view;
    // A set for the VFO that is not selected is wrapped in two switches. With A selected,
    // rig.set_vfoB gives "VFO B", the frequency, then "VFO A"; with B selected the frequency alone
    // is enough. Without the last switch the radio would stay on the other VFO.
    std::vector<std::string> blocks;
  } cases[] = {
      {"rig.set_vfo", Double("7074000"), Sent(), {"FREQ 7.07400 MHz"}},
      {"rig.set_vfo", Double("14071000.000000"), b, {"FREQ 14.07100 MHz"}},
      {"rig.set_vfo", XmlRpcValue::Int(3573000), Sent(), {"FREQ 3.57300 MHz"}},
      {"rig.set_vfoA", Double("7074000"), Sent(), {"FREQ 7.07400 MHz"}},
      {"rig.set_vfoB", Double("14075000.000000"), Sent(), {"VFO B", "FREQ 14.07500 MHz", "VFO A"}},
      {"rig.set_vfoA", Double("3573000"), b, {"VFO A", "FREQ 3.57300 MHz", "VFO B"}},
      {"rig.set_vfoB", Double("3573000"), b, {"FREQ 3.57300 MHz"}},
      {"rig.set_mode", XmlRpcValue::String("LSB"), Sent(), {"MODE LSB"}},
      {"rig.set_mode", XmlRpcValue::String("CW"), Sent(), {"MODE CW-W"}},
      {"rig.set_mode", XmlRpcValue::String("cw-n"), Sent(), {"MODE CW-N"}},
      {"rig.set_modeA", XmlRpcValue::String("DATA-U"), Sent(), {"MODE USB"}},
      {"rig.set_modeB", XmlRpcValue::String("DATA-L"), Sent(), {"VFO B", "MODE LSB", "VFO A"}},
      {"rig.set_modeB", XmlRpcValue::String("FM"), b, {"MODE FM"}},
      {"rig.set_AB", XmlRpcValue::String("B"), Sent(), {"VFO B"}},
      {"rig.set_AB", XmlRpcValue::String("A"), b, {"VFO A"}},
      {"rig.set_split", XmlRpcValue::Int(1), Sent(), {"SPLIT on"}},
      {"rig.set_split", {XmlRpcValue::Type::kBoolean, "0", {}, {}}, Sent(), {"SPLIT off"}},
      // The blanks around a value are not part of it.
      {"rig.set_vfo", Double(" +7074000\r\n"), Sent(), {"FREQ 7.07400 MHz"}},
      {"rig.set_mode", XmlRpcValue::String("\n\tusb "), Sent(), {"MODE USB"}},
      {"rig.set_AB", XmlRpcValue::String(" B\n"), Sent(), {"VFO B"}},
      {"rig.set_split", XmlRpcValue::String("\t1 "), Sent(), {"SPLIT on"}},
  };
  for (const auto& c : cases) {
    const RigOutcome outcome = RunRigMethod(Call(c.method, {c.param}), c.view, "1");
    // Success is answered with the integer 0 whatever was set, so only the blocks tell the cases
    // apart.
    EXPECT_EQ(Shown(outcome), "<value><i4>0</i4></value>") << c.method << " " << c.param.text;
    // The mode names are the clients' and not always the radio's: "CW" becomes CW-W, "DATA-U"
    // becomes USB and "DATA-L" becomes LSB. Case does not matter, as "cw-n" shows.
    EXPECT_EQ(Words(outcome), c.blocks) << c.method << " " << c.param.text;
    EXPECT_TRUE(outcome.refused.empty());
  }
}

TEST(RigMethods, ADataModeIsAnsweredByItsNameWhileTheRadioStaysInItsSideband) {
  RigOutcome set = RunRigMethod(Call("rig.set_mode", {XmlRpcValue::String("DATA-U")}), Sent(), "1");
  // The block only says USB, so the name DATA-U travels beside it in the outcome, with the index
  // of the VFO it belongs to. The test then does the caller's part and stores it in clientMode of
  // the view for the next call.
  ASSERT_EQ(set.modeNameVfo, 0);
  ASSERT_TRUE(set.modeName);
  RigView view = Sent();
  view.clientMode[0] = set.modeName;
  EXPECT_EQ(Shown(RunRigMethod(Call("rig.get_mode"), view, "1")), "<value>DATA-U</value>");
  // The name is kept per VFO, so B still answers with its own mode.
  EXPECT_EQ(Shown(RunRigMethod(Call("rig.get_modeB"), view, "1")), "<value>CW-N</value>");
  // The keys chose LSB meanwhile: the radio's name again.
  view.mode[0] = protocol::modes::kLsb;
  // The stored DATA-U is still in the view here. It counts only while the VFO's mode is the
  // sideband it stands for, USB, and so gives way to LSB.
  EXPECT_EQ(Shown(RunRigMethod(Call("rig.get_mode"), view, "1")), "<value>LSB</value>");
  // A plain mode forgets the data name.
  set = RunRigMethod(Call("rig.set_mode", {XmlRpcValue::String("USB")}), Sent(), "1");
  // A VFO with an empty name is an instruction of its own: the name stored for that VFO is to be
  // cleared.
  EXPECT_EQ(set.modeNameVfo, 0);
  EXPECT_FALSE(set.modeName);
}

TEST(RigMethods, PttIsAFlagOnly) {
  const RigOutcome on = RunRigMethod(Call("rig.set_ptt", {XmlRpcValue::Int(1)}), Sent(), "1");
  // The outcome carries the wanted state and no block, so nothing is keyed on the radio.
  // rig.get_ptt reads the flag from the view, where the caller has to put it.
  EXPECT_EQ(on.ptt, true);
  EXPECT_TRUE(on.blocks.empty());
  EXPECT_EQ(Shown(on), "<value><i4>0</i4></value>");
  EXPECT_EQ(RunRigMethod(Call("rig.set_ptt", {XmlRpcValue::String("0")}), Sent(), "1").ptt, false);
}

TEST(RigMethods, BadSetsSendNothingAndSayWhy) {
  const struct {
    const char* method;
    XmlRpcValue param;
    // The full text: the method, the value as the client sent it in quotes, the reason, and that
    // nothing was sent. 45000000 Hz, for example, is 45 MHz and lies above the limit of 30 MHz.
    std::string refused;
  } cases[] = {
      {"rig.set_mode", XmlRpcValue::String("ERROR"), "rig.set_mode \"ERROR\": no such mode on this radio, nothing sent"},
      {"rig.set_modeB", XmlRpcValue::String("PKTUSB"), "rig.set_modeB \"PKTUSB\": no such mode on this radio, nothing sent"},
      {"rig.set_vfo", Double("45000000"), "rig.set_vfo \"45000000\": not a frequency of 0.15-30 MHz in Hz, nothing sent"},
      {"rig.set_vfo", Double("-7074000"), "rig.set_vfo \"-7074000\": not a frequency of 0.15-30 MHz in Hz, nothing sent"},
      {"rig.set_vfoB", XmlRpcValue::String("seven"), "rig.set_vfoB \"seven\": not a frequency of 0.15-30 MHz in Hz, nothing sent"},
      {"rig.set_AB", XmlRpcValue::String("C"), "rig.set_AB \"C\": the VFO is A or B, nothing sent"},
      {"rig.set_split", XmlRpcValue::Int(2), "rig.set_split \"2\": split is 0 (off) or 1 (on), nothing sent"},
  };
  for (const auto& c : cases) {
    const RigOutcome outcome = RunRigMethod(Call(c.method, {c.param}), Sent(), "1");
    ASSERT_TRUE(outcome.fault) << c.method;
    EXPECT_EQ(outcome.fault->code, faults::kBadParameters);
    // Matters most for rig.set_modeB, which needs a switch to B while A is selected: the value
    // must be judged before any block is made, or the switch alone would go out.
    EXPECT_TRUE(outcome.blocks.empty()) << c.method;
    EXPECT_EQ(outcome.refused, c.refused);
    // Only split's is also on the screen: no client shows its fault, and
    // with split meant on the program would transmit on the wrong VFO.
    EXPECT_EQ(outcome.refusalOnScreen, c.method == std::string("rig.set_split")) << c.method;
  }
  // A missing value has a fault text of its own, apart from that of a value that cannot be used.
  EXPECT_EQ(Shown(RunRigMethod(Call("rig.set_vfo"), Sent(), "1")), "fault 2: rig.set_vfo needs a value");
  const RigOutcome bare = RunRigMethod(Call("rig.set_split"), Sent(), "1");
  // There is no value to quote here, so the text differs from the one for "2", but a split set
  // without a value has to reach the screen just the same.
  EXPECT_EQ(bare.refused, "rig.set_split without a value: nothing sent");
  EXPECT_TRUE(bare.refusalOnScreen);
}

}  // namespace
}  // namespace ft757::net
