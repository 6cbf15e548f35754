#pragma once
// A page viewer on a shown form (offscreen platform), its page's form controls by name, and the
// submissions it hands to its owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/test_application.h"
#include "html/layout/form_control_kinds.h"
#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"
#include "platform/form.h"
#include "platform/form_widget.h"

struct TSubmitted {
  std::string Action, Target, EncType, Method;
  std::vector<std::string> Results;
};

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    FForm = std::make_unique<TForm>(nullptr);
    FForm->SetBounds(0, 0, 420, 320);
    FViewer = new TPageViewer(FForm.get());
    FViewer->SetParent(FForm.get());
    FViewer->SetBounds(0, 0, 420, 320);
  }
  void TearDown() override { FForm.reset(); }

  void Load(const std::string& page, bool withSubmitHandler = true) {
    if (withSubmitHandler) {
      Viewer().SetOnFormSubmit([this](TPageViewer*, const std::string& action, const std::string& target,
                                      const std::string& encType, const std::string& method,
                                      const std::vector<std::string>& results) {
        Submissions.push_back(TSubmitted{action, target, encType, method, results});
      });
    }
    Viewer().LoadFromString(page);
    Paint();
  }
  // Paints the page (which places the controls) and delivers posted work.
  void Paint() {
    Viewer().PaintToBitmap();
    TestApplication().ProcessMessages();
  }
  void ShowForm() {
    FForm->Show();
    TestApplication().ProcessMessages();
  }

  TPageViewer& Viewer() { return *FViewer; }
  TDocumentForms& Forms() { return Viewer().Document().Forms; }
  // The first control with that name (the first of any when name is empty and nth given).
  template <class Kind = TFormControlObj>
  Kind& Control(const std::string& name, int nth = 0) {
    for (TFormControlObj* c : Forms().FormControlList.Items) {
      if (c->ControlName != name) continue;
      if (nth-- > 0) continue;
      if (auto* k = dynamic_cast<Kind*>(c)) return *k;
    }
    ADD_FAILURE() << "no control " << name;
    throw std::runtime_error("no control " + name);
  }

  std::vector<TSubmitted> Submissions;
  std::unique_ptr<TForm> FForm;
  TPageViewer* FViewer = nullptr;
};
