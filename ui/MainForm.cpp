/*
 * Ties the main window's class to its stored design and starts the first game. Class supplies the
 * tables that match the design's names to fields and handlers; FormCreate then deals through the
 * same handler a click uses.
 */
#include "ui/MainForm.h"

#include <string_view>

#include "ui/TileDescription.h"
#include "vcl/Random.h"

using namespace vcl;

extern const std::string_view MainFormDesign;

TForm1* Form1 = nullptr;

const FormClass& TForm1::Class() {
  // Built on the first call and shared afterwards. A control or handler the design names needs its
  // entry here under the same spelling.
  static const FormClass formClass{
      "TForm1",
      MainFormDesign,
      {
          {"Button1", FormClass::Field(&TForm1::Button1)},
          {"Button2", FormClass::Field(&TForm1::Button2)},
          {"Button3", FormClass::Field(&TForm1::Button3)},
          {"Button4", FormClass::Field(&TForm1::Button4)},
          {"Button5", FormClass::Field(&TForm1::Button5)},
          {"Button6", FormClass::Field(&TForm1::Button6)},
          {"Button7", FormClass::Field(&TForm1::Button7)},
          {"Button8", FormClass::Field(&TForm1::Button8)},
          {"Button9", FormClass::Field(&TForm1::Button9)},
          {"BtUj", FormClass::Field(&TForm1::BtUj)},
      },
      {
          {"Button1Click", FormClass::Handler(&TForm1::Button1Click)},
          {"FormCreate", FormClass::Handler(&TForm1::FormCreate)},
      },
      &DescribeTile,
  };
  return formClass;
}

void TForm1::FormCreate(TObject* /*Sender*/) {
  // Seeds the generator before the deal draws from it.
  Randomize();
  // Deals the first game; every tile is still flat from the design.
  Button1Click(BtUj);
}
