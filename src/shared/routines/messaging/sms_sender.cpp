#include "shared/routines/messaging/sms_sender.h"

#include <stdexcept>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/installation_serial.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/collection_texts.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

namespace {

void mostraAviso(const TRespostaSMS &r)
{
    if (!r.aviso.isEmpty())
        MostraMensagem(r.aviso, MessageKind::Information);
}

} // namespace

TSMS::TSMS(platform::db::Connection &conexao) : configuracao(LeConfiguracaoGatewaySMS()), FConexao(conexao)
{
    FSerial = SerialInstalacao(conexao);
    platform::db::Query e(conexao, QStringLiteral("select CNPJ, NOME, NOME_FANTA from TB_EMITENTE"));
    e.open();
    if (!e.eof()) {
        FCNPJ_Emitente = e.field(0).asString();
        FNome_Emitente = e.field(2).asString().trimmed();
        if (FNome_Emitente.isEmpty())
            FNome_Emitente = e.field(1).asString().trimmed();
    }
    FServidorSMS = qint16(LeParametroIni(ArquivoIniLocal, QStringLiteral("SMS"), QStringLiteral("Servidor"),
                                         platform::ftInteger, 0)
                              .toInt());
}

bool TSMS::EnviaSMS(const QString &AAssunto, const QString &AMensagem, const QString &ANumeroDestinatario,
                    int AID_Cliente)
{
    if (FServidorSMS == 0) {
        const TRespostaSMS credito =
            DisparaSMS(QString(), QString(), QString(), FSerial, FCNPJ_Emitente, FServidorSMS, configuracao);
        mostraAviso(credito);
        int saldo = 0;
        if (credito.resposta.trimmed() != QLatin1String("SEM SALDO")) {
            bool ok = false;
            saldo = credito.resposta.trimmed().toInt(&ok);
            if (!ok)
                throw std::runtime_error(
                    QStringLiteral("'%1' is not a valid integer value").arg(credito.resposta).toStdString());
        }
        if (saldo == 0) {
            MostraMensagem(QStringLiteral("Não há saldo suficiente"), MessageKind::Information);
            return false;
        }
        if (saldo == -3) {
            MostraMensagem(QStringLiteral("Erro de conexão. Verifique a sua internet."),
                           MessageKind::Information);
            return false;
        }
    }
    const QString destino = QStringLiteral("55") + ApenasNumeros(ANumeroDestinatario);
    const TRespostaSMS r =
        DisparaSMS(FNome_Emitente, destino, AMensagem, FSerial, FCNPJ_Emitente, FServidorSMS, configuracao);
    mostraAviso(r);
    const bool enviado = r.resposta.startsWith(QLatin1String("OK"));
    if (!enviado)
        MostraMensagem(QStringLiteral("SMS não enviado.\r%1").arg(r.resposta), MessageKind::Information);

    platform::db::Transaction t(FConexao);
    const int id = GeraNovoCodigo(FConexao, QStringLiteral("GEN_TB_SMS_ID"));
    platform::db::Query q(
        FConexao,
        QStringLiteral("insert into TB_SMS (ID_SMS, ID_CLIENTE, ASSUNTO, DT_SMS, HR_SMS, MENSAGEM, "
                       "TELEFONE, STATUS) values (:ID_SMS, :ID_CLIENTE, :ASSUNTO, current_date, "
                       "current_time, :MENSAGEM, :TELEFONE, :STATUS) "),
        &t);
    q.param(QStringLiteral("ID_SMS")).setInteger(id);
    q.param(QStringLiteral("ID_CLIENTE")).setInteger(AID_Cliente);
    q.param(QStringLiteral("ASSUNTO")).setString(AAssunto.left(50));
    q.param(QStringLiteral("MENSAGEM")).setString(AMensagem.trimmed());
    q.param(QStringLiteral("TELEFONE")).setString(destino);
    q.param(QStringLiteral("STATUS")).setString(enviado ? kSMSEnviado : kSMSAEnviar);
    q.execute();
    t.commit();
    return enviado;
}

QString TextoLembreteSMS(const QString &fantasia, const QString &documento, platform::Currency valor,
                         const QDate &vencimento, const QDate &hoje)
{
    return QStringLiteral("Prezado Cliente ") + fantasia.trimmed() +
           QStringLiteral("! Estamos lembrando, sua conta n. ") + documento + QStringLiteral(" valor ") +
           FormataMoeda(true, valor) + QLatin1Char(' ') + TextoSituacaoVencimento(vencimento, hoje) +
           QLatin1Char(' ') + vencimento.toString(QStringLiteral("dd/MM/yyyy"));
}

void EnviaLembreteSMS(platform::db::Connection &conexao, const QString &serial, const QString &cnpj,
                      int servidor, const QString &nomeCliente, const QString &documento, int idCliente,
                      const QDate &vencimento, platform::Currency valor,
                      const TConfiguracaoGatewaySMS &configuracao)
{
    const TRespostaSMS credito =
        DisparaSMS(QString(), QString(), QString(), serial, cnpj, servidor, configuracao);
    mostraAviso(credito);
    const QString saldo = credito.resposta.trimmed();
    if (saldo == QLatin1String("SEM SALDO") || (servidor == 0 && saldo == QLatin1String("0"))) {
        MostraMensagem(QStringLiteral("Não há saldo suficiente."), MessageKind::Information);
        return;
    }
    if (saldo == QLatin1String("-3")) {
        MostraMensagem(QStringLiteral("Erro de conexão. Verifique a sua internet."),
                       MessageKind::Information);
        return;
    }
    const QString celular = CelularCliente(idCliente);
    if (celular.isEmpty()) {
        MostraMensagem(QStringLiteral("Celular do cliente não definido."), MessageKind::Information);
        return;
    }
    if (CaixaMensagem(QStringLiteral("Enviar SMS para o cliente: %1\nRef. Doc. %2\nPara o celular n. %3?")
                          .arg(nomeCliente.trimmed().toUpper(), documento.trimmed(), celular),
                      QStringLiteral("Confirmação"),
                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    TSMS sms(conexao);
    sms.configuracao = configuracao;
    QString fantasia;
    platform::db::Query e(conexao, QStringLiteral("select NOME_FANTA from TB_EMITENTE"));
    e.open();
    if (!e.eof())
        fantasia = e.field(0).asString();
    const QString texto = TextoLembreteSMS(fantasia, documento, valor, vencimento);
    if (sms.EnviaSMS(documento, texto, celular, idCliente))
        MostraMensagem(QStringLiteral("SMS enviado com sucesso!"), MessageKind::Information);
}

} // namespace tavil::shared
