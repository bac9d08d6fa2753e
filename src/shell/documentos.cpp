/*
 * Checks CPF and CNPJ numbers by their two mod-11 check digits, and state codes against a fixed
 * list. verifica keeps only the digits and sorts out empty and wrong-length input first. It then
 * recomputes the first check digit from the leading digits, and the second from those digits plus
 * the computed first, and compares both with the last two digits typed.
 */
#include "documentos.h"

namespace shell {

namespace {
QList<int> digitos(const QString& texto)
{
    QList<int> d;
    for (QChar c : texto)
        if (c.isDigit())
            d << c.digitValue();
    return d;
}

// Only as many leading digits as there are weights take part. A remainder of 0 or 1 gives r of 11
// or 10, which folds to 0. For example, soma 100 gives 100 % 11 = 1, so r = 10 and the digit is 0.
int digitoVerificador(const QList<int>& d, const QList<int>& pesos)
{
    int soma = 0;
    for (int i = 0; i < pesos.size(); ++i)
        soma += d[i] * pesos[i];
    const int r = 11 - soma % 11;
    return r >= 10 ? 0 : r;
}

Documento verifica(const QString& texto, int tamanho, const QList<int>& pesos1, const QList<int>& pesos2)
{
    const QList<int> d = digitos(texto);
    if (d.isEmpty())
        return Documento::Vazio;
    if (d.size() != tamanho)
        return Documento::Incompleto;
    const int p = digitoVerificador(d, pesos1);
    // The second weighting includes the first check digit as computed, not as typed.
    QList<int> comPrimeiro = d.mid(0, tamanho - 2);
    comPrimeiro << p;
    const int s = digitoVerificador(comPrimeiro, pesos2);
    return p == d[tamanho - 2] && s == d[tamanho - 1] ? Documento::Valido : Documento::Invalido;
}
} // namespace

Documento verificaCpf(const QString& texto)
{
    return verifica(texto, 11, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

Documento verificaCnpj(const QString& texto)
{
    return verifica(texto, 14, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

const QStringList& ufs()
{
    static const QStringList lista{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    return lista;
}

bool ufValida(const QString& uf)
{
    // The comparison ignores case, so "sp" passes, but surrounding spaces are not trimmed, so "
    // SP" fails.
    return ufs().contains(uf.toUpper());
}

} // namespace shell
