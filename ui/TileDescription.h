#pragma once
#include <string>

#include "vcl/Control.h"
#include "vcl/Form.h"

// What a screen reader says of a tile beside its caption "X": how it lies and
// where it stands in the grid, so that nine alike captions can be told apart.
// Other controls are described by their captions alone.
std::string DescribeTile(const vcl::TForm& form, const vcl::TControl& control);
