/*
 * Finds windows of another process through the window manager, counts them and asks a list box for
 * its length.
 */
#include "program_windows.h"

namespace pellmora::bench {
namespace {

constexpr UINT kAnswerTimeoutMs = 10'000;

BOOL CALLBACK CountWindow(HWND, LPARAM count) noexcept {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

}  // namespace

HWND FindShownWindow(DWORD processId, const wchar_t* className) {
  HWND window = nullptr;
  // Each search resumes behind the last hit, so same-class windows that are hidden or belong to
  // other processes are passed over.
  while ((window = FindWindowExW(nullptr, window, className, nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId && IsWindowVisible(window)) {
      return window;
    }
  }
  return nullptr;
}

HWND FindChild(HWND parent, const wchar_t* className, const wchar_t* text) {
  return FindWindowExW(parent, nullptr, className, text);
}

int ListBoxCount(HWND listBox) {
  DWORD_PTR count = 0;
  if (!SendMessageTimeoutW(listBox, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                           &count)) {
    return -1;
  }
  // Goes through the signed LRESULT, so that LB_ERR comes out as -1.
  return static_cast<int>(static_cast<LRESULT>(count));
}

int CountWindowTree(HWND window) {
  // EnumChildWindows also visits grandchildren, but not `window` itself, hence the start at 1.
  int count = 1;
  EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace pellmora::bench
