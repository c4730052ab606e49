/*
 * Starts the keeper or stops the one that runs, with a named mutex as the mark that one exists. A
 * start makes the mutex first, then opens the folder, then runs the keeper's window until it ends.
 * When the mutex was there already, the running keeper is looked up and its folder compared
 * instead. A stop posts a command to that keeper's window and waits for its process to end.
 */
#include "keeper/keep_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "forms/errors.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"
#include "keeper/keeper.h"
#include "keeper/keeper_folder.h"
#include "keeper/keeper_menu.h"
#include "keeper/keeper_window.h"
#include "keeper/running_keeper.h"
#include "text/telling.h"

namespace {

namespace core = pellmora::core;
using pellmora::forms::UniqueKernelHandle;
using pellmora::forms::Utf8ToWide;

// How long a keeper's window is given to answer, busy as it may be: far longer than any one thing
// it does between its messages.
constexpr UINT kAnswerMs = 30'000;

// Call it straight after the call that failed, since any other system call may replace the
// thread's last error.
std::wstring LastErrorText() {
  return Utf8ToWide(pellmora::forms::ErrorText(GetLastError()));
}

// WM_NULL does nothing in the window, so a reply shows only that its thread takes messages. The
// result is 0 on a timeout and also when the window is gone, which is why StopKeeper checks
// IsWindow first.
bool Answers(HWND window) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, kAnswerMs, &ignored) != 0;
}

Outcome StopKeeper(OutputRouter& output) {
  if (!KeeperLockHeld()) {
    return Tell(Happened::Of(Outcome::kNoKeeper), output);
  }
  const std::optional<RunningKeeper> keeper = FindKeeper();
  if (!keeper) {
    // Ended meanwhile, or the lock is another program's.
    return Tell(KeeperLockHeld() ? Happened::Of(Outcome::kKeeperLockHeld, kKeeperMutex)
                                 : Happened::Of(Outcome::kNoKeeper),
                output);
  }
  // Opened before the stop is posted: a keeper that ends at once can then still be waited for, and
  // its process id cannot pass to another process meanwhile.
  const UniqueKernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, keeper->process));
  if (!process) {
    return Tell(Happened::Because(Outcome::kFailed,
                                  L"the keeper's process cannot be waited for: " + LastErrorText()),
                output);
  }
  if (!PostMessageW(keeper->window, WM_COMMAND, kStopKeeping, 0)) {
    return Tell(Happened::Because(Outcome::kFailed,
                                  L"the keeper could not be told to stop: " + LastErrorText()),
                output);
  }
  // It writes what it kept and ends a putting back where it is: as long as that takes, as long
  // as it answers.
  while (WaitForSingleObject(process.get(), 500) == WAIT_TIMEOUT) {
    // Given up only if the window is there, is silent for the whole of kAnswerMs, and the process
    // still runs after that. Once the window is destroyed the loop just waits for the process to
    // end.
    if (IsWindow(keeper->window) && !Answers(keeper->window) &&
        WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT) {
      return Tell(Happened::Because(Outcome::kFailed,
                                    L"the keeper was told to stop, and no longer answers"),
                  output);
    }
  }
  return Tell(Happened::Of(Outcome::kKeeperStopped), output);
}

// The folder as a full path, so that the log names the files wherever it is read from.
std::wstring FullPath(const std::wstring& path) {
  // With no buffer the call returns the size needed including the closing null; the second call
  // returns the length without it. So a result not below `length` means the path did not fit.
  const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) {
    return path;
  }
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) {
    return path;
  }
  full.resize(written);
  // Trailing separators go, so that "D:\kept\" and "D:\kept" compare equal in SameFolder. Three
  // characters are left alone because "D:\" is a root, while "D:" would mean the current folder on
  // that drive.
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) {
    full.pop_back();
  }
  return full;
}

bool SameFolder(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// A second --keep: the same folder, or none where none is used, is what runs already.
Outcome AlreadyRunning(const std::wstring& folder, OutputRouter& output) {
  const std::optional<RunningKeeper> keeper = FindKeeper();
  if (!keeper) {
    return Tell(Happened::Of(Outcome::kKeeperLockHeld, kKeeperMutex), output);
  }
  if (SameFolder(keeper->folder, folder)) {
    return Tell(Happened::Of(Outcome::kKeeperRuns), output);
  }
  return Tell(Happened::Because(Outcome::kKeeperRunsElsewhere,
                                keeper->folder.empty() ? std::wstring(L"without a folder")
                                                       : L"with the folder " + keeper->folder),
              output);
}

}  // namespace

Outcome KeepWindows(const core::KeepCommand& keep, OutputRouter& output) {
  if (keep.stop) {
    return StopKeeper(output);
  }
  const std::wstring folderPath =
      keep.folder.empty() ? std::wstring() : FullPath(Utf8ToWide(keep.folder));
  // The mutex is never owned: that its name exists is the mark. The handle must stay open until
  // this function returns, or a second keeper could start beside this one.
  const UniqueKernelHandle running(CreateMutexW(nullptr, FALSE, kKeeperMutex));
  if (!running) {
    return Tell(Happened::Because(Outcome::kFailed,
                                  L"the keeper's lock could not be made: " + LastErrorText()),
                output);
  }
  // Creating a mutex that exists already succeeds too, and only the last error tells the
  // difference, so no other system call may come between.
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    return AlreadyRunning(folderPath, output);
  }
  std::optional<KeeperFolder> folder;
  if (!folderPath.empty()) {
    auto opened = KeeperFolder::Open(folderPath);
    if (const auto* reason = std::get_if<std::wstring>(&opened)) {
      Happened happened = Happened::Because(Outcome::kFolderUnusable, *reason);
      happened.name = Utf8ToWide(keep.folder);
      return Tell(happened, output);
    }
    folder.emplace(std::move(std::get<KeeperFolder>(opened)));
  }
  // Declared before the window that refers to it, so it is destroyed after that window.
  Keeper keeper(std::move(folder));
  KeeperWindow window(keeper, folderPath);
  window.Run();
  return Outcome::kDone;
}
