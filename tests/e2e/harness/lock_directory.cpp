/*
 * Makes one temporary folder the first time it is asked for, hands out numbered state folders
 * inside it, and removes the whole tree at normal process exit.
 */
#include "lock_directory.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace ft757::e2e {
namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

const std::string& TestLockDirectory() {
  std::string& folder = Folder();
  if (folder.empty()) {
    char name[] = "/tmp/ft757-e2e-locks-XXXXXX";
    if (mkdtemp(name) == nullptr) throw std::runtime_error("cannot make a folder for the lock files");
    folder = name;
    // Registered after the static string was constructed, so exit runs the removal before that
    // string is destroyed.
    std::atexit(RemoveFolder);
  }
  return folder;
}

std::string FreshStateDirectory() {
  static int made = 0;
  const std::string folder = TestLockDirectory() + "/state-" + std::to_string(++made);
  std::filesystem::create_directory(folder);
  return folder;
}

}  // namespace ft757::e2e
