/*
 * Sets up a wizard with a start page whose radio choice leads to one of three paths: make this
 * computer the MariaDB server, connect to a server elsewhere, or restore a backup into a new
 * database. Each path's page does its work in validatePage, so the wizard moves on only when the
 * step succeeds; on failure the user has already been told why. The step that needs root goes
 * through a replaceable executor, by default this same program run under pkexec. Lines for the
 * summary page build up through resume, and m_arquivoIni records where the settings were written.
 */
#include "assistenteconfiguracao.h"
#include "autenticacao.h"
#include "backup.h"
#include "dialogs.h"

#include "db/database.h"
#include "db/error.h"
#include "db/schema.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

namespace shell {

namespace {

// A function-local static holds the executor, so defineExecutor can swap it (a stub in tests, for
// example) and every wizard picks up the change. It starts as executaComPkexec.
AssistenteConfiguracao::Executor& executor()
{
    static AssistenteConfiguracao::Executor e = &AssistenteConfiguracao::executaComPkexec;
    return e;
}

// A page whose Next runs a step of the assistant and whose successor may depend on a choice.
class PaginaAssistente : public QWizardPage {
public:
    std::function<bool()> valida;
    std::function<int()> proxima;

    // Returning false keeps the wizard on this page. A page without valida always advances.
    bool validatePage() override { return !valida || valida(); }
    // Lets a page pick its successor when Next is pressed. Without proxima, QWizard's default
    // order applies.
    int nextId() const override { return proxima ? proxima() : QWizardPage::nextId(); }
};

QLabel* texto(const QString& t)
{
    auto* l = new QLabel(t);
    l->setWordWrap(true);
    return l;
}

// A maximo of 0 leaves the field with no length limit.
QLineEdit* senha(int maximo = 0)
{
    auto* e = new QLineEdit;
    e->setEchoMode(QLineEdit::Password);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// The login name of the real user id, taken from the password database. It is empty when that id
// has no entry there.
QString nomeUsuario()
{
    const struct passwd* pw = getpwuid(getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

// Shown on the server and restore pages, because their Next is what brings up the pkexec prompt.
const QString kAvisoRoot =
    QStringLiteral("Ao avançar, o sistema pede a senha de administrador deste computador (pkexec): ela é usada só "
                   "para criar as contas do banco de dados no MariaDB, os arquivos em /etc/morvek e, se pedido, o "
                   "backup noturno. Todo o resto roda com o seu usuário.");

} // namespace

// An empty function puts the pkexec default back, instead of storing an empty callable that would
// throw std::bad_function_call when called.
void AssistenteConfiguracao::defineExecutor(Executor e)
{
    executor() = e ? std::move(e) : Executor(&AssistenteConfiguracao::executaComPkexec);
}

// Starts this executable under pkexec with --configura-servidor. It writes the serialized request
// to the child's stdin and closes it so the child sees end of input, then waits with no time
// limit. Only a normal exit with code 0 is success. Stdout is read line by line: "ini=" gives the
// settings file, "ca=" the CA certificate, and each "feito=" adds a summary line; other lines are
// ignored.
ResultadoServidor AssistenteConfiguracao::executaComPkexec(const PedidoServidor& pedido)
{
    QProcess p;
    p.start(QStringLiteral("pkexec"), {QCoreApplication::applicationFilePath(), QStringLiteral("--configura-servidor")});
    // Waits up to 30000 ms for pkexec to start; if it cannot be launched, the error tells the user
    // how to install it.
    if (!p.waitForStarted(30000))
        throw db::Error(QStringLiteral("Não foi possível executar o pkexec. Instale-o com: sudo apt install pkexec"));
    p.write(pedido.serializa());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // 126: the password was not given; 127: not authorised
        if (p.exitCode() == 126 || p.exitCode() == 127)
            throw db::Error(QStringLiteral("A autorização de administrador foi recusada ou cancelada; nada foi alterado "
                                           "no sistema."));
        // Any other failure throws with whatever the child wrote to stderr.
        throw db::Error(QString::fromUtf8(p.readAllStandardError()).trimmed());
    }
    ResultadoServidor r;
    for (const QString& linha : saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (linha.startsWith(QLatin1String("ini=")))
            r.arquivoIni = linha.mid(4);
        else if (linha.startsWith(QLatin1String("ca=")))
            r.certificadoCa = linha.mid(3);
        else if (linha.startsWith(QLatin1String("feito=")))
            r.feito << linha.mid(6);
    }
    return r;
}

AssistenteConfiguracao::AssistenteConfiguracao(const StartupPaths& paths, const QString& problema, QWidget* parent)
    : QWizard(parent), m_paths(paths)
{
    setWindowTitle(QStringLiteral("Assistente de configuração do Morvek"));
    setWizardStyle(QWizard::ClassicStyle);
    setButtonText(QWizard::NextButton, QStringLiteral("&Avançar >"));
    setButtonText(QWizard::BackButton, QStringLiteral("< &Voltar"));
    setButtonText(QWizard::FinishButton, QStringLiteral("&Concluir"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Cancelar"));

    // ---- choice
    auto* inicio = new PaginaAssistente;
    inicio->setTitle(QStringLiteral("Configuração deste computador"));
    auto* li = new QVBoxLayout(inicio);
    if (!problema.isEmpty())
        li->addWidget(texto(QStringLiteral("O Morvek não pôde começar:\n\n%1").arg(problema)));
    li->addWidget(texto(QStringLiteral("Escolha como este computador vai usar o banco de dados da loja:")));
    grpEscolha = new QButtonGroup(inicio);
    const QStringList escolhas = {QStringLiteral("Este computador é o servidor da loja"),
                                  QStringLiteral("Outro computador é o servidor"),
                                  QStringLiteral("Restaurar um backup")};
    // Each button's id is the page it leads to. For i = 0, 1, 2 the ids are PgServidor, PgEstacao
    // and PgRestaurar, so proxima can return checkedId directly. This relies on those three enum
    // values being consecutive.
    for (int i = 0; i < escolhas.size(); ++i) {
        auto* r = new QRadioButton(escolhas[i]);
        grpEscolha->addButton(r, PgServidor + i);
        li->addWidget(r);
    }
    // One button is checked from the start, so checkedId never returns -1 when nextId asks for it.
    grpEscolha->button(PgServidor)->setChecked(true);
    inicio->proxima = [this] { return grpEscolha->checkedId(); };
    setPage(PgInicio, inicio);

    // This check only picks the page text. configuraEsteServidor and restauraBackup check again
    // before acting, so installing MariaDB while the wizard is open still works.
    const bool temMariadb = QFileInfo::exists(QStringLiteral("/usr/sbin/mariadbd"));
    const QString textoMariadb =
        temMariadb ? QStringLiteral("O servidor MariaDB está instalado neste computador.")
                   : QStringLiteral("O servidor MariaDB não está instalado neste computador. Instale-o num terminal com:\n"
                                    "    sudo apt install mariadb-server\n"
                                    "e depois avance.");

    // ---- this computer is the server
    auto* servidor = new PaginaAssistente;
    servidor->setTitle(QStringLiteral("Este computador é o servidor da loja"));
    auto* ls = new QVBoxLayout(servidor);
    lblMariadb = texto(textoMariadb);
    ls->addWidget(lblMariadb);
    ls->addWidget(texto(QStringLiteral("O assistente cria o banco de dados, uma conta do banco só com os direitos que o "
                                       "programa usa (com senha aleatória, guardada num arquivo que só os usuários da "
                                       "loja leem) e os primeiros registros.")));
    auto* fs = new QFormLayout;
    // At most 7 characters, matching the 1 to 7 range that validaSenhaAdmin enforces.
    edtSenhaAdmin = senha(7);
    edtSenhaAdmin2 = senha(7);
    fs->addRow(QStringLiteral("Senha do usuário ADMIN:"), edtSenhaAdmin);
    fs->addRow(QStringLiteral("Repita a senha:"), edtSenhaAdmin2);
    chkRede = new QCheckBox(QStringLiteral("Outras estações da loja vão usar este servidor (conexão criptografada)"));
    fs->addRow(chkRede);
    edtSenhaRede = senha();
    edtSenhaRede2 = senha();
    fs->addRow(QStringLiteral("Senha da conta das estações:"), edtSenhaRede);
    fs->addRow(QStringLiteral("Repita a senha:"), edtSenhaRede2);
    chkBackupNoturno = new QCheckBox(QStringLiteral("Fazer o backup toda noite às 23h30 (temporizador do systemd)"));
    chkBackupNoturno->setChecked(true);
    fs->addRow(chkBackupNoturno);
    edtPastaBackup = new QLineEdit(QStringLiteral("/srv/backup-morvek"));
    fs->addRow(QStringLiteral("Pasta dos backups:"), edtPastaBackup);
    ls->addLayout(fs);
    ls->addWidget(texto(kAvisoRoot));
    auto atualizaRede = [this] {
        edtSenhaRede->setEnabled(chkRede->isChecked());
        edtSenhaRede2->setEnabled(chkRede->isChecked());
    };
    connect(chkRede, &QCheckBox::toggled, this, atualizaRede);
    // Called once here so the station password fields start disabled, matching the unchecked box.
    atualizaRede();
    // The server setup runs when Next is pressed; on success this page and the other two work
    // pages jump straight to PgFim.
    servidor->valida = [this] { return configuraEsteServidor(); };
    servidor->proxima = [] { return int(PgFim); };
    setPage(PgServidor, servidor);

    // ---- another computer is the server
    auto* estacao = new PaginaAssistente;
    estacao->setTitle(QStringLiteral("Outro computador é o servidor"));
    auto* le = new QFormLayout(estacao);
    le->addRow(texto(QStringLiteral("Informe o servidor da loja (num cluster, os vários servidores separados por "
                                    "vírgula, o principal primeiro). Nada é gravado antes de a conexão dar certo; "
                                    "a configuração fica só para o seu usuário.")));
    edtHosts = new QLineEdit;
    le->addRow(QStringLiteral("Servidor (nome ou IP):"), edtHosts);
    spnPorta = new QSpinBox;
    spnPorta->setRange(1, 65535);
    spnPorta->setValue(3306);
    le->addRow(QStringLiteral("Porta:"), spnPorta);
    edtBancoEstacao = new QLineEdit(QStringLiteral("dorima"));
    le->addRow(QStringLiteral("Banco de dados:"), edtBancoEstacao);
    edtConta = new QLineEdit(QStringLiteral("morvek_rede"));
    le->addRow(QStringLiteral("Conta do banco:"), edtConta);
    edtSenhaConta = senha();
    le->addRow(QStringLiteral("Senha da conta:"), edtSenhaConta);
    edtCertificado = new QLineEdit;
    auto* btnCertificado = new QPushButton(QStringLiteral("Procurar..."));
    auto* linhaCert = new QHBoxLayout;
    linhaCert->addWidget(edtCertificado);
    linhaCert->addWidget(btnCertificado);
    le->addRow(QStringLiteral("Certificado do servidor (ca-servidor.pem):"), linhaCert);
    connect(btnCertificado, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Certificado do servidor"), QDir::homePath(),
                                                       QStringLiteral("Certificados (*.pem *.crt);;Todos (*)"));
        if (!f.isEmpty())
            edtCertificado->setText(f);
    });
    chkSemCriptografia = new QCheckBox(QStringLiteral("Aceitar conexão sem criptografia (não recomendado)"));
    le->addRow(chkSemCriptografia);
    auto* btnTestar = new QPushButton(QStringLiteral("&Testar conexão"));
    le->addRow(btnTestar);
    connect(btnTestar, &QPushButton::clicked, this, [this] {
        db::ConnectionSettings s;
        // The test button tries only the first host of a comma list: "srv1, srv2" tests srv1.
        // configuraEstacao later tests every host.
        s.host = edtHosts->text().section(QLatin1Char(','), 0, 0).trimmed();
        s.port = spnPorta->value();
        s.database = edtBancoEstacao->text().trimmed();
        s.user = edtConta->text().trimmed();
        s.password = edtSenhaConta->text();
        s.sslCa = edtCertificado->text().trimmed();
        s.allowPlain = chkSemCriptografia->isChecked();
        s.connectTimeout = 10;
        // testaConexao returns an empty string on success and the error text otherwise; that one
        // result chooses both the message and the icon.
        const QString erro = testaConexao(s);
        mensagem(this, erro.isEmpty() ? QStringLiteral("Conexão com o servidor %1 testada com sucesso.").arg(s.host) : erro,
                 QStringLiteral("Testar conexão"), erro.isEmpty() ? Icon::Information : Icon::Warning);
    });
    estacao->valida = [this] { return configuraEstacao(); };
    estacao->proxima = [] { return int(PgFim); };
    setPage(PgEstacao, estacao);

    // ---- restore a backup into a new database
    auto* restaurar = new PaginaAssistente;
    restaurar->setTitle(QStringLiteral("Restaurar um backup"));
    auto* lr = new QFormLayout(restaurar);
    lr->addRow(texto(QStringLiteral("Carrega um backup do Morvek (.sql.gz) num banco de dados novo do MariaDB deste "
                                    "computador, que passa a ser o servidor da loja. Um banco que já tem tabelas "
                                    "nunca é apagado: escolha outro nome.")));
    lr->addRow(texto(textoMariadb));
    edtArquivoBackup = new QLineEdit;
    auto* btnArquivo = new QPushButton(QStringLiteral("Procurar..."));
    auto* linhaArq = new QHBoxLayout;
    linhaArq->addWidget(edtArquivoBackup);
    linhaArq->addWidget(btnArquivo);
    lr->addRow(QStringLiteral("Arquivo do backup:"), linhaArq);
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo do backup"), QDir::homePath(),
                                                       QStringLiteral("Backups do Morvek (*.sql.gz *.sql)"));
        if (!f.isEmpty())
            edtArquivoBackup->setText(f);
    });
    edtBancoRestaurar = new QLineEdit(QStringLiteral("dorima"));
    lr->addRow(QStringLiteral("Banco de dados novo:"), edtBancoRestaurar);
    lr->addRow(texto(kAvisoRoot));
    restaurar->valida = [this] { return restauraBackup(); };
    restaurar->proxima = [] { return int(PgFim); };
    setPage(PgRestaurar, restaurar);

