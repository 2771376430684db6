#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QDateTime>
#include <QString>
#include <QThread>

#include "platform/db/connection.h"

// The sending of the SMS queue (TB_SMS): one worker thread that sends every queued message through the
// SMS sender, records each outcome and, for messages that are not collection notices, a contact in the
// customer's history. The SMS forms queue the rows and start it (IniciaEnvioSMS) when none is sending; the
// main window asks on closing whether to stop it.
namespace tavil::shared {

// The SMS sender of the messaging routines (the web service or a modem). Its answer: a text beginning with
// "OK" when sent, "-3" when the service could not be reached, anything else when not sent.
class TDisparadorSMS
{
public:
    virtual ~TDisparadorSMS() = default;
    virtual QString DisparaSMS(const QString &remetente, const QString &destino, const QString &mensagem,
                               int rota, const QString &cnpj, const QString &serial) = 0;
};

// Who sends: the company's trade name (the sender shown), its CNPJ, the installation identifier and the
// sending route (0: the web service).
struct TRemetenteSMS
{
    QString fantasia;
    QString cnpj;
    QString serial;
    int rota = 0;
};

// The texts of TB_SMS.STATUS.
inline const QString kSMSAEnviar = QStringLiteral("A Enviar");
inline const QString kSMSEnviado = QStringLiteral("Enviado");
inline const QString kSMSSemCelular = QStringLiteral("S/celular");
// A row a run took and has not finished (a run stopped there leaves it so; it is never sent again by itself).
inline const QString kSMSEnviando = QStringLiteral("Enviando");
// The subject of the collection notices, which leave no contact in the customer's history.
inline const QString kAssuntoContasReceber = QStringLiteral("** Contas a Receber **");
// The kind of contact of an SMS (TB_CLI_CONT_AGENDADO.ID_FORMAS).
inline constexpr int kFormaContatoSMS = 6;

// The outcome of one queued message from the sender's answer (empty: not sent for lack of a mobile number):
// "Enviado", "A Enviar" (-3, tried again by the next run) or "S/celular".
QString ResultadoEnvioSMS(const QString &resposta);
// Whether the phone can get an SMS: at least 10 digits.
bool TelefoneAceitaSMS(const QString &telefone);

class TSMSThread : public QThread
{
public:
    // `conexao`: the parameters of the main connection (the thread opens a connection of its own).
    TSMSThread(const platform::db::ConnectionParams &conexao, std::shared_ptr<TDisparadorSMS> disparador,
               TRemetenteSMS remetente);
    ~TSMSThread() override;

    // One pass over the queue (run() calls it; tests may call it directly): each row is taken ("A Enviar"
    // to "Enviando", committed, exactly one row changed), sent, and its outcome written, then the contact.
    // Never ends the program: a failure ends the run; a taken row without its outcome stays "Enviando".
    void Execute();
    // Asks the run to stop; honoured between two rows.
    void Termina() { m_parar.store(true); }
    bool Terminando() const { return m_parar.load(); }
    // True while a run is going on.
    bool Enviando() const { return m_enviando.load(); }

    // The computer's date and time written on a sent row and its contact (default: now). Tests set it.
    std::function<QDateTime()> relogio;
    // Called after each row (its key), before the stop request is looked at. Tests use it.
    std::function<void(int idSms)> aposLinha;
    // Text of the failure that ended the last run (empty when it ended normally).
    QString ultimoErro() const;

protected:
    void run() override;

private:
    platform::db::ConnectionParams m_parametros;
    std::shared_ptr<TDisparadorSMS> m_disparador;
    TRemetenteSMS m_remetente;
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_enviando{false};
    QString m_erro;
};

// The process's one sending thread. IniciaEnvioSMS starts a thread for the queue unless one is sending
// (false then); it frees itself when it ends. EnviandoSMS tells whether one is sending; InterrompeEnvioSMS
// asks it to stop (between two rows); AguardaEnvioSMS waits for its end (tests and the program's end).
bool IniciaEnvioSMS(const platform::db::ConnectionParams &conexao, std::shared_ptr<TDisparadorSMS> disparador,
                    const TRemetenteSMS &remetente);
bool EnviandoSMS();
void InterrompeEnvioSMS();
void AguardaEnvioSMS();

} // namespace tavil::shared
