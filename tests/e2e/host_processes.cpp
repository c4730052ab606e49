#include "host_processes.h"

#include <sstream>
#include <vector>

#include "forms/text.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"

namespace pellmora::e2e {
namespace {

using namespace std::string_literals;

// What Linux counts processor time in, per second (USER_HZ).
constexpr long long kTicksPerSecond = 100;

// The whole of a file under the host's /proc, which reports no size of its own.
std::optional<std::string> ReadProcFile(int pid, const char* name) {
  const std::wstring path = L"Z:\\proc\\" + std::to_wstring(pid) + L"\\" + forms::Utf8ToWide(name);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  const forms::UniqueKernelHandle opened(file);
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    text.append(buffer, got);
  }
  return text;
}

std::vector<int> HostProcessIds() {
  std::vector<int> ids;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) {
    return ids;
  }
  do {
    const std::wstring name = found.cFileName;
    if (!name.empty() && name.find_first_not_of(L"0123456789") == std::wstring::npos) {
      ids.push_back(std::stoi(name));
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return ids;
}

// The name of the process's program, as Linux keeps it (cut to 15 characters).
std::optional<std::string> CommOf(int pid) {
  std::optional<std::string> comm = ReadProcFile(pid, "comm");
  if (comm && comm->ends_with('\n')) {
    comm->pop_back();
  }
  return comm;
}

}  // namespace

std::optional<int> HostProcessRunning(const std::string& comm, const std::string& marker) {
  for (const int pid : HostProcessIds()) {
    if (CommOf(pid) != comm) {
      continue;
    }
    const std::optional<std::string> commandLine = ReadProcFile(pid, "cmdline");
    if (commandLine && commandLine->find(marker) != std::string::npos) {
      return pid;
    }
  }
  return std::nullopt;
}

std::optional<int> WineServerOf(int pid) {
  // Wine hands on the environment of the host process that started it, WINEPREFIX included, to
  // every program it starts in that prefix, and to the wineserver.
  const auto prefixOf = [](int of) -> std::optional<std::string> {
    const std::optional<std::string> environment = ReadProcFile(of, "environ");
    if (!environment) {
      return std::nullopt;
    }
    const std::size_t begin = ("\0"s + *environment).find("\0WINEPREFIX="s);
    if (begin == std::string::npos) {
      return std::nullopt;
    }
    return environment->substr(begin, environment->find('\0', begin) - begin);
  };
  const std::optional<std::string> prefix = prefixOf(pid);
  if (!prefix) {
    return std::nullopt;
  }
  for (const int server : HostProcessIds()) {
    // "wineserver", or "wineserver64" where Debian names it after its architecture.
    if (CommOf(server).value_or("").starts_with("wineserver") && prefixOf(server) == prefix) {
      return server;
    }
  }
  return std::nullopt;
}

std::optional<long long> HostProcessorTimeMs(int pid) {
  const std::optional<std::string> stat = ReadProcFile(pid, "stat");
  if (!stat) {
    return std::nullopt;
  }
  // After the program's name in parentheses, which may hold blanks: the state, then 10 more
  // fields before utime and stime.
  const std::size_t nameEnd = stat->rfind(')');
  if (nameEnd == std::string::npos) {
    return std::nullopt;
  }
  std::istringstream fields(stat->substr(nameEnd + 1));
  std::string skipped;
  for (int i = 0; i < 11; ++i) {
    fields >> skipped;
  }
  long long user = 0;
  long long system = 0;
  if (!(fields >> user >> system)) {
    return std::nullopt;
  }
  return (user + system) * 1000 / kTicksPerSecond;
}

}  // namespace pellmora::e2e
