#include "backoffice/finance/receivables/registro_contato.h"

#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/db/installation_serial.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messaging/email_lists.h"
#include "shared/routines/messaging/message_templates.h"
#include "shared/routines/messaging/message_variables.h"
#include "shared/routines/messaging/sms_sender.h"

namespace tavil::backoffice::cobranca {

TContaRegistro CarregaContaRegistro(platform::db::Connection &conexao, int idCtarec)
{
    platform::db::Query q(conexao, QStringLiteral("select ID_CTAREC, ID_CLIENTE, NOME, CNPJ, CPF, DOCUMENTO, "
                                                  "HISTORICO, DT_EMISSAO, DT_VENCTO, DESCRICAO, VLR_CTAREC "
                                                  "from V_CONTAS_RECEBER where ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtarec);
    q.open();
    TContaRegistro c;
    if (q.eof())
        return c;
    c.idCtarec = q.field(0).asInteger();
    c.idCliente = q.field(1).isNull() ? 0 : q.field(1).asInteger();
    c.cliente = q.field(2).asString();
    c.cnpjCpf = q.field(3).asString().trimmed().isEmpty() ? q.field(4).asString() : q.field(3).asString();
    c.documento = q.field(5).asString();
    c.historico = q.field(6).asString();
    c.emissao = q.field(7).asDate();
    c.vencimento = q.field(8).asDate();
    c.portador = q.field(9).asString();
    c.valor = q.field(10).asCurrency();
    return c;
}

namespace {

shared::TVariaveis variaveisConta(platform::db::Connection &conexao, const TContaRegistro &conta,
                                  const QString &documento, const QDateTime &agora)
{
    shared::TDadosEmailCobranca dados;
    dados.documento = documento;
    dados.valor = conta.valor;
    dados.valorAtualizado = shared::ValorAtualizadoComJuros(
        0, platform::TDateTime::fromDate(conta.vencimento), conta.valor, &conexao);
    dados.vencimento = conta.vencimento;
    dados.emitente = shared::NomeEmitente(&conexao, true);
    return shared::VariaveisEmailCobranca(dados, agora);
}

shared::TEmailData emailConta(platform::db::Connection &conexao, const TContaRegistro &conta,
                              const QString &documento, const QString &assunto, const QString &corpo,
                              const QDateTime &agora)
{
    const shared::TVariaveis variaveis = variaveisConta(conexao, conta, documento, agora);
    shared::TEmailData email;
    email.Subject = shared::SubstituiVariaveis(assunto, variaveis);
    email.Body = shared::SubstituiVariaveis(corpo, variaveis);
    shared::EmailsCliente(email.EMail, conexao, true, conta.idCliente);
    return email;
}

} // namespace

QString TextoCobrancaContaReceber(platform::db::Connection &conexao, const TContaRegistro &conta,
                                  const QString &documento, const QString &modelo, const QDateTime &agora)
{
    return shared::SubstituiVariaveis(modelo, variaveisConta(conexao, conta, documento, agora));
}

shared::TEmailData EmailCobrancaConta(platform::db::Connection &conexao, const TContaRegistro &conta,
                                      const QString &assunto, const QString &corpo, const QDateTime &agora)
{
    return emailConta(conexao, conta, conta.documento, assunto, corpo, agora);
}

shared::TEmailData EmailLembreteContato(platform::db::Connection &conexao, const TContaRegistro &conta,
                                        const QString &documento, const QDateTime &agora)
{
    return emailConta(conexao, conta, documento, shared::AssuntoEmailPadrao(), shared::CorpoEmailPadrao(), agora);
}

void LembreteSMSConta(platform::db::Connection &conexao, const TContaRegistro &conta, const QString &documento)
{
    shared::TSMS sms(conexao); // the installation's identification and way of sending
    const QString serial = shared::SerialInstalacao(conexao);
    shared::EnviaLembreteSMS(conexao, serial, shared::CnpjEmitente(&conexao), sms.servidor(), conta.cliente,
                             documento, conta.idCliente, conta.vencimento, conta.valor);
}

} // namespace tavil::backoffice::cobranca
