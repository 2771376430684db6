#include "pos/station/pdv.h"

#include <exception>
#include <optional>

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/le_vendas_movimento.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::pos {

platform::Currency ValorAberturaCaixa;

namespace {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

// The open movement of the register and its opening amount, read in `transacao` when given.
int movimentoAberto(Connection &conexao, int iIDPdv, Currency *abertura, Transaction *transacao = nullptr)
{
    Query q(conexao,
            QStringLiteral("select max(ID_PDV_MOV), DT_HR_FECHAMENTO, VLR_ABERTURA from TB_PDV_MOV "
                           "where ID_PDV = :ID group by DT_HR_FECHAMENTO, VLR_ABERTURA "
                           "order by DT_HR_FECHAMENTO nulls first, VLR_ABERTURA"),
            transacao);
    q.param(QStringLiteral("ID")).setInteger(iIDPdv);
    q.open();
    if (q.eof() || !q.field(1).isNull())
        return 0;
    if (abertura)
        *abertura = q.field(2).asCurrency();
    return q.field(0).asInteger();
}

Currency colunaMovimento(int iIDPdv, Connection *conexao, const char *coluna)
{
    const int movimento = TPdv::CaixaAberto(iIDPdv, conexao);
    if (movimento == 0)
        return Currency();
    Query q(shared::ConexaoOuPrincipal(nullptr),
            QStringLiteral("select %1 from TB_PDV_MOV where ID_PDV_MOV = :ID").arg(QLatin1String(coluna)));
    q.param(QStringLiteral("ID")).setInteger(movimento);
    q.open();
    return q.eof() ? Currency() : q.field(0).asCurrency();
}

QString mensagemCaixaJaAberto(Currency abertura)
{
    return QStringLiteral("Este caixa já foi aberto por outro terminal com o valor inicial de: ") +
           platform::FormatFloat(QStringLiteral("###,##0.00"), abertura) + QLatin1Char('.');
}

} // namespace

int MovimentoAberto(Connection &conexao, int iIDPdv, Transaction *transacao)
{
    return movimentoAberto(conexao, iIDPdv, nullptr, transacao);
}

int ContaParametroCaixa(Connection &conexao, const QString &chave)
{
    bool ok = false;
    const int conta = shared::LeParametro(conexao, chave).trimmed().toInt(&ok);
    return ok ? conta : 0;
}

int ContaContrapartidaCaixaGeral(Connection &conexao)
{
    const int conta = ContaParametroCaixa(conexao, QStringLiteral("SANGRIA_SUPRIMENTO"));
    return conta != 0 ? conta : ContaParametroCaixa(conexao, QStringLiteral("CTA_CAIXA"));
}

QString HoraServidor(Connection &conexao, Transaction *transacao)
{
    Query q(conexao,
            QStringLiteral("select lpad(extract(hour from current_time), 2, '0') || ':' || "
                           "lpad(extract(minute from current_time), 2, '0') from RDB$DATABASE"),
            transacao);
    q.open();
    return q.field(0).asString();
}

QString NumeroCaixa(int iIDPdv)
{
    return (QStringLiteral("000") + QString::number(iIDPdv)).right(3);
}

int TPdv::CaixaAberto(int iIDPdv, Connection *conexao)
{
    ValorAberturaCaixa = Currency();
    Currency abertura;
    const int movimento = movimentoAberto(shared::ConexaoOuPrincipal(conexao), iIDPdv, &abertura);
    if (movimento != 0)
        ValorAberturaCaixa = abertura;
    return movimento;
}

QString TPdv::Regime(int iIDPdv, Connection *conexao)
{
    Query q(shared::ConexaoOuPrincipal(conexao),
            QStringLiteral("select REGIME from TB_PDV where ID_PDV = :ID"));
    q.param(QStringLiteral("ID")).setInteger(iIDPdv);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

Currency TPdv::ValorSangria(int iIDPdv, Connection *conexao)
{
    return colunaMovimento(iIDPdv, conexao, "VLR_SANGRIA");
}

Currency TPdv::ValorSuprimento(int iIDPdv, Connection *conexao)
{
    return colunaMovimento(iIDPdv, conexao, "VLR_SUPRIMENTO");
}

Currency TPdv::ValorTrocoCredito(int iIDPdv, const QString &sWhere, Connection *conexao)
{
    const int movimento = CaixaAberto(iIDPdv, conexao);
    if (movimento == 0)
        return Currency();
    return ValorTrocoCreditoMovimento(movimento, sWhere);
}

Currency TPdv::ValorTrocoCreditoMovimento(int idPdvMov, const QString &sWhere, Connection *conexao,
                                          Transaction *transacao)
{
    return TrocoCreditoMovimento(shared::ConexaoOuPrincipal(conexao), transacao, idPdvMov, sWhere);
}

bool TPdv::pdvMovimentaCaixaGeral(int AIdPdv, bool consultarCaixaAberto, Connection *conexao)
{
    const int movimento = consultarCaixaAberto ? CaixaAberto(AIdPdv, conexao) : AIdPdv;
    Query q(shared::ConexaoOuPrincipal(nullptr),
            QStringLiteral("select MOVIMENTA_CAIXA from TB_PDV_MOV where ID_PDV_MOV = :ID"));
    q.param(QStringLiteral("ID")).setInteger(movimento);
    q.open();
    return !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S");
}

bool TPdv::movimentaCaixaGeral(Connection *conexao)
{
    return shared::LeParametro(shared::ConexaoOuPrincipal(conexao),
                               QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"))
               .trimmed() == QLatin1String("S");
}

bool TPdv::aberturaCaixa(int AIdCaixa, Currency AValorAbertura, int AIdFuncionario, Connection *conexao)
{
    Connection &banco = shared::ConexaoOuPrincipal(conexao);
    Currency aberto;
    if (movimentoAberto(banco, AIdCaixa, &aberto) != 0) {
        shared::MostraMensagem(mensagemCaixaJaAberto(aberto), platform::MessageKind::Information);
        return false;
    }
    try {
        // What the postings say is shown once the opening's transaction has ended.
        shared::TMensagensAoSair mensagens;
        Transaction transacao(banco);
        // The register row stays locked until the commit: a second station opening it waits here and then
        // finds the movement this one wrote.
        Query trava(banco, QStringLiteral("select ID_PDV from TB_PDV where ID_PDV = :ID with lock"),
                    &transacao);
        trava.param(QStringLiteral("ID")).setInteger(AIdCaixa);
        trava.open();
        if (movimentoAberto(banco, AIdCaixa, &aberto, &transacao) != 0) {
            transacao.rollback();
            shared::MostraMensagem(mensagemCaixaJaAberto(aberto), platform::MessageKind::Information);
            return false;
        }
        const bool movimenta = movimentaCaixaGeral(&banco);
        Query q(
            banco,
            QStringLiteral("insert into TB_PDV_MOV (ID_PDV, DT_HR_ABERTURA, VLR_ABERTURA, ID_FUNC_ABERTURA, "
                           "MOVIMENTA_CAIXA, VLR_SANGRIA, VLR_SUPRIMENTO) values (:PDV, current_timestamp, "
                           ":VALOR, :FUNC, :MOV, 0, 0)"),
            &transacao);
        q.param(QStringLiteral("PDV")).setInteger(AIdCaixa);
        q.param(QStringLiteral("VALOR")).setCurrency(AValorAbertura);
        q.param(QStringLiteral("FUNC")).setInteger(AIdFuncionario);
        q.param(QStringLiteral("MOV")).setString(movimenta ? QStringLiteral("S") : QStringLiteral("N"));
        q.execute();
        if (movimenta && !lancarCaixaMovDiario(TTipoLancamento::tpAbertura, AIdCaixa, AValorAbertura, &banco,
                                               &transacao)) {
            transacao.rollback();
            return false;
        }
        transacao.commit();
        return true;
    } catch (const std::exception &) {
        // A lock conflict with a station that opened the register meanwhile reads as that opening.
        try {
            if (movimentoAberto(banco, AIdCaixa, &aberto) != 0) {
                shared::MostraMensagem(mensagemCaixaJaAberto(aberto), platform::MessageKind::Information);
                return false;
            }
        } catch (const std::exception &) {
        }
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                               platform::MessageKind::Information);
        return false;
    }
}

bool TPdv::lancarCaixaMovDiario(TTipoLancamento ATipoLancamento, int AIdPdv, Currency AValor,
                                Connection *conexao, Transaction *transacao)
{
    Connection &banco = shared::ConexaoOuPrincipal(conexao);
    const int contaCaixa = ContaParametroCaixa(banco, QStringLiteral("CTA_CAIXA"));
    const int contrapartida = ContaContrapartidaCaixaGeral(banco);
    if (contrapartida == 0) {
        shared::MostraMensagem(
            QStringLiteral("Para opção de lançamento no Caixa Geral, configure uma Conta.\r - "
                           "Configurações > Supervisor/Gerente > Caixa > Conta"),
            platform::MessageKind::Information);
        return false;
    }
    QString historico;
    switch (ATipoLancamento) {
    case TTipoLancamento::tpSangria:
        historico = QStringLiteral("Sangria");
        break;
    case TTipoLancamento::tpSuprimento:
        historico = QStringLiteral("Suprimento");
        break;
    case TTipoLancamento::tpAbertura:
        historico = QStringLiteral("Abertura de Caixa");
        break;
    }
    historico += QStringLiteral(", caixa ") + NumeroCaixa(AIdPdv);
    // The two postings are one: without the caller's transaction they get one of their own, opened once
    // the amount is known to be accepted (its refusal is a message).
    std::optional<Transaction> propria;
    if (transacao == nullptr) {
        if (!shared::ValorMovimentoPermitido(AValor)) {
            shared::MostraMensagem(QStringLiteral("O sistema não gravou o lançamento no movimento diário."),
                                   platform::MessageKind::Information);
            return false;
        }
        transacao = &propria.emplace(banco);
    }
    const bool sangria = ATipoLancamento == TTipoLancamento::tpSangria;
    const platform::TDateTime data; // 0: the server's date
    const QString hora = HoraServidor(banco, transacao);
    const QString dataReal; // the posting date
    const int primeiro = shared::InsereMovimentoDiario(banco, contaCaixa, hora, data, historico,
                                                       sangria ? QStringLiteral("D") : QStringLiteral("C"),
                                                       AValor, -1, dataReal, transacao);
    const int segundo =
        primeiro == 0 ? 0
                      : shared::InsereMovimentoDiario(banco, contrapartida, hora, data, historico,
                                                      sangria ? QStringLiteral("C") : QStringLiteral("D"),
                                                      AValor, -1, dataReal, transacao);
    if (primeiro == 0 || segundo == 0) {
        if (propria)
            propria->rollback();
        shared::MostraMensagem(QStringLiteral("O sistema não gravou o lançamento no movimento diário."),
                               platform::MessageKind::Information);
        return false;
    }
    if (propria)
        propria->commit();
    return true;
}

} // namespace tavil::pos
