#pragma once
// Form controls of a page: the form-control object of each INPUT, SELECT and TEXTAREA, the form it
// belongs to (ThtmlForm), and the document's list of controls. A visible control sits in its text
// section as placeholder 2 and is sized and placed like an inline picture; it owns a window control
// on the viewer's paint panel when the document has one. Without one (htmlshot, layout tests) the
// object keeps its value itself and paints its own likeness, so a page lays out and draws the same.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "html/layout/floating_objects.h"
#include "platform/font.h"

// The width of the sunken frame around edit boxes, list boxes and text boxes.
constexpr int kControlFrame = 2;

class TControl;
class TFormWidget;
class TSectionList;
class ThtmlForm;

class TFormControlObj : public TFloatingObj {
 public:
  ~TFormControlObj() override;

  // The element's attributes as "NAME=value" lines.
  std::vector<std::string> Attributes;
  std::string GetAttribute(const std::string& name) const;
  // CharPos (TFloatingObj) is the control's TextPos: its placeholder's place in the section.
  TSectionList* Document;
  ThtmlForm* Form = nullptr;
  std::string InitialValue, ControlName, IdText;  // bytes of the page's code page
  // ObjAlign (TFloatingObj) is the control's VAlign.
  int StyleHeight = 0, StyleWidth = 0;
  bool WidthIsPercent = false;
  bool IsDisabled = false;
  bool PlacedThisPaint = false;
  bool HasFocus = false;
  std::string ClickScript, FocusScript, BlurScript, ChangeScript;
  int CodePage = 0;  // of the element's text
  TFont Font;        // of the element

  virtual TFormWidget* GetControl() const { return nullptr; }
  // Shows the initial value.
  virtual void ResetToValue() {}
  // The index-th "name=value" line to submit; false when there is none at that index.
  virtual bool GetSubmission(int index, std::string& line) { return false; }
  virtual void SetDataInit() {}
  virtual void SetData(int index, const std::string& value) {}
  // The control's size for its font and style (at every layout).
  virtual void SetHeightWidth() {}
  virtual void SaveContents() {}
  virtual void DoOnChange() {}
  void ProcessProperties(const TProperties& props);
  // Whether the control occupies a place in the text (hidden inputs do not).
  virtual bool Shown() const { return true; }
  // Whether the control counts among its form's visible ones (a picture input, shown as its
  // picture, does).
  virtual bool CountsAsVisible() const { return Shown(); }

  void EnterEvent();
  void ExitEvent();
  void FormControlClick();

  void WithdrawFrom(TSectionList& document) override;
  void DrawLogic(TSectionList& document, const TFontObj* fontRun, int availWidth, int availHeight) override;
  void Draw(TCanvas& canvas, TSectionList& document, int x, int topY, int yBaseline, const TFontObj* fontRun) override;
  int DrawTop(int topY, int yBaseline, const TFontObj* fontRun) const override;
  // Moves the window control off screen (OffScreenX).
  void HideOffScreen();

 protected:
  TFormControlObj(TSectionList& document, int position, const TAttributeList& attributes, TProperties& props);
  // Connects the window control's focus events; called once by each kind that makes one.
  void AdoptControl(TFormWidget* control);
  // Paints the control's likeness into box when it has no window control.
  virtual void PaintLook(TCanvas& canvas, const TRect& box) {}
  std::u16string Wide(const std::string& text) const;
  std::string Narrow(const std::u16string& text) const;
  // The panel window controls live on (none: the document has no viewer).
  TControl* Panel() const;
  // The width a control given in percent has before layout gives it its share.
  virtual int PercentWidthDefault() const { return 10; }
};

// One FORM element (or the default form of controls outside any): its controls in creation order,
// reset, submission and the saving of values for the history.
class ThtmlForm {
 public:
  ThtmlForm(TSectionList& document, const class TAttributeList* attributes);
  ~ThtmlForm();
  TSectionList& Document;
  std::string Method = "Get";  // at most 4 characters
  std::string Action, Target, EncType;
  std::vector<TFormControlObj*> Controls;  // owned by their sections, or by the form (below)
  int VisibleCount = 0;

