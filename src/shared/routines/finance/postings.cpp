#include "shared/routines/finance/postings.h"

#include <mutex>

#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/finance_transaction.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::Currency;
using platform::MessageKind;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

std::mutex g_mutexErro;
QString g_ultimoErro;

// A failure of the bank posting: the text is kept, the message shown.
bool falhaBancaria(const QString &texto, const QString &mensagem)
{
    DefineUltimoErroFinanceiro(texto);
    MostraMensagem(mensagem, MessageKind::Error);
    return false;
}

// The daily movement of a bank movement; 0 after the failure was kept and shown.
int lancaMovimentoDoBanco(Transaction &t, int idContaPlano, const QString &historico, const QString &tipo,
                          Currency valor, const QString &dataReal, const QString &falha)
{
    Connection &conexao = t.connection();
    int id = 0;
    try {
        const QString hora = financeiro::HoraServidorComSegundos(conexao);
        id = LancaMovimentoDiario(conexao, idContaPlano, TDateTime(), hora, historico, tipo, valor.abs(), -1,
                                  dataReal, QString(), QString(), &t);
    } catch (const DbError &erro) {
        DefineUltimoErroFinanceiro(erro.message());
    }
    if (id == 0) {
        const QString texto = falha + QStringLiteral("\r\n") + UltimoErroFinanceiro();
        DefineUltimoErroFinanceiro(texto);
        MostraMensagem(texto.trimmed(), MessageKind::Error);
    }
    return id;
}

bool vinculaBanco(Transaction &t, int idMovimento, int idMovimentoBanco)
{
    try {
        Query q(t.connection(),
                QStringLiteral("insert into TB_BANCO_MOVDIARIO (ID_MOVTO, ID_MOVBCO) values (:ID_MOVTO, "
                               ":ID_MOVBCO)"),
                &t);
        q.param(QStringLiteral("ID_MOVTO")).setInteger(idMovimento);
        q.param(QStringLiteral("ID_MOVBCO")).setInteger(idMovimentoBanco);
        ExecSQLComRetentativa(q, 50, 200);
        return true;
    } catch (const DbError &erro) {
        return falhaBancaria(
            erro.message(), QStringLiteral("Não foi possível gravar na tabela de movimento diário do banco.\n"
                                           "Reinicie o sistema e tente novamente."));
    }
}

} // namespace

QString UltimoErroFinanceiro()
{
    std::lock_guard<std::mutex> trava(g_mutexErro);
    return g_ultimoErro;
}

void DefineUltimoErroFinanceiro(const QString &texto)
{
    std::lock_guard<std::mutex> trava(g_mutexErro);
    g_ultimoErro = texto;
}

