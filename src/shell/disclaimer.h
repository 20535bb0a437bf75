// The disclaimer: the software is used at the user's own risk.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TForm3;
}

namespace yaro {

class TForm3 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent);
  ~TForm3() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::unique_ptr<Ui::TForm3> ui_;
};

}  // namespace yaro
