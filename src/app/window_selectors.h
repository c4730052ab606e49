#pragma once

// The window a `--move` names, among the windows the list shows, in the list's order: by its
// whole title, by part of its title, by its program's file name or by its handle.

#include <optional>
#include <string>

#include "core/command_line.h"
#include "window_title.h"

// The first listed window that `move` names; nothing when none does.
std::optional<ListedWindow> FindNamedWindow(const pellmora::core::MoveCommand& move);

// Whether `text` (UTF-8) is part of the window's whole title, as it is or as the command line
// writes it, ignoring case as the system does for file names.
bool TitleContains(const ListedWindow& listed, std::string_view text);

// Whether the window's program file is `fileName` (UTF-8), ignoring case.
bool BelongsToProgram(const ListedWindow& listed, std::string_view fileName);

// The window as the move's texts name it: the title the user typed for a move by title, else
// the found window's title as --list writes it.
std::wstring NameInTexts(const pellmora::core::MoveCommand& move,
                         const std::optional<ListedWindow>& found);

// What the command line says when no listed window is named by `--move --contains` or
// `--move --process` (exit code 3).
std::wstring NoWindowText(const pellmora::core::MoveCommand& move);

// A handle that names no listed window (one that is hidden, untitled or gone) is wrong usage, as
// a malformed one is.
pellmora::core::UsageError UnknownHandle(const pellmora::core::MoveCommand& move);
