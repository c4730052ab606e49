// Pellmora: moves a chosen top-level window to a typed screen position.

#include <exception>
#include <optional>

#include "command_line_mode.h"
#include "core/command_line.h"
#include "forms/application.h"
#include "main_window/uMain.h"
#include "text/app_title.h"
#include "text/output_router.h"
#include "text/telling.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using pellmora::forms::Application;
  // Also the window's last word on a failure: to the handles or the console a script gave, and
  // in a box only when it gave none.
  OutputRouter output(ProgramKind::kWindowed);
  try {
    if (const std::optional<int> exitCode = RunCommandLine(ProgramKind::kWindowed, output)) {
      return *exitCode;
    }
    Application& application = Application::Instance();
    application.SetTitle(kAppTitle);
    application.SetScaled(true);
    application.Initialize();
    application.CreateForm(Form1);
    return application.Run();
  } catch (const std::exception& failure) {
    const int exitCode = TellFailure(failure, output);
    output.ShowCollectedText();
    return exitCode;
  } catch (...) {
    // What the command had said before it failed.
    output.ShowCollectedText();
    return pellmora::core::kExitFailure;
  }
}
