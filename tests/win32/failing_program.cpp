// A program that fails on purpose, as the Wine tests' own check on failures:
//   failing_program crash    writes through a null pointer
//   failing_program design   creates its window from a design that cannot be read
#include <cstring>

#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/FormClass.h"

namespace {

class TFaultyForm : public vcl::TForm {
 public:
  explicit TFaultyForm(vcl::TComponent* Owner) : vcl::TForm(Owner) {}
  static const vcl::FormClass& Class() {
    static const vcl::FormClass formClass{"TFaultyForm", "object Form1: TFaultyForm\n  Left = 'left'\nend", {}, {}, {}};
    return formClass;
  }
};

TFaultyForm* FaultyForm = nullptr;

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
  return 0;
}
