#pragma once

// Owning wrappers for the kernel handles the benchmark opens.

#include "forms/unique_handle.h"

namespace pellmora::bench {

// Processes, threads and events: closed with CloseHandle, null when empty.
using UniqueKernelHandle = forms::UniqueHandle<HANDLE, &CloseHandle>;

}  // namespace pellmora::bench
