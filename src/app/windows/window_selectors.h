#pragma once

// The window a `--move` names, among the windows the list shows, in the list's order: by its
// title, by part of its title, by its program's file name or by its handle.

#include <span>
#include <string>
#include <string_view>

#include "core/command_line.h"
#include "text/outcomes.h"
#include "windows/window_listing.h"

// What a `--move` names its window by, as typed: the value in UTF-16 as the system gave it, so
// that a title that holds half of a surrogate pair names that title and no other.
struct WindowName {
  pellmora::core::Selector selector = pellmora::core::Selector::kTitle;
  std::wstring value;                            // a title, part of one, a program's file name
  pellmora::core::WindowHandleValue handle = 0;  // for Selector::kHandle
};

// The name `move` gives, its value taken from `arguments`, the command line's arguments after
// the program's name as the system split them.
WindowName NameOf(const pellmora::core::MoveCommand& move, std::span<const std::wstring> arguments);

// The listed window that `name` names, in `listed`; null when none does. By title, the whole
// title comes first (FindTitled).
const ListedWindow* FindNamedWindow(std::span<const ListedWindow> listed, const WindowName& name);

// Whether `text` is part of the window's whole title, as it is or as the command line writes it,
// ignoring case as the system does for file names.
bool TitleContains(const ListedWindow& listed, std::wstring_view text);

// Whether the window's program file is `fileName`, ignoring case.
bool BelongsToProgram(const ListedWindow& listed, std::wstring_view fileName);

// How the messages about a move name its window: the title the user typed for a move by title,
// else the found window's title, each as --list writes it.
std::wstring NameInMessages(const WindowName& name, const ListedWindow& found);

// What the command line says when `name` names no listed window: no window with that title,
// part of a title or program (exit code 3), or, for a handle, wrong usage (exit code 1), as a
// malformed handle is.
Happened NothingNamed(const WindowName& name);
