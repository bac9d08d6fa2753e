#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// What the cashier reads when the same rows stay busy after every retry.
inline const QString kMsgOcupado = QStringLiteral("O sistema está ocupado com outro caixa; tente de novo.");
// A COMMIT whose answer never came and whose fate could not be read back.
inline const QString kMsgResultadoIncerto = QStringLiteral(
    "A conexão com o servidor caiu enquanto a gravação era confirmada.\n"
    "Não foi possível saber se ela foi gravada: confira a lista antes de repetir.");

// A failed statement. message() is always Portuguese and fit for the user;
// the server's own text is kept apart for the log.
class Error : public std::runtime_error {
public:
    Error(const QString& message, const QString& nativeCode = {}, const QString& sql = {});

    // A failure reported by the server or the driver, worded for the user.
    static Error fromServer(const QString& serverText, const QString& nativeCode, const QString& sql);
    // The link fell during COMMIT and the outcome could not be learnt.
    static Error outcomeUnknown(const QString& sql = {});

    QString message() const { return m_message; }
    QString nativeCode() const { return m_nativeCode; }
    QString sql() const { return m_sql; }
    QString serverText() const { return m_serverText; }

    bool isRetryable() const;       // deadlock or lock-wait timeout
    bool isConnectionLost() const;  // server gone away / lost / refused
    bool isOutcomeUnknown() const { return m_outcomeUnknown; }

private:
    QString m_message;
    QString m_nativeCode;
    QString m_sql;
    QString m_serverText;
    bool m_outcomeUnknown = false;
};

// The Portuguese sentence for a server error code; names the column when the
// server's text carries one.
QString mensagemErroServidor(const QString& nativeCode, const QString& serverText);

} // namespace db