  // Adds a control; the form owns those given as owned (controls that have no place in a text).
  void AddControl(TFormControlObj& control);
  void AddOwnedControl(std::unique_ptr<TFormControlObj> control);
  void ResetControls();
  // Hands the values to the document's submission hook (nothing without one); extra is the
  // pressed button's "name=value" line, or empty.
  void SubmitTheForm(const std::string& extra);
  // The values of every control, disabled ones included, for the history.
  std::vector<std::string> GetFormSubmission();
  void SetFormData(const std::vector<std::string>& lines);
  // The controls of the form's radio group called name, in form order.
  std::vector<class TRadioButtonFormControlObj*> RadioGroup(const std::string& name);

 private:
  std::vector<std::unique_ptr<TFormControlObj>> FOwned;
};

// The document's form controls in creation order (not owning).
class TFormControlList {
 public:
  std::vector<TFormControlObj*> Items;
  void Add(TFormControlObj* control) { Items.push_back(control); }
  void Clear() { Items.clear(); }
  int Count() const { return static_cast<int>(Items.size()); }
  // Every shown control starts a paint unplaced; those no paint placed go off screen after it.
  void BeginPaint();
  void HideUnplaced();
  // What the last paint drew was moved by dy on the surface: the placed controls move with it,
  // and those now wholly outside view go off screen.
  void ScrolledBy(int dy, const TRect& view);
  // Before the controls go: focus moving among window controls as they are destroyed reports
  // nothing.
  void Detach();
};

// Where form events go: the viewer sets these for its owner's events.
using TObjectEvent = std::function<void(TFormControlObj* control, const std::string& script)>;
struct TFormSubmission {
  std::string Action, Target, EncType, Method;
  std::vector<std::string> Results;
};
struct TFormEvents {
  TObjectEvent OnObjectClick, OnObjectFocus, OnObjectBlur, OnObjectChange;
  // The browse button of a file input: the edit's text in, the new text out.
  std::function<bool(TFormControlObj* edit, std::string& text)> OnFileBrowse;
  // Set only when the viewer's owner handles submissions.
  std::function<void(TFormSubmission submission)> SubmitHook;
  // A control took the focus: the viewer scrolls it into view.
  std::function<void(TFormControlObj* control)> FormControlEnter;
};

// The forms of one document and what the builder, layout and paint need of them.
class TDocumentForms {
 public:
  explicit TDocumentForms(TSectionList& document) : FDocument(document) {}
  ~TDocumentForms();
  std::vector<std::unique_ptr<ThtmlForm>> FormList;
  TFormControlList FormControlList;
  // Controls with an explicit tab index, keyed "%.5d%.3d" (index, arrival); emptied at layout.
  std::vector<std::pair<std::string, TFormControlObj*>> TabOrderList;
  ThtmlForm* CurrentForm = nullptr;  // the form new controls join; set by the builder
  TControl* PaintPanel = nullptr;    // the viewer's control (none: no window controls)
  TFormEvents Events;

  void Clear();
  // Takes a control out of the lists it joined (the document's, its form's, the tab order), when
  // the section holding it is dropped before it joins the document.
  void Forget(TFormControlObj& control);
  // FORM starts a form; its end (or a stray FORM end tag) closes it.
  void BeginForm(const TAttributeList& attributes);
  void EndForm() { CurrentForm = nullptr; }
  // The form a new control joins (the default form when none is open).
  ThtmlForm& FormForNewControl();
  // At the start of a layout: explicit tab indexes first, in index order.
  void ApplyTabOrder();
  // The image input whose picture was last painted over (x, document y), or none; it learns
  // where inside its picture the point is.
  class TImageFormControlObj* ImageInputAt(int x, int docY);
  // One list of "name=value" lines per form, for the history; empty when the page has no form.
  std::vector<std::vector<std::string>> GetFormcontrolData();
  void SetFormcontrolData(const std::vector<std::vector<std::string>>& data);
  // The text of a LABEL whose FOR names a field's ID (lower-cased); the first label for an ID
  // names that field, wherever on the page it stands.
  void AddLabel(const std::string& forId, const std::u16string& text);
  const std::u16string* LabelFor(const std::string& id) const;

 private:
  TSectionList& FDocument;
  std::map<std::string, std::u16string> FLabels;
};
