/*
 * Registers how a sale is paid and builds the receivables of each payment. ConfirmaPagamento is
 * the centre: it checks the value, appends a row to cdsPagamentos, has the instalments made in
 * CDSCONTA_RECEBER by GeraParcela or TParcelamentoNFE, and btnAdicionarClick then moves them to
 * cdsReceberTotal, tied by ID_NUMPAG. TParcelamentoNFE works by reference on the same datasets, so
 * both classes need the current row of cdsPagamentos to be the payment in hand. FormShow comes
 * first, since it sets TOTAL and loads the forms and plans. vlr_Troco is kept apart from the
 * stored amounts and counted back in by TotalFormas.
 */
#include "backoffice/documents/payments/formas_pagamento.h"

#include "backoffice/documents/payments/campos.h"
#include "backoffice/documents/payments/edicao_parcelas.h"
#include "backoffice/documents/payments/planos.h"
#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/data/field_totals.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/instalments.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::payments {

using namespace campos;
using platform::Currency;
using platform::MessageKind;
using platform::RoundingMode;
using platform::dataset::ClientDataSet;
using shared::MostraMensagem;

namespace {

// The one entry that stands for the card kinds. ConfirmaPagamento and TParcelamentoNFE::cartao
// compare its lower-case form, so a change of this text has to reach them too.
const QString kCartao = QStringLiteral("Cartão");

} // namespace

// Closes the dataset, adds the fields it lacks and creates it again. Fields already there are
// kept, so a dataset that brings some of its own can be passed in.
void DefineCamposReceber(ClientDataSet &d)
{
    using namespace platform;
    d.close();
    for (const auto &[nome, tipo, tam] : std::initializer_list<std::tuple<const char *, FieldType, int>>{
             {"ID_CTAREC", ftInteger, 0},   {"DOCUMENTO", ftString, 25},
             {"HISTORICO", ftString, 50},   {"DT_EMISSAO", ftDate, 0},
             {"DT_VENCTO", ftDate, 0},      {"INV_REFERENCIA", ftString, 18},
             {"TIP_CTAREC", ftString, 1},   {"ID_CLIENTE", ftInteger, 0},
             {"ID_PORTADOR", ftInteger, 0}, {"VLR_CTAREC", ftBCD, 0},
             {"NSU_CARTAO", ftString, 32},  {"DT_VENCTO_ORIG", ftDate, 0},
             {"ID_FMANFCE", ftInteger, 0},  {"DESCRICAO", ftString, 40},
             {"ID_NUMPAG", ftInteger, 0},   {"N_PARCELAS", ftInteger, 0},
             {"ID_CONTA", ftInteger, 0},    {"ID_PARCELA", ftInteger, 0},
             {"MEIO_PAGTO", ftString, 2},   {"DESC_FORMAPAGAMENTO", ftString, 100}})
        if (!d.findField(QString::fromLatin1(nome)))
            d.addField(QString::fromLatin1(nome), tipo, tam);
    d.createDataSet();
    d.fieldByName(QStringLiteral("VLR_CTAREC")).setDisplayFormat(QStringLiteral(",0.00"));
}

// ---------------------------------------------------------------------------------------------------------
TFormaPagamentoNFe::TFormaPagamentoNFe(platform::db::Connection &conexao) : m_conexao(conexao)
{
    DefineCamposReceber(CDSCONTA_RECEBER);
    // Starts as today; GeraParcela uses it as the due date, and the plans receive it as the issue
    // date.
    dt_Emissao = QDate::currentDate();
}

TFormaPagamentoNFe::~TFormaPagamentoNFe() = default;

// Does nothing off screen or with no callback set, so the payment rules can run without widgets.
void TFormaPagamentoNFe::focaControle(const QString &nome)
{
    if (naTela && foca)
        foca(nome);
}

// Prepares what the other methods read, in order: total, customer credit, forms, plans, open
// amount, and the first form selected. With preencherCreditoCliente it goes on to confirm a
// payment from the customer's credit without waiting for the user.
void TFormaPagamentoNFe::FormShow()
{
    TOTAL = vlr_Fatura;
    // A sale without a customer has no credit; the saldoCredito callback, when set, takes the
    // place of the shared lookup.
    const Currency saldo = id_cliente > 0
                               ? (saldoCredito ? saldoCredito(id_cliente)
                                               : shared::SaldoCreditoDoCliente(QString::number(id_cliente)))
                               : Currency();
    // A negative balance counts as zero, and creditoDisponivel stays zero unless
    // bPermite_CredCliente is on.
    saldoCliente = saldo > Currency() ? saldo : Currency();
    creditoDisponivel = bPermite_CredCliente && id_cliente > 0 ? saldoCliente : Currency();
    QString sql =
        QStringLiteral("select * from TB_FORMA_PAGTO_NFCE where STATUS = 'A' and ID_FMANFCE <> 14 and "
                       "DESCRICAO <> 'Condicional'");
    QVariantList valores;
    // With no credit to spend, the store-credit form is left out of the query and so never reaches
    // the combo.
    if (creditoDisponivel <= Currency()) {
        sql += QStringLiteral(" and DESCRICAO <> ?");
        valores << QStringLiteral("Crédito Loja");
    }
    shared::CarregaDataSet(m_conexao, qryPag, sql + QStringLiteral(" order by ID_FMANFCE"), valores);
    AtualizaCombo();
    CarregaParcelamentos(m_conexao, cdsParcelamento);
    const Currency pago = TotalFormas();
    // TotalFormas already includes the change, so it is taken off again: with TOTAL 100, 70 by
    // card and no change, 30 is left. The result does not go below zero.
    RESTANTE = TOTAL <= pago - vlr_Troco ? Currency() : TOTAL - pago + vlr_Troco;
    // With this flag ConfirmaPagamento also refuses cash above vlr_Fatura, so no change can arise.
    if (TOTAL != vlr_Total)
        bBloqueia_Troco = true;
    // The receivables are filtered by the current payment, so the cursor is placed before the
    // filter is built.
    if (cdsPagamentos && !cdsPagamentos->isEmpty())
        cdsPagamentos->first();
    FiltraReceberDoPagamento();
    if (!itens.isEmpty())
        SelecionaItem(itens.first());
    if (preencherCreditoCliente) {
        for (const QString &item : std::as_const(itens))
            if (item.toLower().contains(QStringLiteral("crédito loja"))) {
                SelecionaItem(item);
                break;
            }
        // The smaller of the two is confirmed: 80 open with 50 of credit gives 50, while 30 open
        // stays 30. Without credit the value is 0, which ConfirmaPagamento refuses.
        if (RESTANTE >= creditoDisponivel)
            RESTANTE = creditoDisponivel;
        ConfirmaPagamento(RESTANTE);
    }
    if (atualizaTela)
        atualizaTela();
}

