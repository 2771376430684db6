// The cash-back a sale earns, the redemption of a balance spent as payment, the undoing of both when the
// sale is cancelled, and the conversion of a balance between programmes of the two kinds.
#include "shared/routines/finance/cashback.h"

#include <algorithm>
#include <vector>

#include <QStringList>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/document_number_texts.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/finance_transaction.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::Currency;
using platform::CurrToStr;
using platform::MessageKind;
using platform::RoundingMode;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

// The columns of a programme the postings use.
struct TCashbackCliGravacao::Programa
{
    // These defaults also stand for a programme that is not found: a money programme at 0 %, which
    // earns nothing.
    TOper_Cashback fator = tocash_Cashback;
    int baseCalc = 0;
    int diasVenc = 0;
    // A percentage, 5 meaning 5 %, which is why the earning divides the product by 100.
    Currency percCashback;
    // Two separate rates: a sale's base is divided by this one to earn points, while money spent
    // from the balance is turned into points by vlrResgate1Ponto. Swapping them changes what a
    // customer earns or pays.
    Currency vlrGerar1Ponto;
    Currency vlrResgate1Ponto;
};

namespace {

const QString kQuebra = QStringLiteral("\r\n");

// a × b ÷ divisor taken to the cent, halves away from zero, computed on the exact product.
Currency produtoNoCentavo(Currency a, Currency b, int divisor)
{
    // A raw Currency counts ten-thousandths, so the raw product is scaled by 10^8 and dividing by
    // 10^6 leaves cents. 10.50 × 5 ÷ 100 is 105000 × 50000 ÷ 10^8 = 52.5, rounded to 53 cents. The
    // 128-bit product keeps large amounts from overflowing before the division.
    const std::int64_t centavos = platform::roundedQuotient(
        __int128(a.raw()) * b.raw(), __int128(1000000) * divisor, RoundingMode::HalfAwayFromZero);
    // One cent is 100 raw units, so 53 cents become raw 5300, which is 0.53.
    return Currency::fromRaw(centavos * 100);
}

// The conversion's own refusal after the write-off answered false (already recorded by the write-off).
struct BaixaRecusada
{
};

// A sale's postings of one programme and customer, as getCashbacksDocVenda gives them.
struct CashbackDaVenda
{
    int idCashback = 0;
    int idCliente = 0;
    int diasVenc = 0;
    Currency credCash;
    Currency debCash;
    int credPontos = 0;
    int debPontos = 0;
};

QString tipoDocumento(int modelo)
{
    switch (modelo) {
    case 55:
        return QStringLiteral("NF-e");
    case 65:
        return QStringLiteral("NFC-e");
    case 59:
        return QStringLiteral("SAT");
    case 1:
        return QStringLiteral("NF");
    default:
        return QStringLiteral("Venda");
    }
}

int numeroOuZero(const QString &texto)
{
    return platform::StrToIntDef(texto.trimmed(), 0);
}

} // namespace

TCashbackCliGravacao::Programa TCashbackCliGravacao::lePrograma(int idPrograma) const
{
    Programa programa;
    Query q(conexao(),
            QStringLiteral("select FATOR, BASE_CALC, DIAS_VENC, PERC_CASHBACK, VLR_GERAR_1PONTO, "
                           "VLR_RESGATE_1PONTO from TB_CASHBACK where ID_CASHBACK = :ID"),
            transacaoLeitura());
    q.param(QStringLiteral("ID")).setInteger(idPrograma);
    q.open();
    if (q.eof())
        return programa;
    // A FATOR other than points is read as money, so the rest of the code has just two kinds to
    // handle.
    programa.fator = q.field(0).asInteger() == tocash_Pontos ? tocash_Pontos : tocash_Cashback;
    programa.baseCalc = q.field(1).asInteger();
    programa.diasVenc = q.field(2).asInteger();
    programa.percCashback = q.field(3).asCurrency();
    programa.vlrGerar1Ponto = q.field(4).asCurrency();
    programa.vlrResgate1Ponto = q.field(5).asCurrency();
    return programa;
}

// --- earning --------------------------------------------------------------------------------------

