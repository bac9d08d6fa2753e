#pragma once
#include "janelaprocura.h"

// The lookups of the OS window.
namespace os {

class TfrmProcuraClienteOSParticular : public JanelaProcura {
    Q_OBJECT
public:
    explicit TfrmProcuraClienteOSParticular(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> consulta(const QString& texto) override;
};

// Clients found through the devices of their earlier orders. The general
// parameter UsaChassi shows the serial number column instead of the model.
class TfrmBuscaClienteChassi : public JanelaProcura {
    Q_OBJECT
public:
    explicit TfrmBuscaClienteChassi(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> consulta(const QString& texto) override;
};

class TfrmPesquisaTecnicoOS : public JanelaProcura {
    Q_OBJECT
public:
    explicit TfrmPesquisaTecnicoOS(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> consulta(const QString& texto) override;
};

// Opens listing the services; typing searches services and products.
class TfrmProcProdOS : public JanelaProcura {
    Q_OBJECT
public:
    explicit TfrmProcProdOS(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> consulta(const QString& texto) override;
};

} // namespace os
