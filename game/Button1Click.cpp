#include <string>

#include "game/TurnButton.h"
#include "ui/MainForm.h"
#include "vcl/Dialogs.h"
#include "vcl/Sound.h"

using namespace vcl;

void TForm1::Button1Click(TObject* Sender) {
  TButton* Clicked = As<TButton>(Sender);
  // Only the name tells a new game from a move; the Tag says which tiles it visits.
  const bool NewGame = Clicked->Name() == "BtUj";
  const std::int32_t Mask = Clicked->Tag;
  TButton* const Tiles[] = {Button1, Button2, Button3, Button4, Button5,
                            Button6, Button7, Button8, Button9};
  for (int Bit = 0; Bit < 9; ++Bit)
    if (Mask & (1 << Bit)) TurnButton(NewGame, Tiles[Bit]);

  Beep();
  if (Form1->Tag == 9) {
    ShowMessage("Nyertél!");
    Button1Click(BtUj);
  }
}