void TFormaPagamentoNFe::AtualizaCombo()
{
    itens.clear();
    if (!qryPag.active())
        return;
    for (qryPag.first(); !qryPag.eof(); qryPag.next()) {
        const QString descricao = txt(qryPag, QStringLiteral("DESCRICAO"));
        // Passing false keeps "Crédito Loja" as an entry of its own. The card kinds fold into a
        // single entry, placed where the first of them comes in the query.
        if (DescricaoDeCartao(descricao, false)) {
            if (!itens.contains(kCartao))
                itens << kCartao;
            continue;
        }
        // On screen, a form already used is not offered again. Cards have left the loop above by
        // then, so several card payments can be entered.
        if (naTela && cdsPagamentos &&
            cdsPagamentos
                ->lookup(QStringLiteral("DESC_FORMAPAGAMENTO"), {descricao},
                         QStringLiteral("DESC_FORMAPAGAMENTO"))
                .isValid())
            continue;
        itens << descricao;
    }
    // Sets the item alone; its plans are loaded by SelecionaItem.
    itemAtual = itens.isEmpty() ? QString() : itens.first();
}

void TFormaPagamentoNFe::SelecionaItem(const QString &item)
{
    itemAtual = item;
    ComboBoxFormaPagamentoChange();
}

void TFormaPagamentoNFe::ComboBoxFormaPagamentoChange()
{
    // The account is joined on condition that it is active; with an inactive one the plan is still
    // listed, with a null ID_CONTA.
    const QString sqlBase = QStringLiteral(
        "select TP.ID_PARCELA, TP.DESCRICAO, TP.N_PARCELAS, TP.INTERVALO, TP.ENTRADA, TP.STATUS, "
        "TP.ID_FMAPGTO, "
        "TP.INTERVALO_VAR, TP.PERCENT_JUROS, TP.ID_PORTADOR, TBC.ID_CONTA from TB_PARCELAMENTO TP "
        "left join TB_BANCO_CTA TBC on TBC.ID_CONTA = TP.ID_CONTA and TBC.STATUS = 'A' ");
    // Cash takes the plan with ID_PARCELA 2 directly, without the ENTRADA and STATUS conditions
    // the other forms have.
    if (itemAtual.toLower() == QLatin1String("dinheiro")) {
        shared::CarregaDataSet(m_conexao, sqlParcelas, sqlBase + QStringLiteral("where TP.ID_PARCELA = 2"),
                               {});
        return;
    }
    const QString porForma =
        sqlBase + QStringLiteral("join TB_FORMA_PAGTO_SIS TFS on TFS.ID_FMAPGTO = TP.ID_FMAPGTO "
                                 "where upper(TFS.DESCRICAO) = upper(?) and TP.ENTRADA = 'N' and "
                                 "TP.STATUS = 'A' order by TP.DESCRICAO");
    shared::CarregaDataSet(m_conexao, sqlParcelas, porForma, {itemAtual});
    // A form with no plan of its own borrows those of "prazo"; the set stays empty when there are
    // none of these either.
    if (sqlParcelas.isEmpty())
        shared::CarregaDataSet(m_conexao, sqlParcelas, porForma, {QStringLiteral("prazo")});
}

// The amount handed over, not the amount kept: cash of 120 on a total of 100 is stored as 100 with
// vlr_Troco 20, and this returns 120. Callers that need the net sum subtract vlr_Troco. Without
// payments the answer is zero, whatever the change.
Currency TFormaPagamentoNFe::TotalFormas()
{
    Currency soma;
    if (!cdsPagamentos || !cdsPagamentos->active() || cdsPagamentos->isEmpty())
        return soma;
    soma = shared::SomaCampo(*cdsPagamentos, QStringLiteral("VLR_PAGTO"), 0, true);
    if (vlr_Troco > Currency())
        soma += vlr_Troco;
    return soma;
}

Currency TFormaPagamentoNFe::TotalDinheiro()
{
    if (!cdsPagamentos || !cdsPagamentos->active())
        return Currency();
    // The lookup answers with one row, and its VLR_PAGTO is already net of the change.
    const QVariant v = cdsPagamentos->lookup(QStringLiteral("ID_FMANFCE"), {1}, QStringLiteral("VLR_PAGTO"));
    return v.isValid() && !v.isNull() ? v.value<Currency>() : Currency();
}

bool TFormaPagamentoNFe::TemFormaPagamento(int idForma)
{
    // The lookup asks for the same field it searches, since the validity of the answer is enough
    // to tell that a row was found.
    return cdsPagamentos && cdsPagamentos->active() &&
           cdsPagamentos->lookup(QStringLiteral("ID_FMANFCE"), {idForma}, QStringLiteral("ID_FMANFCE"))
               .isValid();
}

