#pragma once
#include "listagens/periodo.h"
#include "listagens/tabela.h"

// Sales analyses over billed orders (lines of orders billed in the period) and over
// receivables by billing date. Read only.
namespace listagens {

enum class OrdemABC { Quantidade, Valor };

// Ranked largest first by the chosen measure, with the cumulative share of that measure
// ("percacum", 2 decimals) and its class ("classe": A up to 80 %, B up to 95 %, C the rest;
// the first row is always A).
Tabela abcProdutos(const Periodo& p, OrdemABC ordem);
Tabela abcClientes(const Periodo& p, OrdemABC ordem); // Quantidade: number of orders

// Sales by product, client and salesperson. Lines without a salesperson, product or client
// are kept under an empty name, so that every tab sums to the same total.
Tabela vendasPorProduto(const Periodo& p);
Tabela vendasPorCliente(const Periodo& p);
Tabela vendasPorFuncionario(const Periodo& p);
reports::Decimal totalVendas(const Periodo& p);

// Commission of the lines sold in the period, paid or not, per salesperson.
Tabela comissaoPorFuncionario(const Periodo& p);

// Receivables by the payment form chosen in the plan; "qtvendas" is the number of titles.
Tabela vendasPorTipoPagamento(const Periodo& p);
// Receivables booked to a management account, per billing date.
Tabela vendasPorDia(const Periodo& p);

} // namespace listagens
