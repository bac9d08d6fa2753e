/*
 * Computes the product cost sheet in Fixed amounts. The purchase side gives the cost. Five
 * sale-side charges are then added one at a time to form the zero-profit price. Last, the profit
 * and margin are found against the sale price and against the lowest price. calculaCusto reads and
 * updates the MemoriaCusto passed in, so an empty rate field brings back the last rate and value.
 * The other functions read, list and write cadprod rows; the write is guarded against values
 * changed since they were read.
 */
#include "calculocustos.h"

#include "db/sql.h"

namespace stock {

namespace {

// Zero and negative inputs become Fixed(), so a negative typed rate or price counts as none.
Fixed positivo(const Fixed& v)
{
    return v.isPositive() ? v : Fixed();
}

// Cost side (purchase taxes and credits): credits lower the cost, IPI and freight raise it.
void ladoDaCompra(const PlanilhaCusto& p, ResultadoCusto& r)
{
    r.pcompra = positivo(p.pcompra);
    r.perccredicms = positivo(p.perccredicms);
    r.perccredpiscofins = positivo(p.perccredpiscofins);
    r.percipi = positivo(p.percipi);
    r.vlcredicms = Fixed::percent(r.perccredicms, r.pcompra);
    r.vlcredpiscofins = Fixed::percent(r.perccredpiscofins, r.pcompra);
    r.vlipi = Fixed::percent(r.percipi, r.pcompra);
    // The freight credit is taken only when there is freight. Without freight, a typed credit rate
    // is dropped along with it.
    if (p.vlfrete.isPositive()) {
        r.vlfrete = p.vlfrete;
        r.percredicmsfrete = positivo(p.percredicmsfrete);
        r.vlcredicmsfrete = Fixed::percent(r.percredicmsfrete, r.vlfrete);
    } else {
        r.vlfrete = r.percredicmsfrete = r.vlcredicmsfrete = Fixed();
    }
    // Reading percent(rate, base) as rate percent of base: purchase 100, ICMS credit 12%,
    // PIS/COFINS credit 9.25%, IPI 10% and freight 5 with 12% credit give 100 - (12 + 9.25 + 0.60)
    // + (10 + 5) = 93.15.
    r.pcusto = r.pcompra - (r.vlcredicms + r.vlcredpiscofins + r.vlcredicmsfrete) + (r.vlipi + r.vlfrete);
}

void precoLucroZero(ResultadoCusto& r)
{
    r.lucrozero = r.pcusto + r.vldebicms + r.vldebpiscofins + r.vliss + r.vlcustooperacional + r.vlcomissao;
}

} // namespace

ResultadoCusto calculaCusto(const PlanilhaCusto& p, MemoriaCusto& m)
{
    ResultadoCusto r;
    ladoDaCompra(p, r);
    // lucrozero starts at the cost. precoLucroZero recomputes it after each charge, so with no
    // sale price each later charge is taken on a base that already holds the earlier ones.
    r.lucrozero = r.pcusto;
    r.punit = positivo(p.punit);
    // without a sale price the taxes are taken on the zero-profit price reached so far
    auto base = [&] { return r.punit.isPositive() ? r.punit : r.lucrozero; };
    // When the field is empty, the remembered rate and value come back as they were, even if the
    // base has changed since. Remembered values are written only when a typed positive rate is
    // computed (pode true) or a typed non-positive rate clears them. A typed rate whose
    // computation must wait leaves the memory untouched.
    auto taxa = [&](MemoriaCusto::Taxa t, const Fixed& digitada, bool pode, Fixed& rate, Fixed& valor) {
        if (p.taxaVazia[t]) {
            rate = m.taxa[t];
            valor = m.valor[t];
        } else if (!digitada.isPositive()) {
            // a typed 0 is a rate of 0, and is what an empty field shows from now on
            rate = valor = m.taxa[t] = m.valor[t] = Fixed();
        } else if (pode) {
            rate = digitada;
            // base() is evaluated at this call, so the order of the calls below decides what each
            // charge is taken on.
            valor = Fixed::percent(digitada, base());
            m.taxa[t] = rate;
            m.valor[t] = valor;
        } else {
            // the ICMS debit waits for a sale price
            rate = digitada;
            valor = Fixed();
        }
        precoLucroZero(r);
    };
    // The ICMS debit is computed only when there is a sale price, and then every charge is taken
    // on punit. Without one, its typed rate is shown with a zero value.
    taxa(MemoriaCusto::DebIcms, p.percdebicms, r.punit.isPositive(), r.percdebicms, r.vldebicms);
    taxa(MemoriaCusto::DebPisCofins, p.percdebpiscofins, true, r.percdebpiscofins, r.vldebpiscofins);
    taxa(MemoriaCusto::Iss, p.iss, true, r.iss, r.vliss);
    taxa(MemoriaCusto::CustoOp, p.percustoop, true, r.percustoop, r.vlcustooperacional);
    taxa(MemoriaCusto::Comissao, p.percomis, true, r.percomis, r.vlcomissao);
    r.vlmenorpreco = positivo(p.vlmenorpreco);

    const Fixed s = base();
    // With no sale price, s is lucrozero itself, so the profit is zero and perlucro keeps its
    // default.
    r.vllucro = s - r.lucrozero;
    // margin on the sale price, not mark-up on the cost
    if (s.isPositive())
        r.perlucro = Fixed::div(Fixed::mul(r.vllucro, Fixed::fromInt(100)), s, 2);
    // Without a lowest price the difference is minus lucrozero, and its percentage keeps its
    // default.
    r.vllucromenpreco = r.vlmenorpreco - r.lucrozero;
    if (r.vlmenorpreco.isPositive())
        r.perclucromenorpreco = Fixed::div(Fixed::mul(r.vllucromenpreco, Fixed::fromInt(100)), r.vlmenorpreco, 2);
    return r;
}

const QStringList& colunasDoCusto()
{
    // The first 28 names match, index for index, the Fixed values gravaCusto writes. The last,
    // comissionado, is written separately. All 29 are used by the write guard.
    static const QStringList colunas{
        QStringLiteral("pcompra"),          QStringLiteral("perccredicms"),       QStringLiteral("vlcredicms"),
        QStringLiteral("perccredpiscofins"), QStringLiteral("vlcredpiscofins"),   QStringLiteral("percipi"),
        QStringLiteral("vlipi"),            QStringLiteral("vlfrete"),            QStringLiteral("percredicmsfrete"),
        QStringLiteral("vlcredicmsfrete"),  QStringLiteral("pcusto"),             QStringLiteral("lucrozero"),
        QStringLiteral("punit"),            QStringLiteral("percdebicms"),        QStringLiteral("vldebicms"),
        QStringLiteral("percdebpiscofins"), QStringLiteral("vldebpiscofins"),     QStringLiteral("iss"),
        QStringLiteral("vliss"),            QStringLiteral("percustoop"),         QStringLiteral("vlcustooperacional"),
        QStringLiteral("percomis"),         QStringLiteral("vlcomissao"),         QStringLiteral("vlmenorpreco"),
        QStringLiteral("vllucro"),          QStringLiteral("perlucro"),           QStringLiteral("vllucromenpreco"),
        QStringLiteral("perclucromenorpreco"), QStringLiteral("comissionado"),
    };
    return colunas;
}

QVariantMap lerProdutoCusto(int codprod)
{
    return db::row(QStringLiteral("SELECT * FROM cadprod WHERE codprod=?"), {codprod});
}

int primeiroProduto()
{
    // MIN over no rows is NULL, which toInt turns into 0.
    return db::scalar(QStringLiteral("SELECT MIN(codprod) FROM cadprod")).toInt();
}

QList<QVariantMap> listaCustos(const QString& texto)
{
    // Prefix match on the description, at most 2000 rows.
    return db::rows(QStringLiteral("SELECT codprod, descricao, revenda, qtestoque, pcompra, punit, percomis, percustoop, "
                                   "perlucro, vllucro FROM cadprod WHERE descricao LIKE ? ORDER BY descricao LIMIT 2000"),
                    {db::likePrefix(texto)});
}

GravacaoCusto gravaCusto(int codprod, const QVariantMap& lido, const ResultadoCusto& r, const QString& codUsuario,
                         const QString& usuario)
{
    const Fixed* valores[] = {&r.pcompra,       &r.perccredicms,     &r.vlcredicms,     &r.perccredpiscofins,
                              &r.vlcredpiscofins, &r.percipi,         &r.vlipi,          &r.vlfrete,
                              &r.percredicmsfrete, &r.vlcredicmsfrete, &r.pcusto,        &r.lucrozero,
                              &r.punit,         &r.percdebicms,      &r.vldebicms,      &r.percdebpiscofins,
                              &r.vldebpiscofins, &r.iss,             &r.vliss,          &r.percustoop,
                              &r.vlcustooperacional, &r.percomis,    &r.vlcomissao,     &r.vlmenorpreco,
                              &r.vllucro,       &r.perlucro,         &r.vllucromenpreco, &r.perclucromenorpreco};
    const QStringList& colunas = colunasDoCusto();
    QStringList sets;
    QVariantList params;
    // The loop runs over the 28 values, not the 29 columns, so comissionado is not set here.
    for (int i = 0; i < int(std::size(valores)); ++i) {
        sets << colunas.at(i) + QStringLiteral("=?");
        // Each amount is written as text with 4 decimals.
        params << valores[i]->text(4);
    }
    sets << QStringLiteral("comissionado=?") << QStringLiteral("usuariocusto=?") << QStringLiteral("loginusuariocusto=?")
         << QStringLiteral("dtultcusto=CURRENT_DATE");
    bool ok = false;
    const qlonglong cod = codUsuario.toLongLong(&ok);
    // A user code that is not a number is written as a typed NULL. The login is cut to 50
    // characters.
    params << r.comissionado() << (ok ? QVariant(cod) : QVariant(QMetaType::fromType<qlonglong>())) << usuario.left(50);
    // stock is never written here; the guard finds a sheet saved meanwhile by another desk
    QStringList guarda;
    params << codprod;
    // The parameters follow the placeholders: first the SET values, then codprod, then one read
    // value per guarded column. <=> is MySQL's NULL-safe equality, so a column read as NULL still
    // matches NULL.
    for (const QString& c : colunas) {
        guarda << c + QStringLiteral(" <=> ?");
        params << lido.value(c);
    }
    const int n = db::execute(QStringLiteral("UPDATE cadprod SET ") + sets.join(QStringLiteral(", "))
                                  + QStringLiteral(" WHERE codprod=? AND ") + guarda.join(QStringLiteral(" AND ")),
                              params);
    // Any count other than one, including a product deleted meanwhile, is reported as changed at
    // another station.
    return n == 1 ? GravacaoCusto::Gravada : GravacaoCusto::AlteradoEmOutraEstacao;
}

} // namespace stock
