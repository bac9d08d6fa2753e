/*
 * Converts the typed amount to cents, wraps the amount in words into lines that fit the box and
 * prints the stand-alone receipt. The letterhead comes from a newPageEvent handler that captures
 * locals by reference, so it is connected before open() and disconnected on every return path.
 */
#include "reciboavulso.h"

#include "db/entrada.h"
#include "reports/formatacao.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"

#include <QRegularExpression>

namespace sales {

// Any refusal from db::decimalDigitado, an empty machine form or a negative one yields nullopt;
// only text that passes all three reaches Decimal::fromText for the cents.
std::optional<qint64> valorRecibo(const QString& texto)
{
    QString t = texto.trimmed();
    // the field's own display form, left once more without being cleared
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    QString maquina;
    try {
        maquina = db::decimalDigitado(t, db::kValor, QStringLiteral("Valor"));
    } catch (const db::Recusa&) {
        return std::nullopt;
    }
    if (maquina.isEmpty() || maquina.startsWith(u'-'))
        return std::nullopt;
    return reports::Decimal::fromText(maquina)->cents();
}

// Greedy fill against kLarguraExtenso (78): with a 70-character line a 7-character word still fits
// (70 + 1 + 7 = 78), an 8-character one starts a new line. A single word longer than 78 stays
// whole on its own line, and empty text gives one empty line, never an empty list.
QStringList linhasDoExtenso(const QString& texto)
{
    QStringList linhas;
    QString linha;
    for (const QString& palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
        if (!linha.isEmpty() && linha.size() + 1 + palavra.size() > kLarguraExtenso) {
            linhas << linha;
            linha.clear();
        }
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + palavra;
    }
    linhas << linha;
    return linhas;
}

void imprimeReciboAvulso(reports::MatrixPrinter& p, const DadosRecibo& d, const QVariantMap& e, const QString& usuario,
                         const QDate& hoje)
{
    auto emp = [&](const char* k) { return e.value(QLatin1String(k)).toString(); };
    reports::MatrixStyle titulo;
    titulo.bold = true;
    titulo.pitch = reports::Pitch::Expanded;
    const auto conexao = QObject::connect(&p, &reports::MatrixPrinter::newPageEvent, &p, [&](int) {
        p.print(1, 1, QString(80, u'='));
        p.print(2, 40, emp("fantasia"), titulo);
        p.print(3, 5, QStringLiteral("CNPJ: ") + emp("cnpj") + QStringLiteral(" INSCRIÇÃO ESTADUAL: ") + emp("ie"));
        p.print(4, 20, QStringLiteral("TELEFONE: ") + emp("telefone") + QStringLiteral("  FAX: ") + emp("fax"));
        // Starting at column 10, 70 characters end at column 79, inside the 80-column line.
        p.print(5, 10, emp("mensagem").left(70));
        p.print(6, 1, QString(80, u'='));
        p.print(7, 40, QStringLiteral("R E C I B O "));
        p.print(8, 1, QString(80, u'-'));
    });
    if (!p.open()) {
        QObject::disconnect(conexao);
        return;
    }
    p.print(9, 1, QStringLiteral("RECEBEMOS DO(A) SR(A): "));
    p.print(10, 1, d.cliente);
    p.print(12, 1, QStringLiteral("ENDEREÇO:              "));
    p.print(13, 1, d.endereco + QStringLiteral(" - ") + d.bairro);
    p.print(14, 1, d.cidade + QStringLiteral(" - ") + d.uf);
    // The words of a large amount take more than one line inside the box: the
    // box grows and what follows moves down (the page has room for two more lines).
    const QStringList extenso = linhasDoExtenso(QStringLiteral("(") + d.extenso + QStringLiteral(")"));
    // One line of words gives 0; two give 1, so the box ends on row 21, the signature line moves
    // to row 31 and the user name to row 32.
    const int desvio = int(extenso.size()) - 1;
    p.box(17, 1, 20 + desvio, 80);
    p.print(18, 2, QStringLiteral("A IMPORTÂNCIA DE: ") + d.valor);
    for (int i = 0; i < extenso.size(); ++i)
        p.print(19 + i, 2, extenso.at(i));
    p.print(23 + desvio, 1, QStringLiteral("REFERENTE A:"));
    p.print(24 + desvio, 1, d.referencia);
    p.print(27 + desvio, 1, emp("cidade") + QStringLiteral(", ") + reports::dataBR(hoje));
    p.print(30 + desvio, 1, QStringLiteral("ASSINATURA DO EMITENTE: _____________________________"));
    p.print(31 + desvio, 30, usuario);
    QObject::disconnect(conexao);
    p.close();
}

} // namespace sales
