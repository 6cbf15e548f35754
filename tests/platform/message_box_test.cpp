// The message box of a failure: shown and waiting for its answer even when the application has
// been told to quit just before, as a closing main window (or one torn down while start-up
// failed) tells it.
#include <gtest/gtest.h>

#include "../support/test_application.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "platform/post_call.h"
#include "platform/synthetic_input.h"
#include "platform/timer.h"

namespace {

TEST(MessageBox, WaitsForItsAnswerAfterTheApplicationWasToldToQuit) {
  TApplication& application = TestApplication();
  TForm form(nullptr);
  constexpr int kAnswerAfterMs = 300;
  bool answered = false;
  int64_t shownFor = -1;
  TTimer answer(nullptr);
  answer.SetInterval(kAnswerAfterMs);
  answer.OnTimer = [&](TTimer* timer) {
    timer->SetEnabled(false);
    answered = SendKeyToModalWindow(VK_RETURN);
  };
  PostCall(form, [&] {
    form.Close();  // the running loop is told to quit
    answer.SetEnabled(true);
    const int64_t start = TickCountMs();
    ShowMessageBox("discmenu", "Cannot open file init.str");
    shownFor = TickCountMs() - start;
  });
  application.Run(form);  // ends with the quit held back while the box was up
  EXPECT_TRUE(answered) << "no box was up to answer";
  EXPECT_GE(shownFor, kAnswerAfterMs);
}

}  // namespace