TPercentual_Cash TCashbackCliGravacao::Percentual_GeraCash(const TFormasPag_Cash &Formas) const
{
    TPercentual_Cash percentual;
    // The answer when no payment form earns, or when the list is empty: nothing earns and the
    // whole does not.
    percentual.Percentual_Gera = Currency(0);
    percentual.Percentual_NaoGera = Currency(100);
    Currency total, gera, naoGera;
    QStringList formas;
    for (const TFormaPag_Cash &forma : Formas) {
        // One entry per form, with its id, its amount and S or N for earning. The entries end up
        // in obs_sis, so the posting shows how its base was reached.
        formas << QString::number(forma.ID) + QLatin1Char(' ') + CurrToStr(forma.Valor) + QLatin1Char(' ') +
                      (forma.Gera_Cash ? QLatin1Char('S') : QLatin1Char('N'));
        total += forma.Valor;
        (forma.Gera_Cash ? gera : naoGera) += forma.Valor;
    }
    percentual.ObsFormas = formas.join(QStringLiteral("; "));
    if (gera <= 0)
        return percentual;
    // Both sums are above zero in this branch, so the total cannot be zero in the divisions. The
    // results are fractions: 60.00 earning and 40.00 not earning give 0.6 and 0.4, unlike the 100
    // and 0 of the other branch.
    if (naoGera > 0) {
        percentual.Percentual_Gera = gera.divided(total);
        percentual.Percentual_NaoGera = naoGera.divided(total);
    } else {
        // The whole amount earns: 100, not 1, as the callers read it.
        percentual.Percentual_Gera = Currency(100);
        percentual.Percentual_NaoGera = Currency(0);
    }
    return percentual;
}

// Runs geraCashback in one operation and decides how a failure leaves: raised again as ECashback
// when bFalhaLevantada is set, otherwise recorded, shown and answered with an empty result. A sale
// id is required even for a simulation; without customer, programme or sale nothing happens and
// nothing is shown.
TGera_Cashback TCashbackCliGravacao::Gera_CashbackCli_Venda(bool bSimulado, Currency cTotItens,
                                                            Currency cTotDoc, const TFormasPag_Cash &Formas,
                                                            Currency cVlr_PagoCash)
{
    TGera_Cashback gerado;
    if (id_cliente <= 0 || id_cashback <= 0 || id_nfvenda <= 0)
        return gerado;
    QString aviso;
    try {
        // The notice is only collected in aviso here and shown after emOperacao has returned. A
        // failure therefore never follows a message that announced the cash-back, and no message
        // box waits while the operation is open.
        emOperacao([&](Transaction &) {
            gerado = geraCashback(bSimulado, cTotItens, cTotDoc, Formas, cVlr_PagoCash, &aviso);
        });
    } catch (const std::exception &erro) {
        if (bFalhaLevantada)
            throw ECashback(QStringLiteral("Gera_CashbackCli_Venda - ") + textoDoErro(erro));
        registraFalha(QStringLiteral("Gera_CashbackCli_Venda"), textoDoErro(erro));
        MostraMensagem(QStringLiteral("Não foi possível gerar o Cashback para essa venda."),
                       MessageKind::Error);
        return TGera_Cashback();
    }
    if (!aviso.isEmpty())
        MostraMensagem(aviso, MessageKind::Information);
    return gerado;
}

