// The message box of a failure: shown and waiting for its answer even when the application has
// been told to quit just before, as a closing main window (or one torn down while start-up
// failed) tells it.
#include <gtest/gtest.h>

#include "../support/test_application.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "platform/post_call.h"
#include "platform/synthetic_input.h"
#include "platform/timer.h"

namespace {

TEST(MessageBox, WaitsForItsAnswerAfterTheApplicationWasToldToQuit) {
  TApplication& application = TestApplication();
  TForm form(nullptr);
  bool answered = false, answeredBeforeItReturned = false;
  TTimer answer(nullptr);
  answer.SetInterval(300);
  answer.OnTimer = [&](TTimer* timer) {
    timer->SetEnabled(false);
    answered = SendKeyToModalWindow(VK_RETURN);
  };
  PostCall(form, [&] {
    form.Close();  // the running loop is told to quit
    answer.SetEnabled(true);
    ShowMessageBox("discmenu", "Cannot open file init.str");
    answeredBeforeItReturned = answered;
  });
  application.Run(form);  // ends with the quit held back while the box was up
  EXPECT_TRUE(answered) << "no box was up to answer";
  EXPECT_TRUE(answeredBeforeItReturned) << "the box ended before it was answered";
}

}  // namespace
