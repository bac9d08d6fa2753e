/*
 * Reads, lists and saves rows of cadfunc for the employee window; nothing here deletes.
 * gravaFuncionario checks the name and refuses only a CPF that verificaCpf finds Invalido. It then
 * checks each field's width and inserts or updates depending on whether codfunc is 0. Unlike the
 * client save, it runs its statement without a db::transaction.
 */
#include "funcionarios.h"
#include "valores.h"

#include "db/sql.h"
#include "shell/documentos.h"

namespace people {

QList<QVariantMap> listaFuncionarios(const QString& inicio, int limite)
{
    // Columns for the list grid. Ordering by nome and then codfunc keeps employees with the same
    // name in a fixed order.
    return db::rows(QStringLiteral("SELECT codfunc, nome, endereco, bairro, cidade, cep, cpf, identidade, ctps, pis, "
                                   "titulo, reservista, sro, dtnascimento, dtadmissao, dtdemissao, sexo, funcao, "
                                   "dtcadastro FROM cadfunc WHERE nome LIKE ? ORDER BY nome, codfunc LIMIT ?"),
                    {db::likePrefix(inicio), limite});
}

std::optional<Funcionario> lerFuncionario(int codfunc)
{
    const QVariantMap r = db::row(QStringLiteral("SELECT * FROM cadfunc WHERE codfunc = ?"), {codfunc});
    if (r.isEmpty())
        return std::nullopt;
    // Reads a text column by name through textoDe. Dates are read with toDate, so a null column
    // becomes an invalid QDate.
    auto t = [&](const char* c) { return textoDe(r.value(QLatin1String(c))); };
    Funcionario f;
    f.codfunc = codfunc;
    f.nome = t("nome");
    f.endereco = t("endereco");
    f.bairro = t("bairro");
    f.cidade = t("cidade");
    f.cep = t("cep");
    f.cpf = t("cpf");
    f.identidade = t("identidade");
    f.ctps = t("ctps");
    f.pis = t("pis");
    f.titulo = t("titulo");
    f.reservista = t("reservista");
    f.sro = t("sro");
    f.dtnascimento = r.value(QStringLiteral("dtnascimento")).toDate();
    f.dtadmissao = r.value(QStringLiteral("dtadmissao")).toDate();
    f.dtdemissao = r.value(QStringLiteral("dtdemissao")).toDate();
    f.dtcadastro = r.value(QStringLiteral("dtcadastro")).toDate();
    f.funcao = t("funcao");
    f.sexo = t("sexo");
    f.recebecomissao = t("recebecomissao");
    return f;
}

int gravaFuncionario(const Funcionario& f)
{
    if (f.nome.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Informe o nome do funcionário."), QStringLiteral("Atenção"), shell::Icon::Warning,
                     QStringLiteral("edtNome"));
    // as for clients, a document typed in part is left for later; a wrong one is refused
    if (shell::verificaCpf(f.cpf) == shell::Documento::Invalido)
        throw Recusa(QStringLiteral("CPF incorreto, por favor, verifique os valores digitados."), QStringLiteral("Atenção"),
                     shell::Icon::Error, QStringLiteral("edtCpf"));
    // Width limits per column of cadfunc, each with the label the refusal shows.
    confereTamanho(f.nome, 50, QStringLiteral("Nome:"));
    confereTamanho(f.endereco, 50, QStringLiteral("Endereço:"));
    confereTamanho(f.bairro, 30, QStringLiteral("Bairro:"));
    confereTamanho(f.cidade, 30, QStringLiteral("Cidade:"));
    confereTamanho(f.cep, 11, QStringLiteral("Cep:"));
    confereTamanho(f.cpf, 15, QStringLiteral("CPF:"));
    confereTamanho(f.identidade, 30, QStringLiteral("Identidade:"));
    confereTamanho(f.ctps, 30, QStringLiteral("CTPS:"));
    confereTamanho(f.pis, 20, QStringLiteral("PIS:"));
    confereTamanho(f.titulo, 30, QStringLiteral("Título Eleitor:"));
    confereTamanho(f.reservista, 20, QStringLiteral("Reservista:"));
    confereTamanho(f.sro, 10, QStringLiteral("SRO:"));
    confereTamanho(f.funcao, 50, QStringLiteral("Função:"));

    // 18 values in the same order as the columns of both statements. The insert adds
    // comissaoespecial 0 and dtcadastro today, and the update never writes dtcadastro or
    // comissaoespecial.
    QVariantList valores{texto(f.nome), texto(f.endereco), texto(f.bairro), texto(f.cidade), texto(f.cep),
                         texto(f.cpf), texto(f.identidade), texto(f.ctps), texto(f.pis), texto(f.titulo),
                         texto(f.reservista), texto(f.sro), data(f.dtnascimento), data(f.dtadmissao),
                         data(f.dtdemissao), texto(f.funcao), texto(f.sexo), texto(f.recebecomissao)};
    // Code 0 means a new employee: the key from the insert, cast to int, is returned.
    if (f.codfunc == 0)
        return int(db::insert(QStringLiteral("INSERT INTO cadfunc (nome, endereco, bairro, cidade, cep, cpf, identidade, "
                                             "ctps, pis, titulo, reservista, sro, dtnascimento, dtadmissao, dtdemissao, "
                                             "funcao, sexo, recebecomissao, comissaoespecial, dtcadastro) "
                                             "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?, 0, CURRENT_DATE)"),
                              valores));
    // The code goes last, for the WHERE of the update.
    valores << f.codfunc;
    // No row updated means the employee was deleted after it was opened. This Recusa carries no
    // field, so mostraRecusa only shows the message.
    if (db::execute(QStringLiteral("UPDATE cadfunc SET nome=?, endereco=?, bairro=?, cidade=?, cep=?, cpf=?, "
                                   "identidade=?, ctps=?, pis=?, titulo=?, reservista=?, sro=?, dtnascimento=?, "
                                   "dtadmissao=?, dtdemissao=?, funcao=?, sexo=?, recebecomissao=? WHERE codfunc=?"),
                    valores)
        == 0)
        throw Recusa(QStringLiteral("Esse funcionário foi excluído por outro usuário; as alterações não foram gravadas."));
    return f.codfunc;
}

} // namespace people
