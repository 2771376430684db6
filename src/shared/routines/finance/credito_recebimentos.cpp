/*
 * Gives back what a customer paid on a document, by undoing the receipts or by turning the amounts
 * into store credit, and answers questions about store credit and PIX accounts. The two public
 * reversals meet in estornaRecebimentos, which reads the receivables through leRecebiveis and then
 * handles them one at a time inside one savepoint of the caller's transaction. A refused posting
 * and a caught database error both end as false. The receipt printer and the PIX chooser are
 * shared hooks under one mutex, copied out before they are called so that no form runs while it is
 * held.
 */
#include "shared/routines/finance/credito_recebimentos.h"

#include <mutex>
#include <vector>

#include <QRegularExpression>
#include <QStringList>

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/desfaz_recebimento.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/finance_transaction.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/after_transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

using platform::Currency;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Guards the two hooks below. Whoever needs a hook copies it under the lock and calls the copy
// after the release: the mutex is not recursive, so a hook that installed another one from inside
// a locked call would deadlock.
std::mutex g_mutexGanchos;
ImprimeReciboCredito g_imprimeRecibo;
EscolheChavePix g_escolheChave;

// Payment forms 3 and 4 are the card forms.
bool formaCartao(int forma)
{
    return forma == 3 || forma == 4;
}

struct Recebivel
{
    int id = 0;
    int nota = 0;
    QString documento;
    Currency valor;    // VLR_CTAREC
    Currency recebido; // VLR_RECEB (0 without settlement)
    int cliente = 0;
    QString tipoBaixa; // empty without settlement
    QString nome;
    int forma = 0;
    Currency pagamento; // the amount of the sale's payment behind the receivable
    bool ligadoAVenda = false; // linked to a movement of the sale's pair (TB_CTAREC_MOVTO)
    bool cartao() const { return formaCartao(forma); }
    // A receivable of 0 standing for a payment settled from the customer's own balance (store credit,
    // cash-back) whose amount the sale's pair posted on receivables: its cancellation takes it back. A
    // cash-back payment the sale left out of its pair is not linked to it, and has nothing to take back.
    Currency pagoComSaldoDoCliente() const
    {
        // All four conditions must hold: with valor 0,00, a settlement, a payment of 50,00 and a
        // link the answer is 50,00. With valor 50,00 it is 0,00, because the cancellation posts
        // valor itself.
        return valor.isZero() && !tipoBaixa.isEmpty() && pagamento > Currency() && ligadoAVenda ? pagamento
                                                                                                : Currency();
    }
};

