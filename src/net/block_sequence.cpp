/*
 * Builds the blocks for a set on either VFO and sends a list of blocks as a chain, each submitted
 * from the completion of the one before.
 */
#include "net/block_sequence.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "net/client_commands.h"

namespace ft757::net {

// With vfo 1 and selected 0 the result is VFO 1, the block, VFO 0.
std::vector<protocol::CatCommand> BlocksOnVfo(int vfo, int selected, const protocol::CatCommand& block) {
  if (vfo == selected) return {block};
  return {protocol::VfoCommand(static_cast<std::uint8_t>(vfo)), block,
          protocol::VfoCommand(static_cast<std::uint8_t>(selected))};
}

namespace {

// Shared by the completions, so the blocks and texts live until the last one has run.
struct Chain {
  std::vector<protocol::CatCommand> blocks;
  std::string modeName;
  std::string source;
  std::function<void(std::size_t, const platform::SerialWriteResult&)> done;
};

void SubmitFrom(ClientCommands& commands, const std::shared_ptr<Chain>& chain, std::size_t index) {
  commands.Submit(chain->blocks[index], chain->modeName, chain->source,
                  [&commands, chain, index](const platform::SerialWriteResult& result) {
    if (result.Ok() && index + 1 < chain->blocks.size()) {
      SubmitFrom(commands, chain, index + 1);
      return;
    }
    // The count covers whole blocks only: of three, a failure at index 1 reports 1, and full
    // success reports 3.
    chain->done(result.Ok() ? index + 1 : index, result);
  });
}

}  // namespace

void ClientCommands::SubmitSequence(std::vector<protocol::CatCommand> blocks, std::string_view modeName,
                                    std::string_view source,
                                    std::function<void(std::size_t sent, const platform::SerialWriteResult&)> done) {
  // SubmitFrom reads blocks[0] at once, so an empty list must end here.
  if (blocks.empty()) {
    done(0, {});
    return;
  }
  SubmitFrom(*this,
             std::make_shared<Chain>(Chain{std::move(blocks), std::string(modeName), std::string(source), std::move(done)}),
             0);
}

}  // namespace ft757::net
