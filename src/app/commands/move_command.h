#pragma once

// `--move`: one window, named by its title, part of it, its program or its handle, moved to a
// position, waiting for it with --wait.

#include <span>
#include <string>

#include "core/command_line.h"
#include "text/outcomes.h"
#include "text/output_router.h"

// Reads the position, finds the window `move` names (waiting for it up to move.wait) and moves
// it, telling what came of it. `arguments` are the command line's arguments after the program's
// name as the system split them: the window's name is taken from there, exactly as typed.
Outcome MoveNamedWindow(const pellmora::core::MoveCommand& move,
                        std::span<const std::wstring> arguments, OutputRouter& output);
