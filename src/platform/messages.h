#pragma once
// Window messages. A form hands the messages below to its window procedure; components that
// shape or decorate a window put their own procedure in front and pass every message on.
#include <cstdint>
#include <functional>

class TCanvas;

enum : uint32_t {
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_PAINT = 0x000F,
  WM_NCHITTEST = 0x0084,
  WM_NCPAINT = 0x0085,
  WM_NCLBUTTONDBLCLK = 0x00A3,
  WM_NCRBUTTONDOWN = 0x00A4,
  WM_KEYDOWN = 0x0100,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSCHAR = 0x0106,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_USER = 0x0400,
  // Private messages of the window-shaping components, sent synchronously to the owner form with
  // the external region component (a TComponent*) in LParam: its region changed / it was renamed.
  WM_RGNCHANGED = 0x08C0,
  WM_RGNRENAMED = 0x08C1,
};

// Virtual-key codes (letters and digits are their upper-case characters). Keys without a code of
// their own here arrive as VK_OTHER.
enum : int {
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_OTHER = 0xFF,
};

// WM_NCHITTEST results.
enum : intptr_t { HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2 };
// WM_ACTIVATE's WParam.
enum : intptr_t { WA_INACTIVE = 0, WA_ACTIVE = 1 };

inline intptr_t MakeLParam(int low, int high) {
  return static_cast<intptr_t>(static_cast<uint16_t>(low) | (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
inline int LowWord(intptr_t v) { return static_cast<int16_t>(v & 0xFFFF); }
inline int HighWord(intptr_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFF); }

struct TMessage {
  uint32_t Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;  // WM_SIZE: client width | height << 16; mouse and hit test: x | y << 16 (client)
  intptr_t Result = 0;
  TCanvas* Canvas = nullptr;  // WM_PAINT: the canvas of the form being painted
};

using TWndMethod = std::function<void(TMessage&)>;
