#pragma once

// The main window: the list of visible top-level windows and the "Move to position" group.

#include <string>
#include <string_view>

#include "forms/form.h"
#include "list_entries.h"
#include "window_title.h"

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

  // The title of list entry `index` as the ANSI interface reported it.
  std::string_view EntryTitle(int index) const;

 private:
  friend BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM form) noexcept;

  // Appends an entry for `window` that shows its title and keeps its ANSI bytes.
  void AddWindowEntry(HWND window, const WindowTitle& title);
  HWND FindListedWindow(int index) const;

  ListEntries entries_;
  // Set while a move waits for its target: a press that arrives meanwhile is not a second move.
  bool moving_ = false;
};

// The one main window and its owner: the entry point has the application build it here, so
// that it names the window from before the window is built until the program ends.
extern pellmora::forms::FormPtr<TForm1> Form1;

// Called by EnumWindows for each top-level window; lists it in `form`, a TForm1*.
BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM form) noexcept;
