#pragma once
#include "fixed.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class QIODevice;

// The supplier's electronic invoice (NF-e) as its XML file carries it.
namespace stock {

struct ItemNFe {
    int nItem = 0;
    QString cProd, cEAN, cEANTrib, xProd, ncm, cest, uCom, uTrib;
    int cfop = 0;
    Fixed qCom, qTrib;       // four decimals, as the layout allows
    Fixed vUnCom;            // rounded to four decimals, for the screen
    QString vUnComExato;     // machine text with up to ten decimals, as written
    Fixed vProd, vDesc, vFrete;
    Fixed pICMS, pIPI, vIPI, vBCIPI;
};

// An instalment of the invoice (cobr/dup).
struct DuplicataNFe {
    QString numero;
    QDate vencimento;
    Fixed valor;
};

struct NFe {
    QString cnpjEmitente;  // digits
    QString nomeEmitente;
    // the rest of emit, as the file has it (CEP and phone as digits)
    QString fantasiaEmitente, ieEmitente, logradouroEmitente, numeroEmitente, complementoEmitente, bairroEmitente,
        municipioEmitente, ufEmitente, cepEmitente, foneEmitente;
    QString cnpjDestinatario;  // digits; empty when the recipient is a person (CPF)
    QString cpfDestinatario;
    int numero = 0;
    QString serie;
    QDate emissao;
    Fixed vBC, vICMS, vIPI, vNF;
    QList<ItemNFe> itens;
    QList<DuplicataNFe> duplicatas;
};

// No NF-e comes near these: larger or deeper files are refused unread.
constexpr qint64 kTamanhoMaximoNFe = 16 * 1024 * 1024;
constexpr int kProfundidadeMaximaNFe = 64;

struct LeituraNFe {
    std::optional<NFe> nota;
    QString erro;  // the message for the user when nota is empty
};

// Reads an NF-e (nfeProc or a bare NFe) with Qt's stream reader. External
// entities are never fetched and a file with a DTD is refused.
LeituraNFe leNFe(QIODevice* origem, const QString& nomeArquivo);
LeituraNFe leNFe(const QString& caminho);

} // namespace stock
