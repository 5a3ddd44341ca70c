/*
 * Turns a design's text into a tree of objects in a single pass. The lexer cuts off one token at a
 * time and counts lines as it goes; the parser holds just the current token and descends
 * recursively, a reading routine starting on its first token and leaving the one after its last. A
 * syntax fault is raised at once with the line and the spelling found there, so no partial tree
 * gets out. The tree keeps its own copies of all strings, so the text need last only for the call.
 */
#include "vcl/DesignParser.h"

#include <cctype>
#include <limits>
#include <string>

#include "vcl/DesignReader.h"

namespace vcl::design {
namespace {

struct Token {
  enum Kind { End, Name, Number, Text, Symbol } kind = End;
  std::string spelling;  // the token as written
  std::string text;      // Text: the contents with quotes undone
  int line = 0;
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  Token Next() {
    SkipSpace();
    Token token;
    token.line = line_;
    // At the end the token keeps its default kind, End, with an empty spelling; asking again gives
    // the same.
    if (at_ >= text_.size()) return token;
    const std::size_t start = at_;
    const char c = text_[at_];
    // A dot counts inside a name, so Font.Height is one token. A minus sign starts a number even
    // with no digit behind it; WholeNumber refuses that later.
    if (IsNameStart(c)) {
      while (at_ < text_.size() && IsNamePart(text_[at_])) ++at_;
      token.kind = Token::Name;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
      ++at_;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
      token.kind = Token::Number;
    } else if (c == '\'') {
      token.kind = Token::Text;
      token.text = QuotedText();
    } else {
      ++at_;
      token.kind = Token::Symbol;
    }
    token.spelling = std::string(text_.substr(start, at_ - start));
    return token;
  }

 private:
  static bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
  }
  static bool IsNamePart(char c) {
    return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.';
  }

