#pragma once
// One client of the XML-RPC port (its life: net/connection.h): its HTTP
// requests read and answered one at a time, in order; a set's answer and
// the next request held back until its blocks went out. The connection
// stays open until the client closes it, idle or not: one client family
// never reconnects.

#include <memory>
#include <string>
#include <string_view>

#include <asio/ip/tcp.hpp>

#include "net/connection.h"
#include "net/xmlrpc/http_request.h"
#include "net/xmlrpc/rig_methods.h"
#include "net/xmlrpc/xmlrpc_server.h"

namespace ft757::net {

class XmlRpcSession final : public Connection {
 public:
  // `flags` are the port's, shared by its clients.
  XmlRpcSession(asio::ip::tcp::socket socket, std::string name, std::weak_ptr<PortCore> port,
                const XmlRpcLimits& limits, std::shared_ptr<RigFlags> flags);

 private:
  void OnInput(std::string_view bytes) override;
  void OnInputEnded() override { Process(); }
  void Process() override;
  bool MayRead() const override;
  void OnRequestTimedOut() override;
  void Take(const HttpRequest& request, PortCore& port);
  void OnBlocksDone(std::size_t sent, const platform::SerialWriteResult& result);
  void Answer(const std::string& body);

  HttpRequestReader reader_;
  std::shared_ptr<RigFlags> flags_;
  // The set whose blocks are going out, and its request's connection wish.
  RigOutcome waiting_;
  std::string waitingMethod_;
  bool keepAlive_ = true;
};

}  // namespace ft757::net
