// Key script parsing and key naming. Scripts are split into tokens at white
// space; '#' outside a quoted text starts a comment to the end of the line.
#include "platform/KeyScript.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/KeyCodes.h"
#include "platform/Latin1.h"

namespace tl {
namespace {

// Folds only the ASCII letters A to Z; every other byte, including each byte of a UTF-8 character,
// must match exactly, and names of different lengths never match.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// quoted marks a token written between double quotes, so that "F1" types the letters F and 1
// instead of naming the key. line is where the token starts and is what error messages report.
struct Token {
  std::string text;
  bool quoted = false;
  int line = 1;
};

// Splits the script into tokens; false with a reason on an unclosed quote.
bool tokenize(std::string_view src, std::vector<Token>& out, std::string& error) {
  // line counts every newline, including those inside quoted text, so tokens after a multi-line
  // quote still report their own line.
  int line = 1;
  size_t i = 0;
  while (i < src.size()) {
    char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
    } else if (c == '#') {
      while (i < src.size() && src[i] != '\n') ++i;
    } else if (c == '"') {
      // The token takes the line of its opening quote, so an unclosed quote is reported where it
      // began, not at the end of the script.
      Token t{"", true, line};
      ++i;
      bool closed = false;
      while (i < src.size()) {
        char q = src[i];
        if (q == '"') {
          closed = true;
          ++i;
          break;
        }
        // Only \" and \\ are escapes; any other backslash is itself.
        if (q == '\\' && i + 1 < src.size() && (src[i + 1] == '"' || src[i + 1] == '\\')) {
          // For example, the script text "a\"b" gives the key text a"b.
          t.text += src[i + 1];
          i += 2;
          continue;
        }
        if (q == '\n') ++line;
        t.text += q;
        ++i;
      }
      if (!closed) {
        error = "line " + std::to_string(t.line) + ": quoted text is not closed";
        return false;
      }
      out.push_back(std::move(t));
    } else {
      // A bare word ends only at white space, so '#' and '"' inside it belong to the word: a#b is
      // one token.
      Token t{"", false, line};
      while (i < src.size()) {
        char d = src[i];
        if (d == ' ' || d == '\t' || d == '\r' || d == '\n' || d == '\f' || d == '\v') break;
        t.text += d;
        ++i;
      }
      out.push_back(std::move(t));
    }
  }
  return true;
}

// The keys of a quoted text: each well-formed UTF-8 character up to U+00FF
// is its Latin-1 byte; every other byte is a key as it is.
std::vector<uint8_t> keyBytesOfText(std::string_view text) {
  // For example, é written as the bytes C3 A9 gives the one key 0xE9. A character above U+00FF
  // gives each of its encoded bytes as a separate key. Where decodeUtf8 finds no character, one
  // byte is taken as it is, so the loop always moves forward.
  std::vector<uint8_t> keys;
  for (size_t i = 0; i < text.size();) {
    const auto c = decodeUtf8(text, i);
    if (c && c->code <= 0xFF) {
      keys.push_back(static_cast<uint8_t>(c->code));
      i += c->length;
    } else {
      const size_t n = c ? c->length : 1;
      for (size_t k = 0; k < n; ++k) keys.push_back(static_cast<uint8_t>(text[i + k]));
      i += n;
    }
  }
  return keys;
}

// The whole token must be a number: "12ms" and "+5" fail. A value outside lo..hi, or one too large
// for int, gives nothing.
std::optional<int> parseNumber(std::string_view s, int lo, int hi) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace

// Linear search of the table with case folded, so "f1" and "F1" both give 59.
std::optional<uint8_t> scanCodeForName(std::string_view name) {
  for (const auto& k : kNamedScanCodes)
    if (sameIgnoringCase(k.name, name)) return k.code;
  return std::nullopt;
}

std::optional<std::string_view> nameForScanCode(uint8_t scan) {
  for (const auto& k : kNamedScanCodes)
    if (k.code == scan) return k.name;
  return std::nullopt;
}

std::optional<KeyScript> parseKeyScript(std::string_view text, std::string& error) {
  std::vector<Token> tokens;
  if (!tokenize(text, tokens, error)) return std::nullopt;

  KeyScript script;
  // gap holds from its directive to the end of the script. wait adds up and is used up by the next
  // key or mouse event, and so are the pending shots.
  int gap = kDefaultGapMs;
  int64_t wait = 0;
  std::vector<std::string> shots;
  auto addKey = [&](std::vector<uint8_t> bytes) {
    // shots is moved into the key and then cleared, so it is empty and valid again for the next
    // one.
    script.keys.push_back(ScriptKey{std::move(bytes), gap, wait, std::move(shots), std::nullopt});
    wait = 0;
    shots.clear();
  };
  // Sets error and returns nothing, so `return fail(...)` ends the parse. Inside mouseNumbers its
  // result is dropped and false is returned instead.
  auto fail = [&](const Token& t, const std::string& why) {
    error = "line " + std::to_string(t.line) + ": " + why;
    return std::nullopt;
  };
  // The numbers behind a mouse word, each within its range; false with the
  // reason set.
  auto mouseNumbers = [&](size_t& i, const std::vector<std::pair<int, int>>& ranges, std::vector<int>& out) {
    // i moves onto each number it reads, so on success it rests on the last one and the main
    // loop's ++i steps past it. A negative lower bound marks the notches range, where 0 is
    // refused: "wheel 0 10 10" fails.
    const Token& word = tokens[i];
    for (const auto& [lo, hi] : ranges) {
      if (i + 1 >= tokens.size()) {
        fail(word, "'" + word.text + "' needs " + std::to_string(ranges.size()) + " numbers");
        return false;
      }
      const Token& arg = tokens[++i];
      auto v = arg.quoted ? std::nullopt : parseNumber(arg.text, lo, hi);
      if (!v || (lo < 0 && *v == 0)) {
        fail(arg, "'" + word.text + "' needs a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                      (lo < 0 ? " other than 0" : "") + ", not '" + arg.text + "'");
        return false;
      }
      out.push_back(*v);
    }
    return true;
  };
  auto addMouse = [&](const MouseEvent& e) {
    script.keys.push_back(ScriptKey{{}, gap, wait, std::move(shots), e});
    wait = 0;
    shots.clear();
  };
  const std::pair<int, int> pixel{0, kMaxScriptPixel};
  const std::pair<int, int> notches{-kMaxScriptNotches, kMaxScriptNotches};

  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.quoted) {
      // Every byte becomes a key of its own, and an empty quoted text adds none.
      for (uint8_t b : keyBytesOfText(t.text)) addKey({b});
      continue;
    }
    const std::string& w = t.text;
    bool takesArgument = sameIgnoringCase(w, "chr") || sameIgnoringCase(w, "gap") ||
                         sameIgnoringCase(w, "wait") || sameIgnoringCase(w, "shot");
    // shot takes its name as it stands, quoted or not, so a quoted name may hold spaces. chr, gap
    // and wait need an unquoted number.
    if (takesArgument) {
      if (i + 1 >= tokens.size()) return fail(t, "'" + w + "' needs a value");
      const Token& arg = tokens[++i];
      if (sameIgnoringCase(w, "shot")) {
        // Only a quoted "" can be empty here, since a bare word always has at least one byte.
        if (arg.text.empty()) return fail(arg, "'shot' needs a file name");
        shots.push_back(arg.text);
        continue;
      }
      if (arg.quoted) return fail(arg, "'" + w + "' needs a number");
      if (sameIgnoringCase(w, "chr")) {
        auto v = parseNumber(arg.text, 0, 255);
        if (!v) return fail(arg, "'chr' needs a number from 0 to 255, not '" + arg.text + "'");
        addKey({static_cast<uint8_t>(*v)});
        continue;
      }
      auto v = parseNumber(arg.text, 0, kMaxScriptMs);
      if (!v) return fail(arg, "'" + w + "' needs milliseconds from 0 to " + std::to_string(kMaxScriptMs) +
                                   ", not '" + arg.text + "'");
      // "gap" replaces the current value, while "wait" adds to it: "wait 100 wait 50" puts 150 ms
      // before the next key.
      if (sameIgnoringCase(w, "gap"))
        gap = *v;
      else
        wait += *v;
      continue;
    }
    if (auto scan = scanCodeForName(w)) {
      // For example, "F1" gives the bytes 0 and 59.
      addKey({0, *scan});
      continue;
    }
    const bool click = sameIgnoringCase(w, "click"), dblclick = sameIgnoringCase(w, "dblclick");
    if (click || dblclick || sameIgnoringCase(w, "drag") || sameIgnoringCase(w, "wheel")) {
      std::vector<int> n;
      MouseEvent e;
      if (click || dblclick) {
        if (!mouseNumbers(i, {pixel, pixel}, n)) return std::nullopt;
        e = MouseEvent{click ? MouseKind::Click : MouseKind::DoubleClick, n[0], n[1]};
      } else if (sameIgnoringCase(w, "drag")) {
        if (!mouseNumbers(i, {pixel, pixel, pixel, pixel}, n)) return std::nullopt;
        e = MouseEvent{MouseKind::Drag, n[0], n[1], n[2], n[3]};
      } else {
        // The script gives the notches first: "wheel 3 100 200" gives x 100, y 200 and 3 notches.
        if (!mouseNumbers(i, {notches, pixel, pixel}, n)) return std::nullopt;
        e = MouseEvent{MouseKind::Wheel, n[1], n[2]};
        e.notches = n[0];
      }
      addMouse(e);
      continue;
    }
    bool named = false;
    for (const auto& b : kNamedBytes) {
      if (sameIgnoringCase(b.name, w)) {
        addKey({b.code});
        named = true;
        break;
      }
    }
    if (named) continue;
    // A single byte that names nothing is itself, with its case kept: "Q" gives 'Q' and "q" gives
    // 'q'.
    if (w.size() == 1) {
      addKey({static_cast<uint8_t>(w[0])});
      continue;
    }
    // One character written in UTF-8, e.g. é: its Latin-1 byte.
    if (const auto c = decodeUtf8(w, 0); c && c->length == w.size() && c->code <= 0xFF) {
      addKey({static_cast<uint8_t>(c->code)});
      continue;
    }
    return fail(t, "unknown key '" + w + "'");
  }
  // shot directives after the last key have no key to attach to and are kept apart. A trailing
  // wait has no key to delay and is dropped.
  script.shotsAtEnd = std::move(shots);
  return script;
}

