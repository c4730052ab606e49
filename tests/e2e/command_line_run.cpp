#include "command_line_run.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "forms/unique_handle.h"
#include "pellmora_process.h"
#include "program_path.h"
#include "started_process.h"
#include "test_thread.h"
#include "test_windows.h"
#include "window_events.h"

namespace pellmora::e2e {
namespace {

using forms::UniqueKernelHandle;
using testing::StartedProcess;
using testing::TestThread;

// Reads a pipe until its writing end is closed, on a thread of its own so that a full pipe
// never holds up the writer.
class PipeReader {
 public:
  // The end to give the child; inheritable.
  HANDLE ChildEnd() const { return write_.get(); }

  PipeReader() {
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (CreatePipe(&read, &write, &inheritable, 0)) {
      read_.reset(read);
      write_.reset(write);
      SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    }
  }
  ~PipeReader() {
    write_.reset();
    thread_.Join();
  }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  // Once the child has its own copy of the writing end: nobody reads, and a write fails.
  void CloseReadingEnd() {
    write_.reset();
    read_.reset();
  }

  // Once the child has its own copy of the writing end.
  void Start() {
    write_.reset();
    thread_ = TestThread([this] {
      char buffer[4096];
      DWORD got = 0;
      while (ReadFile(read_.get(), buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        text_.append(buffer, got);
      }
    });
  }

  // Everything written, once the child has ended.
  std::string Finish() {
    thread_.Join();
    return text_;
  }

 private:
  UniqueKernelHandle read_;
  UniqueKernelHandle write_;
  std::string text_;
  TestThread thread_;
};

// A handle value that no process has open: given to the child, it names nothing there.
HANDLE NotAHandle() {
  return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x7FFFFFF0));
}

}  // namespace

Finished RunPellmora(const std::wstring& arguments, Streams streams,
                     const std::function<void(DWORD)>& whileRunning, const std::wstring& program) {
  PipeReader out;
  PipeReader err;
  UniqueKernelHandle nul;
  HANDLE output = nullptr;
  HANDLE error = nullptr;
  switch (streams) {
    case Streams::kPipes:
      output = out.ChildEnd();
      error = err.ChildEnd();
      break;
    case Streams::kOutputOnly:
    case Streams::kClosedOutput:
      output = out.ChildEnd();
      break;
    case Streams::kNone:
      break;
    case Streams::kErrorOnly:
      error = err.ChildEnd();
      break;
    case Streams::kBadOutput:
      output = NotAHandle();
      error = err.ChildEnd();
      break;
    case Streams::kNulOutput: {
      SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
      HANDLE device = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inheritable, OPEN_EXISTING, 0, nullptr);
      EXPECT_NE(device, INVALID_HANDLE_VALUE) << "the NUL device did not open";
      nul.reset(device == INVALID_HANDLE_VALUE ? nullptr : device);
      output = nul.get();
      error = err.ChildEnd();
      break;
    }
  }
  StartedProcess process(program, arguments,
                         StartedProcess::StandardHandles{.output = output, .error = error},
                         StartedProcess::Start::kSuspended);
  const testing::WindowsMadeBy windows(process.Id());
  process.Resume();
  if (streams == Streams::kClosedOutput) {
    out.CloseReadingEnd();
  } else {
    out.Start();
  }
  err.Start();

  Finished finished;
  WaitFor([&] {
    if (whileRunning) {
      whileRunning(process.Id());
    }
    return process.HasEnded();
  });
  finished.exitCode = process.ExitCode();
  // Every event of the process was queued before it ended: this takes the last of them.
  testing::PumpPending();
  if (windows.Watching()) {
    finished.windowsMade = windows.Created();
  }
  process.Stop();  // the pipes are read to their end once the program has gone
  finished.out = out.Finish();
  finished.err = err.Finish();
  return finished;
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