    // ---- done
    auto* fim = new PaginaAssistente;
    fim->setTitle(QStringLiteral("Configuração concluída"));
    auto* lf = new QVBoxLayout(fim);
    txtResumo = new QTextEdit;
    txtResumo->setReadOnly(true);
    lf->addWidget(txtResumo);
    // from the menu the program keeps the connection it has until it is opened again
    lf->addWidget(texto(problema.isEmpty() && db::Database::isOpen()
                            ? QStringLiteral("A nova configuração vale a partir da próxima vez que o Morvek for aberto.")
                            : QStringLiteral("Clique em Concluir para abrir o Morvek.")));
    fim->setFinalPage(true);
    setPage(PgFim, fim);
    setStartId(PgInicio);
}

void AssistenteConfiguracao::resume(const QStringList& linhas)
{
    // Replaces the whole summary. Callers that add to it read the current text back, split it into
    // lines and append.
    txtResumo->setPlainText(linhas.join(QLatin1Char('\n')));
}

bool AssistenteConfiguracao::validaSenhaAdmin()
{
    const QString s = edtSenhaAdmin->text();
    // Length is counted in QString units. An empty field, or one over 7, is refused before the two
    // fields are compared.
    if (s.isEmpty() || s.size() > 7) {
        mensagem(this, QStringLiteral("A senha do ADMIN deve ter de 1 a 7 caracteres."), QStringLiteral("Atenção!"),
                 Icon::Warning);
        return false;
    }
    if (s != edtSenhaAdmin2->text()) {
        mensagem(this, QStringLiteral("As duas senhas do ADMIN não conferem; digite-as de novo."), QStringLiteral("Atenção!"),
                 Icon::Warning);
        // Only a mismatch clears both fields, so the user types them both again.
        edtSenhaAdmin->clear();
        edtSenhaAdmin2->clear();
        return false;
    }
    return true;
}

