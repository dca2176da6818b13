// XML-RPC method calls as the clients write them, every parameter type they
// use, and the documents that are no call.

#include <gtest/gtest.h>

#include "net/xmlrpc/xmlrpc_call.h"

namespace ft757 {
namespace {

using Type = XmlRpcValue::Type;

// Reads a body that is expected to be a valid call. A refusal is recorded with the body and the
// parser's message, but the helper still returns, handing back a default MethodCall so that
// callers never dereference an empty optional. EXPECT is needed here because gtest's ASSERT macros
// can only be used in functions returning void.
MethodCall Read(std::string_view body) {
  std::string error;
  std::optional<MethodCall> call = ReadMethodCall(body, error);
  EXPECT_TRUE(call) << body << ": " << error;
  return call.value_or(MethodCall{});
}

TEST(MethodCall, TakesTheClientsProcessingInstructionAndEveryParameterType) {
  // The text column holds the decoded characters, not a converted number: 14071000.000000 keeps
  // its zeros. Entities and character references are resolved, so &#65;&#x42; becomes AB, since 65
  // and hex 42 are the codes of A and B. A value with no type element counts as a string, i4 and
  // int both give kInt, and spaces around a method name are dropped.
  const struct {
    std::string body;
    std::string name;
    Type type;
    std::string text;
  } cases[] = {
      {"<?xml version=\"1.0\"?>\r\n<?clientid=\"hamlib(30373)\"?>\r\n<methodCall><methodName>rig.set_vfoB</methodName>\r\n"
       "<params><param><value><double>14071000.000000</double></value></param></params></methodCall>\r\n",
       "rig.set_vfoB", Type::kDouble, "14071000.000000"},
      {"<?xml version=\"1.0\"?>\n<?clientid=\"fldigi 27618\"?>\n<methodCall><methodName>rig.set_vfo</methodName>\n"
       "<params>\n<param><value><double>7074000</double></value></param>\n</params></methodCall>\n",
       "rig.set_vfo", Type::kDouble, "7074000"},
      {"<methodCall><methodName>rig.set_mode</methodName><params><param><value>USB</value></param></params>"
       "</methodCall>",
       "rig.set_mode", Type::kString, "USB"},
      {"<methodCall><methodName>rig.set_mode</methodName><params><param><value><string>A&amp;B &lt;x&gt; &#65;&#x42;"
       "</string></value></param></params></methodCall>",
       "rig.set_mode", Type::kString, "A&B <x> AB"},
      {"<methodCall><methodName> rig.set_split </methodName><params><param><value><i4>1</i4></value></param>"
       "</params></methodCall>",
       "rig.set_split", Type::kInt, "1"},
      {"<methodCall><methodName>rig.set_ptt</methodName><params><param><value><int>0</int></value></param></params>"
       "</methodCall>",
       "rig.set_ptt", Type::kInt, "0"},
      {"<methodCall><methodName>rig.set_ptt</methodName><params><param><value><boolean>1</boolean></value></param>"
       "</params></methodCall>",
       "rig.set_ptt", Type::kBoolean, "1"},
      {"<methodCall><!-- a note --><methodName>rig.set_AB</methodName><params><param><value><![CDATA[B]]></value>"
       "</param></params></methodCall>",
       "rig.set_AB", Type::kString, "B"},
      {"<methodCall><methodName>rig.set_mode</methodName><params><param><value><string/></value></param></params>"
       "</methodCall>",
       "rig.set_mode", Type::kString, ""},
  };
  for (const auto& c : cases) {
    const MethodCall call = Read(c.body);
    EXPECT_EQ(call.name, c.name) << c.body;
    // Must be an ASSERT, because the next two lines index params[0]. A wrong count ends the whole
    // test, so the remaining cases do not run.
    ASSERT_EQ(call.params.size(), 1u) << c.body;
    EXPECT_EQ(call.params[0].type, c.type) << c.body;
    EXPECT_EQ(call.params[0].text, c.text) << c.body;
  }
  // A call without parameters may leave out params or send it empty; both give an empty list.
  EXPECT_TRUE(Read("<methodCall><methodName>rig.get_vfo</methodName></methodCall>").params.empty());
  EXPECT_TRUE(Read("<methodCall><methodName>rig.get_vfo</methodName><params/></methodCall>").params.empty());
}

// Arrays and structs both keep their children in items. A struct also fills names, so the member k
// is names[0] and its value 1.5 is items[0].
TEST(MethodCall, ReadsArraysAndStructs) {
  const MethodCall call = Read(
      "<methodCall><methodName>x</methodName><params><param><value><array><data><value><i4>1</i4></value>"
      "<value>two</value></data></array></value></param><param><value><struct><member><name>k</name>"
      "<value><double>1.5</double></value></member></struct></value></param></params></methodCall>");
  ASSERT_EQ(call.params.size(), 2u);
  // Guards the items[1] access below. The second element has no type tag, so arrays accept bare
  // text too.
  ASSERT_EQ(call.params[0].items.size(), 2u);
  EXPECT_EQ(call.params[0].items[1].text, "two");
  ASSERT_EQ(call.params[1].names, std::vector<std::string>{"k"});
  EXPECT_EQ(call.params[1].items[0].type, Type::kDouble);
}

TEST(MethodCall, RefusesWhatIsNoCall) {
  std::string deep;
  // Opens three elements per round and closes none, so 120 are still open when the </param> of the
  // case below arrives.
  for (int i = 0; i < 40; ++i) deep += "<value><array><data>";
  // Each body breaks one kind of rule: truncated input, an end tag differing only in case, a wrong
  // root, a missing or empty name, content after the root, a DOCTYPE, an entity XML does not
  // predefine, a character reference to zero, two typed elements in one value, or an unknown type.
  const std::string bodies[] = {
      "",
      "not xml at all",
      "<methodCall><methodName>rig.get_vfo</methodName>",
      "<methodCall><methodName>rig.get_vfo</methodName></methodcall>",
      "<methodResponse><params/></methodResponse>",
      "<methodCall><params/></methodCall>",
      "<methodCall><methodName></methodName></methodCall>",
      "<methodCall><methodName>a</methodName></methodCall><more/>",
      "<!DOCTYPE x [<!ENTITY big \"aaaa\">]><methodCall><methodName>&big;</methodName></methodCall>",
      "<methodCall><methodName>&nbsp;</methodName></methodCall>",
      "<methodCall><methodName>&#0;</methodName></methodCall>",
      "<methodCall><methodName>a</methodName><params><param><value><i4>1</i4><i4>2</i4></value></param></params>"
      "</methodCall>",
      "<methodCall><methodName>a</methodName><params><param><value><float>1</float></value></param></params>"
      "</methodCall>",
      "<methodCall><methodName>a</methodName><params><param>" + deep + "</param></params></methodCall>",
      "<methodCall><methodName>a</methodName><?unfinished",
  };
  for (const std::string& body : bodies) {
    // Declared inside the loop so each body starts with an empty message; otherwise text left by
    // an earlier refusal would satisfy the last check.
    std::string error;
    EXPECT_FALSE(ReadMethodCall(body, error)) << body;
    EXPECT_FALSE(error.empty()) << body;
  }
}

}  // namespace
}  // namespace ft757
