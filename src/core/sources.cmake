# The platform-free core's sources, listed once for both of its builds: the libraries here, for
# Windows, and the host compiler's build of the core tests (tests/core/host), which takes them all.
#
# What the component layer builds a form from: geometry and placement, the layout table and the
# binding of its rows to the kinds of controls, anchoring and scaling.
set(PELLMORA_CORE_FORM_SOURCES
  anchoring.cpp
  layout_binding.cpp
  layout_table.cpp
  placement.cpp
  scaling.cpp)
# What the program's commands read and decide: the command line and the coordinates typed, the
# details line and saved layouts, matching them to windows, lost windows, titles on one line, the
# schedule of a wait's looks, and the keeper's sets of monitors and what it keeps of them.
set(PELLMORA_CORE_COMMAND_SOURCES
  command_line.cpp
  coordinate_parser.cpp
  gather.cpp
  keeper_plan.cpp
  keeper_plan_files.cpp
  keeper_plan_put_back.cpp
  kept_layout.cpp
  layout_match.cpp
  look_schedule.cpp
  monitor_set.cpp
  saved_layout.cpp
  title_line.cpp
  window_details.cpp)
list(TRANSFORM PELLMORA_CORE_FORM_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM PELLMORA_CORE_COMMAND_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set(PELLMORA_CORE_SOURCES ${PELLMORA_CORE_FORM_SOURCES} ${PELLMORA_CORE_COMMAND_SOURCES})