// Builds the root request with fresh random passwords for the program's account and the backup
// account on every call. The station account is added only with comRede, and the backup folder
// only with comTimer. Afterwards the settings come from the root-written ini if this session can
// read it; otherwise the same values go to owner-only files in the user's folder. Returns nullopt
// after showing a message if either step fails.
std::optional<db::ConnectionSettings> AssistenteConfiguracao::preparaServidor(const QString& banco, bool comRede,
                                                                              bool comTimer)
{
    PedidoServidor p;
    p.banco = banco;
    p.senhaConta = senhaAleatoria();
    p.senhaBackup = senhaAleatoria();
    if (comRede) {
        p.contaRede = QStringLiteral("morvek_rede");
        p.senhaRede = edtSenhaRede->text();
    }
    p.usuarioDesktop = nomeUsuario();
    // Running the wizard as root gives no desktop user, which also turns off the nightly timer
    // below.
    if (p.usuarioDesktop == QLatin1String("root"))
        p.usuarioDesktop.clear();
    if (comTimer) {
        p.pastaBackup = edtPastaBackup->text().trimmed();
        // The systemd timer is requested only when there is a non-root desktop user.
        p.timerBackup = !p.usuarioDesktop.isEmpty();
    }
    ResultadoServidor r;
    try {
        r = executor()(p);
    } catch (const db::Error& e) {
        mensagem(this, QStringLiteral("A configuração do servidor não foi feita:\n\n%1").arg(e.message()),
                 QStringLiteral("Atenção!"), Icon::Error);
        return std::nullopt;
    }
    QStringList linhas = r.feito;
    const QString pastaIni = QFileInfo(r.arquivoIni).path();
    const QString sysTxt = QDir(pastaIni).filePath(QStringLiteral("sys.txt"));
    db::ConnectionSettings s;
    QFile ini(r.arquivoIni);
    // Opening is only a test of whether the file can be read; load then reads it by path. The host
    // comes from sys.txt beside the ini, or from the request when sys.txt gives none.
    if (ini.open(QIODevice::ReadOnly)) {
        ini.close();
        s = db::ConnectionSettings::load(leHostSysTxt(sysTxt).value_or(p.hostServidor), {r.arquivoIni});
        m_arquivoIni = r.arquivoIni;
        // a copy of this user's from an earlier run would hide the new settings
        if (!m_paths.userDir.isEmpty() && m_paths.userDir != pastaIni) {
            QFile::remove(QDir(m_paths.userDir).filePath(QStringLiteral("morvek.ini")));
            QFile::remove(QDir(m_paths.userDir).filePath(QStringLiteral("sys.txt")));
        }
    } else {
        // This session is not in the group yet (that takes a new login): the same
        // settings go to a file of this user only.
        s.host = p.hostServidor;
        s.database = p.banco;
        s.user = p.conta;
        s.password = p.senhaConta;
        s.port = p.porta;
        s.compress = false;
        s.backupUser = p.contaBackup;
        s.backupPassword = p.senhaBackup;
        try {
            QDir().mkpath(m_paths.userDir);
            m_arquivoIni = QDir(m_paths.userDir).filePath(QStringLiteral("morvek.ini"));
            // sys.txt holds just the host and can be read by anyone (0644). The ini, which holds
            // the passwords, is readable only by its owner (0600).
            gravaArquivoProtegido(QDir(m_paths.userDir).filePath(QStringLiteral("sys.txt")), s.host.toUtf8() + '\n', 0644);
            gravaArquivoProtegido(m_arquivoIni, textoIni(s, p.pastaBackup), 0600);
        } catch (const db::Error& e) {
            mensagem(this, e.message(), QStringLiteral("Atenção!"), Icon::Error);
            return std::nullopt;
        }
        linhas << QStringLiteral("Cópia da configuração para o seu usuário em %1 (permissão 600), até a próxima "
                                 "entrada na sessão.")
                      .arg(m_arquivoIni);
    }
    // When the root step returns a CA path, the summary adds how to set up the other stations.
    if (!r.certificadoCa.isEmpty())
        linhas << QStringLiteral("Nas outras estações, rode este assistente, escolha \"Outro computador é o servidor\" e "
                                 "indique uma cópia de %1, a conta morvek_rede e a senha das estações.")
                      .arg(r.certificadoCa);
    resume(linhas);
    return s;
}

