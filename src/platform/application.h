#pragma once
// The application object: the message loop, the main window, and the display of exceptions
// (a message box with the message text, also written to standard error).
#include <exception>
#include <memory>
#include <string>

#include "platform/component.h"

class TForm;
struct ApplicationHandles;

class TApplication : public TComponent {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  // Shows the main form and runs the message loop until it closes.
  void Run(TForm& mainForm);
  // Handles pending events (tests and tools).
  static void ProcessMessages();
  // Whether the program has an application object that can carry windows (its own, or a test
  // program's). There is only ever one.
  static bool Exists();
  // For long work on the user-interface thread that must answer the keyboard and mouse: handles
  // the window system's waiting input, paints and posted calls, but runs no timer (a timer's
  // handler may touch what the work is building; it fires at its next period instead).
  static void AnswerWaitingInput();
  // Waits for the start-up work the constructor began on other threads. Destroying the object
  // waits too; a program that never destroys it (a test program's application object) calls
  // this before it can end, so that the process never exits under a thread still using fonts.
  // An application object made for one job is a local, never a static: a static one would end
  // among the toolkit's own statics, after some its start-up threads use are gone.
  void FinishStartUp();
  void ShowException(const std::exception& e);
  std::string Title = "discmenu";

 private:
  std::unique_ptr<ApplicationHandles> FHandles;
};

void ShowMessageBox(const std::string& title, const std::string& utf8Text);

// The text a person is shown for an exception: its message, or a sentence where the message is a
// library's internal name (running out of memory).
std::string ExceptionMessage(const std::exception& e);
