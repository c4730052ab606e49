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
# Debian's GCC knows its linker by full path, and for -fuse-ld=lld runs that path with ".lld"
# after it; scripts/setup-debian.sh makes it a link to lld.
set(PELLMORA_LLD /usr/bin/${PELLMORA_MINGW_PREFIX}-ld.lld)
if(NOT EXISTS ${PELLMORA_LLD})
  message(FATAL_ERROR "${PELLMORA_LLD} is missing: scripts/setup-debian.sh installs lld and makes "
                      "it the link that GCC runs for -fuse-ld=lld")
endif()
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT -fuse-ld=lld)
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/${PELLMORA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
