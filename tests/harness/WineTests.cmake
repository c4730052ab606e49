# Registering tests that run our Windows programs under Wine, through the harness that the
# scripts use as well (scripts/wine-harness.sh).
#
#   pellmora_add_wine_test(<name> TARGET <exe-target> [DPI <dpi>... | MONITORS 2] [ARGS <arg>...]
#                          [TIMEOUT <seconds>] [LOCALE <locale>])
#
# Adds one test per DPI, named <name>@<dpi> (DPI defaults to 96), that runs the target's
# executable with ARGS in the Wine prefix for that DPI: a 1920x1080 virtual desktop on a
# private Xvfb, LogPixels = <dpi>. The test passes when the program exits with 0. The
# program sees PELLMORA_TEST_DPI=<dpi> in its environment, and every ARG that is an absolute
# host path, alone or as --name=<path>, as the Windows path Wine maps it to. Wine tests never run at the same
# time as each other; TIMEOUT (default 300) is enforced by the harness itself, which then
# ends every Wine process of that prefix so that later tests start clean. LOCALE (a glibc
# locale such as ja_JP.UTF-8) is the locale Wine runs the program in, which sets its code
# pages; the program sees it as PELLMORA_WINE_LOCALE.
#
# MONITORS 2 adds instead the one test <name>@2mon, run at 96 DPI on a desktop of two monitors
# side by side, a Xephyr on the private Xvfb without a virtual desktop: 1600x1200 at (0, 0), the
# primary one, and 1280x1024 at (1600, 0). The program sees PELLMORA_TEST_MONITORS=2 there (1
# everywhere else).
#
#   pellmora_add_host_test(<name> COMMAND <command> [<arg>...])
#
# Adds a test that runs a Linux command, without Wine (e.g. a script that inspects an .exe).
#
# Xvfb and the prefixes are CTest fixtures, so that a plain `ctest` (or `ctest -R <name>`)
# sets up exactly what the selected tests need and stops it afterwards. Their state lives
# in <build>/wine; prefixes are kept between runs and rebuilt when their settings change.
include_guard(GLOBAL)

set(PELLMORA_WINE_HARNESS ${PROJECT_SOURCE_DIR}/scripts/wine-harness.sh)
set(PELLMORA_WINE_STATE ${CMAKE_BINARY_DIR}/wine)

find_program(PELLMORA_BASH bash REQUIRED)
foreach(tool wine wineserver Xvfb Xephyr)
  find_program(PELLMORA_HAVE_${tool} ${tool})
  if(NOT PELLMORA_HAVE_${tool})
    message(WARNING "${tool} not found: the Wine tests will fail until it is installed "
                    "(scripts/setup-debian.sh installs everything needed)")
  endif()
endforeach()

# The Xvfb, shared by every prefix.
function(_pellmora_x_fixture)
  get_property(done GLOBAL PROPERTY PELLMORA_X_FIXTURE)
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY PELLMORA_X_FIXTURE TRUE)
  add_test(NAME harness.xvfb.start
    COMMAND ${PELLMORA_BASH} ${PELLMORA_WINE_HARNESS} x-start ${PELLMORA_WINE_STATE})
  add_test(NAME harness.xvfb.stop
    COMMAND ${PELLMORA_BASH} ${PELLMORA_WINE_HARNESS} x-stop ${PELLMORA_WINE_STATE})
  set_tests_properties(harness.xvfb.start PROPERTIES
    FIXTURES_SETUP pellmora_xvfb TIMEOUT 60 LABELS harness)
  set_tests_properties(harness.xvfb.stop PROPERTIES
    FIXTURES_CLEANUP pellmora_xvfb TIMEOUT 60 LABELS harness)
endfunction()

# The Xephyr of two monitors, on the Xvfb.
function(_pellmora_twomon_fixture)
  get_property(done GLOBAL PROPERTY PELLMORA_TWOMON_FIXTURE)
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY PELLMORA_TWOMON_FIXTURE TRUE)
  _pellmora_x_fixture()
  add_test(NAME harness.twomon.start
    COMMAND ${PELLMORA_BASH} ${PELLMORA_WINE_HARNESS} twomon-start ${PELLMORA_WINE_STATE})
  add_test(NAME harness.twomon.stop
    COMMAND ${PELLMORA_BASH} ${PELLMORA_WINE_HARNESS} twomon-stop ${PELLMORA_WINE_STATE})
  set_tests_properties(harness.twomon.start PROPERTIES
    FIXTURES_SETUP pellmora_twomon FIXTURES_REQUIRED pellmora_xvfb TIMEOUT 60 LABELS harness)
  set_tests_properties(harness.twomon.stop PROPERTIES
    FIXTURES_CLEANUP pellmora_twomon FIXTURES_REQUIRED pellmora_xvfb TIMEOUT 60 LABELS harness)
