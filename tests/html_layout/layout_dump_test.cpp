// Layout as text: each page in tests/data/layout shows one behaviour, named by the page and said
// by the comment it starts with. It is laid out 400 pixels wide and its dump is compared with
// the expectation stored beside it (NAME.htm -> NAME.txt); each page is a test case of its own,
// named after the page. After a deliberate change, scripts/update-layout-expectations.sh writes
// them again; review the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/htmlshot/page_render.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLayoutWidth = 400;

fs::path LayoutFolder() { return fs::path(DISCMENU_TESTDATA_DIR) / "layout"; }

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> FileStems(const std::string& extension) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(LayoutFolder()))
    if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// What the page shows: the comment it starts with, if any.
std::string Behaviour(const std::string& page) {
  const size_t start = page.find("<!--"), end = page.find("-->");
  if (start != 0 || end == std::string::npos) return "";
  return page.substr(4, end - 4);
}

class LayoutDump : public ::testing::TestWithParam<std::string> {};

TEST_P(LayoutDump, MatchesExpectation) {
  const fs::path page = LayoutFolder() / (GetParam() + ".htm");
  TRenderOptions options;
  options.Width = kLayoutWidth;
  TPageRender render = RenderFile(page.string(), options);
  const std::string expected = ReadAll(LayoutFolder() / (GetParam() + ".txt"));
  ASSERT_FALSE(expected.empty()) << "no expectation; run scripts/update-layout-expectations.sh";
  EXPECT_EQ(render.Dump(), expected) << "the page shows:" << Behaviour(ReadAll(page));
}

INSTANTIATE_TEST_SUITE_P(Pages, LayoutDump, ::testing::ValuesIn(FileStems(".htm")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// An expectation without its page would never be compared.
TEST(LayoutDumpFolder, EveryExpectationHasItsPage) { EXPECT_EQ(FileStems(".txt"), FileStems(".htm")); }

}  // namespace
