#include "platform/win32/com_serial_line.h"

#include <cerrno>
#include <utility>

#include "platform/win32/tables/com_ports.h"
#include "platform/win32/utf16.h"

namespace ft757 {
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
  return {INVALID_HANDLE_VALUE, error, "cannot " + what + " serial port " + device + ": " + reason, reason};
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
            "serial port " + device + " did not take the line settings: " + wrong +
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

// Waits until the port's output queue is empty. A port that cannot say how
// much it holds is taken as empty.
bool DrainedBefore(HANDLE port, ULONGLONG end) {
  for (;;) {
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(port, &errors, &status) || status.cbOutQue == 0) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(1);
  }
}

// One byte at a time: each byte waits until the one before it has left the
// port, then the pause follows it; the deadline is each byte's own.
SerialWriteResult WritePaced(HANDLE port, std::span<const std::uint8_t> bytes, int byteDelayMs) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const ULONGLONG deadline = GetTickCount64() + kComWriteTimeoutMs;
    if (!DrainedBefore(port, deadline)) return TimedOut(at, bytes.size());
    const SerialWriteResult result = WriteBlock(port, bytes.subspan(at, 1));
    if (!result.Ok()) return {result.error, result.reason, at};
    if (!DrainedBefore(port, deadline)) return TimedOut(at + 1, bytes.size());
    Sleep(static_cast<DWORD>(byteDelayMs));
  }
  return {0, {}, bytes.size()};
}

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

std::vector<std::string> ComPortsPresent() {
  std::vector<std::string> ports;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) == ERROR_SUCCESS) {
    for (DWORD index = 0;; ++index) {
      wchar_t name[256];
      DWORD nameLength = 256;
      wchar_t data[256];
      DWORD dataSize = sizeof data;
      DWORD type = 0;
      const LONG status = RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                        reinterpret_cast<BYTE*>(data), &dataSize);
      if (status == ERROR_MORE_DATA) continue;
      if (status != ERROR_SUCCESS) break;
      if (type == REG_SZ && dataSize >= sizeof(wchar_t)) {
        ports.push_back(Utf8Of(std::wstring(data, wcsnlen(data, dataSize / sizeof(wchar_t)))));
      }
    }
    RegCloseKey(key);
  }
  if (!ports.empty()) return SortedPortNames(ports);
  // Every DOS device name, NUL-separated; the COM ports among them.
  std::vector<wchar_t> names(65536);
  const DWORD length = QueryDosDeviceW(nullptr, names.data(), static_cast<DWORD>(names.size()));
  for (DWORD at = 0; at < length && names[at] != L'\0';) {
    const std::wstring name(names.data() + at);
    at += static_cast<DWORD>(name.size()) + 1;
    if (name.size() > 3 && _wcsnicmp(name.c_str(), L"COM", 3) == 0 &&
        name.find_first_not_of(L"0123456789", 3) == std::wstring::npos) {
      ports.push_back(Utf8Of(name));
    }
  }
  return SortedPortNames(ports);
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
  const SerialWriteResult result =
      settings_.byteDelayMs > 0 ? WritePaced(port_, bytes, settings_.byteDelayMs) : WriteBlock(port_, bytes);
  if (!result.Ok()) Drop();
  return result;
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

}  // namespace ft757
