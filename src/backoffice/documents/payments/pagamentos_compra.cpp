/*
 * Splits the total of a purchase into payments and each payment into payables.
 * TFormaPagamentoCompra checks a typed amount, appends a payment to the host's cdsPagamentos and
 * fills CDSCONTA_PAGAR, the working set of that one payment, whose rows then move to
 * cdsPagarTotal. For forms other than cash and cheque, TParcelamentoCompra builds the working set
 * from a plan and must confirm it before the move. Both classes work on the current rows of the
 * shared sets, so the cursors of cdsPagamentos and cdsParcelamento carry state between steps.
 * ID_NUMPAG ties a payable to its payment.
 */
#include "backoffice/documents/payments/pagamentos_compra.h"

#include "backoffice/documents/payments/campos.h"
#include "backoffice/documents/payments/edicao_parcelas.h"
#include "backoffice/documents/payments/planos.h"
#include "platform/dataset/field.h"
#include "shared/routines/data/field_totals.h"
#include "shared/routines/db/query_binding.h"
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

// Ends without a where clause, and with a space, so that the caller can append its own condition.
// The account comes from the left-joined TB_BANCO_CTA rather than from the plan: a plan whose
// account is not active is still listed, with a null ID_CONTA.
const QString kSqlPlanosCompra = QStringLiteral(
    "select TP.ID_PARCELA, TP.DESCRICAO, TP.N_PARCELAS, TP.INTERVALO, TP.ENTRADA, TP.STATUS, TP.ID_FMAPGTO, "
    "TP.INTERVALO_VAR, TP.PERCENT_JUROS, TP.ID_PORTADOR, TBC.ID_CONTA from TB_PARCELAMENTO TP "
    "left join TB_BANCO_CTA TBC on TBC.ID_CONTA = TP.ID_CONTA and TBC.STATUS = 'A' "
    "left join TB_FORMA_PAGTO_SIS TPS on TPS.ID_FMAPGTO = TP.ID_FMAPGTO ");

} // namespace

// The set is closed before its structure changes, and a field already there is kept, so a second
// call on the same set adds nothing twice. The names must match the columns FormShow reads from
// TB_CONTA_PAGAR, because rows are copied by field name.
void DefineCamposPagar(ClientDataSet &d)
{
    using namespace platform;
    d.close();
    for (const auto &[nome, tipo, tam] :
         std::initializer_list<std::tuple<const char *, FieldType, int>>{{"ID_CTAPAG", ftInteger, 0},
                                                                         {"DOCUMENTO", ftString, 25},
                                                                         {"HISTORICO", ftString, 50},
                                                                         {"DT_EMISSAO", ftDate, 0},
                                                                         {"DT_VENCTO", ftDate, 0},
                                                                         {"VLR_CTAPAG", ftBCD, 0},
                                                                         {"TIP_CTAPAG", ftString, 1},
                                                                         {"ID_PORTADOR", ftInteger, 0},
                                                                         {"ID_FORNEC", ftInteger, 0},
                                                                         {"ID_FMANFCE", ftInteger, 0},
                                                                         {"DESCRICAO", ftString, 40},
                                                                         {"ID_NUMPAG", ftInteger, 0},
                                                                         {"N_PARCELAS", ftInteger, 0},
                                                                         {"ID_CONTA", ftInteger, 0}})
        if (!d.findField(QString::fromLatin1(nome)))
            d.addField(QString::fromLatin1(nome), tipo, tam);
    d.createDataSet();
    d.fieldByName(QStringLiteral("VLR_CTAPAG")).setDisplayFormat(QStringLiteral(",0.00"));
}

// The purchase header must already hold its totals, since they are read once here and not followed
// afterwards. RESTANTE starts at what is still unpaid and never below zero: a total of 100.00 with
// 30.00 paid gives 70.00, and with 120.00 paid gives 0.
TFormaPagamentoCompra::TFormaPagamentoCompra(IHospedePagamentosCompra &h, platform::db::Connection &c)
    : hospede(h), m_conexao(c)
{
    DefineCamposPagar(CDSCONTA_PAGAR);
    ClientDataSet &cab = hospede.CDSNFCOMPRA();
    TOTAL = centavos(moeda(cab, QStringLiteral("VLR_TOTAL")));
    cTotalProdutos = centavos(moeda(cab, QStringLiteral("VLR_TOTPROD")));
    CtotalFatura = TOTAL;
    const Currency pago = TotalPago().abs();
    RESTANTE = TOTAL > pago ? TOTAL - pago : Currency();
}

