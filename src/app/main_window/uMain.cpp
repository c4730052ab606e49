/*
 * Registers the main form's handlers; form creation and the refresh button share one path that
 * rebuilds the list.
 */
#include "main_window/uMain.h"

pellmora::forms::FormPtr<TForm1> Form1;

TForm1::TForm1() : Form(L"TForm1") {
  PELLMORA_HANDLER(ButtonMoveWindowClick);
  PELLMORA_HANDLER(ButtonRefreshWindowsClick);
  PELLMORA_HANDLER(FormCreate);
}

void TForm1::FormCreate(pellmora::forms::Component&) {
  RefreshWindowList();
}

void TForm1::ButtonRefreshWindowsClick(pellmora::forms::Component&) {
  // If listing the windows throws, the old entries stay.
  RefreshWindowList();
}