// Computes what the sale earns and, unless simulated, posts it. The base goes through the payment
// forms, then through the programme's rate, and the sign of the result decides between a credit
// and a take-back. A zero at any of these stages ends the call with the default result and no
// posting.
TGera_Cashback TCashbackCliGravacao::geraCashback(bool bSimulado, Currency cTotItens, Currency cTotDoc,
                                                  const TFormasPag_Cash &Formas, Currency cVlr_PagoCash,
                                                  QString *aviso)
{
    TGera_Cashback gerado;
    const Programa programa = lePrograma(id_cashback);
    Currency base;
    if (programa.baseCalc != 0) {
        base = cTotDoc;
        obs_sis = QStringLiteral("(Tot. Doc.");
    } else {
        base = cTotItens;
        obs_sis = QStringLiteral("(Tot. Itens");
    }
    if (base.isZero())
        return gerado;

    TPercentual_Cash percentual = Percentual_GeraCash(Formas);
    // A difference (bDiferenca) is taken in full: the payment forms neither reduce it nor stop it.
    if (!bDiferenca) {
        // Only a positive base stops here when no form earns. A negative one goes on, so that its
        // cash-back can be taken back.
        if (percentual.Percentual_Gera <= 0 && base > 0)
            return gerado;
        // Both shares are above zero only for a mixed payment, and then they are fractions. A
        // payment that earns in full gives 100 and 0 and has to skip this step, or the base would
        // grow a hundredfold.
        if (percentual.Percentual_Gera > 0 && percentual.Percentual_NaoGera > 0) {
            percentual.ObsFormas += QStringLiteral(" | ") + CurrToStr(base) + QLatin1Char('*') +
                                    CurrToStr(percentual.Percentual_Gera * Currency(100)) + QLatin1Char('%');
            // With a base of 200.00 and a share of 0.6 the base becomes 120.00. It is rounded to
            // the cent here, before the programme's rate applies, so the later product starts from
            // the rounded amount.
            base = produtoNoCentavo(base, percentual.Percentual_Gera, 1);
            if (base.isZero())
                return gerado;
        }
    }

    const bool pontos = programa.fator == tocash_Pontos;
    Currency valor;
    if (pontos) {
        valor = Currency(Valor_ToPontos(base, programa.vlrGerar1Ponto));
        obs_sis += QStringLiteral(" / Fat. 1 Ponto) ") + CurrToStr(base) + QStringLiteral(" / ") +
                   CurrToStr(programa.vlrGerar1Ponto) + QStringLiteral(" = ") + CurrToStr(valor);
    } else {
        // 120.00 at 5 % gives 6.00. A negative base gives a negative value with the same rounding,
        // halves away from zero.
        valor = produtoNoCentavo(base, programa.percCashback, 100);
        obs_sis += QStringLiteral(" * %Cash) ") + CurrToStr(base) + QStringLiteral(" * ") +
                   CurrToStr(programa.percCashback) + QStringLiteral("%") + QStringLiteral(" = ") +
                   CurrToStr(valor);
    }
    if (valor.isZero())
        return gerado;

    obs_sis += QStringLiteral(" | ") + percentual.ObsFormas;
    limpaValores();
    // The posting fields hold absolute amounts, and the sign only chooses the credit or the debit
    // side. Validity days are set for a credit alone.
    if (valor > 0) {
        if (pontos)
            Vlr_Cred_Pontos = int(valor.units());
        else
            vlr_Cred_Cash = valor;
        Dias_Validade = programa.diasVenc;
    } else if (pontos) {
        Vlr_Deb_Pontos = int(valor.abs().units());
    } else {
        Vlr_Deb_Cash = valor.abs();
    }

    if (!bSimulado) {
        if (valor > 0) {
            // The id of an earlier posting must not carry over into this new credit.
            id_cashback_cli = 0;
            // The two paths differ in who writes: a credit is posted from the fields just filled,
            // while a take-back hands the amount to Baixa_CashbackCli_Venda, which clears those
            // fields and fills them itself. The amount is passed as points already; a money
            // programme ignores that flag.
            GravaDadosCashbackCli();
        } else if (!Baixa_CashbackCli_Venda(valor.abs(), true, true).Result) {
            // The write-off reports its failure in Result, so it is raised here to make the whole
            // operation fail and reach the handler in Gera_CashbackCli_Venda.
            throw ECashback(QStringLiteral("Não foi possível estornar o Cashback da diferença da venda."));
        }
        // Read in this operation's transaction, the balance already holds what was just posted.
        Currency total = GetSaldoCliente().Saldo_FatorCadastro;
        // The cash-back used to pay is taken off the total shown, converted at the redemption rate
        // for points. A balance of 56.00 with 20.00 paid shows 36.00.
        if (!cVlr_PagoCash.isZero())
            total -=
                pontos ? Currency(Valor_ToPontos(cVlr_PagoCash, programa.vlrResgate1Ponto)) : cVlr_PagoCash;
        *aviso = QStringLiteral("Atenção !") + kQuebra + kQuebra +
                 QStringLiteral("Cliente com Cashback Ativo.") + kQuebra + kQuebra +
                 QStringLiteral("O Cashback ") + (valor < 0 ? QStringLiteral("ESTORNADO ") : QString()) +
                 (bDiferenca ? QStringLiteral("da diferença ") : QString()) +
                 QStringLiteral("dessa compra é de ") + FmtFator(programa.fator, valor.abs()) +
                 QStringLiteral(".") + kQuebra + kQuebra + QStringLiteral("Saldo Total: ") +
                 FmtFator(programa.fator, total) + QStringLiteral(".");
    }
    // The value keeps its sign, so a take-back returns a negative amount, while the message beside
    // it shows the amount without sign.
    gerado.Valor_Gerado = valor;
    gerado.Msg_Gerado = Msg_Gerado(programa.fator, valor.abs());
    return gerado;
}

// --- redemption and take-back ---------------------------------------------------------------------

