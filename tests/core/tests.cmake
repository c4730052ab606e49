# The core's tests, listed once for both of their builds: core_tests here, run under Wine, and
# the host compiler's build in host/.
set(PELLMORA_CORE_TEST_SOURCES
  anchoring_test.cpp
  command_line_test.cpp
  coordinate_parser_test.cpp
  gather_test.cpp
  keeper_plan_test.cpp
  kept_layout_test.cpp
  layout_binding_test.cpp
  layout_match_test.cpp
  layout_table_test.cpp
  look_schedule_test.cpp
  monitor_set_test.cpp
  placement_test.cpp
  saved_layout_test.cpp
  scaling_test.cpp
  title_line_test.cpp
  window_details_test.cpp)
list(TRANSFORM PELLMORA_CORE_TEST_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
