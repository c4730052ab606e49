/*
 * Makes plain test windows, pumps this thread's messages while waiting, sends synthetic keys and
 * lists the desktop's top-level windows. The key functions build INPUT records and pass them to
 * SendKeys, which injects them in one call and then dispatches what is queued. Keys go to whatever
 * has the foreground, so BringToFront belongs before them. The window searches filter the snapshot
 * from TopLevelWindows and keep its order.
 */
#include "test_windows.h"

#include "forms/test_seams.h"
#include "window_text.h"

#include <cstring>
#include <span>
#include <string>
#include <stdexcept>
#include <thread>
#include <vector>

namespace pellmora::testing {
namespace {

constexpr wchar_t kTestWindowClass[] = L"PellmoraTestWindow";

void RegisterTestWindowClass() {
  // The initialiser runs once per process, so later windows reuse the class; a failed registration
  // is remembered and throws on each later call.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    // A system colour stands in for a brush as its index plus one, which keeps index 0 apart from
    // a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kTestWindowClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) {
    throw std::runtime_error("cannot register the test window class");
  }
}

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void SendKeys(std::span<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  PumpPending();
}

void SendKey(WORD virtualKey, bool up) {
  INPUT input = KeyInput(virtualKey, up);
  SendKeys({&input, 1});
}

}  // namespace

TestWindow::TestWindow(const Options& options) {
  RegisterTestWindowClass();
  // The ANSI call, so that the title is exactly the bytes the test names.
  HWND window = CreateWindowExA(0, "PellmoraTestWindow", options.ansiTitle.c_str(),
                                options.style | (options.visible ? WS_VISIBLE : 0), options.left,
                                options.top, options.width, options.height, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (!window) {
    throw std::runtime_error("cannot create a test window");
  }
  window_.reset(window);
  if (!options.title.empty()) {
    SetWindowTextW(window, options.title.c_str());
  }
}

std::unique_ptr<TestWindow> WindowTitled(const std::wstring& title, int left, int top,
                                         bool visible) {
  return std::make_unique<TestWindow>(
      TestWindow::Options{.title = title, .visible = visible, .left = left, .top = top});
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Messages are dispatched before the check, so `done` sees their effects, and it is asked at
    // least once even with a timeout of zero.
    forms::test_seams::ProcessMessages();
    if (done()) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    // Wakes for new messages or after 10 ms, since `done` may wait for something that sends this
    // thread no message, such as another process ending.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpPending() {
  forms::test_seams::ProcessMessages();
}

void PressKeyDown(WORD virtualKey) {
  SendKey(virtualKey, false);
}

void PressKeyUp(WORD virtualKey) {
  SendKey(virtualKey, true);
}

void PressKey(WORD virtualKey, bool withShift) {
  // One call for the whole chord: Wine's X11 driver sets the state of the modifiers to what
  // the X server says when a window becomes active, a little later, and the X server knows
  // nothing of keys sent here. Queued together, the chord keeps its Shift: the driver can only
  // release it after the chord's last key, or before its first.
  if (withShift) {
    INPUT chord[] = {KeyInput(VK_SHIFT, false), KeyInput(virtualKey, false),
                     KeyInput(virtualKey, true), KeyInput(VK_SHIFT, true)};
    SendKeys(chord);
  } else {
    INPUT press[] = {KeyInput(virtualKey, false), KeyInput(virtualKey, true)};
    SendKeys(press);
  }
}

bool BringToFront(HWND window) {
  SetForegroundWindow(window);
  // The foreground alone is not enough, as keys need a window with the focus. GetFocus reports
  // only on the calling thread's message queue, so this wait suits windows of this thread.
  return PumpUntil([window] { return GetForegroundWindow() == window && GetFocus() != nullptr; });
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        // The callback captures nothing, as a system callback must, so the vector travels in the
        // parameter; returning TRUE keeps the enumeration going.
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
  std::vector<HWND> windows = TopLevelWindows();
  std::erase_if(windows, [processId](HWND window) {
    // Stays 0 when the window has gone since the enumeration, so such a window drops out for any
    // real process id.
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner != processId;
  });
  return windows;
}

HWND MainWindowOf(DWORD processId) {
  for (HWND window : TopLevelWindowsOf(processId)) {
    if (IsWindowVisible(window) && ClassOf(window) == L"TForm1") {
      return window;
    }
  }
  return nullptr;
}

std::vector<HWND> VisibleTitledWindows() {
  std::vector<HWND> windows = TopLevelWindows();
  std::erase_if(windows, [](HWND window) {
    // For a window of another process this reads the stored title without sending a message, so a
    // hung program cannot block it.
    return !IsWindowVisible(window) || GetWindowTextLengthW(window) == 0;
  });
  return windows;
}

std::vector<HWND> TopLevelWindowsTitled(const std::string& ansiTitle) {
  std::vector<HWND> windows = TopLevelWindows();
  std::erase_if(windows, [&ansiTitle](HWND window) {
    // Holds 511 bytes and the terminator: a longer title is cut and cannot equal a longer
    // `ansiTitle`.
    char title[512] = {};
    GetWindowTextA(window, title, sizeof(title));
    return !IsWindowVisible(window) || ansiTitle != title;
  });
  return windows;
}

}  // namespace pellmora::testing
