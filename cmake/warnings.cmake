# The warnings our own code is built with, as errors. One list for the Windows build and for the
# host compiler's build of the platform-free core (tests/core/host).
set(PELLMORA_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror)