// Key filter for an amount field: digits, points and a few control keys (backspace, Enter and
// Escape among them) pass. With "12,5" already typed, a second comma is refused.
bool TFormaPagamentoNFe::fSomenteFloat(QChar c, const QString &svalor)
{
    if (c == QChar(8) || c == QChar(13) || c == QChar(27) || c == QChar(17) || c == u'.' || c.isDigit())
        return true;
    if (c == u',')
        return svalor.indexOf(u',', 1) < 0;
    return false;
}

// Recomputes RESTANTE from the payments as they stand. With cash of 120 on a total of 100, 120
// less the change of 20 is 100, so nothing is left. It has to run after rows or the change are
// altered, or the screen keeps the old amount.
void TFormaPagamentoNFe::AtualizaValoresLabels()
{
    const Currency pago = TotalFormas();
    if (TOTAL <= pago - vlr_Troco)
        RESTANTE = Currency();
    const Currency falta = centavos(TOTAL - pago + vlr_Troco);
    if (falta > Currency())
        RESTANTE = falta;
    if (atualizaTela)
        atualizaTela();
}

// Used after a refusal, when RESTANTE holds the typed value: it goes back to the amount still
// open. With a total of 100, 30 paid and 90 typed, it returns to 70. With nothing open the typed
// value stays.
void TFormaPagamentoNFe::reiniciaRestante(Currency pago)
{
    if (centavos(TOTAL - pago) > Currency()) {
        const Currency r = centavos(TOTAL - (pago - vlr_Troco));
        RESTANTE = r > Currency() ? r : Currency();
    }
}

int TFormaPagamentoNFe::contaCartoes()
{
    int n = 0;
    if (!cdsPagamentos || !cdsPagamentos->active())
        return 0;
    // The walk moves the cursor that other methods take as the payment in hand, so it is put back
    // afterwards.
    const int atual = cdsPagamentos->recNo();
    for (cdsPagamentos->first(); !cdsPagamentos->eof(); cdsPagamentos->next()) {
        const int k = num(*cdsPagamentos, QStringLiteral("ID_FMANFCE"));
        // 0 is a card whose operation was not recorded; 3 and 4 are the credit and debit codes
        // BitBtnOKClick writes. A null field reads as 0 and is counted too.
        if (k == 0 || k == 3 || k == 4)
            ++n;
    }
    cdsPagamentos->setRecNo(atual);
    return n;
}

// Leaves qryPag on the row found; ConfirmaPagamento reads the form's fields from there.
bool TFormaPagamentoNFe::localizaForma(const QString &descricao)
{
    return qryPag.active() && qryPag.locate(QStringLiteral("DESCRICAO"), descricao);
}

