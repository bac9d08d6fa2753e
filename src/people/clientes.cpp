/*
 * Backs the client window with reads, listings, saves and deletions of cadcliente, all through the
 * db helpers. gravaCliente first drops the document that does not fit the person type. It then
 * checks required fields and field sizes before opening a transaction, and inside it checks CPF
 * and CNPJ with locking reads before inserting or updating. The duplicate lookups all go through
 * outroCom, which the window also reaches without locks through clienteComCpf and clienteComCnpj.
 * Every refusal is a Recusa carrying the caption, icon and field the window should show.
 */
#include "clientes.h"
#include "valores.h"

#include "db/sql.h"
#include "shell/documentos.h"
#include "shell/helpers.h"

namespace people {

namespace {

// A subset of cadcliente's columns for the list grid; lerCliente reads the full row once a client
// is opened.
const QString kColunasLista = QStringLiteral(
    "codcli, cliente, endereco, bairro, cidade, cep, cpf, tel1, tel2, tel3, dtnascimento, uf, pai, mae");

// Finds the lowest-coded other client whose coluna equals the document either as typed or as its
// digits alone, since stored rows may hold either form. A document with no digits matches nothing
// and returns an empty map without running a query. With trava set, the row found is locked FOR
// UPDATE.
QVariantMap outroCom(const QString& coluna, const QString& documento, qlonglong exceto, bool trava)
{
    if (shell::SomenteNumeros(documento).isEmpty())
        return {};
    // the column name comes from this file only
    return db::row(QStringLiteral("SELECT codcli, cliente FROM cadcliente WHERE (%1 = ? OR %1 = ?) AND codcli <> ? "
                                  "ORDER BY codcli LIMIT 1%2")
                       .arg(coluna, trava ? QStringLiteral(" FOR UPDATE") : QString()),
                   {documento, shell::SomenteNumeros(documento), exceto});
}

// Document checks for saving. Any result of verificaCpf or verificaCnpj other than Valido or
// Invalido, such as a document typed only in part, passes with no duplicate lookup.
void confereDocumentos(const Cliente& c)
{
    const QString edtCpf = QStringLiteral("edtCpf"), edtCnpj = QStringLiteral("edtCnpj");
    const shell::Documento cpf = shell::verificaCpf(c.cpf);
    if (cpf == shell::Documento::Valido) {
        // c.codcli is excluded so that re-saving a stored client does not find its own row.
        const QVariantMap outro = outroCom(QStringLiteral("cpf"), c.cpf, c.codcli, true);
        if (!outro.isEmpty())
            throw Recusa(mensagemCpfDuplicado(outro), QStringLiteral("Atenção"), shell::Icon::Error, edtCpf);
    } else if (cpf == shell::Documento::Invalido) {
        throw Recusa(mensagemCpfInvalido(), QStringLiteral("Atenção"), shell::Icon::Error, edtCpf);
    }
    const shell::Documento cnpj = shell::verificaCnpj(c.cnpj);
    if (cnpj == shell::Documento::Valido) {
        if (!outroCom(QStringLiteral("cnpj"), c.cnpj, c.codcli, true).isEmpty())
            throw Recusa(mensagemCnpjDuplicado(), QStringLiteral("Atenção"), shell::Icon::Error, edtCnpj);
    } else if (cnpj == shell::Documento::Invalido) {
        throw Recusa(mensagemCnpjInvalido(), QStringLiteral("Atenção!"), shell::Icon::Error, edtCnpj);
    }
}

// What Salvar checks before anything is written, whatever field was left last.
void confereCampos(const Cliente& c)
{
    if (c.cliente.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Informe o nome do cliente."), QStringLiteral("Atenção"), shell::Icon::Warning,
                     QStringLiteral("edtCliente"));
    // A blank UF is allowed; only a typed one is checked against the known state codes.
    if (!c.uf.trimmed().isEmpty() && !shell::ufValida(c.uf))
        throw Recusa(mensagemUfInvalida(), QStringLiteral("Atenção"), shell::Icon::Error, QStringLiteral("edtUf"));
}

// Column widths of cadcliente as per-field limits, each with the label the refusal shows. The obs
// limit counts UTF-8 bytes, not characters: 40,000 accented letters of two bytes each make 80,000
// bytes and are refused.
void confereTamanhos(const Cliente& c)
{
    confereTamanho(c.cliente, 80, QStringLiteral("Nome:"));
    confereTamanho(c.endereco, 50, QStringLiteral("Endereço:"));
    confereTamanho(c.bairro, 30, QStringLiteral("Bairro:"));
    confereTamanho(c.cidade, 30, QStringLiteral("Cidade:"));
    confereTamanho(c.uf, 2, QStringLiteral("UF"));
    confereTamanho(c.cep, 15, QStringLiteral("CEP:"));
    confereTamanho(c.tel1, 15, QStringLiteral("Telefone 1:"));
    confereTamanho(c.tel2, 15, QStringLiteral("Telefone 2:"));
    confereTamanho(c.tel3, 15, QStringLiteral("Telefone 3:"));
    confereTamanho(c.cpf, 15, QStringLiteral("CPF:"));
    confereTamanho(c.cnpj, 20, QStringLiteral("CNPJ:"));
    confereTamanho(c.contato, 50, QStringLiteral("Contato:"));
    confereTamanho(c.telcontato, 20, QStringLiteral("Tel. Contato:"));
    // TEXT holds 65,535 bytes
    if (c.obs.toUtf8().size() > 65535)
        throw Recusa(QStringLiteral("O texto de \"Observações\" é longo demais para ser gravado. "
                                    "Por favor, resuma o texto."));
}

} // namespace

// filtro only picks which column the prefix is matched against. Rows are always ordered by name
// and then by code, and at most limite come back.
QList<QVariantMap> listaClientes(FiltroCliente filtro, const QString& inicio, int limite)
{
    const QString coluna = filtro == FiltroCliente::Cpf    ? QStringLiteral("cpf")
                           : filtro == FiltroCliente::Cnpj ? QStringLiteral("cnpj")
                                                           : QStringLiteral("cliente");
    // Both %1 and %2 come from this file's constants, never from typed text; the typed prefix goes
    // in as a bound parameter.
    return db::rows(QStringLiteral("SELECT %1 FROM cadcliente WHERE %2 LIKE ? ORDER BY cliente, codcli LIMIT ?")
                        .arg(kColunasLista, coluna),
                    {db::likePrefix(inicio), limite});
}

std::optional<Cliente> lerCliente(qlonglong codcli)
{
    const QVariantMap r = db::row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?"), {codcli});
    if (r.isEmpty())
        return std::nullopt;
    auto t = [&](const char* c) { return textoDe(r.value(QLatin1String(c))); };
    Cliente c;
    c.codcli = codcli;
    c.cliente = t("cliente");
    c.endereco = t("endereco");
    c.bairro = t("bairro");
    c.cidade = t("cidade");
    c.uf = t("uf");
    c.cep = t("cep");
    c.tel1 = t("tel1");
    c.tel2 = t("tel2");
    c.tel3 = t("tel3");
    // Dates go through QVariant::toDate, so a null column gives an invalid QDate.
    c.dtnascimento = r.value(QStringLiteral("dtnascimento")).toDate();
    c.dtcadastro = r.value(QStringLiteral("dtcadastro")).toDate();
    c.dtprimeiroservico = r.value(QStringLiteral("dtprimeiroservico")).toDate();
    c.dtultvisita = r.value(QStringLiteral("dtultvisita")).toDate();
    c.tipofj = t("tipofj");
    c.cpf = t("cpf");
    c.cnpj = t("cnpj");
    c.contato = t("contato");
    c.telcontato = t("telcontato");
    c.sexo = t("sexo");
    c.revenda = t("revenda");
    c.obs = t("obs");
    return c;
}

// Unlocked lookups for checks made while typing; a save repeats them with locks inside its
// transaction.
QVariantMap clienteComCpf(const QString& cpf, qlonglong exceto)
{
    return outroCom(QStringLiteral("cpf"), cpf, exceto, false);
}

QVariantMap clienteComCnpj(const QString& cnpj, qlonglong exceto)
{
    return outroCom(QStringLiteral("cnpj"), cnpj, exceto, false);
}

// Names the holder found by outroCom by code and name, for example "...no Cliente: 12 - NOME".
QString mensagemCpfDuplicado(const QVariantMap& outro)
{
    return QStringLiteral("Esse número de CPF já está cadastrado no Cliente: ") + outro.value(QStringLiteral("codcli")).toString()
        + QStringLiteral(" - ") + textoDe(outro.value(QStringLiteral("cliente")));
}

QString mensagemCnpjDuplicado()
{
    return QStringLiteral("Esse CNPJ informado já está cadastrado em algum cliente.");
}

QString mensagemCpfInvalido()
{
    return QStringLiteral("CPF incorreto, por favor, verifique os valores digitados.");
}

QString mensagemCnpjInvalido()
{
    return QStringLiteral("Por favor, verifique o CNPJ digitado.");
}

qlonglong gravaCliente(const Cliente& entrada)
{
    // Works on a copy so the caller's record keeps both documents. An empty or any other tipofj
    // keeps both.
    Cliente c = entrada;
    if (c.tipofj == QLatin1String("F"))
        c.cnpj.clear();
    else if (c.tipofj == QLatin1String("J"))
        c.cpf.clear();
    // These checks need no database, so they run before the transaction opens.
    confereCampos(c);
    confereTamanhos(c);

    qlonglong codcli = c.codcli;
    // The insert sets codcli inside the lambda; for an update it stays the code passed in.
    db::transaction([&] {
        // the locking reads in confereDocumentos keep another workstation from
        // storing the same document before this one commits
        confereDocumentos(c);
        // 18 values in the column order of both statements. The update appends codcli for its
        // WHERE, and the insert supplies dtcadastro itself as CURRENT_DATE.
        const QVariantList valores{texto(c.cliente), texto(c.endereco), texto(c.bairro), texto(c.cidade),
                                   texto(c.uf), texto(c.cep), texto(c.tel1), texto(c.tel2), texto(c.tel3),
                                   data(c.dtnascimento), texto(c.tipofj), texto(c.cpf), texto(c.cnpj),
                                   texto(c.contato), texto(c.telcontato), texto(c.sexo), texto(c.revenda),
                                   texto(c.obs)};
        if (c.codcli == 0) {
            codcli = db::insert(QStringLiteral(
                                    "INSERT INTO cadcliente (cliente, endereco, bairro, cidade, uf, cep, tel1, tel2, tel3, "
                                    "dtnascimento, tipofj, cpf, cnpj, contato, telcontato, sexo, revenda, obs, dtcadastro) "
                                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?, CURRENT_DATE)"),
                                valores);
            return;
        }
        QVariantList comChave = valores;
        comChave << c.codcli;
        const int n = db::execute(QStringLiteral(
                                      "UPDATE cadcliente SET cliente=?, endereco=?, bairro=?, cidade=?, uf=?, cep=?, "
                                      "tel1=?, tel2=?, tel3=?, dtnascimento=?, tipofj=?, cpf=?, cnpj=?, contato=?, "
                                      "telcontato=?, sexo=?, revenda=?, obs=? WHERE codcli=?"),
                                  comChave);
        // No row matched the key, meaning the client was deleted after it was opened.
        if (n == 0)
            throw Recusa(QStringLiteral("Esse cliente foi excluído por outro usuário; as alterações não foram gravadas."));
    });
    return codcli;
}

Exclusao excluiCliente(qlonglong codcli)
{
    Exclusao resultado = Exclusao::NaoEncontrado;
    db::transaction([&] {
        // a shared lock on the client's receivables index: no receivable can be
        // added for this client until the deletion commits
        if (db::scalar(QStringLiteral("SELECT 1 FROM contasreceber WHERE codcli = ? LIMIT 1 LOCK IN SHARE MODE"),
                       {codcli})
                .isValid()) {
            resultado = Exclusao::Recusado;
            return;
        }
        // A delete that touches no row means the client was already gone, which is reported as
        // NaoEncontrado rather than as an error.
        resultado = db::execute(QStringLiteral("DELETE FROM cadcliente WHERE codcli = ?"), {codcli}) > 0
                        ? Exclusao::Excluido
                        : Exclusao::NaoEncontrado;
    });
    return resultado;
}

} // namespace people
