/*
 * Dialog that dumps the database into a dated folder under a chosen root, and restores a chosen
 * dump file. The root comes from a per-user QSettings value, or from a path derived from the
 * startup configuration when none is saved; mudaPasta applies it and warns when it shares a disk
 * with the server's data folder. A backup runs as a Backup object that reports progress and
 * completion by signals, ending in terminou; a restore runs synchronously inside
 * btnRestaurarClick. m_backup and m_restaurando mark the busy state: both block starting another
 * job and closing the window, and ocupado switches the controls to match.
 */
#include "tfrmbackup.h"

#include "dialogs.h"
#include "startup.h"

#include "db/database.h"
#include "db/sql.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace shell {

namespace {

// The folder chosen on this workstation (a USB disk here, a share there): a per-user setting.
const QString kChavePasta = QStringLiteral("backup/pasta");
// Serves as both the organization and the application name of the QSettings store.
const QString kOrganizacao = QStringLiteral("morvek");

} // namespace

TfrmBackup::TfrmBackup(QWidget* parent) : TfrmModelo(parent)
{
    setWindowTitle(QStringLiteral("Backup do Sistema"));
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    barra()->addWidget(btnSair);
    barra()->addStretch(1);

    auto* linhaPasta = new QHBoxLayout;
    linhaPasta->addWidget(new QLabel(QStringLiteral("Pasta dos backups:"), Panel2));
    edtPasta = new QLineEdit(Panel2);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    linhaPasta->addWidget(edtPasta, 1);
    btnPasta = new QPushButton(QStringLiteral("Escolher..."), Panel2);
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    linhaPasta->addWidget(btnPasta);
    area()->addLayout(linhaPasta);
    lblAviso = new QLabel(Panel2);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblAviso->hide();
    area()->addWidget(lblAviso);

    auto* linhaGuardar = new QHBoxLayout;
    linhaGuardar->addWidget(new QLabel(QStringLiteral("Guardar os últimos"), Panel2));
    spnGuardar = new QSpinBox(Panel2);
    spnGuardar->setObjectName(QStringLiteral("spnGuardar"));
    spnGuardar->setRange(0, 999);
    spnGuardar->setSpecialValueText(QStringLiteral("todos os"));
    linhaGuardar->addWidget(spnGuardar);
    linhaGuardar->addWidget(new QLabel(QStringLiteral("backups"), Panel2));
    linhaGuardar->addStretch(1);
    area()->addLayout(linhaGuardar);

    auto* botoes = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Backup"), Panel2);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setMinimumHeight(40);
    botoes->addWidget(Button2);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), Panel2);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setMinimumHeight(40);
    btnCancelar->setEnabled(false);
    botoes->addWidget(btnCancelar);
    btnRestaurar = new QPushButton(QStringLiteral("Restaurar"), Panel2);
    btnRestaurar->setObjectName(QStringLiteral("btnRestaurar"));
    btnRestaurar->setMinimumHeight(40);
    botoes->addWidget(btnRestaurar);
    area()->addLayout(botoes);

    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 0); // the dump's size is not known beforehand: a busy bar and the bytes written
    Gauge1->hide();
    area()->addWidget(Gauge1);
    lblSituacao = new QLabel(Panel2);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblSituacao->setWordWrap(true);
    area()->addWidget(lblSituacao);
    area()->addStretch(1);

    // Reads the kept-backups count and the server's local data folder before mudaPasta below,
    // which needs m_pastaDados for its same-disk warning.
    executa([this] {
        spnGuardar->setValue(
            db::scalar(QStringLiteral("SELECT backupsguardados FROM cadparametos ORDER BY id LIMIT 1")).toInt());
        m_pastaDados = pastaDadosServidorLocal(db::Database::currentHost(), db::Database::kMain);
    });
    const QString escolhida = QSettings(kOrganizacao, kOrganizacao).value(kChavePasta).toString();
    // An empty setting means none was saved yet; the default is shown but not stored, since guarda
    // is false.
    mudaPasta(escolhida.isEmpty() ? raizBackup(arquivosConfiguracao(StartupPaths::forApplication())) : escolhida, false);
    connect(edtPasta, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus merely leaves the box; comparing the cleaned path
        // with raiz avoids storing and re-checking an unchanged folder. cleanPath turns the native
        // separators shown in the box back into the form raiz holds.
        if (QDir::cleanPath(edtPasta->text().trimmed()) != raiz)
            mudaPasta(edtPasta->text().trimmed(), true);
    });
    connect(btnPasta, &QPushButton::clicked, this, &TfrmBackup::btnPastaClick);
    connect(Button2, &QPushButton::clicked, this, &TfrmBackup::Button2Click);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmBackup::btnCancelarClick);
    connect(btnRestaurar, &QPushButton::clicked, this, &TfrmBackup::btnRestaurarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmBackup::btnSairClick);
    resize(620, 280);
}

