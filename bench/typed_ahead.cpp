/*
 * Measures how the real program copes with many keys written to its terminal at once, and checks
 * the outcome against the same keys played one at a time in-process. The program in the
 * pseudo-terminal goes first: one Down as the yardstick, a batch of Downs, a batch of commands,
 * then the quit. The reference run then supplies the serial bytes the commands should have
 * produced. Both table rows are added only after every check has passed, so an exception leaves
 * the table as it was.
 */
#include "typed_ahead.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_pty.h"
#include "reference_run.h"
#include "script_keys.h"

namespace ft757::bench {
namespace {

constexpr std::size_t kBlockBytes = 6;

std::string BytesOf(const std::vector<ScriptKey>& keys) {
  std::string bytes;
  for (const ScriptKey& key : keys) bytes += key.bytes;
  return bytes;
}

// How many blocks from the start arrived exactly as the program's code sends
// them: a lost or split block ends the count.
std::size_t WholeBlocks(const std::vector<std::uint8_t>& arrived, const std::vector<std::uint8_t>& expected) {
  // With 18 bytes expected and 17 arrived, the third block would need 18 bytes, so the result is
  // at most 2; a byte lost in the first block gives 0, however good the rest is.
  std::size_t blocks = 0;
  while ((blocks + 1) * kBlockBytes <= std::min(arrived.size(), expected.size()) &&
         std::equal(expected.begin() + static_cast<long>(blocks * kBlockBytes),
                    expected.begin() + static_cast<long>((blocks + 1) * kBlockBytes),
                    arrived.begin() + static_cast<long>(blocks * kBlockBytes))) {
    ++blocks;
  }
  return blocks;
}

}  // namespace

void AddTypedAheadRows(const EndToEndOptions& options, Table& table) {
  const std::vector<ScriptKey> downs(static_cast<std::size_t>(options.burstCommands), Down());
  const std::vector<ScriptKey> commands = CommandKeys(options.burstCommands);
  ProgramInPty program(options.binary);
  program.AwaitFirstFrame();
  program.Press(Typed('B').bytes);  // the mode list
  // The mark moved once, then as many times typed ahead: only the state the
  // program comes to wait in needs drawing.
  const Response oneDown = program.Press(Down().bytes);
  const Response aheadDowns = program.Press(BytesOf(downs));
  const Response burst = program.Press(BytesOf(commands));
  program.Press(Escape().bytes);
  program.Send("Q");
  long peakKib = 0;
  int status = 0;
  program.AwaitExit(peakKib, status);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the program did not end cleanly");

  // What the program's own code sends for the same keys, one at a time.
  std::vector<platform::Key> keys = {Typed('B').key, Down().key};
  for (const ScriptKey& key : downs) keys.push_back(key.key);
  for (const ScriptKey& key : commands) keys.push_back(key.key);
  keys.push_back(Escape().key);
  keys.push_back(Typed('Q').key);
  const ReferenceRun reference = RunReference(keys);
  if (!reference.ended) throw std::runtime_error("the in-process run of the burst did not end with the quit key");
  std::vector<std::uint8_t> expected;
  // The hot key and the single Down take indexes 0 and 1. With 100 burst commands the Downs fill 2
  // to 101 and the commands 102 to 201.
  const std::size_t firstCommand = 2 + downs.size();
  for (std::size_t k = firstCommand; k < firstCommand + commands.size(); ++k) {
    expected.insert(expected.end(), reference.keys[k].serialBytes.begin(), reference.keys[k].serialBytes.end());
  }
  // Guards the yardstick itself: 100 commands must give 600 bytes, or counting blocks would mean
  // nothing.
  if (expected.size() != commands.size() * kBlockBytes) {
    throw std::runtime_error("the burst's keys do not send one command each in the program's own code");
  }

  const std::size_t whole = WholeBlocks(burst.portBytes, expected);
  // A block is 6 bytes of 11 bits each (start, 8 data, 2 stop), so 66 bits at 4800 baud take 13.75
  // ms. The row's text spells that figure out, so it has to change along with the constant.
  const double lineUs = static_cast<double>(commands.size()) * kLineUsPerBlock;
  // WholeBlocks looks no further than the shorter of the two, so the sizes are compared as well to
  // catch extra bytes after the last good block.
  const bool allWhole = whole == commands.size() && burst.portBytes.size() == expected.size();
  const std::string count = std::to_string(commands.size());
  table.Add("2. Burst of " + count + " commands typed ahead in the mode list (port a pseudo-terminal)",
            std::to_string(burst.portBytes.size()) + " of " + std::to_string(expected.size()) + " bytes, " +
                std::to_string(whole) + " blocks whole and in order, the last after " + Us(burst.lastPortUs) + " (" +
                Us(burst.lastPortUs / static_cast<double>(commands.size())) + " a command); " +
                std::to_string(burst.terminalBytes) + " bytes to the terminal",
            "all whole, in order, within the line's own " + Fixed(lineUs / 1e6, 2) + " s (" + count +
                " x 13.75 ms at 4800 baud, 8N2)",
            allWhole && burst.lastPortUs < lineUs);

  // At least 1, because it divides the ratio below; if one Down drew nothing, the batch may still
  // write up to 3 bytes.
  const int oneKey = std::max(oneDown.terminalBytes, 1);
  table.Add("4. Terminal bytes for " + count + " Down keys typed ahead in the mode list",
            std::to_string(aheadDowns.terminalBytes) + " bytes, against " + std::to_string(oneDown.terminalBytes) +
                " for one Down (" + Fixed(static_cast<double>(aheadDowns.terminalBytes) / oneKey, 2) + " times)",
            "<= 3 x one key's bytes", aheadDowns.terminalBytes <= 3 * oneKey);
}

}  // namespace ft757::bench
