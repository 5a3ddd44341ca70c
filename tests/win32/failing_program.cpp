// A program that fails on purpose, as the Wine tests' own check on failures:
//   failing_program crash    writes through a null pointer
//   failing_program design   creates its window from a design that cannot be read
//   failing_program click    its button's click handler throws, inside the window procedure
#include "vcl/win32/System.h"

#include <cstring>
#include <stdexcept>

#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/FormClass.h"
#include "vcl/win32/Win32WindowHandle.h"

namespace {

class TFaultyForm : public vcl::TForm {
 public:
  explicit TFaultyForm(vcl::TComponent* Owner) : vcl::TForm(Owner) {}
  static const vcl::FormClass& Class() {
    static const vcl::FormClass formClass{"TFaultyForm", "object Form1: TFaultyForm\n  Left = 'left'\nend", {}, {}, {}};
    return formClass;
  }
};

class TClickForm : public vcl::TForm {
 public:
  explicit TClickForm(vcl::TComponent* Owner) : vcl::TForm(Owner) {}
  vcl::TButton* Press = nullptr;
  void Clicked(vcl::TObject*) { throw std::runtime_error("the click handler failed"); }
  static const vcl::FormClass& Class() {
    static const vcl::FormClass formClass{
        "TClickForm",
        "object Form1: TClickForm\n"
        "  object Press: TButton\n"
        "    Width = 75\n"
        "    Height = 25\n"
        "    OnClick = Clicked\n"
        "  end\n"
        "end",
        {{"Press", vcl::FormClass::Field(&TClickForm::Press)}},
        {{"Clicked", vcl::FormClass::Handler(&TClickForm::Clicked)}},
        {}};
    return formClass;
  }
};

TFaultyForm* FaultyForm = nullptr;
TClickForm* ClickForm = nullptr;

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "crash") == 0) {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  if (argc > 1 && std::strcmp(argv[1], "design") == 0) {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(FaultyForm);
    vcl::Application->Run();
  }
  if (argc > 1 && std::strcmp(argv[1], "click") == 0) {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(ClickForm);
    // Made now, so that the press waits in the queue for the loop.
    ClickForm->Show();
    PostMessageW(GetWindow(vcl::win32::HwndOf(*ClickForm), GW_CHILD), BM_CLICK, 0, 0);
    vcl::Application->Run();
  }
  return 0;
}
