#include "platform/win32/com_serial_line.h"

#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/backend/paced_write.h"
#include "platform/backend/whole_blocks.h"
#include "platform/escaped_text.h"
#include "platform/win32/com_port_list.h"
#include "platform/win32/tables/com_ports.h"
#include "platform/win32/utf16.h"

namespace ft757::platform::win32 {
namespace {

constexpr DWORD kBaud = 4800;

// The outcome of opening and setting up the port: a handle, or the Windows
// error with the operator's message and the reason alone.
struct PortOpening {
  HANDLE port = INVALID_HANDLE_VALUE;
  DWORD error = 0;
  std::string message;
  std::string reason;
};

struct HandleGuard {
  HANDLE handle;
  ~HandleGuard() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  HANDLE Release() { return std::exchange(handle, INVALID_HANDLE_VALUE); }
};

PortOpening Failed(const std::string& device, const std::string& what, DWORD error) {
  const std::string reason = SystemErrorText(error);
  return {INVALID_HANDLE_VALUE, error, "cannot " + what + " serial port " + EscapeControls(device) + ": " + reason, reason};
}

PortOpening NotAComPort(const std::string& device, NotAPort what) {
  return {INVALID_HANDLE_VALUE, ERROR_INVALID_PARAMETER, NotAPortMessage(device, what),
          what == NotAPort::kFolder ? "it is a folder, not a COM port" : "it is not a COM port"};
}

// A name that could not be opened: a folder or a protected file is refused
// as such, not as a port in use. Wine shows COM ports as files too, so only
// what is not named like a port is looked at.
PortOpening OpenFailed(const std::string& device, DWORD error) {
  if (!IsComPortName(device)) {
    const DWORD attributes = GetFileAttributesW(WideOf(device).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      return NotAComPort(device, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? NotAPort::kFolder : NotAPort::kFile);
    }
  }
  const std::string reason = SystemErrorText(error);
  return {INVALID_HANDLE_VALUE, error, ComOpenFailureMessage(device, error, reason, ComPortsPresent()), reason};
}

// Releases a lock taken for an opening that then failed.
struct LockGuard {
  PortLock& lock;
  bool keep;
  ~LockGuard() {
    if (!keep) lock.Release();
  }
};

PortOpening OpenPort(const std::string& device, PortLock& lock) {
  // Read access too: without it a port may refuse to tell or take its
  // settings. No sharing: the port is the program's alone while it runs.
  HandleGuard port{CreateFileW(WideOf(ComDevicePath(device)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr)};
  if (port.handle == INVALID_HANDLE_VALUE) return OpenFailed(device, GetLastError());
  const DWORD type = GetFileType(port.handle);
  if (type != FILE_TYPE_CHAR) {
    return NotAComPort(device, type == FILE_TYPE_DISK ? NotAPort::kFile : NotAPort::kOtherDevice);
  }
  // Held by our own lock as well, before anything about the port changes.
  LockGuard held{lock, lock.Held()};
  if (const DWORD error = lock.Take(device); error != 0) {
    const std::string reason = SystemErrorText(error);
    return {INVALID_HANDLE_VALUE, error, ComOpenFailureMessage(device, error, reason, {}), reason};
  }
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(port.handle, &dcb)) {
    // A device without a line to set up, such as NUL.
    const DWORD error = GetLastError();
    if (error == ERROR_INVALID_HANDLE || error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED) {
      return NotAComPort(device, NotAPort::kOtherDevice);
    }
    return Failed(device, "read the settings of", error);
  }
  ApplyLineSettings(dcb);
  if (!SetCommState(port.handle, &dcb)) return Failed(device, "set up", GetLastError());
  DCB actual{};
  actual.DCBlength = sizeof actual;
  if (!GetCommState(port.handle, &actual)) return Failed(device, "read back the settings of", GetLastError());
  if (const std::string wrong = DcbMismatch(actual); !wrong.empty()) {
    return {INVALID_HANDLE_VALUE, ERROR_INVALID_PARAMETER,
            "serial port " + EscapeControls(device) + " did not take the line settings: " + wrong +
                "\nthe line needs 4800 baud, 8 data bits, no parity, 2 stop bits, no flow control",
            "the port did not take the line settings: " + wrong};
  }
  // Nothing is read; a write that the line does not take in time returns
  // with what went out.
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.WriteTotalTimeoutConstant = kComWriteTimeoutMs;
  if (!SetCommTimeouts(port.handle, &timeouts)) return Failed(device, "set the timeouts of", GetLastError());
  held.keep = true;
  return {port.Release(), 0, {}, {}};
}

SerialWriteResult WriteFailure(DWORD error, std::size_t sent) {
  return {ErrnoOfWindowsError(error), SystemErrorText(error), sent};
}

SerialWriteResult TimedOut(std::size_t sent, std::size_t size) {
  return {ETIMEDOUT,
          "the line took " + std::to_string(sent) + " of " + std::to_string(size) + " bytes in " +
              std::to_string(kComWriteTimeoutMs / 1000) + " seconds",
          sent};
}

// One write; the write timeout ends it with what went out so far.
SerialWriteResult WriteBlock(HANDLE port, std::span<const std::uint8_t> bytes) {
  DWORD written = 0;
  if (!WriteFile(port, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    return WriteFailure(GetLastError(), written);
  }
  if (written < bytes.size()) return TimedOut(written, bytes.size());
  return {0, {}, written};
}

// The handle as a port to pace bytes on; the port's own write timeout
// stands in for each byte's deadline.
class PacedHandle final : public backend::PacedPort {
 public:
  explicit PacedHandle(HANDLE port) : port_(port) {}

  bool DrainedBefore(Deadline deadline) override {
    for (;;) {
      DWORD errors = 0;
      COMSTAT status{};
      if (!ClearCommError(port_, &errors, &status) || status.cbOutQue == 0) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      Sleep(1);
    }
  }
  SerialWriteResult WriteByte(std::uint8_t byte, Deadline) override {
    return WriteBlock(port_, std::span<const std::uint8_t>(&byte, 1));
  }
  SerialWriteResult TimedOut(std::size_t sent, std::size_t size) override { return win32::TimedOut(sent, size); }

 private:
  HANDLE port_;
};

}  // namespace

void ApplyLineSettings(DCB& dcb) {
  dcb.BaudRate = kBaud;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = TWOSTOPBITS;
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  // No flow control of any kind, and no waiting on CTS, DSR or CD.
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fTXContinueOnXoff = TRUE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  // Bytes go out and come in as they are.
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fAbortOnError = FALSE;
}

std::string DcbMismatch(const DCB& actual) {
  std::string text;
  auto need = [&](bool holds, const std::string& what) {
    if (!holds) text += (text.empty() ? "" : ", ") + what;
  };
  need(actual.BaudRate == kBaud, "speed " + std::to_string(actual.BaudRate) + " instead of 4800");
  need(actual.ByteSize == 8, "not 8 data bits");
  need(actual.StopBits == TWOSTOPBITS, "not 2 stop bits");
  need(actual.Parity == NOPARITY && !actual.fParity, "parity on");
  need(!actual.fOutxCtsFlow && actual.fRtsControl != RTS_CONTROL_HANDSHAKE, "hardware flow control on");
  need(!actual.fOutxDsrFlow && !actual.fDsrSensitivity && actual.fDtrControl != DTR_CONTROL_HANDSHAKE,
       "DSR/DTR flow control on");
  need(!actual.fOutX && !actual.fInX, "software flow control on");
  return text;
}

ComSerialLine::ComSerialLine(HANDLE port, std::string device, SerialSettings settings, const ConsoleControl* control)
    : port_(port), device_(std::move(device)), settings_(settings), control_(control) {}

ComSerialLine::~ComSerialLine() {
  if (port_ != INVALID_HANDLE_VALUE) CloseHandle(port_);
}

SerialWriteResult ComSerialLine::Write(std::span<const std::uint8_t> bytes) {
  if (control_ != nullptr) control_->ActOnEvents();
  if (port_ == INVALID_HANDLE_VALUE) {
    // The port may be back (plugged in again) since the last failure.
    PortOpening opening = OpenPort(device_, lock_);
    if (opening.port == INVALID_HANDLE_VALUE) return {ErrnoOfWindowsError(opening.error), opening.reason, 0};
    port_ = opening.port;
  }
  // The rest of a block cut before goes first: only whole blocks reach the radio.
  const SerialWriteResult result = backend::WriteWholeBlocks(
      owed_, bytes, [this](std::span<const std::uint8_t> block) { return WriteWithin(block); });
  if (!result.Ok()) Drop();
  return result;
}

SerialWriteResult ComSerialLine::WriteWithin(std::span<const std::uint8_t> bytes) {
  if (settings_.byteDelayMs > 0) {
    PacedHandle paced(port_);
    return backend::WritePaced(paced, bytes, settings_.byteDelayMs, static_cast<int>(kComWriteTimeoutMs));
  }
  return WriteBlock(port_, bytes);
}

void ComSerialLine::Drop() {
  CloseHandle(port_);
  port_ = INVALID_HANDLE_VALUE;
}

bool ComSerialLine::Open(std::string& error) {
  PortOpening opening = OpenPort(device_, lock_);
  if (opening.port == INVALID_HANDLE_VALUE) {
    error = std::move(opening.message);
    return false;
  }
  port_ = opening.port;
  return true;
}

std::unique_ptr<ComSerialLine> OpenComSerialLine(const std::string& device, std::string& error,
                                                 SerialSettings settings, const ConsoleControl* control) {
  auto line = std::make_unique<ComSerialLine>(INVALID_HANDLE_VALUE, device, settings, control);
  if (!line->Open(error)) return nullptr;
  return line;
}

}  // namespace ft757::platform::win32
