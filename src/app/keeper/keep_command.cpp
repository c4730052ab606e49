#include "keeper/keep_command.h"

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
#include "text/telling.h"

namespace {

namespace core = pellmora::core;
using pellmora::forms::UniqueKernelHandle;
using pellmora::forms::Utf8ToWide;

// Named in the session's own namespace: one keeper per user session.
constexpr wchar_t kKeeperMutex[] = L"Local\\PellmoraKeeper";
// How long --keep --stop waits for the keeper to end.
constexpr DWORD kStopWaitMs = 10'000;

Outcome StopKeeper(OutputRouter& output) {
  const HWND keeper = FindWindowW(kKeeperClass, nullptr);
  if (!keeper) {
    return Tell(Happened::Of(Outcome::kNoKeeper), output);
  }
  DWORD processId = 0;
  GetWindowThreadProcessId(keeper, &processId);
  const UniqueKernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
  if (!PostMessageW(keeper, WM_COMMAND, kStopKeeping, 0)) {
    return Tell(Happened::Because(Outcome::kFailed,
                                  L"the keeper could not be told to stop: " +
                                      Utf8ToWide(pellmora::forms::ErrorText(GetLastError()))),
                output);
  }
  if (process && WaitForSingleObject(process.get(), kStopWaitMs) != WAIT_OBJECT_0) {
    return Tell(Happened::Because(Outcome::kFailed,
                                  L"the keeper was told to stop, and has not "
                                  L"ended within 10 seconds"),
                output);
  }
  return Tell(Happened::Of(Outcome::kKeeperStopped), output);
}

// The folder as a full path, so that the log names the files wherever it is read from.
std::wstring FullPath(const std::wstring& path) {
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
  return full;
}

}  // namespace

Outcome KeepWindows(const core::KeepCommand& keep, OutputRouter& output) {
  if (keep.stop) {
    return StopKeeper(output);
  }
  const UniqueKernelHandle running(CreateMutexW(nullptr, FALSE, kKeeperMutex));
  if (!running) {
    return Tell(Happened::Because(Outcome::kFailed,
                                  L"the keeper's lock could not be made: " +
                                      Utf8ToWide(pellmora::forms::ErrorText(GetLastError()))),
                output);
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    return Tell(Happened::Of(Outcome::kKeeperRuns), output);
  }
  std::optional<KeeperFolder> folder;
  if (!keep.folder.empty()) {
    auto opened = KeeperFolder::Open(FullPath(Utf8ToWide(keep.folder)));
    if (const auto* reason = std::get_if<std::wstring>(&opened)) {
      Happened happened = Happened::Because(Outcome::kFolderUnusable, *reason);
      happened.name = Utf8ToWide(keep.folder);
      return Tell(happened, output);
    }
    folder.emplace(std::move(std::get<KeeperFolder>(opened)));
  }
  Keeper keeper(std::move(folder));
  KeeperWindow window(keeper);
  window.Run();
  return Outcome::kDone;
}
