#pragma once

// The link between a top-level window and the object that takes its messages (a form, or a window
// of the program's own that is never shown): the one window procedure, which finds the object in
// the window's user data, and the window's lifetime. No exception crosses the window procedure:
// one that a handler raises is kept until the message loop takes it.

#include <exception>
#include <string>
#include <utility>

#include "core/layout_table.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"

namespace pellmora::forms {

class Form;

// What takes a linked window's messages.
class WindowTarget {
 public:
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The window is gone (WM_NCDESTROY): nothing may refer to it any more.
  virtual void ForgetWindow() {}

 protected:
  ~WindowTarget() = default;
};

class WindowLink {
 public:
  explicit WindowLink(Form& form);
  explicit WindowLink(WindowTarget& target) : target_(target) {}
  // Cuts the window off the form first: by now the members of a derived form may have gone.
  ~WindowLink();
  WindowLink(const WindowLink&) = delete;
  WindowLink& operator=(const WindowLink&) = delete;

  // Registers the window class `className` once and creates the form's window, hidden, at
  // `bounds` (screen position of the outer corner, physical pixels; the size as given). Throws
  // SystemCallError when the system refuses either.
  void Create(const std::wstring& className, HICON icon, HICON smallIcon,
              const std::wstring& caption, const core::Bounds& bounds);
  // Registers `className` once and creates a top-level window that is never shown: the system's
  // broadcasts reach it, and no list of windows shows it.
  void CreateHidden(const std::wstring& className, const std::wstring& caption);
  // Destroys the window and its children; the form hears of it while it is whole.
  void Destroy() { window_.reset(); }

  HWND Handle() const { return hwnd_; }
  std::exception_ptr TakePendingError() { return std::exchange(pendingError_, nullptr); }

  // The form whose window is `window`'s top-level window, or null.
  static Form* FormOf(HWND window);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept;

  WindowTarget& target_;
  Form* form_ = nullptr;  // when the target is a form
  UniqueWindow window_;
  HWND hwnd_ = nullptr;  // from WM_NCCREATE, before CreateWindowEx returns, to WM_NCDESTROY
  std::exception_ptr pendingError_;
};

}  // namespace pellmora::forms
