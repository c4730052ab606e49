# The fuzz targets, listed once for the native build that makes them (host/) and for the tests
# that run them (CMakeLists.txt). Each <name> is built from <name>_fuzz.cpp into <name>_fuzz,
# starts from the inputs in corpus/<name> and may have a dictionary, dict/<name>.dict.
set(PELLMORA_FUZZ_TARGETS
  command_line  # ReadCommandLine: an argument vector
  coordinate    # ParseCoordinate: x or y as typed
  layout_table  # ParseLayout: the form's layout table
  saved_layout  # ReadSavedLayout: a file --list --details saved
  seconds       # --wait <seconds>, read by ReadCommandLine
  title_line)   # TitleOnOneLine: a title as --list writes it