TBaixa_Credito TCashbackCliGravacao::Baixa_CashbackCli_Venda(Currency cVlrUsado, bool bEstorno,
                                                             bool bVlrUsadoEmPontos)
{
    TBaixa_Credito baixa;
    if (id_cliente <= 0 || id_cashback <= 0)
        return baixa;
    try {
        // Raised inside the try on purpose: a take-back without a sale is recorded like other
        // failures and answered by the default result, so callers test Result.
        if (bEstorno && id_nfvenda < 1)
            throw ECashback(QStringLiteral("Baixa de estorno permitido apenas com ID da NF Venda."));
        emOperacao([&](Transaction &t) { baixa = baixaCreditos(t, cVlrUsado, bEstorno, bVlrUsadoEmPontos); });
    } catch (const std::exception &erro) {
        registraFalha(QStringLiteral("Baixa_CashbackCli_Venda"), textoDoErro(erro));
        return TBaixa_Credito();
    }
    return baixa;
}

// Writes one debit row for the whole amount and then spreads that amount over the customer's
// credits. A redemption draws on open, valid, unreversed credits, those of the current sale first;
// a take-back (bEstorno) works only on the credits of its sale, from the latest validity back. The
// unit comes from the programme in id_cashback, so that field must name the right programme before
// the call.
TBaixa_Credito TCashbackCliGravacao::baixaCreditos(Transaction &t, Currency cVlrUsado, bool bEstorno,
                                                   bool bVlrUsadoEmPontos)
{
    TBaixa_Credito baixa;
    const Programa programa = lePrograma(id_cashback);
    const bool pontos = programa.fator == tocash_Pontos;

    // The credits the debit spreads over, in the order they are used.
    QString sql =
        QStringLiteral("select ID_CASHBACK_CLI from TB_CASHBACK_CLI where ID_CLIENTE = :ID_CLIENTE ");
    if (bEstorno)
        sql += QStringLiteral("and ID_NFVENDA = :ID_NFVENDA and VLR_CRED_CASH + VLR_CRED_PONTOS > 0 "
                              "order by VALIDADE desc, DATA desc, ID_CASHBACK_CLI desc");
    else
        sql += QStringLiteral(
            "and ((VLR_CRED_CASH > 0 and VLR_CRED_CASH > VLR_CRED_CASH_USADO) or (VLR_CRED_PONTOS > 0 and "
            "VLR_CRED_PONTOS > VLR_CRED_PONTOS_USADO)) and (VALIDADE is null or VALIDADE >= current_date) "
            "and ESTORNADO = 'N' "
            "order by case when ID_NFVENDA = :ID_NFVENDA then 0 else 1 end, VALIDADE, DATA, ID_CASHBACK_CLI");
    std::vector<int> creditos;
    {
        Query q(t.connection(), sql, &t);
        q.param(QStringLiteral("ID_CLIENTE")).setInteger(id_cliente);
        // Bound in both branches: a take-back filters by the sale, a redemption only sorts by it.
        q.param(QStringLiteral("ID_NFVENDA")).setInteger(id_nfvenda);
        for (q.open(); !q.eof(); q.next())
            creditos.push_back(q.field(0).asInteger());
    }

    // The debit, in the programme's unit.
    Currency devido = cVlrUsado.abs();
    // Clears what an earlier posting of the same object left, so the debit row carries nothing but
    // this debit.
    limpaValores();
    if (pontos) {
        // Money becomes points at the redemption rate unless the caller already counts in points.
        // Taking units() then drops a fraction, so the debit row and the updates below work with
        // the same whole number.
        if (!bVlrUsadoEmPontos)
            devido = Currency(Valor_ToPontos(devido, programa.vlrResgate1Ponto));
        devido = Currency(devido.units());
        Vlr_Deb_Pontos = int(devido.units());
    } else {
        Vlr_Deb_Cash = devido;
    }
    // Nothing is written for a debit of zero, and Result is not set to true. Callers that may have
    // nothing to write off test the amount before calling.
    if (devido.isZero())
        return baixa;
    // m_retomada is set by Anula_CashbackCli_Venda. It lifts the balance check for a cancelled
    // sale, whose earned credit the customer may already have spent.
    if (!bEstorno && !m_retomada) {
        // The customer's row locks the balance: two redemptions at once take turns, and the second one reads
        // the balance the first left (a take-back gives back what the sale took and is not held to it).
        financeiro::TravaTitulo(t, QStringLiteral("TB_CLIENTE"), QStringLiteral("ID_CLIENTE"), id_cliente,
                                [] { return false; });
        const TSaldo_Cash atual = GetSaldoCliente();
        const Currency saldo = pontos ? Currency(atual.Saldo_Pontos) : atual.Saldo_Cash;
        if (saldo < devido)
            throw ECashback(QStringLiteral("Saldo de Cashback insuficiente: ") +
                            FmtFator(programa.fator, std::max(saldo, Currency())) +
                            QStringLiteral(" disponível para ") + FmtFator(programa.fator, devido) +
                            QLatin1Char('.'));
    }
    id_cashback_cli = 0;
    // The debit is posted in full before the spreading, so the balance check above has to come
    // first: afterwards the balance would already include this debit.
    GravaDadosCashbackCli();

    // Each credit is locked before its remainder is read, so that two stations redeeming at once never
    // take more of a credit than it holds; only a take-back's last credit may go beyond it.
    const QString credito = pontos ? QStringLiteral("VLR_CRED_PONTOS") : QStringLiteral("VLR_CRED_CASH");
    const QString usado =
        pontos ? QStringLiteral("VLR_CRED_PONTOS_USADO") : QStringLiteral("VLR_CRED_CASH_USADO");
    const QString estornado =
        pontos ? QStringLiteral("VLR_ESTORNO_PONTOS") : QStringLiteral("VLR_ESTORNO_CASH");
    // A take-back is added to the reversed column and a redemption to the used one. Both reduce
    // the remainder read in the loop, which is the credit less used less reversed.
    const QString coluna = bEstorno ? estornado : usado;
    Currency baixado;
    for (std::size_t i = 0; i < creditos.size() && baixado < devido; ++i) {
        const int id = creditos[i];
        financeiro::TravaTitulo(t, QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("ID_CASHBACK_CLI"), id,
                                [] { return false; });
        Query linha(t.connection(),
                    QStringLiteral("select %1 - %2 - %3, VALIDADE, current_date from TB_CASHBACK_CLI "
                                   "where ID_CASHBACK_CLI = :ID")
                        .arg(credito, usado, estornado),
                    &t);
        linha.param(QStringLiteral("ID")).setInteger(id);
        linha.open();
        const Currency disponivel = linha.field(0).asCurrency();
        const QDate validade = linha.field(1).asDate();
        // The date comes from the database, the same source the filter on VALIDADE uses, and not
        // from the station's clock.
        const QDate hoje = linha.field(2).asDate();
        linha.close();

        const Currency resta = devido - baixado;
        Currency leva;
        // A redemption of 30.00 over remainders of 10.00 and 25.00 takes 10.00 and then 20.00. A
        // take-back of 30.00 over remainders of 10.00 and 5.00 takes 10.00 and then 20.00 as well,
        // because the last credit receives all that is left. The last-credit test must come before
        // the one for an empty remainder, or that rest would be skipped.
        if (bEstorno && i + 1 == creditos.size())
            leva = resta;
        else if (disponivel <= 0)
            continue;
        else
            leva = std::min(disponivel, resta);

        // The amount is added to the column in the statement itself, not written as a total
        // computed here.
        Query atualiza(
            t.connection(),
            QStringLiteral("update TB_CASHBACK_CLI set %1 = %1 + :VLRBAIXAR where ID_CASHBACK_CLI = :ID")
                .arg(coluna),
            &t);
        if (pontos)
            atualiza.param(QStringLiteral("VLRBAIXAR")).setInteger(leva.units());
        else
            atualiza.param(QStringLiteral("VLRBAIXAR")).setCurrency(leva);
        atualiza.param(QStringLiteral("ID")).setInteger(id);
        atualiza.execute();
        // Tells the caller how much of the write-off fell on credits past their validity. A credit
        // whose last day is today does not count as expired.
        if (validade.isValid() && validade < hoje)
            baixa.Baixa_Expirado += leva;
        baixado += leva;
    }
    baixa.Result = true;
    return baixa;
}

