#pragma once

// The application object: its title, whether forms scale to the screen, building forms and the
// message loop that runs until the main form is closed.

#include <string>

#include "forms/form.h"

namespace pellmora::forms {

class Application {
 public:
  static Application& Instance();

  // The title of the program's message boxes.
  void SetTitle(std::wstring title) { title_ = std::move(title); }
  const std::wstring& Title() const { return title_; }

  // On: forms are laid out for the screen's pixel density (their layouts are at 96 ppi). Off
  // until it is turned on, as for every form (Form::SetScaled).
  void SetScaled(bool scaled) { scaled_ = scaled; }

  // Brings up the common controls and loads the application icon MAINICON.
  void Initialize();

  // Creates a form into `owner`, which holds it from before its window is built (so that it
  // names the form while OnCreate runs) and is reset when building fails. The first form
  // created is the main form: Run shows it, and closing it ends the message loop.
  template <typename T>
  void CreateForm(FormPtr<T>& owner) {
    owner.reset(new T());
    try {
      Adopt(*owner);
    } catch (...) {
      owner.reset();
      throw;
    }
  }

  // The main form while its window exists, or null.
  Form* MainForm() const { return Form::FromHandle(mainWindow_); }

  // Shows the main form and dispatches messages until it is closed; returns the exit code.
  int Run();

 private:
  Application() = default;
  void Adopt(Form& form);

  // Built before any code runs (constinit): a function-local static would need the run-time's
  // thread-safe guard, and the thread library code it brings along.
  static Application instance_;

  std::wstring title_;
  bool scaled_ = false;
  HICON icon_ = nullptr;
  HICON smallIcon_ = nullptr;
  HWND mainWindow_ = nullptr;  // looked up, never kept as a form: its owner may let it go
};

}  // namespace pellmora::forms
