// The billing race: several desks bill the same open orders at once, each
// through its own server (one per node of a cluster, or all on one server).
// What it reports is throughput: orders billed per second of the race.
#include "corrida.h"

#include "loja.h"

#include "db/database.h"
#include "db/error.h"
#include "db/sql.h"
#include "sales/faturamento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <memory>

namespace bench {

namespace {

const sales::Operador kCaixa{QStringLiteral("1"), QStringLiteral("BANCADA")};

// The password goes to the desks through the environment, never on a command line.
const char* const kSenha = "MORVEK_BENCH_CORRIDA_SENHA";

// Desk i talks to host i (round the list) first, the others after it.
QStringList hostsDoCaixa(const QStringList& hosts, int caixa)
{
    QStringList h;
    for (int k = 0; k < hosts.size(); ++k)
        h << hosts.at((caixa + k) % hosts.size());
    return h;
}

// One desk's order: ascending, descending, then shuffled, so the desks collide.
QStringList ordemDoCaixa(const QList<qlonglong>& pedidos, int caixa)
{
    QStringList k;
    for (qlonglong p : pedidos)
        k << QString::number(p);
    if (caixa % 3 == 1)
        std::reverse(k.begin(), k.end());
    else if (caixa % 3 == 2)
        std::shuffle(k.begin(), k.end(), *QRandomGenerator::global());
    return k;
}

int contagem(const QString& sql, const QVariantList& params)
{
    return db::scalar(sql, params).toInt();
}

} // namespace

QString corrida(const CorridaOpcoes& o, const db::ConnectionSettings& base)
{
    const Loja loja = leLoja();
    const QList<int> pecas = loja.pecas.mid(0, std::max(1, o.linhas));
    QList<qlonglong> pedidos;
    for (int i = 0; i < o.pedidos; ++i) {
        pedidos << novoPedido(loja, pecas, true, loja.codfunc);
        // an OS is billed once its repair is finished
        db::execute(QStringLiteral("UPDATE pedido SET status='R' WHERE numped=?"), {pedidos.last()});
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSenha), base.password);
    std::vector<std::unique_ptr<QProcess>> caixas;
    for (int i = 0; i < o.caixas; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("corrida-caixa"), base.user, base.database,
                  hostsDoCaixa(o.hosts, i).join(QLatin1Char(',')), ordemDoCaixa(pedidos, i).join(QLatin1Char(','))});
        // each desk is connected and has seen every order before the start
        while (!p->canReadLine() && p->state() != QProcess::NotRunning)
            p->waitForReadyRead(30000);
        if (p->readLine().trimmed() != "pronto")
            throw db::Error(QStringLiteral("caixa %1 não conectou: %2").arg(i).arg(QString::fromUtf8(p->readAllStandardError())));
        caixas.push_back(std::move(p));
    }

    QElapsedTimer relogio;
    relogio.start();
    for (auto& p : caixas) {
        p->write("vai\n");
        p->waitForBytesWritten(5000);
    }
    int ok = 0, ja = 0, falhas = 0;
    for (auto& p : caixas) {
        p->waitForFinished(-1);
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            if (l.startsWith("ok "))
                ++ok;
            else if (l.startsWith("ja "))
                ++ja;
            else if (l.startsWith("falha "))
                ++falhas;
        }
    }
    const double segundos = relogio.nsecsElapsed() / 1e9;

    // Every order billed once, one title each, whatever the desks said.
    const QVariantList acima{loja.ultimoPedido};
    const int faturados = contagem(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped>? AND dtfatura IS NOT NULL"), acima);
    const int titulos = contagem(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped>?"), acima);
    limpa(loja);

    QString r;
    QTextStream t(&r);
    t << o.caixas << " caixas em " << o.hosts.size() << (o.hosts.size() == 1 ? " servidor" : " servidores") << ", "
      << o.pedidos << " pedidos de " << pecas.size() << " itens: " << QString::number(segundos, 'f', 2) << " s, "
      << QString::number(o.pedidos / segundos, 'f', 1) << " pedidos/s; " << ok << " faturados pelos caixas, " << ja
      << " já faturados por outro, " << falhas << " falhas; no banco " << faturados << " faturados, " << titulos
      << " títulos";
    if (ok != o.pedidos || faturados != o.pedidos || titulos != o.pedidos)
        t << " — DIVERGÊNCIA";
    return r;
}

// Desk side: corrida-caixa USER DATABASE HOSTS KEYS (after the program's name).
int caixaDaCorrida(const QStringList& argv)
{
    const QStringList args = argv.mid(1);
    if (args.size() < 4)
        return 2;
    db::ConnectionSettings s;
    s.user = args.at(0);
    s.database = args.at(1);
    s.password = qEnvironmentVariable(kSenha);
    QStringList hosts = args.at(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString primeiro = hosts.takeFirst();
    s.host = primeiro.section(QLatin1Char(':'), 0, 0);
    s.port = primeiro.section(QLatin1Char(':'), 1, 1).toInt();
    s.alternateHosts = hosts;
    s.compress = false;
    s.connectTimeout = 5;
    QString erro;
    QTextStream out(stdout), err(stderr);
    if (!db::Database::open(s, &erro)) {
        err << erro << Qt::endl;
        return 2;
    }
    const QStringList chaves = args.at(3).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // On a cluster the orders were written through another node: wait until
    // this one has applied them, so the race starts with the same data everywhere.
    try {
        db::exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        (void)db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped >= ?"), {chaves.value(0)});
        db::exec(QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
    } catch (const db::Error&) {
        // a server without Galera has nothing to wait for
    }
    out << "pronto" << Qt::endl;
    QTextStream(stdin).readLine();
    for (const QString& k : chaves) {
        QString r = QStringLiteral("falha");
        for (int tentativa = 0; tentativa < 5 && r == QLatin1String("falha"); ++tentativa) {
            try {
                r = sales::faturaPedido(k.toLongLong(), kCaixa) == sales::Faturamento::Faturado ? QStringLiteral("ok")
                                                                                               : QStringLiteral("ja");
            } catch (const db::Error& e) {
                err << k << ": " << e.message() << Qt::endl;
                QThread::msleep(100);
            }
        }
        out << r << ' ' << k << Qt::endl;
    }
    db::Database::close();
    return 0;
}

} // namespace bench
