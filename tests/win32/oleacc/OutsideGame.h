#pragma once
// zumbel.exe in a process of its own, met as an assistive client meets it:
// through oleacc and the events hooked out of context, nothing of the game linked.
#include <oleacc.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Watchdog.h"

namespace oleacctest {

// Pumps this thread's messages, which bring the hooked events, until `done` holds;
// past the bound, fails the test with what was waited for.
bool WaitFor(const std::string& what, const std::function<bool()>& done);

struct WinEvent {
  DWORD event;
  HWND hwnd;
  LONG object, child;
};

// The events that the game's process raises, from its first instruction on.
class WinEvents {
 public:
  explicit WinEvents(DWORD process);
  ~WinEvents();
  WinEvents(const WinEvents&) = delete;
  WinEvents& operator=(const WinEvents&) = delete;

  std::size_t Size() const { return log_.size(); }
  // Events `event` for `hwnd`'s client object since the first `since`.
  std::size_t Count(DWORD event, HWND hwnd, std::size_t since) const;

 private:
  static void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child,
                             DWORD, DWORD);
  HWINEVENTHOOK hook_;
  std::vector<WinEvent> log_;
};

// An object as oleacc gives it, released with it.
class Accessible {
 public:
  explicit Accessible(IAccessible* object = nullptr) : object_(object) {}
  ~Accessible();
  Accessible(Accessible&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  Accessible& operator=(Accessible&&) = delete;
  IAccessible* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // AccessibleObjectFromWindow: `hr` says how it went.
  static Accessible OfWindow(HWND hwnd, LONG object, HRESULT* hr = nullptr);

  LONG Role() const;  // -1 when not a VT_I4
  std::string Name() const;
  std::string Description(HRESULT* hr = nullptr) const;
  std::string DefaultAction() const;
  RECT Location() const;
  HRESULT DoDefaultAction() const;

 private:
  IAccessible* object_;
};

std::string Narrow(const wchar_t* text);
std::string RoleText(LONG role);
// The window's children, first tab stop first.
std::vector<HWND> ChildrenOf(HWND window);
std::string ClassOf(HWND window);
std::string TextOf(HWND window);

class OutsideGame {
 public:
  // Started suspended until `events` hears it and a job ties it to this process,
  // then waited for until its window shows.
  OutsideGame();
  ~OutsideGame();
  OutsideGame(const OutsideGame&) = delete;
  OutsideGame& operator=(const OutsideGame&) = delete;

  DWORD Id() const { return process_.dwProcessId; }
  const WinEvents& Events() const { return *events_; }
  HWND Main() const { return main_; }
  // The ten buttons, in tab order: the nine tiles, then "Új játék".
  const std::vector<HWND>& Buttons() const { return buttons_; }
  // The game's visible message box, found among its process's windows.
  HWND Box() const;
  // Whether the library, as "oleacc.dll", is loaded in the game's process.
  bool HasLoaded(const std::string& library) const;

 private:
  PROCESS_INFORMATION process_{};
  HANDLE job_ = nullptr;
  std::optional<Watchdog> watchdog_;
  std::optional<WinEvents> events_;
  HWND main_ = nullptr;
  std::vector<HWND> buttons_;
};

}  // namespace oleacctest
