#include "windows/shell_facts.h"

#include <string>

#include "forms/unique_handle.h"

// After windows.h, which it needs; only for the attribute's number: the function is looked up.
#include <dwmapi.h>

namespace {

using UniqueModule = pellmora::forms::UniqueHandle<HMODULE, &FreeLibrary>;
using GetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

// dwmapi.dll from the system's folder, never one that lies beside the program.
UniqueModule LoadWindowManagerLibrary() {
  std::wstring path(MAX_PATH, L'\0');
  const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
  if (length == 0 || length >= path.size()) {
    return UniqueModule();
  }
  path.resize(length);
  return UniqueModule(LoadLibraryW((path + L"\\dwmapi.dll").c_str()));
}

// DwmGetWindowAttribute, looked up at run time: a static import of dwmapi.dll would load it in
// every run, also for the commands that never ask. Loaded once and kept for the program's life.
GetWindowAttribute WindowManagerAttribute() {
  static const UniqueModule windowManager = LoadWindowManagerLibrary();
  if (!windowManager) {
    return nullptr;
  }
  const FARPROC found = GetProcAddress(windowManager.get(), "DwmGetWindowAttribute");
  return reinterpret_cast<GetWindowAttribute>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

HWND ShellDesktopWindow() {
  return GetShellWindow();
}

std::optional<DWORD> CloakAttributeOf(HWND window) {
  static const GetWindowAttribute getAttribute = WindowManagerAttribute();
  if (!getAttribute) {
    return std::nullopt;
  }
  DWORD cloaked = 0;
  if (FAILED(getAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof(cloaked)))) {
    return std::nullopt;
  }
  return cloaked;
}
