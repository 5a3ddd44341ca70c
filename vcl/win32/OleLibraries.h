#pragma once
#include "vcl/win32/System.h"

#include <oleacc.h>

namespace vcl::win32 {

// What the accessible objects need from oleacc and the OLE libraries under it.
struct OleLibraries {
  decltype(&CreateStdAccessibleObject) createStdAccessibleObject;
  decltype(&LresultFromObject) lresultFromObject;
  decltype(&SysAllocString) sysAllocString;
};

// Loaded, and COM started on the calling thread, at the first request from
// assistive technology, so that a game nobody inspects never pays for them.
// nullptr when they cannot be had; the system's own answers then stand.
const OleLibraries* LoadedOleLibraries();

}  // namespace vcl::win32
