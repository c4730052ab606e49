#pragma once

// What a program that knows nothing of DPI sees, for tests of coordinates at more than 96 DPI: a
// thread's DPI context set for a while, and a window made by a thread of no DPI awareness, which
// the system scales to the monitor's DPI and whose frame a DPI-aware thread reads in physical
// pixels: made at (100, 100) 400 x 300, it reads (150, 150) 600 x 450 at 144 DPI.

#include <atomic>
#include <string>
#include <thread>

#include "forms/win32.h"
#include "test_thread.h"

namespace pellmora::testing {

using SetThreadContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
using GetThreadContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
using ContextsEqual = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);

// A function of user32 that older systems lack, or null.
template <typename Function>
Function User32Function(const char* name) {
  const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

// Whether the system has threads' DPI contexts.
inline bool HasThreadContexts() {
  return User32Function<SetThreadContext>("SetThreadDpiAwarenessContext") != nullptr &&
         User32Function<GetThreadContext>("GetThreadDpiAwarenessContext") != nullptr &&
         User32Function<ContextsEqual>("AreDpiAwarenessContextsEqual") != nullptr;
}

// The calling thread's DPI context now.
inline DPI_AWARENESS_CONTEXT ThreadContext() {
  return User32Function<GetThreadContext>("GetThreadDpiAwarenessContext")();
}

inline bool SameContext(DPI_AWARENESS_CONTEXT a, DPI_AWARENESS_CONTEXT b) {
  return User32Function<ContextsEqual>("AreDpiAwarenessContextsEqual")(a, b) != FALSE;
}

// Puts the calling thread in `context` while it lives. Only where HasThreadContexts().
class ThreadInContext {
 public:
  explicit ThreadInContext(DPI_AWARENESS_CONTEXT context)
      : previous_(User32Function<SetThreadContext>("SetThreadDpiAwarenessContext")(context)) {}
  ~ThreadInContext() {
    if (previous_) {
      User32Function<SetThreadContext>("SetThreadDpiAwarenessContext")(previous_);
    }
  }
  ThreadInContext(const ThreadInContext&) = delete;
  ThreadInContext& operator=(const ThreadInContext&) = delete;

 private:
  DPI_AWARENESS_CONTEXT previous_;
};

// Where the unaware window is made, in the coordinates of its own thread.
inline constexpr RECT kUnawareFrame{100, 100, 500, 400};

// A window titled `title` on a thread of its own that is DPI-unaware, at kUnawareFrame as that
// thread sees it, handling its messages until it goes. Only where HasThreadContexts().
class UnawareWindow {
 public:
  explicit UnawareWindow(const std::wstring& title) : thread_([this, title] { Run(title); }) {
    while (!window_.load() && !failed_.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~UnawareWindow() {
    if (HWND window = window_.load()) {
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
    thread_.Join();
  }
  UnawareWindow(const UnawareWindow&) = delete;
  UnawareWindow& operator=(const UnawareWindow&) = delete;

  HWND Handle() const { return window_.load(); }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
      PostQuitMessage(0);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  void Run(const std::wstring& title) {
    const ThreadInContext unaware(DPI_AWARENESS_CONTEXT_UNAWARE);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PellmoraUnawareWindow";
    RegisterClassW(&windowClass);
    const RECT& f = kUnawareFrame;
    HWND window = CreateWindowExW(
        0, L"PellmoraUnawareWindow", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, f.left, f.top,
        f.right - f.left, f.bottom - f.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) {
      failed_ = true;
      return;
    }
    window_ = window;
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      DispatchMessageW(&msg);
    }
  }

  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> failed_{false};
  TestThread thread_;
};

// `r` at `ppi`: in physical pixels what an unaware thread sees as `r`.
inline RECT AtPpi(const RECT& r, int ppi) {
  return {MulDiv(r.left, ppi, 96), MulDiv(r.top, ppi, 96), MulDiv(r.right, ppi, 96),
          MulDiv(r.bottom, ppi, 96)};
}

// What an unaware thread sees of `physical` at `ppi`.
inline RECT AsUnawareSees(const RECT& physical, int ppi) {
  return {MulDiv(physical.left, 96, ppi), MulDiv(physical.top, 96, ppi),
          MulDiv(physical.right, 96, ppi), MulDiv(physical.bottom, 96, ppi)};
}

// The outer frame of `window` as an unaware thread sees it. The one view that every system gives
// alike: Wine's per-monitor context reads an unaware window in that window's own coordinates,
// Windows' in physical pixels. Only where HasThreadContexts().
inline RECT UnawareFrameOf(HWND window) {
  const ThreadInContext unaware(DPI_AWARENESS_CONTEXT_UNAWARE);
  RECT frame{};
  GetWindowRect(window, &frame);
  return frame;
}

}  // namespace pellmora::testing