// Sets the root, shows it, saves it per user when guarda is true, and refreshes the warning; an
// empty avisoMesmoDisco result hides the label.
void TfrmBackup::mudaPasta(const QString& pasta, bool guarda)
{
    raiz = QDir::cleanPath(pasta);
    edtPasta->setText(QDir::toNativeSeparators(raiz));
    if (guarda)
        QSettings(kOrganizacao, kOrganizacao).setValue(kChavePasta, raiz);
    const QString aviso = avisoMesmoDisco(raiz, m_pastaDados);
    lblAviso->setText(aviso);
    lblAviso->setVisible(!aviso.isEmpty());
    lblSituacao->setText(QStringLiteral("Pasta dos backups: %1").arg(QDir::toNativeSeparators(raiz)));
}

void TfrmBackup::btnPastaClick()
{
    const QString pasta = Dialogs::instance().folderName(this, QStringLiteral("Pasta dos backups"), raiz);
    if (!pasta.isEmpty())
        mudaPasta(pasta, true);
}

// While sim is true, disables everything that could start another job, change the folder or close
// the window. Cancelar is enabled only for a running backup, because a restore leaves m_backup
// null and btnCancelarClick acts only on m_backup.
void TfrmBackup::ocupado(bool sim)
{
    Button2->setEnabled(!sim);
    btnRestaurar->setEnabled(!sim);
    btnPasta->setEnabled(!sim);
    edtPasta->setEnabled(!sim);
    spnGuardar->setEnabled(!sim);
    btnSair->setEnabled(!sim);
    btnCancelar->setEnabled(sim && m_backup);
    Gauge1->setVisible(sim);
}

void TfrmBackup::Button2Click()
{
    // Ignored while a backup or a restore is in progress.
    if (m_backup || m_restaurando)
        return;
    // the warning label follows the folder typed or chosen; this one is this click's
    const QString pastaDia = pastaDoDia(raiz, QDate::currentDate());
    // Only the day's folder is checked. When it is missing, the user must confirm, and mkpath then
    // creates the path pastaFotosDocumentos returns, along with any missing parents.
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
    pedido.registro = registro;
    pedido.pastaDadosServidor = m_pastaDados;
    pedido.guardar = spnGuardar->value();
    // Saves the kept count to the parameters row and reads the photo folder before the job starts;
    // if executa reports failure, no backup is started.
    if (!executa([&] {
            db::execute(QStringLiteral("UPDATE cadparametos SET backupsguardados=? ORDER BY id LIMIT 1"), {pedido.guardar});
            pedido.pastaFotos = db::scalar(QStringLiteral("SELECT fotos FROM cadparametos ORDER BY id LIMIT 1")).toString();
        }))
        return;
    // The Backup is parented to the dialog and held through m_backup until terminou releases it.
    m_backup = new Backup(pedido, this);
    connect(m_backup, &Backup::progresso, this, [this](qint64 bytes) {
        lblSituacao->setText(QStringLiteral("Gravando o backup: %1").arg(QLocale(QLocale::Portuguese, QLocale::Brazil).formattedDataSize(bytes)));
    });
    connect(m_backup, &Backup::concluido, this, &TfrmBackup::terminou);
    // A restore leaves the bar at 0..1000; a backup goes back to the busy form.
    Gauge1->setRange(0, 0);
    ocupado(true);
    lblSituacao->setText(QStringLiteral("Iniciando o backup..."));
    m_backup->inicia();
}

void TfrmBackup::btnCancelarClick()
{
    if (m_backup)
        m_backup->cancela();
}

