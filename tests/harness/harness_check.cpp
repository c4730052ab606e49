// Reports what a test program sees of the Wine environment, and fails when it is not the
// one our tests are written against: a 1920x1080 desktop whose DPI is PELLMORA_TEST_DPI, or,
// with PELLMORA_TEST_MONITORS=2, two monitors side by side, each its own work area (there is no
// taskbar). With "--exit N" it just exits with N.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Monitor {
  RECT frame;
  RECT work;
  bool primary;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    reinterpret_cast<std::vector<Monitor>*>(found)->push_back(
        {info.rcMonitor, info.rcWork, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

void Print(const char* what, const RECT& r) {
  std::printf(" %s (%ld,%ld)-(%ld,%ld)", what, r.left, r.top, r.right, r.bottom);
}

// The monitors in the order Windows lists them, each written on a line of its own.
std::vector<Monitor> Monitors() {
  std::vector<Monitor> found;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&found));
  for (const Monitor& m : found) {
    std::printf("monitor");
    Print("frame", m.frame);
    Print("work area", m.work);
    std::puts(m.primary ? " primary" : "");
  }
  return found;
}

// The primary monitor 1600x1200 at (0, 0), and 1280x1024 to its right, tops aligned.
bool AreTheTwoMonitors(const std::vector<Monitor>& found) {
  const Monitor expected[] = {{{0, 0, 1600, 1200}, {0, 0, 1600, 1200}, true},
                              {{1600, 0, 2880, 1024}, {1600, 0, 2880, 1024}, false}};
  std::puts("expected: (0,0)-(1600,1200) primary and (1600,0)-(2880,1024), work areas alike");
  if (GetSystemMetrics(SM_CMONITORS) != 2 || found.size() != 2) {
    return false;
  }
  for (const Monitor& e : expected) {
    bool seen = false;
    for (const Monitor& m : found) {
      seen = seen || (EqualRect(&m.frame, &e.frame) && EqualRect(&m.work, &e.work) &&
                      m.primary == e.primary);
    }
    if (!seen) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--exit") == 0) {
    return std::atoi(argv[2]);
  }

  const char* expectedDpiText = std::getenv("PELLMORA_TEST_DPI");
  if (expectedDpiText == nullptr) {
    std::puts("PELLMORA_TEST_DPI is not set");
    return 1;
  }
  const int expectedDpi = std::atoi(expectedDpiText);
  const char* monitorsText = std::getenv("PELLMORA_TEST_MONITORS");
  const bool twoMonitors = monitorsText != nullptr && std::strcmp(monitorsText, "2") == 0;

  // Only a DPI-aware process is told the real DPI on Windows.
  SetProcessDPIAware();
  HDC screen = GetDC(nullptr);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);

  std::printf("screen %dx%d, DPI %d x %d (expected DPI %d)\n", width, height, dpiX, dpiY,
              expectedDpi);
  const std::vector<Monitor> found = Monitors();
  const bool dpiOk = dpiX == expectedDpi && dpiY == expectedDpi;
  if (twoMonitors) {
    return dpiOk && AreTheTwoMonitors(found) ? 0 : 1;
  }
  std::puts("expected: one monitor, 1920x1080");
  return dpiOk && width == 1920 && height == 1080 && found.size() == 1 ? 0 : 1;
}
