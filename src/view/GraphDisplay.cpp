// The graph display interpreter: each step reads one command of the graph
// body at scanPos and draws it into the graph viewport. LIPS operands are
// LIPS units, PostScript operands page mils; both go through the screen map
// to screen pixels (y down). Text sizes are points. Colours are the caller's.
// Tokens are read as views of the buffer and texts kept in Session storage,
// so a repaint allocates nothing.
#include "view/GraphDisplay.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "graphin/Scanner.h"
#include "document/Num16.h"
#include "shell/Session.h"
#include "view/ScreenMap.h"

namespace tl {

namespace {

constexpr int16_t kLipsFontPoints = 12;
constexpr int16_t kPostScriptPoints = 13;

// A decimal integer with an optional sign that fits 16 bits, or nothing.
inline std::optional<int16_t> parseInt16(std::string_view t) {
  const char* p = t.data();
  const char* const end = p + t.size();
  if (t.size() == 4) {
    // Four digits, as most coordinates are, tested and added up together:
    // a byte is a digit when its high nibble is 3 and adding 6 keeps it so.
    auto byte = [p](int k) { return static_cast<uint32_t>(static_cast<unsigned char>(p[k])); };
    const uint32_t w = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    if (((w & 0xF0F0F0F0u) | (((w + 0x06060606u) & 0xF0F0F0F0u) >> 4)) == 0x33333333u)
      return static_cast<int16_t>((byte(0) - '0') * 1000 + (byte(1) - '0') * 100 + (byte(2) - '0') * 10 +
                                  (byte(3) - '0'));
  }
  if (t.size() <= 4) {
    // Up to four digits without a sign, as coordinates mostly are: no limit
    // can be passed.
    int value = 0;
    for (const char* q = p; q != end; ++q) {
      const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
      if (digit > 9) {
        value = -1;
        break;
      }
      value = value * 10 + static_cast<int>(digit);
    }
    if (value >= 0 && !t.empty()) return static_cast<int16_t>(value);
  }
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  if (p == end) return std::nullopt;
  int value = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return std::nullopt;
    value = value * 10 + static_cast<int>(digit);
    if (value > 32768) return std::nullopt;
  }
  if (negative) return static_cast<int16_t>(-value);
  if (value > 32767) return std::nullopt;
  return static_cast<int16_t>(value);
}

int16_t intOrZero(std::string_view t) { return parseInt16(t).value_or(0); }

// The next token as an operand; false when the data ended first.
bool readOperand(Session& s, std::string_view& operand) {
  operand = nextTokenView(s.doc.graph);
  return !s.doc.graph.endOfData;
}

void stepLips(Session& s, std::string_view command) {
  Graph& g = s.gfx;
  if (command == "EXIT") {
    s.doc.graph.endOfData = true;
  } else if (command == "MAP" || command == "DAP") {
    std::string_view operand;
    if (!readOperand(s, operand)) return;
    int16_t x = intOrZero(operand);
    if (!readOperand(s, operand)) return;
    int16_t y = intOrZero(operand);
    lipsToScreen(s.map, x, y);
    if (command == "MAP")
      g.moveTo(x, y);
    else
      g.lineTo(x, y);
  } else if (command == "SPD") {
    std::string_view operand;
    if (!readOperand(s, operand)) return;
    const uint16_t tenths = wrapU16(static_cast<long long>(intOrZero(operand)) * 10);
    // Non-negative, and at most 65535 / lipsPerPixelY: it fits an int.
    const long long thickness = roundHalfAway(tenths / s.map.lipsPerPixelY) / 3;
    g.setLineStyle(0, 0, static_cast<int>(thickness));
  } else if (command == "FONT") {
    std::string_view operand;
    if (!readOperand(s, operand)) return;
    if (operand == "3") refreshTextSize(s, kLipsFontPoints);
  } else if (command == "TEXT") {
    s.displayText.clear();
    readTextArgument(s.doc.graph, s.displayText);
    g.outText(s.displayText);
  }
}

// The operands of the operator just read, x and y: p starts on the byte
// that ended the operator, the first read steps over the operator.
void readOperandsBackwards(GraphBuffer& g, std::string_view& x, std::string_view& y) {
  uint16_t p = static_cast<uint16_t>(g.scanPos - 1);
  previousTokenView(g, p);
  y = previousTokenView(g, p);
  x = previousTokenView(g, p);
}

void skipCommentLine(Session& s) {
  GraphBuffer& gb = s.doc.graph;
  // The byte that ended the comment token was consumed; if it ended the line
  // there is nothing left of the comment to skip.
  const uint8_t ender = gb.at(static_cast<long>(gb.scanPos) - 1);
  if (ender == '\r' || ender == '\n') return;
  while (gb.scanPos <= gb.dataLength) {
    const uint8_t b = gb.at(gb.scanPos);
    if (b == '\r' || b == '\n') return;
    ++gb.scanPos;
  }
}

// What a drive carries from step to step. Within one drive nothing but the
// steps touches the text settings, and the PostScript steps only ever refresh
// the same size: from the second refresh on, the kernel and scratchLabel
// already hold what a refresh sets, so the drive skips further ones. The
// last two command tokens read are kept as byte ranges, so an operator can
// take its operands from them instead of reading backwards. A step called on
// its own has no drive state: it always refreshes and reads backwards.
struct TokenRange {
  long start = 0;
  long end = 0;  // the byte that ended the token (one past its last character)
  // Known to follow the previous recorded token with only delimiters in
  // between, from the ending byte of that token on (false: not known).
  bool joined = false;
};

struct DriveState {
  long lastByte = 0;  // the block's last position; no byte behind it is a delimiter
  int textRefreshes = 0;
  TokenRange recent[2];  // [1] the token just before the operator, [0] the one before that
};

void refreshGraphTextSize(Session& s, DriveState* drive) {
  if (drive && drive->textRefreshes >= 2) return;
  refreshTextSize(s, kPostScriptPoints);
  if (drive) ++drive->textRefreshes;
}

// The command token just read: from tokenStart to the byte that ended it.
TokenRange operatorRange(const GraphBuffer& g) { return {g.tokenStart, static_cast<long>(g.scanPos) - 1}; }

// Outside the block no byte is a delimiter (GraphBuffer::at reads 0 there).
bool isDelimiterRun(const GraphBuffer& g, long from, long to, long last) {
  if (from > to || from < 1 || to > last) return false;
  for (long p = from; p <= to; ++p)
    if (!isDelimiter(g.bytes[static_cast<size_t>(p)])) return false;
  return true;
}

// The last `count` operands of the operator at op as the backward reading
// would give them, taken from the recorded tokens. Only where the bytes make
// the two readings the same: the operator ends at a delimiter or quote, only
// delimiters lie between the tokens and the operator, and the first operand
// is not preceded by a token or quote character (which the backward reading
// would take in). Each recorded token is a whole forward run of token
// characters, so the backward reading stops at its ends. False when the
// backward reading must be done.
bool recentOperands(const GraphBuffer& g, const DriveState& drive, TokenRange op, int count,
                    std::string_view* operands) {
  const uint8_t ender = g.at(op.end);
  if (!isDelimiterOrQuote(ender)) return false;
  long nextStart = op.start;
  for (int i = 0; i < count; ++i) {
    const TokenRange& t = drive.recent[1 - i];
    if (t.end <= t.start || !isDelimiterRun(g, t.end, nextStart - 1, drive.lastByte)) return false;
    nextStart = t.start;
  }
  const uint8_t before = g.at(nextStart - 1);
  if (isTokenOrQuote(before)) return false;
  for (int i = 0; i < count; ++i) {
    const TokenRange& t = drive.recent[1 - i];
    operands[i] = {reinterpret_cast<const char*>(g.bytes.data()) + t.start,
                   static_cast<size_t>(std::min<long>(t.end - t.start, kMaxToken))};
  }
  return true;
}

enum class PathStep : uint8_t { Move, Line };

// "m"/"moveto" or "l"/"lineto", just read: a move needs both operands to be
// numbers, a line takes 0 for either that is not.
void drawPathStep(Session& s, PathStep kind, DriveState* drive) {
  std::string_view tx, ty;
  std::string_view yx[2];
  if (drive && recentOperands(s.doc.graph, *drive, operatorRange(s.doc.graph), 2, yx)) {
    ty = yx[0];
    tx = yx[1];
  } else {
    readOperandsBackwards(s.doc.graph, tx, ty);
  }
  const std::optional<int16_t> px = parseInt16(tx);
  const std::optional<int16_t> py = parseInt16(ty);
  if (kind == PathStep::Move && (!px || !py)) return;
  int16_t x = px.value_or(0), y = py.value_or(0);
  milsToScreen(s.map, x, y);
  if (kind == PathStep::Move)
    s.gfx.moveTo(x, y);
  else
    s.gfx.lineTo(x, y);
}

void stepPostScript(Session& s, std::string_view token, DriveState* drive) {
  Graph& g = s.gfx;
  refreshGraphTextSize(s, drive);
  if (token.empty()) return;
  if (token[0] == '%') {
    skipCommentLine(s);
  } else if (token[0] == '(') {
    uint16_t p = s.doc.graph.tokenStart;
    s.displayText.clear();
    readParenString(s.doc.graph, p, s.displayText);
    g.outText(s.displayText);
    s.doc.graph.scanPos = p;
  } else if (token[0] != 'm' && token[0] != 'l' && token[0] != 's') {
    // Operands and every other token: none of the names below.
  } else if (token == "m" || token == "moveto" || token == "l" || token == "lineto") {
    drawPathStep(s, token[0] == 'm' ? PathStep::Move : PathStep::Line, drive);
  } else if (token == "setlinewidth") {
    std::string_view tw;
    if (!drive || !recentOperands(s.doc.graph, *drive, operatorRange(s.doc.graph), 1, &tw)) {
      uint16_t p = static_cast<uint16_t>(s.doc.graph.scanPos - 1);
      previousTokenView(s.doc.graph, p);
      tw = previousTokenView(s.doc.graph, p);
    }
    const std::optional<int16_t> w = parseInt16(tw);
    const int thickness = w ? static_cast<int>(static_cast<uint16_t>(*w) / 10U) : 1;
    g.setLineStyle(0, 0, thickness);
  } else if (token == "sf" || token == "setfont") {
    refreshGraphTextSize(s, drive);
  } else if (token == "showpage") {
    s.doc.graph.endOfData = true;
  }
}

// The first bytes of the tokens the PostScript rules act on: comments,
// strings and the operators m, moveto, l, lineto, setlinewidth, sf, setfont
// and showpage.
constexpr std::array<bool, 256> kStartsRule = [] {
  std::array<bool, 256> starts{};
  for (char c : {'%', '(', 'm', 'l', 's'}) starts[static_cast<uint8_t>(c)] = true;
  return starts;
}();

bool startsRule(char first) { return kStartsRule[static_cast<uint8_t>(first)]; }

void step(Session& s, DriveState* drive) {
  GraphBuffer& gb = s.doc.graph;
  if (gb.scanPos > gb.graphEnd) {
    gb.endOfData = true;
    return;
  }
  // The command as a view of the buffer, which the step does not change.
  const std::string_view command = nextTokenView(gb);
  // The data ended before a command: the step ends too, rather than act on
  // the previous step's command again.
  if (gb.endOfData) return;
  switch (gb.kind) {
    case GraphKind::OriginalLips:
    case GraphKind::MarksmithLips:
      stepLips(s, command);
      break;
    case GraphKind::PostScript: {
      const TokenRange op = operatorRange(gb);
      // Once the drive's text size is set, a token that starts with none of
      // the bytes the rules look at (numbers, mostly) does nothing.
      if (!drive || drive->textRefreshes < 2 || (!command.empty() && startsRule(command[0])))
        stepPostScript(s, command, drive);
      if (drive) {
        drive->recent[0] = drive->recent[1];
        drive->recent[1] = op;
      }
      break;
    }
    case GraphKind::None:
      break;
  }
}

// True when the block ends as the loader leaves it: bytes[1..last] present,
// the data followed by at least one spare byte, and the last byte a
// delimiter. Then a token's run of characters stops inside the block by
// itself, and the delimiter run before a token is bounded by the data end.
bool endsInSpareDelimiter(const GraphBuffer& g) {
  const long last = g.lastPos();
  return last >= 1 && g.bytes.size() == static_cast<size_t>(last) + 1 && g.dataLength < last &&
         isDelimiter(g.bytes[static_cast<size_t>(last)]);
}

// recentOperands for "m" or "l" at op inside a block that
// endsInSpareDelimiter (every recorded range lies in 1..last): the same
// checks on the bytes directly. yx gets y, then x.
inline bool recentPairInBlock(const uint8_t* bytes, const TokenRange& x, const TokenRange& y, TokenRange op,
                              std::string_view* yx) {
  if (!isDelimiterOrQuote(bytes[op.end])) return false;
  if (y.end <= y.start || y.end >= op.start || x.end <= x.start || x.end >= y.start) return false;
  for (long q = y.end; q < op.start; ++q)
    if (!isDelimiter(bytes[q])) return false;
  for (long q = x.end; q < y.start; ++q)
    if (!isDelimiter(bytes[q])) return false;
  // Position 0 reads as 0, like any byte outside the block.
  if (x.start > 1 && isTokenOrQuote(bytes[x.start - 1])) return false;
  const char* const chars = reinterpret_cast<const char*>(bytes);
  yx[0] = {chars + y.start, static_cast<size_t>(std::min<long>(y.end - y.start, kMaxToken))};
  yx[1] = {chars + x.start, static_cast<size_t>(std::min<long>(x.end - x.start, kMaxToken))};
  return true;
}

// recentPairInBlock's answer where the joins recorded while reading show it
// at once: the operator and y each follow the token before with only
// delimiters between (so neither operand is empty), and x does too or has no
// token or quote character right before it. False means "not shown".
inline bool joinedPair(const uint8_t* bytes, const TokenRange& x, const TokenRange& y, TokenRange op,
                       std::string_view* yx) {
  if (!op.joined || !y.joined || !isDelimiterOrQuote(bytes[op.end])) return false;
  if (!x.joined && x.start > 1 && isTokenOrQuote(bytes[x.start - 1])) return false;
  const char* const chars = reinterpret_cast<const char*>(bytes);
  yx[0] = {chars + y.start, static_cast<size_t>(std::min<long>(y.end - y.start, kMaxToken))};
  yx[1] = {chars + x.start, static_cast<size_t>(std::min<long>(x.end - x.start, kMaxToken))};
  return true;
}

// One token of a PostScript drive: the step for the command just read
// (tokenStart and scanPos set), then the token joins the recent ones.
inline void drivePostScriptToken(Session& s, DriveState& drive, std::string_view command) {
  const TokenRange op = operatorRange(s.doc.graph);
  if (drive.textRefreshes >= 2 && command.size() == 1 && (command[0] == 'm' || command[0] == 'l')) {
    // The bulk of a plot; what stepPostScript would do with "m" or "l".
    drawPathStep(s, command[0] == 'm' ? PathStep::Move : PathStep::Line, &drive);
  } else if (drive.textRefreshes < 2 || (!command.empty() && startsRule(command[0]))) {
    stepPostScript(s, command, &drive);
  }
  drive.recent[0] = drive.recent[1];
  drive.recent[1] = op;
}

// Scan positions are 16-bit; a position past the block is kept at the top.
uint16_t storedPos(long p) { return static_cast<uint16_t>(std::clamp<long>(p, 0, 0xFFFF)); }

// nextTokenView over a block that endsInSpareDelimiter, with the scan
// position held locally: p from 1 on. A token's run of characters stops at
// the block's last byte by itself.
struct BlockTokens {
  const uint8_t* bytes;
  long last;     // the block's last position (a delimiter)
  long dataEnd;  // one past the data
  long p;
  long tokenStart;

