#pragma once
// The network ports in-process over loopback: a server on its io_context, a
// stand-in for the program's NetworkPort (its blocks go out at once, or wait
// to be let go), and clients that talk to it without blocking, so that one
// thread runs them all.

#ifndef _WIN32
#include <sys/socket.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "net/server.h"
#include "protocol/command_text.h"

namespace ft757::testing {

using namespace std::chrono_literals;

struct Submitted {
  protocol::CatCommand block;
  std::string modeName;
  std::string source;
  std::function<void(const platform::SerialWriteResult&)> done;
};

class FakeProgram : public net::ClientCommands, public net::ServerEvents {
 public:
  // While held, blocks wait in `waiting` for Release().
  bool hold = false;
  protocol::SentState state;
  std::vector<Submitted> sent;  // every block that went out, in order
  std::deque<Submitted> waiting;
  std::vector<net::ServerEvent> events;

  void Submit(const protocol::CatCommand& block, std::string_view modeName, std::string_view source,
              std::function<void(const platform::SerialWriteResult&)> done) override {
    Submitted submitted{block, std::string(modeName), std::string(source), std::move(done)};
    if (hold) {
      waiting.push_back(std::move(submitted));
      return;
    }
    Finish(std::move(submitted), {});
  }
  void Report(const net::ServerEvent& event) override { events.push_back(event); }

  // The oldest waiting block, gone out (an empty result) or failed.
  void Release(platform::SerialWriteResult result = {}) {
    ASSERT_FALSE(waiting.empty());
    Submitted next = std::move(waiting.front());
    waiting.pop_front();
    Finish(std::move(next), std::move(result));
  }

  std::vector<std::string> EventTexts(net::ServerEvent::Kind kind) const {
    std::vector<std::string> texts;
    for (const net::ServerEvent& event : events) {
      if (event.kind == kind) texts.push_back(event.text);
    }
    return texts;
  }

 private:
  void Finish(Submitted submitted, platform::SerialWriteResult result) {
    if (result.Ok()) {
      result.sent = protocol::kCommandBytes;
      protocol::RecordSent(state, submitted.block, submitted.modeName);
    }
    auto done = std::move(submitted.done);
    sent.push_back(std::move(submitted));
    done(result);
  }
};

// Runs the io_context's handlers until `ready` holds or the time is up.
inline bool RunUntil(asio::io_context& io, const std::function<bool()>& ready,
                     std::chrono::milliseconds limit = 5000ms) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    io.restart();
    io.run_for(1ms);
  }
  return true;
}

// A client socket on the same io_context, used without blocking.
class Client {
 public:
  Client(asio::io_context& io, const asio::ip::tcp::endpoint& server) : io_(io), socket_(io) {
    socket_.connect(server);
    socket_.non_blocking(true);
  }

  // Hands every byte to the socket, running the server while it is full.
  void Send(const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      asio::error_code error;
      at += socket_.write_some(asio::buffer(bytes.data() + at, bytes.size() - at), error);
      if (error == asio::error::would_block) {
        io_.restart();
        io_.run_for(1ms);
      } else if (error) {
        failed_ = error;
        return;
      }
    }
  }

  // What has come so far, taken from the socket.
  const std::string& Received() {
    Pump();
    return received_;
  }
  // Runs the server until `text` came (the whole answer so far equal to
  // it); true when it did.
  bool Await(const std::string& text, std::chrono::milliseconds limit = 5000ms) {
    RunUntil(io_, [&] { return Received().size() >= text.size() || closed_; }, limit);
    return Received() == text;
  }
  // Runs the server until the server closed the connection.
  bool AwaitClose(std::chrono::milliseconds limit = 5000ms) {
    return RunUntil(io_, [&] { Pump(); return closed_; }, limit);
  }
  void Forget() { received_.clear(); }
  bool Closed() const { return closed_; }
  asio::ip::tcp::socket& Socket() { return socket_; }
  std::string Name() const {
    const asio::ip::tcp::endpoint local = socket_.local_endpoint();
    return local.address().to_string() + ":" + std::to_string(local.port());
  }

 private:
  void Pump() {
    char buffer[65536];
    while (!closed_) {
      asio::error_code error;
      const std::size_t got = socket_.read_some(asio::buffer(buffer), error);
      if (error == asio::error::would_block) return;
      if (error) {
        closed_ = true;
        return;
      }
      received_.append(buffer, got);
    }
  }

  asio::io_context& io_;
  asio::ip::tcp::socket socket_;
  std::string received_;
  bool closed_ = false;
  asio::error_code failed_;
};

