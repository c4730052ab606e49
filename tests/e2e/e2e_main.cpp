#include <gtest/gtest.h>

#include <string>

#include "forms/text.h"

std::wstring g_programPath;

namespace {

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
  return pellmora::forms::Utf8ToWide(path);
}

}  // namespace

// Usage: e2e_tests [gtest options] --program=<path of Pellmora.exe>
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.starts_with("--program=")) {
      g_programPath = WindowsPath(argument.substr(10));
    }
  }
  return RUN_ALL_TESTS();
}