// Does nothing unless the dialog is on screen and a focus hook is set, so the steps can call it
// freely when run without a window.
void TFormaPagamentoCompra::focaControle(const QString &nome)
{
    if (naTela && foca)
        foca(nome);
}

// A payments set that is not open counts as nothing paid.
Currency TFormaPagamentoCompra::TotalPago()
{
    ClientDataSet &pag = hospede.cdsPagamentos();
    return pag.active() ? shared::SomaCampo(pag, QStringLiteral("VLR_PAGTO"), 0, true) : Currency();
}

// Kind 1 is the cash payment. One lookup is enough because AtualizaCombo stops offering a form,
// cards excepted, once a payment has it. Without a cash payment the result is zero.
Currency TFormaPagamentoCompra::TotalDinheiro()
{
    const QVariant v =
        hospede.cdsPagamentos().lookup(QStringLiteral("ID_FMANFCE"), {1}, QStringLiteral("VLR_PAGTO"));
    return v.isValid() && !v.isNull() ? v.value<Currency>() : Currency();
}

// The payment kinds must be loaded before AtualizaCombo, which walks them, and cdsParcelamento
// before a plan can be chosen or a cash payment generated.
void TFormaPagamentoCompra::FormShow()
{
    shared::CarregaDataSet(
        m_conexao, qryPag,
        QStringLiteral("select * from TB_FORMA_PAGTO_NFCE where STATUS = 'A' and ID_FMANFCE <> 14 "
                       "and DESCRICAO <> 'Condicional' order by ID_FMANFCE"),
        {});
    AtualizaCombo();
    CarregaParcelamentos(m_conexao, cdsParcelamento);
    CarregaPlanoContas(m_conexao, CDSPLANO_CONTAS);
    // Stored payables are read back only while the working set is empty and the host already has
    // payments, so showing the dialog again does not append them a second time.
    if (hospede.Tag() == 1 && CDSCONTA_PAGAR.isEmpty() && !hospede.cdsPagamentos().isEmpty()) {
        ClientDataSet lidos;
        shared::CarregaDataSet(
            m_conexao, lidos,
            QStringLiteral(
                "select TCP.ID_CTAPAG, TCP.DOCUMENTO, TCP.HISTORICO, TCP.DT_EMISSAO, TCP.DT_VENCTO, "
                "TCP.VLR_CTAPAG, TCP.TIP_CTAPAG, TCP.ID_PORTADOR, TCP.ID_CONTA, TCP.ID_FORNEC, "
                "TBN.ID_FMANFCE, TBP.DESCRICAO, TBN.ID_NUMPAG, TPC.N_PARCELAS from TB_CONTA_PAGAR TCP "
                "join TB_NFC_CTAPAG TNC on TCP.ID_CTAPAG = TNC.ID_CTAPAG left join TB_NFCOMPRA_FMAPAGTO "
                "TBN on TNC.ID_NUMPAG = TBN.ID_NUMPAG left join TB_PARCELAMENTO TPC on TBN.ID_PARCELA = "
                "TPC.ID_PARCELA left join TB_CONTA_PORTADOR TBP on TCP.ID_PORTADOR = TBP.ID_PORTADOR "
                "where TNC.ID_NFCOMPRA = ?"),
            {num(hospede.CDSNFCOMPRA(), QStringLiteral("ID_NFCOMPRA"))});
        for (lidos.first(); !lidos.eof(); lidos.next()) {
            CDSCONTA_PAGAR.append();
            for (int i = 0; i < lidos.fieldCount(); ++i)
                poe(CDSCONTA_PAGAR, lidos.field(i).fieldName(), lidos.field(i).value());
            CDSCONTA_PAGAR.post();
        }
    }
    if (!itens.isEmpty())
        SelecionaItem(itens.first());
    AtualizaValoresLabels();
}

