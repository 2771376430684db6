#include "pos/shift/closing_process.h"

#include <exception>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::pos {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Update conflicts of the movement's stamp made again (each one a sale on the register committed meanwhile).
constexpr int kTentativasFechamento = 100;

// A posting the daily movement refused (its message was shown).
struct LancamentoRecusado : std::runtime_error
{
    LancamentoRecusado() : std::runtime_error("posting refused") {}
};

// One posting and its link to the movement.
void lancaComVinculo(Connection &conexao, Transaction &t, int movimento, int conta, const QString &hora,
                     const QString &historico, const QString &tipo, Currency valor)
{
    const int id = shared::InsereMovimentoDiario(conexao, conta, hora, platform::TDateTime(), historico, tipo,
                                                 valor, -1, QString(), &t);
    if (id == 0)
        throw LancamentoRecusado();
    Query q(conexao,
            QStringLiteral("insert into TB_PDV_MOV_MOVDIARIO (ID_MOVTO, ID_PDV_MOV) values (:M, :P)"), &t);
    q.param(QStringLiteral("M")).setInteger(id);
    q.param(QStringLiteral("P")).setInteger(movimento);
    q.execute();
}

void lancaPar(Connection &conexao, Transaction &t, int movimento, int contaDebito, int contaCredito,
              const QString &hora, const QString &historico, Currency valor)
{
    lancaComVinculo(conexao, t, movimento, contaDebito, hora, historico, QStringLiteral("D"), valor);
    lancaComVinculo(conexao, t, movimento, contaCredito, hora, historico, QStringLiteral("C"), valor);
}

void GravaFechamentoCego(Connection &conexao, Transaction &t, int iCaixa, int movimento,
                         const TContagemCega &contagem)
{
    for (int i = 0; i < kEspeciesContagem; ++i) {
        const Currency valor = ValorContagem(contagem, i);
        if (valor <= Currency())
            continue;
        Query q(
            conexao,
            QStringLiteral("insert into TB_FECHAMENTO_CAIXA_CEGO (ID, ID_PDV, ID_PDV_MOV, ESPECIE, VALOR) "
                           "values (next value for GEN_TB_FECHAMENTO_CAIXA_CEGO_ID, :PDV, :MOV, :E, :V)"),
            &t);
        q.param(QStringLiteral("PDV")).setInteger(iCaixa);
        q.param(QStringLiteral("MOV")).setInteger(movimento);
        q.param(QStringLiteral("E")).setString(EspecieContagem(i));
        q.param(QStringLiteral("V")).setCurrency(valor);
        q.execute();
    }
}

} // namespace

QString EspecieContagem(int indice)
{
    static const char *const especies[kEspeciesContagem] = {"DINHEIRO", "CHEQUE", "CARTÃO DE CRÉDITO",
                                                            "CARTÃO DE DÉBITO", "PIX"};
    return QString::fromUtf8(especies[indice]);
}

Currency ValorContagem(const TContagemCega &c, int indice)
{
    const Currency valores[kEspeciesContagem] = {c.cFechamentoCego, c.cFechamentoCegoCheque,
                                                 c.cFechamentoCegoCartaoCredito,
                                                 c.cFechamentoCegoCartaoDebito, c.cFechamentoCegoPIX};
    return valores[indice];
}

QString HistoricoFechamento(int iCaixa, const QString &nomeFuncionario)
{
    return QStringLiteral("Fechamento do CAIXA nº ") + NumeroCaixa(iCaixa) + QStringLiteral(" - ") +
           nomeFuncionario.left(30);
}