// --- a cancelled sale -----------------------------------------------------------------------------

QString TCashbackCliGravacao::MensagemCashbackDocVenda(Connection &conexao, int idNFVenda)
{
    Transaction t(conexao);
    auto q = getCashbacksDocVenda({idNFVenda}, &t);
    if (q->eof())
        return {};
    // A column that is absent or null counts as zero, so the sums below need no case of their own.
    auto valor = [&q](const char *campo) {
        const int i = q->fieldIndex(QString::fromLatin1(campo));
        return i < 0 || q->field(i).isNull() ? Currency() : q->field(i).asCurrency();
    };
    // All values are copied out of the first row before the query is released, and the query is
    // released before the commit that ends its transaction.
    const Currency saldoCash = valor("VLR_SALDO_CASH");
    const Currency pagoCash = valor("VLR_PAGO_CASH");
    const Currency saldoPontos = valor("VLR_SALDO_PONTOS");
    const Currency resgate = valor("VLR_RESGATE_1PONTO");
    q.reset();
    t.commit();
    if (saldoCash != Currency()) {
        // The net sum holds what was earned less what was spent, so adding the cash-back payment
        // back leaves the earned part. With 5.00 earned and 20.00 spent the sum is -15.00, and
        // -15.00 + 20.00 = 5.00.
        const Currency total = saldoCash + pagoCash;
        return total > Currency() ? Msg_Gerado(tocash_Cashback, total) : QString();
    }
    if (saldoPontos == Currency())
        return {};
    // The payment is stored in money, so it is turned into points at the redemption rate before it
    // is added.
    const Currency pontos = saldoPontos + Currency(Valor_ToPontos(pagoCash, resgate));
    return pontos > Currency() ? Msg_Gerado(tocash_Pontos, pontos) : QString();
}

