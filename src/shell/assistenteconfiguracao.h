#pragma once
#include "instalacao.h"
#include "startup.h"

#include <QWizard>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTextEdit;

namespace shell {

// The first-run assistant: sets this computer up as the shop's server, points it
// at the server on another computer, or restores a backup into a new database.
// Shown when the program finds no usable settings or cannot reach its server,
// and from the Utilities menu.
class AssistenteConfiguracao : public QWizard {
    Q_OBJECT
public:
    enum Pagina { PgInicio, PgServidor, PgEstacao, PgRestaurar, PgFim };

    // Runs the privileged part (as root) and says what it did; throws db::Error.
    using Executor = std::function<ResultadoServidor(const PedidoServidor&)>;

    // problema: why the program could not start (empty from the menu).
    explicit AssistenteConfiguracao(const StartupPaths& paths, const QString& problema = {}, QWidget* parent = nullptr);

    // Through pkexec by default: the program itself with --configura-servidor.
    static void defineExecutor(Executor executor);
    static ResultadoServidor executaComPkexec(const PedidoServidor& pedido);

    // Widgets, for the windows' tests.
    QButtonGroup* grpEscolha = nullptr;
    QLabel* lblMariadb = nullptr;
    QLineEdit* edtSenhaAdmin = nullptr;
    QLineEdit* edtSenhaAdmin2 = nullptr;
    QCheckBox* chkRede = nullptr;
    QLineEdit* edtSenhaRede = nullptr;
    QLineEdit* edtSenhaRede2 = nullptr;
    QCheckBox* chkBackupNoturno = nullptr;
    QLineEdit* edtPastaBackup = nullptr;

    QLineEdit* edtHosts = nullptr;
    QSpinBox* spnPorta = nullptr;
    QLineEdit* edtBancoEstacao = nullptr;
    QLineEdit* edtConta = nullptr;
    QLineEdit* edtSenhaConta = nullptr;
    QLineEdit* edtCertificado = nullptr;
    QCheckBox* chkSemCriptografia = nullptr;

    QLineEdit* edtArquivoBackup = nullptr;
    QLineEdit* edtBancoRestaurar = nullptr;
    QTextEdit* txtResumo = nullptr;

    // Where the settings were written (for the start-up to read them).
    QString arquivoIni() const { return m_arquivoIni; }

    // The steps of each path, called by the pages when Next is pressed; false
    // after the user was told why.
    bool configuraEsteServidor();
    bool configuraEstacao();
    bool restauraBackup();

private:
    bool validaSenhaAdmin();
    // The privileged part followed by the settings this user can read.
    std::optional<db::ConnectionSettings> preparaServidor(const QString& banco, bool comRede, bool comTimer);
    void resume(const QStringList& linhas);

    StartupPaths m_paths;
    QString m_arquivoIni;
};

} // namespace shell