// The receivables of the document, with their last settlement.
// The receivables of the document `referencia`, or (idConta above 0) that one receivable.
std::vector<Recebivel> leRecebiveis(Connection &conexao, Transaction *t, const QString &referencia,
                                    int idConta = 0)
{
    // The settlement joined is the one with the highest ID_BAIXA, so older settlements of the same
    // receivable do not show here. The left joins keep receivables that have no invoice,
    // settlement or customer.
    Query q(
        conexao,
        QStringLiteral(
            "select R.ID_CTAREC, NV.ID_NFVENDA, R.DOCUMENTO, R.VLR_CTAREC, B.VLR_RECEB, R.ID_CLIENTE, "
            "B.TIP_RECBTO, C.NOME, (select first 1 P.ID_FMANFCE from TB_NFVENDA_FMAPAGTO_NFCE P where "
            "cast(P.ID_NUMPAG as varchar(12)) = trim(NV.ID_NUMPAG)) as ID_FMANFCE, B.ID_BAIXA, "
            "(select first 1 P.VLR_PAGTO from TB_NFVENDA_FMAPAGTO_NFCE P where cast(P.ID_NUMPAG as "
            "varchar(12)) = trim(NV.ID_NUMPAG)) as VLR_PAGTO, "
            "(select count(*) from TB_CTAREC_MOVTO L where L.ID_CTAREC = R.ID_CTAREC) as LIGADOS "
            "from TB_CONTA_RECEBER R "
            "left join TB_NFV_CTAREC NV on NV.ID_CTAREC = R.ID_CTAREC "
            "left join TB_CTAREC_BAIXA B on B.ID_BAIXA = (select max(BX.ID_BAIXA) from TB_CTAREC_BAIXA BX "
            "where BX.ID_CTAREC = R.ID_CTAREC) "
            "left join TB_CLIENTE C on C.ID_CLIENTE = R.ID_CLIENTE "
            "where %1 order by R.ID_CTAREC")
            .arg(idConta > 0 ? QStringLiteral("R.ID_CTAREC = :ID")
                             : QStringLiteral("R.INV_REFERENCIA starting with :REFERENCIA")),
        t);
    if (idConta > 0)
        q.param(QStringLiteral("ID")).setInteger(idConta);
    else
        q.param(QStringLiteral("REFERENCIA")).setString(referencia);
    std::vector<Recebivel> lista;
    for (q.open(); !q.eof(); q.next()) {
        Recebivel r;
        r.id = q.field(0).asInteger();
        r.nota = q.field(1).isNull() ? 0 : q.field(1).asInteger();
        r.documento = q.field(2).asString();
        r.valor = q.field(3).asCurrency();
        r.recebido = q.field(4).isNull() ? Currency() : q.field(4).asCurrency();
        r.cliente = q.field(5).isNull() ? 0 : q.field(5).asInteger();
        // A null ID_BAIXA is what tells that there is no settlement; a null or blank TIP_RECBTO
        // alone does not. The blank kind becomes one space below because the reversal reads an
        // empty tipoBaixa as still open, and would otherwise process a settled receivable without
        // processaBaixados.
        r.tipoBaixa = q.field(9).isNull() ? QString() : q.field(6).asString().trimmed();
        if (!q.field(9).isNull() && r.tipoBaixa.isEmpty())
            r.tipoBaixa = QStringLiteral(" "); // a settlement without kind still counts as settled
        r.nome = q.field(7).asString();
        r.forma = q.field(8).isNull() ? 0 : q.field(8).asInteger();
        r.pagamento = q.field(10).isNull() ? Currency() : q.field(10).asCurrency();
        r.ligadoAVenda = q.field(11).asInt64() > 0;
        lista.push_back(r);
    }
    return lista;
}

