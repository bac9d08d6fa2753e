/*
 * Holds the data side of the access screens. A fixed table maps cadperfil's rights columns to
 * their menu group and caption. Alongside it are reads of profiles and users, and writes that run
 * in transactions. gravaPerfil saves the profile name and only the rights the screen touched,
 * taking column names solely from the fixed table. gravaUsuario creates or updates a user,
 * refusing the administrator's code and checking passwords before anything is written. The name
 * lookups give the text shown beside code fields.
 */
#include "perfis.h"
#include "autenticacao.h"

#include "db/entrada.h"
#include "db/sql.h"

#include <stdexcept>

namespace shell {

// Each entry holds a group, a caption and a cadperfil column, with the names kept exactly as the
// columns are spelled. Adding an entry makes gravaPerfil write that column, so the column must
// exist in cadperfil or the update fails.
const QList<ColunaPerfil>& colunasPerfil()
{
    static const QList<ColunaPerfil> lista{
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Clientes"), QStringLiteral("cadclient")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Contas Gerenciais"), QStringLiteral("cadcontagerencial")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro da Empresa"), QStringLiteral("cadempresa")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Departamentos"), QStringLiteral("caddepartamento")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Fornecedores"), QStringLiteral("cadforncedor")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Funcionários e Equipes"), QStringLiteral("cadfuncionario")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Grupo de Contas"), QStringLiteral("cadgrupoconta")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Moedas"), QStringLiteral("cadmoedas")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Produtos"), QStringLiteral("cadproduto")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Perfil"), QStringLiteral("cadperfil")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Usuários"), QStringLiteral("cadusuario")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Agenda"), QStringLiteral("cadagenda")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Bancos"), QStringLiteral("cadbanco")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cálculo de Custos"), QStringLiteral("opcalculocustos")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Parâmetros"), QStringLiteral("cadparametro")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Marcas"), QStringLiteral("CadMarcas")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de  Aparelhos"), QStringLiteral("cadaparelho")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de  CFOP"), QStringLiteral("cadcfop")},
        {QStringLiteral("Cadastros"), QStringLiteral("Cadastro de Cidades"), QStringLiteral("cadcidade")},
        {QStringLiteral("Operações"), QStringLiteral("Baixa de Vales"), QStringLiteral("opbaixavale")},
        {QStringLiteral("Operações"), QStringLiteral("Recebimento do Caixa"), QStringLiteral("opcaixa")},
        {QStringLiteral("Operações"), QStringLiteral("Cancelamento de Pedidos"), QStringLiteral("opcancped")},
        {QStringLiteral("Operações"), QStringLiteral("Consulta e Pagamento de Comissão"), QStringLiteral("opconsultcomissao")},
        {QStringLiteral("Operações"), QStringLiteral("Controle de Cartões de Crédito"), QStringLiteral("opcontrolecartoes")},
        {QStringLiteral("Operações"), QStringLiteral("Inclusão de Contas a Pagar"), QStringLiteral("opinccontaspagar")},
        {QStringLiteral("Operações"), QStringLiteral("Baixa de Contas a Pagar com Outra Data"), QStringLiteral("opbaixaoutradata")},
        {QStringLiteral("Operações"), QStringLiteral("Inclusão de Vales"), QStringLiteral("opincvale")},
        {QStringLiteral("Operações"), QStringLiteral("Recebimento de Títulos em Aberto"), QStringLiteral("oprecebimentos")},
        {QStringLiteral("Operações"), QStringLiteral("Vendas"), QStringLiteral("opvendas")},
        {QStringLiteral("Operações"), QStringLiteral("Consulta de Pedidos"), QStringLiteral("oppedidos")},
        {QStringLiteral("Operações"), QStringLiteral("Abertura de OS"), QStringLiteral("oposparticular")},
        {QStringLiteral("Operações"), QStringLiteral("Procura de OS"), QStringLiteral("opprocos")},
        {QStringLiteral("Operações"), QStringLiteral("Quadro de Mensagens Financeiras"), QStringLiteral("mensagensfinanc")},
        {QStringLiteral("Operações"), QStringLiteral("Emissão de Recibo Avulso"), QStringLiteral("oprecavulso")},
        {QStringLiteral("Operações"), QStringLiteral("Controle de Peças Pendentes de não Pendentes"), QStringLiteral("opcontrolpecas")},
        {QStringLiteral("Operações"), QStringLiteral("Extrato de Produtos"), QStringLiteral("opextrproduto")},
        {QStringLiteral("Operações"), QStringLiteral("Baixa de Verba"), QStringLiteral("opbaixaverba")},
        {QStringLiteral("Operações"), QStringLiteral("Lançamento Avulso de Contas a Receber"), QStringLiteral("OpLancamentoAvulsoContasReceber")},
        {QStringLiteral("Relatórios"), QStringLiteral("Relação de Títulos Liquidados"), QStringLiteral("reltitliq")},
        {QStringLiteral("Relatórios"), QStringLiteral("Relação de Recebimentos do Caixa"), QStringLiteral("relreccaixa")},
        {QStringLiteral("Relatórios"), QStringLiteral("Relação de Preços"), QStringLiteral("relprecos")},
        {QStringLiteral("Relatórios"), QStringLiteral("Relação de Contas Pagas"), QStringLiteral("relcontaspagas")},
        {QStringLiteral("Relatórios"), QStringLiteral("Relação de Contas a Pagar"), QStringLiteral("relcontaspagar")},
        {QStringLiteral("Relatórios"), QStringLiteral("Relação de Clientes Sem Movimentação"), QStringLiteral("relclientessemmovimentacao")},
        {QStringLiteral("Relatórios"), QStringLiteral("Relação de Aniversariantes"), QStringLiteral("relaniversario")},
        {QStringLiteral("Relatórios"), QStringLiteral("Relação de Fluxo de Caixa"), QStringLiteral("relfuxocaixa")},
        {QStringLiteral("Relatórios"), QStringLiteral("Relação de Títulos em Aberto"), QStringLiteral("RelTituloEmAberto")},
        {QStringLiteral("Análises"), QStringLiteral("Relação de Vendas por Tipo de Pagamento"), QStringLiteral("reltpvenda")},
        {QStringLiteral("Análises"), QStringLiteral("Análise de Estoque"), QStringLiteral("anestoque")},
        {QStringLiteral("Análises"), QStringLiteral("ABC de Clientes"), QStringLiteral("anabccli")},
        {QStringLiteral("Análises"), QStringLiteral("ABC de Produto"), QStringLiteral("anabcprod")},
        {QStringLiteral("Análises"), QStringLiteral("Análise de Comissão"), QStringLiteral("ancomissao")},
        {QStringLiteral("Análises"), QStringLiteral("Histórico de Clientes"), QStringLiteral("anhiscliente")},
        {QStringLiteral("Análises"), QStringLiteral("Relatório de Histórico de Clientes"), QStringLiteral("anhistcli")},
        {QStringLiteral("Análises"), QStringLiteral("Análise de Inadimplência"), QStringLiteral("aninadim")},
        {QStringLiteral("Análises"), QStringLiteral("Análise de Resultado"), QStringLiteral("anresultado")},
        {QStringLiteral("Análises"), QStringLiteral("Análise de Vendas"), QStringLiteral("anvendas")},
        {QStringLiteral("Análises"), QStringLiteral("Projeção de Vendas"), QStringLiteral("anprojvendas")},
        {QStringLiteral("Análises"), QStringLiteral("Estatísticas das \"OS\""), QStringLiteral("anestatiticas")},
    };
    return lista;
}

