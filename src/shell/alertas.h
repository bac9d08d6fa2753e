#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace shell {

// The service-order counts of the main window's alert list.
struct AlertasOS {
    int vencendoGarantiaDoisDias = 0;  // warranty, due tomorrow or the day after
    int vencendoGarantia = 0;          // warranty, due today
    int vencidasGarantia = 0;          // warranty, overdue
    int vencidas = 0;                  // private, overdue
    int vencendo = 0;                  // private, due today
    int vencendoDoisDias = 0;          // private, due tomorrow or the day after
    int esperaCliente = 0;             // waiting for the estimate's approval
};

AlertasOS contarAlertasOS();
QStringList linhasAlertasOS(const AlertasOS& a);

// The financial board: open receivables and payables, overdue and due today.
struct QuadroFinanceiro {
    QString debVencidos, debVencendo, fornecVencidos, fornecVencendo;  // decimal text
};
QuadroFinanceiro lerQuadroFinanceiro();
QStringList linhasQuadroFinanceiro(const QuadroFinanceiro& q);

QString formataReais(const QString& decimal);  // "R$ 1.234,56"

} // namespace shell
