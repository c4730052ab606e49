#pragma once

// The one place that knows of the threads' DPI contexts. In the per-monitor context (version 2),
// a thread reads and sets every window's frame and every monitor's rectangle in physical pixels,
// whatever the DPI of the monitor and of the window's own program; in the system-aware context
// that Pellmora's manifest asks for, the system scales what the thread reads and sets of a window
// on a monitor whose DPI is not the one Windows was signed in with.

#include "forms/win32.h"

// While it lives, the thread that made it is in the per-monitor context, version 2, where the
// system has it (Windows 10 1703 and later); on its end, the thread is back in the context it
// was in. Where the system has contexts but not that one (Windows 10 1607, Wine), the thread is in
// the system-aware context meanwhile, as the manifest asks: physical pixels on every monitor of
// the system's DPI, and under Wine every monitor has it. Where the system has no contexts
// (Windows 7 and 8), it does nothing: the manifest's context is the process's.
class PhysicalPixelsScope {
 public:
  // SetThreadDpiAwarenessContext's shape.
  using SetContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);

  // With the system's SetThreadDpiAwarenessContext, looked up at run time.
  PhysicalPixelsScope();
  // With `setContext` in its place; null stands for a system without it.
  explicit PhysicalPixelsScope(SetContext setContext);
  ~PhysicalPixelsScope();
  PhysicalPixelsScope(const PhysicalPixelsScope&) = delete;
  PhysicalPixelsScope& operator=(const PhysicalPixelsScope&) = delete;

 private:
  SetContext setContext_ = nullptr;
  DPI_AWARENESS_CONTEXT previous_ = nullptr;  // null: the context was not changed
};
