// Layout as text: each page in tests/data/layout is laid out 400 pixels wide and its dump is
// compared with the expectation stored beside it (NAME.htm -> NAME.txt). After a deliberate
// change, scripts/update-layout-expectations.sh writes them again; review the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/htmlshot/page_render.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLayoutWidth = 400;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> LayoutCases() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(DISCMENU_TESTDATA_DIR) / "layout"))
    if (entry.path().extension() == ".htm") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class LayoutDump : public ::testing::TestWithParam<std::string> {};

TEST_P(LayoutDump, MatchesExpectation) {
  const fs::path folder = fs::path(DISCMENU_TESTDATA_DIR) / "layout";
  TRenderOptions options;
  options.Width = kLayoutWidth;
  TPageRender render = RenderFile((folder / (GetParam() + ".htm")).string(), options);
  const std::string expected = ReadAll(folder / (GetParam() + ".txt"));
  ASSERT_FALSE(expected.empty()) << "no expectation; run scripts/update-layout-expectations.sh";
  EXPECT_EQ(render.Dump(), expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, LayoutDump, ::testing::ValuesIn(LayoutCases()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
