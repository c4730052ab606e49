#pragma once

// The window a `--move` names, among the windows the list shows, in the list's order: by its
// title, by part of its title, by its program's file name or by its handle.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/command_line.h"
#include "outcomes.h"
#include "window_listing.h"

// The listed window that `move` names, in `listed`; null when none does. By title, the whole
// title comes first (FindTitled).
const ListedWindow* FindNamedWindow(std::span<const ListedWindow> listed,
                                    const pellmora::core::MoveCommand& move);

// The same among the windows listed now.
std::optional<ListedWindow> FindNamedWindow(const pellmora::core::MoveCommand& move);

// Whether `text` (UTF-8) is part of the window's whole title, as it is or as the command line
// writes it, ignoring case as the system does for file names.
bool TitleContains(const ListedWindow& listed, std::string_view text);

// Whether the window's program file is `fileName` (UTF-8), ignoring case.
bool BelongsToProgram(const ListedWindow& listed, std::string_view fileName);

// How the messages about a move name its window: the title the user typed for a move by title,
// else the found window's title, each as --list writes it.
std::wstring NameInMessages(const pellmora::core::MoveCommand& move, const ListedWindow& found);

// What the command line says when `move` names no listed window: no window with that title,
// part of a title or program (exit code 3), or, for a handle, wrong usage (exit code 1), as a
// malformed handle is.
Happened NothingNamed(const pellmora::core::MoveCommand& move);
