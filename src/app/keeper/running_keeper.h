#pragma once

// The keeper that runs in this user session, as another Pellmora finds it: one lock per session,
// held by the keeper, and the keeper's window, which says that it is one and which folder it uses.

#include <optional>
#include <string>

#include "forms/win32.h"

// Named in the session's own namespace: one keeper per user session.
inline constexpr wchar_t kKeeperMutex[] = L"Local\\PellmoraKeeper";

struct RunningKeeper {
  HWND window = nullptr;
  DWORD process = 0;
  std::wstring folder;  // its full path, or empty for none
};

// A window of the keeper's class that answers, for the process that made it, that it is a
// keeper; another program's window of that class is none. A keeper that has just taken the lock
// makes its window a moment later: it is waited for that long.
std::optional<RunningKeeper> FindKeeper();

// Whether the keeper's lock is held, by a keeper or by another program.
bool KeeperLockHeld();