bool AssistenteConfiguracao::configuraEsteServidor()
{
    // Checked again at the moment of acting, since MariaDB may have been installed after the
    // wizard opened.
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/mariadbd"))) {
        mensagem(this, lblMariadb->text(), QStringLiteral("Atenção!"), Icon::Warning);
        return false;
    }
    if (!validaSenhaAdmin())
        return false;
    if (chkRede->isChecked()) {
        // Checked only when network use is asked for: the password needs at least 8 characters and
        // the same text in both fields.
        if (edtSenhaRede->text().size() < 8 || edtSenhaRede->text() != edtSenhaRede2->text()) {
            mensagem(this, QStringLiteral("A senha da conta das estações deve ter pelo menos 8 caracteres e ser digitada "
                                          "igual nos dois campos."),
                     QStringLiteral("Atenção!"), Icon::Warning);
            return false;
        }
    }
    // A relative folder is refused only when the nightly backup is on; otherwise the folder is not
    // used.
    if (chkBackupNoturno->isChecked() && !QDir::isAbsolutePath(edtPastaBackup->text().trimmed())) {
        mensagem(this, QStringLiteral("Informe a pasta dos backups com o caminho completo (por exemplo /srv/backup-morvek)."),
                 QStringLiteral("Atenção!"), Icon::Warning);
        return false;
    }
    const std::optional<db::ConnectionSettings> s =
        preparaServidor(QStringLiteral("dorima"), chkRede->isChecked(), chkBackupNoturno->isChecked());
    if (!s)
        return false;
    // the main connection is the one the password is written through; from the
    // menu it is given back to the session that was open
    const std::optional<db::ConnectionSettings> antes =
        db::Database::isOpen() ? std::optional(db::Database::settings()) : std::nullopt;
    QString erro;
    // The main connection is replaced with the new settings. The earlier one, if any, is reopened
    // below whichever way this ends.
    bool ok = db::Database::open(*s, &erro);
    if (ok) {
        try {
            // If the database already has tables it is left alone, so running the wizard over a
            // database in use never resets it or its ADMIN password.
            if (db::hasTables()) {
                QStringList l = txtResumo->toPlainText().split(QLatin1Char('\n'));
                l << QStringLiteral("O banco de dados %1 já tinha tabelas: ficou como estava (a senha do ADMIN não "
                                    "foi trocada).")
                         .arg(s->database);
                resume(l);
            } else {
                const QString senhaAdmin = edtSenhaAdmin->text();
                // The callback gives user code 1 the typed ADMIN password through definirSenha,
                // which stores its hash.
                db::createSchema(db::Database::kMain, [&] { definirSenha(1, senhaAdmin); });
                resume(txtResumo->toPlainText().split(QLatin1Char('\n'))
                       << QStringLiteral("Tabelas e primeiros registros criados; entre com o usuário ADMIN."));
            }
        } catch (const db::Error& e) {
            erro = e.message();
            ok = false;
        }
    }
    // When the wizard was opened from the menu, this gives the running program back the connection
    // it had. With no earlier connection, the one opened above is closed.
    if (antes)
        db::Database::open(*antes, nullptr);
    else
        db::Database::close();
    if (!ok)
        mensagem(this, QStringLiteral("A conta foi criada, mas o banco de dados não:\n\n%1").arg(erro),
                 QStringLiteral("Atenção!"), Icon::Error);
    return ok;
}

