// The graphics kernel: draws into a Framebuffer in screen pixels (y down).
// Lines, rectangles and the stroked sans-serif font (Hershey simplex, font
// number 3), a viewport with clipping, copy and exclusive-or write modes.
// Drawing calls clip and return nothing; failures are reported through
// graphResult() like the kernel this replaces.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Adapter.h"

namespace tl {

struct Framebuffer;
struct StrokeGlyph;

enum class WriteMode : int { Copy = 0, Xor = 1 };
enum class HJustify : int { Left = 0, Centre = 1, Right = 2 };
enum class VJustify : int { Bottom = 0, Centre = 1, Top = 2 };

constexpr int kNormalWidth = 1;
constexpr int kThickWidth = 3;
constexpr int kSansSerifFont = 3;
constexpr int kHorizDir = 0;
constexpr int kVertDir = 1;
constexpr int kDefaultFont = 0;

// Graphics results (graphResult) as the kernel reports them.
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grFontNotFound = -8;
constexpr int grError = -11;

// Base scale of the stroked font in screen pixels per font unit, across and
// up, before the user character size (mx/dx, my/dy) multiplies it. Chosen so
// that a 20-point label on VGA at zoom 1 (user size 57/100, 45/100) measures
// what Helvetica-Bold at 20 points measures on the printed page at the
// screen's scale (10 inches across 639 pixels, 8 inches down 463 pixels).
constexpr double kStrokeBaseX = 0.925;
constexpr double kStrokeBaseY = 1.22;

struct TextSettings {
  int font = 0;
  int direction = 0;
  int charSize = 0;
  HJustify horiz = HJustify::Left;
  VJustify vert = VJustify::Top;
};

struct LineSettings {
  int style = 0;  // 0 solid
  unsigned pattern = 0;
  int thickness = kNormalWidth;
};

struct ViewPort {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool clip = true;
};

class Graph {
 public:
  // The adapter that detectGraph reports (from --adapter).
  Graph(Framebuffer& fb, Adapter detected);

  // Registration of drivers and the font from memory: always succeeds (>= 0).
  int registerDriver(std::string_view name);
  int registerFont(std::string_view name);
  // Adapter and mode number of the adapter named at construction.
  void detectGraph(Adapter& adapter, int& mode) const;
  // Starts the mode: sizes the framebuffer, clears it, resets every setting.
  // A refused adapter (no mode size) gives grNotDetected and starts nothing.
  void initGraph(Adapter adapter, int mode);
  void closeGraph();
  // 0 after success; reading it resets it to 0.
  int graphResult();
  static std::string graphErrorMsg(int code);
  bool started() const { return started_; }

  int getMaxX() const;
  int getMaxY() const;

  void setViewPort(int left, int top, int right, int bottom, bool clip);
  const ViewPort& viewPort() const { return vp_; }
  // Paints the viewport in the background colour (0) and moves to (0, 0).
  void clearViewPort();

  void setColor(int c) { colour_ = c & 15; }
  int getColor() const { return colour_; }
  int getBkColor() const { return 0; }
  void setWriteMode(WriteMode m) { mode_ = m; }
  WriteMode writeMode() const { return mode_; }
  // Thickness 1 or 3; other values up to 3 draw normal lines; above 3 the call
  // is refused (graphResult -11) and the thickness stays as it was.
  void setLineStyle(int style, unsigned pattern, int thickness);
  const LineSettings& lineSettings() const { return line_; }

  // Coordinates are relative to the viewport's corner (always (0, 0) here).
  void moveTo(int x, int y);
  void lineTo(int x, int y);
  void line(int x1, int y1, int x2, int y2);
  void rectangle(int x1, int y1, int x2, int y2);
  int getX() const { return cpX_; }
  int getY() const { return cpY_; }

