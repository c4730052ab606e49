#pragma once

// The main window: the list of visible top-level windows and the "Move to position" group.

#include <string>
#include <string_view>

#include "forms/form.h"
#include "entry_titles.h"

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
  // position typed into edtLeft and edtTop, keeping its size. Tells the user what is missing.
  void MoveSelectedWindow();

  // The title of list entry `index` as the ANSI interface reported it.
  std::string_view EntryTitle(int index) const;

 private:
  friend BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM form) noexcept;

  // Appends an entry for `window` showing `shownTitle`, the title as the Unicode interface
  // reported it (cut to fit an entry); `ansiTitle` is the same title's ANSI bytes.
  void AddWindowEntry(HWND window, std::string_view ansiTitle, const wchar_t* shownTitle);
  HWND FindListedWindow(int index, const std::string& title) const;

  EntryTitles entryTitles_;
};

// The one main window, from before its window is built until the program ends.
extern TForm1* Form1;

// Called by EnumWindows for each top-level window; lists it in `form`, a TForm1*.
BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM form) noexcept;
