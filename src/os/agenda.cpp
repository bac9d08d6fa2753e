/*
 * Reads and writes appointments in cadagenda through the db helpers, each function issuing its own
 * statements. gravaAgendamento checks the fields in memory first and only then opens a
 * transaction, where it confirms the client exists and inserts or updates. mudaStatusAgenda first
 * passes the move through mudancaPermitida and then updates only while the row still holds the
 * state the caller saw. Every SQL value is bound, and the one column name spliced into a query
 * comes from a fixed set of literals.
 */
#include "agenda.h"

#include "db/sql.h"

#include <QTime>

namespace os {

namespace {
// The title of every Recusa raised by gravaAgendamento.
const QString kAtencao = QStringLiteral("Atenção");
}

QList<QVariantMap> agendaDoDia(const QDate& dia)
{
    return db::rows(QStringLiteral("SELECT cadagenda.codagenda, cadagenda.dtservico, cadagenda.hrservico, "
                                   "cadagenda.servico, cadagenda.dtagendamento, cadagenda.status, cadagenda.codcli, "
                                   "cadcliente.cliente, cadcliente.endereco, cadcliente.bairro, cadcliente.cidade, "
                                   "cadcliente.uf, cadcliente.tel1, cadcliente.tel2, cadcliente.tel3, cadcliente.obs, "
                                   "cadcliente.mae, cadcliente.pai "
                                   "FROM cadagenda JOIN cadcliente ON cadagenda.codcli = cadcliente.codcli "
                                   "WHERE cadagenda.dtservico = ? ORDER BY cadagenda.dtservico, cadagenda.hrservico, "
                                   "cadagenda.codagenda"),
                    {dia});
}

// Returns nullopt when no row has the code; the code itself is copied from the argument, not from
// the row.
std::optional<Agendamento> lerAgendamento(int codagenda)
{
    const QVariantMap r = db::row(QStringLiteral("SELECT codagenda, dtagendamento, dtservico, hrservico, codcli, servico, "
                                                 "status FROM cadagenda WHERE codagenda = ?"),
                                  {codagenda});
    if (r.isEmpty())
        return std::nullopt;
    Agendamento a;
    a.codagenda = codagenda;
    a.dtagendamento = r.value(QStringLiteral("dtagendamento")).toDate();
    a.dtservico = r.value(QStringLiteral("dtservico")).toDate();
    // Only the first five characters are kept, so a stored "14:30:00" reads back as "14:30", the
    // form gravaAgendamento parses.
    a.hrservico = r.value(QStringLiteral("hrservico")).toString().left(5);
    a.codcli = r.value(QStringLiteral("codcli")).toLongLong();
    a.servico = r.value(QStringLiteral("servico")).toString();
    a.status = r.value(QStringLiteral("status")).toString();
    return a;
}

// Every check that needs no database runs before the transaction, so a bad date or hour never
// opens one.
int gravaAgendamento(const Agendamento& a)
{
    if (a.codcli <= 0)
        throw Recusa(QStringLiteral("Informe o cliente do agendamento."), kAtencao);
    if (!a.dtservico.isValid())
        throw Recusa(QStringLiteral("Informe uma data de serviço válida (dd/mm/aaaa)."), kAtencao);
    // Left null when the hour is blank, so the row stores no hour rather than midnight.
    QVariant hora;
    if (!a.hrservico.trimmed().isEmpty()) {
        const QTime t = QTime::fromString(a.hrservico.trimmed(), QStringLiteral("HH:mm"));
        if (!t.isValid())
            throw Recusa(QStringLiteral("A hora \"%1\" não é uma hora válida (hh:mm).").arg(a.hrservico), kAtencao);
        // Written with seconds: "09:15" becomes "09:15:00".
        hora = t.toString(QStringLiteral("HH:mm:ss"));
    }
    if (a.servico.size() > 1000)
        throw Recusa(QStringLiteral("A descrição do serviço aceita no máximo 1000 caracteres."), kAtencao);
    int codigo = a.codagenda;
    // The client lookup runs inside the same transaction as the write, so the check and the insert
    // or update belong to one unit of work.
    db::transaction([&] {
        if (!db::scalar(QStringLiteral("SELECT 1 FROM cadcliente WHERE codcli = ?"), {a.codcli}).isValid())
            throw Recusa(QStringLiteral("Não existe cliente com o código %1.").arg(a.codcli), kAtencao);
        // A new appointment always gets today's date from the server and state 'A'; the caller's
        // dtagendamento and status are ignored.
        if (a.codagenda == 0) {
            codigo = int(db::insert(QStringLiteral("INSERT INTO cadagenda (dtagendamento, dtservico, hrservico, codcli, "
                                                   "servico, status) VALUES (CURRENT_DATE, ?, ?, ?, ?, 'A')"),
                                    {a.dtservico, hora, a.codcli, a.servico}));
            return;
        }
        // Exactly one row must match; any other count means the code no longer exists, and the
        // Recusa is raised from inside the transaction.
        if (db::execute(QStringLiteral("UPDATE cadagenda SET dtservico = ?, hrservico = ?, codcli = ?, servico = ? "
                                       "WHERE codagenda = ?"),
                        {a.dtservico, hora, a.codcli, a.servico, a.codagenda})
            != 1)
            throw Recusa(QStringLiteral("Esse agendamento foi excluído por outro usuário; nada foi gravado."), kAtencao);
    });
    return codigo;
}

// A move to the same state is refused (A to A gives false), as is any target other than A, C or D.
bool mudancaPermitida(const QString& de, const QString& para)
{
    if (para == u"C")
        return de == u"A";
    if (para == u"D")
        return de == u"A" || de == u"C";
    if (para == u"A")
        return de == u"C" || de == u"D";
    return false;
}

// The status in the WHERE makes this a compare-and-set: if the list showed 'A' but another desk
// has already confirmed the row as 'C', discarding to 'D' matches no row and the result is
// AlteradaEmOutraEstacao. A deleted row gives the same result.
MudancaAgenda mudaStatusAgenda(int codagenda, const QString& mostrado, const QString& novo)
{
    if (!mudancaPermitida(mostrado, novo))
        return MudancaAgenda::Recusada;
    return db::execute(QStringLiteral("UPDATE cadagenda SET status = ? WHERE codagenda = ? AND status = ?"),
                       {novo, codagenda, mostrado})
            == 1
        ? MudancaAgenda::Alterada
        : MudancaAgenda::AlteradaEmOutraEstacao;
}

QString nomeStatusAgenda(const QString& status)
{
    if (status == u"A")
        return QStringLiteral("Aberto");
    if (status == u"C")
        return QStringLiteral("Confirmado");
    if (status == u"D")
        return QStringLiteral("Descartado");
    return status;
}

QByteArray logoEmpresa()
{
    // With several company rows, the one with the lowest id wins; no row yields an empty byte
    // array.
    return db::scalar(QStringLiteral("SELECT logo FROM cadempresa ORDER BY id LIMIT 1")).toByteArray();
}

QVariantMap clienteAgenda(qlonglong codcli)
{
    return db::row(QStringLiteral("SELECT cliente, tel1, tel2, tel3, endereco, cidade, bairro, foto FROM cadcliente "
                                  "WHERE codcli = ?"),
                   {codcli});
}

QList<QVariantMap> procuraClienteServico(FiltroClienteServico filtro, const QString& texto)
{
    // Only these three literals can reach the query text; the typed text stays a bound LIKE
    // prefix.
    const char* coluna = filtro == FiltroClienteServico::CPF ? "cpf" : filtro == FiltroClienteServico::CNPJ ? "cnpj" : "cliente";
    return db::rows(QStringLiteral("SELECT codcli, cliente, endereco, bairro, cidade, uf, cep, tel1, tel2, tel3, mae, pai, "
                                   "obs FROM cadcliente WHERE %1 LIKE ? ORDER BY cliente LIMIT 500")
                        .arg(QLatin1String(coluna)),
                    {db::likePrefix(texto)});
}

} // namespace os