  void SkipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
      // The one place lines are counted: a quoted text may not cross a line break, and no other
      // token can contain one.
      if (text_[at_] == '\n') ++line_;
      ++at_;
    }
  }

  std::string QuotedText() {
    std::string contents;
    const std::size_t start = at_++;
    for (;;) {
      if (at_ >= text_.size() || text_[at_] == '\n')
        Raise(EDesignError(line_, std::string(text_.substr(start, at_ - start)),
                           "a text without its closing quote"));
      if (text_[at_] == '\'') {
        // Two quotes in a row stand for one and don't close the text: 'it''s' gives it's, while
        // the token's spelling keeps all the quotes.
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
          contents += '\'';
          at_ += 2;
          continue;
        }
        ++at_;
        return contents;
      }
      contents += text_[at_++];
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  static constexpr int kMaxDepth = 16;

  explicit Parser(std::string_view text) : lexer_(text) { Advance(); }

  Object Design() {
    Object root = ObjectAt();
    if (token_.kind != Token::End) Fail("more after the design's last 'end'");
    return root;
  }

 private:
  void Advance() { token_ = lexer_.Next(); }

  // Blames the current token, so a check has to come before the Advance that would replace it.
  [[noreturn]] void Fail(const std::string& problem) const {
    Raise(EDesignError(token_.line, token_.kind == Token::End ? "end of text" : token_.spelling,
                       problem));
  }

  std::string Expect(Token::Kind kind, const char* what) {
    if (token_.kind != kind) Fail(std::string("expected ") + what);
    // Copied first, since Advance overwrites the token.
    std::string spelling = token_.spelling;
    Advance();
    return spelling;
  }

  void ExpectSymbol(const char* symbol) {
    if (token_.kind != Token::Symbol || token_.spelling != symbol)
      Fail(std::string("expected '") + symbol + "'");
    Advance();
  }

  // 'object' and 'end' are plain names to the lexer and become keywords only where the parser asks
  // for them, in exactly this case.
  bool AtWord(const char* word) const { return token_.kind == Token::Name && token_.spelling == word; }

  Object ObjectAt(int depth = 1) {
    if (!AtWord("object")) Fail("expected 'object'");
    // Objects are read recursively; a bound keeps any text from exhausting the stack.
    if (depth > kMaxDepth) Fail("objects nested more than " + std::to_string(kMaxDepth) + " deep");
    Object object;
    object.line = token_.line;
    Advance();
    object.name = Expect(Token::Name, "the object's name");
    ExpectSymbol(":");
    object.className = Expect(Token::Name, "the object's class");
    while (!AtWord("end")) {
      // Tested ahead of the setting, which would also fail at the end of the text but couldn't say
      // which object was left open.
      if (token_.kind == Token::End) Fail("'end' missing for object '" + object.name + "'");
      if (AtWord("object"))
        object.children.push_back(ObjectAt(depth + 1));
      else
        SettingAt(object.settings.emplace_back());
    }
    object.endLine = token_.line;
    Advance();
    return object;
  }

  // Read into the setting where it stays, not built aside and moved in.
  void SettingAt(Setting& setting) {
    setting.line = token_.line;
    setting.property = Expect(Token::Name, "a property name");
    ExpectSymbol("=");
    ValueAt(setting.value);
  }

  // The number a token of a sign and digits spells; false for a lone sign or
  // beyond 64 bits.
  static bool WholeNumber(std::string_view spelling, std::int64_t& number) {
    const bool negative = spelling.front() == '-';
    if (negative) spelling.remove_prefix(1);
    if (spelling.empty()) return false;
    // Gathered below zero, where the range reaches one further than above.
    std::int64_t below = 0;
    for (char digit : spelling) {
      const int d = digit - '0';
      // Asks whether below * 10 - d would still fit, before computing it. With below at
      // -922337203685477580, a digit 8 just reaches the minimum and passes; a 9 makes the bound
      // -922337203685477579 and is refused.
      if (below < (std::numeric_limits<std::int64_t>::min() + d) / 10) return false;
      below = below * 10 - d;
    }
    // The minimum has no positive counterpart: 9223372036854775808 fails here, but passes with a
    // minus sign.
    if (!negative && below == std::numeric_limits<std::int64_t>::min()) return false;
    number = negative ? below : -below;
    return true;
  }

  void ValueAt(Value& value) {
    value.spelling = token_.spelling;
    switch (token_.kind) {
      case Token::Number: {
        value.kind = Value::Number;
        if (!WholeNumber(token_.spelling, value.number)) Fail("not a whole number");
        break;
      }
      case Token::Text:
        value.kind = Value::Text;
        value.text = token_.text;
        break;
      case Token::Name:
        value.kind = Value::Word;
        value.text = token_.spelling;
        break;
      case Token::Symbol:
        if (token_.spelling != "[") Fail("expected a value");
        // Returns because WordsAt moves past its own closing bracket; the shared Advance below
        // would swallow the token after it.
        return WordsAt(value);
      case Token::End:
        Fail("expected a value");
    }
    Advance();
  }

  void WordsAt(Value& value) {
    value.kind = Value::Words;
    ExpectSymbol("[");
    while (!(token_.kind == Token::Symbol && token_.spelling == "]")) {
      // A comma is due before each word but the first, so [] is an empty set, while [a b] and [a,]
      // both fail.
      if (!value.words.empty()) ExpectSymbol(",");
      value.words.push_back(Expect(Token::Name, "a word of the set"));
    }
    Advance();
    // The set's spelling is rebuilt from its words, since the current token is only a bracket:
    // [a,b] is reported as [a, b], even if written over several lines.
    std::string spelling(1, '[');
    for (const std::string& word : value.words) {
      if (spelling.size() > 1) spelling.append(", ");
      spelling.append(word);
    }
    value.spelling = spelling + ']';
  }

  Lexer lexer_;
  Token token_;
};

}  // namespace

Object Parse(std::string_view text) { return Parser(text).Design(); }

}  // namespace vcl::design
