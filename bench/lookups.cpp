/*
 * Builds the SQL of the per-keystroke registry searches, the login check and the main window's OS
 * alert counts as Statement values, each holding the statement text and its positional parameters.
 * A Statement is only text until it is passed to run, which sends it through db::rows on a named
 * connection. The searches bind the typed text through db::likePrefix or db::likeContains, sort by
 * the searched column and stop at 100 rows.
 */
#include "lookups.h"

#include "db/sql.h"

namespace bench::lookups {

// With contains, the text may match anywhere in the name; otherwise only names that start with it
// match. Either way a single ? is bound.
Statement clientesPorNome(const QString& typed, bool contains)
{
    return {QStringLiteral("SELECT codcli, cliente, fantasia, cpf, cnpj, endereco, numero, bairro, cidade, uf, tel1 "
                           "FROM cadcliente WHERE cliente LIKE ? ORDER BY cliente LIMIT 100"),
            {contains ? db::likeContains(typed) : db::likePrefix(typed)}};
}

Statement produtosPorDescricao(const QString& typed, bool contains)
{
    return {QStringLiteral("SELECT codprod, descricao, codfabricante, modelo, codfornec, coddepto, revenda, "
                           "dtcadastro, dtultcompra, dtultvenda FROM cadprod WHERE descricao LIKE ? "
                           "ORDER BY descricao LIMIT 100"),
            {contains ? db::likeContains(typed) : db::likePrefix(typed)}};
}

Statement funcionariosPorNome(const QString& typed)
{
    return {QStringLiteral("SELECT codfunc, nome, endereco, bairro, cidade, cep, cpf, funcao, dtadmissao "
                           "FROM cadfunc WHERE nome LIKE ? ORDER BY nome LIMIT 100"),
            {db::likePrefix(typed)}};
}

Statement login(const QString& login)
{
    return {QStringLiteral("SELECT * FROM cadusuario, cadperfil WHERE cadusuario.perfil = cadperfil.codperfil "
                           "AND login = ?"),
            {login}};
}

// The first six counts share the open-order condition status <> 'F'; the seventh counts status 'O'
// alone. twoDays covers tomorrow and the day after, and BETWEEN includes both ends.
QList<Statement> alertasOS()
{
    const QString head = QStringLiteral("SELECT COUNT(*) FROM pedido WHERE tipoos = 'S' AND ");
    const QString open = QStringLiteral("status <> 'F' AND ");
    const QString twoDays = QStringLiteral("dtprevisao BETWEEN CURRENT_DATE + INTERVAL 1 DAY AND CURRENT_DATE + INTERVAL 2 DAY");
    return {
        {head + open + QStringLiteral("osgarantia = 'S' AND dtprevisao < CURRENT_DATE"), {}},
        {head + open + QStringLiteral("osgarantia = 'S' AND dtprevisao = CURRENT_DATE"), {}},
        {head + open + QStringLiteral("osgarantia = 'N' AND dtprevisao < CURRENT_DATE"), {}},
        {head + open + QStringLiteral("osgarantia = 'N' AND dtprevisao = CURRENT_DATE"), {}},
        {head + open + QStringLiteral("osgarantia = 'S' AND ") + twoDays, {}},
        {head + open + QStringLiteral("osgarantia = 'N' AND ") + twoDays, {}},
        {head + QStringLiteral("status = 'O'"), {}},
    };
}

// Each SUM adds up a boolean per row, so all seven counts come from a single scan. COALESCE turns
// the NULL of a sum over no rows into 0, and arg fills both %1 markers. The column order differs
// from alertasOS: warranty two-day, today and overdue, then non-warranty overdue, today and
// two-day, then status 'O'.
Statement alertasOSUmaPassada()
{
    const QString twoDays = QStringLiteral("BETWEEN CURRENT_DATE + INTERVAL 1 DAY AND CURRENT_DATE + INTERVAL 2 DAY");
    return {QStringLiteral("SELECT COALESCE(SUM(osgarantia='S' AND dtprevisao %1),0),"
                           " COALESCE(SUM(osgarantia='S' AND dtprevisao = CURRENT_DATE),0),"
                           " COALESCE(SUM(osgarantia='S' AND dtprevisao < CURRENT_DATE),0),"
                           " COALESCE(SUM(osgarantia='N' AND dtprevisao < CURRENT_DATE),0),"
                           " COALESCE(SUM(osgarantia='N' AND dtprevisao = CURRENT_DATE),0),"
                           " COALESCE(SUM(osgarantia='N' AND dtprevisao %1),0),"
                           " COALESCE(SUM(status='O'),0) "
                           "FROM pedido WHERE tipoos='S' AND status<>'F'")
                .arg(twoDays),
            {}};
}

QList<QVariantMap> run(const Statement& s, const QString& conn)
{
    return db::rows(s.sql, s.params, conn);
}

} // namespace bench::lookups
