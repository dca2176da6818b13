#include "net/xmlrpc/xmlrpc_server.h"

#include <asio/write.hpp>

#include "net/xmlrpc/xmlrpc_answer.h"
#include "net/xmlrpc/xmlrpc_core.h"
#include "net/xmlrpc/xmlrpc_session.h"

namespace ft757::net {
namespace {

using asio::ip::tcp;

// The client is told why in an answer it can read, then the connection closes.
void Refuse(tcp::socket socket, const std::string& name, XmlRpcServer::Core& core) {
  const std::string max = std::to_string(core.limits.maxClients);
  core.events.Report({ServerEvent::Kind::kRefused, name, "client " + name + " refused: " + max +
                                                            " clients are connected already"});
  auto held = std::make_shared<tcp::socket>(std::move(socket));
  auto answer = std::make_shared<std::string>(
      HttpRefusalAnswer(503, max + " clients are connected already; try again later", true));
  asio::async_write(*held, asio::buffer(*answer), [held, answer](const asio::error_code&, std::size_t) {
    asio::error_code ignored;
    held->shutdown(tcp::socket::shutdown_both, ignored);
    held->close(ignored);
  });
}

void OnAccepted(const std::shared_ptr<XmlRpcServer::Core>& core, tcp::socket socket, const std::string& peer) {
  const std::string name = XmlRpcClientName(peer);
  if (core->sessions.size() >= core->limits.maxClients) {
    Refuse(std::move(socket), name, *core);
    return;
  }
  auto session = std::make_shared<XmlRpcSession>(std::move(socket), name, core);
  core->sessions.insert(session);
  session->Start();
}

}  // namespace

std::string XmlRpcClientName(const std::string& peer) { return "xmlrpc " + peer; }

RigView XmlRpcServer::Core::View() const {
  RigView view;
  view.vfo = state.vfo;
  view.split = state.split;
  for (std::size_t vfo = 0; vfo < 2; ++vfo) {
    view.frequencyHz[vfo] = state.vfos[vfo].frequencyHz;
    view.mode[vfo] = state.vfos[vfo].mode;
  }
  view.clientMode = clientModes;
  view.ptt = ptt;
  return view;
}

void XmlRpcServer::Core::Apply(const RigOutcome& outcome) {
  if (outcome.fault) return;
  if (outcome.ptt) ptt = *outcome.ptt;
  if (outcome.modeNameVfo) clientModes[static_cast<std::size_t>(*outcome.modeNameVfo)] = outcome.modeName;
}

XmlRpcServer::XmlRpcServer(asio::io_context& io, ClientCommands& commands, ServerEvents& events,
                           const protocol::SentState& state, XmlRpcLimits limits)
    : core_(std::make_shared<Core>(io, commands, events, state, limits)) {}

XmlRpcServer::~XmlRpcServer() { Close(); }

bool XmlRpcServer::Listen(const ListenAddress& address, std::string& error) {
  return core_->listener.Listen(address, error);
}

void XmlRpcServer::Start() {
  core_->listener.Start([weak = std::weak_ptr<Core>(core_)](tcp::socket socket, const std::string& peer) {
    if (std::shared_ptr<Core> core = weak.lock()) OnAccepted(core, std::move(socket), peer);
  });
}

void XmlRpcServer::StopAccepting() { core_->listener.Close(); }

bool XmlRpcServer::Answering() const {
  for (const auto& session : core_->sessions) {
    if (session->Answering()) return true;
  }
  return false;
}

void XmlRpcServer::Close() {
  StopAccepting();
  for (const auto& session : core_->sessions) session->Detach();
  core_->sessions.clear();
}

std::vector<asio::ip::tcp::endpoint> XmlRpcServer::LocalEndpoints() const { return core_->listener.LocalEndpoints(); }

std::size_t XmlRpcServer::ClientCount() const { return core_->sessions.size(); }

}  // namespace ft757::net
