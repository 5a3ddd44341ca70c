// Any bytes, read as the main window's design. The reader may refuse them only
// with EDesignError naming a line of the text; any other exception, a crash, a
// hang, a leak or undefined behaviour is a fault of the reader.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/MainForm.h"
#include "vcl/DesignReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vcl::FormClass formClass = TForm1::Class();
  formClass.Design = text;
  TForm1 form(nullptr);
  try {
    vcl::ReadDesign(formClass, form);
  } catch (const vcl::EDesignError& error) {
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const std::string message = error.what();
    if (error.Line < 1 || error.Line > lines ||
        !message.starts_with("line " + std::to_string(error.Line) + ",")) {
      std::fprintf(stderr, "EDesignError at line %d of %d: '%s'\n", error.Line, lines,
                   message.c_str());
      std::abort();
    }
  }
  return 0;
}