// Returns an open query with one row per programme, sale and customer whose credits and debits do
// not cancel out. The HAVING clause drops a sale already undone, which makes a second cancellation
// find nothing to post. The caller owns the query, and a transaction passed in has to outlive it.
std::unique_ptr<Query> TCashbackCliGravacao::getCashbacksDocVenda(const QList<int> &ids_NFVenda,
                                                                  Transaction *transacao)
{
    QList<int> ids;
    for (int id : ids_NFVenda)
        if (id > 0 && !ids.contains(id))
            ids << id;
    if (ids.isEmpty())
        ids << 0; // no posting has sale 0: an empty answer
    QStringList marcadores;
    for (int i = 0; i < ids.size(); ++i)
        marcadores << QStringLiteral(":ID%1").arg(i);

    Connection &conexao = transacao ? transacao->connection() : ConexaoOuPrincipal(nullptr);
    Transaction *leitura = transacao;
    // The shared reading transaction is used only when it belongs to the same connection;
    // otherwise the query gets none.
    if (!leitura && TransacaoLeitura && &TransacaoLeitura->connection() == &conexao)
        leitura = TransacaoLeitura;
    auto q = std::make_unique<Query>(
        conexao,
        QStringLiteral(
            "select tcc.ID_CASHBACK, tcc.ID_NFVENDA, tcc.ID_CLIENTE, cash.DIAS_VENC, cash.VLR_GERAR_1PONTO, "
            "cash.VLR_RESGATE_1PONTO, "
            "sum(tcc.VLR_CRED_CASH - tcc.VLR_DEB_CASH) as VLR_SALDO_CASH, "
            "sum(tcc.VLR_CRED_PONTOS - tcc.VLR_DEB_PONTOS) as VLR_SALDO_PONTOS, "
            "sum(tcc.VLR_CRED_CASH) as VLR_CRED_CASH, sum(tcc.VLR_DEB_CASH) as VLR_DEB_CASH, "
            "sum(tcc.VLR_CRED_PONTOS) as VLR_CRED_PONTOS, sum(tcc.VLR_DEB_PONTOS) as VLR_DEB_PONTOS, "
            "(select coalesce(sum(p.VLR_PAGTO), 0) from V_NFVENDA_PAGAMENTOS p where p.ID_NFVENDA = "
            "tcc.ID_NFVENDA and p.DESC_FORMAPAGAMENTO = 'Cashback') as VLR_PAGO_CASH "
            "from TB_CASHBACK_CLI tcc "
            "inner join TB_CASHBACK cash on cash.ID_CASHBACK = tcc.ID_CASHBACK "
            "where tcc.ID_NFVENDA in (%1) "
            "group by tcc.ID_CASHBACK, tcc.ID_NFVENDA, tcc.ID_CLIENTE, cash.DIAS_VENC, "
            "cash.VLR_GERAR_1PONTO, "
            "cash.VLR_RESGATE_1PONTO "
            "having sum(tcc.VLR_CRED_CASH - tcc.VLR_DEB_CASH) <> 0 "
            "or sum(tcc.VLR_CRED_PONTOS - tcc.VLR_DEB_PONTOS) <> 0 "
            "order by tcc.ID_NFVENDA, tcc.ID_CASHBACK, tcc.ID_CLIENTE")
            .arg(marcadores.join(QStringLiteral(", "))),
        leitura);
    for (int i = 0; i < ids.size(); ++i)
        q->param(QStringLiteral("ID%1").arg(i)).setInteger(ids[i]);
    q->open();
    return q;
}

// True while at least one of the sales still has a net cash-back, so it turns false for a sale
// whose postings were balanced by a cancellation.
bool TCashbackCliGravacao::TemCashbacksDocVenda(const QList<int> &ids_NFVenda, Transaction *transacao)
{
    return !getCashbacksDocVenda(ids_NFVenda, transacao)->eof();
}

