// The control port against a real client: rigctl (Debian libhamlib-utils)
// as the network rig, model 2, run against the server in this process, once
// for every request: its output, its exit status and the blocks sent.

#include <unistd.h>

#include <asio/posix/stream_descriptor.hpp>

#include "protocol/command_text.h"
#include "support/pipe.h"
#include "support/spawned_process.h"
#include "unit/net/fixture.h"

namespace ft757 {
namespace {

using testing::RunUntil;
using testing::ServerTest;
using namespace std::chrono_literals;

struct ClientRun {
  int status = -1;
  std::string out;  // its standard output; what it writes on standard error is its own debugging
};

class RigctlTest : public ServerTest {
 protected:
  // rigctl -m 2 -r 127.0.0.1:PORT ARGS..., the server running meanwhile on
  // this thread: the client's output is read in the same loop.
  ClientRun Run(const std::vector<std::string>& args) {
    support::SpawnOptions options;
    options.argv = {"rigctl", "-m", "2", "-r", "127.0.0.1:" + std::to_string(endpoint_.port())};
    options.argv.insert(options.argv.end(), args.begin(), args.end());
    support::Pipe output;
    options.in = support::Stream::Null();
    options.out = support::Stream::Descriptor(output.WriteEnd());
    options.err = support::Stream::Null();
    support::SpawnedProcess client(options);
    output.CloseWriteEnd();

    asio::posix::stream_descriptor pipe(io_, dup(output.ReadEnd()));
    ClientRun run;
    bool ended = false;
    std::array<char, 4096> buffer;
    std::function<void()> read = [&] {
      pipe.async_read_some(asio::buffer(buffer), [&](const asio::error_code& error, std::size_t bytes) {
        run.out.append(buffer.data(), bytes);
        if (error) {
          ended = true;
        } else {
          read();
        }
      });
    };
    read();
    EXPECT_TRUE(RunUntil(io_, [&] { return ended; }, 20000ms)) << "rigctl did not finish";
    run.status = support::ExitCode(client.Wait());
    // Its leaving is seen by the server too.
    RunUntil(io_, [&] { return server_->ClientCount() == 0; });
    return run;
  }
};

TEST_F(RigctlTest, EveryRequestThroughTheRealClient) {
  const struct {
    std::vector<std::string> args;
    std::string out;     // its standard output, exactly
    std::string error;   // or, for a request refused, the reason in its output
    std::vector<std::string> blocks;  // the blocks sent, in words
  } cases[] = {
      // Connecting alone sends nothing; nothing was sent yet.
      {{"f"}, "0\n", "", {}},
      {{"F", "7074000"}, "", "", {"FREQ 7.07400 MHz"}},
      {{"f"}, "7074000\n", "", {}},
      {{"set_freq", "14250000"}, "", "", {"FREQ 14.25000 MHz"}},
      {{"get_freq"}, "14250000\n", "", {}},
      {{"F", "31000000"}, "", "Invalid parameter", {}},
      // The client shows no mode as an empty line.
      {{"m"}, "\n0\n", "", {}},
      {{"M", "USB", "2400"}, "", "", {"MODE USB"}},
      {{"m"}, "USB\n2400\n", "", {}},
      {{"M", "CW", "500"}, "", "", {"MODE CW-N"}},
      {{"get_mode"}, "CW\n600\n", "", {}},
      {{"set_mode", "CW", "0"}, "", "", {"MODE CW-W"}},
      {{"M", "LSB", "-1"}, "", "", {"MODE LSB"}},
      {{"M", "AM", "6000"}, "", "", {"MODE AM"}},
      {{"M", "FM", "15000"}, "", "", {"MODE FM"}},
      // A data mode goes out as the radio's mode and is answered by its name.
      {{"M", "PKTUSB", "-1"}, "", "", {"MODE USB"}},
      {{"m"}, "PKTUSB\n2400\n", "", {}},
      {{"M", "DSB", "0"}, "", "Invalid parameter", {}},
      {{"v"}, "VFOA\n", "", {}},
      {{"V", "VFOB"}, "", "", {"VFO B"}},
      {{"get_vfo"}, "VFOB\n", "", {}},
      {{"set_vfo", "VFOA"}, "", "", {"VFO A"}},
      {{"s"}, "0\nVFOA\n", "", {}},
      {{"S", "1", "VFOB"}, "", "", {"SPLIT on"}},
      {{"get_split_vfo"}, "1\nVFOB\n", "", {}},
      {{"set_split_vfo", "0", "VFOA"}, "", "", {"SPLIT off"}},
      {{"G", "UP"}, "", "", {"UP"}},
      {{"f"}, "0\n", "", {}},
      {{"vfo_op", "DOWN"}, "", "", {"DOWN"}},
      {{"T", "1"}, "", "Feature not available", {}},
      {{"t"}, "", "Feature not available", {}},
      {{"chk_vfo"}, "0\n", "", {}},
      {{"get_powerstat"}, "1\n", "", {}},
      {{"get_lock_mode"}, "0\n", "", {}},
      {{"q"}, "", "", {}},
  };
  for (const auto& c : cases) {
    std::string request;
    for (const std::string& arg : c.args) request += arg + " ";
    const std::size_t before = program_.sent.size();
    const ClientRun run = Run(c.args);
    EXPECT_EQ(run.status, 0) << request << run.out;
    if (c.error.empty()) {
      EXPECT_EQ(run.out, c.out) << request;
    } else {
      EXPECT_NE(run.out.find(c.error), std::string::npos) << request << run.out;
    }
    std::vector<std::string> blocks;
    for (std::size_t i = before; i < program_.sent.size(); ++i)
      blocks.push_back(protocol::BlockWords(program_.sent[i].block));
    EXPECT_EQ(blocks, c.blocks) << request;
  }
}

TEST_F(RigctlTest, TheCapabilityBlockIsReadWhole) {
  const ClientRun run = Run({"dump_state"});
  EXPECT_EQ(run.status, 0) << run.out;
  // The client prints the block as it understood it.
  EXPECT_NE(run.out.find("150000.000000 30000000.000000 0x2f -1 -1 0x3 0x0\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("28000000.000000 29700000.000000 0x2f 5000 100000 0x3 0x0\n"), std::string::npos) << run.out;
  EXPECT_TRUE(program_.sent.empty());
}

}  // namespace
}  // namespace ft757
