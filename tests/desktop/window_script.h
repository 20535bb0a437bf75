// Acting on the windows while the code under test waits: inside a modal window's loop, a
// message box, or a reception. Each step waits until its condition holds, then acts once; the
// steps run in order. Actions run from the event loop, not from the polling, so an action may
// itself open a modal window while the later steps go on.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace yaro::testing {

struct ShownMessage {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  const QWidget* owner = nullptr;  // the window it is shown for, which gets the focus back
};

class UiScript {
 public:
  // A step that never comes true must not hang the test: after this long the test fails, naming
  // the message boxes open at that moment, every modal window is closed as it comes up, and the
  // fallback (say, the progress window's cancel button) is pressed, so that the code under test
  // returns.
  static constexpr qint64 kGiveUpMilliseconds = 60000;

  explicit UiScript(qint64 giveUpMilliseconds = kGiveUpMilliseconds)
      : giveUpMilliseconds_(giveUpMilliseconds) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
    clock_.start();
  }

  UiScript& OnGiveUp(std::function<void()> fallback) {
    fallback_ = std::move(fallback);
    return *this;
  }

  bool GaveUp() const { return gaveUp_; }

  UiScript& When(std::function<bool()> condition, std::function<void()> action) {
    steps_.push_back({std::move(condition), std::move(action)});
    return *this;
  }

  // The next modal window of type T, whichever it is; the action gets it.
  template <typename T>
  UiScript& OnModal(std::function<void(T&)> action) {
    return When([] { return qobject_cast<T*>(QApplication::activeModalWidget()) != nullptr; },
                [action] {
                  if (T* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
                    action(*window);
                  }
                });
  }

  // The next modal window of type T with this object name, where one class has several forms.
  template <typename T>
  UiScript& OnModal(const char* objectName, std::function<void(T&)> action) {
    const auto named = [objectName] {
      T* window = qobject_cast<T*>(QApplication::activeModalWidget());
      return window != nullptr && window->objectName() == QLatin1String(objectName) ? window
                                                                                    : nullptr;
    };
    return When([named] { return named() != nullptr; },
                [named, action] {
                  if (T* window = named()) {
                    action(*window);
                  }
                });
  }

  // The next message box: its texts are recorded, then its first button is pressed.
  UiScript& AnswerMessage() {
    return OnModal<QMessageBox>([this](QMessageBox& box) {
      ShownMessage message{box.windowTitle(), box.text(), box.icon(), {}, box.parentWidget()};
      for (QAbstractButton* button : box.buttons()) {
        message.buttons.push_back(button->text());
      }
      messages.push_back(message);
      box.buttons().first()->click();
    });
  }

  bool Done() const { return next_ == steps_.size() && !acting_; }

  // Steps left when the code under test returned.
  std::size_t Pending() const { return steps_.size() - next_; }

  std::vector<ShownMessage> messages;

  // Messages shown since the start, their texts only.
  std::vector<QString> MessageTexts() const {
    std::vector<QString> texts;
    for (const ShownMessage& message : messages) {
      texts.push_back(message.text);
    }
    return texts;
  }

 private:
  struct Step {
    std::function<bool()> condition;
    std::function<void()> action;
  };

  void Poll() {
    if (gaveUp_ || clock_.elapsed() > giveUpMilliseconds_) {
      GiveUp();
      return;
    }
    if (acting_ || next_ == steps_.size() || !steps_[next_].condition()) {
      return;
    }
    acting_ = true;
    const std::function<void()> action = steps_[next_++].action;
    QTimer::singleShot(0, &timer_, [this, action] {
      acting_ = false;
      action();
    });
  }

  void GiveUp() {
    if (!gaveUp_) {
      ADD_FAILURE() << "the window script gave up after " << giveUpMilliseconds_ << " ms with "
                    << next_ << " of " << steps_.size() << " steps taken; " << OpenMessageBoxes();
    }
    gaveUp_ = true;
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialog->reject();
    } else if (fallback_) {
      fallback_();
    }
  }

  // Caption and text of each message box on screen, which often tell why a step never came.
  static std::string OpenMessageBoxes() {
    QStringList boxes;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      const auto* box = qobject_cast<QMessageBox*>(window);
      if (box != nullptr && box->isVisible()) {
        boxes.push_back("\"" + box->windowTitle() + "\": \"" + box->text() + "\"");
      }
    }
    if (boxes.isEmpty()) {
      return "no message box is open";
    }
    return "open message boxes: " + boxes.join("; ").toStdString();
  }

  const qint64 giveUpMilliseconds_;
  QTimer timer_;
  QElapsedTimer clock_;
  std::function<void()> fallback_;
  bool gaveUp_ = false;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool acting_ = false;
};

// A double-click on a line, as the mouse makes it: a click, then a second press on the same line.
inline void DoubleClickLine(QListWidget& list, int row) {
  QListWidgetItem* item = list.item(row);
  list.scrollToItem(item);
  const QPoint centre = list.visualItemRect(item).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
}

// An entry of a context menu as the diver finds it there.
struct MenuEntry {
  bool shown = false;  // the menu came up and held an entry of that text
  QString text;
  bool enabled = false;
  QKeySequence shortcut;
};

// A right click on the line as the window system delivers it: the press selects the line, the
// context menu follows. The entry of that text is recorded, then chosen when asked and enabled.
inline MenuEntry RightClickLine(QListWidget& list, int row, const QString& text, bool choose) {
  MenuEntry entry;
  QTimer::singleShot(0, [&entry, &text, choose] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      return;
    }
    for (QAction* action : menu->actions()) {
      if (action->text() == text) {
        entry = {true, action->text(), action->isEnabled(), action->shortcut()};
        if (choose && action->isEnabled()) {
          QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
          return;
        }
      }
    }
    menu->close();
  });
  QListWidgetItem* item = list.item(row);
  list.scrollToItem(item);
  QWidget* viewport = list.viewport();
  const QPoint centre = list.visualItemRect(item).center();
  QTest::mousePress(viewport, Qt::RightButton, {}, centre);
  QContextMenuEvent event(QContextMenuEvent::Mouse, centre, viewport->mapToGlobal(centre));
  QApplication::sendEvent(viewport, &event);
  QTest::mouseRelease(viewport, Qt::RightButton, {}, centre);
  return entry;
}

}  // namespace yaro::testing