// Adds one payment of the selected form. The checks come before the append, so a refusal by one of
// them leaves the datasets as they were. After the append, a failure has to take the new row out
// again. Returns true when the payment and its receivables were kept.
bool TFormaPagamentoNFe::ConfirmaPagamento(Currency valor)
{
    const QString item = itemAtual.toLower();
    const bool dinheiro = item == QLatin1String("dinheiro");
    const bool cartao = item == QStringLiteral("cartão");
    // Taken before the new row exists. The sums below add RESTANTE to it, so reading it again
    // after the post would count the payment twice.
    const Currency pago = TotalFormas();
    // The order matters: localizaForma places qryPag on the form whose code is then tested.
    if (id_cliente > 0 && Perfil_Risco_Cli == QLatin1String("S") && localizaForma(itemAtual) &&
        num(qryPag, QStringLiteral("ID_FMANFCE")) == 5) {
        MostraMensagem(QStringLiteral("Forma de Pagamento Prazo não permitida para esse Cliente."),
                       MessageKind::Information);
        focaControle(QStringLiteral("ComboBoxFormaPagamento"));
        return false;
    }
    // From here until the row is posted RESTANTE holds the value being confirmed, not the open
    // amount.
    RESTANTE = valor;
    if (RESTANTE <= Currency()) {
        focaControle(QStringLiteral("DBCtrlGridPagamentos"));
        return false;
    }
    if (item == QStringLiteral("crédito loja") && RESTANTE > creditoDisponivel) {
        MostraMensagem(
            QStringLiteral("O valor do pagamento excede o valor do crédito do cliente.\rCrédito do "
                           "cliente R$: ") +
                platform::FormatFloat(QStringLiteral("0.00"), creditoDisponivel),
            MessageKind::Information);
        return false;
    }
    // A surplus made by a form other than cash must be smaller than the cash already entered. With
    // a total of 100 and 30 in cash, a card of 80 gives a surplus of 10 and passes here, while one
    // of 130 gives 60 and is refused. The check against vlr_Fatura further down still applies.
    if (!dinheiro && RESTANTE + pago > vlr_Total && !(RESTANTE + pago - TOTAL < TotalDinheiro())) {
        MostraMensagem(
            QStringLiteral("A diferença do pagamento deve ser menor que o valor informado em dinheiro "
                           "para poder gerar troco."),
            MessageKind::Warning);
        reiniciaRestante(pago);
        focaControle(QStringLiteral("DBRestante"));
        return false;
    }
    if (item == QLatin1String("cashback") &&
        !shared::TCashbackCliGravacao::Validar_Cashback(id_cliente, id_DocVenda,
                                                        shared::TCashbackCliGravacao::GetSaldoCliente_Vazio(),
                                                        RESTANTE, cVlr_PgtoCashANT, false))
        return false;
    // Cards stay in the combo after use, so their number is limited here: with five entered, the
    // sixth is refused.
    if (cartao && contaCartoes() >= 5) {
        MostraMensagem(
            QStringLiteral("Já existem cinco cartões (limite) lançados para este pagamento. Selecione "
                           "outra forma de pagamento para o valor restante."),
            MessageKind::Warning);
        focaControle(QStringLiteral("ComboBoxFormaPagamento"));
        return false;
    }
    // Compares the net sum with the invoice. Cash may go beyond it, the excess becoming change,
    // unless bBloqueia_Troco is set; the other forms may not.
    if ((!dinheiro || bBloqueia_Troco) && (pago - vlr_Troco) + RESTANTE > vlr_Fatura) {
        const bool semPagamentos = !cdsPagamentos || cdsPagamentos->isEmpty();
        MostraMensagem(
            semPagamentos
                ? QStringLiteral("O valor informado já é maior ou igual ao total da venda.")
                : QStringLiteral("O valor acumulado do(s) pagamento(s) já é maior ou igual ao total da "
                                 "venda."),
            MessageKind::Information);
        reiniciaRestante(pago);
        return false;
    }

    // The payment.
    ClientDataSet &pag = *cdsPagamentos;
    // For forms other than the card, qryPag has to stay on the row found here until its fields are
    // copied below.
    const bool achou = localizaForma(cartao ? QString() : itemAtual);
    pag.append();
    // ID_NUMPAG links the payment to its receivables, so it must exist before they are made. A
    // Firebird generator is not rolled back, so a payment given up leaves a gap in the numbers.
    if (num(pag, QStringLiteral("ID_NUMPAG")) == 0) {
        platform::db::Query g(m_conexao,
                              QStringLiteral("select gen_id(GEN_TB_NFVENDA_FMAPAGTO_NFCE_ID, 1) from "
                                             "RDB$DATABASE"));
        g.open();
        poe(pag, QStringLiteral("ID_NUMPAG"), g.field(0).asInteger());
    }
    if (cartao) {
        // A provisional code: BitBtnOKClick replaces it and the description when the operation,
        // credit or debit, is asked for. Otherwise the payment keeps 0.
        poe(pag, QStringLiteral("ID_FMANFCE"), 0);
        poe(pag, QStringLiteral("DESC_FORMAPAGAMENTO"), kCartao);
        poe(pag, QStringLiteral("MEIO_PAGTO"), QStringLiteral("03"));
        poe(pag, QStringLiteral("ID_NFCE"), QStringLiteral("03"));
        // Cash-back of a card follows the card forms' setting.
        if (qryPag.locate(QStringLiteral("ID_FMANFCE"), 3))
            poe(pag, QStringLiteral("GERA_CASHBACK"), txt(qryPag, QStringLiteral("GERA_CASHBACK")));
    } else if (achou) {
        poe(pag, QStringLiteral("ID_FMANFCE"), num(qryPag, QStringLiteral("ID_FMANFCE")));
        poe(pag, QStringLiteral("DESC_FORMAPAGAMENTO"), txt(qryPag, QStringLiteral("DESCRICAO")));
        // Both fields take the form's ID_NFCE; btnAdicionarClick later copies the payment's
        // ID_NFCE into the receivable's MEIO_PAGTO.
        poe(pag, QStringLiteral("MEIO_PAGTO"), txt(qryPag, QStringLiteral("ID_NFCE")));
        poe(pag, QStringLiteral("ID_NFCE"), txt(qryPag, QStringLiteral("ID_NFCE")));
        poe(pag, QStringLiteral("GERA_CASHBACK"), txt(qryPag, QStringLiteral("GERA_CASHBACK")));
    }
    const int codigo = num(pag, QStringLiteral("ID_FMANFCE"));
    // Cash beyond the total is split into payment and change: with a total of 100, 70 paid and 50
    // in cash, VLR_PAGTO is 30 and vlr_Troco 20. If nothing is open, the appended row is cancelled
    // instead of being stored with zero.
    if (codigo == 1 && centavos(TOTAL - (RESTANTE + pago)) < Currency()) {
        if (TOTAL == pago) {
            MostraMensagem(QStringLiteral("O valor acumulado dos pagamentos já é igual ao total."),
                           MessageKind::Information);
            pag.cancel();
            focaControle(QStringLiteral("DBRestante"));
            return false;
        }
        poeMoeda(pag, QStringLiteral("VLR_PAGTO"), centavos(TOTAL - pago));
        vlr_Troco = centavos(RESTANTE + pago - TOTAL);
    } else {
        poeMoeda(pag, QStringLiteral("VLR_PAGTO"), centavos(RESTANTE));
    }
    pag.post();
    // Kept because RESTANTE turns into the open amount on the next lines.
    const Currency digitado = RESTANTE;
    const Currency resto = centavos(TOTAL - (RESTANTE + pago));
    RESTANTE = resto < Currency() ? Currency() : resto;
    focaControle(RESTANTE.isZero() ? QStringLiteral("DBCtrlGridPagamentos")
                                   : QStringLiteral("ComboBoxFormaPagamento"));

    // Its receivables.
    bool adicionado = true;
    // These forms need no choice of plan: one receivable due on the issue date is made and moved
    // to the sale at once. A card comes here when its data are not to be entered.
    if (dinheiro || item == QLatin1String("cheque") || (cartao && !PodeLancar_DadosCartao)) {
        AtualizaValoresLabels();
        GeraParcela();
        btnAdicionarClick();
    } else {
        // An instant payment needs a registered plan. The row is already posted by now, so it has
        // to be removed before leaving.
        if (shared::FormaPagamentoInstantanea(itemAtual) && sqlParcelas.isEmpty()) {
            MostraMensagem(
                QStringLiteral("Não encontramos um parcelamento cadastrado para esta Forma de Pagamento."),
                MessageKind::Information);
            removeNovoPagamento();
            RESTANTE = centavos(TOTAL - (digitado + pago));
            if (RESTANTE < Currency())
                RESTANTE = Currency();
            AtualizaValoresLabels();
            return false;
        }
        // Lives for this call and works on this object's datasets, so what it changes is already
        // here when it returns.
        TParcelamentoNFE parcelamento(*this);
        parcelamento.operacaoVisivel = cartao && PodeLancar_DadosCartao;
        bool ok = false;
        // With no dialog callback the first plan is taken and confirmed as if OK had been pressed.
        if (abreParcelamento) {
            ok = abreParcelamento(parcelamento);
        } else {
            parcelamento.FormShow();
            ok = parcelamento.BitBtnOKClick();
        }
        if (ok) {
            btnAdicionarClick();
        } else {
            // Both go together: instalments left in the working set would be there still when the
            // next payment is built.
            removeNovoPagamento();
            esvazia(CDSCONTA_RECEBER);
            adicionado = false;
        }
    }
    // The list depends on the payments, so it is rebuilt after adding or undoing one, and the
    // first item is selected to load its plans.
    AtualizaCombo();
    if (!itens.isEmpty())
        SelecionaItem(itens.first());
    AtualizaValoresLabels();
    return adicionado;
}

