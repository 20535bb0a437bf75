// The about box (the product name and the version) and the disclaimer (the software is used at
// the user's own risk): one behaviour, two forms.
#pragma once

#include <QDialog>

namespace yaro {

class InformationDialog final : public QDialog {
  Q_OBJECT

 public:
  enum class Form { AboutBox, Disclaimer };

  InformationDialog(Form form, QWidget* parent);

 protected:
  // "OK", Enter or the close box close it; there is no cancel button, so Escape does nothing.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace yaro
