// A desktop full of windows for the benchmark: creates COUNT visible, titled top-level windows
// with distinct titles, signals the named event READY when they are all shown, and keeps them
// until its main thread is sent WM_QUIT. With MOVES, the name of shared memory the benchmark
// made, it records there when each window is moved or sized (farm_moves.h).
//
//   pellmora_window_farm.exe COUNT READY [MOVES]

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "farm_moves.h"
#include "forms/unique_handle.h"

namespace {

constexpr wchar_t kClassName[] = L"PellmoraBenchFarm";
constexpr int kWidth = 240;
constexpr int kHeight = 60;
constexpr int kDesktopWidth = 1920;
constexpr int kDesktopHeight = 1080;

using pellmora::bench::FarmWindowMoves;

// With MOVES: one record per window, and the frame each window had when last seen.
FarmWindowMoves* moves = nullptr;
std::vector<RECT> frames;

void NoteMove(HWND window) {
  const auto number = static_cast<std::size_t>(GetWindowLongPtrW(window, GWLP_USERDATA));
  RECT frame{};
  if (number == 0 || number > frames.size() || !GetWindowRect(window, &frame)) {
    return;  // still being made, or gone
  }
  RECT& last = frames[number - 1];
  if (EqualRect(&frame, &last)) {
    return;
  }
  last = frame;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  FarmWindowMoves& record = moves[number - 1];
  std::int64_t none = 0;
  record.firstMove.compare_exchange_strong(none, now.QuadPart);
  record.lastMove.store(now.QuadPart);
  record.moves.fetch_add(1);
}

LRESULT CALLBACK FarmProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGED && moves) {
    NoteMove(window);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterFarmClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = FarmProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0;
}

// Tool windows, so that the desktop's taskbar does not get a button for each; shown without
// being activated, so that the farm does not take the focus 5,000 times over.
bool CreateFarmWindow(HINSTANCE instance, int number, int count) {
  wchar_t title[64];
  std::swprintf(title, 64, L"Farm window %05d of %05d - notes.txt - Editor", number, count);
  const int columns = (kDesktopWidth - kWidth) / 8;
  const int rows = (kDesktopHeight - kHeight) / 8;
  const int left = (number % columns) * 8;
  const int top = (number / columns % rows) * 8;
  HWND window =
      CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, title, WS_POPUP | WS_CAPTION,
                      left, top, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  if (!window) {
    return false;
  }
  ShowWindow(window, SW_SHOWNOACTIVATE);
  if (moves) {
    GetWindowRect(window, &frames[static_cast<std::size_t>(number - 1)]);
    SetWindowLongPtrW(window, GWLP_USERDATA, number);
  }
  return true;
}

void DispatchPending() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&msg);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (__argc != 3 && __argc != 4) {
    return 2;
  }
  const int count = std::atoi(__argv[1]);
  const pellmora::forms::UniqueKernelHandle ready(OpenEventA(EVENT_MODIFY_STATE, FALSE, __argv[2]));
  if (count <= 0 || !ready || !RegisterFarmClass(instance)) {
    return 2;
  }
  pellmora::forms::UniqueKernelHandle shared;
  if (__argc == 4) {
    shared.reset(OpenFileMappingA(FILE_MAP_WRITE, FALSE, __argv[3]));
    void* view = shared ? MapViewOfFile(shared.get(), FILE_MAP_WRITE, 0, 0,
                                        pellmora::bench::FarmMovesBytes(count))
                        : nullptr;
    if (!view) {
      return 2;
    }
    // Mapped until the farm ends.
    moves = static_cast<FarmWindowMoves*>(view);
    frames.resize(static_cast<std::size_t>(count));
  }
  for (int number = 1; number <= count; ++number) {
    if (!CreateFarmWindow(instance, number, count)) {
      return 3;
    }
    if (number % 256 == 0) {
      DispatchPending();
    }
  }
  DispatchPending();
  SetEvent(ready.get());

  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
  }
  return 0;
}
