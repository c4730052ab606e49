#include "command_line_run.h"

#include <gtest/gtest.h>

#include <thread>

#include "forms/text.h"
#include "forms/unique_handle.h"
#include "pellmora_process.h"

namespace pellmora::e2e {
namespace {

using forms::UniqueKernelHandle;

// One pipe whose writing end the child inherits, read to its end on a thread of its own so
// that a full pipe never holds up the writer.
class Collected {
 public:
  Collected() {
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (CreatePipe(&read, &write, &inheritable, 0)) {
      read_.reset(read);
      write_.reset(write);
      SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    }
  }
  ~Collected() { Text(); }
  Collected(const Collected&) = delete;
  Collected& operator=(const Collected&) = delete;

  HANDLE ChildEnd() const { return write_.get(); }

  // Once the child holds its own copy of the writing end.
  void Start() {
    write_.reset();
    thread_ = std::thread([this] {
      char buffer[4096];
      DWORD got = 0;
      while (ReadFile(read_.get(), buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        text_.append(buffer, got);
      }
    });
  }

  // Everything written, once the child has ended.
  std::string Text() {
    write_.reset();
    if (thread_.joinable()) {
      thread_.join();
    }
    return text_;
  }

 private:
  UniqueKernelHandle read_;
  UniqueKernelHandle write_;
  std::string text_;
  std::thread thread_;
};

}  // namespace

CommandLineRun RunWithArguments(const std::wstring& exePath, const std::wstring& arguments) {
  Collected out;
  Collected err;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out.ChildEnd();
  startup.hStdError = err.ChildEnd();
  std::wstring commandLine = L"\"" + exePath + L"\" " + arguments;
  PROCESS_INFORMATION started{};
  CommandLineRun run;
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &started)) {
    ADD_FAILURE() << "could not start " << forms::WideToUtf8(commandLine) << ": " << GetLastError();
    return run;
  }
  const UniqueKernelHandle process(started.hProcess);
  const UniqueKernelHandle thread(started.hThread);
  out.Start();
  err.Start();
  if (WaitFor([&] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; })) {
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    run.exitCode = code;
  } else {
    TerminateProcess(process.get(), 255);
    WaitForSingleObject(process.get(), INFINITE);
  }
  run.out = out.Text();
  run.err = err.Text();
  return run;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = text.find("\r\n", begin);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line has no line end";
      break;
    }
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 2;
  }
  return lines;
}

}  // namespace pellmora::e2e
