#pragma once
#include <array>

#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/FormClass.h"

// The game's one window. Its controls and handlers are bound by name from its
// stored design; the game keeps all of its state in their properties.
class TForm1 : public vcl::TForm {
 public:
  vcl::TButton* Button1 = nullptr;
  vcl::TButton* Button2 = nullptr;
  vcl::TButton* Button3 = nullptr;
  vcl::TButton* Button4 = nullptr;
  vcl::TButton* Button5 = nullptr;
  vcl::TButton* Button6 = nullptr;
  vcl::TButton* Button7 = nullptr;
  vcl::TButton* Button8 = nullptr;
  vcl::TButton* Button9 = nullptr;
  vcl::TButton* BtUj = nullptr;
  // Button1 ... Button9, index i holding the tile of mask bit i.
  std::array<vcl::TButton*, 9> Tiles() const {
    return {Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9};
  }

  void Button1Click(vcl::TObject* Sender);
  void FormCreate(vcl::TObject* Sender);

  explicit TForm1(vcl::TComponent* Owner) : vcl::TForm(Owner) {}

  // The fields and handlers above, as the design names them, and the design itself.
  static const vcl::FormClass& Class();
};

extern TForm1* Form1;