bool AssistenteConfiguracao::configuraEstacao()
{
    QStringList hosts;
    // Splits on commas, semicolons and whitespace, so "a, b;c" gives a, b and c. The first is the
    // main host and the rest become alternateHosts.
    for (const QString& h : edtHosts->text().split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts))
        hosts << h;
    if (hosts.isEmpty()) {
        mensagem(this, QStringLiteral("Informe o nome ou o IP do servidor."), QStringLiteral("Atenção!"), Icon::Warning);
        return false;
    }
    db::ConnectionSettings s;
    s.host = hosts.first();
    s.alternateHosts = hosts.mid(1);
    s.port = spnPorta->value();
    s.database = edtBancoEstacao->text().trimmed();
    s.user = edtConta->text().trimmed();
    s.password = edtSenhaConta->text();
    s.allowPlain = chkSemCriptografia->isChecked();
    const QString ca = edtCertificado->text().trimmed();
    // An empty path means no CA file; a non-empty one must name an existing file.
    if (!ca.isEmpty() && !QFileInfo(ca).isFile()) {
        mensagem(this, QStringLiteral("O arquivo do certificado %1 não existe.").arg(ca), QStringLiteral("Atenção!"),
                 Icon::Warning);
        return false;
    }
    s.sslCa = ca;
    // every server of the list is tested before anything is written
    for (const QString& h : hosts) {
        // Each host is tried on its own with no alternates, so a failing host cannot be hidden by
        // a fallback that works.
        db::ConnectionSettings t = s;
        t.host = h;
        t.alternateHosts.clear();
        t.connectTimeout = 10;
        const QString erro = testaConexao(t);
        if (!erro.isEmpty()) {
            mensagem(this, erro, QStringLiteral("Atenção!"), Icon::Warning);
            return false;
        }
    }
    try {
        const QDir dir(m_paths.userDir);
        QDir().mkpath(dir.path());
        // The certificate is copied into the user's folder as ca-servidor.pem, and the settings
        // point at the copy. If the chosen file already is that copy, it is not written over
        // itself.
        if (!ca.isEmpty()) {
            QFile f(ca);
            if (!f.open(QIODevice::ReadOnly))
                throw db::Error(QStringLiteral("Não foi possível ler %1.").arg(ca));
            s.sslCa = dir.filePath(QStringLiteral("ca-servidor.pem"));
            if (QFileInfo(ca).absoluteFilePath() != QFileInfo(s.sslCa).absoluteFilePath())
                gravaArquivoProtegido(s.sslCa, f.readAll(), 0644);
        }
        // sys.txt lists the hosts one per line, main host first.
        gravaArquivoProtegido(dir.filePath(QStringLiteral("sys.txt")), hosts.join(QLatin1Char('\n')).toUtf8() + '\n', 0644);
        m_arquivoIni = dir.filePath(QStringLiteral("morvek.ini"));
        // A station's ini has no backup folder.
        gravaArquivoProtegido(m_arquivoIni, textoIni(s, QString()), 0600);
    } catch (const db::Error& e) {
        mensagem(this, e.message(), QStringLiteral("Atenção!"), Icon::Error);
        return false;
    }
    resume({QStringLiteral("Conexão com %1 testada.").arg(hosts.join(QStringLiteral(", "))),
            QStringLiteral("Configuração gravada em %1 (permissão 600, só o seu usuário a lê).").arg(m_arquivoIni)});
    return true;
}