  // False at the end of the data, with p where nextTokenView leaves it.
  bool next(std::string_view& token) {
    if (p > last) return false;
    // Delimiters are passed up to the data end; one there ends the data.
    const long limit = std::max(p, dataEnd);
    while (isDelimiter(bytes[p])) {
      if (p >= limit) return false;
      ++p;
    }
    tokenStart = p;
    while (isTokenChar(bytes[p])) ++p;
    token = {reinterpret_cast<const char*>(bytes) + tokenStart, static_cast<size_t>(std::min<long>(p - tokenStart, kMaxToken))};
    // The byte that ended the token is consumed unexamined.
    ++p;
    return true;
  }
};

// The PostScript drive over a block that endsInSpareDelimiter, reading as
// nextTokenView does with the scan position and the two recent tokens held
// locally: a token that does nothing once the text size is set (numbers,
// mostly, and empty ones) only joins the recent tokens, and "m" and "l" with
// operands as recentOperands takes them are drawn here. Before any other
// step and at the end the buffer's scanPos and tokenStart and the drive's
// recent tokens are brought up to date. Returns false, with them up to date,
// when the scan position leaves the block (the general reading takes over).
bool drivePostScriptInBlock(Session& s, DriveState& drive) {
  GraphBuffer& gb = s.doc.graph;
  const uint8_t* const bytes = gb.bytes.data();
  BlockTokens t{bytes, gb.lastPos(), static_cast<long>(gb.dataLength) + 1, gb.scanPos, gb.tokenStart};
  const long graphEnd = gb.graphEnd;
  // Within 1..stop a position lies in the block and before the graph's end.
  const long stop = std::min(graphEnd, t.last);
  TokenRange before = drive.recent[0], previous = drive.recent[1];
  auto store = [&] {
    gb.scanPos = storedPos(t.p);
    gb.tokenStart = storedPos(t.tokenStart);
    drive.recent[0] = before;
    drive.recent[1] = previous;
  };
  auto takeToken = [&](const TokenRange& op) {
    before = previous;
    previous = op;
  };
  for (;;) {
    if (t.p > stop || t.p < 1) {
      store();
      if (t.p > graphEnd) {
        gb.endOfData = true;
        return true;
      }
      return false;
    }
    // The reading goes on right behind the last recorded token's ending
    // byte: if that byte is a delimiter, only delimiters lie between.
    const bool joined = t.p == previous.end + 1 && isDelimiter(bytes[previous.end]);
    std::string_view command;
    if (!t.next(command)) {
      store();
      gb.endOfData = true;
      return true;
    }
    const TokenRange op{t.tokenStart, t.p - 1, joined};
    if (drive.textRefreshes >= 2) {
      const char first = command.empty() ? '\0' : command[0];
      if (command.size() == 1 && (first == 'm' || first == 'l')) {
        std::string_view yx[2];
        if (joinedPair(bytes, before, previous, op, yx) || recentPairInBlock(bytes, before, previous, op, yx)) {
          // What drawPathStep does once the operands are known.
          const std::optional<int16_t> px = parseInt16(yx[1]);
          const std::optional<int16_t> py = parseInt16(yx[0]);
          if (first == 'l' || (px && py)) {
            int16_t x = px.value_or(0), y = py.value_or(0);
            milsToScreen(s.map, x, y);
            if (first == 'm')
              s.gfx.moveTo(x, y);
            else
              s.gfx.lineTo(x, y);
          }
          takeToken(op);
          continue;
        }
      } else if (command.empty() || !startsRule(first)) {
        takeToken(op);
        continue;
      }
    }
    store();
    gb.endOfData = false;
    drivePostScriptToken(s, drive, command);
    if (gb.endOfData) return true;
    t.p = gb.scanPos;
    t.tokenStart = gb.tokenStart;
    before = drive.recent[0];
    previous = drive.recent[1];
  }
}

// The LIPS drive over a block that endsInSpareDelimiter, scanPos >= 1: what
// the steps do, with MAP and DAP (the bulk of a graph) read and drawn here
// and the other commands handed to stepLips with the buffer's positions
// brought up to date.
void driveLipsInBlock(Session& s) {
  GraphBuffer& gb = s.doc.graph;
  BlockTokens t{gb.bytes.data(), gb.lastPos(), static_cast<long>(gb.dataLength) + 1, gb.scanPos, gb.tokenStart};
  const long graphEnd = gb.graphEnd;
  auto store = [&] {
    gb.scanPos = storedPos(t.p);
    gb.tokenStart = storedPos(t.tokenStart);
  };
  for (;;) {
    std::string_view command;
    if (t.p > graphEnd || !t.next(command)) {
      store();
      gb.endOfData = true;
      return;
    }
    if (command.size() == 3 && (command == "MAP" || command == "DAP")) {
      std::string_view tx, ty;
      if (!t.next(tx) || !t.next(ty)) {
        store();
        gb.endOfData = true;
        return;
      }
      int16_t x = intOrZero(tx), y = intOrZero(ty);
      lipsToScreen(s.map, x, y);
      if (command[0] == 'M')
        s.gfx.moveTo(x, y);
      else
        s.gfx.lineTo(x, y);
    } else if (command == "EXIT" || command == "SPD" || command == "FONT" || command == "TEXT") {
      store();
      gb.endOfData = false;
      stepLips(s, command);
      if (gb.endOfData) return;
      t.p = gb.scanPos;
      t.tokenStart = gb.tokenStart;
    }
  }
}

}  // namespace

