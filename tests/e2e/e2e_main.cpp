#include <gtest/gtest.h>

#include "program_path.h"

// Usage: e2e_tests [gtest options] --program=<path of Pellmora.exe>
//                  --console-program=<path of Pellmora.com>
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  pellmora::testing::ReadProgramPath(argc, argv);
  return RUN_ALL_TESTS();
}
