#pragma once
// The folder where the programs under test keep their ports' lock files
// (FT757_LOCK_DIR): one for the whole test run, made at the first call and
// removed at its end, so that the tests neither need the system's lock
// folder to be writable nor meet the locks of the machine's own programs.

#include <string>

namespace ft757::e2e {

const std::string& TestLockDirectory();

// A new empty folder inside it for one program's state files
// (STATE_DIRECTORY), so that no test meets what another sent, nor the
// user's own.
std::string FreshStateDirectory();

}  // namespace ft757::e2e