QString nomeDoCliente(Transaction &t, int idCliente)
{
    Query q(t.connection(), QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// The statement must name its parameter :ID and give the number in its first column. No row and a
// null both answer 0, so a caller cannot tell them from a stored 0.
int inteiro(Transaction &t, const QString &sql, int id)
{
    Query q(t.connection(), sql, &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return q.eof() || q.field(0).isNull() ? 0 : q.field(0).asInteger();
}

// Posts a daily movement at the server's date and time in the caller's transaction; false when refused.
bool lanca(Transaction &t, int idContaPlano, const QString &tipo, Currency valor, const QString &historico)
{
    Connection &conexao = t.connection();
    return LancaMovimentoDiario(conexao, idContaPlano, TDateTime(), financeiro::HoraServidor(conexao),
                                historico, tipo, valor, -1, QString(), QString(), QString(), &t) != 0;
}

// Store credit spent on the receivable and not yet given back: its debits less its credits, with the
// customer of the debits.
struct CreditoGasto
{
    int cliente = 0;
    Currency valor;
};

// A debit of 50,00 and a credit of 20,00 leave 30,00. The customer comes from the rows with a
// debit, so credits without any debit give a null customer and the result stays 0,00 instead of
// going negative. With debits present the sum can still be zero or below, which callers have to
// test.
CreditoGasto creditoGasto(Transaction &t, int idContaReceber)
{
    Query q(t.connection(),
            QStringLiteral("select max(iif(coalesce(VLR_DEBITO, 0) > 0, ID_CLIENTE, null)), "
                           "sum(coalesce(VLR_DEBITO, 0) - coalesce(VLR_CREDITO, 0)) from TB_CRED_CLI where "
                           "ID_CTAREC = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.open();
    CreditoGasto c;
    if (!q.eof() && !q.field(0).isNull()) {
        c.cliente = q.field(0).asInteger();
        c.valor = q.field(1).asCurrency();
    }
    return c;
}

// Closes the receivable by a cancellation settlement ("C", for its amount) with no movement: the title of
// an advance was never posted as owed, so there is nothing to take off the receivables.
void fechaSemLancamento(Transaction &t, const Recebivel &r)
{
    Connection &conexao = t.connection();
    Query q(conexao,
            QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, VLR_JURO, "
                           "VLR_ACRESC, VLR_DESC, ID_CTAREC, TIP_RECBTO, VLR_RENEG) values (:ID_BAIXA, "
                           ":DT_BAIXA, :HR_BAIXA, :VLR_RECEB, 0, 0, 0, :ID_CTAREC, 'C', 0)"),
            &t);
    q.param(QStringLiteral("ID_BAIXA"))
        .setInteger(GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CTAREC_BAIXA_ID"), 1));
    q.param(QStringLiteral("DT_BAIXA")).setDate(financeiro::DataServidor(conexao));
    q.param(QStringLiteral("HR_BAIXA"))
        .setTime(platform::StrToTime(financeiro::HoraServidor(conexao)).time());
    q.param(QStringLiteral("VLR_RECEB")).setCurrency(r.valor);
    q.param(QStringLiteral("ID_CTAREC")).setInteger(r.id);
    q.execute();
}

} // namespace

// After the swap the parameter holds the hook installed before, which the caller can keep and put
// back later. An empty function uninstalls the printer.
ImprimeReciboCredito InstalaImpressaoReciboCredito(ImprimeReciboCredito funcao)
{
    std::lock_guard<std::mutex> trava(g_mutexGanchos);
    std::swap(g_imprimeRecibo, funcao);
    return funcao;
}

EscolheChavePix InstalaEscolhaChavePix(EscolheChavePix funcao)
{
    std::lock_guard<std::mutex> trava(g_mutexGanchos);
    std::swap(g_escolheChave, funcao);
    return funcao;
}

namespace {

bool existeConta(Transaction &t, int idContaReceber)
{
    Query q(t.connection(), QStringLiteral("select 1 from TB_CONTA_RECEBER where ID_CTAREC = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.open();
    return !q.eof();
}

// The one body of both reversals; idConta above 0 replaces the search by referencia. Each
// receivable goes through two steps: first its money becomes store credit or its receipt is
// undone, then it is closed. The refusals inside the loop return before unidade.confirma(), so the
// receivables already handled are rolled back together with the refused one.
bool estornaRecebimentos(Transaction &transacao, const QString &referencia, bool geraCredito,
                         bool processaBaixados, int idClientePadrao, bool anulaVenda, int idConta = 0)
{
    Connection &conexao = transacao.connection();
    const std::vector<Recebivel> recebiveis = leRecebiveis(conexao, &transacao, referencia, idConta);
    if (recebiveis.empty())
        return false;

    TransacaoFinanceira unidade(conexao, &transacao, QStringLiteral("SP_ESTORNA_RECEBTOS"));
    // The number is what follows the first six characters of the reference: six characters and
    // then 000123 give 123. Text that is not a number gives 0. It is used when a store credit is
    // created, which the reversal of a single receivable does not ask for.
    const int numeroNota = platform::StrToIntDef(referencia.mid(6).trimmed(), 0);
    const int contaCancelamento =
        financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_VENDA_CANCELAMENTO"));
    std::vector<ReciboCredito> recibos;
    bool resultado = false;

    for (const Recebivel &r : recebiveis) {
        // An open complement of a part receipt listed here went with that receipt's undo.
        if (!existeConta(transacao, r.id))
            continue;
        // A receivable settled by "B" is left alone and counts as processed wherever it stands in the
        // document's list (its place in the list does not change the answer).
        if (r.tipoBaixa == QLatin1String("B")) {
            resultado = true;
            continue;
        }
        // A receivable skipped here leaves resultado as it was, so a document whose receivables
        // are all skipped answers false.
        if (!r.tipoBaixa.isEmpty() && !processaBaixados)
            continue;

        // A card receivable counts with its whole amount even while open: 100,00 with nothing
        // received gives a credit of 100,00. Another form counts what was received, so an open one
        // gives 0,00 and takes the undo path even with geraCredito.
        const Currency valor = r.cartao() ? r.valor : r.recebido;
        int cliente = r.cliente;
        QString nome = r.nome;
        if (cliente < 1) {
            cliente = idClientePadrao;
            nome = nomeDoCliente(transacao, cliente);
        }

        const bool credito = geraCredito && valor > Currency();
        if (credito) {
            TCredCliGravacao gravacao;
            gravacao.transacao = &transacao;
            gravacao.id_cliente = cliente;
            gravacao.vlr_credito = valor;
            // The credit is first linked to the receivable being reversed, and
            // GravaContaReceberCreditoDevolucao then points it to the new receivable of 0,00.
            // After that creditoGasto no longer finds this row under the old receivable, where it
            // would look like store credit given back.
            gravacao.id_ctarec = r.id;
            gravacao.obs = QStringLiteral("Créditos referente a Devolução de NF, documento ") + r.documento;
            gravacao.id_nfvenda = r.nota;
            const int idCredito = gravacao.GravaDadosCredCli();
            if (GravaContaReceberCreditoDevolucao(transacao, cliente, idCredito, numeroNota, r.documento,
                                                  QStringLiteral("NFVENDA")) <= 0)
                return false;
            recibos.push_back({false, true, valor, Currency(), nome, gravacao.obs});
        } else if (DesfazRecebimento(transacao, r.id, r.documento.trimmed()) ==
                   TEstornoRecebimento::Recusado) {
            return false;
        }

        if (!anulaVenda) {
            fechaSemLancamento(transacao, r);
        } else if (!(credito && r.cartao())) {
            // Closes the title for its full amount. A failure stops the whole reversal, a
            // settlement made is matched by a debit on the cancellation account, and any other
            // answer goes on without a posting.
            const int baixa =
                LancaBaixaContaReceber(transacao, r.id, financeiro::DataServidor(conexao),
                                       financeiro::HoraServidor(conexao), r.valor, Currency(), Currency(),
                                       Currency(), 0, Currency(), QStringLiteral("C"), QString(), 0, 0);
            if (baixa == kBaixaTituloFalhou)
                return false;
            if (baixa == kBaixaTituloFeita && !lanca(transacao, contaCancelamento, QStringLiteral("D"),
                                                     r.valor, QStringLiteral("Receb. doc. ") + r.documento))
                return false;
            // When proprio is above zero r.valor is 0,00, so the debit just posted carried
            // nothing. For a payment of 40,00 from the customer's own balance, 40,00 is credited
            // on CTA_CTAS_RECEBER and debited on the cancellation account. The debit is tried once
            // the credit was accepted, and a refusal of either abandons the reversal.
            const Currency proprio = r.pagoComSaldoDoCliente();
            if (baixa == kBaixaTituloFeita && proprio > Currency() &&
                !(lanca(transacao, financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_CTAS_RECEBER")),
                        QStringLiteral("C"), proprio, QStringLiteral("Estorno receb. doc. ") + r.documento) &&
                  lanca(transacao, contaCancelamento, QStringLiteral("D"), proprio,
                        QStringLiteral("Estorno receb. doc. ") + r.documento)))
                return false;
        }
        resultado = true;
    }
    unidade.confirma();

    // The printing is offered once the caller's transaction ended: the rows stay locked meanwhile.
    if (!recibos.empty())
        AposTransacao([recibos] {
            // This runs after the reversal has returned, so it works on its own copy of the
            // receipts. One answer covers them all.
            if (CaixaMensagem(QStringLiteral("Deseja imprimir o(s) Comprovante(s) de crédito?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
                return;
            ImprimeReciboCredito imprimeRecibo;
            {
                std::lock_guard<std::mutex> trava(g_mutexGanchos);
                imprimeRecibo = g_imprimeRecibo;
            }
            if (imprimeRecibo)
                for (const ReciboCredito &recibo : recibos)
                    imprimeRecibo(recibo);
        });
    return resultado;
}

} // namespace

Currency CreditoGastoNaConta(Transaction &transacao, int idContaReceber)
{
    return creditoGasto(transacao, idContaReceber).valor;
}

// Both tests are needed: the first looks at the net of the receivable's store-credit rows, the
// second finds a debit whose OBS begins with the window's text. A debit of 30,00 given back by a
// credit of 30,00 fails the first although the debit row is still there.
bool RecebidaComCreditoNaJanela(Transaction &transacao, int idContaReceber)
{
    if (CreditoGastoNaConta(transacao, idContaReceber) <= Currency())
        return false;
    Query q(
        transacao.connection(),
        QStringLiteral("select first 1 1 from TB_CRED_CLI where ID_CTAREC = :ID and VLR_DEBITO > 0 and OBS "
                       "starting with :OBS"),
        &transacao);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.param(QStringLiteral("OBS")).setString(kObsRecebimentoComCredito);
    q.open();
    return !q.eof();
}

Currency DevolveCreditoGasto(Transaction &transacao, int idContaReceber, const QString &observacao)
{
    const CreditoGasto gasto = creditoGasto(transacao, idContaReceber);
    return DevolveCreditoGasto(transacao, idContaReceber, observacao, gasto.valor);
}

// With 30,00 still spent, a limit of 50,00 gives back 30,00, and a limit of 20,00 gives back 20,00
// and leaves 10,00 for a later call. A limit of zero or below writes nothing.
Currency DevolveCreditoGasto(Transaction &transacao, int idContaReceber, const QString &observacao,
                             Currency limite)
{
    const CreditoGasto gasto = creditoGasto(transacao, idContaReceber);
    const Currency valor = gasto.valor < limite ? gasto.valor : limite;
    if (valor <= Currency())
        return Currency();
    TCredCliGravacao devolucao;
    devolucao.transacao = &transacao;
    devolucao.id_cliente = gasto.cliente;
    devolucao.vlr_credito = valor;
    // This link makes the new row count against the debits; without it the next call would find
    // the same amount spent and give it back again.
    devolucao.id_ctarec = idContaReceber;
    devolucao.obs = observacao;
    devolucao.GravaDadosCredCli();
    return valor;
}

bool EstornaRecebimentosDaNota(Transaction &transacao, const QString &referencia, bool geraCredito,
                               bool processaBaixados, int idClientePadrao, bool anulaVenda)
{
    try {
        return estornaRecebimentos(transacao, referencia, geraCredito, processaBaixados, idClientePadrao,
                                   anulaVenda);
    } catch (const platform::db::DbError &erro) {
        // The reversal's savepoint was rolled back on the way out: nothing of it is kept.
        DefineUltimoErroFinanceiro(erro.message());
        return false;
    }
}

bool EstornaRecebimentoDaConta(Transaction &transacao, int idContaReceber, int idClientePadrao)
{
    // Needed because leRecebiveis takes an id of 0 or below as a search by reference, and the call
    // would then no longer be limited to one receivable.
    if (idContaReceber <= 0)
        return false;
    try {
        return estornaRecebimentos(transacao, QString(), false, true, idClientePadrao, true, idContaReceber);
    } catch (const platform::db::DbError &erro) {
        DefineUltimoErroFinanceiro(erro.message());
        return false;
    }
}

bool ConsultaRecebimentosDaNota(Connection &conexao, const QString &referencia, Transaction *transacao)
{
    const std::vector<Recebivel> recebiveis = leRecebiveis(conexao, transacao, referencia);
    // Adds up by the same rule as the reversal, card receivables whole and others as received,
    // leaving out "B" settlements. The amount offered therefore matches the credits that a
    // reversal with geraCredito and processaBaixados would create.
    Currency total;
    bool cartao = false;
    for (const Recebivel &r : recebiveis) {
        if (r.tipoBaixa == QLatin1String("B"))
            continue;
        if (r.cartao()) {
            total += r.valor;
            cartao = true;
        } else {
            total += r.recebido;
        }
    }
    if (total <= Currency())
        return false;
    const QString pergunta =
        cartao ? QStringLiteral(
                     "Deseja deixar o valor das parcelas do cartão referente à venda, como crédito do "
                     "cliente na loja?")
               : QStringLiteral("Deseja deixar o valor de R$ ") +
                     platform::FormatFloat(QStringLiteral("0.00"), total) +
                     QStringLiteral(", já pago pelo cliente de crédito na loja?");
    return CaixaMensagem(pergunta, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

Currency SaldoCreditoDoCliente(const QString &idCliente)
{
    const int id = platform::StrToIntDef(idCliente.trimmed(), 0);
    if (id <= 0)
        return Currency();
    Connection &conexao = ConexaoOuPrincipal(nullptr);
    Query cliente(conexao, QStringLiteral("select CPF_CNPJ from V_CLIENTES where ID_CLIENTE = :ID"),
                  TransacaoLeitura);
    cliente.param(QStringLiteral("ID")).setInteger(id);
    cliente.open();
    // A customer the view does not return skips this test and goes on to the balance; one found
    // there without a digit in CPF_CNPJ stops at 0,00. Stripping the non-digits first makes a
    // field of dots and dashes count as empty.
    if (!cliente.eof()) {
        QString digitos = cliente.field(0).asString();
        digitos.remove(QRegularExpression(QStringLiteral("\\D")));
        if (digitos.isEmpty())
            return Currency();
    }
    Query saldo(conexao, QStringLiteral("select SALDO from V_CRED_CLI where ID_CLIENTE = :ID"),
                TransacaoLeitura);
    saldo.param(QStringLiteral("ID")).setInteger(id);
    saldo.open();
    return saldo.eof() ? Currency() : saldo.field(0).asCurrency();
}

QString ContaPixIntegradaDoRecebivel(int idContaReceber)
{
    Connection &conexao = ConexaoOuPrincipal(nullptr);
    Query conta(conexao, QStringLiteral("select ID_CONTA from TB_CONTA_RECEBER where ID_CTAREC = :ID"),
                TransacaoLeitura);
    conta.param(QStringLiteral("ID")).setInteger(idContaReceber);
    conta.open();
    const int idConta = conta.eof() || conta.field(0).isNull() ? 0 : conta.field(0).asInteger();
    if (idConta == 0)
        return QString();

    Query chaves(
        conexao,
        QStringLiteral("select ID_BANK_ACCOUNT from TB_PIX_BANCO where ID_CONTA = :ID and ID_BANK_ACCOUNT "
                       "is not null and INTEGRADO = 'S' order by ID_BANCO_PIX"),
        TransacaoLeitura);
    chaves.param(QStringLiteral("ID")).setInteger(idConta);
    QStringList contas;
    for (chaves.open(); !chaves.eof(); chaves.next())
        contas << chaves.field(0).asString();
    // Below two keys there is nothing to choose: value(0) gives the one key, or an empty string
    // when the list is empty.
    if (contas.size() < 2)
        return contas.value(0);

    EscolheChavePix escolhe;
    {
        std::lock_guard<std::mutex> trava(g_mutexGanchos);
        escolhe = g_escolheChave;
    }
    QString escolhida;
    if (escolhe && escolhe(idConta, escolhida))
        return escolhida;
    return QString();
}

// Writes in order the receivable, its settlement, the cash movement and the link from the credit
// row. It opens no savepoint of its own: after an answer of 0 the rows written so far stay in the
// transaction until the caller rolls them back, as estornaRecebimentos does by leaving its unit
// unconfirmed.
int GravaContaReceberCreditoDevolucao(Transaction &t, int idCliente, int idCredito, int numeroNota,
                                      const QString &documento, const QString &origemCodigo)
{
    Connection &conexao = t.connection();
    // Gives 0 when no sale has the number, and the receivable is still written with that 0.
    const int idNota = inteiro(
        t,
        QStringLiteral("select first 1 ID_NFVENDA from TB_NFVENDA where NF_NUMERO = :ID order by ID_NFVENDA"),
        numeroNota);
    const QDate hoje = financeiro::DataServidor(conexao);
    const QString historico = QStringLiteral("Ref. crédito gerado da Devolução de nota ") + documento;
    // Credit 123 gives the document C000123-01. The padding does not cut longer keys: 1234567
    // gives C1234567-01.
    const int id = GravaContaReceber(
        t, 0, idCliente, 1, financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_ADIANT_CLIENTE")),
        CodigoFuncionarioLogado,
        QStringLiteral("C") + QString::number(idCredito).rightJustified(6, QLatin1Char('0')) +
            QStringLiteral("-01"),
        historico, QStringLiteral("N"),
        MontaDocumentoTitulo(idCredito, QStringLiteral("AC"), QStringLiteral("0"), origemCodigo) +
            QStringLiteral("01"),
        hoje, hoje, Currency(), idNota, QString(), QString());
    if (id <= 0)
        return 0;
    if (LancaBaixaContaReceber(t, id, hoje, financeiro::HoraServidor(conexao), Currency(), Currency(),
                               Currency(), Currency(), ContaPlanoDaContaBancaria(t, QStringLiteral("0")),
                               Currency(), QStringLiteral("T"), QString(), 0, 0) != kBaixaTituloFeita)
        return 0;
    if (!lanca(t, financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_CAIXA")), QStringLiteral("D"),
               Currency(), historico))
        return 0;
    Query q(conexao, QStringLiteral("update TB_CRED_CLI set ID_CTAREC = :ID_CTAREC where ID_CRED_CLI = :ID"),
            &t);
    q.param(QStringLiteral("ID_CTAREC")).setInteger(id);
    q.param(QStringLiteral("ID")).setInteger(idCredito);
    q.execute();
    return id;
}

} // namespace tavil::shared
