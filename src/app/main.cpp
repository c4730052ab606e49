// Pellmora: moves a chosen top-level window to a typed screen position.

#include <exception>
#include <optional>

#include "app_title.h"
#include "command_line_mode.h"
#include "forms/application.h"
#include "forms/text.h"
#include "uMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using pellmora::forms::Application;
  Application& application = Application::Instance();
  try {
    if (const std::optional<int> exitCode = RunCommandLine(ProgramKind::kWindowed)) {
      return *exitCode;
    }
    application.SetTitle(kAppTitle);
    application.SetScaled(true);
    application.Initialize();
    application.CreateForm(Form1);
    return application.Run();
  } catch (const std::exception& error) {
    MessageBoxW(nullptr, pellmora::forms::Utf8ToWide(error.what()).c_str(), kAppTitle,
                MB_OK | MB_ICONERROR);
    return 1;
  }
}
