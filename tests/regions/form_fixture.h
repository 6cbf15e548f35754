#pragma once
// A hidden borderless form of a given client size on the offscreen platform, and the notices that
// region texts raise while it lives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/test_application.h"
#include "platform/form.h"
#include "regions/region_comp.h"

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    TRegionComp::ShowNotice = [this](const std::string& m) { Notices.push_back(m); };
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 200, 100);
  }
  void TearDown() override {
    Form.reset();
    TRegionComp::ShowNotice = nullptr;
  }

  // The hit test of a left press at client (x, y).
  intptr_t HitTest(int x, int y) { return Form->Perform(WM_NCHITTEST, 0, MakeLParam(x, y)); }

  std::unique_ptr<TForm> Form;
  std::vector<std::string> Notices;
};
