#include "backoffice/finance/receivables/sms_queue.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/installation_serial.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/sms_gateway.h"
#include "shared/routines/messaging/sms_thread.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace {

QString condicao(int filtro)
{
    switch (filtro) {
    case 0:
        return QStringLiteral(" where STATUS = 'A Enviar'");
    case 1:
        return QStringLiteral(" where DT_SMS between :DE and :ATE and STATUS = 'Enviado'");
    case 2:
        return QStringLiteral(" where upper(STATUS) = 'S/CELULAR'");
    default:
        return QString();
    }
}

void datas(platform::db::Query &q, int filtro, const QDate &de, const QDate &ate)
{
    if (filtro == 1) {
        q.param(QStringLiteral("DE")).setDate(de);
        q.param(QStringLiteral("ATE")).setDate(ate);
    }
}

} // namespace

int ContaCaracteresSMS(const QString &texto)
{
    int n = 0;
    for (const QChar c : texto)
        n += c.unicode() > 128 ? 2 : 1;
    return n;
}

void EnfileiraSMS(platform::db::Connection &conexao, int idCliente, const QString &assunto,
                  const QString &mensagem, const QString &telefone)
{
    const QString numero = shared::ApenasNumeros(telefone);
    platform::db::Transaction t(conexao);
    const int id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_SMS_ID"));
    platform::db::Query q(
        conexao,
        QStringLiteral("insert into TB_SMS (ID_SMS, ID_CLIENTE, ASSUNTO, MENSAGEM, TELEFONE, STATUS) "
                       "values (:ID, :CLIENTE, :ASSUNTO, :MENSAGEM, :TELEFONE, :STATUS)"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("CLIENTE")).setInteger(idCliente);
    q.param(QStringLiteral("ASSUNTO")).setString(assunto.trimmed().left(100));
    q.param(QStringLiteral("MENSAGEM")).setString(mensagem.trimmed().left(500));
    q.param(QStringLiteral("TELEFONE")).setString(numero.left(20));
    q.param(QStringLiteral("STATUS")).setString(numero.isEmpty() ? kSMSSemCelularFila : shared::kSMSAEnviar);
    q.execute();
    t.commit();
}

QString TextoLembreteReceber(const QString &fantasia, const QString &documento, platform::Currency valor,
                             const QDate &vencimento, const QDate &hoje)
{
    const QString situacao = vencimento < hoje    ? QStringLiteral(" Venceu em ")
                             : vencimento == hoje ? QStringLiteral(" Está vencendo HOJE ")
                                                  : QStringLiteral(" Esta vencendo em ");
    return QStringLiteral("Prezado Cliente ") + fantasia +
           QStringLiteral("! Estamos lembrando, sua conta n. ") + documento.trimmed() +
           QStringLiteral(" valor ") + shared::FormataMoeda(true, valor) + situacao +
           vencimento.toString(QStringLiteral("dd/MM/yyyy"));
}

TDecisaoCreditoSMS DecideCreditoSMS(const QString &saldo, int quantidade, bool ativarComSaldoZero)
{
    const QString s = saldo.trimmed();
    if (s == QLatin1String("SEM SALDO"))
        return TDecisaoCreditoSMS::SemSaldo;
    if (s == QLatin1String("-3"))
        return TDecisaoCreditoSMS::ErroConexao;
    bool ok = false;
    const int valor = s.toInt(&ok);
    if (!ok || valor < 0 || (valor == 0 && !ativarComSaldoZero))
        return TDecisaoCreditoSMS::SemSaldo;
    return valor < quantidade ? TDecisaoCreditoSMS::AtivarCreditos : TDecisaoCreditoSMS::Enviar;
}

QString TextoSaldoSMS(const QString &saldo, int quantidade)
{
    return QStringLiteral("Seu saldo de SMS é: ") + saldo.trimmed() +
           QStringLiteral("\nA quantidade de SMS a ser enviada é: ") + QString::number(quantidade) +
           QLatin1Char('\n');
}

std::vector<TLinhaHistoricoSMS> HistoricoSMS(platform::db::Connection &conexao, int filtro, const QDate &de,
                                             const QDate &ate)
{
    std::vector<TLinhaHistoricoSMS> r;
    platform::db::Query q(conexao,
                          QStringLiteral("select ID_SMS, DT_SMS, HR_SMS, MENSAGEM, TELEFONE, STATUS, "
                                         "ID_CLIENTE, ASSUNTO from TB_SMS") +
                              condicao(filtro) + QStringLiteral(" order by ID_SMS"));
    datas(q, filtro, de, ate);
    for (q.open(); !q.eof(); q.next()) {
        TLinhaHistoricoSMS l;
        l.id = q.field(0).asInteger();
        l.data = q.field(1).isNull() ? QDate() : q.field(1).asDate();
        l.hora = q.field(2).isNull() ? QTime() : q.field(2).asTime();
        l.mensagem = q.field(3).asString();
        l.telefone = q.field(4).asString();
        l.status = q.field(5).asString();
        l.idCliente = q.field(6).isNull() ? 0 : q.field(6).asInteger();
        l.assunto = q.field(7).asString();
        r.push_back(l);
    }
    return r;
}

void ExcluiHistoricoSMS(platform::db::Connection &conexao, int filtro, const QDate &de, const QDate &ate)
{
    platform::db::Transaction t(conexao);
    platform::db::Query q(conexao, QStringLiteral("delete from TB_SMS") + condicao(filtro), &t);
    datas(q, filtro, de, ate);
    q.execute();
    t.commit();
}

bool LiberaEnvioSMS()
{
    if (!shared::EnviandoSMS())
        return true;
    shared::MostraMensagem(
        QStringLiteral("Neste momento, o sistema já está enviando SMS em segundo plano.\nTente mais tarde."),
        shared::MessageKind::Information);
    return false;
}

int ServidorSMS()
{
    return shared::LeParametroIni(shared::ArquivoIniLocal, QStringLiteral("SMS"), QStringLiteral("Servidor"),
                                  platform::ftInteger, 0)
        .toInt();
}

bool IniciaEnvioFilaSMS(platform::db::Connection &conexao)
{
    shared::TRemetenteSMS remetente;
    platform::db::Query e(conexao, QStringLiteral("select NOME_FANTA, CNPJ from V_EMITENTE"));
    e.open();
    if (!e.eof()) {
        remetente.fantasia = e.field(0).asString();
        remetente.cnpj = e.field(1).asString();
    }
    remetente.serial = shared::SerialInstalacao(conexao);
    remetente.rota = ServidorSMS();
    return shared::IniciaEnvioSMS(
        conexao.params(), std::make_shared<shared::TDisparadorSMSGateway>(shared::LeConfiguracaoGatewaySMS()),
        remetente);
}

QString ConsultaSaldoSMS(platform::db::Connection &conexao, int servidor)
{
    QString cnpj, serial;
    platform::db::Query e(conexao, QStringLiteral("select CNPJ from V_EMITENTE"));
    e.open();
    if (!e.eof())
        cnpj = e.field(0).asString();
    serial = shared::SerialInstalacao(conexao);
    const shared::TRespostaSMS r =
        shared::DisparaSMS(QString(), QString(), QString(), serial, cnpj, servidor);
    if (!r.aviso.isEmpty())
        shared::MostraMensagem(r.aviso, shared::MessageKind::Information);
    return r.resposta;
}

QString TextoSMSEmSegundoPlano()
{
    return QStringLiteral(
        "Pronto! \n- Os SMSs estão sendo enviados em segundo plano.\n- Seu computador está liberado "
        "para outras tarefas.\n- O tempo para o destinatário receber o SMS pode \n  variar  de  "
        "acordo com  a  operadora de celular.");
}

} // namespace tavil::backoffice
