// Built without -static, so it imports the shared C++ run-time: check_imports.py must find that.
// It is never run.
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  std::string name = argc > 0 ? argv[0] : "";
  std::cout << name << '\n';
  return 0;
}
