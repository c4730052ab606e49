#pragma once

// The main window: the list of visible top-level windows and the "Move to position" group.

#include <vector>

#include "forms/form.h"
#include "windows/window_listing.h"

class TForm1 : public pellmora::forms::Form {
 public:
  TForm1();

  PELLMORA_CONTROL(pellmora::forms::Button, ButtonRefreshWindows);
  PELLMORA_CONTROL(pellmora::forms::Button, ButtonMoveWindow);
  PELLMORA_CONTROL(pellmora::forms::Edit, edtTop);
  PELLMORA_CONTROL(pellmora::forms::Edit, edtLeft);
  PELLMORA_CONTROL(pellmora::forms::GroupBox, GroupBox1);
  PELLMORA_CONTROL(pellmora::forms::Label, Label1);
  PELLMORA_CONTROL(pellmora::forms::Label, Label2);
  PELLMORA_CONTROL(pellmora::forms::Label, Label3);
  PELLMORA_CONTROL(pellmora::forms::ListBox, ListBoxWindows);

  void ButtonMoveWindowClick(pellmora::forms::Component& sender);
  void ButtonRefreshWindowsClick(pellmora::forms::Component& sender);
  void FormCreate(pellmora::forms::Component& sender);

  // Empties the list and fills it with the titles of the visible, titled top-level windows in
  // the order the window manager enumerates them.
  void RefreshWindowList();

  // Moves the window of the selected entry so that its outer top-left corner is at the
  // position typed into edtLeft and edtTop, keeping its size. Tells the user what is missing
  // and every outcome but success.
  void MoveSelectedWindow();

  // The windows the list's entries stand for, one per entry, in the list's order.
  const std::vector<ListedWindow>& Entries() const { return entries_; }

 private:
  std::vector<ListedWindow> entries_;
  // Set while a move waits for its target: a press that arrives meanwhile is not a second move.
  bool moving_ = false;
};

// The one main window and its owner: the entry point has the application build it here, so
// that it names the window from before the window is built until the program ends.
extern pellmora::forms::FormPtr<TForm1> Form1;