// Cards share a single "Cartão" entry that stays in the list, because several card payments may be
// entered. Another form is listed only while no payment carries its description: with Dinheiro
// already paid, Cheque and Cartão remain. The plans are not reloaded here; SelecionaItem does
// that.
void TFormaPagamentoCompra::AtualizaCombo()
{
    itens.clear();
    for (qryPag.first(); !qryPag.eof(); qryPag.next()) {
        const QString d = txt(qryPag, QStringLiteral("DESCRICAO"));
        if (DescricaoDeCartao(d, true)) {
            if (!itens.contains(QStringLiteral("Cartão")))
                itens << QStringLiteral("Cartão");
        } else if (!hospede.cdsPagamentos()
                        .lookup(QStringLiteral("DESC_FORMAPAGAMENTO"), {d},
                                QStringLiteral("DESC_FORMAPAGAMENTO"))
                        .isValid()) {
            itens << d;
        }
    }
    itemAtual = itens.isEmpty() ? QString() : itens.first();
}

// Choosing an item always reloads sqlParcelas, which the instalment dialog reads to list its
// plans. Setting itemAtual alone would leave the plans of the former item there.
void TFormaPagamentoCompra::SelecionaItem(const QString &item)
{
    itemAtual = item;
    ComboBoxFormaPagamentoChange();
}

// Cash gets plan 2 whatever its status. Another form gets its active plans without a down payment,
// found by matching the item's text with the description in TB_FORMA_PAGTO_SIS.
void TFormaPagamentoCompra::ComboBoxFormaPagamentoChange()
{
    if (itemAtual.toLower() == QLatin1String("dinheiro"))
        shared::CarregaDataSet(m_conexao, sqlParcelas,
                               kSqlPlanosCompra + QStringLiteral("where TP.ID_PARCELA = 2"), {});
    else
        shared::CarregaDataSet(m_conexao, sqlParcelas,
                               kSqlPlanosCompra +
                                   QStringLiteral("where TP.ENTRADA = 'N' and TPS.DESCRICAO = ? and "
                                                  "TP.STATUS = 'A' order by TP.DESCRICAO"),
                               {itemAtual});
}

// Recomputes the open amount from the posted payments. When they exceed TOTAL, neither branch
// applies and RESTANTE keeps its former value.
void TFormaPagamentoCompra::AtualizaValoresLabels()
{
    const Currency falta = TOTAL - TotalPago();
    if (falta.isZero())
        RESTANTE = Currency();
    else if (centavos(falta) > Currency())
        RESTANTE = centavos(falta);
}

