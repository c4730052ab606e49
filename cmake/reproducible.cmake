# Two builds of the same sources, in different folders and at different times, give the same
# bytes: the programs and the release archive alike.
#
# The one time that the build writes (the PE header's time stamp, the archive's entries) is
# SOURCE_DATE_EPOCH when it is set at configure time, as distributions and release tooling set
# it, else 0. Not the last commit's time: read at configure time it goes stale in a build tree
# that lives on across commits, and a build of an unpacked source archive has no commit, so the
# same sources would give different bytes. 0 is what linkers write when told to leave the time
# out, and nothing in Windows reads the field. The zip format cannot say 1970: its entries start
# at 1980-01-01 00:00 at the earliest (cmake/write_archive.py).
set(PELLMORA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}" CACHE STRING
  "Seconds since 1970 written as the programs' time stamp and the archive's times (0: none)")
if(PELLMORA_SOURCE_DATE_EPOCH STREQUAL "")
  set_property(CACHE PELLMORA_SOURCE_DATE_EPOCH PROPERTY VALUE 0)
endif()
if(NOT PELLMORA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be whole seconds since 1970, not "
                      "\"${PELLMORA_SOURCE_DATE_EPOCH}\"")
endif()
# lld writes the time of the link into the PE header unless it is told one.
add_link_options(-Wl,--Xlink=-timestamp:${PELLMORA_SOURCE_DATE_EPOCH})

# Neither the source folder nor the build folder gets into a binary (through __FILE__, say).
target_compile_options(pellmora_settings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>
  $<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>)
