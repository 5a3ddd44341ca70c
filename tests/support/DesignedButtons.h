#pragma once
#include <array>
#include <cstdint>
#include <string>

// The ten buttons of the game's window as designed, at 96 pixels per inch.
struct DesignedButton {
  const char* name;
  std::int32_t left, top;
  const char* caption;
  std::int32_t fontHeight;
  std::int32_t tabOrder;
};

inline constexpr std::int32_t kDesignedWidth = 75;
inline constexpr std::int32_t kDesignedHeight = 25;

// In the order of the window's fields: the nine tiles by mask bit, then BtUj.
inline constexpr std::array<DesignedButton, 10> kDesignedButtons = {{
    {"Button1", 40, 40, "X", -16, 0},
    {"Button2", 216, 40, "X", -16, 1},
    {"Button3", 40, 128, "X", -16, 2},
    {"Button4", 216, 128, "X", -16, 3},
    {"Button5", 128, 40, "X", -16, 4},
    {"Button6", 128, 128, "X", -16, 5},
    {"Button7", 40, 216, "X", -16, 6},
    {"Button8", 128, 216, "X", -16, 7},
    {"Button9", 216, 216, "X", -16, 8},
    {"BtUj", 312, 128, "Új játék", -13, 9},
}};
