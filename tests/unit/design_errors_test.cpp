/*
 * Feeds edited copies of the probe form's small design text to vcl::ReadDesign and checks what it
 * builds or how it refuses. A faulty design begins as TProbeForm's own text, gets lines replaced
 * or cut off by Edited, goes into a copy of the form class through WithDesign, and is read into a
 * newly made form, so no case sees another's leftovers. The first tests cover designs that read
 * well; the later ones pin the error's line, word and full message. No replacement holds a line
 * break, so the line numbers expected in the errors stay those of the probe's own text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "support/ProbeForm.h"
#include "vcl/DesignReader.h"

namespace {

// Keeps empty pieces, and the text after the last newline is added even when empty, so n newlines
// give n + 1 lines. Dropping empty lines would shift the numbers that the edits go by.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.emplace_back(text.substr(start, end - start));
  lines.emplace_back(text.substr(start));
  return lines;
}

// The probe's design with lines (numbered from 1) replaced, and cut after `keep` lines.
struct Edit {
  // Line number from 1, then the new text. An empty text blanks the line but leaves it in place,
  // so later lines keep their numbers.
  std::vector<std::pair<std::size_t, std::string>> lines;
  // The default is above any real line count, which means no cut.
  std::size_t keep = SIZE_MAX;
};

// Replaces first and cuts afterwards, so `keep` counts lines of the probe's text. A number outside
// the design, 0 included, makes at() throw instead of quietly editing nothing.
std::string Edited(const Edit& edit) {
  std::vector<std::string> lines = Lines(TProbeForm::DesignText());
  for (const auto& [number, text] : edit.lines) lines.at(number - 1) = text;
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < edit.keep; ++i)
    text += (i == 0 ? "" : "\n") + lines[i];
  return text;
}

// Only the text differs from the probe's class: its fields and handlers come along in the copy,
// and TProbeForm::Class() itself stays as it was for the other tests.
vcl::FormClass WithDesign(const std::string& design) {
  vcl::FormClass formClass = TProbeForm::Class();
  formClass.Design = design;
  return formClass;
}

TEST(DesignReading, BuildsTheProbeFromItsDesign) {
  // The edits in this file address lines by number. If the probe's design grows or shrinks, this
  // fails first and tells that those numbers need another look.
  ASSERT_EQ(Lines(TProbeForm::DesignText()).size(), 15u);
  TProbeForm form(nullptr);
  vcl::ReadDesign(TProbeForm::Class(), form);

  EXPECT_EQ(form.Name(), "Probe");
  EXPECT_EQ(form.Caption(), "Probe");
  EXPECT_EQ(form.Width, 200);
  ASSERT_EQ(form.Components().size(), 2u);
  ASSERT_NE(form.First, nullptr);
  ASSERT_NE(form.Second, nullptr);
  EXPECT_EQ(form.Components()[0], form.First);
  EXPECT_EQ(form.First->Name(), "First");
  EXPECT_EQ(form.First->Left, 10);
  EXPECT_EQ(form.Second->Top, 40);
  EXPECT_EQ(form.CreatedCalls, 0);  // reading a design does not run the creation event
  ASSERT_TRUE(form.OnCreate);
  // Fired by hand to show that the name in the design was bound to this very form: the count goes
  // from 0 to 1.
  form.OnCreate(&form);
  EXPECT_EQ(form.CreatedCalls, 1);
  form.First->Click();
  EXPECT_EQ(form.Clicks, 1);
}

TEST(DesignReading, TakesTheWholeSigned32BitRange) {
  // The two ends of the range, one on each button. One step further, 2147483648 or -2147483649, is
  // among the refused numbers in the next test.
  const std::string design =
      Edited({{{7, "    Left = 2147483647"}, {13, "    Tag = -2147483648"}}});
  TProbeForm form(nullptr);
  vcl::ReadDesign(WithDesign(design), form);
  ASSERT_NE(form.First, nullptr);
  EXPECT_EQ(form.First->Left, INT32_MAX);
  EXPECT_EQ(form.Second->Tag, INT32_MIN);
}

TEST(DesignReading, RefusesAFaultyDesignNamingLineAndWordWithNothingBuilt) {
  const struct {
    const char* fault;
    Edit edit;
    int line;
    std::string word;
  } cases[] = {
      {"unknown control class", {{{6, "  object First: TCheckBox"}}}, 6, "TCheckBox"},
      {"design of another form class", {{{1, "object Probe: TForm1"}}}, 1, "TForm1"},
      {"unknown property", {{{9, "    Colour = clBtnFace"}}}, 9, "Colour"},
      {"a button's property on the form", {{{3, "  TabOrder = 1"}}}, 3, "TabOrder"},
      {"no field of that name", {{{12, "  object Third: TButton"}}}, 12, "Third"},
      {"unknown click handler", {{{10, "    OnClick = Pressed"}}}, 10, "Pressed"},
      {"unknown creation handler", {{{5, "  OnCreate = Missing"}}}, 5, "Missing"},
      {"text for a number", {{{7, "    Left = '10'"}}}, 7, "'10'"},
      {"number for a word", {{{9, "    ParentFont = 1"}}}, 9, "1"},
      {"number for a text", {{{8, "    Caption = 65"}}}, 8, "65"},
      {"unknown colour", {{{4, "  Color = clRed"}}}, 4, "clRed"},
      {"unknown word in a set", {{{13, "    Anchors = [akLeft, akMiddle]"}}}, 13, "akMiddle"},
      {"one word for a set", {{{13, "    Anchors = akLeft"}}}, 13, "akLeft"},
      {"number above 32 bits", {{{3, "  Width = 2147483648"}}}, 3, "2147483648"},
      {"number below 32 bits", {{{3, "  Width = -2147483649"}}}, 3, "-2147483649"},
      {"number beyond 64 bits",
       {{{3, "  Width = 99999999999999999999"}}},
       3,
       "99999999999999999999"},
      {"text without its closing quote", {{{8, "    Caption = 'A"}}}, 8, "'A"},
      {"cut short before the last end", {{}, 14}, 14, "end of text"},
      {"cut short inside a setting", {{{7, "    Left ="}}, 7}, 7, "end of text"},
      {"a field with no control", {{{12, ""}, {13, ""}, {14, ""}}}, 15, "end"},
      {"two controls of one name", {{{12, "  object First: TButton"}}}, 12, "First"},
      {"more after the last end", {{{15, "end end"}}}, 15, "end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::string design = Edited(c.edit);
    TProbeForm form(nullptr);
    try {
      vcl::ReadDesign(WithDesign(design), form);
      ADD_FAILURE() << "read without complaint:\n" << design;
    } catch (const vcl::EDesignError& error) {
      EXPECT_EQ(error.Line, c.line) << error.what();
      EXPECT_EQ(error.Word, c.word) << error.what();
    }
    // These run after the catch, for each case. 320 and 240 are the size of a probe form that no
    // design has touched; the design itself would have set the width to 200.
    EXPECT_TRUE(form.Components().empty());
    EXPECT_EQ(form.First, nullptr);
    EXPECT_EQ(form.Second, nullptr);
    EXPECT_EQ(form.Name(), "");
    EXPECT_EQ(form.Caption(), "");
    EXPECT_EQ(form.Width, 320);
    EXPECT_EQ(form.Height, 240);
    EXPECT_FALSE(form.OnCreate);
  }
}

TEST(DesignReading, SaysWhatIsWrongInWords) {
  // The message puts the word in single quotes, so a quoted text appears with doubled ones, as in
  // ''red''. Two limits apply to numbers: 9223372036854775807 still fits 64 bits and is refused
  // for not being a signed 32-bit number, while 9223372036854775808 is "not a whole number" at
  // all. Likewise a lone word where a set belongs gets "takes a set of", but a wrong word inside
  // the brackets gets plain "takes".
  const struct {
    Edit edit;
    const char* message;
  } cases[] = {
      {{{{6, "  object First: TCheckBox"}}},
       "line 6, at 'TCheckBox': no control class of that name"},
      {{{{9, "    Colour = clBtnFace"}}},
       "line 9, at 'Colour': no property of that name in TButton"},
      {{{{3, "  TabOrder = 1"}}}, "line 3, at 'TabOrder': no property of that name in TProbeForm"},
      {{{{4, "  Color = clRed"}}}, "line 4, at 'clRed': Color takes clBtnFace or clWindowText"},
      {{{{4, "  Color = 'red'"}}}, "line 4, at ''red'': Color takes clBtnFace or clWindowText"},
      {{{{13, "    Anchors = akLeft"}}},
       "line 13, at 'akLeft': Anchors takes a set of akLeft or akTop or akRight or akBottom"},
      {{{{13, "    Anchors = [akLeft,akMiddle]"}}},
       "line 13, at 'akMiddle': Anchors takes akLeft or akTop or akRight or akBottom"},
      {{{{13, "    Font.Style = fsBold"}}},
       "line 13, at 'fsBold': Font.Style takes a set of fsBold or fsItalic or fsUnderline or "
       "fsStrikeOut"},
      {{{{10, "    OnClick = 'Clicked'"}}},
       "line 10, at ''Clicked'': OnClick takes the name of a handler"},
      {{{{10, "    OnClick = Pressed"}}},
       "line 10, at 'Pressed': OnClick names no handler of TProbeForm"},
      {{{{7, "    Left = '10'"}}}, "line 7, at ''10'': Left takes a whole number"},
      {{{{8, "    Caption = [A]"}}}, "line 8, at '[A]': Caption takes a quoted text"},
      {{{{3, "  Width = 2147483648"}}},
       "line 3, at '2147483648': Width takes a signed 32-bit number"},
      {{{{3, "  Width = 99999999999999999999"}}},
       "line 3, at '99999999999999999999': not a whole number"},
      {{{{3, "  Width = 9223372036854775807"}}},
       "line 3, at '9223372036854775807': Width takes a signed 32-bit number"},
      {{{{3, "  Width = 9223372036854775808"}}},
       "line 3, at '9223372036854775808': not a whole number"},
      {{{{3, "  Width = -9223372036854775808"}}},
       "line 3, at '-9223372036854775808': Width takes a signed 32-bit number"},
      {{{{3, "  Width = -9223372036854775809"}}},
       "line 3, at '-9223372036854775809': not a whole number"},
      {{{{3, "  Width = -"}}}, "line 3, at '-': not a whole number"},
      {{{{3, "  Width = --1"}}}, "line 3, at '-': not a whole number"},
      {{{{3, "  Width 200"}}}, "line 3, at '200': expected '='"},
      {{{{3, "  Width = ="}}}, "line 3, at '=': expected a value"},
      {{{{13, "    Anchors = [akLeft akTop]"}}}, "line 13, at 'akTop': expected ','"},
      {{{{6, "  object First TButton"}}}, "line 6, at 'TButton': expected ':'"},
      {{{{8, "    Caption = 'A"}}}, "line 8, at ''A': a text without its closing quote"},
      {{{}, 14}, "line 14, at 'end of text': 'end' missing for object 'Probe'"},
      {{{{12, "  object First: TButton"}}}, "line 12, at 'First': a second control of that name"},
      {{{{12, "  object Third: TButton"}}},
       "line 12, at 'Third': no field of that name in TProbeForm"},
      {{{{12, ""}, {13, ""}, {14, ""}}}, "line 15, at 'end': no control for the field Second"},
      {{{{15, "end end"}}}, "line 15, at 'end': more after the design's last 'end'"},
  };
  for (const auto& c : cases) {
    const std::string design = Edited(c.edit);
    TProbeForm form(nullptr);
    try {
      vcl::ReadDesign(WithDesign(design), form);
      ADD_FAILURE() << "read without complaint:\n" << design;
    } catch (const vcl::EDesignError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(DesignReading, NamesTheFirstMissingFieldByNameWhateverOrderTheClassListsThem) {
  Edit noControls;
  for (std::size_t line = 6; line <= 14; ++line) noControls.lines.emplace_back(line, "");
  const std::string design = Edited(noControls);
  vcl::FormClass formClass = WithDesign(design);
  // Turns round the copy's list only. The error must still name First, which sorts before Second.
  std::reverse(formClass.Fields.begin(), formClass.Fields.end());
  TProbeForm form(nullptr);
  try {
    vcl::ReadDesign(formClass, form);
    ADD_FAILURE() << "read without complaint";
  } catch (const vcl::EDesignError& error) {
    EXPECT_STREQ(error.what(), "line 15, at 'end': no control for the field First");
  }
}

}  // namespace