// Runs one payment from the typed amount to its payables. The checks come first and leave the
// payments unchanged; then the payment is posted, its instalments are made and moved to
// cdsPagarTotal, or the payment is taken out again if the instalment dialog is refused. `pago` is
// taken before the new payment is added, and the later sums rely on that.
bool TFormaPagamentoCompra::ConfirmaPagamento(Currency valor)
{
    const QString item = itemAtual.toLower();
    const bool cartao = item == QStringLiteral("cartão");
    const Currency pago = TotalPago();
    RESTANTE = valor;
    if (RESTANTE <= Currency()) {
        focaControle(QStringLiteral("DBCtrlGridPagamentos"));
        return false;
    }
    // A payment other than cash may pass the total only by less than the cash already entered.
    // With a total of 100.00, 80.00 in cash and 50.00 by card, the excess of 30.00 is below 80.00
    // and passes this test; the comparison with CtotalFatura further down still applies.
    if (item != QLatin1String("dinheiro") &&
        RESTANTE + pago > moeda(hospede.CDSNFCOMPRA(), QStringLiteral("VLR_TOTAL")) &&
        !(TotalDinheiro() > RESTANTE + pago - TOTAL)) {
        MostraMensagem(
            QStringLiteral("A diferença do pagamento deve ser menor que o valor informado em dinheiro "
                           "para poder gerar troco."),
            MessageKind::Warning);
        // The amount goes back to what is really missing. If nothing is missing, the typed value
        // stays.
        if (centavos(TOTAL - pago) > Currency())
            RESTANTE = centavos(TOTAL - pago);
        focaControle(QStringLiteral("DBRestante"));
        return false;
    }
    ClientDataSet &pag = hospede.cdsPagamentos();
    int cartoes = 0;
    for (pag.first(); !pag.eof(); pag.next()) {
        const int k = num(pag, QStringLiteral("ID_FMANFCE"));
        // Kinds 3 and 4 are credit and debit cards as confirmed by the instalment dialog; 0 is the
        // provisional kind a card payment has until then.
        cartoes += k == 0 || k == 3 || k == 4;
    }
    if (cartoes >= 5 && cartao) {
        MostraMensagem(
            QStringLiteral("Já existem cinco cartões (limite) lançados para este pagamento. Selecione "
                           "outra forma de pagamento para o valor restante."),
            MessageKind::Warning);
        focaControle(QStringLiteral("ComboBoxFormaPagamento"));
        return false;
    }
    // Reaching the invoice total exactly is accepted, and one cent more is refused, for cash as
    // well: with 100.00 due and 60.00 paid, 40.00 passes and 40.01 does not.
    if (CtotalFatura - (pago + RESTANTE) < Currency()) {
        MostraMensagem(
            QStringLiteral("O valor acumulado do(s) pagamento(s) já é maior ou igual ao total da compra."),
            MessageKind::Information);
        RESTANTE = centavos(TOTAL - pago - Currency(2)) <= Currency() ? Currency() : centavos(TOTAL - pago);
        return false;
    }
    ClientDataSet &cheques = hospede.cdsChequePre();
    // Several cheques not yet confirmed belong to the cheque payment already present, so no second
    // payment is appended. The locate comes last on purpose: it runs only when the other
    // conditions hold, and it makes that payment the current row, which GeraParcela then edits.
    const bool chequeExistente = item == QLatin1String("cheque") && cheques.active() &&
                                 cheques.recordCount() > 1 &&
                                 txt(cheques, QStringLiteral("CONFIRMADO")) != QLatin1String("S") &&
                                 pag.locate(QStringLiteral("ID_FMANFCE"), 5);
    if (!chequeExistente) {
        pag.append();
        poe(pag, QStringLiteral("ID_NUMPAG"), hospede.NovoNumeroPagamento());
        if (cartao) {
            // Provisional kind: whether it is credit or debit is known only when the instalment
            // dialog is confirmed, and BitBtnOKClick then writes 3 or 4.
            poe(pag, QStringLiteral("ID_FMANFCE"), 0);
            poe(pag, QStringLiteral("DESC_FORMAPAGAMENTO"), QStringLiteral("Cartão"));
        } else if (qryPag.locate(QStringLiteral("DESCRICAO"), itemAtual)) {
            poe(pag, QStringLiteral("ID_FMANFCE"), num(qryPag, QStringLiteral("ID_FMANFCE")));
            poe(pag, QStringLiteral("DESC_FORMAPAGAMENTO"), txt(qryPag, QStringLiteral("DESCRICAO")));
        }
        poeMoeda(pag, QStringLiteral("VLR_PAGTO"), centavos(RESTANTE));
        pag.post();
    }
    // `pago` does not include the payment just posted, so RESTANTE is added here. With a total of
    // 100.00, 30.00 paid before and 50.00 now, 20.00 remains.
    const Currency resto = TOTAL - (RESTANTE + pago);
    RESTANTE = resto < Currency() ? Currency() : centavos(resto);
    focaControle(RESTANTE.isZero() ? QStringLiteral("DBCtrlGridPagamentos")
                                   : QStringLiteral("ComboBoxFormaPagamento"));
    bool adicionado = true;
    // Cash and cheque need no plan dialog. GeraParcela writes their single payable straight to
    // cdsPagarTotal and empties the working set, so btnAdicionarClick then finds no row to copy.
    if (item == QLatin1String("dinheiro") || item == QLatin1String("cheque")) {
        AtualizaValoresLabels();
        GeraParcela();
        btnAdicionarClick();
    } else {
        TParcelamentoCompra parcelamento(*this);
        parcelamento.operacaoVisivel = cartao;
        bool ok;
        if (abreParcelamento) {
            ok = abreParcelamento(parcelamento);
        } else {
            // Without a window, FormShow chooses the first plan and thereby generates the
            // instalments; it must run before the confirmation, which refuses an empty set.
            parcelamento.FormShow();
            ok = parcelamento.BitBtnOKClick();
        }
        if (ok) {
            btnAdicionarClick();
        } else {
            // The payment was posted before the dialog opened, so a refusal has to remove it. Its
            // instalments are still only in the working set, and cdsPagarTotal needs no clean-up.
            if (pag.state() != platform::dataset::DataSetState::Browse)
                pag.cancel();
            else
                pag.deleteRecord();
            esvazia(CDSCONTA_PAGAR);
            adicionado = false;
            focaControle(QStringLiteral("ComboBoxFormaPagamento"));
        }
    }
    // The form just used may have to leave the list, and selecting the first item reloads
    // sqlParcelas, which the instalment dialog may have replaced with the plans of a card
    // operation.
    AtualizaCombo();
    if (!itens.isEmpty())
        SelecionaItem(itens.first());
    AtualizaValoresLabels();
    return adicionado;
}

