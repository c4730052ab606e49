// What ends the program when an exception escapes everything (none should: WinMain and the
// console's main catch them all).
//
// The GNU C++ run-time's default terminate handler writes the exception's demangled type to
// standard error, which the windowed program has not got, and brings the whole demangler and a
// printf along: a fifth of the executable. Defining the handler here keeps the run-time's own out
// of the link; ending the program plainly is what is left of it. Other run-times have their own
// default, and nothing here for them.
#include <cstdlib>

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
[[noreturn]] void __verbose_terminate_handler() {
  std::abort();
}
}  // namespace __gnu_cxx
#endif
