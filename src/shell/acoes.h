#pragma once
#include <QList>
#include <QString>

namespace shell {

// One entry per action of the main window.
struct AcaoDef {
    QString nome;        // CadCliente
    QString caption;     // "Cadastro de Clientes"
    QString categoria;   // Cadastros / Operações / Relatorios / Analises
    QString classe;      // window class opened
    QString titulo;      // that window's caption
    QString coluna;      // profile column that enables it; empty = always enabled
};

const QList<AcaoDef>& acoes();
const AcaoDef* acao(const QString& nome);

} // namespace shell
