/*
 * Gives the shared search window a title, a prompt and two columns (code and name) for banks and
 * cash accounts, then answers each typed text with a name-prefix query on cadbanco.
 */
#include "tfrmpesquisabanco.h"

#include "db/sql.h"
#include "people/recusa.h"

namespace finance {

TfrmPesquisaBanco::TfrmPesquisaBanco(QWidget* parent)
    : PesquisaBase(parent, QStringLiteral("Pesquisa de Banco"), QStringLiteral("Digite o nome do banco ou caixa:"),
                   {{QStringLiteral("codbanco"), QStringLiteral("Código")},
                    {QStringLiteral("banco"), QStringLiteral("Banco / Caixa")}})
{
    setObjectName(QStringLiteral("frmPesquisaBanco"));
    carregaInicial();
}

QList<QVariantMap> TfrmPesquisaBanco::busca(const QString& texto)
{
    // Ties on the name are ordered by code, so equal names keep a fixed order; LIMIT caps the list
    // at people::kLinhasLista rows.
    return db::rows(QStringLiteral("SELECT codbanco, banco FROM cadbanco WHERE banco LIKE ? ORDER BY banco, codbanco LIMIT ?"),
                    {db::likePrefix(texto), people::kLinhasLista});
}

} // namespace finance