  // Font 3 is the stroked font; direction 0 horizontal, 1 turned 90 degrees
  // counter-clockwise (reads upward); size 0 selects the user character size.
  // Font 0 is the 8 x 8 bitmap font, scaled by whole sizes (0 taken as 1).
  // Other font numbers are not registered: grFontNotFound, font 0 is used.
  void setTextStyle(int font, int direction, int charSize);
  void setTextJustify(HJustify h, VJustify v);
  // The stroked font is scaled by mx/dx across and my/dy up. A factor that is
  // zero or negative draws nothing and measures 0.
  void setUserCharSize(int mx, int dx, int my, int dy);
  const TextSettings& textSettings() const { return text_; }
  struct UserCharSize {
    int mx, dx, my, dy;
  };
  UserCharSize userCharSize() const { return {userMx_, userDx_, userMy_, userDy_}; }
  // Draws at the current position and, when justified left, advances it by
  // textWidth (horizontal: x grows; vertical: y decreases). Text is always
  // drawn in copy mode with lines of thickness 1. Bytes the font lacks draw
  // nothing and advance like a space.
  void outText(std::string_view s);
  void outTextXY(int x, int y, std::string_view s);
  // In pixels in the current style; textHeight is the height of a capital M.
  int textWidth(std::string_view s) const;
  int textHeight(std::string_view s) const;

  Framebuffer& framebuffer() { return fb_; }
  const Framebuffer& framebuffer() const { return fb_; }

  // Screen pixels per stroked-font unit in the current text style (0 when
  // the user size is not positive or another font is selected).
  double strokeScaleX() const;
  double strokeScaleY() const;

  // The drawing rectangle in screen pixels, inclusive: the viewport when
  // clipping is on, the whole screen otherwise.
  struct ClipRect {
    int x1, y1, x2, y2;
  };
  ClipRect clipRect() const;

 private:
  struct Segment {
    long long x1, y1, x2, y2;
  };
  // Draws lines given in screen pixels in the current colour, write mode and
  // thickness; in exclusive-or mode every pixel of the set is touched once.
  void strokeSegments(const Segment* segs, int count);
  void drawText(long long x, long long y, std::string_view s);  // x, y in screen pixels
  int bitmapSize() const;
  std::vector<uint32_t> xorPixels_;  // scratch for exclusive-or primitives
  // The stroked font's segments in pixels at the scales last drawn, so text
  // drawing does no arithmetic per point beyond an addition.
  struct ScaledSegment {
    int a1, u1, a2, u2;  // along the text, up from the baseline
  };
  // A glyph's pixels at one scale and direction, as offsets into the
  // framebuffer from the pixel of its pen position; the bounds are relative
  // to that pixel too. Text drawn wholly inside the clip rectangle writes
  // these instead of stroking the segments again (the same pixels).
  struct GlyphSprite {
    bool built = false;
    int left = 0, right = 0, top = 0, bottom = 0;
    std::vector<int> offsets;
  };
  struct ScaledFont {
    double scaleX = 0, scaleY = 0;
    std::vector<ScaledSegment> segments;
    int spriteWidth = 0;                  // framebuffer width the offsets were made for
    std::vector<GlyphSprite> sprites[2];  // by direction, then glyph
  };
  static constexpr int kScaledFontCount = 8;
  ScaledFont& scaledFont(double scaleX, double scaleY);
  std::vector<GlyphSprite>& spritesFor(ScaledFont& font, bool vertical);
  void buildSprite(const ScaledFont& font, const StrokeGlyph& glyph, bool vertical, GlyphSprite& sprite) const;
  ScaledFont scaledFonts_[kScaledFontCount];
  int nextScaledFont_ = 0;
  Framebuffer& fb_;
  Adapter detected_;
  bool started_ = false;
  int result_ = 0;
  ViewPort vp_;
  int colour_ = 15;
  WriteMode mode_ = WriteMode::Copy;
  LineSettings line_;
  int cpX_ = 0, cpY_ = 0;
  TextSettings text_;
  int userMx_ = 1, userDx_ = 1, userMy_ = 1, userDy_ = 1;
};

}  // namespace tl
