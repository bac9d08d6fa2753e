#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace reports {
class MatrixPrinter;
}

namespace finance {

struct Boleto {
    QDate dtvencimento, dtfaturamento;
    std::optional<qlonglong> numped;
    qint64 valor = 0;  // cents
    QString cliente, cpf, cnpj, endereco, bairro, cidade, uf, cep;
};

// The simple bank collection form on pre-printed stationery (24 lines of 80
// columns). No field runs into the next one: a long order number moves "DM"
// right, the amount in words goes on to the next line, the client's lines are
// cut at the edge of the form, the name first so that the documents stay.
void imprimeBoleto(reports::MatrixPrinter& printer, const Boleto& b);

} // namespace finance
