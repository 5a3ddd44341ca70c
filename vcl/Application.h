#pragma once
#include <new>
#include <string>

#include "vcl/Component.h"
#include "vcl/FormClass.h"

namespace vcl {

class TForm;

// The application object: it connects to the desktop, creates
// forms from their designs and runs the event loop.
class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Named after the program file unless the program says otherwise.
  std::string Title;

  TForm* MainForm() const { return mainForm_; }

  void Initialize();

  // `reference` points at the new form before its constructor starts; the form
  // is then built from its class's design, scaled to the desktop, and only
  // when complete is its OnCreate run. The first form created is the main one.
  // Whatever escapes ends the program through Fail.
  template <class T>
  void CreateForm(T*& reference) {
#if defined(__cpp_exceptions)
    try {
      reference = static_cast<T*>(::operator new(sizeof(T)));
      Build(*new (reference) T(this), T::Class());
    } catch (...) {
      Fail();
    }
#else
    reference = static_cast<T*>(::operator new(sizeof(T)));
    Build(*new (reference) T(this), T::Class());
#endif
  }

  // Shows the main form; see Desktop::Run for when it returns. Whatever escapes
  // ends the program through Fail.
  void Run();

 private:
  // Called from a handler: reports the error being handled through the desktop
  // and ends the program with a failing status, the same way on every platform.
#if defined(__cpp_exceptions)
  [[noreturn]] static void Fail();
#endif
  void Build(TForm& form, const FormClass& formClass);

  TForm* mainForm_ = nullptr;
  TApplication* previous_;
};

// The program's application object; one made by a test stands in while it lives.
extern TApplication* Application;

}  // namespace vcl
