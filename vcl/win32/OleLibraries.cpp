#include "vcl/win32/OleLibraries.h"

namespace vcl::win32 {
namespace {

template <class Function>
bool Find(HMODULE library, const char* name, Function& function) {
  if (library == nullptr) return false;
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return function != nullptr;
}

const OleLibraries* Load() {
  static OleLibraries libraries{};
  const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
  const HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
  const HMODULE ole32 = LoadLibraryW(L"ole32.dll");
  decltype(&CoInitializeEx) coInitializeEx = nullptr;
  if (!Find(oleacc, "CreateStdAccessibleObject", libraries.createStdAccessibleObject) ||
      !Find(oleacc, "LresultFromObject", libraries.lresultFromObject) ||
      !Find(oleaut32, "SysAllocString", libraries.sysAllocString) ||
      !Find(ole32, "CoInitializeEx", coInitializeEx))
    return nullptr;
  // The clients' calls then come in through this thread's messages, like the
  // user's input, and never on a thread of their own.
  if (FAILED(coInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return nullptr;
  return &libraries;
}

}  // namespace

const OleLibraries* LoadedOleLibraries() {
  static const OleLibraries* const libraries = Load();
  return libraries;
}

}  // namespace vcl::win32