bool LancaMovimentoBancario(Transaction &transacao, int idConta, int idContaPlano, int idContaDestino,
                            const QString &historico, const QString &tipo, const QString &tipoLancamento,
                            Currency valor, const QDate &dataRecebimentoPagamento)
{
    Connection &conexao = transacao.connection();
    TransacaoFinanceira unidade(conexao, &transacao, QStringLiteral("SP_MOV_BANCO"));
    const QDate hoje = financeiro::DataServidor(conexao);

    int idMovimentoBanco = 0;
    try {
        idMovimentoBanco = GeraNovoCodigo(transacao, QStringLiteral("GEN_TB_BANCO_CTA_MOVTO_ID"), 1);
        Query q(conexao,
                QStringLiteral(
                    "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, DT_MOVTO, DT_PREDATA, DT_COMPENS, HISTORICO, "
                    "VALOR, ID_CONTA, TIP_MOVTO, ID_CTA_DEST, TIPO_LACTO, DT_REC_PAGTO) values (:ID_MOVBCO, "
                    ":DT_MOVTO, :DT_PREDATA, null, :HISTORICO, :VALOR, :ID_CONTA, :TIP_MOVTO, :ID_CTA_DEST, "
                    ":TIPO_LACTO, :DT_REC_PAGTO)"),
                &transacao);
        q.param(QStringLiteral("ID_MOVBCO")).setInteger(idMovimentoBanco);
        q.param(QStringLiteral("DT_MOVTO")).setDate(hoje);
        q.param(QStringLiteral("DT_PREDATA")).setDate(hoje);
        q.param(QStringLiteral("HISTORICO")).setString(historico.left(100));
        q.param(QStringLiteral("VALOR")).setCurrency(valor);
        q.param(QStringLiteral("ID_CONTA")).setInteger(idConta);
        q.param(QStringLiteral("TIP_MOVTO")).setString(tipo);
        q.param(QStringLiteral("ID_CTA_DEST")).setInteger(idContaDestino);
        if (!tipoLancamento.isEmpty())
            q.param(QStringLiteral("TIPO_LACTO")).setString(tipoLancamento);
        q.param(QStringLiteral("DT_REC_PAGTO")).setDate(dataRecebimentoPagamento);
        ExecSQLComRetentativa(q, 50, 200);
    } catch (const DbError &erro) {
        return falhaBancaria(
            erro.message(),
            QStringLiteral("Não foi possível gravar na tabela de movimento da conta bancária.\n"
                           "Reinicie o sistema e tente novamente."));
    }

    const QString tipoOposto = tipo == QLatin1String("C") ? QStringLiteral("D") : QStringLiteral("C");
    const QString dataReal = dataRecebimentoPagamento.isValid()
                                 ? dataRecebimentoPagamento.toString(QStringLiteral("dd/MM/yyyy"))
                                 : QString();
    const int movimento =
        lancaMovimentoDoBanco(transacao, idContaPlano, historico, tipoOposto, valor, dataReal,
                              QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
    if (movimento == 0 || !vinculaBanco(transacao, movimento, idMovimentoBanco))
        return false;

    if (tipoLancamento == QLatin1String("S")) {
        QString historicoContra = historico;
        Query conta(conexao, QStringLiteral("select DESCRICAO from TB_PLANO_CONTAS where ID_CTAPLA = :ID"),
                    &transacao);
        conta.param(QStringLiteral("ID")).setInteger(idContaPlano);
        conta.open();
        if (!conta.eof())
            historicoContra += QLatin1Char('-') + conta.field(0).asString();
        conta.close();
        const int contra = lancaMovimentoDoBanco(
            transacao, idContaDestino, historicoContra, tipo, valor, QString(),
            QStringLiteral("O sistema não gravou o contra-lançamento no movimento diário."));
        if (contra == 0 || !vinculaBanco(transacao, contra, idMovimentoBanco))
            return false;
    }
    unidade.confirma();
    return true;
}

bool VinculaMovimentoContaReceber(Transaction &transacao, int idContaReceber, int idMovimento)
{
    TransacaoFinanceira unidade(transacao.connection(), &transacao, QStringLiteral("SP_VINC_CTAREC"));
    try {
        Query q(transacao.connection(),
                QStringLiteral(
                    "insert into TB_CTAREC_MOVTO (ID_CTAREC, ID_MOVTO) values (:ID_CTAREC, :ID_MOVTO)"),
                &transacao);
        q.param(QStringLiteral("ID_CTAREC")).setInteger(idContaReceber);
        q.param(QStringLiteral("ID_MOVTO")).setInteger(idMovimento);
        q.execute();
    } catch (const DbError &erro) {
        DefineUltimoErroFinanceiro(erro.message());
        return false;
    }
    unidade.confirma();
    return true;
}

int ContaPlanoDaContaBancaria(Transaction &transacao, const QString &idConta)
{
    const int id = platform::StrToIntDef(idConta.trimmed(), 0);
    if (id > 0) {
        Query q(transacao.connection(),
                QStringLiteral("select ID_CTAPLA from TB_BANCO_CTA where ID_CONTA = :ID and STATUS = 'A'"),
                &transacao);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        if (!q.eof() && !q.field(0).isNull())
            return int(q.field(0).asInteger());
    }
    return financeiro::ContaDoParametro(transacao.connection(), QStringLiteral("CTA_CAIXA"));
}

} // namespace tavil::shared
