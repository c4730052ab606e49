#pragma once

// Where a window is, in the terms the tests compare it in.

#include "forms/win32.h"

namespace pellmora::testing {

// The window's outer frame in screen pixels.
inline RECT FrameOf(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return frame;
}

inline bool SameRect(const RECT& a, const RECT& b) {
  return EqualRect(&a, &b) != FALSE;
}

inline LONG Width(const RECT& r) {
  return r.right - r.left;
}

inline LONG Height(const RECT& r) {
  return r.bottom - r.top;
}

}  // namespace pellmora::testing
