#pragma once

// Pellmora comes as two programs built from the same code; this is what tells them apart.

enum class ProgramKind {
  // Pellmora.exe, a windowed program: without arguments it opens its main window, and a command
  // started from a shortcut, with nowhere to write, shows its text in a message box.
  kWindowed,
  // Pellmora.com, its console twin for scripts, which a console waits for and gives its handles:
  // without arguments it writes the usage and exits with 1, and it never shows a window, a
  // message box included.
  kConsole,
};
