#include "platform/win32/handle_log_output.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include <asio/post.hpp>

namespace ft757::platform::win32 {

// What the program's thread and the writer share, under `mutex`.
struct HandleLogOutput::Shared {
  Shared(asio::io_context& io, HANDLE handle, std::size_t capacity) : io(io), handle(handle), capacity(capacity) {}

  asio::io_context& io;
  HANDLE handle;
  std::size_t capacity;
  std::mutex mutex;
  std::condition_variable wake;
  std::string pending;        // handed over, not yet taken by the writer
  std::size_t inFlight = 0;   // taken by the writer, in its write now
  bool roomWanted = false;
  bool failed = false;
  bool gone = false;          // the output is gone: post nothing more
  HandleLogOutput* owner = nullptr;

  std::size_t Room() const { return capacity - std::min(capacity, pending.size() + inFlight); }
};

namespace {

using Shared = HandleLogOutput::Shared;

bool WriteAll(HANDLE handle, const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(bytes.size() - at);
    if (!WriteFile(handle, bytes.data() + at, size, &written, nullptr)) return false;
    at += written;
  }
  return true;
}

// Must be called with the mutex held.
void PostRoom(const std::shared_ptr<Shared>& shared) {
  shared->roomWanted = false;
  asio::post(shared->io, [shared] {
    // Runs on the program's thread, as the owner's destructor does.
    if (!shared->gone && shared->owner != nullptr) shared->owner->OnRoom();
  });
}

void WriteLoop(std::shared_ptr<Shared> shared) {
  std::unique_lock lock(shared->mutex);
  for (;;) {
    shared->wake.wait(lock, [&] { return shared->gone || !shared->pending.empty(); });
    if (shared->pending.empty()) return;
    std::string chunk;
    std::swap(chunk, shared->pending);
    shared->inFlight = chunk.size();
    lock.unlock();
    const bool ok = WriteAll(shared->handle, chunk);
    lock.lock();
    shared->inFlight = 0;
    if (!ok) shared->failed = true;
    if (shared->gone) return;
    if (shared->roomWanted) PostRoom(shared);
  }
}

}  // namespace

HandleLogOutput::HandleLogOutput(asio::io_context& io, HANDLE handle, std::size_t bufferBytes)
    : shared_(std::make_shared<Shared>(io, handle, bufferBytes)) {
  shared_->owner = this;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    shared_->failed = true;
    return;
  }
  try {
    std::thread(WriteLoop, shared_).detach();
  } catch (const std::system_error&) {
    shared_->failed = true;  // no thread to be had: the lines go nowhere rather than hold the program
  }
}

HandleLogOutput::~HandleLogOutput() {
  std::lock_guard lock(shared_->mutex);
  shared_->gone = true;
  shared_->owner = nullptr;
  shared_->wake.notify_one();
}

std::size_t HandleLogOutput::Write(std::string_view bytes) {
  std::lock_guard lock(shared_->mutex);
  if (shared_->failed) return bytes.size();
  std::size_t taken = 0;
  for (const char byte : bytes) {
    const std::size_t needed = byte == '\n' ? 2 : 1;
    if (shared_->Room() < needed) break;
    if (byte == '\n') shared_->pending += '\r';
    shared_->pending += byte;
    ++taken;
  }
  if (taken > 0) shared_->wake.notify_one();
  return taken;
}

void HandleLogOutput::AwaitRoom(std::function<void()> ready) {
  ready_ = std::move(ready);
  if (!ready_) return;
  std::lock_guard lock(shared_->mutex);
  if (shared_->failed || shared_->Room() > 0) {
    PostRoom(shared_);
  } else {
    shared_->roomWanted = true;
  }
}

void HandleLogOutput::OnRoom() {
  std::function<void()> ready;
  std::swap(ready, ready_);
  if (ready) ready();
}

}  // namespace ft757::platform::win32