// Writes one payable for the whole current payment. The due date is that of the working set's
// current row, or regras.hoje if there is none, and must be read before the set is emptied at the
// end.
void TFormaPagamentoCompra::GeraParcela()
{
    ClientDataSet &pag = hospede.cdsPagamentos();
    ClientDataSet &cab = hospede.CDSNFCOMPRA();
    const QDate venc =
        !CDSCONTA_PAGAR.isEmpty() && !CDSCONTA_PAGAR.fieldByName(QStringLiteral("DT_VENCTO")).isNull()
            ? CDSCONTA_PAGAR.fieldByName(QStringLiteral("DT_VENCTO")).asDate()
            : regras.hoje;
    pag.edit();
    // Plan 2 is written to the payment only if it is among the loaded plans; otherwise the payment
    // keeps its plan fields as they were.
    if (cdsParcelamento.locate(QStringLiteral("ID_PARCELA"), 2)) {
        poe(pag, QStringLiteral("ID_PARCELA"), 2);
        poe(pag, QStringLiteral("N_PARCELAS"), num(cdsParcelamento, QStringLiteral("N_PARCELAS")));
    }
    pag.post();
    ClientDataSet &total = hospede.cdsPagarTotal();
    total.append();
    poe(total, QStringLiteral("ID_CTAPAG"), chaves.Nova());
    // The invoice number is padded to seven digits and followed by the instalment: invoice 1234
    // gives "0001234-01".
    poe(total, QStringLiteral("DOCUMENTO"),
        QString::number(num(cab, QStringLiteral("NF_NUMERO"))).rightJustified(7, QLatin1Char('0')) +
            QStringLiteral("-01"));
    poe(total, QStringLiteral("HISTORICO"), QStringLiteral("x"));
    poe(total, QStringLiteral("DT_EMISSAO"), cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate());
    poeMoeda(total, QStringLiteral("VLR_CTAPAG"), moeda(pag, QStringLiteral("VLR_PAGTO")));
    poe(total, QStringLiteral("TIP_CTAPAG"), QStringLiteral("N"));
    poe(total, QStringLiteral("ID_FORNEC"), num(cab, QStringLiteral("ID_FORNEC")));
    poe(total, QStringLiteral("DT_VENCTO"), venc);
    poe(total, QStringLiteral("ID_PORTADOR"), 1);
    poe(total, QStringLiteral("DESCRICAO"), QStringLiteral("Em Carteira"));
    poe(total, QStringLiteral("ID_FMANFCE"), num(pag, QStringLiteral("ID_FMANFCE")));
    poe(total, QStringLiteral("ID_NUMPAG"), num(pag, QStringLiteral("ID_NUMPAG")));
    poe(total, QStringLiteral("N_PARCELAS"), 0);
    total.post();
    esvazia(CDSCONTA_PAGAR);
}

// Moves the instalments of the current payment to the payables of all payments, so cdsPagamentos
// must still stand on that payment.
void TFormaPagamentoCompra::btnAdicionarClick()
{
    ClientDataSet &pag = hospede.cdsPagamentos();
    ClientDataSet &total = hospede.cdsPagarTotal();
    for (CDSCONTA_PAGAR.first(); !CDSCONTA_PAGAR.eof(); CDSCONTA_PAGAR.next()) {
        total.append();
        for (const char *c : {"ID_CTAPAG", "DOCUMENTO", "HISTORICO", "DT_EMISSAO", "DT_VENCTO", "TIP_CTAPAG",
                              "ID_FORNEC", "ID_PORTADOR", "DESCRICAO", "ID_CONTA"})
            poe(total, QString::fromLatin1(c), CDSCONTA_PAGAR.fieldByName(QString::fromLatin1(c)).value());
        poeMoeda(total, QStringLiteral("VLR_CTAPAG"), moeda(CDSCONTA_PAGAR, QStringLiteral("VLR_CTAPAG")));
        // Kind, number and count come from the payment and not from the instalment row. Card
        // instalments are generated while the payment still has the provisional kind 0, and only
        // the payment receives 3 or 4 on confirmation.
        poe(total, QStringLiteral("ID_FMANFCE"), num(pag, QStringLiteral("ID_FMANFCE")));
        poe(total, QStringLiteral("ID_NUMPAG"), num(pag, QStringLiteral("ID_NUMPAG")));
        poe(total, QStringLiteral("N_PARCELAS"), num(pag, QStringLiteral("N_PARCELAS")));
        total.post();
    }
    esvazia(CDSCONTA_PAGAR);
}

