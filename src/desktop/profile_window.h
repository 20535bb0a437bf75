// The profile of the dive selected in the dive list, in a window of its own beside the list. It
// is a child of the list's dialog, so the modal dialog does not block it, it closes with it, and
// the window manager keeps it above the list. It is shown without taking the keys from the list.
#pragma once

#include <QRect>
#include <QWidget>
#include <memory>

#include "decoding/dive.h"

namespace Ui {
class ProfileWindow;
}

namespace yaro {

class ProfileView;

class ProfileWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit ProfileWindow(QWidget* parent);
  ~ProfileWindow() override;

  // The dive's profile, or that it has none.
  void ShowDive(const Dive& dive);
  // A line that is no dive, or none selected.
  void ShowNoDive();
  // Shown and brought to the front; where it was not shown, placed beside the owner first, never
  // over keepFree (the owner's buttons), and kept on top only where it does not lie over the
  // owner. The owner keeps the keys, so that the profile follows
  // the list's arrow keys.
  void ShowBeside(const QWidget& owner, const QRect& keepFree);
  // Shown as by ShowBeside and given the keys (F6 in the owner); F6 or Escape give them back.
  void TakeTheKeys(const QWidget& owner, const QRect& keepFree);

  const ProfileView& view() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowTextPage(const QString& text);
  void GiveTheKeysBack();

  std::unique_ptr<Ui::ProfileWindow> ui_;
  bool overTheOwner_ = false;  // placed over the list, for want of room beside it
};

}  // namespace yaro
