#pragma once
// Several cash desks at once: each desk is a process of the test executable
// with its own connection, as at a real shop. The desks are started, wait
// until every one is connected, then work the same keys together.
#include "db/database.h"
#include "db/sql.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace caixas {

inline QString& banco()
{
    static QString nome;
    return nome;
}

// Sets up the test database and remembers its name for the desks.
inline void preparaBanco(const QString& nome)
{
    testsupport::setUpDatabase(nome);
    banco() = QStringLiteral("morvek_") + nome;
}

using Trabalho = std::function<bool(const QString& operacao, const QString& chave)>;

// Desk side: argv = exe --caixa <database> <operation> <desk number> <key,key,...>.
// Prints how many keys this desk got done.
inline int caixa(int argc, char** argv, const Trabalho& faz)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString erro;
    if (!db::Database::open(testsupport::serverSettings(args.at(2)), &erro)) {
        QTextStream(stderr) << erro << '\n';
        return 2;
    }
    QStringList chaves = args.at(5).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Desks walk the keys in step, half of them from the other end: they
    // meet on the same key at the same moment, where a missing guard shows.
    if (args.at(4).toInt() % 2 == 1)
        std::reverse(chaves.begin(), chaves.end());
    QTextStream out(stdout);
    out << "pronto\n";
    out.flush();
    QTextStream in(stdin);
    in.readLine(); // the start signal
    int feitos = 0;
    try {
        for (const QString& chave : std::as_const(chaves))
            if (faz(args.at(3), chave))
                ++feitos;
    } catch (const db::Error& e) {
        QTextStream(stderr) << e.message() << '\n';
        return 3;
    }
    out << feitos << '\n';
    return 0;
}

struct Desfecho {
    int feitos = 0;        // keys done by all desks together
    int falhas = 0;        // desks that ended with an error
    QStringList erros;
};

// Test side: runs the desks and waits for all of them.
inline Desfecho corrida(const QString& operacao, const QStringList& chaves, int quantas)
{
    std::vector<std::unique_ptr<QProcess>> desks;
    for (int i = 0; i < quantas; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--caixa"), banco(), operacao, QString::number(i), chaves.join(QLatin1Char(','))});
        desks.push_back(std::move(p));
    }
    for (auto& p : desks) {
        while (!p->canReadLine() && p->state() != QProcess::NotRunning)
            p->waitForReadyRead(10000);
        p->readLine();
    }
    // Written out to every desk before waiting on any: QProcess only sends
    // buffered input when asked to.
    for (auto& p : desks)
        p->write("vai\n");
    for (auto& p : desks)
        p->waitForBytesWritten(5000);
    Desfecho d;
    for (auto& p : desks) {
        p->waitForFinished(60000);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            ++d.falhas;
            d.erros << QString::fromUtf8(p->readAllStandardError());
            continue;
        }
        d.feitos += QString::fromUtf8(p->readAllStandardOutput()).trimmed().toInt();
    }
    return d;
}

// One desk started on its own; the caller releases it with "vai\n".
inline std::unique_ptr<QProcess> abreCaixa(const QString& operacao, const QString& chave)
{
    auto p = std::make_unique<QProcess>();
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--caixa"), banco(), operacao, QStringLiteral("0"), chave});
    while (!p->canReadLine() && p->state() != QProcess::NotRunning)
        p->waitForReadyRead(10000);
    p->readLine();
    return p;
}

} // namespace caixas

// main(): a desk when started with --caixa, the test otherwise.
#define CAIXAS_MAIN(TestObject, trabalho)                                                                              \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (argc > 1 && qstrcmp(argv[1], "--caixa") == 0)                                                              \
            return caixas::caixa(argc, argv, trabalho);                                                                \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
