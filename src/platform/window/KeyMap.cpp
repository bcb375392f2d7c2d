// Key translation for the window: one switch from SDL key codes to the
// scan codes of the PC BIOS, and UTF-8 decoding for typed characters.
#include "platform/window/KeyMap.h"

#include "platform/KeyCodes.h"
#include "platform/Latin1.h"

namespace tl {
namespace {

std::vector<uint8_t> extended(uint8_t scan) { return {0, scan}; }

// The cursor block and its twins on the number pad (Num Lock off).
std::vector<uint8_t> cursorKey(uint8_t plain, bool ctrl) {
  if (ctrl) {
    switch (plain) {
      case kLeft: return extended(kCtrlLeft);
      case kRight: return extended(kCtrlRight);
      case kHome: return extended(kCtrlHome);
      case kEnd: return extended(kCtrlEnd);
      case kPgUp: return extended(kCtrlPgUp);
      case kPgDn: return extended(kCtrlPgDn);
      default: break;
    }
  }
  return extended(plain);
}

// Number pad keys with Num Lock off act as the cursor block; 0 means none.
uint8_t numberPadScan(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_7: return kHome;
    case SDLK_KP_8: return kUp;
    case SDLK_KP_9: return kPgUp;
    case SDLK_KP_4: return kLeft;
    case SDLK_KP_6: return kRight;
    case SDLK_KP_1: return kEnd;
    case SDLK_KP_2: return kDown;
    case SDLK_KP_3: return kPgDn;
    case SDLK_KP_0: return kIns;
    case SDLK_KP_PERIOD: return kDel;
    default: return 0;
  }
}

}  // namespace

std::vector<uint8_t> dosKeyBytes(SDL_Keycode key, uint16_t modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool numLock = (modifiers & KMOD_NUM) != 0;

  if (key >= SDLK_F1 && key <= SDLK_F10) {
    const uint8_t n = static_cast<uint8_t>(key - SDLK_F1);
    if (alt) return extended(static_cast<uint8_t>(kAltF1 + n));
    if (ctrl) return extended(static_cast<uint8_t>(kCtrlF1 + n));
    if (shift) return extended(static_cast<uint8_t>(kShiftF1 + n));
    return extended(static_cast<uint8_t>(kF1 + n));
  }
  switch (key) {
    case SDLK_HOME: return cursorKey(kHome, ctrl);
    case SDLK_END: return cursorKey(kEnd, ctrl);
    case SDLK_PAGEUP: return cursorKey(kPgUp, ctrl);
    case SDLK_PAGEDOWN: return cursorKey(kPgDn, ctrl);
    case SDLK_LEFT: return cursorKey(kLeft, ctrl);
    case SDLK_RIGHT: return cursorKey(kRight, ctrl);
    case SDLK_UP: return cursorKey(kUp, ctrl);
    case SDLK_DOWN: return cursorKey(kDown, ctrl);
    case SDLK_INSERT: return extended(kIns);
    case SDLK_DELETE: return extended(kDel);
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return {kEnter};
    case SDLK_ESCAPE: return {kEscape};
    case SDLK_BACKSPACE: return {static_cast<uint8_t>(ctrl ? 127 : kBackspace)};
    case SDLK_TAB: return shift ? extended(kShiftTab) : std::vector<uint8_t>{kTab};
    default: break;
  }
  if (!numLock) {
    if (uint8_t scan = numberPadScan(key)) return cursorKey(scan, ctrl);
  }
  // Ctrl with a letter gives the control byte; the text input sends nothing
  // for it. With Alt too it is AltGr on some layouts, which types text.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) return {static_cast<uint8_t>(key - SDLK_a + 1)};
  return {};
}

std::vector<uint8_t> latin1FromUtf8(std::string_view text) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07u;
    } else {
      ++i;  // a stray continuation byte or an invalid lead byte
      continue;
    }
    size_t k = 1;
    for (; k < length && i + k < text.size(); ++k) {
      const auto b = static_cast<uint8_t>(text[i + k]);
      if ((b & 0xC0) != 0x80) break;
      code = (code << 6) | (b & 0x3Fu);
    }
    if (k < length) {  // cut short: drop the lead and resynchronise
      i += k;
      continue;
    }
    i += length;
    // Overlong forms of Latin-1 characters are refused like any malformed input.
    const bool overlong = (length == 2 && code < 0x80) || length > 2;
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    if (!overlong && !control && code <= 0xFF) out.push_back(static_cast<uint8_t>(code));
  }
  return out;
}

int charactersBeyondLatin1(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    const auto c = decodeUtf8(text, i);
    if (!c) {
      ++i;
      continue;
    }
    count += c->code > 0xFF;
    i += c->length;
  }
  return count;
}

std::string utf8FromName(std::string_view name) {
  // A name that is UTF-8 already stands as it is; otherwise its bytes are
  // taken as Latin-1.
  for (size_t i = 0; i < name.size();) {
    const std::optional<Utf8Char> c = decodeUtf8(name, i);
    if (!c) return utf8FromLatin1(name);
    i += c->length;
  }
  return std::string(name);
}

}  // namespace tl
