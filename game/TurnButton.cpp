#include "game/TurnButton.h"

#include "ui/MainForm.h"
#include "vcl/Button.h"
#include "vcl/Random.h"

using namespace vcl;

void TurnButton(bool NewGame, TObject* Button) {
  TButton* Tile = As<TButton>(Button);

  if (!NewGame || Tile->Height > Tile->Width) {
    // Four separate writes, the last two reading the new size back. Halving both
    // sides the same truncating way keeps Left + Width / 2 and Top + Height / 2
    // exactly where they were, so two turns restore the bounds to the pixel.
    const std::int32_t OldHeight = Tile->Height;
    Tile->Height = Tile->Width;
    Tile->Width = OldHeight;
    Tile->Top = Tile->Top - Tile->Height / 2 + Tile->Width / 2;
    Tile->Left = Tile->Height / 2 + Tile->Left - Tile->Width / 2;
    Form1->Tag = Tile->Height > Tile->Width ? Form1->Tag + 1 : Form1->Tag - 1;
  }

  if (NewGame) {
    // ANDing two draws sets each of the nine bits with a chance of one in four.
    do {
      const std::int32_t First = Random(512);
      const std::int32_t Second = Random(512);
      Tile->Tag = First & Second;
      Form1->Tag = 0;
    } while (Tile->Tag <= 0);
  }
}