// Cancels the cash-back of one sale by counter-postings, leaving the original rows in place. If
// the sale earned 5.00 and spent 20.00, a debit of 5.00 and a credit of 20.00 follow; credits and
// debits then both total 25.00, and getCashbacksDocVenda no longer returns the sale. A failure
// raises before confirma, so the caller must expect an exception.
void TCashbackCliGravacao::Anula_CashbackCli_Venda(const TDados_NF &Dados_NF, const QString &AsMotivo,
                                                   Transaction *transacao)
{
    Connection &conexao = transacao ? transacao->connection() : ConexaoOuPrincipal(nullptr);
    TransacaoFinanceira operacao(conexao, transacao, QStringLiteral("CASHBACK_ANULA"));

    // The rows are read to the end and the query closed before the first posting, because the
    // postings write to the table it reads.
    std::vector<CashbackDaVenda> linhas;
    {
        auto q = getCashbacksDocVenda({Dados_NF.id_NFVenda}, &operacao.transacao());
        for (; !q->eof(); q->next()) {
            CashbackDaVenda linha;
            linha.idCashback = q->field(QStringLiteral("ID_CASHBACK")).asInteger();
            linha.idCliente = q->field(QStringLiteral("ID_CLIENTE")).asInteger();
            linha.diasVenc = q->field(QStringLiteral("DIAS_VENC")).asInteger();
            linha.credCash = q->field(QStringLiteral("VLR_CRED_CASH")).asCurrency();
            linha.debCash = q->field(QStringLiteral("VLR_DEB_CASH")).asCurrency();
            linha.credPontos = int(q->field(QStringLiteral("VLR_CRED_PONTOS")).asInt64());
            linha.debPontos = int(q->field(QStringLiteral("VLR_DEB_PONTOS")).asInt64());
            linhas.push_back(linha);
        }
    }

    // A model that is no number becomes 0, which tipoDocumento names "Venda".
    const int modelo = numeroOuZero(Dados_NF.NF_Modelo);
    const QString historico = AsMotivo + QLatin1Char(' ') + tipoDocumento(modelo) + QLatin1Char(' ') +
                              FormataNumeroSerieModelo(numeroOuZero(Dados_NF.NF_Numero),
                                                       numeroOuZero(Dados_NF.NF_Serie), true, modelo);
    const QString falhaEstorno = QStringLiteral("Não foi possível estornar o Cashback gerado pela venda.");

    // What the sale earned is taken back and what it spent is credited again, each in its own posting.
    for (const CashbackDaVenda &linha : linhas) {
        TCashbackCliGravacao lancamento(&conexao);
        // Ties the posting to this operation's transaction, so all counter-postings are confirmed
        // together or not at all.
        lancamento.Transacao = &operacao.transacao();
        lancamento.id_cliente = linha.idCliente;
        lancamento.id_cashback = linha.idCashback;
        // The sale's id serves two ends: the write-off draws on the sale's own credits first, and
        // the counter-postings count in the sums that show the sale as undone.
        lancamento.id_nfvenda = Dados_NF.id_NFVenda;
        lancamento.obs = historico;
        lancamento.m_retomada = true;
        const auto credita = [&](Currency dinheiro, int pontos) {
            // The write-off before it left its debit in the fields; without this clearing, the
            // debit could go into the credit row too.
            lancamento.limpaValores();
            lancamento.id_cashback_cli = 0;
            lancamento.vlr_Cred_Cash = dinheiro;
            lancamento.Vlr_Cred_Pontos = pontos;
            lancamento.Dias_Validade = linha.diasVenc;
            lancamento.GravaDadosCashbackCli();
        };
        // bEstorno is false, so the debit may fall on other open credits of the customer when the
        // sale's own are already used. The test for more than zero matters because a write-off of
        // zero does not answer true.
        if (linha.credCash > 0 && !lancamento.Baixa_CashbackCli_Venda(linha.credCash, false, false).Result)
            throw ECashback(falhaEstorno);
        if (linha.debCash > 0)
            credita(linha.debCash, 0);
        if (linha.credPontos > 0 &&
            !lancamento.Baixa_CashbackCli_Venda(Currency(linha.credPontos), false, true).Result)
            throw ECashback(falhaEstorno);
        if (linha.debPontos > 0)
            credita(Currency(), linha.debPontos);
    }
    operacao.confirma();
}

// --- conversion between programmes ----------------------------------------------------------------

