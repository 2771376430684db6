/*
 * Decides how a card receivable and the acquirer's view of it disagree, and whether the receivable
 * may be settled. Small predicates each test one kind of difference; VerificaDivergencia combines
 * them into a status, and ExibeDivergencias runs them again to explain that status, so a new
 * predicate belongs in both. Several depend on the shown day, so the same row can diverge on one
 * day and agree on another. PodeBaixar turns status, predicates and payment data into a yes or a
 * reason, and MarcaTodas applies it to a list. Writes are limited to the status in
 * VerificaDivergencia and the mark in MarcaTodas.
 */
#include "backoffice/finance/cards/card_recon_rules.h"

#include "platform/core/format.h"

namespace tavil::backoffice {

using platform::Currency;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kAposPagamento = QStringLiteral("após a Stone já ter efetuado o pagamento");
const QString kDuvidas = QStringLiteral("- Dúvidas entrar em contato com a Stone.");

bool definida(const QDate &d) { return d.isValid(); }
QString dma(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString valor(Currency v) { return platform::FormatFloat(QStringLiteral(",#0.00"), v); }
const Currency kZero;

// tipo brings its own trailing blank, so an empty one reads "Valor no Tavil" without a double
// space.
QString itemValor(const QString &tipo, Currency sistema, Currency adm)
{
    return QStringLiteral("- Valor %1no Tavil %2, na Stone %3.").arg(tipo, valor(sistema), valor(adm));
}

} // namespace

// The form must match the dates inside ADM_DT_CANCELADO, because callers search for this text
// there.
QString DataCancelamentoTexto(const QDate &dia) { return dia.toString(QStringLiteral("yyyy-MM-dd")); }

int QtdeCancelamentos(const QString &datasCancelado)
{
    // Counts separators without checking the dates: "2024-03-05,2024-03-07" gives 2, and a
    // repeated date counts twice.
    return datasCancelado.isEmpty() ? 0 : int(datasCancelado.count(QLatin1Char(','))) + 1;
}

bool CalculaAdmCancelada(const LinhaConciliacaoCartao &r)
{
    // The single date is what separates this from CanceladaPorParciais: 100 cancelled at once is
    // true here, 60 and 40 on two dates is not.
    return r.ADM_VLR_PARCELA > kZero && r.ADM_VLR_CANCELADO == r.ADM_VLR_PARCELA
           && QtdeCancelamentos(r.ADM_DT_CANCELADO) == 1;
}

// Colours are 0xRRGGBB. An unknown status gives -1, which no colour value can equal.
int CorStatus(int status)
{
    switch (status) {
    case kNaoConciliada: return 0x0000FF;
    case kConciliada: return 0x008000;
    case kNaoEncontradaAdm: return 0xFFFF00;
    case kNaoCadastrada: return 0xFF0000;
    case kDivergente: return 0xFF8040;
    default: return -1;
    }
}

QString TextoStatus(int status)
{
    switch (status) {
    case kNaoConciliada:
        return QStringLiteral("Conciliação não realizada.\r\nClique na opção \"%1\".")
            .arg(QString::fromUtf8(kCaptionDownload));
    case kConciliada: return QStringLiteral("Conta conciliada.\r\nOs dados do Tavil conferem com os dados da Stone.");
    case kNaoEncontradaAdm: return QStringLiteral("Conta não encontrada no arquivo da Stone.");
    case kNaoCadastrada: return QStringLiteral("Conta não encontrada/cadastrada na base do Tavil.");
    case kDivergente:
        return QStringLiteral("Os dados da conta no Tavil divergem dos dados da Stone.\r\n"
                              "Clique sobre a legenda do registro para mais informações.");
    default: return QString();
    }
}

bool EmissaoDiverge(const LinhaConciliacaoCartao &r)
{
    // An unset acquirer date is no difference, but an unset system date is one when the acquirer
    // has a date. VencimentoDiverge works the same way.
    return r.vinculada() && definida(r.ADM_DT_EMISSAO) && r.ADM_DT_EMISSAO != r.DT_EMISSAO;
}

bool VencimentoDiverge(const LinhaConciliacaoCartao &r)
{
    return r.vinculada() && definida(r.ADM_DT_VENCTO) && r.ADM_DT_VENCTO != r.DT_VENCTO;
}

bool ValorDiverge(const LinhaConciliacaoCartao &r)
{
    // Gross amounts are compared when nothing or everything was cancelled. A partial cancellation
    // is left to ValorLiquidoDiverge, so the two never report the same row.
    const bool semParcial = r.ADM_VLR_CANCELADO == kZero || r.ADM_VLR_CANCELADO == r.ADM_VLR_PARCELA;
    return r.vinculada() && r.ADM_VLR_PARCELA > kZero && semParcial && r.VLR_PAGTO != r.ADM_VLR_PARCELA;
}

bool ValorLiquidoDiverge(const LinhaConciliacaoCartao &r)
{
    if (!r.vinculada() || !(r.ADM_VLR_PARCELA > kZero) || !(r.ADM_VLR_CANCELADO > kZero)
        || r.ADM_VLR_PARCELA == r.ADM_VLR_CANCELADO)
        return false;
    // The receivable should equal what is left: 100 with 30 cancelled expects 70. If more was
    // cancelled than the gross, the rest is negative and no difference is reported.
    const Currency resto = r.ADM_VLR_PARCELA - r.ADM_VLR_CANCELADO;
    return resto > kZero && resto != r.VLR_PAGTO;
}

bool AtivaAdmCanceladaSistema(const LinhaConciliacaoCartao &r)
{
    // The amount is checked besides the flag, because a sale wholly cancelled in several parts has
    // the full amount cancelled while CalculaAdmCancelada is false for it.
    return r.vinculada() && r.BCANCELADA && !r.ADM_CANCELADA && r.ADM_VLR_CANCELADO != r.ADM_VLR_PARCELA;
}

bool CanceladaAdmAtivaSistema(const LinhaConciliacaoCartao &r)
{
    return r.vinculada() && r.ADM_CANCELADA && !r.BCANCELADA;
}

bool CanceladaPorParciais(const LinhaConciliacaoCartao &r, bool formaDivergencia)
{
    // With formaDivergencia, a row also cancelled in the system is left out, since both sides then
    // agree; without it, the answer is about the acquirer's side alone.
    return r.vinculada() && r.ADM_VLR_PARCELA > kZero && r.ADM_VLR_CANCELADO == r.ADM_VLR_PARCELA
           && QtdeCancelamentos(r.ADM_DT_CANCELADO) >= 2 && !(formaDivergencia && r.BCANCELADA);
}

bool CanceladaAposPagamento(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    // True just on the day of that cancellation, so the same row shows no such difference on other
    // days.
    return r.vinculada() && definida(r.ADM_DT_EMISSAO) && definida(r.ADM_DT_CANC_POS_BX)
           && r.ADM_DT_CANC_POS_BX == e.dia;
}

bool PagamentoPrevistoNaoRealizado(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    if (!r.vinculada() || !definida(r.ADM_DT_VENCTO))
        return false;
    // A missing payment means something only once the day has been reconciled or is being
    // reconciled; before that, the due date is still a forecast.
    const bool diaConciliado = (definida(e.dtUltimoDia_Conciliado) && e.dia <= e.dtUltimoDia_Conciliado)
                               || (definida(e.dtDia_Conciliando) && e.dia == e.dtDia_Conciliando);
    // An unset payment date differs from the due date too, so both "never paid" and "paid on
    // another day" pass. A filled bank code rules the row out.
    return diaConciliado && r.ADM_DT_VENCTO == e.dia && r.ADM_DT_PAGAMENTO != r.ADM_DT_VENCTO
           && !r.ADM_CANCELADA && r.BANCO_BX_COD.isEmpty();
}

bool PagoEmOutroDia(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    // A payment with its original date in ADM_DT_PGTO_SEM_ANTECIPA was advanced, so its other day
    // is expected and not reported.
    return r.vinculada() && definida(r.ADM_DT_VENCTO) && definida(r.ADM_DT_PAGAMENTO)
           && r.ADM_DT_PAGAMENTO != r.DT_VENCTO && r.ADM_DT_PAGAMENTO == e.dia
           && !definida(r.ADM_DT_PGTO_SEM_ANTECIPA);
}

bool DescontoCancelamentoNoDia(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    // Does not ask for a linked receivable, unlike the predicates above, so a deduction on a row
    // with ID_CTAREC 0 is found as well.
    return definida(r.ADM_DT_DESC_CANC) && r.ADM_DT_DESC_CANC == e.dia;
}

bool VerificaDivergencia(LinhaConciliacaoCartao &r, CampoStatus campo, bool forcar, const EstadoConciliacaoDia &e)
{
    // A reference into the row: the assignments below change the status chosen by campo and leave
    // the other one alone.
    int &status = r.status(campo);
    // These rows have nothing to compare. forcar lifts the first condition alone; an item without
    // a receivable is skipped even then, and one missing from the statement is checked only if it
    // has an acquirer issue date.
    if ((status == kNaoConciliada && !forcar) || status == kNaoCadastrada
        || (status == kNaoEncontradaAdm && !definida(r.ADM_DT_EMISSAO)))
        return false;
    const bool diverge = EmissaoDiverge(r) || VencimentoDiverge(r) || ValorDiverge(r) || ValorLiquidoDiverge(r)
                         || AtivaAdmCanceladaSistema(r) || CanceladaAdmAtivaSistema(r)
                         || CanceladaPorParciais(r, true) || CanceladaAposPagamento(r, e)
                         || PagamentoPrevistoNaoRealizado(r, e) || PagoEmOutroDia(r, e)
                         || DescontoCancelamentoNoDia(r, e);
    // Works in both directions: a divergent row whose data now agree goes back to reconciled.
    // Other statuses stay as they are, so a forced check without differences leaves status 0 at 0.
    if (diverge)
        status = kDivergente;
    else if (status == kDivergente)
        status = kConciliada;
    return diverge;
}

Currency DescontoCancelamentoLiquido(const LinhaConciliacaoCartao &r)
{
    // Both amounts must be above zero; with the net cancelled amount missing, the whole
    // cancellation would otherwise be taken for a fee.
    if (!(r.ADM_VLR_CANCELADO > kZero) || !(r.ADM_VLR_LIQ_CANC > kZero))
        return kZero;
    // The fee contained in the cancelled amount: 30 gross less 29.10 net gives 0.90. Rounded to
    // cents because amounts keep four decimals.
    return (r.ADM_VLR_CANCELADO - r.ADM_VLR_LIQ_CANC).rounded(2);
}

Currency ValorLiquidoRecebido(const LinhaConciliacaoCartao &r)
{
    // Adding the fee back means the net cancellation is what gets deducted: 97 - 30 + 0.90 =
    // 67.90, the same as 97 - 29.10.
    return r.ADM_VLR_LIQ_RECEB - r.ADM_VLR_CANCELADO + DescontoCancelamentoLiquido(r);
}

Currency ValorTaxa(const LinhaConciliacaoCartao &r)
{
    // Keeps net plus fee equal to gross less cancelled: 100 - 97 - 0.90 = 2.10, and 67.90 + 2.10 =
    // 70. Change it together with ValorLiquidoRecebido.
    return r.ADM_VLR_PARCELA - r.ADM_VLR_LIQ_RECEB - DescontoCancelamentoLiquido(r);
}

QString TextoPagamentoNaoRealizado(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    if (!PagamentoPrevistoNaoRealizado(r, e))
        return QString();
    const QString inicio = QStringLiteral("- A Stone havia indicado que o pagamento dessa conta seria nessa data.\r\n");
    const QString motivo = QStringLiteral("- O motivo (se houve recentemente) pode ser o cancelamento de outras "
                                          "contas após a Stone já ter efetuado o pagamento.\r\n");
    // The predicate lets through both an absent payment and one on another day, hence two texts;
    // the second can safely print the date because it is set.
    if (!definida(r.ADM_DT_PAGAMENTO))
        return inicio + QStringLiteral("- Porém o pagamento da mesma não consta no arquivo.\r\n") + motivo
               + QStringLiteral("- Provavelmente o pagamento dessa conta será feito pela Stone nos próximos dias.\r\n")
               + kDuvidas;
    return inicio + QStringLiteral("- Porém o pagamento ocorreu apenas no dia ") + dma(r.ADM_DT_PAGAMENTO)
           + QStringLiteral(".") + kCrLf + motivo + kDuvidas;
}

QString TextoDescontoCancelamento(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    if (!DescontoCancelamentoNoDia(r, e))
        return QString();
    // The leading line break sets this text apart by a blank line when it follows other items in
    // ExibeDivergencias.
    QString texto = kCrLf + QStringLiteral("- Desconto de venda cancelada ") + kAposPagamento
                    + QStringLiteral(".") + kCrLf;
    if (definida(r.ADM_DT_PAGAMENTO))
        texto += QStringLiteral("Venda ") + dma(r.ADM_DT_EMISSAO) + QStringLiteral(", recebido ")
                 + dma(r.ADM_DT_PAGAMENTO) + QStringLiteral(", cancelado ") + dma(r.ADM_DT_CANC_POS_BX)
                 + QStringLiteral(".") + kCrLf;
    return texto + kDuvidas;
}

QString ExibeDivergencias(const LinhaConciliacaoCartao &r, CampoStatus campo, const EstadoConciliacaoDia &e)
{
    // Relies on VerificaDivergencia having set the status first; differences on a row with another
    // status are not listed.
    if (r.status(campo) != kDivergente)
        return QString();
    QString lista;
    // Each item starts with a line break, so the first one leaves a break at the top that trimmed
    // removes at the end.
    const auto item = [&lista](const QString &texto) { lista += kCrLf + texto; };
    if (CanceladaAdmAtivaSistema(r))
        item(QStringLiteral("- Cancelada na Stone e ativa no Tavil."));
    if (AtivaAdmCanceladaSistema(r))
        item(QStringLiteral("- Ativa na Stone e cancelada no Tavil."));
    // When ADM_CANCELADA follows CalculaAdmCancelada, this cannot join the first item, as one
    // needs two dates and the other exactly one; the heading line is not repeated.
    if (CanceladaPorParciais(r, true)) {
        item(QStringLiteral("- Cancelada na Stone e ativa no Tavil."));
        item(QStringLiteral("- O valor da venda foi cancelado com a soma dos cancelamentos parciais."));
    }
    if (EmissaoDiverge(r))
        item(QStringLiteral("- Emissão no Tavil %1, na Stone %2.").arg(dma(r.DT_EMISSAO), dma(r.ADM_DT_EMISSAO)));
    if (ValorDiverge(r))
        item(itemValor(QString(), r.VLR_PAGTO, r.ADM_VLR_PARCELA));
    if (CanceladaAposPagamento(r, e)) {
        // The wording turns on whether the deduction already has a date: past with that date, or
        // future without one.
        const bool descontado = definida(r.ADM_DT_DESC_CANC);
        item(QStringLiteral("- Essa venda foi cancelada ") + kAposPagamento + QStringLiteral("."));
        item(QStringLiteral("- O valor %1 descontado nos pagamentos da Stone %2.")
                 .arg(descontado ? QStringLiteral("foi") : QStringLiteral("será"),
                      descontado ? QStringLiteral("do dia ") + dma(r.ADM_DT_DESC_CANC)
                                 : QStringLiteral("dos próximos dias")));
        item(kDuvidas);
    }
    if (PagamentoPrevistoNaoRealizado(r, e))
        item(TextoPagamentoNaoRealizado(r, e));
    if (ValorLiquidoDiverge(r))
        item(itemValor(QStringLiteral("líquido "), r.VLR_PAGTO, r.ADM_VLR_PARCELA - r.ADM_VLR_CANCELADO));
    if (VencimentoDiverge(r))
        item(QStringLiteral("- Vencimento no Tavil %1, na Stone %2.").arg(dma(r.DT_VENCTO), dma(r.ADM_DT_VENCTO)));
    if (PagoEmOutroDia(r, e)) {
        item(QStringLiteral("- Pagamento realizado pela Stone em dia diferente do indicado."));
        item(QStringLiteral("- Indicado ") + dma(r.ADM_DT_VENCTO) + QStringLiteral(", realizado ")
             + dma(r.ADM_DT_PAGAMENTO) + QStringLiteral("."));
        item(kDuvidas);
    }
    if (DescontoCancelamentoNoDia(r, e))
        item(TextoDescontoCancelamento(r, e));
    lista = lista.trimmed();
    // The status may come from a check with another day state, so the list can be empty; no
    // heading is shown then.
    return lista.isEmpty() ? QString() : QStringLiteral("Dados divergentes:\r\n\r\n") + lista;
}

// The first matching reason wins, so the order of tests decides which text the user reads. A
// divergent status is no obstacle in itself: such a row still passes if it has a payment and is
// neither cancelled nor settled.
ResultadoPodeBaixar PodeBaixar(const LinhaConciliacaoCartao &r, const EstadoConciliacaoDia &e)
{
    const auto nao = [](const QString &motivo) { return ResultadoPodeBaixar{false, motivo}; };
    if (r.STATUS_CONCIL_BAIXA == kNaoConciliada) {
        QString motivo = QStringLiteral("Essa conta ainda não foi conciliada.");
        // A day can be reconciled from the day after it: for a shown day of the 10th still ahead,
        // the text names the 11th. Past days get no extra line.
        if (e.dia > e.hoje)
            motivo += kCrLf + QStringLiteral("Poderá ser conciliada a partir de ") + dma(e.dia.addDays(1))
                      + QStringLiteral(".");
        else if (e.dia == e.hoje)
            motivo += kCrLf + QStringLiteral("Dia de hoje só poderá ser conciliado amanhã.");
        return nao(motivo);
    }
    if (r.STATUS_CONCIL_BAIXA == kNaoEncontradaAdm)
        return nao(TextoStatus(kNaoEncontradaAdm));
    // Comes before the test for a missing receivable, because a deduction row may lack one and
    // would otherwise be told to add the account.
    if (DescontoCancelamentoNoDia(r, e)) {
        // The callback is optional; when it is not set, the deduction counts as not yet posted.
        const bool lancado = e.saqueDescontoLancado && e.saqueDescontoLancado();
        return nao(TextoDescontoCancelamento(r, e) + kCrLf + kCrLf
                   + (lancado ? QStringLiteral("- Esse valor já foi lançado pelo Tavil como um saque da conta bancária.")
                              : QStringLiteral("- Ao baixar as contas recebidas da Stone no dia, o Tavil irá lançar "
                                               "esse valor como um saque da conta bancária.")));
    }
    if (r.STATUS_CONCIL_BAIXA == kNaoCadastrada)
        return nao(TextoStatus(kNaoCadastrada) + kCrLf + QStringLiteral("Utilize a opção \"%1\".")
                                                           .arg(QString::fromUtf8(kCaptionIncluirConta)));
    if (PagamentoPrevistoNaoRealizado(r, e))
        return nao(TextoPagamentoNaoRealizado(r, e));
    // The payment id is the proof of payment; without it the function ends in the last refusal,
    // whatever the dates say.
    if (!r.ADM_ID_PAGAMENTO.isEmpty()) {
        if (r.BCANCELADA)
            return nao(QStringLiteral("Essa conta está cancelada no Tavil."));
        if (definida(r.DT_BAIXA))
            return nao(QStringLiteral("Essa conta já foi baixada no Tavil."));
        return ResultadoPodeBaixar{true, QString()};
    }
    return nao(QStringLiteral("O pagamento dessa conta não foi realizado pela Stone."));
}

// The list is a copy but its pointers are not, so the marks land in the caller's rows. No pointer
// may be null.
QString MarcaTodas(QList<LinhaConciliacaoCartao *> linhas, const EstadoConciliacaoDia &e)
{
    int marcadas = 0, recusadas = 0;
    for (LinhaConciliacaoCartao *r : linhas) {
        // Rows already marked are neither tested again nor counted, so a mark set earlier stays
        // even if PodeBaixar would now refuse.
        if (r->MARCADO_BX == QLatin1String("S"))
            continue;
        if (PodeBaixar(*r, e).pode) {
            r->MARCADO_BX = QStringLiteral("S");
            ++marcadas;
        } else {
            ++recusadas;
        }
    }
    if (marcadas == 0)
        return QStringLiteral("Nenhuma das contas pode ser baixada.");
    // Some rows were marked and some refused; the marks are kept and the message just points to
    // the reasons. An empty result means no row was refused.
    if (recusadas > 0)
        return QStringLiteral("Algumas contas não podem ser baixadas.\r\nClique sobre elas para ver o motivo.");
    return QString();
}

} // namespace tavil::backoffice
