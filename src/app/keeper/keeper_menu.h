#pragma once

// What the keeper's window is told: the commands of its notification-area icon's menu, which
// another program may send it as WM_COMMAND too; its class, by which --keep --stop finds it; the
// message by which a keeper's window tells that it is one, and its callback message for the icon.

#include "forms/win32.h"

inline constexpr wchar_t kKeeperClass[] = L"PellmoraKeeper";

// A keeper's window answers this registered message with its process's id; any other window of
// its class answers 0, as DefWindowProc does.
inline constexpr wchar_t kKeeperQuestion[] = L"Pellmora.Keeper.WhichProcess";

// The icon's callback message, as the shell sends it (its fourth version).
inline constexpr UINT kKeeperIconMessage = WM_APP + 1;

enum KeeperMenuCommand : WORD {
  kPutWindowsBackNow = 1,
  kBringLostWindowsOntoTheScreen = 2,
  kOpenPellmora = 3,
  kStopKeeping = 4,
};
