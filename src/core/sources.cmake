# The platform-free core's sources, listed once for both of its builds: pellmora_core here, for
# Windows, and the host compiler's build of the core tests (tests/core/host).
set(PELLMORA_CORE_SOURCES
  anchoring.cpp
  command_line.cpp
  coordinate_parser.cpp
  gather.cpp
  layout_binding.cpp
  layout_match.cpp
  layout_table.cpp
  look_schedule.cpp
  placement.cpp
  saved_layout.cpp
  scaling.cpp
  title_line.cpp
  window_details.cpp)
list(TRANSFORM PELLMORA_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
