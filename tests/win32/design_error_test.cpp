// What escapes start-up or the event loop, such as a design that cannot be read:
// a GUI program has no console, so the error is shown in a box, and the program
// ends with a failing code once it is closed.
#include "vcl/win32/Text.h"
#include "win32/Win32Game.h"

namespace win32test {
namespace {

std::string MessageOf(HWND box) {
  std::string text;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM lParam) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (std::wstring(name) == L"Static" && GetWindowTextLengthW(child) > 0)
          *reinterpret_cast<std::string*>(lParam) = TextOf(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

struct Failure {
  const char* name;
  const wchar_t* command;
  const char* text;  // in the box
};

const Failure kFailures[] = {
    {"DesignThatCannotBeRead", L"failing_program.exe design", "line 2, at ''left''"},
    // Thrown inside the window procedure, from the button's own procedure's call.
    {"ClickHandlerThatThrows", L"failing_program.exe click", "the click handler failed"},
};

class FailingProgram : public ::testing::TestWithParam<Failure> {};

TEST_P(FailingProgram, TheErrorShowsInABoxAndTheProgramFailsOnceItIsClosed) {
  std::wstring command = GetParam().command;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(vcl::win32::Wide(FAILING_PROGRAM).c_str(), command.data(), nullptr,
                             nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  HWND box = nullptr;
  std::string text;
  // Found by its title as soon as it exists; read once its text is in place.
  Pump([&] {
    box = FindWindowW(L"#32770", L"failing_program");
    return box != nullptr && IsWindowVisible(box) && !(text = MessageOf(box)).empty();
  });
  ASSERT_NE(box, nullptr) << "no box came up";
  EXPECT_NE(text.find(GetParam().text), std::string::npos) << text;
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
      << "the program ended before the box was closed";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 1u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

INSTANTIATE_TEST_SUITE_P(Failure, FailingProgram, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win32test