std::string mouseName(const MouseEvent& e) {
  auto pos = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
  switch (e.kind) {
    case MouseKind::Click: return "click " + pos(e.x, e.y);
    case MouseKind::DoubleClick: return "dblclick " + pos(e.x, e.y);
    case MouseKind::Drag: return "drag " + pos(e.x, e.y) + " " + pos(e.x2, e.y2);
    // The trace writes the wheel position before the notches, unlike the script: "wheel 100 200
    // 3".
    case MouseKind::Wheel: return "wheel " + pos(e.x, e.y) + " " + std::to_string(e.notches);
  }
  return {};
}

// Gives back the script's own spelling, so a name can be read again as the same key. A lone 0
// becomes "chr 0".
std::string keyName(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return {};
  uint8_t b = bytes[0];
  if (b == 0) {
    if (bytes.size() < 2) return "chr 0";
    if (auto n = nameForScanCode(bytes[1])) return std::string(*n);
    return "chr 0 chr " + std::to_string(bytes[1]);
  }
  for (const auto& nb : kNamedBytes)
    if (nb.code == b) return std::string(nb.name);
  // The quote and the backslash are written with the tokenizer's escapes. Space is named earlier
  // by kNamedBytes, and control bytes and bytes from 127 up fall through to "chr N".
  if (b == '"') return "\"\\\"\"";
  if (b == '\\') return "\"\\\\\"";
  if (b > 32 && b < 127) return std::string("\"") + static_cast<char>(b) + "\"";
  return "chr " + std::to_string(b);
}

}  // namespace tl
