#pragma once

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/messaging/sms_gateway.h"

namespace tavil::platform::db {
class Connection;
}

// One SMS sent at once and recorded in TB_SMS (TSMS), and the reminder of one receivable.
namespace tavil::shared {

class TSMS
{
public:
    // Reads the installation serial, the issuer's CNPJ and name (trade name, else name) and the way of
    // sending ([SMS] Servidor of tavil_local.ini: 0 gateway, otherwise the modem).
    explicit TSMS(platform::db::Connection &conexao);

    // The gateway's and modem's settings (tests point them at stand-ins).
    TConfiguracaoGatewaySMS configuracao;

    // With the gateway, the credit first: "SEM SALDO" or 0 shows "Não há saldo suficiente", -3 "Erro de
    // conexão. Verifique a sua internet."; either sends and records nothing. A credit answer that is not
    // a whole number raises std::runtime_error before anything is sent. The modem asks no credit. Then
    // "55" and the digits of the number; an answer beginning "OK" is "Enviado" (true), any other shows
    // "SMS não enviado.\r<answer>" and is "A Enviar" (false). The row (subject cut to 50) is committed at
    // once in a transaction of its own.
    bool EnviaSMS(const QString &AAssunto, const QString &AMensagem, const QString &ANumeroDestinatario,
                  int AID_Cliente);

    int servidor() const { return FServidorSMS; }
    const QString &nomeEmitente() const { return FNome_Emitente; }

private:
    platform::db::Connection &FConexao;
    QString FSerial;
    QString FCNPJ_Emitente;
    QString FNome_Emitente;
    int FServidorSMS = 0;
};

// The text of the reminder: "Prezado Cliente <trade name>! Estamos lembrando, sua conta n. <document>
// valor R$ <amount> <due-date wording> <dd/mm/yyyy>".
QString TextoLembreteSMS(const QString &fantasia, const QString &documento, platform::Currency valor,
                         const QDate &vencimento, const QDate &hoje = QDate::currentDate());

// The reminder of one receivable: the credit ("Não há saldo suficiente." / "Erro de conexão. Verifique a
// sua internet."), the customer's mobile ("Celular do cliente não definido."), the question, the send
// through TSMS and "SMS enviado com sucesso!". `configuracao`: the gateway's and modem's settings.
void EnviaLembreteSMS(platform::db::Connection &conexao, const QString &serial, const QString &cnpj,
                      int servidor, const QString &nomeCliente, const QString &documento, int idCliente,
                      const QDate &vencimento, platform::Currency valor,
                      const TConfiguracaoGatewaySMS &configuracao = LeConfiguracaoGatewaySMS());

} // namespace tavil::shared
