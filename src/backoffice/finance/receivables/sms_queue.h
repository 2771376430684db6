#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The SMS windows' rules: what they count, queue and list. None of them sends: each queues TB_SMS rows
// ("A Enviar", or "S/Celular" without a mobile) and starts the queue's sending thread.
namespace tavil::backoffice {

// The reference size of a message and the count of a text: a character above code 128 counts two.
inline constexpr int kTamanhoSMS = 144;
int ContaCaracteresSMS(const QString &texto);

// The status of a row queued for a customer without a mobile number.
inline const QString kSMSSemCelularFila = QStringLiteral("S/Celular");

// One TB_SMS row in a transaction of its own, committed: the customer, the trimmed subject and text, the
// number's digits and "A Enviar" (or "S/Celular" when there are none). A database error rolls the row back
// and rises.
void EnfileiraSMS(platform::db::Connection &conexao, int idCliente, const QString &assunto,
                  const QString &mensagem, const QString &telefone);

// The reminder queued for a receivable: "Prezado Cliente <trade name>! Estamos lembrando, sua conta n.
// <document> valor R$ <amount>" and " Venceu em ", " Está vencendo HOJE " or " Esta vencendo em " with the
// due date.
QString TextoLembreteReceber(const QString &fantasia, const QString &documento, platform::Currency valor,
                             const QDate &vencimento, const QDate &hoje);

// The balance answer read as a whole number: "SEM SALDO" and unreadable answers give -1 (no credit).
enum class TDecisaoCreditoSMS {
    SemSaldo,       // "SEM SALDO": shown as it came, the window closes
    ErroConexao,    // "-3"
    AtivarCreditos, // a balance below the count: "Ativar créditos ?"
    Enviar,         // a balance of at least the count: "Enviar ?"
};
TDecisaoCreditoSMS DecideCreditoSMS(const QString &saldo, int quantidade, bool ativarComSaldoZero);
// The question's first two lines.
QString TextoSaldoSMS(const QString &saldo, int quantidade);

// The history's filters: 0 "A Enviar", 1 "Enviado" (between the dates), 2 "S/ Celular", 3 "Todos".
struct TLinhaHistoricoSMS
{
    int id = 0;
    QDate data;
    QTime hora;
    QString mensagem, telefone, status, assunto;
    int idCliente = 0;
};
std::vector<TLinhaHistoricoSMS> HistoricoSMS(platform::db::Connection &conexao, int filtro, const QDate &de,
                                             const QDate &ate);
void ExcluiHistoricoSMS(platform::db::Connection &conexao, int filtro, const QDate &de, const QDate &ate);

// The busy guard of the three windows: false (the message shown) while the queue's thread is sending.
bool LiberaEnvioSMS();
// Starts the queue's thread with the gateway or modem of the settings; false when one is already sending.
bool IniciaEnvioFilaSMS(platform::db::Connection &conexao);
// The sending choice of tavil_local.ini ([SMS] Servidor: 0 gateway).
int ServidorSMS();
// The balance of the sending choice (DisparaSMS's credit query with the issuer's CNPJ and the serial); the
// gateway's notice, when any, is shown.
QString ConsultaSaldoSMS(platform::db::Connection &conexao, int servidor);

// The completion text ("Pronto! ..."), after the queue's thread was started.
QString TextoSMSEmSegundoPlano();

} // namespace tavil::backoffice
