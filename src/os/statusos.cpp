/*
 * Carries out the follow-up list's status changes, the edit check and order deletion, each in the
 * same order: check the status the list showed, ask the user, then write. Status writes go through
 * grava, which appends the three guard values after any SET values and runs one UPDATE matching
 * only a row that still holds the shown number, status and billing date. The change-log line is
 * written in the same transaction, and only when exactly one row changed. When the row has moved
 * on, zero rows match, nothing is logged and the stale-row message is shown. Deletion repeats its
 * billing checks inside the DELETE and removes the lines only after the header went.
 */
#include "statusos.h"

#include "alteracoesos.h"
#include "db/sql.h"
#include "shell/dialogs.h"
#include "shell/session.h"

#include <QDateTime>

namespace os {

namespace {

// Title shared by every warning and refusal box in this file.
const QString kAtencao = QStringLiteral("Atenção");

// A missing date is bound as a null of type QDate rather than an untyped QVariant, so the
// parameter reaches SQL as NULL; with the null-safe <=> in kGuarda, a list row with no billing
// date then still matches a row whose dtfatura is NULL.
QVariant dataOuNulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// The guard every change carries: the row still shows what the list showed.
const QString kGuarda = QStringLiteral(" WHERE numped = ? AND status = ? AND dtfatura <=> ?");

// Order must follow the three placeholders of kGuarda: numped, status, then dtfatura.
QVariantList valoresGuarda(const OSVista& os)
{
    return {os.numped, os.status, dataOuNulo(os.dtfatura)};
}

// Runs the guarded UPDATE and its change-log line in one transaction.
ResultadoAcao grava(const OSVista& os, const QString& set, QVariantList valores, const QString& sufixo,
                    const QDateTime& agora, QWidget* parent)
{
    // Stays false when the transaction body does not run to the end, which leads to the stale-row
    // path below.
    bool alterou = false;
    // The guard values go after the caller's SET values because the SET placeholders come first in
    // the statement; for aguardandoRetirada that gives six bound values in the order date, stamp,
    // user code, numped, status, dtfatura.
    valores << valoresGuarda(os);
    db::transaction([&] {
        // Exactly one row must change: zero means the guard failed because the number, status or
        // billing date no longer matches the list.
        alterou = db::execute(QStringLiteral("UPDATE pedido SET ") + set + kGuarda, valores) == 1;
        if (alterou)
            RegistraAlteracaoOS(os.numped, linhaAlteracaoOS(shell::sessao().UsuarioLogado, agora, sufixo));
    });
    if (alterou)
        return ResultadoAcao::Alterada;
    // Shown after the transaction has ended, so the message box is not open while the transaction
    // is held.
    shell::mensagem(parent, mensagemAlteradaEmOutraEstacao(), kAtencao, shell::Icon::Warning);
    return ResultadoAcao::AlteradaEmOutraEstacao;
}

// Day, separator, time: with " - " the result reads as dd/MM/yyyy - HH:mm:ss, and with a single
// space the two parts are just spaced.
QString dataHora(const QDateTime& agora, const QString& separador)
{
    return agora.date().toString(QStringLiteral("dd/MM/yyyy")) + separador
        + agora.time().toString(QStringLiteral("HH:mm:ss"));
}

// A logged-in code that is empty or not a number gives a typed Int null, so the column gets NULL
// instead of a misleading 0.
QVariant codigoUsuario()
{
    bool ok = false;
    const int cod = shell::sessao().CodUsuarioLogado.toInt(&ok);
    return ok ? QVariant(cod) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

QString mensagemAlteradaEmOutraEstacao()
{
    return QStringLiteral("Esta \"OS\" foi alterada em outra estação de trabalho enquanto a lista estava aberta.\n"
                          "Nada foi gravado; a lista será atualizada.");
}

// An empty or unknown status passes, so only 'F' and 'P' are refused.
bool permiteAguardarAprovacao(const QString& status)
{
    return status != u"F" && status != u"P";
}
bool permiteAguardarPeca(const QString& status)
{
    return status == u"A";
}
// 'R' itself passes, so an OS already waiting for pickup can be stamped again with a new time and
// user.
bool permiteAguardarRetirada(const QString& status)
{
    return status != u"F";
}
// 'O', 'R', 'F' and unknown statuses pass; 'F' passing is what lets a delivered OS be reopened.
bool permiteAprovarConserto(const QString& status)
{
    return status != u"A" && status != u"P";
}

// Used by estaOS to build every refusal; each known letter maps to a phrase that follows "está".
QString situacaoDoStatus(const QString& status)
{
    if (status == u"A")
        return QStringLiteral("aguardando orçamento (ou aprovada para conserto)");
    if (status == u"O")
        return QStringLiteral("aguardando aprovação do cliente");
    if (status == u"P")
        return QStringLiteral("aguardando peça");
    if (status == u"R")
        return QStringLiteral("aguardando retirada do cliente");
    if (status == u"F")
        return QStringLiteral("entregue ao cliente (já passou pelo caixa)");
    // Fallback quotes the raw code, so a status "X" reads as: na situação "X".
    return QStringLiteral("na situação \"%1\"").arg(status);
}

namespace {

// Each refusal names the state the OS is in and the way on from there.
const QString kComoSairDaEsperaDePeca = QStringLiteral(
    " Quando a peça chegar, abra a \"OS\" (duplo clique) e grave-a: ela volta a aguardar orçamento.");
// Hint appended when the way on from the current state is reopening through the F4 action,
// aprovaParaConserto.
const QString kComoReabrir = QStringLiteral(" Para voltar a trabalhar nela, use \"Aprovar \"OS\" para Conserto [F4]\".");

// Prefix of every refusal message, e.g. for 'P': Esta "OS" está aguardando peça.
QString estaOS(const OSVista& os)
{
    return QStringLiteral("Esta \"OS\" está %1").arg(situacaoDoStatus(os.status));
}

} // namespace

// Moves the OS to 'O'. Only 'F' and 'P' are refused here; the hint attached depends on which of
// the two it is.
ResultadoAcao aguardandoAprovacaoCliente(const OSVista& os, QWidget* parent)
{
    // The check uses the status from the list, not the database; the guarded UPDATE catches a row
    // that changed meanwhile.
    if (!permiteAguardarAprovacao(os.status)) {
        shell::mensagem(parent,
                        estaOS(os) + QStringLiteral(": não pode ser colocada como aguardando aprovação do cliente.")
                            + (os.status == u"P" ? kComoSairDaEsperaDePeca : kComoReabrir),
                        kAtencao, shell::Icon::Information);
        return ResultadoAcao::Recusada;
    }
    if (!shell::pergunta(parent,
                         QStringLiteral("Tem certeza de que quer colocar esta \"OS\" como \"Aguardando Aprovação do "
                                        "Cliente\"?")))
        return ResultadoAcao::Desistiu;
    // No placeholders in the SET, so no values are passed; the list holds only the guard values
    // once grava appends them.
    return grava(os, QStringLiteral("status = 'O'"), {}, QStringLiteral(" para \"OS Aguardando Aprovação\"."),
                 QDateTime::currentDateTime(), parent);
}

// Only 'A' moves to 'P'; everything else is refused with an error box.
ResultadoAcao aguardandoPeca(const OSVista& os, QWidget* parent)
{
    if (!permiteAguardarPeca(os.status)) {
        shell::mensagem(parent,
                        estaOS(os) + QStringLiteral(": só uma \"OS\" aguardando orçamento pode ser colocada como "
                                                    "aguardando peça.")
                            + (os.status == u"P" ? QString() : kComoReabrir),
                        kAtencao, shell::Icon::Error);
        return ResultadoAcao::Recusada;
    }
    if (!shell::pergunta(parent,
                         QStringLiteral("Tem certeza de quer colocar esta \"OS\" como se estivesse aguardando a "
                                        "peça?")))
        return ResultadoAcao::Desistiu;
    return grava(os, QStringLiteral("status = 'P'"), {}, QStringLiteral(" para \"OS Aguardando Peça\"."),
                 QDateTime::currentDateTime(), parent);
}

// Closes the OS to 'R', stamping the conclusion date, the user who did it with the time, and the
// user's code.
ResultadoAcao aguardandoRetirada(const OSVista& os, QWidget* parent)
{
    if (!permiteAguardarRetirada(os.status)) {
        shell::mensagem(parent,
                        estaOS(os) + QStringLiteral(": não pode voltar a aguardar retirada.") + kComoReabrir,
                        kAtencao, shell::Icon::Error);
        return ResultadoAcao::Recusada;
    }
    if (!shell::pergunta(parent,
                         QStringLiteral("Tem certeza de quer fechar deixar esta \"OS\" como aguardando retirada?")))
        return ResultadoAcao::Desistiu;
    // Taken once so the stored date, the stamp text and the change-log line all carry the same
    // moment.
    const QDateTime agora = QDateTime::currentDateTime();
    // Stamp reads user name, " - ", date, " - ", time.
    const QString carimbo = shell::sessao().UsuarioLogado + QStringLiteral(" - ")
        + dataHora(agora, QStringLiteral(" - "));
    return grava(os,
                 QStringLiteral("status = 'R', dtconclusaoos = ?, usuarioaguardaretirada = ?, "
                                "codusuarioaguadaretirarada = ?"),
                 {agora.date(), carimbo, codigoUsuario()},
                 QStringLiteral(" para \"OS Fechada ou Aguardando Retirada\"."), agora, parent);
}

// Moves the OS to 'A', recording who reopened it. 'A' is refused as already open; 'P' is refused
// and sent to the save-the-OS route instead.
ResultadoAcao aprovaParaConserto(const OSVista& os, QWidget* parent)
{
    if (!permiteAprovarConserto(os.status)) {
        shell::mensagem(parent,
                        estaOS(os)
                            + (os.status == u"P" ? QStringLiteral(": não é aprovada para conserto por aqui.")
                                                       + kComoSairDaEsperaDePeca
                                                 : QStringLiteral(": já está aberta, não há o que aprovar.")),
                        kAtencao, shell::Icon::Error);
        return ResultadoAcao::Recusada;
    }
    if (!shell::pergunta(parent, QStringLiteral("Tem certeza de quer reabrir esta \"OS\"?")))
        return ResultadoAcao::Desistiu;
    const QDateTime agora = QDateTime::currentDateTime();
    const auto& s = shell::sessao();
    // Stamp reads "Código: <code> Nome Usuário: <name> <date> <time>", built from the raw session
    // code even when codigoUsuario yields NULL for it.
    const QString carimbo = QStringLiteral("Código: ") + s.CodUsuarioLogado + QStringLiteral(" Nome Usuário: ")
        + s.UsuarioLogado + u' ' + dataHora(agora, QStringLiteral(" "));
    // Values in the order of the SET placeholders: the numeric user code first, then the stamp.
    return grava(os, QStringLiteral("status = 'A', codfuncreabreos = ?, funcreabreos = ?"),
                 {codigoUsuario(), carimbo}, QStringLiteral(" para \"OS Aprovada para o Conserto\"."), agora,
                 parent);
}

// Only status 'F' blocks editing; a billing date on its own does not, unlike excluiPedido.
bool podeEditarOS(const OSVista& os, QWidget* parent)
{
    if (os.status == u"F") {
        shell::mensagem(parent,
                        QStringLiteral("Esta \"OS\" não será possível ser editada pelo fato de já ter passada pelo "
                                       "caixa."),
                        kAtencao, shell::Icon::Warning);
        return false;
    }
    return true;
}

// Refuses when the list shows 'F' or any billing date, then asks with a Question box before
// deleting anything.
ResultadoAcao excluiPedido(const OSVista& os, QWidget* parent)
{
    if (os.status == u"F" || os.dtfatura.isValid()) {
        shell::mensagem(parent,
                        QStringLiteral("Este pedido já passou pelo caixa e não pode ser excluído."), kAtencao,
                        shell::Icon::Error);
        return ResultadoAcao::Recusada;
    }
    if (!shell::pergunta(parent,
                         QStringLiteral("Tem certeza de que deseja excluir o pedido %1 e todos os seus itens?")
                             .arg(os.numped),
                         QStringLiteral("Pergunta"), shell::Icon::Question, false))
        return ResultadoAcao::Desistiu;
    bool excluiu = false;
    // Deletion does not use kGuarda: it refuses only a billed order, so a status change made
    // elsewhere does not stop the delete.
    db::transaction([&] {
        // Never a billed order: its receivables and stock movements point at it.
        excluiu = db::execute(QStringLiteral("DELETE FROM pedido WHERE numped = ? AND dtfatura IS NULL "
                                             "AND (status IS NULL OR status <> 'F')"),
                              {os.numped})
            == 1;
        // Lines are removed only when the header row went, so a refused delete leaves the order's
        // items untouched.
        if (excluiu)
            db::execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped = ?"), {os.numped});
    });
    if (excluiu)
        return ResultadoAcao::Alterada;
    // Zero rows deleted means the order is gone or was billed after the list was loaded.
    shell::mensagem(parent, mensagemAlteradaEmOutraEstacao(), kAtencao, shell::Icon::Warning);
    return ResultadoAcao::AlteradaEmOutraEstacao;
}

} // namespace os