// Takes back the payment being added, whether its row is still open (cancelled) or already posted
// (deleted). The cursor must be on that row, or another payment would be lost.
void TFormaPagamentoNFe::removeNovoPagamento()
{
    ClientDataSet &pag = *cdsPagamentos;
    if (pag.state() != platform::dataset::DataSetState::Browse)
        pag.cancel();
    else if (!pag.isEmpty())
        pag.deleteRecord();
}

void TFormaPagamentoNFe::GeraParcela()
{
    ClientDataSet &pag = *cdsPagamentos;
    // Read before the working set is emptied below, or the original due date would be lost.
    const QDate vencOrig = CDSCONTA_RECEBER.isEmpty()
                               ? QDate()
                               : CDSCONTA_RECEBER.fieldByName(QStringLiteral("DT_VENCTO_ORIG")).asDate();
    pag.edit();
    // The same plan that cash uses. If it is not registered, the payment's plan fields stay as
    // they were.
    if (cdsParcelamento.locate(QStringLiteral("ID_PARCELA"), 2)) {
        poe(pag, QStringLiteral("ID_PARCELA"), 2);
        poe(pag, QStringLiteral("N_PARCELAS"), num(cdsParcelamento, QStringLiteral("N_PARCELAS")));
    }
    pag.post();
    esvazia(CDSCONTA_RECEBER);
    CDSCONTA_RECEBER.append();
    poe(CDSCONTA_RECEBER, QStringLiteral("ID_CTAREC"), chaves.Nova());
    poe(CDSCONTA_RECEBER, QStringLiteral("DOCUMENTO"), QStringLiteral("0000000-01"));
    poe(CDSCONTA_RECEBER, QStringLiteral("HISTORICO"), QStringLiteral("x"));
    poe(CDSCONTA_RECEBER, QStringLiteral("DT_EMISSAO"), dt_Emissao);
    poe(CDSCONTA_RECEBER, QStringLiteral("DT_VENCTO"), dt_Emissao);
    // VLR_PAGTO is net of the change, so cash of 120 on a total of 100 makes a receivable of 100.
    poeMoeda(CDSCONTA_RECEBER, QStringLiteral("VLR_CTAREC"), moeda(pag, QStringLiteral("VLR_PAGTO")));
    poe(CDSCONTA_RECEBER, QStringLiteral("TIP_CTAREC"), QStringLiteral("N"));
    poe(CDSCONTA_RECEBER, QStringLiteral("ID_CLIENTE"), id_cliente);
    // An invalid date is written as null.
    poe(CDSCONTA_RECEBER, QStringLiteral("DT_VENCTO_ORIG"),
        vencOrig.isValid() ? QVariant(vencOrig) : QVariant());
    poe(CDSCONTA_RECEBER, QStringLiteral("ID_PORTADOR"), 1);
    poe(CDSCONTA_RECEBER, QStringLiteral("DESCRICAO"), QStringLiteral("Em Carteira"));
    poe(CDSCONTA_RECEBER, QStringLiteral("NSU_CARTAO"), txt(pag, QStringLiteral("NUM_AUT")));
    poe(CDSCONTA_RECEBER, QStringLiteral("ID_FMANFCE"), num(pag, QStringLiteral("ID_FMANFCE")));
    poe(CDSCONTA_RECEBER, QStringLiteral("ID_NUMPAG"), num(pag, QStringLiteral("ID_NUMPAG")));
    poe(CDSCONTA_RECEBER, QStringLiteral("DESC_FORMAPAGAMENTO"),
        txt(pag, QStringLiteral("DESC_FORMAPAGAMENTO")));
    poe(CDSCONTA_RECEBER, QStringLiteral("N_PARCELAS"), 0);
    poe(CDSCONTA_RECEBER, QStringLiteral("ID_PARCELA"), num(pag, QStringLiteral("ID_PARCELA")));
    CDSCONTA_RECEBER.post();
}

