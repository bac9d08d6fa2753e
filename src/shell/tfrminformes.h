#pragma once
#include <QDialog>

namespace shell {

// "Informações sobre o sistema".
class TfrmInformes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInformes(QWidget* parent = nullptr);
};

} // namespace shell
