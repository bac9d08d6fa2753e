#pragma once
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The follow-up list of service orders: the search, and how a row looks.
namespace os {

// One row of the follow-up list.
struct LinhaAcompanhamento {
    qlonglong numped = 0;
    qlonglong codcli = 0;
    QString cliente;
    QString funcfechaos;
    QDate dtfatura;
    QString funcreabreos;
    QString usuarioaguardaretirada;
    QString status;
    QDate dtprevisao;
    QString osgarantia;
    QString obsinterna;
    QString marca;
    QString modelo;
    QString placa;
};

// Where the next page of the list begins. The list is ordered by forecast date
// (newest first, missing dates last), then by client name; pages end on a whole day,
// so a page never splits the orders of one date.
struct PosicaoAcompanhamento {
    bool inicio = true;
    QDate antesDe; // next page: forecast before this date, or missing
};

struct PaginaAcompanhamento {
    QList<LinhaAcompanhamento> linhas;
    bool haMais = false;
    PosicaoAcompanhamento proxima;
};

constexpr int kPaginaAcompanhamento = 300;

// Service orders with a status whose client name, fantasy name, brand, model or
// serial number contains the text (bound, so a quote finds a quote). Bounded: at
// least `tamanho` rows when there are that many, completed to the end of the last day.
// A text is first looked for along the dates over at most `examinadas` rows, then
// through the clients' and devices' indexes (the same rows either way).
constexpr int kExaminadasAcompanhamento = 20000;
PaginaAcompanhamento procuraAcompanhamento(const QString& texto, const PosicaoAcompanhamento& posicao = {},
                                           int tamanho = kPaginaAcompanhamento,
                                           int examinadas = kExaminadasAcompanhamento);

// "QUANTIDADE 07"; "+" when more rows are still to be read.
QString textoQuantidade(int linhas, bool haMais);
// What the list says while it stops short of every row: that more exist and how to reach them.
QString textoMais(int linhas);

// Colours of a row that is not selected. `definida` false: no rule held, the cell
// keeps the column's own colours.
struct CoresLinhaOS {
    bool definida = false;
    QColor fundo;
    QColor texto;
    bool negrito = false;
};
CoresLinhaOS coresLinhaOS(const QString& status, const QString& osgarantia, const QDate& dtprevisao,
                          const QDate& dtfatura, const QDate& hoje);

// The "Situação:" sentence of a row; nullopt when no rule holds (the old text stays).
std::optional<QString> situacaoOS(const QString& status, const QDate& dtprevisao, const QDate& hoje);

} // namespace os
