#pragma once
#include <QDate>
#include <QString>

class QWidget;

// The status actions of the follow-up list, opening an OS from it and deleting
// an order. Each asks and tells through the dialogs seam. The list a user acts on
// may be stale, so every change is guarded by what the list showed: when the row
// no longer matches, nothing is written and the user is told.
namespace os {

// What the list showed of the order acted on.
struct OSVista {
    qlonglong numped = 0;
    QString status;
    QDate dtfatura;
};

enum class ResultadoAcao {
    Alterada,               // written, with its change-log line
    Recusada,               // the status does not allow it (message shown)
    Desistiu,               // the user answered No
    AlteradaEmOutraEstacao  // the row changed meanwhile: nothing written (message shown)
};

// Which statuses each action accepts.
bool permiteAguardarAprovacao(const QString& status); // any but 'F' and 'P'
bool permiteAguardarPeca(const QString& status);      // only 'A'
bool permiteAguardarRetirada(const QString& status);  // any but 'F'
bool permiteAprovarConserto(const QString& status);   // any but 'A' and 'P'

// Where an OS in that state stands, for the messages: "aguardando peça", ...
QString situacaoDoStatus(const QString& status);

// "Aguardando Aprovação do Cliente [F3]": to 'O'.
ResultadoAcao aguardandoAprovacaoCliente(const OSVista& os, QWidget* parent);
// "Colocar como aguardando peça [F5]": 'A' to 'P'.
ResultadoAcao aguardandoPeca(const OSVista& os, QWidget* parent);
// "Deixar "OS" como Aguardando Retirada [F2]": to 'R', stamping when and who.
ResultadoAcao aguardandoRetirada(const OSVista& os, QWidget* parent);
// "Aprovar  "OS" para Conserto [F4]": approve or reopen, to 'A', stamping who.
ResultadoAcao aprovaParaConserto(const OSVista& os, QWidget* parent);

// Opening for editing: an OS that went through the cash desk cannot (message shown).
bool podeEditarOS(const OSVista& os, QWidget* parent);

// "Excluir Pedido [F11]": asks, refuses a billed order, deletes the order and its
// lines together.
ResultadoAcao excluiPedido(const OSVista& os, QWidget* parent);

// The text of the stale-row message.
QString mensagemAlteradaEmOutraEstacao();

} // namespace os