QList<QVariantMap> listaPerfis()
{
    // Only code and name, in code order, for the list of profiles.
    return db::rows(QStringLiteral("SELECT codperfil, perfil FROM cadperfil ORDER BY codperfil"));
}

QVariantMap lerPerfil(int codperfil)
{
    // The whole row, including every rights column named in the table above.
    return db::row(QStringLiteral("SELECT * FROM cadperfil WHERE codperfil=?"), {codperfil});
}

// A codperfil of 0 creates a profile. Keys of colunasTocadas that are not in the fixed table are
// dropped.
int gravaPerfil(int codperfil, const QString& perfil, const QVariantMap& colunasTocadas)
{
    // column names come only from the fixed list above; values are bound
    QStringList nomes;
    QVariantList valores;
    // The walk follows the fixed list rather than the map, so SQL column names come only from
    // code, and the values follow in the same order.
    for (const ColunaPerfil& c : colunasPerfil()) {
        if (colunasTocadas.contains(c.coluna)) {
            nomes << c.coluna;
            valores << colunasTocadas.value(c.coluna);
        }
    }
    // codigo is captured by reference, so the code from the insert reaches both the rights update
    // and the return value.
    int codigo = codperfil;
    db::transaction([&] {
        // A new profile is first inserted with just its name. Its rights, if any, are then set by
        // the update below on the new code.
        if (codigo == 0) {
            codigo = int(db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES (?)"), {perfil}));
        } else {
            db::execute(QStringLiteral("UPDATE cadperfil SET perfil=? WHERE codperfil=?"), {perfil, codigo});
        }
        // With no touched column, only the name is written.
        if (!nomes.isEmpty()) {
            QStringList sets;
            for (const QString& n : std::as_const(nomes))
                sets << QStringLiteral("`%1`=?").arg(n);
            QVariantList params = valores;
            params << codigo;
            db::execute(QStringLiteral("UPDATE cadperfil SET ") + sets.join(QStringLiteral(", "))
                            + QStringLiteral(" WHERE codperfil=?"),
                        params);
        }
    });
    // For a new profile, this is the code the insert produced.
    return codigo;
}

QList<QVariantMap> listaUsuarios()
{
    // The list leaves out the password; lerUsuario adds codcaixa but never reads senha either.
    return db::rows(QStringLiteral("SELECT codusur, login, perfil, status, depto FROM cadusuario ORDER BY codusur"));
}

QVariantMap lerUsuario(int codusur)
{
    return db::row(QStringLiteral("SELECT codusur, login, perfil, status, depto, codcaixa FROM cadusuario WHERE codusur=?"),
                   {codusur});
}

// The administrator's code is refused before any other check, with std::runtime_error rather than
// db::Error.
int gravaUsuario(const Usuario& u)
{
    int codigo = u.codusur;
    if (codigo == kCodAdmin)
        throw std::runtime_error(kAdminIntocavel);
    // A password is checked when creating a user, even if it is empty, and when a new one was
    // typed. An edit with an empty senha keeps the stored password.
    if (codigo == 0 || !u.senha.isEmpty())
        if (const QString p = problemaSenha(u.senha); !p.isEmpty())
            throw db::Recusa(p);
    // An empty status is stored as NULL.
    const QVariant status = u.status.isEmpty() ? QVariant() : QVariant(u.status);
    db::transaction([&] {
        if (codigo == 0) {
            // A new user's password goes into the insert already hashed. The return leaves the
            // lambda and skips the update path.
            codigo = int(db::insert(
                QStringLiteral("INSERT INTO cadusuario (login, senha, perfil, depto, status, codcaixa) VALUES (?,?,?,?,?,?)"),
                {u.login, hashSenha(u.senha), u.perfil, u.depto, status, u.codcaixa}));
            return;
        }
        // An existing user's fields are updated. A new password goes through definirSenha inside
        // the same transaction as the edit.
        db::execute(QStringLiteral("UPDATE cadusuario SET login=?, perfil=?, depto=?, status=?, codcaixa=? WHERE codusur=?"),
                    {u.login, u.perfil, u.depto, status, u.codcaixa, codigo});
        if (!u.senha.isEmpty())
            definirSenha(codigo, u.senha);
    });
    return codigo;
}

QString nomePerfil(const QString& codperfil)
{
    // The profile code arrives as text and is bound as given.
    return db::scalar(QStringLiteral("SELECT perfil FROM cadperfil WHERE codperfil=?"), {codperfil}).toString();
}

QVariant nomeCaixa(const QString& codbanco)
{
    // The cashier code is looked up in cadbanco, and the value is returned as a QVariant rather
    // than converted to text.
    return db::scalar(QStringLiteral("SELECT banco FROM cadbanco WHERE codbanco=?"), {codbanco});
}

} // namespace shell