bool TCashbackCliGravacao::ConverterSaldo(TOper_Cashback ConverterPara, int idCash_Ant)
{
    // id_cashback names the programme the customer moves to and idCash_Ant the one being left.
    // They must differ, and the kind being left must differ from the customer's registered kind,
    // or there is nothing to convert.
    if (id_cliente <= 0 || id_cashback <= 0 || idCash_Ant <= 0 || id_cashback == idCash_Ant)
        return false;
    const Programa novo = lePrograma(id_cashback);
    const Programa anterior = lePrograma(idCash_Ant);
    const TSaldo_Cash saldo = GetSaldoCliente();
    if (anterior.fator == saldo.FatorCadastro)
        return false;
    const bool paraPontos = ConverterPara == tocash_Pontos;
    // The amount is in the unit being left, the opposite of ConverterPara. This is why the texts
    // pass true along with ConverterPara to name and format it.
    const Currency montante = paraPontos ? saldo.Saldo_Cash : Currency(saldo.Saldo_Pontos);
    if (montante <= 0)
        return false;

    const QString de = Fator(ConverterPara, true, false);
    const QString para = Fator(ConverterPara, false, false);
    if (CaixaMensagem(QStringLiteral("Deseja converter o saldo de Cashback de ") +
                          FmtFator(ConverterPara, montante, true) + QStringLiteral(" para ") + para +
                          QStringLiteral("?"),
                      QStringLiteral("Atenção"),
                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;

    const QString erroConversao = QStringLiteral("Erro ao converter saldo de ") + de +
                                  QStringLiteral("  para ") + para + QStringLiteral(".");
    const int idNovo = id_cashback;
    Currency convertido;
    try {
        emOperacao([&](Transaction &) {
            obs = QStringLiteral("Saldo convertido de ") + de + QStringLiteral(" para ") + para;
            // The write-off reads its programme from id_cashback, so the old one is put in its
            // place for this call. Customer lock and balance check run again inside it, which
            // matters because the balance was read before the question and may have shrunk while
            // the user was thinking.
            id_cashback = idCash_Ant;
            id_cashback_cli = 0;
            const bool baixou = Baixa_CashbackCli_Venda(montante, false, true).Result;
            id_cashback = idNovo;
            // Baixa_CashbackCli_Venda has already swallowed its exception, so a new one is needed
            // to stop the operation. Without it, the new balance would be credited while the old
            // one stayed untouched.
            if (!baixou)
                throw BaixaRecusada();

            limpaValores();
            id_cashback_cli = 0;
            Dias_Validade = novo.diasVenc;
            if (paraPontos) {
                Vlr_Cred_Pontos = Valor_ToPontos(saldo.Saldo_Cash, saldo.Vlr_Resgate_1Ponto);
                convertido = Currency(Vlr_Cred_Pontos);
                obs_sis = QStringLiteral("(Vlr / Fat. 1 Ponto) ") + CurrToStr(saldo.Saldo_Cash) +
                          QStringLiteral(" / ") + CurrToStr(saldo.Vlr_Resgate_1Ponto) +
                          QStringLiteral(" = ") + QString::number(Vlr_Cred_Pontos);
            } else {
                // Points are worth what the programme being left pays for them: 200 points at 0.05
                // become 10.00.
                vlr_Cred_Cash = Pontos_ToValor(Currency(saldo.Saldo_Pontos), anterior.vlrResgate1Ponto);
                convertido = vlr_Cred_Cash;
                obs_sis = QStringLiteral("(Pontos * Fat. 1 Ponto) ") + QString::number(saldo.Saldo_Pontos) +
                          QStringLiteral(" * ") + CurrToStr(anterior.vlrResgate1Ponto) +
                          QStringLiteral(" = ") + CurrToStr(vlr_Cred_Cash);
            }
            GravaDadosCashbackCli();
        });
    } catch (const BaixaRecusada &) {
        // The exception may have left the write-off while the old programme was still in
        // id_cashback, so both handlers put the new one back. BaixaRecusada does not derive from
        // std::exception and needs this handler of its own, which shows the message without
        // recording the failure a second time.
        id_cashback = idNovo;
        MostraMensagem(erroConversao, MessageKind::Error);
        return false;
    } catch (const std::exception &erro) {
        id_cashback = idNovo;
        MostraMensagem(erroConversao, MessageKind::Error);
        registraFalha(QStringLiteral("ConverterSaldo"), textoDoErro(erro));
        return false;
    }
    MostraMensagem(QStringLiteral("Saldo de ") + FmtFator(ConverterPara, montante, true) +
                       QStringLiteral(" convertido para ") + FmtFator(ConverterPara, convertido) +
                       QStringLiteral("."),
                   MessageKind::Information);
    return true;
}

} // namespace tavil::shared
