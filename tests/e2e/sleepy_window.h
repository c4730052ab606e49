/*
 * Runs a window and its message loop on a private thread, so the test's thread stays free while
 * that window is unresponsive. The constructor returns once the window exists, FallAsleep once the
 * window procedure is in its sleep, and the destructor once the thread has ended. The two threads
 * share the handle and the sleep flag through atomics.
 */
#pragma once

// A target window that stops answering, as a busy or hung program does.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "forms/win32.h"

namespace pellmora::e2e {

inline constexpr UINT kFallAsleep = WM_APP + 1;

// A top-level window on a thread of its own that stops handling messages for `sleep` when it is
// posted kFallAsleep, as a program that is busy or hung does.
class SleepyWindow {
 public:
  SleepyWindow(const std::string& title, std::chrono::milliseconds sleep) : sleep_(sleep) {
    thread_ = std::thread([this, title] { Run(title); });
    while (!window_.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~SleepyWindow() {
    // DestroyWindow works only on the window's own thread, so a close is posted: DefWindowProcW
    // destroys the window, WM_DESTROY posts the quit message and Run's loop ends. If the window is
    // asleep, the join waits until it wakes.
    PostMessageW(window_.load(), WM_CLOSE, 0, 0);
    thread_.join();
  }
  SleepyWindow(const SleepyWindow&) = delete;
  SleepyWindow& operator=(const SleepyWindow&) = delete;

  HWND Handle() const { return window_.load(); }
  bool Asleep() const { return asleep_.load(); }

  void FallAsleep() {
    PostMessageW(Handle(), kFallAsleep, 0, 0);
    while (!asleep_.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages sent while CreateWindowExA is still running; those get default handling.
    auto* self = reinterpret_cast<SleepyWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == kFallAsleep && self) {
      self->asleep_ = true;
      std::this_thread::sleep_for(self->sleep_);
      self->asleep_ = false;
      return 0;
    }
    if (message == WM_DESTROY) {
      PostQuitMessage(0);
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  void Run(const std::string& title) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PellmoraSleepyWindow";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExA(0, "PellmoraSleepyWindow", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        60, 80, 320, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Set before the handle is published, so a kFallAsleep posted through Handle() finds its
    // object.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window_ = window;
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      DispatchMessageW(&msg);
    }
  }

  std::chrono::milliseconds sleep_;
  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> asleep_{false};
  std::thread thread_;
};

}  // namespace pellmora::e2e
