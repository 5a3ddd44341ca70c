// What escapes the creation of a form or the event loop ends the program the
// one way every platform ends it: a line on standard error, told by the
// desktop, and a failing status.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "support/ProbeForm.h"
#include "support/RecordingDesktop.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/FormClass.h"

namespace {

class TFaultyForm : public vcl::TForm {
 public:
  explicit TFaultyForm(vcl::TComponent* Owner) : vcl::TForm(Owner) {}
  static const vcl::FormClass& Class() {
    static const vcl::FormClass formClass{
        "TFaultyForm", "object Faulty: TFaultyForm\n  Left = 'left'\nend", {}, {}, {}};
    return formClass;
  }
};

// Throws what is not an exception of the library's from its constructor.
class TThrowingForm : public vcl::TForm {
 public:
  explicit TThrowingForm(vcl::TComponent* Owner) : vcl::TForm(Owner) { throw 42; }
  static const vcl::FormClass& Class() { return TFaultyForm::Class(); }
};

TFaultyForm* FaultyForm = nullptr;
TThrowingForm* ThrowingForm = nullptr;

struct Failure {
  const char* name;
  std::function<void(RecordingDesktop&, vcl::TApplication&)> run;
  const char* line;  // gtest's simple regular expressions on Windows: no groups, no classes
};

void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

const Failure kFailures[] = {
    {"DesignThatCannotBeRead",
     [](RecordingDesktop&, vcl::TApplication& application) { application.CreateForm(FaultyForm); },
     "^zumbel: .*line 2.*left"},
    {"NotAnExceptionInTheConstructor",
     [](RecordingDesktop&, vcl::TApplication& application) {
       application.CreateForm(ThrowingForm);
     },
     "^zumbel: The program has stopped\\.\n$"},
    {"ErrorInTheEventLoop",
     [](RecordingDesktop& desktop, vcl::TApplication& application) {
       application.CreateForm(ProbeForm);
       desktop.WhileRunning = [](vcl::TForm&) { throw std::runtime_error("the loop broke"); };
       application.Run();
     },
     "^zumbel: the loop broke\n$"},
};

class Failing : public ::testing::TestWithParam<Failure> {};

TEST_P(Failing, WritesOneLineAndEndsTheProgramWithAFailingStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        RecordingDesktop desktop;
        vcl::TApplication application;
        GetParam().run(desktop, application);
      },
      ::testing::ExitedWithCode(1), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Failure, Failing, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
