/*
 * Turns one reconciliation row and the state of the shown day into texts and colours for two
 * panels, one about the sale and one about the receipt. ConteudoPainelVenda and
 * ConteudoPainelRecebimento each fill a struct, using the smaller text functions here and the
 * predicates and sums of the card rules. The row and the day state are only read, so fields such
 * as ADM_CANCELADA and both statuses must already be filled in. Cancellation and advance marks
 * come back empty when there is nothing to show, and the panel hides them on that sign.
 */
#include "backoffice/finance/cards/card_recon_panel.h"

#include <QStringList>

#include "platform/core/format.h"

namespace tavil::backoffice {

namespace {

QString dm(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yy")); }
QString valor(platform::Currency v) { return platform::FormatFloat(QStringLiteral(",#0.00"), v); }
// Empty stays empty: padding it would give a non-empty text, and a mark that should be hidden
// would show as blanks.
QString comBrancos(const QString &t) { return t.isEmpty() ? t : QStringLiteral(" ") + t + QStringLiteral(" "); }

} // namespace

QString MontaTextoIdentificacao(const LinhaConciliacaoCartao &r)
{
    QString t;
    if (!r.STONE_ID.isEmpty())
        t = QStringLiteral("Stone ID: ") + r.STONE_ID;
    // The separator depends on whether a Stone ID came first, so a row with just an authorisation
    // starts directly with "Aut.: ".
    if (!r.NUM_AUT.isEmpty())
        t += (t.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("Aut.: ") + r.NUM_AUT;
    return t;
}

QString DatasCancelamento(const LinhaConciliacaoCartao &r)
{
    QStringList datas;
    // Pieces that are not ISO dates are dropped, so the list can be shorter than
    // QtdeCancelamentos, which counts commas. "2024-03-05,2024-03-07,2024-03-09" becomes
    // "05/03/24, 07/03/24 e 09/03/24".
    for (const QString &item : r.ADM_DT_CANCELADO.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QDate d = QDate::fromString(item.trimmed(), Qt::ISODate);
        if (d.isValid())
            datas << dm(d);
    }
    // With no date or one date there is nothing to join with " e "; takeLast below also needs a
    // list that is not empty.
    if (datas.size() < 2)
        return datas.join(QString());
    const QString ultima = datas.takeLast();
    return datas.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

QString TextoBancoPagamento(const LinhaConciliacaoCartao &r)
{
    // All four values go into a single arg call, which fills the places in one pass, so a "%1"
    // inside a bank name is not taken for a placeholder.
    return QStringLiteral("Ag. %1 Conta %2 (%3 - %4)").arg(r.BANCO_BX_AGENCIA, r.BANCO_BX_CONTA, r.BANCO_BX_COD, r.BANCO_BX_NOME);
}

QString RotuloPagoAdm(const EstadoConciliacaoDia &e)
{
    // With no reconciled day yet the date is invalid and the label stays a forecast. The last
    // reconciled day itself counts as paid.
    const bool conciliado = e.dtUltimoDia_Conciliado.isValid() && e.dia <= e.dtUltimoDia_Conciliado;
    return (conciliado ? QStringLiteral("Pago") : QStringLiteral("Prev.")) + QStringLiteral(" Adm: ");
}

bool PrevisaoPagamentoDia(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    // The exact opposite of the test in RotuloPagoAdm; change both together, or a day could be
    // labelled paid and still be a forecast.
    const bool depoisDoUltimo = !e.dtUltimoDia_Conciliado.isValid() || e.dia > e.dtUltimoDia_Conciliado;
    return r.STATUS_CONCIL_BAIXA == kNaoConciliada && !r.ADM_CANCELADA && r.ADM_DT_VENCTO.isValid()
           && r.ADM_DT_VENCTO == e.dia && depoisDoUltimo;
}

QString TextoCancelamentoVenda(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    // Tested first because a cancellation after payment has its own wording, which replaces
    // amount, dates and sale date.
    if (CanceladaAposPagamento(r, e))
        return comBrancos(QStringLiteral("Canc. Stone após ser paga"));
    if (!r.ADM_CANCELADA && r.ADM_VLR_CANCELADO == platform::Currency())
        return QString();
    const int qtde = QtdeCancelamentos(r.ADM_DT_CANCELADO);
    // Two or more dates count as partial even when they add up to the whole instalment: 60 and 40
    // cancelled of 100 reads as partial, while 100 in one date reads as "Cancelada Stone".
    QString t = (r.ADM_VLR_CANCELADO != r.ADM_VLR_PARCELA || qtde >= 2)
                    ? QStringLiteral("Canc. parcial Stone (") + valor(r.ADM_VLR_CANCELADO) + QStringLiteral(")")
                    : QStringLiteral("Cancelada Stone");
    // A single cancellation made on the shown day needs no date, as the panel already belongs to
    // that day. The search works on the joined text, so it relies on DataCancelamentoTexto giving
    // the same yyyy-MM-dd form.
    if (qtde > 0 && (!r.ADM_DT_CANCELADO.contains(DataCancelamentoTexto(e.dia)) || qtde >= 2))
        t += QStringLiteral(" em ") + DatasCancelamento(r);
    if (r.ADM_DT_EMISSAO.isValid() && r.ADM_DT_EMISSAO != e.dia)
        t += QStringLiteral(" (venda ") + dm(r.ADM_DT_EMISSAO) + QStringLiteral(")");
    return comBrancos(t);
}

QString TextoCancelamentoRecebimento(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    // Without a cancelled amount at the acquirer, the system's own flag decides the mark; with
    // one, the acquirer's text takes its place.
    if (r.ADM_VLR_CANCELADO == platform::Currency())
        return r.BCANCELADA ? comBrancos(QStringLiteral("Cancelada")) : QString();
    // Here the ADM_CANCELADA flag alone separates whole from partial, unlike the sales text, which
    // compares amounts and counts dates.
    QString t = r.ADM_CANCELADA ? QStringLiteral("Cancelada Stone")
                                : QStringLiteral("Canc. parcial Stone (") + valor(r.ADM_VLR_CANCELADO) + QStringLiteral(")");
    const int qtde = QtdeCancelamentos(r.ADM_DT_CANCELADO);
    // A single cancellation on the sale date is left undated too, since the panel shows the issue
    // date anyway.
    const bool temDia = r.ADM_DT_CANCELADO.contains(DataCancelamentoTexto(e.dia))
                        || (r.ADM_DT_EMISSAO.isValid() && r.ADM_DT_CANCELADO.contains(DataCancelamentoTexto(r.ADM_DT_EMISSAO)));
    if (qtde > 0 && (!temDia || qtde >= 2))
        t += QStringLiteral(" em ") + DatasCancelamento(r);
    return comBrancos(t);
}

QString TextoAntecipacao(const LinhaConciliacaoCartao &r)
{
    return r.ADM_DT_PGTO_SEM_ANTECIPA.isValid()
               ? QStringLiteral(" Antecipado do dia ") + dm(r.ADM_DT_PGTO_SEM_ANTECIPA) + QStringLiteral(" ")
               : QString();
}

PainelVenda ConteudoPainelVenda(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    PainelVenda p;
    p.status = r.STATUS_CONCILIACAO;
    p.descricao = r.DOCUMENTO + QStringLiteral(" | ") + r.HISTORICO;
    p.parcelamento = r.PARCELAMENTO;
    // The first valid date wins: actual payment, then the system's due date, then the acquirer's.
    // With none of them the text stays empty.
    if (r.ADM_DT_PAGAMENTO.isValid())
        p.vencimento = QStringLiteral("Pago ") + dm(r.ADM_DT_PAGAMENTO);
    else if (r.DT_VENCTO.isValid())
        p.vencimento = QStringLiteral("Vcto ") + dm(r.DT_VENCTO);
    else if (r.ADM_DT_VENCTO.isValid())
        p.vencimento = QStringLiteral("Vcto ") + dm(r.ADM_DT_VENCTO);
    p.identificacao = MontaTextoIdentificacao(r);
    platform::Currency v = r.VLR_PAGTO;
    // A row with no receivable has no system amount, so the acquirer's is used, less any partial
    // cancellation: 100 with 30 cancelled shows 70. A wholly cancelled one shows its gross 100
    // instead of 0.
    if (r.STATUS_CONCILIACAO == kNaoCadastrada)
        v = !r.ADM_CANCELADA && r.ADM_VLR_PARCELA != platform::Currency() ? r.ADM_VLR_PARCELA - r.ADM_VLR_CANCELADO
                                                                          : r.ADM_VLR_PARCELA;
    const bool aposPagamento = CanceladaAposPagamento(r, e);
    // Overrides the amount chosen above, so it has to come after it.
    if (aposPagamento)
        v = r.ADM_VLR_CANC_POS_BX;
    p.valor = valor(v);
    const bool doDia = r.DT_EMISSAO == e.dia || r.ADM_DT_EMISSAO == e.dia;
    if (r.BCANCELADA || (r.ADM_CANCELADA && r.STATUS_CONCILIACAO == kNaoCadastrada))
        p.corValor = CorTexto::Vermelho;
    // Runs after the red test on purpose: grey wins when both apply, marking a row that is here
    // for its cancellation and not for its sale.
    if (aposPagamento || (!doDia && r.ADM_DT_CANCELADO.contains(DataCancelamentoTexto(e.dia))))
        p.corValor = CorTexto::Cinza;
    if (doDia && r.HR_SAIDA.isValid())
        p.hora = r.HR_SAIDA.toString(QStringLiteral("HH:mm"));
    p.canceladaSistema = r.BCANCELADA;
    p.cancelamentoStone = TextoCancelamentoVenda(r, e);
    return p;
}

PainelRecebimento ConteudoPainelRecebimento(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    PainelRecebimento p;
    p.status = r.STATUS_CONCIL_BAIXA;
    p.descricao = r.DOCUMENTO.isEmpty() ? r.HISTORICO : r.DOCUMENTO + QStringLiteral(" | ") + r.HISTORICO;
    // If neither issue date is set, dm gives an empty text and just "Emit. " remains.
    p.emissao = QStringLiteral("Emit. ") + dm(r.DT_EMISSAO.isValid() ? r.DT_EMISSAO : r.ADM_DT_EMISSAO);
    p.identificacao = MontaTextoIdentificacao(r);
    // The row stands for a deduction and not a receipt, so the function ends here and amount, fee,
    // bank and marks keep their defaults. The sign is turned because the net is expected to be
    // negative: 0 received less 30 gives -30, shown as 30.
    if (DescontoCancelamentoNoDia(r, e)) {
        p.corValor = CorTexto::Cinza;
        p.liquido = QStringLiteral("Desconto: ") + valor(-ValorLiquidoRecebido(r));
        p.corLiquido = CorTexto::Vermelho;
        return p;
    }
    if (r.STATUS_CONCIL_BAIXA == kNaoCadastrada) {
        p.valor = valor(r.ADM_VLR_PARCELA - r.ADM_VLR_CANCELADO);
        p.corValor = CorTexto::Cinza;
    } else {
        p.valor = valor(r.VLR_PAGTO);
        // An advanced payment has a due date other than the shown day, so it earns green through
        // its payment date.
        const bool adiantadaHoje = r.ADM_DT_PGTO_SEM_ANTECIPA.isValid() && r.ADM_DT_PAGAMENTO == e.dia;
        p.corValor = !r.BCANCELADA && (r.DT_VENCTO == e.dia || adiantadaHoje) ? CorTexto::Verde : CorTexto::Cinza;
    }
    p.cancelamento = TextoCancelamentoRecebimento(r, e);
    p.baixada = !r.BCANCELADA && r.DT_BAIXA.isValid();
    p.antecipacao = TextoAntecipacao(r);
    // A zero net or a whole cancellation leaves both net and fee empty.
    if (r.ADM_VLR_LIQ_RECEB != platform::Currency() && !r.ADM_CANCELADA) {
        p.liquido = RotuloPagoAdm(e) + valor(ValorLiquidoRecebido(r));
        p.taxa = QStringLiteral("Taxa: ") + valor(ValorTaxa(r));
    }
    // Placed after the texts are set, it changes colours alone: the amounts stay visible but grey,
    // as the expected payment did not happen.
    if (PagamentoPrevistoNaoRealizado(r, e))
        p.corLiquido = p.corTaxa = CorTexto::Cinza;
    if (!r.BANCO_BX_COD.isEmpty())
        p.banco = TextoBancoPagamento(r);
    return p;
}

QString TextoDetalheTaxa(const LinhaConciliacaoCartao &r)
{
    const auto seis = [](platform::Currency v) { return platform::FormatFloat(QStringLiteral(",#0.000000"), v); };
    const platform::Currency zero;
    // The advance fee is taken out here because it gets its own line below. The lines add up to
    // ValorTaxa, apart from its rounding: gross 100, net 97, advance fee 1, cancelled 30 with net
    // 29.10 gives 2 - 0.90 + 1 = 2.10.
    QString t = QStringLiteral("Taxa sobre a venda: ")
                + seis(r.ADM_VLR_PARCELA - r.ADM_VLR_LIQ_RECEB - r.ADM_V_TAXA_EXTRA_ANTECIPA) + QStringLiteral(".");
    if (r.ADM_VLR_CANCELADO > zero && r.ADM_VLR_LIQ_CANC > zero)
        t += QStringLiteral("\r\nDesconto de cancelamento: -") + seis(r.ADM_VLR_CANCELADO - r.ADM_VLR_LIQ_CANC)
             + QStringLiteral(".");
    if (r.ADM_V_TAXA_EXTRA_ANTECIPA > zero)
        t += QStringLiteral("\r\nTaxa extra pela antecipaçao: ") + seis(r.ADM_V_TAXA_EXTRA_ANTECIPA) + QStringLiteral(".");
    return t;
}

} // namespace tavil::backoffice