bool AssistenteConfiguracao::restauraBackup()
{
    // As on the server path, the MariaDB check is repeated right before acting.
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/mariadbd"))) {
        mensagem(this, lblMariadb->text(), QStringLiteral("Atenção!"), Icon::Warning);
        return false;
    }
    const QString arquivo = edtArquivoBackup->text().trimmed();
    if (!QFileInfo(arquivo).isFile()) {
        mensagem(this, QStringLiteral("Escolha o arquivo do backup."), QStringLiteral("Atenção!"), Icon::Warning);
        return false;
    }
    const QString banco = edtBancoRestaurar->text().trimmed();
    // No network account and no timer: a restore gets only the local accounts from the root step.
    const std::optional<db::ConnectionSettings> s = preparaServidor(banco, false, false);
    if (!s)
        return false;
    try {
        // If restaura throws, the message is shown and the wizard stays on this page. The accounts
        // preparaServidor created are not undone here.
        restaura(*s, arquivo, false, {});
    } catch (const db::Error& e) {
        mensagem(this, QStringLiteral("O backup não foi restaurado:\n\n%1").arg(e.message()), QStringLiteral("Atenção!"),
                 Icon::Error);
        return false;
    }
    resume(txtResumo->toPlainText().split(QLatin1Char('\n'))
           << QStringLiteral("Backup %1 carregado no banco %2; entre com os usuários e senhas do backup.")
                  .arg(arquivo, s->database));
    return true;
}

} // namespace shell
