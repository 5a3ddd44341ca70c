/*
 * Initializes the application, creates Form1 and runs until Run returns.
 */
#include "ui/MainForm.h"
#include "vcl/Application.h"

using namespace vcl;

int main() {
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
