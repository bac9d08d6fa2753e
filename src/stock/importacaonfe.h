#pragma once
#include "entradamercadorias.h"
#include "nfexml.h"

#include <QList>
#include <QString>
#include <optional>

// What an NF-e file becomes in the goods entry window: the header values, the
// lines matched to products and those left for the clerk to pick or skip.
// Nothing is written here.
namespace stock {

struct ImportacaoNFe {
    QString erro;  // refused: the message, and nothing else is filled
    qlonglong codfornec = 0;  // 0: the issuer is no registered supplier
    // The issuer as the supplier registry would keep it, when it is not registered.
    std::optional<Fornecedor> fornecedorNovo;
    int numnota = 0;
    QString serie;
    QDate dtemissao;
    int cfop = 0;
    Fixed bsicms, vlicms, bsipi, vlipi, vltotalnf;
    struct Linha {
        ItemNFe nfe;
        int codprod = 0;  // 0: no product answers to the line
        QString descricao;
    };
    QList<Linha> linhas;  // in the invoice's order
    int semProduto() const;
};

// The entry's CFOP for the supplier's exit CFOP (5102 -> 1102, 6102 -> 2102, 7102 -> 3102).
int cfopDeEntrada(int cfopSaida);

// The line of the entry for an NF-e line and the product chosen for it.
ItemEntrada itemDaNota(const ItemNFe& item, int codprod, const QString& descricao);

// Checks the recipient against the company's CNPJ, finds the supplier by its
// CNPJ (or prepares it from the issuer's data) and each line's product by the
// supplier's code or the bar code.
ImportacaoNFe preparaImportacao(const NFe& nota);

// The issuer's registry row: texts cut to the registry's columns, the CNPJ and
// CEP punctuated as the supplier window keeps them, the phone as digits.
Fornecedor fornecedorDaNota(const NFe& nota);
QString cnpjFormatado(const QString& digitos);

} // namespace stock
