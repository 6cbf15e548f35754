#include "platform/application.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <fontconfig/fontconfig.h>
#include <cstdio>
#include <new>
#include <thread>

#include "platform/control_widget.h"
#include "platform/form.h"
#include "platform/toolkit_notices.h"

namespace {

// Exceptions from event handlers end at the loop: shown, and the loop goes on.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv, TApplication* owner) : QApplication(argc, argv), FOwner(owner) {}
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      FOwner->ShowException(e);
      return true;
    }
  }

 private:
  TApplication* FOwner;
};

}  // namespace

struct ApplicationHandles {
  // Start-up work off the main thread, so that the first text drawn finds the fonts ready: the
  // desktop's font configuration is read while the main thread connects to the desktop, then the
  // toolkit's font list is made and the default face opened while it builds the window.
  std::thread fontConfiguration;
  std::thread fontWarmUp;
  std::unique_ptr<GuardedApplication> app;
  ~ApplicationHandles() { Join(); }
  void Join() {
    if (fontConfiguration.joinable()) fontConfiguration.join();
    if (fontWarmUp.joinable()) fontWarmUp.join();
  }
};

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr), FHandles(std::make_unique<ApplicationHandles>()) {
  FHandles->fontConfiguration = std::thread([] { FcInit(); });
  QuietSessionNotices();
  FHandles->app = std::make_unique<GuardedApplication>(argc, argv, this);
  QApplication::setQuitOnLastWindowClosed(false);
  FHandles->fontWarmUp = std::thread([] {
    QFontDatabase::families();
    QFontMetrics(QApplication::font()).height();
  });
}

TApplication::~TApplication() { DestroyComponents(); }

void TApplication::Run(TForm& mainForm) {
  auto previous = mainForm.OnClose;
  mainForm.OnClose = [previous](TForm* form) {
    if (previous) previous(form);
    QApplication::quit();
  };
  mainForm.Show();
  QApplication::exec();
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

bool TApplication::Exists() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

void TApplication::AnswerWaitingInput() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
}

void TApplication::FinishStartUp() { FHandles->Join(); }

void TApplication::ShowException(const std::exception& e) {
  const std::string message = ExceptionMessage(e);
  std::fprintf(stderr, "%s\n", message.c_str());
  ShowMessageBox(Title, message);
}

std::string ExceptionMessage(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "There is not enough memory to go on.";
  return e.what();
}

namespace {

// Holds back the application's quit while a message box waits for its answer.
class QuitHold : public QObject {
 public:
  bool Held = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Quit) return false;
    Held = true;
    return true;
  }
};

}  // namespace

// The box is shown and answered whatever the application was asked before: a loop of the box's own
// would end at once once the application has been told to quit (a closing main window, a window
// torn down while start-up failed), so the box waits on events itself, and a quit that arrives
// meanwhile is passed on after the answer.
void ShowMessageBox(const std::string& title, const std::string& utf8Text) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromUtf8(utf8Text.c_str()),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  QuitHold hold;
  QCoreApplication::instance()->installEventFilter(&hold);
  box.show();
  while (box.isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::instance()->removeEventFilter(&hold);
  if (hold.Held) QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
}
