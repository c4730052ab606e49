/*
 * Sets up GoogleTest before the program path is read, so its own options are already out of argv,
 * and initialises the application before any test runs.
 */
#include <gtest/gtest.h>

#include "forms/application.h"
#include "program_path.h"

// Usage: app_tests [gtest options] [--program=<path of Pellmora.exe>]
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  pellmora::testing::ReadProgramPath(argc, argv);
  auto& application = pellmora::forms::Application::Instance();
  application.SetTitle(L"Pellmora");
  application.SetScaled(true);
  application.Initialize();
  return RUN_ALL_TESTS();
}
