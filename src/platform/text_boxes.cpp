/*
 * Wraps Qt's line edit and plain text edit as form widgets. Each constructor creates the Qt widget
 * and hands it to Attach inside a FormWidgetHandles; the other methods reach it again through
 * FHandles->inner with an unchecked cast, so the type created and the type cast to must stay in
 * step. Both widgets claim Enter ahead of shortcuts, but only the edit box turns it into a
 * callback, while the memo lets Qt insert a line break.
 */
#include "platform/text_boxes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/control_widget.h"
#include "platform/form_widget_handles.h"
#include "platform/qt_bridge.h"

namespace {

bool IsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

std::u16string FromQString(const QString& s) {
  // Copies by length rather than up to a terminator, so embedded null characters survive.
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

// Enter belongs to the box: it is claimed before the window's shortcuts see it.
template <class Base>
struct EnterKeepingWidget : Base {
  using Base::Base;
  bool event(QEvent* e) override {
    // Qt sends this event before it matches shortcuts; accepting it makes the key arrive as an
    // ordinary key press instead.
    if (e->type() == QEvent::ShortcutOverride && IsEnter(static_cast<QKeyEvent*>(e))) {
      e->accept();
      return true;
    }
    return Base::event(e);
  }
};

struct LineEditWidget : EnterKeepingWidget<QLineEdit> {
  LineEditWidget(TEditBox* box, QWidget* parent) : EnterKeepingWidget<QLineEdit>(parent), owner(box) {}
  void keyPressEvent(QKeyEvent* e) override {
    if (IsEnter(e)) {
      // The key is not passed to QLineEdit, and accepting it stops Qt from offering it to the
      // parent widgets. That holds even when no callback is set.
      e->accept();
      if (owner->OnEnterKey) owner->OnEnterKey(owner);
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
  TEditBox* owner;
};

using MemoWidget = EnterKeepingWidget<QPlainTextEdit>;

}  // namespace

TEditBox::TEditBox(TComponent* owner) : TFormWidget(owner) {
  Attach(new FormWidgetHandles(this, new LineEditWidget(this, Widget())));
  SetTabStop(true);
}

std::u16string TEditBox::Text() const { return FromQString(static_cast<QLineEdit*>(FHandles->inner)->text()); }

void TEditBox::SetText(const std::u16string& text) {
  auto* edit = static_cast<QLineEdit*>(FHandles->inner);
  edit->setText(ToQString(text));
  // setText leaves the cursor at the end, which would scroll a long text to its tail; this shows
  // its beginning.
  edit->setCursorPosition(0);
}

void TEditBox::SetMaxLength(int length) {
  // Zero or a negative length puts back 32767, QLineEdit's own default maximum.
  static_cast<QLineEdit*>(FHandles->inner)->setMaxLength(length > 0 ? length : 32767);
}

void TEditBox::SetEcho(Echo echo) {
  static_cast<QLineEdit*>(FHandles->inner)->setEchoMode(echo == Echo::Password ? QLineEdit::Password : QLineEdit::Normal);
}

TMemoBox::TMemoBox(TComponent* owner) : TFormWidget(owner) {
  auto* memo = new MemoWidget(Widget());
  // Tab moves on to the next control instead of inserting a tab character.
  memo->setTabChangesFocus(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Attach(new FormWidgetHandles(this, memo));
  SetTabStop(true);
}

std::u16string TMemoBox::Text() const {
  return FromQString(static_cast<QPlainTextEdit*>(FHandles->inner)->toPlainText());
}

void TMemoBox::SetText(const std::u16string& text) {
  static_cast<QPlainTextEdit*>(FHandles->inner)->setPlainText(ToQString(text));
}

void TMemoBox::SetWrap(Wrap wrap) {
  auto* memo = static_cast<QPlainTextEdit*>(FHandles->inner);
  memo->setLineWrapMode(wrap == Wrap::Words ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  // Wrapped lines follow the width of the box, so only unwrapped text needs the horizontal bar.
  memo->setHorizontalScrollBarPolicy(wrap == Wrap::Words ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

std::vector<std::u16string> TMemoBox::DisplayedLines() const {
  auto* memo = static_cast<QPlainTextEdit*>(FHandles->inner);
  std::vector<std::u16string> lines;
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    const QTextLayout* layout = block.layout();
    // A block that has not been laid out has no visual lines yet; its whole text stands in as one
    // line.
    if (layout == nullptr || layout->lineCount() == 0) {
      lines.push_back(FromQString(text));
      continue;
    }
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      // Line starts count from the start of the block: a paragraph of 20 characters wrapped after
      // 12 gives mid(0, 12) and then mid(12, 8).
      lines.push_back(FromQString(text.mid(line.textStart(), line.textLength())));
    }
  }
  return lines;
}

void TMemoBox::CaretToStart() {
  auto* memo = static_cast<QPlainTextEdit*>(FHandles->inner);
  memo->moveCursor(QTextCursor::Start);
  memo->ensureCursorVisible();
}
