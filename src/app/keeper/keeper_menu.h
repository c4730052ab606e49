#pragma once

// What the keeper's window is told: the commands of its notification-area icon's menu, which
// another program may send it as WM_COMMAND too, and its class, by which --keep --stop finds it.

#include "forms/win32.h"

inline constexpr wchar_t kKeeperClass[] = L"PellmoraKeeper";

enum KeeperMenuCommand : WORD {
  kPutWindowsBackNow = 1,
  kBringLostWindowsOntoTheScreen = 2,
  kOpenPellmora = 3,
  kStopKeeping = 4,
};
