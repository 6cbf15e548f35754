#pragma once
// Text boxes of page forms: the single-line edit box (also for passwords) and the multi-line text
// box. Both keep Enter for themselves, so a window's own Enter key does not fire while one of them
// has the focus.
#include <functional>
#include <string>
#include <vector>

#include "platform/form_widget.h"

class TEditBox : public TFormWidget {
 public:
  explicit TEditBox(TComponent* owner);
  std::u16string Text() const;
  void SetText(const std::u16string& text);
  // 0: no limit.
  void SetMaxLength(int length);
  enum class Echo { Normal, Password };
  void SetEcho(Echo echo);
  // Enter was pressed in the box (the key goes no further).
  std::function<void(TEditBox* sender)> OnEnterKey;
};

class TMemoBox : public TFormWidget {
 public:
  explicit TMemoBox(TComponent* owner);
  std::u16string Text() const;  // lines joined by "\n"
  void SetText(const std::u16string& text);
  enum class Wrap { Off, Words };
  void SetWrap(Wrap wrap);
  // The lines as the box shows them, after word wrapping.
  std::vector<std::u16string> DisplayedLines() const;
  void CaretToStart();
};
