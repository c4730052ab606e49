#pragma once

// The main window: the list of visible top-level windows and the "Move to position" group.

#include <string>
#include <string_view>

#include "forms/form.h"
#include "listed_titles.h"

// GetWindowTextA may write this many characters including the terminating NUL, so a listed
// title has at most 127 ANSI characters.
inline constexpr int TitleBufferChars = 128;

// A window's title as the list reads it: through the ANSI interface, into a buffer of
// TitleBufferChars, up to the first NUL. The move command reads it the same way to recognise
// a listed window.
class ListedTitle {
 public:
  explicit ListedTitle(HWND window);
  std::string_view View() const { return std::string_view(text_, length_); }

 private:
  char text_[TitleBufferChars] = {};
  std::size_t length_ = 0;
};

class TForm1 : public pellmora::forms::Form {
 public:
  TForm1();

  pellmora::forms::Button ButtonRefreshWindows;
  pellmora::forms::Button ButtonMoveWindow;
  pellmora::forms::Edit edtTop;
  pellmora::forms::Edit edtLeft;
  pellmora::forms::GroupBox GroupBox1;
  pellmora::forms::Label Label1;
  pellmora::forms::Label Label2;
  pellmora::forms::Label Label3;
  pellmora::forms::ListBox ListBoxWindows;

  void ButtonMoveWindowClick(pellmora::forms::Component& sender);
  void ButtonRefreshWindowsClick(pellmora::forms::Component& sender);
  void FormCreate(pellmora::forms::Component& sender);

  // Empties the list and fills it with the titles of the visible, titled top-level windows in
  // the order the window manager enumerates them.
  void RefreshWindowList();

  // Moves the window of the selected entry so that its outer top-left corner is at the
  // position typed into edtLeft and edtTop, keeping its size. Tells the user what is missing.
  void MoveSelectedWindow();

  // Appends an entry for `window`, whose title the ANSI interface reported as `ansiTitle`.
  void AddWindowEntry(HWND window, std::string_view ansiTitle);

  // The title of list entry `index` as the ANSI interface reported it.
  std::string_view EntryTitle(int index) const;

 private:
  HWND FindListedWindow(int index, const std::string& title) const;

  ListedTitles listedTitles_;
};

// The one main window, from before its window is built until the program ends.
extern TForm1* Form1;

// Called by EnumWindows for each top-level window; lists it through Form1.
BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM unused) noexcept;
