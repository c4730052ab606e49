#pragma once

// The application object: its title, whether forms scale to the screen, the forms it owns and
// the message loop that runs until the main form is closed.

#include <memory>
#include <string>
#include <vector>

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

  // Creates a form owned by the application. `reference` names the form from before its window
  // is built until the program ends, and is reset when building it fails. The first form
  // created is the main form.
  template <typename T>
  void CreateForm(T*& reference) {
    FormPtr<T> form(new T());
    reference = form.get();
    try {
      Adopt(*form);
    } catch (...) {
      reference = nullptr;
      throw;
    }
    forms_.push_back(std::move(form));
  }

  Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Shows the main form and dispatches messages until it is closed; returns the exit code.
  int Run();

 private:
  Application() = default;
  void Adopt(Form& form);

  std::wstring title_;
  bool scaled_ = false;
  HICON icon_ = nullptr;
  HICON smallIcon_ = nullptr;
  std::vector<FormPtr<Form>> forms_;
};

}  // namespace pellmora::forms