void drawGraphStep(Session& s) { step(s, nullptr); }

void driveGraphDisplay(Session& s) {
  GraphBuffer& gb = s.doc.graph;
  gb.scanPos = gb.bodyStart;
  s.gfx.setColor(15);
  refreshTextSize(s, 10);
  s.gfx.setTextStyle(kSansSerifFont, kHorizDir, 0);
  gb.endOfData = false;
  if (gb.dataLength == 0) return;
  if (gb.kind == GraphKind::PostScript) prepareMilsTables(s.map);
  DriveState drive;
  drive.lastByte = std::min<long>(gb.lastPos(), static_cast<long>(gb.bytes.size()) - 1);
  if (gb.kind == GraphKind::PostScript) {
    // step() for a PostScript graph, with the drive state always present.
    if (endsInSpareDelimiter(gb) && drivePostScriptInBlock(s, drive)) return;
    while (!gb.endOfData) {
      if (gb.scanPos > gb.graphEnd) {
        gb.endOfData = true;
        break;
      }
      const std::string_view command = nextTokenView(gb);
      if (gb.endOfData) break;
      drivePostScriptToken(s, drive, command);
    }
    return;
  }
  const bool lips = gb.kind == GraphKind::OriginalLips || gb.kind == GraphKind::MarksmithLips;
  if (lips) prepareLipsTables(s.map);
  if (lips && endsInSpareDelimiter(gb) && gb.scanPos >= 1) {
    driveLipsInBlock(s);
    return;
  }
  while (!gb.endOfData) step(s, &drive);
}

void applyTextSize(Session& s, int16_t points) {
  Label& scratch = s.editor.scratchLabel;
  scratch.pointSize = points;
  textMultipliers(s.map, points, s.textMultX, s.textMultY);
  scratch.charSize = 0;
  s.gfx.setUserCharSize(s.textMultX, 100, s.textMultY, 100);
  s.gfx.setTextStyle(s.state.labelScreenFont, scratch.direction, 0);
}

void refreshTextSize(Session& s, int16_t points) {
  Label& scratch = s.editor.scratchLabel;
  const TextSettings& t = s.gfx.textSettings();
  scratch.textFont = wrap16(t.font);
  scratch.direction = wrap16(t.direction);
  scratch.charSize = wrap16(t.charSize);
  applyTextSize(s, points);
}

}  // namespace tl
