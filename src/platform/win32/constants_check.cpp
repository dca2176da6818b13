// The numbers the translation tables write out for themselves, against the
// system's own: a table built on a wrong one would fail only on Windows.

#include <windows.h>

#include "platform/win32/tables/win32_constants.h"

namespace ft757::platform::win32::win {

// Checked while compiling, so a mismatch stops the build here and costs nothing at run time.
static_assert(kVkBack == VK_BACK && kVkTab == VK_TAB && kVkReturn == VK_RETURN);
static_assert(kVkShift == VK_SHIFT && kVkControl == VK_CONTROL && kVkMenu == VK_MENU);
static_assert(kVkPause == VK_PAUSE && kVkCapital == VK_CAPITAL && kVkEscape == VK_ESCAPE);
static_assert(kVkPrior == VK_PRIOR && kVkNext == VK_NEXT && kVkEnd == VK_END && kVkHome == VK_HOME);
static_assert(kVkLeft == VK_LEFT && kVkUp == VK_UP && kVkRight == VK_RIGHT && kVkDown == VK_DOWN);
static_assert(kVkInsert == VK_INSERT && kVkDelete == VK_DELETE);
static_assert(kVkLWin == VK_LWIN && kVkRWin == VK_RWIN && kVkApps == VK_APPS);
// Only the ends of the F1 to F12 run are compared: Windows numbers these keys consecutively, 0x70
// to 0x7B, so the ends fix the ten between.
static_assert(kVkF1 == VK_F1 && kVkF12 == VK_F12 && kVkNumLock == VK_NUMLOCK && kVkScroll == VK_SCROLL);

// These are single bits that Windows combines in a key event's control state; left and right Alt
// and Ctrl have a bit each.
static_assert(kRightAltPressed == RIGHT_ALT_PRESSED && kLeftAltPressed == LEFT_ALT_PRESSED);
static_assert(kRightCtrlPressed == RIGHT_CTRL_PRESSED && kLeftCtrlPressed == LEFT_CTRL_PRESSED);
static_assert(kShiftPressed == SHIFT_PRESSED && kEnhancedKey == ENHANCED_KEY);

// Blue and intensity are the lowest and highest bits of each four-bit colour: 0x01 and 0x08 for
// the text, 0x10 and 0x80 for the background. ConsoleCellOf hands the attribute byte on unchanged,
// which relies on this layout.
static_assert(kForegroundBlue == FOREGROUND_BLUE && kForegroundIntensity == FOREGROUND_INTENSITY);
static_assert(kBackgroundBlue == BACKGROUND_BLUE && kBackgroundIntensity == BACKGROUND_INTENSITY);

static_assert(kCtrlCEvent == CTRL_C_EVENT && kCtrlBreakEvent == CTRL_BREAK_EVENT && kCtrlCloseEvent == CTRL_CLOSE_EVENT);
static_assert(kCtrlLogoffEvent == CTRL_LOGOFF_EVENT && kCtrlShutdownEvent == CTRL_SHUTDOWN_EVENT);

// ErrnoOfWindowsError switches on these codes, so a wrong one would give the operator a wrong hint
// or none.
static_assert(kErrorFileNotFound == ERROR_FILE_NOT_FOUND && kErrorPathNotFound == ERROR_PATH_NOT_FOUND);
static_assert(kErrorAccessDenied == ERROR_ACCESS_DENIED && kErrorInvalidHandle == ERROR_INVALID_HANDLE);
static_assert(kErrorBadUnit == ERROR_BAD_UNIT && kErrorNotReady == ERROR_NOT_READY);
static_assert(kErrorBadCommand == ERROR_BAD_COMMAND && kErrorGenFailure == ERROR_GEN_FAILURE);
static_assert(kErrorSharingViolation == ERROR_SHARING_VIOLATION && kErrorSemTimeout == ERROR_SEM_TIMEOUT);
static_assert(kErrorInvalidName == ERROR_INVALID_NAME && kWaitTimeout == WAIT_TIMEOUT);
static_assert(kErrorOperationAborted == ERROR_OPERATION_ABORTED && kErrorIoDevice == ERROR_IO_DEVICE);
static_assert(kErrorDeviceNotConnected == ERROR_DEVICE_NOT_CONNECTED && kErrorDeviceRemoved == ERROR_DEVICE_REMOVED);

}  // namespace ft757::platform::win32::win
