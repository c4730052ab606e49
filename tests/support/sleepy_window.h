#pragma once

// A target window on a thread of its own that behaves as real windows do: it stops answering as
// a busy or hung program does, takes its time over a move, refuses or snaps a move, resizes
// itself, or changes its title all the time.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "forms/unique_handle.h"
#include "forms/win32.h"
#include "test_thread.h"

namespace pellmora::e2e {

inline constexpr UINT kFallAsleep = WM_APP + 1;
inline constexpr UINT kHandleQueued = WM_APP + 2;

// A sleep that the test ends with WakeUp(): long enough for any machine to get there first, so
// that only a stuck test reaches it.
inline constexpr std::chrono::seconds kUntilWoken{60};

// How the window takes a move, in WM_WINDOWPOSCHANGING.
enum class Placement {
  kAsAsked,  // goes where it is moved
  kRefused,  // keeps its position
  kSnapped,  // rounds the position down to a grid of kSnapGrid pixels
  kSlow,     // sleeps for the window's `sleep` in its first move, then goes where it is moved
};

inline constexpr int kSnapGrid = 100;

struct Behaviour {
  Placement placement = Placement::kAsAsked;
  // When not zero, the title gets a new count at its end this often.
  std::chrono::milliseconds retitleEvery{0};
  // When not zero, the window takes this outer size when it wakes in a kSlow move, as a program
  // that lays itself out again would, before the move goes on.
  SIZE sizeOnWaking{};
  // Whether it keeps its size when it is moved, as a window of a fixed size does.
  bool keepsSize = false;
};

// Stops handling messages when it is posted kFallAsleep, until the test wakes it (WakeUp) or
// `sleep` passes; see Behaviour for the rest. A test that checks what happens while the target
// sleeps wakes it itself once it has checked, so that the sleep ends by cause, not by the clock:
// `sleep` is only where the target gives up waiting for that.
class SleepyWindow {
 public:
  SleepyWindow(const std::string& title, std::chrono::milliseconds sleep, Behaviour behaviour = {})
      : sleep_(sleep), behaviour_(behaviour) {
    sleepInNextMove_ = behaviour.placement == Placement::kSlow;
    thread_ = testing::TestThread([this, title] { Run(title); });
    while (!window_.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~SleepyWindow() {
    WakeUp();
    PostMessageW(window_.load(), WM_CLOSE, 0, 0);
    thread_.Join();
  }
  SleepyWindow(const SleepyWindow&) = delete;
  SleepyWindow& operator=(const SleepyWindow&) = delete;

  HWND Handle() const { return window_.load(); }
  bool Asleep() const { return asleep_.load(); }
  // How often the window was asked to change its position (WM_WINDOWPOSCHANGING without
  // SWP_NOMOVE), asleep or awake.
  int MovesAsked() const { return movesAsked_.load(); }
  // Whether a sleep ended because `sleep` passed rather than by WakeUp().
  bool Overslept() const { return overslept_.load(); }

  // Ends the sleep the window is in, or the next one, before its time.
  void WakeUp() { SetEvent(wake_.get()); }

  void FallAsleep() {
    PostMessageW(Handle(), kFallAsleep, 0, 0);
    while (!asleep_.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Waits until the window's thread has handled what was queued for it so far (its showing and
  // activation included), so that none of it can come after what the test does next.
  void HandleQueued() {
    const int before = queuedHandled_.load();
    PostMessageW(Handle(), kHandleQueued, 0, 0);
    while (queuedHandled_.load() == before) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Closes the window, as its user would, and waits until it is gone.
  void Close() {
    PostMessageW(Handle(), WM_CLOSE, 0, 0);
    while (IsWindow(Handle())) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

 private:
  void Sleep() {
    asleep_ = true;
    if (WaitForSingleObject(wake_.get(), static_cast<DWORD>(sleep_.count())) == WAIT_TIMEOUT) {
      overslept_ = true;
    }
    asleep_ = false;
  }

  void Place(HWND window, WINDOWPOS& position) {
    if (position.flags & SWP_NOMOVE) {
      return;
    }
    ++movesAsked_;
    if (behaviour_.keepsSize) {
      position.flags |= SWP_NOSIZE;
    }
    switch (behaviour_.placement) {
      case Placement::kAsAsked:
        break;
      case Placement::kRefused:
        position.flags |= SWP_NOMOVE;
        break;
      case Placement::kSnapped:
        position.x -= position.x % kSnapGrid;
        position.y -= position.y % kSnapGrid;
        break;
      case Placement::kSlow:
        if (sleepInNextMove_.exchange(false)) {
          Sleep();
          if (behaviour_.sizeOnWaking.cx != 0) {
            SetWindowPos(window, nullptr, 0, 0, behaviour_.sizeOnWaking.cx,
                         behaviour_.sizeOnWaking.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
          }
        }
        break;
    }
  }

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<SleepyWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
      return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
      case kFallAsleep:
        self->Sleep();
        return 0;
      case kHandleQueued:
        ++self->queuedHandled_;
        return 0;
      case WM_WINDOWPOSCHANGING:
        self->Place(window, *reinterpret_cast<WINDOWPOS*>(lParam));
        break;
      case WM_TIMER:
        ++self->count_;
        SetWindowTextA(window, (self->title_ + " " + std::to_string(self->count_)).c_str());
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  void Run(const std::string& title) {
    title_ = title;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PellmoraSleepyWindow";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExA(0, "PellmoraSleepyWindow", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        60, 80, 320, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (behaviour_.retitleEvery.count() > 0) {
      SetTimer(window, 1, static_cast<UINT>(behaviour_.retitleEvery.count()), nullptr);
    }
    window_ = window;
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      DispatchMessageW(&msg);
    }
  }

  std::chrono::milliseconds sleep_;
  Behaviour behaviour_;
  std::string title_;
  int count_ = 0;
  std::atomic<bool> sleepInNextMove_{false};
  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> asleep_{false};
  std::atomic<int> movesAsked_{0};
  std::atomic<int> queuedHandled_{0};
  std::atomic<bool> overslept_{false};
  forms::UniqueKernelHandle wake_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  testing::TestThread thread_;
};

}  // namespace pellmora::e2e
