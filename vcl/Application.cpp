#include "vcl/Application.h"

#include "vcl/Design.h"
#include "vcl/Desktop.h"
#include "vcl/Form.h"

namespace vcl {

TApplication* Application = nullptr;
static TApplication theApplication;

TApplication::TApplication()
    : TComponent(nullptr), Title(ProgramFileName()), previous_(Application) {
  Application = this;
}

TApplication::~TApplication() {
  DestroyComponents();
  Application = previous_;
}

void TApplication::Initialize() { CurrentDesktop().Connect(); }

void TApplication::Build(TForm& form, const FormClass& formClass) {
  ReadDesign(formClass, form);
  form.ScaleTo(CurrentDesktop().TextDpi());
  form.DescribeWith(formClass.Describe);
  if (mainForm_ == nullptr) mainForm_ = &form;
  form.DoCreate();
}

void TApplication::Run() {
  if (mainForm_ != nullptr) CurrentDesktop().Run(*mainForm_);
}

}  // namespace vcl
