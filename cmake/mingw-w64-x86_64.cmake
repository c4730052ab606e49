# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, linked by LLVM's lld.
#
# The win32 thread model, not posix: the C++ run-time then works with Windows' own threads and
# brings no winpthread library into the programs (25 KiB of them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELLMORA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELLMORA_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${PELLMORA_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${PELLMORA_MINGW_PREFIX}-windres)

# GNU ld cannot drop a function that has unwind data: its script keeps every .pdata and .xdata
# section, and those point at every function, so --gc-sections leaves whole objects of the C++
# run-time in the programs (two string implementations that nothing calls, a third of their
# size). lld ties each function's unwind data to the function and drops both together.
# Debian's GCC knows GNU ld by its full path and, for -fuse-ld=lld, looks only for that path with
# ".lld" after it, a name no package provides, and links with GNU ld when it is not there.
# lld.specs makes lld itself the program that GCC runs to link, found on PATH as Debian's lld
# package installs it; without it, GCC stops the link instead of falling back.
find_program(PELLMORA_LLD ld.lld NO_CACHE)
if(NOT PELLMORA_LLD)
  message(FATAL_ERROR "ld.lld, LLVM's linker, is not on PATH: install Debian's lld package "
                      "(scripts/setup-debian.sh does)")
endif()
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "\"-specs=${CMAKE_CURRENT_LIST_DIR}/lld.specs\"")
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/${PELLMORA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
