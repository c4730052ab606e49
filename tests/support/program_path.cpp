/*
 * Picks two program paths out of the command line and keeps them as wide strings for the accessors
 * to return. Both stay empty until ReadProgramPath has met their options.
 */
#include "program_path.h"

#include "forms/text.h"

namespace pellmora::testing {
namespace {

std::wstring& StoredPath() {
  static std::wstring path;
  return path;
}

std::wstring& StoredConsolePath() {
  static std::wstring path;
  return path;
}

}  // namespace

void ReadProgramPath(int argc, char** argv) {
  constexpr std::string_view kOption = "--program=";
  constexpr std::string_view kConsoleOption = "--console-program=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kOption)) {
      // A repeated option overwrites the earlier value, so the last one wins; arguments that match
      // neither prefix are passed over.
      StoredPath() = forms::Utf8ToWide(std::string(argument.substr(kOption.size())));
    } else if (argument.starts_with(kConsoleOption)) {
      StoredConsolePath() = forms::Utf8ToWide(std::string(argument.substr(kConsoleOption.size())));
    }
  }
}

const std::wstring& ProgramPath() {
  return StoredPath();
}

const std::wstring& ConsoleProgramPath() {
  return StoredConsolePath();
}

}  // namespace pellmora::testing
