#pragma once

// For tests only: the program calls none of these. They reach into the application's message
// loop and message box where a test needs to drive them.

namespace pellmora::forms::test_seams {

enum class MessageDialogKind {
  kAutomatic,  // the system's task dialog where there is one, our own dialog elsewhere
  kOwnDialog,  // always our own dialog
};

// The dialog ShowMessage uses from now on.
void SetMessageDialog(MessageDialogKind kind);

// Dispatches the messages already queued, with the forms' keyboard handling, as the
// application's message loop would; raises a handler's exception again. Leaves a WM_QUIT
// queued.
void ProcessMessages();

}  // namespace pellmora::forms::test_seams
