#include "forms/window_events.h"

#include <stdexcept>

namespace pellmora::forms {
namespace {

// The hooks' callback has no place for a context: the events of this thread's one watch.
thread_local TopLevelWindowEvents* watching = nullptr;

}  // namespace

TopLevelWindowEvents::TopLevelWindowEvents(std::initializer_list<std::pair<DWORD, DWORD>> ranges,
                                           Handler handler)
    : handler_(std::move(handler)) {
  if (watching) {
    throw std::logic_error("a second watch of window events on one thread");
  }
  for (const auto& [first, last] : ranges) {
    hooks_.emplace_back(SetWinEventHook(first, last, nullptr, OnEvent, 0, 0,
                                        WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
  }
  watching = this;
}

TopLevelWindowEvents::~TopLevelWindowEvents() {
  hooks_.clear();  // no call comes after this
  watching = nullptr;
}

void CALLBACK TopLevelWindowEvents::OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object,
                                            LONG child, DWORD, DWORD) noexcept {
  if (!watching || !window || object != OBJID_WINDOW || child != CHILDID_SELF) {
    return;
  }
  if (event != EVENT_OBJECT_DESTROY && GetAncestor(window, GA_PARENT) != GetDesktopWindow()) {
    return;
  }
  try {
    watching->handler_(event, window);
  } catch (...) {
    // A handler that failed loses this one event; the next look finds what it told of.
  }
}

}  // namespace pellmora::forms