// Moves the working instalments into the sale's receivables. The form, plan and payment number
// come from the current row of cdsPagamentos, so the cursor must be on the payment the instalments
// belong to.
void TFormaPagamentoNFe::btnAdicionarClick()
{
    ClientDataSet &pag = *cdsPagamentos;
    ClientDataSet &total = *cdsReceberTotal;
    CDSCONTA_RECEBER.checkBrowseMode();
    for (CDSCONTA_RECEBER.first(); !CDSCONTA_RECEBER.eof(); CDSCONTA_RECEBER.next()) {
        total.append();
        // These columns have the same name on both sides and are copied as they are, nulls
        // included.
        for (const char *campo :
             {"ID_CTAREC", "DOCUMENTO", "HISTORICO", "DT_EMISSAO", "DT_VENCTO", "TIP_CTAREC", "ID_CLIENTE",
              "DT_VENCTO_ORIG", "ID_PORTADOR", "NSU_CARTAO", "ID_CONTA"}) {
            const QString nome = QString::fromLatin1(campo);
            poe(total, nome, CDSCONTA_RECEBER.fieldByName(nome).value());
        }
        poeMoeda(total, QStringLiteral("VLR_CTAREC"), moeda(CDSCONTA_RECEBER, QStringLiteral("VLR_CTAREC")));
        // The bearer's name is DESCRICAO in the working set, while the target's column is given by
        // CampoPortador.
        poe(total, CampoPortador, txt(CDSCONTA_RECEBER, QStringLiteral("DESCRICAO")));
        poe(total, QStringLiteral("ID_FMANFCE"), num(pag, QStringLiteral("ID_FMANFCE")));
        poe(total, QStringLiteral("ID_NUMPAG"), num(pag, QStringLiteral("ID_NUMPAG")));
        poe(total, QStringLiteral("N_PARCELAS"), num(pag, QStringLiteral("N_PARCELAS")));
        poe(total, QStringLiteral("MEIO_PAGTO"), txt(pag, QStringLiteral("ID_NFCE")));
        poe(total, QStringLiteral("DESC_FORMAPAGAMENTO"), txt(pag, QStringLiteral("DESC_FORMAPAGAMENTO")));
        poe(total, QStringLiteral("ID_PARCELA"), num(pag, QStringLiteral("ID_PARCELA")));
        total.post();
    }
    // Emptied so that the next payment does not copy these instalments again.
    esvazia(CDSCONTA_RECEBER);
    gradeFaturaSomenteLeitura = true;
    FiltraReceberDoPagamento();
}

// Shows the receivables of the current payment alone; with no payments the filter is switched off.
void TFormaPagamentoNFe::FiltraReceberDoPagamento()
{
    if (!cdsReceberTotal || !cdsPagamentos || !cdsReceberTotal->active())
        return;
    if (cdsPagamentos->isEmpty()) {
        cdsReceberTotal->setFiltered(false);
        return;
    }
    const int numpag = num(*cdsPagamentos, QStringLiteral("ID_NUMPAG"));
    // The number is captured by value, so the filter does not follow the cursor: it has to be
    // built again whenever another payment becomes current.
    cdsReceberTotal->setFilter([numpag](const platform::dataset::RecordView &r) {
        return r.value(QStringLiteral("ID_NUMPAG")).toInt() == numpag;
    });
    cdsReceberTotal->setFiltered(true);
}

void TFormaPagamentoNFe::RemovePagamento()
{
    if (!cdsPagamentos || cdsPagamentos->isEmpty())
        return;
    ClientDataSet &pag = *cdsPagamentos;
    const int codigo = num(pag, QStringLiteral("ID_FMANFCE"));
    // The change came from the cash payment, so it goes away with it; left behind, it would still
    // be counted by TotalFormas.
    if (codigo == 1 && vlr_Troco > Currency())
        vlr_Troco = Currency();
    if (codigo == 5)
        vlr_JurosParc = Currency();
    // Read while the payment still exists; its receivables are found by this number.
    const int numpag = num(pag, QStringLiteral("ID_NUMPAG"));
    if (cdsReceberTotal && cdsReceberTotal->active()) {
        // Every receivable has to be visible to the walk, whichever payment the filter was
        // showing.
        cdsReceberTotal->setFiltered(false);
        // Deleting brings the following row under the cursor, so next() is called just for rows
        // that are kept.
        for (cdsReceberTotal->first(); !cdsReceberTotal->eof();) {
            if (num(*cdsReceberTotal, QStringLiteral("ID_NUMPAG")) == numpag)
                cdsReceberTotal->deleteRecord();
            else
                cdsReceberTotal->next();
        }
    }
    pag.deleteRecord();
    FiltraReceberDoPagamento();
    AtualizaCombo();
    AtualizaValoresLabels();
}

bool TFormaPagamentoNFe::btngravarClick()
{
    if (temPlanoContas && idPlanoContas <= 0) {
        MostraMensagem(QStringLiteral("Informe o plano de contas."), MessageKind::Information);
        return false;
    }
    return PodeFechar();
}

bool TFormaPagamentoNFe::PodeFechar()
{
    // Compares without the change: an invoice of 100 with 60 paid is refused. An empty payment
    // list passes, so closing with no payment at all is allowed.
    if (cdsPagamentos && !cdsPagamentos->isEmpty() && vlr_Fatura > TotalFormas() - vlr_Troco) {
        MostraMensagem(QStringLiteral("O valor acumulado dos pagamentos é menor que o valor total."),
                       MessageKind::Information);
        focaControle(QStringLiteral("ComboBoxFormaPagamento"));
        return false;
    }
    return true;
}

