#pragma once
#include "vcl/Component.h"

// The one routine that changes a tile. In a move it gives the tile a quarter
// turn about its centre; in a new game it lays an upright tile flat and deals
// the tile a fresh mask. The upright count, Form1's Tag, follows every turn.
void TurnButton(bool NewGame, vcl::TObject* Button);