// Removes the current payment and its payables. Its number is read first, because deleting the
// payment makes another row current.
void TFormaPagamentoCompra::RemovePagamento()
{
    ClientDataSet &pag = hospede.cdsPagamentos();
    if (pag.isEmpty())
        return;
    const int numpag = num(pag, QStringLiteral("ID_NUMPAG"));
    ClientDataSet &total = hospede.cdsPagarTotal();
    const bool filtrado = total.filtered();
    // With a filter on, payables of this payment could be hidden and stay behind. The former
    // filter state is restored after the loop.
    total.setFiltered(false);
    for (total.first(); !total.eof();) {
        // Deleting already brings the following record to the cursor, so next() is called only for
        // rows that stay; calling it in both cases would skip records.
        if (num(total, QStringLiteral("ID_NUMPAG")) == numpag)
            total.deleteRecord();
        else
            total.next();
    }
    total.setFiltered(filtrado);
    pag.deleteRecord();
    AtualizaCombo();
    AtualizaValoresLabels();
}

// The chart account is asked for first; the amounts are checked only once it is chosen.
bool TFormaPagamentoCompra::btngravarClick()
{
    if (idPlanoContas <= 0) {
        MostraMensagem(QStringLiteral("Informe o plano de contas."), MessageKind::Information);
        return false;
    }
    return PodeFechar();
}

// No payment at all is a valid state and lets the dialog close. Once there is one, the sum must
// reach CtotalFatura: for 100.00, a sum of 60.00 keeps the dialog open and 100.00 releases it.
bool TFormaPagamentoCompra::PodeFechar()
{
    if (!hospede.cdsPagamentos().isEmpty() && TotalPago() < CtotalFatura) {
        MostraMensagem(QStringLiteral("O valor acumulado dos pagamentos é menor que o valor total."),
                       MessageKind::Information);
        focaControle(QStringLiteral("ComboBoxFormaPagamento"));
        return false;
    }
    return true;
}

