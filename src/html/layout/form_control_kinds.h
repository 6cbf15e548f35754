/*
 * Declares the control classes that the form code drives through the virtual methods of
 * TFormControlObj. A form collects values with GetSubmission, puts saved ones back with SetData
 * and restores the starting state with ResetToValue. Layout gets sizes from SetHeightWidth;
 * painting places the window control that GetControl returns or, without one or when printing,
 * calls PaintLook. When a control has a change script, gaining focus calls SaveContents and losing
 * it calls DoOnChange. Window controls are owned through unique_ptr members, and several classes
 * hold a plain value beside them for when there is none.
 */
#pragma once
// The kinds of form controls, by the element that makes them: hidden input, edit box (text,
// password, file), push button (submit, reset, button, the browse button of a file input), check
// box, radio button, image input, list box, drop-down list and text box.
#include <memory>
#include <string>
#include <vector>

#include "html/layout/form_controls.h"

// Forward declarations are enough for the unique_ptr members below, but their deleters need the
// complete types. That is why the owning classes declare destructors here and define them
// elsewhere.
class TEditBox;
class TMemoBox;
class TPushButton;
class TCheckBox;
class TRadioButton;
class TListBox;
class TDropDownList;
class TImageObj;

class THiddenFormControlObj : public TFormControlObj {
 public:
  // Position 0 is a filler: a hidden input has no character in the text, so its position must not
  // be used to look one up.
  THiddenFormControlObj(TSectionList& document, const TAttributeList& attributes, TProperties& props)
      : TFormControlObj(document, 0, attributes, props) {}
  bool Shown() const override { return false; }
  // Called with index 0, 1, 2 and so on until it returns false. Returning true with an empty line
  // adds nothing but lets the count go on.
  bool GetSubmission(int index, std::string& line) override;
  // The index counts the saved lines that matched this control's name, starting at 0 for each
  // restore; it is not the line's place in the saved list.
  void SetData(int index, const std::string& value) override;
};

class TEditFormControlObj : public TFormControlObj {
 public:
  enum class Kind { Text, Password, File };
  TEditFormControlObj(TSectionList& document, int position, const TAttributeList& attributes, TProperties& props,
                      Kind kind);
  ~TEditFormControlObj() override;
  int SizeChars = 15;
  std::u16string SavedText;
  std::u16string Text() const;
  void SetText(const std::u16string& text);
  // May be null, as in a document without window controls, so callers test the result before using
  // it.
  TFormWidget* GetControl() const override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& line) override;
  void SetData(int index, const std::string& value) override;
  void SetHeightWidth() override;
  // Called after the focus script has run, and only for a control with a change script. DoOnChange
  // follows under the same condition when the focus leaves.
  void SaveContents() override;
  void DoOnChange() override;

 protected:
  void PaintLook(TCanvas& canvas, const TRect& box) override;

 private:
  Kind FKind;
  std::u16string FText;
  std::unique_ptr<TEditBox> FEdit;
};

class TButtonFormControlObj : public TFormControlObj {
 public:
  enum class Kind { Submit = 0, Reset = 1, Button = 2, Browse = 3 };
  TButtonFormControlObj(TSectionList& document, int position, const TAttributeList& attributes,
                        TProperties& props, Kind kind);
  ~TButtonFormControlObj() override;
  Kind ButtonKind;
  // Set by the factory for the browse button of a file input and null otherwise. It does not own
  // the edit box; the section holds both objects, so the pointer is good only while the edit box
  // lives.
  TEditFormControlObj* EditFor = nullptr;
  TFormWidget* GetControl() const override;
  void SetHeightWidth() override;
  // What a press does (also called for a click on the window control).
  void Press();

 protected:
  void PaintLook(TCanvas& canvas, const TRect& box) override;

 private:
  std::unique_ptr<TPushButton> FButton;
};

class TCheckBoxFormControlObj : public TFormControlObj {
 public:
  TCheckBoxFormControlObj(TSectionList& document, int position, const TAttributeList& attributes,
                          TProperties& props);
  ~TCheckBoxFormControlObj() override;
  bool InitiallyChecked = false;
  bool SavedChecked = false;
  bool Checked() const;
  void SetChecked(bool checked);
  TFormWidget* GetControl() const override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& line) override;
  // SetFormData calls this once before it looks for matching lines, so it runs even when no saved
  // line names the control. State that a missing line should imply has to be set here, not in
  // SetData.
  void SetDataInit() override;
  void SetData(int index, const std::string& value) override;
  void SetHeightWidth() override;
  void SaveContents() override;
  void DoOnChange() override;

 protected:
  void PaintLook(TCanvas& canvas, const TRect& box) override;

 private:
  // The control's own state, needed when there is no window control to ask.
  bool FChecked = false;
  std::unique_ptr<TCheckBox> FBox;
};

class TRadioButtonFormControlObj : public TFormControlObj {
 public:
  // The extra colour has no default, so every caller must choose one; the factory passes clNone.
  TRadioButtonFormControlObj(TSectionList& document, int position, const TAttributeList& attributes,
                             TProperties& props, TColor cellBackground);
  ~TRadioButtonFormControlObj() override;
  bool InitiallyChecked = false;
  bool SavedChecked = false;
  bool Checked() const;
  void SetChecked(bool checked);
  TFormWidget* GetControl() const override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& line) override;
  void SetDataInit() override;
  void SetData(int index, const std::string& value) override;
  void SetHeightWidth() override;
  void SaveContents() override;
  void DoOnChange() override;
  // The user checked this button: the others of its group go off.
  void RadioClick();
  // Arrow keys move the focus along the group; true when the key was one of them.
  bool ArrowKey(int key);

 protected:
  void PaintLook(TCanvas& canvas, const TRect& box) override;

 private:
  bool FChecked = false;
  std::unique_ptr<TRadioButton> FRadio;
};

