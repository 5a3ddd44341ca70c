/*
 * Gives a form buttons with chosen TabOrder values and checks the sequence that Controls()
 * returns. One test sets the values before the buttons get their parent, the other changes them
 * afterwards, so equal values must keep their order both on insertion and on a later change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vcl/Button.h"
#include "vcl/Form.h"

namespace {

// Puts buttons of these tab orders on `form`, in this order.
std::vector<vcl::TControl*> Placed(vcl::TForm& form, const std::vector<std::int32_t>& tabOrders) {
  std::vector<vcl::TControl*> buttons;
  for (std::int32_t tabOrder : tabOrders) {
    auto* button = new vcl::TButton(&form);
    button->TabOrder = tabOrder;
    button->SetParent(&form);
    buttons.push_back(button);
  }
  return buttons;
}

TEST(TabOrder, ControlsGoByTabOrderAndEqualOnesStayInTheOrderTheyCame) {
  const struct {
    std::vector<std::int32_t> tabOrders;
    std::vector<std::size_t> expected;  // indices into tabOrders
  } cases[] = {
      {{0, 1, 2}, {0, 1, 2}},
      {{2, 1, 0}, {2, 1, 0}},
      {{1, 0, 1, 0, 1}, {1, 3, 0, 2, 4}},
      {{5, 5, 5}, {0, 1, 2}},
      {{3, -1, 3, 0, -1}, {1, 4, 3, 0, 2}},
  };
  // For {1, 0, 1, 0, 1} the zeros at indices 1 and 3 come first, then the ones at 0, 2 and 4.
  for (const auto& c : cases) {
    vcl::TForm form(nullptr);
    const std::vector<vcl::TControl*> buttons = Placed(form, c.tabOrders);
    std::vector<vcl::TControl*> expected;
    for (std::size_t index : c.expected) expected.push_back(buttons[index]);
    EXPECT_EQ(form.Controls(), expected) << ::testing::PrintToString(c.tabOrders);
  }
}

TEST(TabOrder, AChangedTabOrderReordersKeepingEqualsInTheirFormerOrder) {
  vcl::TForm form(nullptr);
  const std::vector<vcl::TControl*> buttons = Placed(form, {0, 1, 2});
  // Now ties with buttons[2] but stays ahead of it, having stood ahead before: the orders read 1,
  // 2, 2.
  buttons[0]->TabOrder = 2;
  EXPECT_EQ(form.Controls(), (std::vector<vcl::TControl*>{buttons[1], buttons[0], buttons[2]}));
  buttons[2]->TabOrder = 0;
  EXPECT_EQ(form.Controls(), (std::vector<vcl::TControl*>{buttons[2], buttons[1], buttons[0]}));
}

}  // namespace
