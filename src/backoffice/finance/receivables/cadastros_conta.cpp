#include "backoffice/finance/receivables/cadastros_conta.h"

#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/finance/bank_account_list.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::db::Query;

namespace {

QList<TOpcaoConta> Opcoes(Query &q, bool aparado = true)
{
    QList<TOpcaoConta> r;
    for (q.open(); !q.eof(); q.next()) {
        const QString descricao = q.field(1).asString();
        r.push_back({int(q.field(0).asInteger()), aparado ? descricao.trimmed() : descricao});
    }
    return r;
}

} // namespace

QList<TOpcaoConta> TCadastrosConta::Portadores() const
{
    Query q(m_conexao,
            QStringLiteral("select ID_PORTADOR, DESCRICAO from TB_CONTA_PORTADOR order by DESCRICAO"));
    return Opcoes(q);
}

QList<TOpcaoConta> TCadastrosConta::ContasBancarias(int atual) const
{
    using F = shared::TFiltroContasBancarias;
    QList<TOpcaoConta> r;
    for (const shared::TContaBancariaLida &c : shared::LeContasBancarias(
             m_conexao,
             {.situacao = F::Situacao::Ativas, .incluiConta = atual, .ordem = F::Ordem::ContaDescricao}))
        r.push_back({c.id, c.descricao.trimmed()});
    return r;
}

QList<TOpcaoConta> TCadastrosConta::ContasRecebimento() const
{
    using F = shared::TFiltroContasBancarias;
    QList<TOpcaoConta> r;
    for (const shared::TContaBancariaLida &c : shared::LeContasBancarias(
             m_conexao,
             {.situacao = F::Situacao::Ativas, .comContaPlano = true, .ordem = F::Ordem::Descricao}))
        r.push_back({c.id, c.descricao, c.habilitarRecebimento.trimmed() == QLatin1String("A")});
    return r;
}

QList<TOpcaoConta> TCadastrosConta::StatusContaReceber(int atual) const
{
    Query q(m_conexao, QStringLiteral("select ID, DESCRICAO from TB_CTAREC_STATUS_SIS where STATUS = 'A' and "
                                      "(ID <> 13 or ID = :ATUAL) order by DESCRICAO"));
    q.param(QStringLiteral("ATUAL")).setInteger(atual);
    return Opcoes(q);
}

QList<TOpcaoConta> TCadastrosConta::StatusRecebimento() const
{
    Query q(m_conexao,
            QStringLiteral(
                "select ID, DESCRICAO from TB_CTAREC_STATUS_SIS where STATUS = 'A' order by DESCRICAO"));
    return Opcoes(q, false);
}

QList<TOpcaoConta> TCadastrosConta::TiposCliente() const
{
    Query q(m_conexao, QStringLiteral("select ID_TIPO, DESCRICAO from TB_CLI_TIPO_SIS where ID_TIPO >= 10 "
                                      "order by DESCRICAO"));
    return Opcoes(q);
}

Currency TCadastrosConta::ValorRecebido(int idCtaRec) const
{
    Query q(m_conexao, QStringLiteral("select VLR_RECEBIDO from V_CONTAS_RECEBER where ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaRec);
    q.open();
    return q.eof() ? Currency() : q.field(0).asCurrency();
}

bool TCadastrosConta::BoletoTransmitido(int idCtaRec) const
{
    Query q(m_conexao,
            QStringLiteral("select INV_TRANSMIT, NOSSO_NUM from TB_CTAREC_BOLETO where ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaRec);
    q.open();
    return !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S") &&
           !q.field(1).asString().trimmed().isEmpty();
}

int TCadastrosConta::MelhorVencimento(int idCliente) const
{
    Query q(m_conexao, QStringLiteral("select DT_MELHOR_VENCTO from V_CLIENTES where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    return q.eof() ? 0 : int(q.field(0).asInteger());
}

QString TCadastrosConta::CpfCnpjCliente(int idCliente) const
{
    Query q(m_conexao, QStringLiteral("select CPF_CNPJ from V_CLIENTES where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

bool TCadastrosConta::DocumentoAReceber(const QString &documento) const
{
    Query q(m_conexao,
            QStringLiteral("select first 1 ID_CTAREC from V_CONTAS_RECEBER where DOCUMENTO = :DOCUMENTO "
                           "and (coalesce(VLR_RECEBIDO, 0) = 0 or (VLR_RECEBIDO < VLR_CTAREC and "
                           "TIP_RECBTO = 'P'))"));
    q.param(QStringLiteral("DOCUMENTO")).setString(documento);
    q.open();
    return !q.eof();
}

} // namespace tavil::backoffice::contas
