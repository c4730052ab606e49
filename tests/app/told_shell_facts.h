#pragma once

// The shell's facts as a test tells them. A test program that links told_shell_facts.cpp asks
// its shell facts (src/app/windows/shell_facts.h) through it: while a ToldShellFacts lives, the
// shell's desktop window and each window's cloak attribute are what it was told; else, and for
// what it was not told, the system's shell window, and no attribute (as Wine's window manager,
// which never cloaks).

#include <optional>

#include "forms/win32.h"

namespace pellmora::testing {

// One at a time, on the thread that lists the windows.
class ToldShellFacts {
 public:
  ToldShellFacts();
  ~ToldShellFacts();
  ToldShellFacts(const ToldShellFacts&) = delete;
  ToldShellFacts& operator=(const ToldShellFacts&) = delete;

  // The shell's desktop window is `window`.
  void ShellDesktopIs(HWND window);
  // `window`'s cloak attribute is `attribute`; nothing stands for a system that cannot say.
  void CloakAttributeIs(HWND window, std::optional<DWORD> attribute);
};

}  // namespace pellmora::testing
