#include "tfrmbackup.h"

#include "dialogs.h"
#include "startup.h"

#include "db/database.h"
#include "db/sql.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

TfrmBackup::TfrmBackup(QWidget* parent) : TfrmModelo(parent)
{
    setWindowTitle(QStringLiteral("Backup do Sistema"));
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    barra()->addWidget(btnSair);
    barra()->addStretch(1);
    Button2 = new QPushButton(QStringLiteral("Backup"), Panel2);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setMinimumHeight(40);
    area()->addWidget(Button2);
    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 0); // the dump's size is not known beforehand: a busy bar and the bytes written
    Gauge1->hide();
    area()->addWidget(Gauge1);
    lblSituacao = new QLabel(Panel2);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    area()->addWidget(lblSituacao);
    area()->addStretch(1);
    raiz = raizBackup(arquivosConfiguracao(StartupPaths::forApplication()));
    lblSituacao->setText(QStringLiteral("Pasta dos backups: %1").arg(QDir::toNativeSeparators(raiz)));
    connect(Button2, &QPushButton::clicked, this, &TfrmBackup::Button2Click);
    connect(btnSair, &QPushButton::clicked, this, &TfrmBackup::btnSairClick);
    resize(480, 200);
}

void TfrmBackup::Button2Click()
{
    if (m_backup)
        return;
    const QString pastaDia = pastaDoDia(raiz, QDate::currentDate());
    if (!QDir(pastaDia).exists()) {
        if (!pergunta(this, QStringLiteral("Não existe o diretório deseja criar?"), QStringLiteral("Atenção"))) {
            mensagem(this, QStringLiteral("Processo de cópia cancelada."), QStringLiteral("Atenção"), Icon::Warning);
            return;
        }
        if (!QDir().mkpath(pastaFotosDocumentos(pastaDia))) {
            mensagem(this, QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(QDir::toNativeSeparators(pastaDia)),
                     QStringLiteral("Atenção"), Icon::Error);
            return;
        }
    }
    PedidoBackup pedido;
    pedido.conexao = db::Database::settings();
    pedido.conexao.host = db::Database::currentHost(); // the server this workstation works on
    pedido.pastaDia = pastaDia;
    pedido.ferramenta = ferramenta;
    if (!executa([&] {
            pedido.pastaFotos = db::scalar(QStringLiteral("SELECT fotos FROM cadparametos ORDER BY id LIMIT 1")).toString();
        }))
        return;
    m_backup = new Backup(pedido, this);
    connect(m_backup, &Backup::progresso, this, [this](qint64 bytes) {
        lblSituacao->setText(QStringLiteral("Gravando o backup: %1").arg(QLocale(QLocale::Portuguese, QLocale::Brazil).formattedDataSize(bytes)));
    });
    connect(m_backup, &Backup::concluido, this, &TfrmBackup::terminou);
    Button2->setEnabled(false);
    btnSair->setEnabled(false);
    Gauge1->show();
    lblSituacao->setText(QStringLiteral("Iniciando o backup..."));
    m_backup->inicia();
}

void TfrmBackup::terminou(bool ok)
{
    Backup* b = m_backup;
    m_backup = nullptr;
    Gauge1->hide();
    Button2->setEnabled(true);
    btnSair->setEnabled(true);
    if (ok) {
        lblSituacao->setText(QStringLiteral("Backup gravado em %1").arg(QDir::toNativeSeparators(b->arquivo())));
        if (!b->avisos().isEmpty())
            mensagem(this, b->avisos().join(QLatin1Char('\n')), QStringLiteral("Atenção"), Icon::Warning);
        mensagem(this, QStringLiteral("Processo concluído com sucesso!"), QStringLiteral("Informação"), Icon::Information);
    } else {
        lblSituacao->setText(QStringLiteral("O backup falhou."));
        mensagem(this, QStringLiteral("O backup não foi feito:\n\n%1").arg(b->erro()), QStringLiteral("Atenção"), Icon::Error);
    }
    b->deleteLater();
}

void TfrmBackup::btnSairClick()
{
    if (!m_backup)
        QDialog::reject();
}

void TfrmBackup::reject()
{
    // closing while the dump runs would leave it half done
    if (!m_backup)
        QDialog::reject();
}

} // namespace shell
