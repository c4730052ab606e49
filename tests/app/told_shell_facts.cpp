/*
 * Answers the shell questions from one file-wide record, which a ToldShellFacts creates empty,
 * fills through its setters and drops when destroyed; without an entry there, the defaults apply.
 */
#include "told_shell_facts.h"

#include <map>

#include "windows/shell_facts.h"

namespace {

struct Told {
  HWND shellDesktop = nullptr;
  std::map<HWND, std::optional<DWORD>> attributes;
};

std::optional<Told> told;

}  // namespace

namespace pellmora::testing {

// A second instance would empty the first one's record here, and whichever ended first would drop
// it for both.
ToldShellFacts::ToldShellFacts() {
  told.emplace();
}

ToldShellFacts::~ToldShellFacts() {
  told.reset();
}

void ToldShellFacts::ShellDesktopIs(HWND window) {
  told->shellDesktop = window;
}

void ToldShellFacts::CloakAttributeIs(HWND window, std::optional<DWORD> attribute) {
  told->attributes[window] = attribute;
}

}  // namespace pellmora::testing

// In place of the program's own (src/app/windows/shell_facts.cpp), which the linker then leaves
// out.
HWND ShellDesktopWindow() {
  if (told && told->shellDesktop) {
    return told->shellDesktop;
  }
  return GetShellWindow();
}

std::optional<DWORD> CloakAttributeOf(HWND window) {
  if (told) {
    if (const auto found = told->attributes.find(window); found != told->attributes.end()) {
      return found->second;
    }
  }
  return std::nullopt;
}
