// The control port against a real client: rigctl (Debian libhamlib-utils)
// as the network rig, model 2, run against the server in this process, once
// for every request: its output, its exit status and the blocks sent.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include <asio/posix/stream_descriptor.hpp>
#include <asio/read.hpp>

#include "cat/radio_command.h"
#include "net_fixture.h"

extern char** environ;

namespace ft757 {
namespace {

using testing::RunUntil;
using testing::ServerTest;
using namespace std::chrono_literals;

struct ClientRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Collects one pipe's bytes into `text` on the io_context until its end.
void Collect(const std::shared_ptr<asio::posix::stream_descriptor>& pipe, std::string& text, bool& ended) {
  auto buffer = std::make_shared<std::array<char, 4096>>();
  pipe->async_read_some(asio::buffer(*buffer), [pipe, buffer, &text, &ended](const asio::error_code& error,
                                                                             std::size_t bytes) {
    text.append(buffer->data(), bytes);
    if (error) {
      ended = true;
      return;
    }
    Collect(pipe, text, ended);
  });
}

class RigctlTest : public ServerTest {
 protected:
  // rigctl -m 2 -r 127.0.0.1:PORT ARGS..., the server running meanwhile.
  ClientRun Run(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"rigctl", "-m", "2", "-r", "127.0.0.1:" + std::to_string(endpoint_.port())};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    int err[2];
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(err, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "rigctl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    ClientRun run;
    if (spawned != 0) {
      close(out[0]);
      close(err[0]);
      ADD_FAILURE() << "rigctl could not be started (libhamlib-utils): " << std::strerror(spawned);
      return run;
    }
    bool outEnded = false;
    bool errEnded = false;
    Collect(std::make_shared<asio::posix::stream_descriptor>(io_, out[0]), run.out, outEnded);
    Collect(std::make_shared<asio::posix::stream_descriptor>(io_, err[0]), run.err, errEnded);
    EXPECT_TRUE(RunUntil(io_, [&] { return outEnded && errEnded; }, 20000ms)) << "rigctl did not finish";
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
      {{"M", "PKTUSB", "0"}, "", "Invalid parameter", {}},
      {{"v"}, "VFOA\n", "", {}},
      {{"V", "VFOB"}, "", "", {"VFO B"}},
      {{"get_vfo"}, "VFOB\n", "", {}},
      {{"set_vfo", "VFOA"}, "", "", {"VFO A"}},
      {{"s"}, "0\nVFOB\n", "", {}},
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
    EXPECT_EQ(run.status, 0) << request << run.err;
    if (c.error.empty()) {
      EXPECT_EQ(run.out, c.out) << request;
    } else {
      EXPECT_NE(run.out.find(c.error), std::string::npos) << request << run.out;
    }
    std::vector<std::string> blocks;
    for (std::size_t i = before; i < program_.sent.size(); ++i) blocks.push_back(BlockWords(program_.sent[i].block));
    EXPECT_EQ(blocks, c.blocks) << request;
  }
}

TEST_F(RigctlTest, TheCapabilityBlockIsReadWhole) {
  const ClientRun run = Run({"dump_state"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The client prints the block as it understood it.
  EXPECT_NE(run.out.find("150000.000000 30000000.000000 0x2f -1 -1 0x3 0x0\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("28000000.000000 29700000.000000 0x2f 5000 100000 0x3 0x0\n"), std::string::npos) << run.out;
  EXPECT_TRUE(program_.sent.empty());
}

}  // namespace
}  // namespace ft757