class TImageFormControlObj : public TFormControlObj {
 public:
  TImageFormControlObj(TSectionList& document, const TAttributeList& attributes, TProperties& props,
                       TImageObj& image);
  ~TImageFormControlObj() override;
  // A reference to the picture that the section made for this input. The control is owned by the
  // form instead, so the picture must stay alive as long as the control uses it.
  TImageObj& Image;
  // Offsets from the picture's top left corner, written by ImageInputAt when a point falls inside
  // it. A hit gives values from 0 up to one less than the width or height.
  int ClickX = 0, ClickY = 0;
  int SubmitX = -1, SubmitY = 0;
  bool Shown() const override { return false; }
  bool CountsAsVisible() const override { return true; }
  TFormWidget* GetControl() const override;
  bool GetSubmission(int index, std::string& line) override;
  void ImageClick();

 private:
  std::unique_ptr<TPushButton> FButton;
};

// The options of a SELECT: displayed text, value, selected flag and attributes.
struct TOptionObj {
  std::string OptionValue;
  bool OptionSelected = false;
  std::vector<std::string> OptionAttributes;
};
class ThtOptionStringList {
 public:
  // Texts and Options run in parallel: entry i of both describes one option. Add or remove in both
  // together, since Count looks at Texts alone.
  std::vector<std::u16string> Texts;
  std::vector<TOptionObj> Options;
  int Count() const { return static_cast<int>(Texts.size()); }
  std::string GetValue(int i) const;
  bool GetSelected(int i) const;
  void SetSelected(int i, bool selected);
  std::string GetAttribute(int i, const std::string& name) const;
};

class TListBoxFormControlObj : public TFormControlObj {
 public:
  TListBoxFormControlObj(TSectionList& document, int position, const TAttributeList& attributes,
                         TProperties& props);
  ~TListBoxFormControlObj() override;
  ThtOptionStringList Options;
  int VisibleRows = -1;
  int WidestOption = 3;
  bool Multiple = false;
  int SavedCount = 0;
  std::vector<bool> SavedSelection;
  // Adds one option read by the builder (text already trimmed, converted and never empty).
  void AddOption(const std::u16string& text, const std::string& value, bool selected,
                 std::vector<std::string> attributes);
  bool IsSelected(int index) const;
  TFormWidget* GetControl() const override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& line) override;
  void SetData(int index, const std::string& value) override;
  void SetHeightWidth() override;
  void SaveContents() override;
  void DoOnChange() override;

 protected:
  // A drop-down list replaces the list box's window control with its own.
  enum class ListWindow { Own, None };
  TListBoxFormControlObj(TSectionList& document, int position, const TAttributeList& attributes,
                         TProperties& props, ListWindow window);
  void PaintLook(TCanvas& canvas, const TRect& box) override;
  // Selection state is protected rather than private because the drop-down list inherits it along
  // with the options.
  std::vector<bool> FSelected;
  int FItemIndex = -1;

 private:
  std::unique_ptr<TListBox> FList;
};

// Reuses the list box's options and AddOption, but overrides the methods for values, size, focus
// and painting, since its choice is a single index.
class TComboFormControlObj : public TListBoxFormControlObj {
 public:
  TComboFormControlObj(TSectionList& document, int position, const TAttributeList& attributes,
                       TProperties& props);
  ~TComboFormControlObj() override;
  int SavedIndex = -1;
  int ItemIndex() const;
  TFormWidget* GetControl() const override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& line) override;
  void SetData(int index, const std::string& value) override;
  void SetHeightWidth() override;
  void SaveContents() override;
  void DoOnChange() override;

 protected:
  void PaintLook(TCanvas& canvas, const TRect& box) override;

 private:
  std::unique_ptr<TDropDownList> FCombo;
};

class TTextAreaFormControlObj : public TFormControlObj {
 public:
  TTextAreaFormControlObj(TSectionList& document, int position, const TAttributeList& attributes,
                          TProperties& props);
  ~TTextAreaFormControlObj() override;
  int Rows = 5, Cols = 30;
  // An unscoped enum, so its values convert to the int field WrapMode without a cast.
  enum WrapModes { WrapOff = 0, WrapSoft = 1, WrapHard = 2 };
  int WrapMode = WrapSoft;
  std::u16string InitialText;
  std::u16string SavedText;
  std::u16string Text() const;
  void SetText(const std::u16string& text);
  TFormWidget* GetControl() const override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& line) override;
  void SetData(int index, const std::string& value) override;
  void SetHeightWidth() override;
  void SaveContents() override;
  void DoOnChange() override;

 protected:
  void PaintLook(TCanvas& canvas, const TRect& box) override;
  // The smallest width DrawLogic gives a percentage-sized text box. At 20% of a 200 pixel line
  // without margins the share is 40, so the box becomes 50 wide.
  int PercentWidthDefault() const override { return 50; }

 private:
  std::u16string FText;
  std::unique_ptr<TMemoBox> FMemo;
};
