// The computer info window: what was read from the dive computer above the list of its dives,
// where a double-click merges a dive into the one before it. OK accepts the list, "Abbruch"
// abandons the transfer.
#pragma once

#include <QDialog>
#include <QLabel>
#include <memory>
#include <string>
#include <vector>

#include "transfer/shared_state.h"

namespace Ui {
class TForm4;
}

namespace yaro {

class TForm4 final : public QDialog {
  Q_OBJECT

 public:
  // The modal results.
  static constexpr int mrOk = 1;
  static constexpr int mrCancel = 2;

  TForm4(SharedState& state, QWidget* parent);
  ~TForm4() override;

  // Empties ListBox1 and adds the lines one by one, letting the window repaint after each.
  void FillListBox(const std::vector<std::string>& lines);

  // A new logbook has no serial number yet.
  void BlankLogbookSerial();

  // Escape and the close box cancel.
  void reject() override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();
  void ListBox1DblClick();

  SharedState& state_;
  std::unique_ptr<Ui::TForm4> ui_;
};

}  // namespace yaro
