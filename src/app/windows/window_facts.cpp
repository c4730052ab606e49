#include "windows/window_facts.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "forms/text.h"
#include "forms/unique_handle.h"
#include "windows/callback_failure.h"
#include "windows/title_match.h"

namespace {

namespace core = pellmora::core;

// The longest path the system writes, in UTF-16 units.
constexpr DWORD kLongestPath = 32768;

// The full path of the process's program file; empty when the system does not say.
std::wstring ImagePathOf(HANDLE process) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    auto size = static_cast<DWORD>(path.size());
    if (QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
      path.resize(size);
      return path;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || path.size() >= kLongestPath) {
      return {};
    }
    path.resize(kLongestPath);
  }
}

}  // namespace

std::wstring ProgramFileOf(const ListedWindow& listed) {
  if (listed.process == 0) {
    return {};
  }
  // The least a process can be asked for: enough for its file name, also for a process of
  // another user or one that runs elevated.
  const pellmora::forms::UniqueKernelHandle process(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, listed.process));
  if (!process) {
    return {};
  }
  const std::wstring path = ImagePathOf(process.get());
  const std::size_t folderEnd = path.find_last_of(L"\\/");
  return folderEnd == std::wstring::npos ? path : path.substr(folderEnd + 1);
}

std::wstring ProgramNameKey(std::wstring_view fileName) {
  std::wstring key(fileName.size(), L'\0');
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, fileName.data(),
                                   static_cast<int>(fileName.size()), key.data(),
                                   static_cast<int>(key.size()), nullptr, nullptr, 0);
  if (length <= 0) {
    return std::wstring(fileName);
  }
  key.resize(static_cast<std::size_t>(length));
  return key;
}

core::ScreenRect ToScreenRect(const RECT& rect) {
  return {.left = rect.left, .top = rect.top, .right = rect.right, .bottom = rect.bottom};
}

core::ScreenRect FrameOf(HWND window) {
  RECT frame{};
  if (!GetWindowRect(window, &frame)) {
    return {};
  }
  return ToScreenRect(frame);
}

// IsIconic and IsZoomed read these two bits of the style; read once, the style answers both.
core::WindowState StateOfStyle(LONG style) {
  if (style & WS_MINIMIZE) {
    return core::WindowState::kMinimized;
  }
  return (style & WS_MAXIMIZE) ? core::WindowState::kMaximized : core::WindowState::kNormal;
}

core::WindowState StateOf(HWND window) {
  return StateOfStyle(static_cast<LONG>(GetWindowLongW(window, GWL_STYLE)));
}

core::WindowHandleValue HandleValueOf(HWND window) {
  return reinterpret_cast<std::uintptr_t>(window);
}

std::optional<core::WindowDetails> DetailsOf(const ListedWindow& listed) {
  using pellmora::forms::WideToUtf8;
  RECT frame{};
  if (!GetWindowRect(listed.window, &frame)) {
    return std::nullopt;
  }
  return core::WindowDetails{.handle = HandleValueOf(listed.window),
                             .program = WideToUtf8(ProgramFileOf(listed)),
                             .frame = ToScreenRect(frame),
                             .state = StateOfStyle(listed.style),
                             .title = WideToUtf8(TitleAsWritten(listed.ShownTitle()))};
}

std::vector<core::MonitorArea> MonitorAreas() {
  // A monitor left out would make the windows on it look lost: a failure is no shorter list.
  struct Found {
    std::vector<core::MonitorArea> monitors;
    CallbackFailure failure;
  } found;
  const BOOL enumerated = EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM param) noexcept -> BOOL {
        auto* f = reinterpret_cast<Found*>(param);
        return f->failure.Run([&] {
          MONITORINFO info{};
          info.cbSize = sizeof(info);
          if (!GetMonitorInfoW(monitor, &info)) {
            throw std::runtime_error("a monitor's work area could not be read");
          }
          f->monitors.push_back(
              {.bounds = ToScreenRect(info.rcMonitor), .work = ToScreenRect(info.rcWork)});
        });
      },
      reinterpret_cast<LPARAM>(&found));
  found.failure.Rethrow();
  if (!enumerated) {
    throw std::runtime_error("the monitors could not be read");
  }
  return std::move(found.monitors);
}

std::vector<core::ScreenRect> WorkAreas() {
  std::vector<core::ScreenRect> areas;
  for (const core::MonitorArea& monitor : MonitorAreas()) {
    areas.push_back(monitor.work);
  }
  return areas;
}
