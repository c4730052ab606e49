// A program of either kind that ends through Pellmora's terminate handler, the way Pellmora
// would if an exception left a function that must not throw: for the tests that watch how it
// ends.

#include <stdexcept>

namespace {

[[gnu::noinline]] void Fail() {
  throw std::runtime_error("the probe failed on purpose");
}

void MustNotThrow() noexcept {
  Fail();
}

}  // namespace

int main() {
  MustNotThrow();
  return 0;
}
