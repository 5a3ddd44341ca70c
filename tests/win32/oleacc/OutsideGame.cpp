/*
 * Runs zumbel.exe as a separate process and looks at it only from outside: its windows, its loaded
 * modules, its IAccessible objects and the events it raises. Calls that may block on the game hold
 * a Watchdog::Step, which can end the game to free them. Hooked events reach the log only when
 * this thread handles messages, as WaitFor does, so a test notes the log's size, acts, then waits
 * and counts from that size. The game starts suspended because the job, the watchdog and the hook
 * must be in place before it runs.
 */
#include "OutsideGame.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>

#include "Watchdog.h"
#include "support/Waiting.h"

namespace oleacctest {
namespace {

// A wait's own bound comes first while it polls; the watchdog's, when a call blocks.
constexpr auto kWaitPatience = kLongPatience + 10s;

// The caller keeps the result in a named local, since the step lasts only as long as that object.
Watchdog::Step IntoTheGame(const char* call) {
  return Watchdog::Step(std::string("the game's answer to ") + call, kLongPatience);
}

// The hook's callback carries no pointer of ours, so Heard finds the log through this; it serves
// one WinEvents at a time.
WinEvents* listening = nullptr;

VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// Takes ownership of `text` and frees it; a null BSTR gives an empty string.
std::string Taken(BSTR text) {
  std::string narrow = text != nullptr ? Narrow(text) : std::string();
  SysFreeString(text);
  return narrow;
}

struct Search {
  DWORD process;
  std::function<bool(HWND)> wanted;
  HWND found = nullptr;
};

// Returns the first visible top-level window of `process` that `wanted` accepts, or null. The
// callback returns FALSE at a match, which stops the enumeration.
HWND TopLevelOf(DWORD process, std::function<bool(HWND)> wanted) {
  Search search{process, std::move(wanted)};
  EnumWindows(
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == s->process && IsWindowVisible(hwnd) && s->wanted(hwnd)) s->found = hwnd;
        return s->found == nullptr;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

bool WaitFor(const std::string& what, const std::function<bool()>& done) {
  // Steps taken inside `done` find this one armed and do nothing, so a timeout names `what` rather
  // than a single call.
  const Watchdog::Step step(what, kWaitPatience);
  // The hooked events come as messages.
  const auto pump = [] {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  };
  // Events already queued enter the log before `done` is first asked.
  pump();
  if (::WaitFor(done, kLongPatience, [&](std::chrono::milliseconds left) {
        // A message ends the wait early. The slice is at most 10 ms, because a change in the game
        // may bring no message here: with 500 ms left it waits 10, with 3 left it waits 3.
        MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                  static_cast<DWORD>(std::min(left, 10ms).count()), QS_ALLINPUT);
        pump();
      }))
    return true;
  ADD_FAILURE() << "gave up after " << kLongPatience.count() / 1000 << " s waiting for " << what;
  return false;
}

// Out-of-context events are delivered to the thread that set the hook, so the thread that
// constructs this must also pump and destroy it.
WinEvents::WinEvents(DWORD process)
    : hook_(SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &Heard, process, 0,
                            WINEVENT_OUTOFCONTEXT)) {
  listening = this;
}

WinEvents::~WinEvents() {
  UnhookWinEvent(hook_);
  listening = nullptr;
}

void CALLBACK WinEvents::Heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child,
                               DWORD, DWORD) {
  if (listening != nullptr) listening->log_.push_back({event, hwnd, object, child});
}

std::size_t WinEvents::Count(DWORD event, HWND hwnd, std::size_t since) const {
  std::size_t count = 0;
  // With five entries logged and `since` 3, entries 3 and 4 are looked at. Events for the window
  // object or for a child element are passed over.
  for (std::size_t i = since; i < log_.size(); ++i)
    if (log_[i].event == event && log_[i].hwnd == hwnd && log_[i].object == OBJID_CLIENT &&
        log_[i].child == CHILDID_SELF)
      ++count;
  return count;
}

Accessible::~Accessible() {
  const auto step = IntoTheGame("Release");
  if (object_ != nullptr) object_->Release();
}

// The result owns the reference. On failure it holds null and tests false, and the readers below
// need a non-null object.
Accessible Accessible::OfWindow(HWND hwnd, LONG object, HRESULT* hr) {
  const auto step = IntoTheGame("AccessibleObjectFromWindow");
  IAccessible* found = nullptr;
  const HRESULT result =
      AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(object), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&found));
  if (hr != nullptr) *hr = result;
  return Accessible(SUCCEEDED(result) ? found : nullptr);
}

LONG Accessible::Role() const {
  const auto step = IntoTheGame("get_accRole");
  VARIANT role;
  VariantInit(&role);
  if (FAILED(object_->get_accRole(Self(), &role))) return -1;
  const LONG value = role.vt == VT_I4 ? role.lVal : -1;
  VariantClear(&role);
  return value;
}

std::string Accessible::Name() const {
  const auto step = IntoTheGame("get_accName");
  BSTR name = nullptr;
  // The HRESULT is dropped: if the call leaves `name` null, the result is empty.
  object_->get_accName(Self(), &name);
  return Taken(name);
}

