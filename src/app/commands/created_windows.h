#pragma once

// Top-level windows that other programs create while a wait goes on, watched for being shown and
// retitled. Wine tells the hooks of other processes that a window was created, but not that it was
// shown or retitled, and a look at the whole desktop costs more the more windows it has; reading
// a few new windows costs next to nothing, so a window that opens late is noticed as soon as the
// list could show it, however busy the desktop.

#include <array>
#include <cstddef>

#include "forms/win32.h"

class CreatedWindows {
 public:
  // A top-level window created at `now` (GetTickCount64). False when the oldest window watched
  // had to make room for it, so that only a look at the whole desktop would notice its change.
  bool Add(HWND window, ULONGLONG now) noexcept;

  bool Empty() const noexcept { return count_ == 0; }

  // Whether one of the windows became visible with a title, or was retitled while visible, since
  // the last call or since it was added. Forgets windows that are gone, and those watched for long
  // (a program's hidden helper windows, which never show).
  bool AnyShownOrRetitled(ULONGLONG now);

 private:
  struct Watched {
    HWND window = nullptr;
    ULONGLONG added = 0;
    std::size_t shown = 0;  // a hash of its title while it is visible and titled, else 0
  };

  // A program that starts makes a few top-level windows, most of them hidden helpers; reading
  // one that stays hidden is one request, and the readings are paced by what they cost.
  std::array<Watched, 128> watched_{};
  std::size_t count_ = 0;
};