endfunction()

# The prefix for one DPI, or for the desktop of two monitors (`2mon`): created (or reused) and its
# wineserver started before the first test that needs it, every Wine process in it ended after
# the last one.
function(_pellmora_prefix_fixture dpi)
  get_property(done GLOBAL PROPERTY PELLMORA_PREFIX_FIXTURE_${dpi})
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY PELLMORA_PREFIX_FIXTURE_${dpi} TRUE)
  _pellmora_x_fixture()
  set(displays pellmora_xvfb)
  if(dpi STREQUAL "2mon")
    _pellmora_twomon_fixture()
    list(APPEND displays pellmora_twomon)
  endif()
  add_test(NAME harness.wine@${dpi}.start
    COMMAND ${PELLMORA_BASH} ${PELLMORA_WINE_HARNESS} prefix-start ${PELLMORA_WINE_STATE} ${dpi})
  add_test(NAME harness.wine@${dpi}.stop
    COMMAND ${PELLMORA_BASH} ${PELLMORA_WINE_HARNESS} prefix-stop ${PELLMORA_WINE_STATE} ${dpi})
  # A new prefix takes Wine a while to make; later runs reuse it.
  set_tests_properties(harness.wine@${dpi}.start PROPERTIES
    FIXTURES_SETUP pellmora_wine${dpi} FIXTURES_REQUIRED "${displays}" TIMEOUT 600 LABELS harness)
  set_tests_properties(harness.wine@${dpi}.stop PROPERTIES
    FIXTURES_CLEANUP pellmora_wine${dpi} FIXTURES_REQUIRED "${displays}" TIMEOUT 60 LABELS harness)
endfunction()

function(pellmora_add_wine_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TARGET;TIMEOUT;LOCALE;MONITORS" "DPI;ARGS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pellmora_add_wine_test(${name}): unexpected arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_TARGET)
    message(FATAL_ERROR "pellmora_add_wine_test(${name}): TARGET <exe-target> is required")
  endif()
  foreach(dpi IN LISTS arg_DPI)
    if(NOT dpi MATCHES "^[1-9][0-9]*$")
      message(FATAL_ERROR "pellmora_add_wine_test(${name}): DPI '${dpi}' is not a number")
    endif()
  endforeach()
  # The desktop of two monitors takes the place of a DPI: its prefix, its name and its label.
  if(DEFINED arg_MONITORS)
    if(NOT arg_MONITORS STREQUAL "2" OR arg_DPI)
      message(FATAL_ERROR "pellmora_add_wine_test(${name}): MONITORS takes 2, without DPI")
    endif()
    set(arg_DPI 2mon)
  elseif(NOT arg_DPI)
    set(arg_DPI 96)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  if(NOT arg_TIMEOUT MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "pellmora_add_wine_test(${name}): TIMEOUT must be a number of seconds")
  endif()
  # The harness stops an overrunning program a little before CTest would give up on the
  # whole test, so that it can report it and clean up after it.
  if(arg_TIMEOUT GREATER 30)
    math(EXPR limit "${arg_TIMEOUT} - 15")
  else()
    math(EXPR limit "(${arg_TIMEOUT} * 3 + 3) / 4")
  endif()
  list(REMOVE_DUPLICATES arg_DPI)

  foreach(dpi IN LISTS arg_DPI)
    _pellmora_prefix_fixture(${dpi})
    set(fixtures pellmora_xvfb pellmora_wine${dpi})
    set(label dpi${dpi})
    if(dpi STREQUAL "2mon")
      list(APPEND fixtures pellmora_twomon)
      set(label 2mon)
    endif()
    add_test(NAME ${name}@${dpi}
      COMMAND ${PELLMORA_BASH} ${PELLMORA_WINE_HARNESS} run ${PELLMORA_WINE_STATE} ${dpi} ${limit}
              $<TARGET_FILE:${arg_TARGET}> ${arg_ARGS})
    set_tests_properties(${name}@${dpi} PROPERTIES
      FIXTURES_REQUIRED "${fixtures}"
      RESOURCE_LOCK pellmora_wine
      TIMEOUT ${arg_TIMEOUT}
      LABELS "wine;${label}")
    if(arg_LOCALE)
      set_tests_properties(${name}@${dpi} PROPERTIES ENVIRONMENT PELLMORA_WINE_LOCALE=${arg_LOCALE})
    endif()
  endforeach()
endfunction()

function(pellmora_add_host_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_COMMAND)
    message(FATAL_ERROR "pellmora_add_host_test(${name}): usage: pellmora_add_host_test(<name> COMMAND <cmd>...)")
  endif()
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS host)
endfunction()
