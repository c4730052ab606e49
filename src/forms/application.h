#pragma once

// The application object: its title, whether forms scale to the screen, the forms it owns and
// the message loop that runs until the main form is closed.

#include <memory>
#include <string>
#include <vector>

#include "forms/form.h"

namespace pellmora::forms {

// Which dialog the message box uses.
enum class MessageDialogKind {
  kAutomatic,  // the system's task dialog where there is one, our own dialog elsewhere
  kOwnDialog,  // always our own dialog
};

class Application {
 public:
  static Application& Instance();

  // The title of the program's message boxes.
  void SetTitle(std::wstring title) { title_ = std::move(title); }
  const std::wstring& Title() const { return title_; }

  // On: forms are laid out for the screen's pixel density (their layouts are at 96 ppi).
  void SetScaled(bool scaled) { scaled_ = scaled; }

  void SetMessageDialog(MessageDialogKind kind) { messageDialog_ = kind; }
  MessageDialogKind MessageDialog() const { return messageDialog_; }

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

  // Dispatches the messages already queued, with the forms' keyboard handling.
  void ProcessMessages();

 private:
  Application() = default;
  void Adopt(Form& form);
  void Dispatch(MSG& msg);

  std::wstring title_;
  bool scaled_ = false;
  MessageDialogKind messageDialog_ = MessageDialogKind::kAutomatic;
  HICON icon_ = nullptr;
  HICON smallIcon_ = nullptr;
  std::vector<FormPtr<Form>> forms_;
};

}  // namespace pellmora::forms
