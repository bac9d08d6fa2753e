#include "conferenciacaixa.h"

#include "dinheiro.h"
#include "reports/formatacao.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "shell/helpers.h"

namespace sales {

namespace {
const QString kMascara = QStringLiteral("##,##0.00");
constexpr int kPrimeiroDetalhe = 7;
constexpr int kUltimoDetalhe = 63;
constexpr int kUltimaColuna = 96;

void cabecalhoColunas(reports::MatrixPrinter& p)
{
    p.print(5, 1, QStringLiteral("OS"));
    p.print(5, 14, QStringLiteral("Cliente"));
    p.print(5, 60, QStringLiteral("Parc"));
    p.print(5, 65, QStringLiteral("Moeda"));
    p.print(5, 80, QStringLiteral("Vencimento"));
    p.print(5, 93, QStringLiteral("Valor"));
    p.print(6, 1, shell::LinhaTracejada());
}
} // namespace

void imprimeConferencia(reports::MatrixPrinter& p, const QList<QVariantMap>& analiticos,
                        const QList<QVariantMap>& sinteticos, qint64 totalCentavos, const QString& usuario,
                        const QDateTime& emitido)
{
    const QString emissao = QStringLiteral("Emitido em: ") + emitido.date().toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" às ") + emitido.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" por: ") + usuario;
    const auto conexao = QObject::connect(&p, &reports::MatrixPrinter::newPageEvent, &p, [&p, emissao](int) {
        p.print(2, 46, QStringLiteral("Relação de Simples Conferência do Caixa"));
        p.print(3, 46, emissao);
        p.print(4, 1, shell::LinhaTracejada());
    });
    if (!p.open()) {
        QObject::disconnect(conexao);
        return;
    }
    cabecalhoColunas(p);
    int linha = kPrimeiroDetalhe;
    for (const QVariantMap& r : analiticos) {
        p.print(linha, 1, r.value(QStringLiteral("numped")).toString());
        p.print(linha, 14, r.value(QStringLiteral("cliente")).toString());
        p.print(linha, 60, r.value(QStringLiteral("parcela")).toString());
        p.print(linha, 65, r.value(QStringLiteral("moeda")).toString());
        p.print(linha, 80, reports::dataBR(r.value(QStringLiteral("dtvencimento")).toDate()));
        // Right-aligned on the last column: a masked amount at column 90 would run
        // past column 96 and lose its cents.
        p.printRight(linha, kUltimaColuna, reports::formatMask(kMascara, reports::Decimal::fromVariant(r.value(QStringLiteral("vlliq")))));
        ++linha;
        if (linha > kUltimoDetalhe) {
            p.newPage();
            cabecalhoColunas(p);
            linha = kPrimeiroDetalhe;
        }
    }
    p.print(linha, 1, shell::LinhaTracejada());
    p.print(++linha, 1, QStringLiteral("Resumo"));
    for (const QVariantMap& r : sinteticos) {
        ++linha;
        p.print(linha, 1, r.value(QStringLiteral("moeda")).toString());
        p.printNumber(linha, 20, kMascara, reports::Decimal::fromVariant(r.value(QStringLiteral("total"))));
    }
    linha += 3;
    p.print(linha, 1, QStringLiteral("Total Geral"));
    p.printNumber(linha, 20, kMascara, reports::Decimal::fromCents(totalCentavos));
    QObject::disconnect(conexao);
    p.close();
}

} // namespace sales
