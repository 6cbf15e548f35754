#pragma once
// A page viewer of 300 x 200 on the offscreen platform, and a temporary folder for the pages it
// loads (removed after the test).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../support/test_application.h"
#include "html/viewers/page_viewer.h"

class PageViewerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    char pattern[] = "/tmp/discmenu-viewer-XXXXXX";
    FFolder = mkdtemp(pattern);
    FViewer = std::make_unique<TPageViewer>(nullptr);
    FViewer->SetBounds(0, 0, 300, 200);
  }
  void TearDown() override {
    FViewer.reset();
    std::filesystem::remove_all(FFolder);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = FFolder + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  TPageViewer& Viewer() { return *FViewer; }

  std::string FFolder;
  std::unique_ptr<TPageViewer> FViewer;
};
