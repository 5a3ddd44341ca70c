// Writes an XPM picture of up to 16 colours as a Windows icon of one image at 4 bits
// per pixel, so both platforms' icons come from the one picture in the tree.
// Usage: xpm_to_ico in.xpm out.ico
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Pixels run left to right from the top row down, so pixel (x, y) is at y * width + x. Clear
// pixels take no palette entry.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  std::vector<int> pixels;             // palette index, or -1 where the picture is clear
};

// The quoted strings of the XPM's C array, in order.
std::vector<std::string> QuotedStrings(const std::string& text) {
  std::vector<std::string> strings;
  // Each pass starts on an opening quote and leaves `at` on the closing one, so the next search
  // begins beyond it. In "ab", "c" the first pass finds quotes at 0 and 3, and the next starts at
  // 6.
  for (std::size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 1)) {
    const std::size_t end = text.find('"', at + 1);
    if (end == std::string::npos) throw std::runtime_error("unclosed string");
    strings.push_back(text.substr(at + 1, end - at - 1));
    at = end;
  }
  return strings;
}

// Expects the header string, then one string per colour, then one per row, and throws on whatever
// does not fit.
Picture Read(const std::string& text) {
  const std::vector<std::string> lines = QuotedStrings(text);
  if (lines.empty()) throw std::runtime_error("no XPM header");
  Picture picture;
  int colours = 0, perPixel = 0;
  std::istringstream header(lines[0]);
  if (!(header >> picture.width >> picture.height >> colours >> perPixel) || perPixel < 1)
    throw std::runtime_error("bad XPM header");
  // A header of 32 32 5 1 needs 1 + 5 + 32 = 38 strings; extra ones are refused too.
  if (lines.size() != static_cast<std::size_t>(1 + colours + picture.height))
    throw std::runtime_error("XPM has the wrong number of lines");

  std::map<std::string, int> indexOf;
  for (int c = 0; c < colours; ++c) {
    const std::string& line = lines[1 + c];
    const std::string key = line.substr(0, perPixel);
    // The search starts after the key, since the key may itself hold a space or a c. With one
    // character per pixel, "c c #FF0000" has key c and its value starts at position 4.
    const std::size_t value = line.find(" c ", perPixel);
    if (value == std::string::npos) throw std::runtime_error("colour without a c value: " + line);
    const std::string colour = line.substr(value + 3);
    // None uses up no index: the colours None, #000000, #FF0000 become -1, 0, 1.
    if (colour == "None") {
      indexOf[key] = -1;
    } else if (colour.size() == 7 && colour[0] == '#') {
      indexOf[key] = static_cast<int>(picture.palette.size());
      picture.palette.push_back(static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16)));
    } else {
      throw std::runtime_error("colour is neither None nor #RRGGBB: " + line);
    }
  }
  // Clear is not counted, so 16 colours and a clear one still fit the 4-bit indices 0 to 15.
  if (picture.palette.size() > 16) throw std::runtime_error("more than 16 colours");

  for (int y = 0; y < picture.height; ++y) {
    const std::string& row = lines[1 + colours + y];
    // The exact length lets the loop below cut whole keys: 16 pixels of 2 characters need 32.
    if (row.size() != static_cast<std::size_t>(picture.width * perPixel))
      throw std::runtime_error("row of the wrong width: " + row);
    for (int x = 0; x < picture.width; ++x) {
      const auto found = indexOf.find(row.substr(x * perPixel, perPixel));
      if (found == indexOf.end()) throw std::runtime_error("pixel of no colour in: " + row);
      picture.pixels.push_back(found->second);
    }
  }
  return picture;
}

// Collects bytes with the lowest first, as Windows files store numbers: U32(0x00010203) appends 03
// 02 01 00.
class Writer {
 public:
  void U8(unsigned v) { bytes.push_back(static_cast<char>(v & 0xFF)); }
  void U16(unsigned v) { U8(v), U8(v >> 8); }
  void U32(std::uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
  std::string bytes;
};

// The image as the icon resource holds it: a bitmap header of twice the height,
// the palette, the colour rows bottom up, then the mask rows that clear pixels.
std::string Image(const Picture& p) {
  // Rows are padded to whole 4-byte units. At 20 pixels wide the colours take 80 bits, so 12
  // bytes, and the mask takes 20 bits, so 4 bytes.
  const int colourRow = (p.width * 4 + 31) / 32 * 4;
  const int maskRow = (p.width + 31) / 32 * 4;
  Writer w;
  w.U32(40);
  w.U32(p.width);
  // The height counts the colour rows and the mask rows together.
  w.U32(2 * p.height);
  w.U16(1);   // planes
  w.U16(4);   // bits per pixel
  w.U32(0);   // uncompressed
  // The size of both sets of rows without header or palette: (8 + 4) * 16 = 192 for a 16 by 16
  // picture.
  w.U32((colourRow + maskRow) * p.height);
  w.U32(0), w.U32(0), w.U32(16), w.U32(0);
  // All 16 entries promised in the header are written, unused ones as black, because the rows are
  // expected right after them. An entry is blue, green, red, zero: 0xFF8000 becomes 00 80 FF 00.
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t rgb = i < static_cast<int>(p.palette.size()) ? p.palette[i] : 0;
    w.U8(rgb), w.U8(rgb >> 8), w.U8(rgb >> 16), w.U8(0);
  }
  for (int y = p.height - 1; y >= 0; --y) {
    std::string row(colourRow, '\0');
    for (int x = 0; x < p.width; ++x) {
      const int index = p.pixels[y * p.width + x];
      const unsigned nibble = index < 0 ? 0 : static_cast<unsigned>(index);
      // Two pixels share a byte, the left one in the high half: indices 3 and 10 give 0x3A.
      row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? nibble << 4 : nibble));
    }
    w.bytes += row;
  }
  for (int y = p.height - 1; y >= 0; --y) {
    std::string row(maskRow, '\0');
    // Eight pixels share a byte, leftmost in the highest bit: a clear pixel 10 sets 0x20 in byte
    // 1.
    for (int x = 0; x < p.width; ++x)
      if (p.pixels[y * p.width + x] < 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    w.bytes += row;
  }
  return w.bytes;
}

std::string Icon(const Picture& p) {
  if (p.width > 256 || p.height > 256) throw std::runtime_error("larger than an icon can be");
  const std::string image = Image(p);
  Writer w;
  w.U16(0), w.U16(1), w.U16(1);  // an icon file of one image
  // Each side has one byte, and the format reads 0 as 256, which the remainder yields.
  w.U8(p.width % 256), w.U8(p.height % 256), w.U8(16), w.U8(0);
  w.U16(1), w.U16(4);
  w.U32(static_cast<std::uint32_t>(image.size()));
  // The image starts after the 6-byte file header and the single 16-byte directory entry.
  w.U32(6 + 16);
  return w.bytes + image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s in.xpm out.ico\n", argv[0]);
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the XPM");
    // The conversion finishes before the output is opened, so a bad picture leaves an existing
    // icon untouched.
    const std::string icon = Icon(Read(std::string(std::istreambuf_iterator<char>(in), {})));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(icon.data(), static_cast<std::streamsize>(icon.size()));
    if (!out) throw std::runtime_error("cannot write the icon");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], e.what());
    return 1;
  }
  return 0;
}
