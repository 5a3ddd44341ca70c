#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::design {

// One value as written: a number, a quoted text, a word, or a set of words.
struct Value {
  enum Kind { Number, Text, Word, Words } kind = Number;
  std::int64_t number = 0;
  std::string text;                // Text; Word: the word
  std::vector<std::string> words;  // Words
  std::string spelling;            // as it stood in the design, for messages
};

struct Setting {
  int line = 0;
  std::string property;  // may be dotted: Font.Height
  Value value;
};

struct Object {
  int line = 0;
  int endLine = 0;
  std::string name;
  std::string className;
  std::vector<Setting> settings;
  std::vector<Object> children;
};

// Reads the text into its tree of objects; raises EDesignError on a syntax
// fault or a text cut short, naming the line and the word found there.
Object Parse(std::string_view text);

}  // namespace vcl::design
