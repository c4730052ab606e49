#pragma once

// Where a window is, in the terms the tests compare it in.

#include <string>

#include "forms/win32.h"

namespace pellmora::testing {

// The window's outer frame in screen pixels.
inline RECT FrameOf(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return frame;
}

// A frame by its corner and size.
inline RECT Frame(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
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

// Whether the top-left corner of the window's outer frame is at `corner`.
inline bool IsAt(HWND window, POINT corner) {
  const RECT frame = FrameOf(window);
  return frame.left == corner.x && frame.top == corner.y;
}

// "at (x, y), w x h" of the window's outer frame, for a failure message.
inline std::string Where(HWND window) {
  const RECT frame = FrameOf(window);
  return "at (" + std::to_string(frame.left) + ", " + std::to_string(frame.top) + "), " +
         std::to_string(Width(frame)) + " x " + std::to_string(Height(frame));
}

}  // namespace pellmora::testing
