// The link to the server drops at the worst moments of each write: before
// COMMIT reaches the server, after the server answered COMMIT, and after it
// answered the operation's own write. Whatever the moment, an operation that
// reports success has its work in the database exactly once, and one that
// cannot know says so.
#include "fixtures.h"
#include "people/clientes.h"
#include "sales/faturamento.h"
#include "sales/parcelamento.h"
#include "sales/recebimento.h"
#include "sales/vendas.h"
#include "stock/produtos.h"
#include "support/faultproxy.h"
#include "support/testdb.h"

#include "db/database.h"
#include "db/error.h"
#include "db/sql.h"

#include <QtTest>
#include <functional>

using namespace fixture;
using testsupport::FaultProxy;

namespace {

const sales::Operador kCaixa{QStringLiteral("5"), QStringLiteral("CAIXA")};
const QString kDireta = QStringLiteral("direta");

// Reads on a link of its own, never through the proxy.
int contaDireto(const QString& sql, const QVariantList& params = {})
{
    return db::scalar(sql, params, kDireta).toInt();
}

struct Caso {
    // prepares rows, returns whatever the operation and its check need
    std::function<QVariantList()> prepara;
    // runs the operation; returns the key of what it wrote
    std::function<QVariant(const QVariantList&)> opera;
    // how many times the work is in the database (must be 1 after success)
    std::function<int(const QVariantList&, const QVariant&)> vezes;
    QString escrita;  // the operation's own write statement
};

QHash<QString, Caso> casos()
{
    QHash<QString, Caso> c;
    c.insert(QStringLiteral("faturar"),
             {[] {
                  const qlonglong cli = cliente(QStringLiteral("MARIA"));
                  const int prod = produto(QStringLiteral("S"), QStringLiteral("10"));
                  const qlonglong ped = pedido(cli, QStringLiteral("30.00"));
                  item(ped, cli, prod, QStringLiteral("2"));
                  return QVariantList{ped, prod};
              },
              [](const QVariantList& v) {
                  return QVariant(sales::faturaPedido(v.at(0).toLongLong(), kCaixa) == sales::Faturamento::Faturado);
              },
              [](const QVariantList& v, const QVariant&) {
                  const int titulos = contaDireto(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=?"), {v.at(0)});
                  const int baixas = contaDireto(QStringLiteral("SELECT COUNT(*) FROM extratoitens WHERE numped=?"), {v.at(0)});
                  const int vendidos = 10 - contaDireto(QStringLiteral("SELECT CAST(qtestoque AS SIGNED) FROM cadprod WHERE codprod=?"), {v.at(1)});
                  return (titulos == baixas && 2 * titulos == vendidos) ? titulos : -1;
              },
              QStringLiteral("INSERT INTO contasreceber")});
    c.insert(QStringLiteral("receber"),
             {[] {
                  const int cheque = moeda(QStringLiteral("CHEQUE"), QStringLiteral("CH"));
                  const qlonglong cli = cliente(QStringLiteral("MARIA"));
                  const qlonglong ped = pedido(cli, QStringLiteral("250.00"));
                  return QVariantList{parcela(ped, cli, cheque, QStringLiteral("250.00"), QDate::currentDate())};
              },
              [](const QVariantList& v) {
                  return QVariant(sales::quitaTitulo(v.at(0).toLongLong(), QStringLiteral("1"), kCaixa)
                                  == sales::Baixa::Baixada);
              },
              [](const QVariantList& v, const QVariant&) {
                  return contaDireto(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE codrec=? AND dtquitacao IS NOT NULL"),
                                     {v.at(0)});
              },
              QStringLiteral("UPDATE contasreceber")});
    c.insert(QStringLiteral("concluir plano"),
             {[] {
                  const qlonglong cli = cliente(QStringLiteral("MARIA"));
                  const qlonglong ped = pedido(cli, QStringLiteral("100.00"));
                  const qlonglong codrec = pendente(ped, cli, QStringLiteral("100.00"));
                  sales::adicionaParcela(ped, 10000, 1, QDate(2025, 1, 10), 1, 6000);
                  sales::adicionaParcela(ped, 10000, 2, QDate(2025, 2, 10), 1, 4000);
                  return QVariantList{ped, cli, codrec};
              },
              [](const QVariantList& v) {
                  return QVariant(sales::concluiParcelamento(v.at(0).toLongLong(), v.at(1).toLongLong(),
                                                             {v.at(2).toLongLong()}, kCaixa)
                                  == sales::Conclusao::Concluida);
              },
              [](const QVariantList& v, const QVariant&) {
                  const int parcelas = contaDireto(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND parcela>0"), {v.at(0)});
                  const int pendentes = contaDireto(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE codrec=?"), {v.at(2)});
                  if (parcelas == 2 && pendentes == 0)
                      return 1;
                  return parcelas == 0 && pendentes == 1 ? 0 : -1;
              },
              QStringLiteral("INSERT INTO contasreceber")});
    c.insert(QStringLiteral("gravar cliente"),
             {[] { return QVariantList{}; },
              [](const QVariantList&) {
                  people::Cliente cli;
                  cli.cliente = QStringLiteral("JOSE DA PERDA");
                  return QVariant(people::gravaCliente(cli));
              },
              [](const QVariantList&, const QVariant& codigo) {
                  const int n = contaDireto(QStringLiteral("SELECT COUNT(*) FROM cadcliente WHERE cliente='JOSE DA PERDA'"));
                  if (codigo.isValid() && contaDireto(QStringLiteral("SELECT COUNT(*) FROM cadcliente WHERE codcli=? "
                                                                     "AND cliente='JOSE DA PERDA'"), {codigo}) != 1)
                      return -1;  // the code returned names no such client
                  return n;
              },
              QStringLiteral("INSERT INTO cadcliente")});
    c.insert(QStringLiteral("gravar produto"),
             {[] { return QVariantList{}; },
              [](const QVariantList&) {
                  stock::Produto p;
                  p.descricao = QStringLiteral("FONTE DA PERDA");
                  p.revenda = QStringLiteral("S");
                  p.coddepto = QStringLiteral("1");
                  p.codfornec = QStringLiteral("1");
                  return QVariant(stock::gravaProduto(p));
              },
              [](const QVariantList&, const QVariant& codigo) {
                  const int n = contaDireto(QStringLiteral("SELECT COUNT(*) FROM cadprod WHERE descricao='FONTE DA PERDA'"));
                  if (codigo.isValid() && contaDireto(QStringLiteral("SELECT COUNT(*) FROM cadprod WHERE codprod=? "
                                                                     "AND descricao='FONTE DA PERDA'"), {codigo}) != 1)
                      return -1;
                  return n;
              },
              QStringLiteral("INSERT INTO cadprod")});
    c.insert(QStringLiteral("novo pedido de venda"),
             {[] { return QVariantList{}; },
              [](const QVariantList&) { return QVariant(sales::novoPedidoVenda(kCaixa)); },
              [](const QVariantList&, const QVariant& numped) {
                  const int n = contaDireto(QStringLiteral("SELECT COUNT(*) FROM pedido"));
                  if (numped.isValid() && contaDireto(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped=?"), {numped}) != 1)
                      return -1;
                  return n;
              },
              QStringLiteral("INSERT INTO pedido")});
    return c;
}

} // namespace

class TestPerdaConexao : public QObject {
    Q_OBJECT

    std::unique_ptr<FaultProxy> m_proxy;
    QString m_banco;

    void abrePeloProxy()
    {
        db::ConnectionSettings s = testsupport::serverSettings(m_banco);
        s.host = QStringLiteral("127.0.0.1");
        s.port = m_proxy->porta();
        s.compress = false;  // the proxy reads the plain protocol
        QString erro;
        QVERIFY2(db::Database::open(s, &erro), qPrintable(erro));
    }

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("perdaconexao"));
        m_banco = QStringLiteral("morvek_perdaconexao");
        const db::ConnectionSettings direto = testsupport::serverSettings(m_banco);
        m_proxy = std::make_unique<FaultProxy>(direto.host, quint16(direto.port));
        QString erro;
        QVERIFY2(db::Database::open(direto, &erro, kDireta), qPrintable(erro));
        abrePeloProxy();
    }
    void init()
    {
        m_proxy->desarma();
        m_proxy->fechaPorta(false);
        testsupport::resetDatabase();
    }
    void cleanupTestCase()
    {
        db::Database::close(kDireta);
        testsupport::tearDownDatabase();
        m_proxy.reset();
    }

    void quedaNuncaDaFalsoSucessoNemGravaDuasVezes_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("trecho");  // empty: the operation's own write
        QTest::addColumn<int>("momento");
        const auto antes = int(FaultProxy::Momento::Antes);
        const auto depois = int(FaultProxy::Momento::DepoisDaResposta);
        for (const QString& op : casos().keys()) {
            QTest::newRow(qPrintable(op + QStringLiteral(": antes do COMMIT"))) << op << QStringLiteral("COMMIT") << antes;
            QTest::newRow(qPrintable(op + QStringLiteral(": resposta do COMMIT perdida"))) << op << QStringLiteral("COMMIT") << depois;
            QTest::newRow(qPrintable(op + QStringLiteral(": resposta da gravação perdida"))) << op << QString() << depois;
        }
    }

    void quedaNuncaDaFalsoSucessoNemGravaDuasVezes()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, trecho);
        QFETCH(int, momento);
        const Caso caso = casos().value(operacao);
        const QVariantList dados = caso.prepara();
        m_proxy->arma(trecho.isEmpty() ? caso.escrita : trecho, FaultProxy::Momento(momento));
        QVariant resultado;
        try {
            resultado = caso.opera(dados);
        } catch (const db::Error& e) {
            QFAIL(qPrintable(QStringLiteral("a queda com reconexão possível não devia falhar: ") + e.message()));
        }
        QVERIFY2(m_proxy->disparou(), "the link was not dropped");
        QVERIFY(resultado.isValid() && resultado.toBool());
        QCOMPARE(caso.vezes(dados, resultado), 1);
    }

    // The answer to COMMIT is lost and the server cannot be reached again: the
    // operation cannot know, and says so instead of reporting success.
    void semVoltaOResultadoIncertoEhDito_data()
    {
        QTest::addColumn<QString>("operacao");
        for (const QString& op : casos().keys())
            QTest::newRow(qPrintable(op)) << op;
    }

    void semVoltaOResultadoIncertoEhDito()
    {
        QFETCH(QString, operacao);
        const Caso caso = casos().value(operacao);
        const QVariantList dados = caso.prepara();
        m_proxy->arma(QStringLiteral("COMMIT"), FaultProxy::Momento::DepoisDaResposta);
        m_proxy->fechaPorta(true);
        bool incerto = false;
        try {
            caso.opera(dados);
        } catch (const db::Error& e) {
            incerto = e.isOutcomeUnknown();
            QCOMPARE(e.message(), db::kMsgResultadoIncerto);
        }
        QVERIFY(incerto);
        m_proxy->fechaPorta(false);
        // the server did keep it, once
        QCOMPARE(caso.vezes(dados, QVariant()), 1);
        abrePeloProxy();
    }
};

QTEST_MAIN(TestPerdaConexao)
#include "test_perdaconexao.moc"
