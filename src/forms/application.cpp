/*
 * Sets up the common controls and icons, builds forms and pumps messages until WM_QUIT. Initialize
 * has to run before the first form is created, or Adopt hands that form null icons. Run and the
 * tests' ProcessMessages share Dispatch, which offers a message to its form's keys before its
 * window and then raises what a handler threw, so that error leaves the loop too.
 */
#include "forms/application.h"

#include "forms/errors.h"
#include "forms/test_seams.h"

namespace pellmora::forms {
namespace {

HICON LoadApplicationIcon(int sizeMetric) {
  const int size = GetSystemMetrics(sizeMetric);
  // LR_SHARED leaves the icon to the system: it must not be destroyed here.
  HANDLE icon =
      LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_SHARED);
  if (!icon) {
    ThrowLastError("Loading the application icon MAINICON");
  }
  return static_cast<HICON>(icon);
}

// Hands `msg` to its form's keyboard handling or else to its window.
void Dispatch(MSG& msg) {
  Form* form = Form::FromHandle(msg.hwnd);
  if (!form || !form->TranslateKeys(msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // A handler's exception cannot cross the window procedure; it is raised again here.
  if (form) {
    if (std::exception_ptr error = form->TakePendingError()) {
      std::rethrow_exception(error);
    }
  }
}

}  // namespace

constinit Application Application::instance_;

Application& Application::Instance() {
  return instance_;
}

void Application::Initialize() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  if (!InitCommonControlsEx(&controls)) {
    throw SystemCallError("The common controls could not be initialised");
  }
  icon_ = LoadApplicationIcon(SM_CXICON);
  smallIcon_ = LoadApplicationIcon(SM_CXSMICON);
}

void Application::Adopt(Form& form) {
  // The handle is kept only once Create has succeeded, so a first form that fails to build leaves
  // the main form's place free for the next.
  const bool isMain = !mainWindow_;
  form.SetScaled(scaled_);
  form.SetIcons(icon_, smallIcon_);
  form.SetQuitOnDestroy(isMain);
  form.Create();
  if (isMain) {
    mainWindow_ = form.Handle();
  }
}

int Application::Run() {
  if (Form* main = MainForm()) {
    main->Show();
  }
  MSG msg{};
  for (;;) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      return static_cast<int>(msg.wParam);
    }
    // GetMessageW returns -1 on failure, so a plain truth test would dispatch a message that was
    // never filled in.
    if (got == -1) {
      ThrowLastError("GetMessage");
    }
    Dispatch(msg);
  }
}

void test_seams::ProcessMessages() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessageW has already taken WM_QUIT off the queue; it is posted again with its exit
      // code so that an outer loop still ends.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    Dispatch(msg);
  }
}

}  // namespace pellmora::forms