TFechamentoGravado GravaFechamento(Connection &conexao, int iCaixa, int idFuncionario,
                                   const QString &nomeFuncionario, const TOpcoesFechamento &opcoes,
                                   const TContagemCega &contagem)
{
    TFechamentoGravado r;
    try {
        // What the postings say is shown once the closing's transaction has ended.
        shared::TMensagensAoSair mensagens;
        Transaction t(conexao);
        r.movimento = MovimentoAberto(conexao, iCaixa, &t);
        if (r.movimento == 0) {
            r.resultado = TResultadoFechamento::JaEncerrado;
            return r;
        }
        // Stamped first: a second station closing the same movement waits here and then finds it closed. A
        // sale being recorded on the register holds the movement's row until its end: the stamp waits for it
        // and is made again once it has ended, so that the sums below count it; a sale that comes after the
        // stamp waits for this closing and finds the register closed.
        Query fecha(
            conexao,
            QStringLiteral("update TB_PDV_MOV set DT_HR_FECHAMENTO = current_timestamp, "
                           "ID_FUNC_FECHAMENTO = :F where ID_PDV_MOV = :M and DT_HR_FECHAMENTO is null"),
            &t);
        fecha.param(QStringLiteral("F")).setInteger(idFuncionario);
        fecha.param(QStringLiteral("M")).setInteger(r.movimento);
        for (int tentativa = 0;; ++tentativa) {
            try {
                fecha.execute();
                break;
            } catch (const platform::db::DbError &e) {
                if (!e.isDeadlock() || e.isLostConnection() || tentativa >= kTentativasFechamento)
                    throw;
            }
        }
        if (fecha.rowsAffected() == 0) {
            r.resultado = TResultadoFechamento::JaEncerrado;
            return r;
        }
        r.totais = CalculaFechamento(conexao, r.movimento, opcoes, &t);
        const QString hora = HoraServidor(conexao, &t);
        const int contaCaixa = ContaParametroCaixa(conexao, QStringLiteral("CTA_CAIXA"));
        // The change kept as store credit stayed in the drawer but was sold to no one: it is owed to the
        // customer, on the receivables account that holds the customers' credit.
        const Currency trocoCredito = r.totais.cValorTrocoCredito;
        lancaPar(conexao, t, r.movimento, contaCaixa,
                 ContaParametroCaixa(conexao, QStringLiteral("CTA_VENDA_MERC")), hora,
                 HistoricoFechamento(iCaixa, nomeFuncionario), r.totais.ValorLancamento() - trocoCredito);
        if (trocoCredito > Currency())
            lancaPar(conexao, t, r.movimento, contaCaixa,
                     ContaParametroCaixa(conexao, QStringLiteral("CTA_CTAS_RECEBER")), hora,
                     QStringLiteral("Fechamento do CAIXA nº ") + NumeroCaixa(iCaixa) +
                         QString::fromUtf8(shared::kHistoricoTrocoCreditoFechamento),
                     trocoCredito);
        // The fund goes back to where the opening, supplies and bleeds took it from, never to the sales.
        const Currency retorno = r.totais.RetornoCaixaGeral();
        if (!retorno.isZero()) {
            const int contrapartida = ContaContrapartidaCaixaGeral(conexao);
            const QString historico = QStringLiteral("Fechamento do CAIXA nº ") + NumeroCaixa(iCaixa) +
                                      QStringLiteral(" - Retorno do fundo de caixa");
            if (retorno > Currency())
                lancaPar(conexao, t, r.movimento, contaCaixa, contrapartida, hora, historico, retorno);
            else
                lancaPar(conexao, t, r.movimento, contrapartida, contaCaixa, hora, historico, -retorno);
        }
        if (r.totais.cTotalDepositoTrocoSimples > Currency())
            lancaPar(conexao, t, r.movimento, contaCaixa,
                     ContaParametroCaixa(conexao, QStringLiteral("CTA_TROCO_SIMPLES")), hora,
                     QStringLiteral("Fechamento do CAIXA nº ") + NumeroCaixa(iCaixa) +
                         QStringLiteral(" - Depósito Troco Simples"),
                     r.totais.cTotalDepositoTrocoSimples);
        GravaFechamentoCego(conexao, t, iCaixa, r.movimento, contagem);
        t.commit();
        r.resultado = TResultadoFechamento::Fechado;
    } catch (const std::exception &) {
        // A station that closed the movement meanwhile (a lock conflict) reads as already closed.
        r.resultado = TResultadoFechamento::Falhou;
        try {
            if (TPdv::CaixaAberto(iCaixa, &conexao) == 0)
                r.resultado = TResultadoFechamento::JaEncerrado;
        } catch (const std::exception &) {
        }
    }
    return r;
}

TNFCePendentes ContaNFCePendentes(Connection &conexao)
{
    return NFCePendentesDoDia(conexao,
                              shared::LeParametro(conexao, QStringLiteral("NFCE_AMBIENTE")).trimmed());
}

QString PerguntaNFCePendentes(const TNFCePendentes &p)
{
    return QStringLiteral("Existe(m) ") + QString::number(p.total()) +
           QStringLiteral(" NFC-e(s) pendente(s) de envio: ") + QStringLiteral("\r\n") +
           QString::number(p.normal) + QStringLiteral(" NFCe(s) no ambiente normal.") +
           QStringLiteral("\r\n") + QString::number(p.contingencia) +
           QStringLiteral(" NFCe(s) no ambiente de contingência.") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("Após fechar o caixa não será mais permitido alterar as NFCes pendentes. ") +
           QStringLiteral("Deseja continuar com o processo de fechamento de caixa?");
}

QString PerguntaConfirmaFechamento(int iCaixa)
{
    return QStringLiteral("Este procedimento efetuará o fechamento do caixa nº ") + NumeroCaixa(iCaixa) +
           QStringLiteral(".") + QStringLiteral("\r") +
           QStringLiteral(
               "O valor lançado em seu movimento diário será o valor total do caixa menos o valor do "
               "Reforço de Caixa.") +
           QStringLiteral("\r\r") + QStringLiteral("Deseja dar sequência ao procedimento?");
}

} // namespace tavil::pos
