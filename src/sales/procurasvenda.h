#pragma once
#include "os/janelaprocura.h"

// The lookups of the sales window.
namespace sales {

class TfrmProcuraClientes : public os::JanelaProcura {
    Q_OBJECT
public:
    explicit TfrmProcuraClientes(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> consulta(const QString& texto) override;
};

// Only employees that receive commission can sell.
class TfrmPesquisaAtendente : public os::JanelaProcura {
    Q_OBJECT
public:
    explicit TfrmPesquisaAtendente(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> consulta(const QString& texto) override;
};

} // namespace sales
