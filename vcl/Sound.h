#pragma once

namespace vcl {

// The desktop's default alert sound; returns at once.
void Beep();

}  // namespace vcl
