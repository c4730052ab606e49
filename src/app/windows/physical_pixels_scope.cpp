#include "windows/physical_pixels_scope.h"

namespace {

// Looked up at run time: Windows before 10 1607 lacks it, and a static import would keep the
// program from starting there.
PhysicalPixelsScope::SetContext SystemSetContext() {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) {
    return nullptr;
  }
  const FARPROC found = GetProcAddress(user32, "SetThreadDpiAwarenessContext");
  return reinterpret_cast<PhysicalPixelsScope::SetContext>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

PhysicalPixelsScope::PhysicalPixelsScope() : PhysicalPixelsScope(SystemSetContext()) {}

PhysicalPixelsScope::PhysicalPixelsScope(SetContext setContext) : setContext_(setContext) {
  if (!setContext_) {
    return;
  }
  // Version 2 came with Windows 10 1703. Not version 1 where it is missing: Wine's version 1
  // reads a window of another DPI in that window's own coordinates, and the process may be in
  // it already (Wine puts every process there).
  previous_ = setContext_(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  if (!previous_) {
    previous_ = setContext_(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
  }
}

PhysicalPixelsScope::~PhysicalPixelsScope() {
  if (previous_) {
    setContext_(previous_);
  }
}