void TfrmBackup::terminou(bool ok)
{
    // m_backup is cleared before ocupado(false) and the messages, so the dialog counts as idle
    // again (Sair and closing work) while they show. The object is deleted later because terminou
    // runs from its own concluido signal.
    Backup* b = m_backup;
    m_backup = nullptr;
    ocupado(false);
    if (ok) {
        lblSituacao->setText(QStringLiteral("Backup gravado em %1").arg(QDir::toNativeSeparators(b->arquivo())));
        // Warnings from a successful backup are shown in a separate message before the success
        // one.
        if (!b->avisos().isEmpty())
            mensagem(this, b->avisos().join(QLatin1Char('\n')), QStringLiteral("Atenção"), Icon::Warning);
        mensagem(this, QStringLiteral("Processo concluído com sucesso!"), QStringLiteral("Informação"), Icon::Information);
    } else if (b->cancelado()) {
        lblSituacao->setText(b->erro());
        mensagem(this, b->erro(), QStringLiteral("Atenção"), Icon::Warning);
    } else {
        lblSituacao->setText(QStringLiteral("O backup falhou."));
        mensagem(this, QStringLiteral("O backup não foi feito:\n\n%1").arg(b->erro()), QStringLiteral("Atenção"), Icon::Error);
    }
    b->deleteLater();
}

void TfrmBackup::btnRestaurarClick()
{
    if (m_backup || m_restaurando)
        return;
    // Only .sql.gz and .sql files are offered, starting in the backup root; an empty name means
    // the dialog was cancelled.
    const QString arquivo = Dialogs::instance().openFileName(this, QStringLiteral("Restaurar backup"), raiz,
                                                             QStringLiteral("Backups do Morvek (*.sql.gz *.sql)"));
    if (arquivo.isEmpty())
        return;
    PedidoRestauracao p;
    p.destino = db::Database::settings();
    p.destino.host = db::Database::currentHost();
    p.arquivo = arquivo;
    p.substituir = true;
    p.ferramenta = ferramentaRestauracao;
    p.registro = registro;
    p.sessoesProprias = db::Database::sessionIds();
    if (!pergunta(this,
                  QStringLiteral("Restaurar o backup \"%1\"?\n\n"
                                 "Ele é carregado e conferido num banco provisório; só então substitui o banco \"%2\". "
                                 "As tabelas atuais ficam guardadas no banco \"%3\" até que sejam apagadas.\n\n"
                                 "Todas as outras estações precisam estar com o Morvek fechado.")
                      .arg(QDir::toNativeSeparators(arquivo), p.destino.database, bancoAnterior(p.destino.database, p.momento)),
                  QStringLiteral("Atenção"), Icon::Warning, false))
        return;
    // restaura calls this while it reads. The bar switches to 0..1000 to show tenths of a percent,
    // e.g. 250 of 1000 bytes gives 250. processEvents excludes user input, so the window repaints
    // but no click reaches it during the synchronous call.
    p.progresso = [this](qint64 lidos, qint64 total) {
        Gauge1->setRange(0, 1000);
        Gauge1->setValue(total > 0 ? int(lidos * 1000 / total) : 0);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The restore runs on this thread: m_restaurando blocks closing and new jobs, and the extra
    // processEvents paints the status text before restaura starts.
    m_restaurando = true;
    ocupado(true);
    lblSituacao->setText(QStringLiteral("Carregando o backup num banco provisório..."));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString anterior;
    QString erro;
    // Only db::Error is caught; whether its message is empty decides between the failure report
    // and the success report.
    try {
        anterior = restaura(p);
    } catch (const db::Error& e) {
        erro = e.message();
    }
    m_restaurando = false;
    ocupado(false);
    if (!erro.isEmpty()) {
        lblSituacao->setText(QStringLiteral("A restauração falhou; o banco de dados não foi alterado."));
        mensagem(this, QStringLiteral("A restauração falhou:\n\n%1").arg(erro), QStringLiteral("Atenção"), Icon::Error);
        return;
    }
    lblSituacao->setText(QStringLiteral("Backup restaurado."));
    QString texto = QStringLiteral("Backup restaurado no banco \"%1\".").arg(p.destino.database);
    // When restaura's result is not empty, it names the database that holds the previous tables.
    if (!anterior.isEmpty())
        texto += QStringLiteral("\n\nAs tabelas anteriores estão guardadas no banco \"%1\"; apague-o quando não "
                                "precisar mais delas.")
                     .arg(anterior);
    texto += QStringLiteral("\n\nFeche o Morvek e abra-o de novo antes de continuar.");
    mensagem(this, texto, QStringLiteral("Informação"), Icon::Information);
}

void TfrmBackup::btnSairClick()
{
    // Sair does nothing while a job runs, the same as reject below.
    if (!m_backup && !m_restaurando)
        QDialog::reject();
}

void TfrmBackup::reject()
{
    // closing while the dump runs would leave it half done: "Cancelar" stops it
    if (!m_backup && !m_restaurando)
        QDialog::reject();
}

} // namespace shell
