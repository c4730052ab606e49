// Reports what a test program sees of the Wine environment, and fails when it is not the
// one our tests are written against: a 1920x1080 desktop whose DPI is PELLMORA_TEST_DPI.
// With "--exit N" it just exits with N.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

  // Only a DPI-aware process is told the real DPI on Windows.
  SetProcessDPIAware();
  HDC screen = GetDC(nullptr);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);

  std::printf("screen %dx%d, DPI %d x %d (expected 1920x1080, DPI %d)\n", width, height, dpiX, dpiY,
              expectedDpi);
  const bool ok = width == 1920 && height == 1080 && dpiX == expectedDpi && dpiY == expectedDpi;
  return ok ? 0 : 1;
}
