// Pages of window controls (a text field, a check box and a drop-down list a row), N rows, in a
// page viewer on a form of Qt's offscreen platform: loading the page (every control gets its
// window control and its place in the tab order), painting its end (only the controls in view
// are placed) and destroying it with the next load. The fitted complexity shows whether the cost
// grows in proportion to the number of controls (expected: N) or faster.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "html/viewers/page_viewer.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/form.h"

namespace {

std::string ControlsPage(int rows) {
  std::string page;
  for (int i = 0; i < rows; ++i)
    page += "<input name=a tabindex=3><input type=checkbox name=b><select name=c><option>x</select>";
  return page;
}

void LoadPaintAndDestroy(benchmark::State& state, TApplication* application) {
  const std::string page = ControlsPage(static_cast<int>(state.range(0)));
  TForm form(nullptr);
  form.SetBounds(0, 0, 420, 320);
  auto* viewer = new TPageViewer(&form);
  viewer->SetParent(&form);
  viewer->SetBounds(0, 0, 420, 320);
  for (auto _ : state) {
    viewer->LoadFromString(page);
    viewer->SetPosition(viewer->DocumentHeight());
    benchmark::DoNotOptimize(viewer->PaintToBitmap());
    application->ProcessMessages();  // as the pane's message loop would before the next page
    viewer->LoadFromString("");      // destroys the controls
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication application(argc, argv);
  benchmark::RegisterBenchmark("WindowControls/LoadPaintDestroy", LoadPaintAndDestroy, &application)
      ->RangeMultiplier(2)
      ->Range(175, 1400)
      ->Unit(benchmark::kMillisecond)
      ->Complexity();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
