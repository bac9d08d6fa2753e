#include "consulta.h"

#include "db/sql.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace listagens {

namespace {

std::atomic<int> g_sequencia{0};
thread_local QList<Comando>* g_gravados = nullptr;

struct Estado {
    std::atomic<bool> cancelada{false};
    std::atomic<qulonglong> idConexao{0};
    QList<Linha> linhas;
    std::exception_ptr erro;
};

// Stops the statement the worker's connection is running. The id is the server's own number.
void interrompe(qulonglong id)
{
    if (id == 0)
        return;
    try {
        db::exec(QStringLiteral("KILL QUERY %1").arg(id));
    } catch (const db::Error&) {
        // the statement ended meanwhile
    }
}

// Every row reads from the one result.
QList<Linha> leLinhas(const QString& sql, const QVariantList& params, const QString& conexao)
{
    const auto resultado = std::make_shared<const db::Table>(db::table(sql, params, conexao));
    QList<Linha> out;
    out.reserve(resultado->rowCount());
    for (qsizetype i = 0; i < resultado->rowCount(); ++i)
        out.emplaceBack(resultado, i);
    return out;
}

QList<Linha> executa(const QString& sql, const QVariantList& params)
{
    if (g_gravados)
        g_gravados->append({sql, params});
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread() || !db::Database::isOpen())
        return leLinhas(sql, params, db::Database::kMain); // no interface to keep alive (command line, bench)

    const db::ConnectionSettings cfg = db::Database::settings();
    const QString nome = QStringLiteral("listagem_%1").arg(++g_sequencia);
    auto estado = std::make_shared<Estado>();
    QThread* trabalho = QThread::create([estado, cfg, nome, sql, params] {
        try {
            QString erro;
            if (!db::Database::open(cfg, &erro, nome))
                throw db::Error(erro);
            estado->idConexao = db::scalar(QStringLiteral("SELECT CONNECTION_ID()"), {}, nome).toULongLong();
            if (!estado->cancelada)
                estado->linhas = leLinhas(sql, params, nome);
        } catch (...) {
            estado->erro = std::current_exception();
        }
        db::Database::close(nome);
    });

    // First a short wait that takes no input (a second click on "Pesquisar" waits its turn);
    // then the busy box, modal, whose "Cancelar" stops the statement.
    QEventLoop espera;
    QObject::connect(trabalho, &QThread::finished, &espera, &QEventLoop::quit);
    QTimer::singleShot(kEsperaAntesDoAviso, &espera, &QEventLoop::quit);
    trabalho->start();
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    if (!trabalho->isFinished()) {
        QProgressDialog aviso(QStringLiteral("Consultando o banco de dados..."), QStringLiteral("Cancelar"), 0, 0,
                              QApplication::activeWindow());
        aviso.setObjectName(QStringLiteral("dlgAguarde"));
        aviso.setWindowTitle(QStringLiteral("Aguarde"));
        aviso.setWindowModality(Qt::ApplicationModal);
        aviso.setMinimumDuration(0);
        aviso.setAutoClose(false);
        aviso.setAutoReset(false);
        QEventLoop ate;
        QObject::connect(trabalho, &QThread::finished, &ate, &QEventLoop::quit);
        QObject::connect(&aviso, &QProgressDialog::canceled, &ate, [&] {
            estado->cancelada = true;
            interrompe(estado->idConexao);
            ate.quit();
        });
        aviso.show();
        if (!trabalho->isFinished())
            ate.exec();
    }

    if (estado->cancelada) {
        // the worker ends by itself once the server stops the statement; its rows are dropped
        QObject::connect(trabalho, &QThread::finished, trabalho, &QObject::deleteLater);
        throw Cancelada();
    }
    trabalho->wait();
    delete trabalho;
    if (estado->erro)
        std::rethrow_exception(estado->erro);
    return std::move(estado->linhas);
}

} // namespace

void gravaComandos(QList<Comando>* destino) { g_gravados = destino; }

QList<Linha> linhas(const QString& sql, const QVariantList& params) { return executa(sql, params); }

QVariant valor(const QString& sql, const QVariantList& params)
{
    const QList<Linha> r = executa(sql, params);
    if (r.isEmpty() || r.first().isEmpty())
        return {};
    return r.first().first();
}

} // namespace listagens