std::string Accessible::Description(HRESULT* hr) const {
  const auto step = IntoTheGame("get_accDescription");
  BSTR description = nullptr;
  const HRESULT result = object_->get_accDescription(Self(), &description);
  // S_FALSE tells a button without a description from one whose description was read, as both may
  // give empty text.
  if (hr != nullptr) *hr = result;
  return Taken(description);
}

std::string Accessible::DefaultAction() const {
  const auto step = IntoTheGame("get_accDefaultAction");
  BSTR action = nullptr;
  object_->get_accDefaultAction(Self(), &action);
  return Taken(action);
}

RECT Accessible::Location() const {
  const auto step = IntoTheGame("accLocation");
  LONG left = 0, top = 0, width = 0, height = 0;
  object_->accLocation(&left, &top, &width, &height, Self());
  // accLocation gives a corner and a size in screen coordinates: 10, 20, 75, 25 becomes the edges
  // 10, 20, 85, 45.
  return {left, top, left + width, top + height};
}

HRESULT Accessible::DoDefaultAction() const {
  const auto step = IntoTheGame("accDoDefaultAction");
  return object_->accDoDefaultAction(Self());
}

// The length -1 makes both calls count the terminator, which the resize then drops: "OK" gives
// size 3 and ends as 2 characters. If the first call fails, the one-byte buffer shrinks to an
// empty string.
std::string Narrow(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
  narrow.resize(narrow.size() - 1);
  return narrow;
}

std::string RoleText(LONG role) {
  if (role < 0) return "no role";
  wchar_t text[64] = {};
  GetRoleTextW(static_cast<DWORD>(role), text, 64);
  return Narrow(text);
}

std::vector<HWND> ChildrenOf(HWND window) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return Narrow(name);
}

// For another process's window GetWindowTextW takes the stored caption without sending a message,
// so it does not wait on the game. Text past 255 characters is cut.
std::string TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return Narrow(text);
}

OutsideGame::OutsideGame() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring program(MAX_PATH, L'\0');
  program.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, ZUMBEL_EXE, -1, program.data(), MAX_PATH) - 1));
  // CreateProcessW may write into the command line, so it gets a buffer of its own rather than a
  // literal.
  std::wstring command = L"zumbel.exe";
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &process_)) {
    ADD_FAILURE() << "could not start " << ZUMBEL_EXE << ": error " << GetLastError();
    return;
  }
  // The game ends with the job's last handle, ours, even when this process is killed.
  job_ = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job_ == nullptr ||
      !SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
      !AssignProcessToJobObject(job_, process_.hProcess))
    ADD_FAILURE() << "could not tie the game to this process by a job: error " << GetLastError();
  // Made before the first WaitFor, since a step taken without a watchdog has no bound.
  watchdog_.emplace(process_.hProcess);
  events_.emplace(process_.dwProcessId);
  ResumeThread(process_.hThread);
  WaitFor("the game's window with its ten buttons", [&] {
    main_ = TopLevelOf(Id(), [](HWND hwnd) { return TextOf(hwnd) == "Zumbel játék"; });
    // Read anew at each poll, as the window may be found before all its buttons exist. After a
    // timeout the list may be short or empty.
    if (main_ != nullptr) buttons_ = ChildrenOf(main_);
    return main_ != nullptr && buttons_.size() == 10;
  });
}

OutsideGame::~OutsideGame() {
  // Nothing was started, so there is nothing to close.
  if (process_.hProcess == nullptr) return;
  // Posted rather than sent, so a hung game cannot block here; the wait below is bounded, and then
  // the game is terminated.
  if (main_ != nullptr) PostMessageW(main_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(kPatience.count())) !=
      WAIT_OBJECT_0) {
    ADD_FAILURE() << "the game did not end within " << kPatience.count() / 1000
                  << " s of its window's close";
    TerminateProcess(process_.hProcess, 1);
  }
  events_.reset();
  // The watchdog's thread uses the process handle, so it is joined before that handle is closed.
  watchdog_.reset();
  if (job_ != nullptr) CloseHandle(job_);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND OutsideGame::Box() const {
  // "#32770" is the system's window class for dialogs, message boxes among them.
  return TopLevelOf(Id(), [](HWND hwnd) { return ClassOf(hwnd) == "#32770"; });
}

bool OutsideGame::HasLoaded(const std::string& library) const {
  HMODULE modules[512];
  DWORD size = 0;
  if (!EnumProcessModules(process_.hProcess, modules, sizeof modules, &size)) {
    ADD_FAILURE() << "could not list the game's modules: error " << GetLastError();
    return false;
  }
  // `size` is the bytes needed for the whole list, which may exceed the array, hence the second
  // bound.
  for (DWORD i = 0; i < size / sizeof(HMODULE) && i < 512; ++i) {
    wchar_t name[MAX_PATH] = {};
    GetModuleBaseNameW(process_.hProcess, modules[i], name, MAX_PATH);
    // Case is ignored, so "OLEACC.DLL" matches "oleacc.dll". The name is widened char by char,
    // which suits ASCII only.
    if (CompareStringOrdinal(name, -1, std::wstring(library.begin(), library.end()).c_str(), -1,
                             TRUE) == CSTR_EQUAL)
      return true;
  }
  return false;
}

}  // namespace oleacctest
