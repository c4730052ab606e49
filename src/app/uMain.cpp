/*
 * Publishes the main window's controls and handlers under string names, and fills the window list
 * through one shared refresh.
 */
#include "uMain.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : Form(L"TForm1") {
  // The compiler does not compare these strings with the members beside them, so a typo still
  // builds.
  Publish("ButtonRefreshWindows", ButtonRefreshWindows);
  Publish("ButtonMoveWindow", ButtonMoveWindow);
  Publish("edtTop", edtTop);
  Publish("edtLeft", edtLeft);
  Publish("GroupBox1", GroupBox1);
  Publish("Label1", Label1);
  Publish("Label2", Label2);
  Publish("Label3", Label3);
  Publish("ListBoxWindows", ListBoxWindows);

  Publish("ButtonMoveWindowClick", &TForm1::ButtonMoveWindowClick);
  Publish("ButtonRefreshWindowsClick", &TForm1::ButtonRefreshWindowsClick);
  Publish("FormCreate", &TForm1::FormCreate);
}

void TForm1::FormCreate(pellmora::forms::Component&) {
  RefreshWindowList();
}

void TForm1::ButtonRefreshWindowsClick(pellmora::forms::Component&) {
  RefreshWindowList();
}
