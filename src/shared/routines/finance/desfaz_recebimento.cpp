#include "shared/routines/finance/desfaz_recebimento.h"

#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/bank_daily_link.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/extras_recebimento.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/finance_transaction.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The account the receipt put its money into: the receivable's bank account (or the bank account of the
// chart entry the settlement named) with its chart entry, else the chart entry the settlement named, else
// the cash; the receivables account, and no bank, when the settlement spent the customer's store credit.
TSaidaEstornoRecebimento saidaDoRecebido(Transaction &t, int idContaReceber, const QString &documento)
{
    Connection &c = t.connection();
    Query q(
        c,
        QStringLiteral(
            "select coalesce(R.ID_CONTA, (select first 1 BC.ID_CONTA from TB_BANCO_CTA BC where BC.ID_CTAPLA "
            "= "
            "B.ID_CTAPLA order by BC.ID_CONTA)), coalesce((select BC.ID_CTAPLA from TB_BANCO_CTA BC where "
            "BC.ID_CONTA = R.ID_CONTA), B.ID_CTAPLA), B.ID_MOVDIARIO_CRED from TB_CONTA_RECEBER R left join "
            "TB_CTAREC_BAIXA B on B.ID_BAIXA = (select max(BX.ID_BAIXA) from TB_CTAREC_BAIXA BX where "
            "BX.ID_CTAREC = R.ID_CTAREC and coalesce(BX.TIP_RECBTO, '') <> 'C') where R.ID_CTAREC = :ID"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.open();
    TSaidaEstornoRecebimento s;
    s.historico = QStringLiteral("Estorno receb. doc. ") + documento;
    s.historicoBanco = QStringLiteral("Estorno");
    const bool pagoComCredito = !q.eof() && !q.field(2).isNull();
    if (pagoComCredito) {
        s.idContaPlano = financeiro::ContaDoParametro(c, QStringLiteral("CTA_CTAS_RECEBER"));
    } else {
        s.idContaBancaria = q.eof() || q.field(0).isNull() ? 0 : q.field(0).asInteger();
        s.idContaPlano = q.eof() || q.field(1).isNull() || q.field(1).asInteger() == 0
                             ? financeiro::ContaDoParametro(c, QStringLiteral("CTA_CAIXA"))
                             : q.field(1).asInteger();
    }
    s.idContaLigada = s.idContaPlano;
    return s;
}

// SP_ESTORNA_RECEBIMENTO: true when it undid a settlement.
bool estornaBaixas(Transaction &t, int idContaReceber)
{
    Query q(t.connection(), QStringLiteral("select RESULT from SP_ESTORNA_RECEBIMENTO(:ID)"), &t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.open();
    return !q.eof() && q.field(0).asInteger() == 1;
}

// The move from the account the receipt's money went into (`origem`) to the exit the reversal chose (`s`).
estorno::TTrocaDeSaida trocaDeSaida(Connection &c, const TSaidaEstornoRecebimento &s,
                                    const TSaidaEstornoRecebimento &origem)
{
    return estorno::TrocaDeSaida(c, origem.idContaPlano, s.idContaPlano, s.idContaBancaria,
                                 QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("P"), s.historico,
                                 s.historicoBanco);
}

// The money the account took in leaves it: `total` out of the bank account, and on the chart entry what
// the settlement's linked rows did not already take out. Linked rows on the bank account's own chart
// entry are daily rows only: the bank movement still leaves whole. False when a posting was refused.
// With `origem` (the account the receipt put its money into, when the chosen exit is another one) the
// reversal row goes on that account, with no bank movement (the money stays where it went), and the exit
// gives the money to it in a transfer that carries the exit's bank movement.
bool devolveDinheiro(Transaction &t, const TSaidaEstornoRecebimento &s, Currency total, Currency jaDevolvido,
                     Currency *saiu, const TSaidaEstornoRecebimento *origem = nullptr)
{
    Connection &c = t.connection();
    int movimento = 0;
    const Currency diario = total - jaDevolvido;
    if (diario > Currency()) {
        movimento = InsereMovimentoDiario(
            c, origem ? origem->idContaPlano : s.idContaPlano, financeiro::HoraServidor(t),
            platform::TDateTime(), s.historico.left(60), QStringLiteral("C"), diario, -1, QString(), &t);
        if (movimento == 0) {
            DefineUltimoErroFinanceiro(
                QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
            return false;
        }
        if (saiu)
            *saiu = diario;
    }
    if (origem)
        return estorno::TransfereParaSaida(t, trocaDeSaida(c, s, *origem), total, true);
    if (s.idContaBancaria <= 0)
        return true;
    const Currency banco = s.idContaLigada == s.idContaPlano ? total : diario;
    if (banco <= Currency())
        return true;
    const int movimentoBanco = InsereMovimentoBancario(
        c, 0, s.idContaBancaria, platform::TDateTime(), s.historicoBanco.left(60), QStringLiteral("D"),
        Currency() - banco, financeiro::ContaDoParametro(c, QStringLiteral("CTA_CTAS_RECEBER")),
        QStringLiteral("P"), financeiro::DataServidor(c).toString(QStringLiteral("dd/MM/yyyy")), &t);
    if (movimentoBanco == 0) {
        DefineUltimoErroFinanceiro(QStringLiteral("Não foi possível gravar o estorno na conta bancária."));
        return false;
    }
    return movimento == 0 || GravaVinculoMovDiarioBanco(c, t, movimento, movimentoBanco);
}

// Whether the settlement carries the pair of a partial receipt (linked since this version; the procedure
// then counter-posts it). An earlier installation left it unlinked: the pair and the open complement's own
// rows then stay as they were and answer for each other.
bool parDoRecebimentoLigado(Transaction &t, int idContaReceber)
{
    Query q(t.connection(),
            QStringLiteral("select first 1 1 from TB_CTAREC_BAIXA B join TB_CTAREC_BAIXA_MOVTO L on "
                           "L.ID_BAIXA = B.ID_BAIXA join TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where "
                           "B.ID_CTAREC = :ID and M.HISTORICO starting with :HIST"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.param(QStringLiteral("HIST")).setString(kHistoricoEstornoParcial);
    q.open();
    return !q.eof();
}

// The open complement's rows (its amount on receivables and the counter-entry on the origin), written by
// the partial receipt, counter-posted before it is deleted. False when a posting was refused.
bool estornaMovimentosDoComplemento(Transaction &t, int idComplemento)
{
    struct Linha
    {
        int conta;
        QString tipo, historico;
        Currency valor;
    };
    Connection &c = t.connection();
    std::vector<Linha> linhas;
    {
        Query q(
            c,
            QStringLiteral("select M.ID_CTAPLA, M.TIP_MOVTO, M.VLR_MOVTO, M.HISTORICO from TB_CTAREC_MOVTO L "
                           "join TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where L.ID_CTAREC = :ID order by "
                           "M.ID_MOVTO"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(idComplemento);
        for (q.open(); !q.eof(); q.next())
            linhas.push_back({int(q.field(0).asInteger()), q.field(1).asString().trimmed(),
                              q.field(3).asString().trimmed(), q.field(2).asCurrency()});
    }
    const QString hora = financeiro::HoraServidor(t);
    for (const Linha &l : linhas) {
        const QString oposta = l.tipo == QLatin1String("C") ? QStringLiteral("D") : QStringLiteral("C");
        if (InsereMovimentoDiario(c, l.conta, hora, platform::TDateTime(),
                                  (QStringLiteral("Estorno ") + l.historico).left(60), oposta, l.valor, -1,
                                  QString(), &t) == 0) {
            DefineUltimoErroFinanceiro(
                QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
            return false;
        }
    }
    return true;
}

// A lot received with the store credit by an earlier version kept the whole lot's debit on one of its
// receivables (the last): the lot's other receivables, the last first, read before the settlements are
// undone; what this receivable spent of that debit is given back from there, so that one gives back only
// the rest.
std::vector<int> outrasDoLote(Transaction &t, int idContaReceber)
{
    std::vector<int> lote;
    Query q(t.connection(),
            QStringLiteral("select distinct O.ID_CTAREC from TB_CTAREC_BAIXA B join TB_CTAREC_BAIXA O on "
                           "O.ID_MOVDIARIO_CRED = B.ID_MOVDIARIO_CRED where B.ID_CTAREC = :ID and "
                           "O.ID_CTAREC <> :ID and coalesce(B.TIP_RECBTO, '') <> 'C' order by 1 desc"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    for (q.open(); !q.eof(); q.next())
        lote.push_back(int(q.field(0).asInteger()));
    return lote;
}

void apagaPorConta(Transaction &t, const QString &sql, int idContaReceber)
{
    Query q(t.connection(), sql, &t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.execute();
}

// The complements a part receipt of the receivable left (see RemoveComplementosAbertos for how their
// references continue the receivable's), those not received (`recebidos` false) or those received: a
// received one is only a receivable written after this one as its complement (its history marked
// "(Complemento)" by the part receipt), never another instalment whose reference looks alike.
std::vector<int> complementosDaConta(Transaction &transacao, int idContaReceber, bool recebidos)
{
    Connection &c = transacao.connection();
    QString documento, referencia;
    int idCliente = 0;
    {
        Query q(c,
                QStringLiteral(
                    "select DOCUMENTO, ID_CLIENTE, INV_REFERENCIA from TB_CONTA_RECEBER where ID_CTAREC "
                    "= :ID"),
                &transacao);
        q.param(QStringLiteral("ID")).setInteger(idContaReceber);
        q.open();
        if (q.eof())
            return {};
        documento = q.field(0).asString();
        idCliente = q.field(1).isNull() ? 0 : int(q.field(1).asInteger());
        referencia = q.field(2).asString().trimmed();
    }
    // a receivable without reference (typed in the receivables) names its complement by its key in 16
    // digits and a letter
    const bool semReferencia = referencia.isEmpty();
    if (semReferencia)
        referencia = QString::number(idContaReceber).rightJustified(16, QLatin1Char('0'));
    const int tamanho = int(referencia.size());
    QString condicao;
    if (semReferencia)
        condicao =
            QStringLiteral("char_length(trim(R.INV_REFERENCIA)) = 17 and substring(R.INV_REFERENCIA from 1 "
                           "for 16) = :REF16");
    else if (tamanho == 16)
        condicao =
            QStringLiteral("char_length(trim(R.INV_REFERENCIA)) = 16 and substring(R.INV_REFERENCIA from 1 "
                           "for 15) = :REF15");
    else if (tamanho == 17)
        condicao =
            QStringLiteral("char_length(trim(R.INV_REFERENCIA)) > 17 and substring(R.INV_REFERENCIA from 1 "
                           "for 17) = :REF17");
    else if (tamanho > 17)
        condicao =
            QStringLiteral("char_length(trim(R.INV_REFERENCIA)) > 17 and substring(R.INV_REFERENCIA from 1 "
                           "for 17) = :REF17 and substring(R.INV_REFERENCIA from 1 for 18) <> :REF18");
    else
        return {};
    const auto preenche = [&referencia](int n) {
        return referencia.leftJustified(n, QLatin1Char(' '), true);
    };
    std::vector<int> ids;
    {
        Query q(c,
                QStringLiteral(
                    "select R.ID_CTAREC from V_CONTAS_RECEBER R where R.DOCUMENTO = :DOC and "
                    "R.ID_CLIENTE = :CLIENTE and R.ID_CTAREC <> :ID and coalesce(R.VLR_RECEBIDO, 0) ") +
                    QLatin1String(recebidos ? "> 0 and R.ID_CTAREC > :ID and R.HISTORICO containing "
                                              "'(Complemento)' and "
                                            : "= 0 and ") +
                    condicao + QStringLiteral(" order by R.ID_CTAREC"),
                &transacao);
        q.param(QStringLiteral("DOC")).setString(documento);
        q.param(QStringLiteral("CLIENTE")).setInteger(idCliente);
        q.param(QStringLiteral("ID")).setInteger(idContaReceber);
        if (semReferencia)
            q.param(QStringLiteral("REF16")).setString(referencia);
        else if (tamanho == 16)
            q.param(QStringLiteral("REF15")).setString(preenche(15));
        else
            q.param(QStringLiteral("REF17")).setString(preenche(17));
        if (tamanho > 17)
            q.param(QStringLiteral("REF18")).setString(preenche(18));
        for (q.open(); !q.eof(); q.next())
            ids.push_back(int(q.field(0).asInteger()));
    }
    return ids;
}

TEstornoRecebimento desfaz(Transaction &t, int idContaReceber, const QString &documento,
                           const TSaidaEstornoRecebimento *escolhida, Currency *saiu)
{
    Connection &c = t.connection();
    TransacaoFinanceira unidade(c, &t, QStringLiteral("DESFAZ_RECEBTO"));
    const TSaidaEstornoRecebimento recebido = saidaDoRecebido(t, idContaReceber, documento);
    TSaidaEstornoRecebimento saida = escolhida ? *escolhida : recebido;
    // the window's exit to the advance of a receipt paid with the store credit is the receipt's own exit,
    // with the window's difference and histories
    const TSaidaEstornoRecebimento *janela = escolhida && escolhida->devolveCredito ? escolhida : nullptr;
    if (janela) {
        escolhida = nullptr;
        saida = recebido;
        saida.diferenca = janela->diferenca;
        if (!janela->historico.isEmpty())
            saida.historico = janela->historico;
        if (!janela->historicoBanco.isEmpty())
            saida.historicoBanco = janela->historicoBanco;
    } else if (!escolhida) {
        saida.diferenca = estorno::DiferencaDasBaixas(t, idContaReceber, estorno::TBaixas::Recebimento);
    }
    // money given back through another cash or bank exit than the one it came in by: undone where it came
    // in (for a receipt paid with the store credit, the receivables account that holds the credit), then
    // moved from the chosen exit (the receivables account as exit keeps the money as store credit)
    const int receber = financeiro::ContaDoParametro(c, QStringLiteral("CTA_CTAS_RECEBER"));
    const bool trocaSaida = escolhida && recebido.idContaPlano != 0 && saida.idContaPlano != 0 &&
                            saida.idContaPlano != receber && saida.idContaPlano != recebido.idContaPlano;
    // read before the settlements are undone
    const TExtrasRecebimento extras = LeExtrasRecebimento(t, idContaReceber);
    const std::vector<int> lote =
        janela && extras.creditoLancado ? outrasDoLote(t, idContaReceber) : std::vector<int>();
    // a receipt paid with the store credit keeps its money side on the receivables account, beside the
    // receivable's own linked credit: only a linked debit there is money already taken back
    const Currency jaDevolvido =
        saida.idContaLigada != 0
            ? MovimentoLigadoAsBaixas(t, idContaReceber, saida.idContaLigada, saida.idContaLigada == receber)
            : Currency();
    {
        Query q(c,
                QStringLiteral("delete from TB_PDV_CTAREC_BAIXA where ID_BAIXA in (select ID_BAIXA from "
                               "TB_CTAREC_BAIXA where ID_CTAREC = :ID)"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idContaReceber);
        q.execute();
    }
    if (extras.baixas == 0) {
        unidade.confirma();
        return TEstornoRecebimento::SemBaixa;
    }
    // a complement received in turn is undone first, so that it is open and leaves with the others: a road
    // that undoes the whole document (its cancellation) reaches the receipt before its complement, and the
    // complement left standing would be owed, and cancelled, beside the receivable it completes (the window
    // refuses the receipt until the complement's own reversal)
    for (const int complemento : complementosDaConta(t, idContaReceber, true))
        if (desfaz(t, complemento, documento, nullptr, nullptr) == TEstornoRecebimento::Recusado)
            return TEstornoRecebimento::Recusado;
    if (!RemoveComplementosAbertos(t, idContaReceber))
        return TEstornoRecebimento::Recusado;
    if (!estornaBaixas(t, idContaReceber)) {
        unidade.confirma();
        return TEstornoRecebimento::SemBaixa;
    }
    if (!EstornaTaxasRecebimento(t, extras, documento)) {
        DefineUltimoErroFinanceiro(QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
        return TEstornoRecebimento::Recusado;
    }
    // a receipt of an earlier version paid with the store credit posted its money side as 0 and named no
    // row (the credit the receiving window spent is linked to the receivable): its reversal posts 0 on the
    // advance account as then, at the window's exit to the advance and on the roads with no exit chosen
    // (the document's cancellation), where the credit given back is all the customer gets
    const bool creditoAntigo =
        !extras.creditoLancado && (janela || (!escolhida && RecebidaComCreditoNaJanela(t, idContaReceber)));
    if (creditoAntigo) {
        if (InsereMovimentoDiario(c, financeiro::ContaDoParametro(c, QStringLiteral("CTA_ADIANT_CLIENTE")),
                                  financeiro::HoraServidor(t), platform::TDateTime(),
                                  saida.historico.left(60), QStringLiteral("C"), Currency(), -1, QString(),
                                  &t) == 0) {
            DefineUltimoErroFinanceiro(
                QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
            return TEstornoRecebimento::Recusado;
        }
    } else if (const Currency total = extras.valor - extras.taxa;
               total > Currency() &&
               !devolveDinheiro(t, saida, total, jaDevolvido, saiu, trocaSaida ? &recebido : nullptr)) {
        return TEstornoRecebimento::Recusado;
    }
    if (!EstornaAcrescimosRecebimento(t, extras, documento)) {
        DefineUltimoErroFinanceiro(QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
        return TEstornoRecebimento::Recusado;
    }
    if (!EstornaSaqueRecebimento(t, idContaReceber, extras.saque))
        return TEstornoRecebimento::Recusado;
    // the difference's money side follows the money: undone on the account that holds it, then moved
    // from the chosen exit as the rest of the receipt
    const estorno::TDiferenca &dif = saida.diferenca;
    if (dif.idMovimento > 0 && dif.valor > Currency()) {
        const bool daOrigem = trocaSaida && saida.idContaPlanoDiferenca == 0;
        const int plano = creditoAntigo                      ? 0
                          : daOrigem                         ? recebido.idContaPlano
                          : saida.idContaPlanoDiferenca != 0 ? saida.idContaPlanoDiferenca
                                                             : saida.idContaPlano;
        const int banco = daOrigem || saida.idContaPlanoDiferenca != 0 ? 0 : saida.idContaBancaria;
        if (!EstornaDiferencaRecebimento(t, dif, documento, plano, banco) ||
            (daOrigem && !estorno::TransfereParaSaida(t, trocaDeSaida(c, saida, recebido), dif.valor,
                                                      dif.tipo == QLatin1String("C"))))
            return TEstornoRecebimento::Recusado;
    }
    if (!escolhida) {
        const QString obs = QStringLiteral("Estorno receb. adiantamento de crédito doc. ") + documento;
        Currency falta = extras.valor - DevolveCreditoGasto(t, idContaReceber, obs);
        for (auto outra = lote.begin(); outra != lote.end() && falta > Currency(); ++outra)
            falta -= DevolveCreditoGasto(t, *outra, obs, falta);
    }
    unidade.confirma();
    return TEstornoRecebimento::Estornado;
}

} // namespace

bool EstornaDiferencaRecebimento(Transaction &transacao, const estorno::TDiferenca &dif,
                                 const QString &documento, int idContaPlano, int idContaBancaria)
{
    Connection &c = transacao.connection();
    const QString hora = financeiro::HoraServidor(transacao);
    const QString historico =
        (kEstornoDiferencaRecebimento + QLatin1Char(' ') + documento).left(60).trimmed();
    const auto diario = [&](int conta, const QString &tipo) {
        const int movimento = InsereMovimentoDiario(c, conta, hora, platform::TDateTime(), historico, tipo,
                                                    dif.valor, -1, QString(), &transacao);
        if (movimento == 0)
            DefineUltimoErroFinanceiro(
                QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
        return movimento;
    };
    if (diario(dif.idContaPlano,
               dif.tipo == QLatin1String("C") ? QStringLiteral("D") : QStringLiteral("C")) == 0)
        return false;
    estorno::PrefixaHistorico(transacao, dif.idMovimento,
                              QLatin1Char(' ') + kEstornoDiferencaRecebimento + QLatin1Char(' '));
    if (idContaPlano == 0)
        return true;
    int movimentoBanco = 0;
    if (idContaBancaria > 0) {
        movimentoBanco = InsereMovimentoBancario(
            c, 0, idContaBancaria, platform::TDateTime(), kEstornoDiferencaRecebimento, QStringLiteral("D"),
            dif.tipo == QLatin1String("D") ? dif.valor : Currency() - dif.valor,
            financeiro::ContaDoParametro(c, QStringLiteral("CTA_CTAS_RECEBER")), QStringLiteral("P"),
            financeiro::DataServidor(c).toString(QStringLiteral("dd/MM/yyyy")), &transacao);
        if (movimentoBanco == 0) {
            DefineUltimoErroFinanceiro(
                QStringLiteral("Não foi possível gravar o estorno na conta bancária."));
            return false;
        }
    }
    const int movimento = diario(idContaPlano, dif.tipo);
    if (movimento == 0)
        return false;
    return movimentoBanco == 0 || GravaVinculoMovDiarioBanco(c, transacao, movimento, movimentoBanco);
}

bool RemoveComplementosAbertos(Transaction &transacao, int idContaReceber)
{
    Connection &c = transacao.connection();
    const std::vector<int> abertos = complementosDaConta(transacao, idContaReceber, false);
    if (abertos.empty())
        return true;
    const bool parLigado = parDoRecebimentoLigado(transacao, idContaReceber);
    for (const int id : abertos) {
        if (parLigado && !estornaMovimentosDoComplemento(transacao, id))
            return false;
        apagaPorConta(
            transacao,
            QStringLiteral("delete from TB_CTAREC_BAIXA_MOVTO where ID_BAIXA in (select ID_BAIXA from "
                           "TB_CTAREC_BAIXA where ID_CTAREC = :ID)"),
            id);
        apagaPorConta(transacao, QStringLiteral("delete from TB_CTAREC_MOVTO where ID_CTAREC = :ID"), id);
        if (!ExcluiContaReceber(c, id, &transacao)) {
            DefineUltimoErroFinanceiro(QStringLiteral("Não foi possível excluir a conta a receber."));
            return false;
        }
    }
    return true;
}

TEstornoRecebimento DesfazRecebimento(Transaction &transacao, int idContaReceber, const QString &documento,
                                      const TSaidaEstornoRecebimento *saida, Currency *saiu)
{
    if (saiu)
        *saiu = Currency();
    return desfaz(transacao, idContaReceber, documento, saida, saiu);
}

} // namespace tavil::shared