// The words of every block that went out, in order ("FREQ 7.07400 MHz").
inline std::vector<std::string> SentWords(const FakeProgram& program) {
  std::vector<std::string> words;
  for (const auto& submitted : program.sent) words.push_back(protocol::BlockWords(submitted.block));
  return words;
}

// A server of either port (net::Server, net::XmlRpcServer) on a free
// loopback port.
template <typename PortServerType, typename Limits>
class PortTest : public ::testing::Test {
 protected:
  explicit PortTest(Limits limits = {})
      : server_(std::make_unique<PortServerType>(io_, program_, program_, program_.state, limits)) {
    std::string error;
    EXPECT_TRUE(server_->Listen({"127.0.0.1", 0}, error)) << error;
    server_->Start();
    endpoint_ = server_->LocalEndpoints().at(0);
  }

  std::unique_ptr<Client> Connect() {
    auto client = std::make_unique<Client>(io_, endpoint_);
    const std::size_t before = program_.EventTexts(net::ServerEvent::Kind::kConnected).size() +
                               program_.EventTexts(net::ServerEvent::Kind::kRefused).size();
    RunUntil(io_, [&] {
      return program_.EventTexts(net::ServerEvent::Kind::kConnected).size() +
                 program_.EventTexts(net::ServerEvent::Kind::kRefused).size() > before;
    });
    return client;
  }

  asio::io_context io_;
  FakeProgram program_;
  std::unique_ptr<PortServerType> server_;
  asio::ip::tcp::endpoint endpoint_;
};

// The line protocol's server.
using ServerTest = PortTest<net::Server, net::ServerLimits>;

// What the program's end waits for on either port, up to its grace: a set
// whose blocks are out (`set`, then `next`, each answered `answer`), and its
// answer until written. Closed while a set is out, the client is not
// reported and the late blocks answer nobody.
inline void ExpectTheEndWaitsForASetInFlight(asio::io_context& io, net::PortServer& server, FakeProgram& program,
                                             Client& quiet, Client& client, const std::string& set,
                                             const std::string& next, const std::string& answer) {
  program.hold = true;
  EXPECT_FALSE(server.Answering());
  client.Send(set);
  ASSERT_TRUE(RunUntil(io, [&] { return !program.waiting.empty(); }));
  EXPECT_TRUE(server.Answering());
  program.Release();
  EXPECT_TRUE(client.Await(answer));
  EXPECT_TRUE(RunUntil(io, [&] { return !server.Answering(); }));

  client.Forget();
  client.Send(next);
  ASSERT_TRUE(RunUntil(io, [&] { return !program.waiting.empty(); }));
  const std::size_t events = program.events.size();
  server.Close();
  EXPECT_FALSE(server.Answering());
  EXPECT_EQ(server.ClientCount(), 0u);
  program.Release();
  EXPECT_TRUE(client.AwaitClose());
  EXPECT_TRUE(quiet.AwaitClose());
  EXPECT_EQ(client.Received(), "");
  EXPECT_EQ(program.events.size(), events);
}

#ifndef _WIN32
// The server side of the connection, found among the process's descriptors
// by its two ends.
inline int AcceptedSocketOf(Client& client) {
  const asio::ip::tcp::endpoint local = client.Socket().local_endpoint();
  const asio::ip::tcp::endpoint remote = client.Socket().remote_endpoint();
  for (int fd = 0; fd < 4096; ++fd) {
    sockaddr_storage name{};
    sockaddr_storage peer{};
    socklen_t nameSize = sizeof name;
    socklen_t peerSize = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&name), &nameSize) != 0) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
    asio::ip::tcp::endpoint ours;
    asio::ip::tcp::endpoint theirs;
    if (nameSize > ours.capacity() || peerSize > theirs.capacity()) continue;
    std::memcpy(ours.data(), &name, nameSize);
    std::memcpy(theirs.data(), &peer, peerSize);
    ours.resize(nameSize);
    theirs.resize(peerSize);
    if (ours == remote && theirs == local) return fd;
  }
  return -1;
}

inline int SocketOption(int fd, int level, int name) {
  int value = -1;
  socklen_t size = sizeof value;
  if (getsockopt(fd, level, name, &value, &size) != 0) return -1;
  return value;
}
#endif

}  // namespace ft757::testing
