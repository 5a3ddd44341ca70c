#pragma once
#include <string>

#include "vcl/Exceptions.h"
#include "vcl/FormClass.h"

namespace vcl {

class TForm;

// A stored design that cannot be built as it stands; names the line and the word.
class EDesignError : public Exception {
 public:
  EDesignError(int line, std::string word, const std::string& problem);
  int Line;
  std::string Word;
};

// Builds `form` from the design of `formClass`: the form's own properties, then
// each control, made, named, placed in the form, set up and bound to its field.
// The whole design is checked first, so a faulty one raises EDesignError with
// nothing built; every field must find its control.
//
// The text, token by token (line breaks are only spacing):
//   object Form1: TForm1          a name and a class
//     Caption = 'Zumbel játék'    text in single quotes, '' for a quote
//     Left = 199                  whole numbers, signed 32-bit
//     OldCreateOrder = False      words: True, False, colours, handlers...
//     Font.Style = []             sets of words
//     object Button1: TButton     controls, after the form's properties
//       ...
//     end
//   end
void ReadDesign(const FormClass& formClass, TForm& form);

}  // namespace vcl
