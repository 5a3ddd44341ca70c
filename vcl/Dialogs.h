#pragma once
#include <string>

namespace vcl {

// A modal box with the text and one OK button, titled with the application's
// title; returns once it is closed.
void ShowMessage(const std::string& text);

}  // namespace vcl
