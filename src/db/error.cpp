/*
 * Builds the Error a user reads from server error codes, and sorts those codes into kinds.
 * fromServer and outcomeUnknown build an Error and then set the fields the plain constructor
 * leaves at their defaults. mensagemErroServidor maps a numeric code to one Portuguese sentence
 * and names the column when the server's text quotes one. isRetryable and isConnectionLost look
 * only at the stored code.
 */
#include "error.h"

#include <QRegularExpression>
#include <QStringList>

namespace db {

// The same Portuguese message serves both what(), through the std::runtime_error base, and
// message().
Error::Error(const QString& message, const QString& nativeCode, const QString& sql)
    : std::runtime_error(message.toStdString()), m_message(message), m_nativeCode(nativeCode), m_sql(sql)
{
}

Error Error::fromServer(const QString& serverText, const QString& nativeCode, const QString& sql)
{
    Error e(mensagemErroServidor(nativeCode, serverText), nativeCode, sql);
    // The raw server text is kept only for the log; the user sees the translated message.
    e.m_serverText = serverText;
    return e;
}

Error Error::outcomeUnknown(const QString& sql)
{
    // Carries code 2013, so isConnectionLost is also true for it; only isOutcomeUnknown tells it
    // apart from an ordinary lost link.
    Error e(kMsgResultadoIncerto, QStringLiteral("2013"), sql);
    e.m_outcomeUnknown = true;
    return e;
}

bool Error::isRetryable() const
{
    // Compares the code text exactly against "1213" and "1205"; nothing is parsed.
    return m_nativeCode == QLatin1String("1213") || m_nativeCode == QLatin1String("1205");
}

bool Error::isConnectionLost() const
{
    // 1927: connection killed; 4031: closed by the server for inactivity.
    static const QStringList lost{QStringLiteral("2002"), QStringLiteral("2003"), QStringLiteral("2006"),
                                  QStringLiteral("2013"), QStringLiteral("2055"), QStringLiteral("1927"),
                                  QStringLiteral("4031")};
    return lost.contains(m_nativeCode);
}

// Returns the first capture group of pattern in serverText, or an empty string when nothing
// matches; the expression is compiled again on each call.
static QString quoted(const QString& serverText, const QString& pattern)
{
    const auto m = QRegularExpression(pattern).match(serverText);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString mensagemErroServidor(const QString& code, const QString& serverText)
{
    // For server text containing column 'nome', this yields nome, and both phrasings below then
    // name the field.
    const QString coluna = quoted(serverText, QStringLiteral("column '([^']+)'"));
    const QString doCampo = coluna.isEmpty() ? QString() : QStringLiteral(" do campo \"%1\"").arg(coluna);
    const QString noCampo = coluna.isEmpty() ? QString() : QStringLiteral(" no campo \"%1\"").arg(coluna);
    // An empty or non-numeric code converts to 0 and falls through to the default sentence.
    const int n = code.toInt();
    switch (n) {
    case 1406:
        return QStringLiteral("O texto%1 é maior do que o banco de dados aceita; encurte-o.").arg(doCampo);
    case 1264:
    case 1690:
        return QStringLiteral("O valor%1 passa do limite que o banco de dados aceita.").arg(doCampo);
    case 1265:
    case 1366:
    case 1292:
        return QStringLiteral("Valor inválido%1.").arg(noCampo);
    case 1048:
        return QStringLiteral("O campo%1 é obrigatório.").arg(coluna.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(coluna));
    case 1062:
    case 1586:
        return QStringLiteral("Já existe um registro com esse código ou valor; nada foi gravado.");
    case 1451:
        return QStringLiteral("O registro está em uso em outros cadastros ou movimentos e não pode ser excluído nem alterado.");
    case 1452:
        return QStringLiteral("O registro informado não existe (pode ter sido excluído em outra estação); nada foi gravado.");
    case 1205:
    case 1213:
        return kMsgOcupado;
    case 1044:
    case 1045:
    case 1698:
        return QStringLiteral("O servidor de banco de dados recusou o usuário ou a senha configurados nesta estação.");
    case 1142:
    case 1143:
        return QStringLiteral("A conta de banco de dados desta estação não tem permissão para essa operação.");
    case 1049:
        return QStringLiteral("O banco de dados configurado não existe no servidor.");
    case 1021:
    case 1114:
        return QStringLiteral("O servidor de banco de dados está sem espaço para gravar; avise o responsável pelo sistema.");
    case 2002:
    case 2003:
    case 2005:
        return QStringLiteral("O servidor de banco de dados não responde.");
    case 2006:
    case 2013:
    case 2055:
    case 1927:
    case 4031:
        return QStringLiteral("A conexão com o servidor de banco de dados foi perdida; nada foi gravado. Repita a operação.");
    default:
        break;
    }
    // Codes with no sentence of their own show the code itself, or "desconhecido" when the code is
    // empty.
    return QStringLiteral("O servidor de banco de dados recusou a operação (código %1).")
        .arg(code.isEmpty() ? QStringLiteral("desconhecido") : code);
}

} // namespace db
