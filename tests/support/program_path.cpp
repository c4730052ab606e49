#include "program_path.h"

#include "forms/text.h"

namespace pellmora::testing {
namespace {

std::wstring& StoredPath() {
  static std::wstring path;
  return path;
}

// CTest hands over host paths; under Wine the host's root is drive Z:.
std::wstring WindowsPath(std::string path) {
  if (!path.empty() && path.front() == '/') {
    path = "Z:" + path;
  }
  for (char& c : path) {
    if (c == '/') {
      c = '\\';
    }
  }
  return forms::Utf8ToWide(path);
}

}  // namespace

void ReadProgramPath(int argc, char** argv) {
  constexpr std::string_view kOption = "--program=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kOption)) {
      StoredPath() = WindowsPath(std::string(argument.substr(kOption.size())));
    }
  }
}

const std::wstring& ProgramPath() {
  return StoredPath();
}

}  // namespace pellmora::testing
