#pragma once

// The processes of the Linux host that Wine runs on, read from its /proc through drive Z:. Under
// Wine, GetProcessTimes of another process does not keep up with the processor time it really
// takes, so what a Windows program costs is read where Linux counts it: the program's own host
// process, and the wineserver that answers its requests to the window manager.

#include <optional>
#include <string>

namespace pellmora::e2e {

// The host process id of the Windows program whose file is named `comm` ("Pellmora.exe") and
// whose command line holds `marker`; nothing when there is none.
std::optional<int> HostProcessRunning(const std::string& comm, const std::string& marker);

// The host process id of the wineserver of the Wine prefix that host process `pid` runs in;
// nothing when there is none.
std::optional<int> WineServerOf(int pid);

// The processor time, user and system, that host process `pid` has taken, in milliseconds;
// nothing when it cannot be read (the process has gone).
std::optional<long long> HostProcessorTimeMs(int pid);

}  // namespace pellmora::e2e
