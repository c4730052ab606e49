#include "keeper/running_keeper.h"

#include <algorithm>

#include "forms/unique_handle.h"
#include "keeper/keeper_menu.h"

namespace {

// How long a keeper's window is given to answer. Busy as it may be (a look at thousands of windows
// on a loaded machine takes seconds), it is never taken for hung: far longer than any one thing
// it does between its messages.
constexpr UINT kAnswerMs = 30'000;
constexpr DWORD kStartingMs = 3'000;

std::optional<RunningKeeper> FindKeeperNow() {
  const UINT question = RegisterWindowMessageW(kKeeperQuestion);
  for (HWND window = FindWindowExW(nullptr, nullptr, kKeeperClass, nullptr); window;
       window = FindWindowExW(nullptr, window, kKeeperClass, nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    DWORD_PTR answer = 0;
    if (question == 0 || process == 0 ||
        !SendMessageTimeoutW(window, question, 0, 0, SMTO_BLOCK, kAnswerMs, &answer) ||
        answer != process) {
      continue;
    }
    // The title is read from the window manager, without a message to the keeper.
    std::wstring folder(MAX_PATH * 4, L'\0');
    folder.resize(static_cast<std::size_t>(
        std::max(0, GetWindowTextW(window, folder.data(), static_cast<int>(folder.size())))));
    return RunningKeeper{.window = window, .process = process, .folder = std::move(folder)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<RunningKeeper> FindKeeper() {
  const ULONGLONG until = GetTickCount64() + kStartingMs;
  for (;;) {
    if (std::optional<RunningKeeper> found = FindKeeperNow()) {
      return found;
    }
    if (GetTickCount64() >= until) {
      return std::nullopt;
    }
    Sleep(100);
  }
}

bool KeeperLockHeld() {
  // The handle that asks is closed again at once: it would hold the lock itself.
  return pellmora::forms::UniqueKernelHandle(OpenMutexW(SYNCHRONIZE, FALSE, kKeeperMutex)).get() !=
         nullptr;
}