// The question appears only for incomplete payments. After a yes the payments are empty and
// PodeFechar agrees; after a no it reports the missing amount and the dialog stays open. Complete
// payments are kept, and the dialog closes without a question.
bool TFormaPagamentoCompra::BitBtnCancelarClick()
{
    if (TotalPago() < CtotalFatura && !hospede.cdsPagamentos().isEmpty() &&
        shared::CaixaMensagem(QStringLiteral("Deseja cancelar os pagamentos realizados?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        esvazia(hospede.cdsPagamentos());
        ClientDataSet &total = hospede.cdsPagarTotal();
        // The filter goes off first so that the payables of every payment are dropped, not just
        // those shown.
        total.setFiltered(false);
        esvazia(total);
        esvazia(CDSCONTA_PAGAR);
        esvazia(hospede.CDSCONTA_PAGAR());
    }
    return PodeFechar();
}

// ---------------------------------------------------------------------------------------------------------
TParcelamentoCompra::TParcelamentoCompra(TFormaPagamentoCompra &f) : formas(f) {}

// Judged from the item chosen in the payments dialog, so itemAtual must not change while the
// instalments are being edited. ConfirmaPagamento rebuilds the list only afterwards.
bool TParcelamentoCompra::cartao() const
{
    return formas.itemAtual.toLower() == QStringLiteral("cartão");
}

// Takes the plans that the payments dialog loaded into sqlParcelas for its item. Selecting the
// first one already writes the plan to the payment and generates its instalments.
void TParcelamentoCompra::FormShow()
{
    if (operacaoVisivel)
        operacao = QStringLiteral("Crédito");
    planos.clear();
    ClientDataSet &sql = formas.sqlParcelas;
    for (sql.first(); !sql.eof(); sql.next())
        planos << txt(sql, QStringLiteral("DESCRICAO"));
    SelecionaPlano(planos.isEmpty() ? QString() : planos.first());
}

// Debit offers plan 2 alone, any other operation the active card plans without a down payment. The
// query replaces the contents of the payments dialog's sqlParcelas, and choosing the first plan
// regenerates the instalments.
void TParcelamentoCompra::cbOperacaoChange(const QString &op)
{
    operacao = op;
    if (op == QStringLiteral("Débito"))
        shared::CarregaDataSet(formas.conexao(), formas.sqlParcelas,
                               QStringLiteral("select first 1 * from TB_PARCELAMENTO where ID_PARCELA = 2"),
                               {});
    else
        shared::CarregaDataSet(
            formas.conexao(), formas.sqlParcelas,
            QStringLiteral("select TP.* from TB_PARCELAMENTO TP join TB_FORMA_PAGTO_SIS TFS on "
                           "TFS.ID_FMAPGTO = TP.ID_FMAPGTO where TP.ENTRADA = 'N' and "
                           "upper(TFS.DESCRICAO) in ('CARTAO', 'CARTÃO') and TP.STATUS = 'A' "
                           "order by TP.DESCRICAO"),
            {});
    planos.clear();
    for (formas.sqlParcelas.first(); !formas.sqlParcelas.eof(); formas.sqlParcelas.next())
        planos << txt(formas.sqlParcelas, QStringLiteral("DESCRICAO"));
    SelecionaPlano(planos.isEmpty() ? QString() : planos.first());
}

void TParcelamentoCompra::SelecionaPlano(const QString &descricao)
{
    planoAtual = descricao;
    ComboBoxParcelamentoChange();
}

// Applies the chosen plan to the current payment and rebuilds the working set. Edits made to the
// former instalments are lost. An empty description changes neither the payment nor the
// instalments.
void TParcelamentoCompra::ComboBoxParcelamentoChange()
{
    divisaoRecusada = false;
    if (planoAtual.isEmpty())
        return;
    ClientDataSet &pag = formas.hospede.cdsPagamentos();
    ClientDataSet &cab = formas.hospede.CDSNFCOMPRA();
    // Leaves cdsParcelamento on the chosen plan. AlteraParcela and BitBtnOKClick read the plan
    // from that row again, so nothing in between may move the cursor.
    formas.cdsParcelamento.locate(QStringLiteral("ID_PARCELA"),
                                  IdParcelaPorDescricao(formas.conexao(), planoAtual));
    const shared::TPlanoParcelas p = PlanoDaLinha(formas.cdsParcelamento);
    gradeHabilitada = false;
    pag.edit();
    poe(pag, QStringLiteral("ID_PARCELA"), p.ID_PARCELA);
    poe(pag, QStringLiteral("N_PARCELAS"), p.N_PARCELAS);
    pag.post();
    // Emptied before generating, so that a refused division or plan 1, which generates nothing
    // here, leaves no instalments of the former plan. BitBtnOKClick then refuses the empty set.
    esvazia(formas.CDSCONTA_PAGAR);
    if (p.ID_PARCELA != 1) {
        // Works on a copy of the plan without interest, so the instalments divide the payment's
        // own amount; the best due day is cleared in a copy too, leaving formas.regras as it was.
        shared::TPlanoParcelas semJuros = p;
        semJuros.PERCENT_JUROS = 0;
        semJuros.UTILIZACAO.clear();
        shared::TRegrasVencimento r = formas.regras;
        r.diaMelhorVencto = 0;
        const QDate emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
        const shared::TGeracaoParcelas g =
            shared::GeraParcelas(semJuros, emissao, moeda(pag, QStringLiteral("VLR_PAGTO")), cartao(), r);
        // The payment has fewer cents than the plan has instalments, such as 0.02 in three. The
        // return leaves the grid disabled and divisaoRecusada set.
        if (g.resultado == shared::TResultadoGeracao::DivisaoImpossivel) {
            MostraMensagem(shared::kMsgDivisaoImpossivel, MessageKind::Warning);
            divisaoRecusada = true;
            return;
        }
        shared::TDestinoParcelas destino = shared::DestinoPagar();
        destino.emissao = emissao;
        destino.idPessoa = num(cab, QStringLiteral("ID_FORNEC"));
        destino.numeroDocumento = num(cab, QStringLiteral("NF_NUMERO"));
        destino.chaves = &formas.chaves;
        destino.idFmanfce = num(pag, QStringLiteral("ID_FMANFCE"));
        destino.idNumpag = num(pag, QStringLiteral("ID_NUMPAG"));
        shared::GravaParcelas(formas.CDSCONTA_PAGAR, g.parcelas, semJuros, destino);
        formas.CDSCONTA_PAGAR.first();
    }
    if (p.N_PARCELAS > 0)
        gradeHabilitada = true;
}

// Recalculating from the current row needs rows after it. Of three instalments, the second passes
// the flag on, while the third turns it off. The target sum is the amount of the current payment.
void TParcelamentoCompra::RecalculaParcelas(bool aPartirDaAtual)
{
    ClientDataSet &t = formas.CDSCONTA_PAGAR;
    if (t.isEmpty())
        return;
    shared::AtualizaParcelas(t, QStringLiteral("VLR_CTAPAG"), aPartirDaAtual && t.recNo() < t.recordCount(),
                             !cartao(), 0,
                             moeda(formas.hospede.cdsPagamentos(), QStringLiteral("VLR_PAGTO")));
}

// Gives the shared editing routine the purchase's own settings: the payable amount field, the plan
// on the current cdsParcelamento row and the due-date rules. When it has to spread a change, it
// calls back into RecalculaParcelas for the rows after the edited one.
bool TParcelamentoCompra::AlteraParcela(const QString &campo, const QString &texto)
{
    TEdicaoParcelas e;
    e.campoValor = QStringLiteral("VLR_CTAPAG");
    e.plano = PlanoDaLinha(formas.cdsParcelamento);
    e.plano.DESC_FORMAPAGAMENTO.clear(); // a purchase moves every re-dated instalment
    e.regras = formas.regras;
    e.cartao = cartao();
    e.recalculaSeguintes = [this] { RecalculaParcelas(true); };
    return payments::AlteraParcela(formas.CDSCONTA_PAGAR, campo, texto, e);
}

void TParcelamentoCompra::AlteraPortador(int idPortador, const QString &descricao)
{
    ClientDataSet &t = formas.CDSCONTA_PAGAR;
    if (!t.active() || t.isEmpty())
        return;
    // The document number identifies the instalment, and is kept so that the cursor can return to
    // the same row after the bearer has been carried through the set.
    const QVariant documento = t.fieldByName(QStringLiteral("DOCUMENTO")).value();
    payments::AlteraPortador(t, idPortador, descricao, QStringLiteral("DESCRICAO"));
    t.locate(QStringLiteral("DOCUMENTO"), documento);
}

// Confirms the instalments of the current payment. Kind and plan are posted before the sums are
// compared, so a refusal at that point leaves them written; ConfirmaPagamento then removes the
// payment.
bool TParcelamentoCompra::BitBtnOKClick()
{
    ClientDataSet &t = formas.CDSCONTA_PAGAR;
    ClientDataSet &pag = formas.hospede.cdsPagamentos();
    if (t.isEmpty()) {
        MostraMensagem(QStringLiteral("Informe o parcelamento."), MessageKind::Information);
        return false;
    }
    pag.edit();
    if (operacaoVisivel) {
        const bool debito = operacao == QStringLiteral("Débito");
        // Replaces the provisional kind 0. This must happen before btnAdicionarClick, which copies
        // the kind to the payables.
        poe(pag, QStringLiteral("ID_FMANFCE"), debito ? 4 : 3);
        poe(pag, QStringLiteral("DESC_FORMAPAGAMENTO"),
            debito ? QStringLiteral("Cartão de débito") : QStringLiteral("Cartão de Crédito"));
    }
    const shared::TPlanoParcelas p = PlanoDaLinha(formas.cdsParcelamento);
    poe(pag, QStringLiteral("ID_PARCELA"), p.ID_PARCELA);
    poe(pag, QStringLiteral("N_PARCELAS"), p.N_PARCELAS);
    pag.post();
    // The comparison is exact to the cent: for 100.00, instalments of 33.34, 33.33 and 33.33 pass,
    // while three of 33.33 add up to 99.99 and are refused.
    if (shared::SomaCampo(t, QStringLiteral("VLR_CTAPAG"), 0, true) !=
        moeda(pag, QStringLiteral("VLR_PAGTO"))) {
        MostraMensagem(
            QStringLiteral("O valor total dos parcelamentos é diferente que o valor do pagamento.\rRefaça o "
                           "parcelamento atual."),
            MessageKind::Information);
        return false;
    }
    return true;
}

} // namespace tavil::backoffice::payments
