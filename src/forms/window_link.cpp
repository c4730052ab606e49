/*
 * Creates top-level windows and passes their messages to a WindowTarget. CreateWindowEx carries
 * the link's address to WM_NCCREATE, which stores it in the window's user data; later messages
 * find the link there. WM_NCDESTROY undoes this, whether the link or the system began the
 * destruction. The address must stay valid while the window lives, so a link is neither copied nor
 * moved.
 */
#include "forms/window_link.h"

#include "forms/control_kinds.h"
#include "forms/errors.h"
#include "forms/form.h"
#include "forms/text.h"

namespace pellmora::forms {
namespace {

void RegisterFormClass(const std::wstring& className, HICON icon, HICON smallIcon,
                       WNDPROC windowProc) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // A class that is already registered is kept as it is, so the icons of the first call hold for
  // later windows of the same name.
  if (GetClassInfoExW(instance, className.c_str(), &existing)) {
    return;
  }
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className.c_str();
  if (!RegisterClassExW(&windowClass)) {
    // Read at once, since building the message makes further calls that could change the last
    // error.
    const DWORD error = GetLastError();
    ThrowError(error, "RegisterClassEx(" + WideToUtf8(className) + ")");
  }
}

}  // namespace

WindowLink::WindowLink(Form& form) : target_(form), form_(&form) {}

WindowLink::~WindowLink() {
  if (hwnd_) {
    // With the user data cleared, the messages that DestroyWindow sends next go to DefWindowProc
    // and not to a target that is partly gone.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  }
  window_.reset();
}

void WindowLink::Create(const std::wstring& className, HICON icon, HICON smallIcon,
                        const std::wstring& caption, const core::Bounds& bounds) {
  RegisterFormClass(className, icon, smallIcon, &WindowLink::WindowProc);
  HWND created = CreateWindowExW(kFormKind.exStyle, className.c_str(), caption.c_str(),
                                 kFormKind.style, bounds.left, bounds.top, bounds.width,
                                 bounds.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!created) {
    const DWORD error = GetLastError();
    ThrowError(error, "CreateWindowEx(" + WideToUtf8(className) + ")");
  }
  window_.reset(created);
}

void WindowLink::CreateHidden(const std::wstring& className, const std::wstring& caption) {
  RegisterFormClass(className, nullptr, nullptr, &WindowLink::WindowProc);
  // A null parent rather than a message-only one, since message-only windows get no broadcasts.
  HWND created = CreateWindowExW(WS_EX_TOOLWINDOW, className.c_str(), caption.c_str(), WS_POPUP, 0,
                                 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!created) {
    const DWORD error = GetLastError();
    ThrowError(error, "CreateWindowEx(" + WideToUtf8(className) + ")");
  }
  window_.reset(created);
}

Form* WindowLink::FormOf(HWND window) {
  HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  // The user data is a WindowLink only in windows that run this procedure, so this is checked
  // before the cast. A link made for a plain WindowTarget has no form and gives null.
  if (!root || GetWindowLongPtrW(root, GWLP_WNDPROC) !=
                   reinterpret_cast<LONG_PTR>(&WindowLink::WindowProc)) {
    return nullptr;
  }
  const auto* link = reinterpret_cast<const WindowLink*>(GetWindowLongPtrW(root, GWLP_USERDATA));
  return link ? link->form_ : nullptr;
}

LRESULT CALLBACK WindowLink::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                        LPARAM lParam) noexcept {
  WindowLink* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<WindowLink*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<WindowLink*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  // No link yet, as for WM_GETMINMAXINFO, which comes before WM_NCCREATE, or no longer, after the
  // destructor has cut it off.
  if (!self) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  LRESULT result = 0;
  try {
    result = self->target_.HandleMessage(message, wParam, lParam);
  } catch (...) {
    // The message is then answered with 0, and a later exception replaces one not yet taken.
    self->pendingError_ = std::current_exception();
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    // The system is already destroying the window, so ownership is dropped without a second
    // DestroyWindow. After Destroy() the holder is null by now and this does nothing.
    self->window_.release();
    self->hwnd_ = nullptr;
    self->target_.ForgetWindow();
  }
  return result;
}

}  // namespace pellmora::forms
