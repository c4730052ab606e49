// The application's message box, apart from the boxes themselves (message_box.cpp): it asks the
// application for its title and main form, and so brings the forms and their message loop
// into a program. The console twin shows its boxes without them.
#include "forms/application.h"
#include "forms/message_box.h"
#include "forms/test_seams.h"

namespace pellmora::forms {
namespace {

// Only a test asks for our own dialog where the system has the task dialog.
test_seams::MessageDialogKind messageDialog = test_seams::MessageDialogKind::kAutomatic;

}  // namespace

void ShowMessage(std::wstring_view text) {
  const Application& application = Application::Instance();
  // A press that came from outside (automation, a screen reader) finds no active window of
  // ours; the box is then the main form's, so that the form is still blocked while it is open.
  HWND owner = GetActiveWindow();
  if (!owner && application.MainForm()) {
    owner = application.MainForm()->Handle();
  }
  if (messageDialog == test_seams::MessageDialogKind::kOwnDialog ||
      !ShowMessageInTaskDialog(owner, application.Title(), text)) {
    ShowMessageInOwnDialog(owner, application.Title(), text);
  }
}

void test_seams::SetMessageDialog(MessageDialogKind kind) {
  messageDialog = kind;
}

}  // namespace pellmora::forms
