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
  template <class T>
  void CreateForm(T*& reference) {
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    // Undone by a guard rather than a catch and rethrow: MinGW ends a program whose
    // rethrown error nothing catches by abort(), past the terminate handler that
    // shows the error to the user.
    struct Undo {
      T*& reference;
      void* memory;
      T* form = nullptr;
      bool done = false;
      ~Undo() {
        if (done) return;
        reference = nullptr;
        if (form != nullptr)
          delete form;
        else
          ::operator delete(memory);
      }
    } undo{reference, memory};
    undo.form = new (memory) T(this);
    Build(*undo.form, T::Class());
    undo.done = true;
  }

  // Shows the main form and handles events until it is closed.
  void Run();

 private:
  void Build(TForm& form, const FormClass& formClass);

  TForm* mainForm_ = nullptr;
  TApplication* previous_;
};

// The program's application object; one made by a test stands in while it lives.
extern TApplication* Application;

}  // namespace vcl