bool TFormaPagamentoNFe::BitBtnCancelarClick()
{
    // The question comes last in the condition, so it is asked just for an incomplete, non-empty
    // list. Answering no leads to PodeFechar, which refuses that same list and keeps the payments.
    if (TotalFormas() < vlr_Fatura && cdsPagamentos && !cdsPagamentos->isEmpty() &&
        shared::CaixaMensagem(QStringLiteral("Deseja cancelar os pagamentos realizados?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        bCancelouPgtos = true;
        esvazia(*cdsPagamentos);
        if (cdsReceberTotal) {
            // esvazia restores the filter state it finds, so switching it off first leaves the
            // dataset unfiltered.
            cdsReceberTotal->setFiltered(false);
            esvazia(*cdsReceberTotal);
        }
        esvazia(CDSCONTA_RECEBER);
        vlr_Troco = Currency();
        return true;
    }
    return PodeFechar();
}

// ---------------------------------------------------------------------------------------------------------
TParcelamentoNFE::TParcelamentoNFE(TFormaPagamentoNFe &f) : formas(f) {}

// Depends on the item selected in the payment form, which must not change while the instalments
// are being edited.
bool TParcelamentoNFE::cartao() const
{
    return formas.itemAtual.toLower() == QStringLiteral("cartão");
}

// Reads cdsParcelamento where its cursor stands, so the answer follows the plan last located by
// ComboBoxParcelamentoChange.
shared::TPlanoParcelas TParcelamentoNFE::plano() const
{
    return PlanoDaLinha(formas.cdsParcelamento);
}

// Starts on credit when the operation is asked for; loading the plans also generates the
// instalments of the one selected.
void TParcelamentoNFE::FormShow()
{
    if (operacaoVisivel)
        operacao = QStringLiteral("Crédito");
    Carregar_Parcelamentos();
}

void TParcelamentoNFE::SelecionaOperacao(const QString &op)
{
    operacao = op;
    // The plans are reloaded when the current one does not name the operation. Choosing the same
    // operation again therefore keeps the instalments and any edits made to them.
    if (!planoAtual.toLower().contains(operacao.toLower()))
        Carregar_Parcelamentos();
}

void TParcelamentoNFE::Carregar_Parcelamentos()
{
    const QString anterior = planoAtual;
    planos.clear();
    ClientDataSet &sql = formas.sqlParcelas;
    if (sql.active())
        for (sql.first(); !sql.eof(); sql.next()) {
            const QString d = txt(sql, QStringLiteral("DESCRICAO"));
            // An operation is matched by its name inside the plan's description, so with "Débito"
            // chosen a plan whose description lacks that word is not listed.
            if (!operacaoVisivel || d.toLower().contains(operacao.toLower()))
                planos << d;
        }
    planoAtual = planos.isEmpty() ? QString() : planos.first();
    // The earlier plan is kept if it is still listed. Its instalments are generated again either
    // way.
    if (!anterior.isEmpty() && planos.contains(anterior))
        planoAtual = anterior;
    ComboBoxParcelamentoChange();
}

void TParcelamentoNFE::SelecionaPlano(const QString &descricao)
{
    planoAtual = descricao;
    ComboBoxParcelamentoChange();
}

// Makes the selected plan current, records it on the payment and generates the instalments from
// VLR_PAGTO. The working set is emptied on the way, so values, dates and bearers typed into the
// grid are discarded.
void TParcelamentoNFE::ComboBoxParcelamentoChange()
{
    ClientDataSet &pag = *formas.cdsPagamentos;
    ClientDataSet &trabalho = formas.CDSCONTA_RECEBER;
    divisaoRecusada = false;
    if (!planoAtual.isEmpty()) {
        const int id = IdParcelaPorDescricao(formas.conexao(), planoAtual);
        formas.cdsParcelamento.locate(QStringLiteral("ID_PARCELA"), id);
        const shared::TPlanoParcelas p = plano();
        // Stays off until the end, so the early return on a refused division leaves the grid
        // disabled.
        gradeHabilitada = false;
        pag.edit();
        poe(pag, QStringLiteral("ID_PARCELA"), p.ID_PARCELA);
        poe(pag, QStringLiteral("N_PARCELAS"), p.N_PARCELAS);
        pag.post();
        esvazia(trabalho);
        // Plan 1 generates nothing here: the working set stays empty.
        if (p.ID_PARCELA != 1) {
            const Currency valor = moeda(pag, QStringLiteral("VLR_PAGTO"));
            // A copy, so the customer's preferred day applies to this generation without altering
            // the form's rules.
            shared::TRegrasVencimento regras = formas.regras;
            regras.diaMelhorVencto = formas.dia_MelhorVcto_Cli;
            // UTILIZACAO is cleared for the generation alone; GravaParcelas below still receives
            // the plan as it was read.
            shared::TPlanoParcelas geracao = p;
            geracao.UTILIZACAO.clear();
            const shared::TGeracaoParcelas g =
                shared::GeraParcelas(geracao, formas.dt_Emissao, valor, cartao(), regras);
            // The working set has already been emptied, so BitBtnOKClick will not accept the
            // payment until another plan gives instalments.
            if (g.resultado == shared::TResultadoGeracao::DivisaoImpossivel) {
                MostraMensagem(shared::kMsgDivisaoImpossivel, MessageKind::Warning);
                divisaoRecusada = true;
                return;
            }
            shared::TDestinoParcelas destino;
            destino.emissao = formas.dt_Emissao;
            destino.idPessoa = formas.id_cliente;
            destino.chaves = &formas.chaves;
            // Bearer and card number come from AplicaDadosCartao, so they are passed on again when
            // a change of plan makes new instalments.
            destino.idPortador = iIdPortador;
            destino.nsuCartao = sNsuCartao;
            destino.idFmanfce = num(pag, QStringLiteral("ID_FMANFCE"));
            destino.idNumpag = num(pag, QStringLiteral("ID_NUMPAG"));
            shared::GravaParcelas(trabalho, g.parcelas, p, destino);
            trabalho.first();
        }
    }
    const shared::TPlanoParcelas p = plano();
    if (p.DESC_FORMAPAGAMENTO == QStringLiteral("Pagamento Instantâneo (PIX)") || p.N_PARCELAS >= 1)
        gradeHabilitada = true;
}

void TParcelamentoNFE::RecalculaParcelas(bool aPartirDaAtual)
{
    ClientDataSet &trabalho = formas.CDSCONTA_RECEBER;
    if (trabalho.isEmpty())
        return;
    // True just when an instalment follows the current one; on the last row the call goes out with
    // false even if aPartirDaAtual was asked for.
    const bool manter = aPartirDaAtual && trabalho.recNo() < trabalho.recordCount();
    shared::AtualizaParcelas(trabalho, QStringLiteral("VLR_CTAREC"), manter, !cartao(), plano().PERCENT_JUROS,
                             moeda(*formas.cdsPagamentos, QStringLiteral("VLR_PAGTO")));
}

bool TParcelamentoNFE::AlteraParcela(const QString &campo, const QString &texto)
{
    // campoValor and recusaZero keep their defaults, so the amount is VLR_CTAREC and a zero is
    // accepted here; the sum is checked in BitBtnOKClick.
    TEdicaoParcelas e;
    e.plano = plano();
    e.regras = formas.regras;
    e.regras.diaMelhorVencto = formas.dia_MelhorVcto_Cli;
    e.cartao = cartao();
    e.recalculaSeguintes = [this] { RecalculaParcelas(true); };
    QString nsu;
    // The namespace has to be written out, because the member of the same name hides the free
    // function.
    const bool aceito = payments::AlteraParcela(formas.CDSCONTA_RECEBER, campo, texto, e, &nsu);
    ClientDataSet &pag = *formas.cdsPagamentos;
    // The number typed in the grid fills the payment's authorization when it is blank and does not
    // replace one already there.
    if (!nsu.isEmpty() && txt(pag, QStringLiteral("NUM_AUT")).trimmed().isEmpty()) {
        pag.edit();
        poe(pag, QStringLiteral("NUM_AUT"), nsu);
        pag.post();
    }
    return aceito;
}

void TParcelamentoNFE::AlteraPortador(int idPortador, const QString &nome)
{
    ClientDataSet &t = formas.CDSCONTA_RECEBER;
    if (!t.active() || t.isEmpty())
        return;
    // Kept to find the same instalment by its document after the change has gone through the rows.
    const QVariant documento = t.fieldByName(QStringLiteral("DOCUMENTO")).value();
    payments::AlteraPortador(t, idPortador, nome, QStringLiteral("DESCRICAO"));
    t.locate(QStringLiteral("DOCUMENTO"), documento);
}

void TParcelamentoNFE::AplicaDadosCartao(int idBandeira, const QString &bandeira, int idAdministradora,
                                         const QString &administradora, const QString &autorizacao,
                                         int idPortador, const QString &nomePortador)
{
    ClientDataSet &pag = *formas.cdsPagamentos;
    pag.edit();
    poe(pag, QStringLiteral("ID_BANDEIRA"), idBandeira);
    poe(pag, QStringLiteral("BANDEIRA"), bandeira);
    poe(pag, QStringLiteral("ID_ADMINISTRADORA"), idAdministradora);
    poe(pag, QStringLiteral("ADMINISTRADORA"), administradora);
    poe(pag, QStringLiteral("NUM_AUT"), autorizacao);
    pag.post();
    // Stored before the early return, so a bearer given while there are no instalments still
    // reaches those generated later.
    iIdPortador = idPortador;
    ClientDataSet &trabalho = formas.CDSCONTA_RECEBER;
    if (trabalho.isEmpty() || idPortador <= 0)
        return;
    for (trabalho.first(); !trabalho.eof(); trabalho.next()) {
        trabalho.edit();
        poe(trabalho, QStringLiteral("ID_PORTADOR"), idPortador);
        // Without a bearer's name, the administrator's name is shown in its place.
        poe(trabalho, QStringLiteral("DESCRICAO"), nomePortador.isEmpty() ? administradora : nomePortador);
        poe(trabalho, QStringLiteral("NSU_CARTAO"), autorizacao);
        trabalho.post();
    }
    sNsuCartao = autorizacao;
}

// Accepts the instalments when they add up exactly to the payment plus interest: a payment of 100
// with interest of 6 needs 106.00, and 105.99 is refused. It then completes the payment's form and
// plan.
bool TParcelamentoNFE::BitBtnOKClick()
{
    ClientDataSet &pag = *formas.cdsPagamentos;
    ClientDataSet &trabalho = formas.CDSCONTA_RECEBER;
    const shared::TPlanoParcelas p = plano();
    const Currency valor = moeda(pag, QStringLiteral("VLR_PAGTO"));
    const Currency juros = shared::JurosParcelamento(valor, p.PERCENT_JUROS);
    formas.vlr_JurosParc = juros;
    // the sum is checked first: no instalment at all for an amount is a sum that differs too
    if (shared::SomaCampo(trabalho, QStringLiteral("VLR_CTAREC"), 0, true) != valor + juros) {
        MostraMensagem(
            QStringLiteral("O valor total dos parcelamentos é diferente que o valor do pagamento. Refaça "
                           "o parcelamento atual."),
            MessageKind::Information);
        return false;
    }
    // Reached when payment and interest are both zero, since an empty list then matches the
    // expected sum.
    if (trabalho.isEmpty()) {
        MostraMensagem(QStringLiteral("Informe o parcelamento."), MessageKind::Information);
        return false;
    }
    pag.edit();
    if (operacaoVisivel) {
        // Anything other than "Débito" is recorded as credit. The payment and its instalments get
        // the same code, in place of the provisional 0.
        const bool debito = operacao == QStringLiteral("Débito");
        poe(pag, QStringLiteral("ID_FMANFCE"), debito ? 4 : 3);
        poe(pag, QStringLiteral("DESC_FORMAPAGAMENTO"),
            debito ? QStringLiteral("Cartão de débito") : QStringLiteral("Cartão de Crédito"));
        for (trabalho.first(); !trabalho.eof(); trabalho.next()) {
            trabalho.edit();
            poe(trabalho, QStringLiteral("ID_FMANFCE"), debito ? 4 : 3);
            trabalho.post();
        }
    }
    // btnAdicionarClick copies the form and plan from the payment to the receivables, so they have
    // to be final before this returns true.
    poe(pag, QStringLiteral("ID_PARCELA"), p.ID_PARCELA);
    poe(pag, QStringLiteral("N_PARCELAS"), p.N_PARCELAS);
    poeMoeda(pag, QStringLiteral("PERCENT_JUROS"), Currency::fromDouble(p.PERCENT_JUROS));
    pag.post();
    return true;
}

} // namespace tavil::backoffice::payments
