/*
 * Holds a fixed table of parameter checks, each tied to one or more action names, and runs the
 * matching ones before that action's window opens. An entry lists the cadparametos columns that
 * must be filled. It may also list the session's cash desk. Each entry has the message and icon to
 * show when one of them is empty. verificaAntesDeAbrir stops at the first empty value, shows that
 * entry's message and returns false. An action named in no entry passes with true.
 */
#include "verificacoes.h"
#include "dialogs.h"
#include "session.h"

#include "db/sql.h"

namespace shell {

namespace {
// One check: the actions it guards, the values that must be non-empty, in the order they are
// tested, and the box shown for the first one that is empty.
struct Verificacao {
    QStringList acoes;
    QStringList parametros;  // cadparametos columns; "CaixaLogado" is the user's cash desk
    const char* mensagem;
    Icon icone;
};

// Built once on the first call and shared by every later call.
const QList<Verificacao>& verificacoes()
{
    static const QList<Verificacao> lista{
        {{QStringLiteral("OpCaixa")},
         {QStringLiteral("contavendamerc"), QStringLiteral("CaixaLogado"), QStringLiteral("moedadinheiro"),
          QStringLiteral("contaverbafornec"), QStringLiteral("moedaverba")},
         "Por favor, verifique os seguintes parâmetros:\n\n- Código da Conta Gerencial da Venda de Mercadorias no "
         "Cadastro de Parâmetros do Sistema\n- Cadastro de Usuário, verifique se este usuário tem algum código de "
         "caixa cadastrado\n- Código da Moeda Dinheiro no Cadastro de Parâmetros\n- Código da Conta Gerencial da "
         "Verba de Fornecedores no Cadastro de Parâmetros\n- Código Moeda da Verba de Fornecedores no Cadastro de "
         "Parâmetros",
         Icon::Error},
        {{QStringLiteral("OpBaixaVerba")},
         {QStringLiteral("bancorecebeverbafornec"), QStringLiteral("CaixaLogado"), QStringLiteral("moedadinheiro"),
          QStringLiteral("contaverbafornec"), QStringLiteral("moedaverba")},
         "Por favor, verifique os seguintes parâmetros:\n\n- Código do Banco de Recebimento de Verba no Cadastro "
         "de Parâmetros do Sistema\n- Cadastro de Usuário, verifique se este usuário tem algum código de caixa "
         "cadastrado\n- Código da Moeda Dinheiro no Cadastro de Parâmetros\n- Código da Conta Gerencial da Verba "
         "de Fornecedores no Cadastro de Parâmetros\n- Código Moeda da Verba de Fornecedores no Cadastro de "
         "Parâmetros",
         Icon::Error},
        {{QStringLiteral("OpIncVale"), QStringLiteral("OpBaixaVale")},
         {QStringLiteral("contavale"), QStringLiteral("moedadinheiro"), QStringLiteral("CaixaLogado")},
         "Por favor, verifique os seguintes parâmetros no sistema\n\n- No Cadastro de Usuário, veja se existe o "
         "código do caixa cadastrado\n- No Cadastro de Parâmetros, veja se o campo de Conta de Vale está "
         "preenchido\n- No Cadastro de Parâmetros, veja se o campo de Moeda Dinheiro está preenchido",
         Icon::Information},
        {{QStringLiteral("OpConsultComissao")},
         {QStringLiteral("moedadinheiro"), QStringLiteral("contacomissao"), QStringLiteral("CaixaLogado")},
         "Por favor, verifique os seguintes parâmetros:\n\n- Código da Conta de Comissão no Cadastro de "
         "Parâmetros\n- Código do Código da Moeda Dinheiro no Cadastro de Parâmetros\n- Código do seu Caixa no "
         "Cadastro de Usuário",
         Icon::Information},
        {{QStringLiteral("OpControleCartoes")},
         {QStringLiteral("contaadmcartao"), QStringLiteral("bancorecebimentocartao"), QStringLiteral("moedadinheiro")},
         "Por favor verifique os seguintes parâmetros:\n\n- Conta da Taxa Administrativa do Cartão de Crédito\n- "
         "Código da Moeda Dinheiro\n- Código do Banco da Baixa do Cartão de Crédito",
         Icon::Information},
    };
    return lista;
}
} // namespace

bool verificaAntesDeAbrir(const QString& acao, QWidget* parent)
{
    // Every entry naming the action is checked, in list order. In this table each action appears
    // in exactly one entry.
    for (const Verificacao& v : verificacoes()) {
        if (!v.acoes.contains(acao))
            continue;
        // read anew: another workstation may have changed the parameters
        const QVariantMap p = db::row(QStringLiteral("select * from cadparametos"));
        for (const QString& nome : v.parametros) {
            // CaixaLogado is not a column. It is replaced by the session's cash desk, which the
            // login fills from the user's row. A column missing from the row gives an invalid
            // QVariant and so fails the check.
            const QVariant valor = nome == QLatin1String("CaixaLogado") ? QVariant(sessao().CaixaLogado) : p.value(nome);
            // Only NULL and empty text fail. A stored 0 becomes "0" and passes.
            if (valor.isNull() || valor.toString().isEmpty()) {
                // The message is a narrow literal, so it is decoded as UTF-8 to keep its accented
                // letters.
                Dialogs::instance().message(parent, QString::fromUtf8(v.mensagem), QStringLiteral("Atenção"), v.icone);
                return false;
            }
        }
    }
    return true;
}

} // namespace shell
