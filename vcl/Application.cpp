/*
 * Takes the program from connecting to the desktop, through building its forms, to running the
 * main one, and ends it on an escaped exception.
 */
#include "vcl/Application.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "vcl/DesignReader.h"
#include "vcl/Desktop.h"
#include "vcl/Form.h"

namespace vcl {

TApplication* Application = nullptr;
static TApplication theApplication;

// Remembers the application it replaces, so nested ones must be destroyed in reverse order.
TApplication::TApplication()
    : TComponent(nullptr), Title(ProgramFileName()), previous_(Application) {
  Application = this;
}

TApplication::~TApplication() {
  // Owned forms go while Application still points here.
  DestroyComponents();
  Application = previous_;
}

void TApplication::Initialize() { CurrentDesktop().Connect(); }

void TApplication::Build(TForm& form, const FormClass& formClass) {
  ReadDesign(formClass, form);
  form.ScaleTo(CurrentDesktop().TextDpi());
  form.DescribeWith(formClass.Describe);
  // Set before DoCreate, so the form's creation handler already finds MainForm().
  if (mainForm_ == nullptr) mainForm_ = &form;
  form.DoCreate();
}

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
#if defined(__cpp_exceptions)
  try {
    CurrentDesktop().Run(*mainForm_);
  } catch (...) {
    Fail();
  }
#else
  CurrentDesktop().Run(*mainForm_);
#endif
}

#if defined(__cpp_exceptions)
void TApplication::Fail() {
  std::string what = "The program has stopped.";
  try {
    // Rethrows the exception being handled to learn its type; without one, this would terminate
    // the program.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  vcl::Fail(what);
}
#endif

void Fail(const std::string& what) {
  CurrentDesktop().ReportFailure(what);
  // Nothing is torn down: what failed may have left the objects half made.
  std::fflush(stderr);
  // Skips destructors and exit handlers, and need not flush streams, hence the flush above.
  std::_Exit(EXIT_FAILURE);
}

}  // namespace vcl
