#pragma once
#include <string>

namespace vcl::win32 {

// The layer's texts are UTF-8; Win32's are UTF-16. Bytes that are not UTF-8
// become U+FFFD rather than cutting the text short.
std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);

}  // namespace vcl::win32
