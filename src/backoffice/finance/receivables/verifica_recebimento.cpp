/*
 * Decides whether a receipt may be posted, running its checks in a fixed order and stopping at the
 * first that refuses. It reads the listed accounts and the window's data, asks the user where a
 * choice is theirs, and collects the list total and the card data in `p` for the posting. Later
 * checks rely on earlier ones: the total is taken only after the listed accounts are validated,
 * and the test on the difference's history relies on the account already required for it.
 */
#include "backoffice/finance/receivables/verifica_recebimento.h"

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/credito_cliente_gasto.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

const QString kCampoObrigatorio = QStringLiteral("Campo %1 deve ser preenchido.");

// Anything other than Yes counts as a refusal.
bool pergunta(const QString &texto)
{
    return shared::CaixaMensagem(texto, QStringLiteral("Atenção"),
                                 platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

} // namespace

// `p` is complete only when the result is true; a refusal can leave it partly filled. `d.foco` is
// set by some refusals and not cleared here, so a refusal such as an empty list leaves its earlier
// value.
bool VerificaRecebimento(Connection &c, TDadosProcessar &d, const TRespostasRecebimento &r,
                         TVerificacaoRecebimento &p)
{
    TListaRecebimento &lista = *d.lista;
    auto &contas = lista.contas();
    contas.checkBrowseMode();
    if (contas.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Nenhuma conta foi selecionada."), MessageKind::Information);
        return false;
    }
    // The receipt date is demanded only under this rule; without it the check passes even with the
    // date empty.
    if (lista.regras.instalacaoInterna &&
        !contas.fieldByName(QStringLiteral("DT_BAIXA")).asDate().isValid()) {
        shared::MostraMensagem(QStringLiteral("Informe a data de recebimento"), MessageKind::Information);
        d.foco = QStringLiteral("KvDBEditDataRecebimento");
        return false;
    }
    // Status and its date go together: both filled or both empty passes, and one without the other
    // is refused by one of the two tests below.
    const bool temStatus = contas.fieldByName(QStringLiteral("ID_STATUS")).asInteger() > 0;
    const bool temData = contas.fieldByName(QStringLiteral("DT_STATUS")).asDate().isValid();
    if (temData && !temStatus) {
        shared::MostraMensagem(kCampoObrigatorio.arg(QStringLiteral("Status")), MessageKind::Warning);
        d.foco = QStringLiteral("dbedtDT_STATUS");
        return false;
    }
    if (temStatus && !temData) {
        shared::MostraMensagem(kCampoObrigatorio.arg(QStringLiteral("Data Status")), MessageKind::Warning);
        d.foco = QStringLiteral("dblSTATUS");
        return false;
    }
    const TTipoPagamento tipo = TipoPagamento(d.formaPagamento);
    // A form of payment written in angle brackets, such as "<Dinheiro/Cheque>", is not a bank
    // account, and a reconciliation needs one.
    if (d.conciliacao && d.formaPagamento.startsWith(QLatin1Char('<')) &&
        d.formaPagamento.endsWith(QLatin1Char('>'))) {
        shared::MostraMensagem(QStringLiteral("Para a conciliação com administradora de cartão é obrigatório "
                                              "informar uma conta bancária."),
                               MessageKind::Information);
        d.foco = QStringLiteral("ComboBoxFormaPgto");
        return false;
    }
    // The sense is reversed here: a true result stops the receipt.
    if (ValidaContasListadas(lista, c, true))
        return false;
    p.totalLista = lista.TotalRecebido();
    if (tipo == TTipoPagamento::Cartao) {
        // Without a card callback, or when it returns false, the receipt stops with no message
        // from here. Otherwise the callback has filled `p.cartao` for the list total it was given.
        if (!r.cartao || !r.cartao(p.totalLista, p.cartao))
            return false;
        // For a card, the code of the form of payment is the bank account that the posting will
        // use.
        p.idContaBanco = d.codigoFormaPagamento.toInt();
    }
    // no cheque entry in this program: refused before anything is written, never undone unseen
    if (tipo == TTipoPagamento::ChequePre && !r.cheque) {
        shared::MostraMensagem(QStringLiteral("Ainda não disponível nesta versão"), MessageKind::Information);
        return false;
    }
    // Bank, Pix and card all post to a bank account, so the three share the existence check below.
    const bool banco =
        tipo == TTipoPagamento::Banco || tipo == TTipoPagamento::Pix || tipo == TTipoPagamento::Cartao;
    // A zero total skips the query.
    if (banco && !d.total.isZero()) {
        Query q(c, QStringLiteral("select 1 from TB_BANCO_CTA where ID_CONTA = :C"));
        q.param(QStringLiteral("C")).setInteger(d.codigoFormaPagamento.toInt());
        q.open();
        if (q.eof()) {
            shared::MostraMensagem(QStringLiteral("Conta não cadastrada ") + d.codigoFormaPagamento +
                                       QLatin1Char('.'),
                                   MessageKind::Information);
            return false;
        }
    }
    // A total equal to the limit still passes.
    if (d.total > shared::kValorMaximoMovimento) {
        shared::MostraMensagem(QStringLiteral("Valor maior que o permitido."), MessageKind::Warning);
        d.foco = QStringLiteral("KvDBEditTOTAL");
        return false;
    }
    // At the point of sale the totals must match exactly; even a gap too small for the test below
    // is refused here.
    if (d.pontoDeVenda && d.total != p.totalLista) {
        shared::MostraMensagem(
            QStringLiteral(
                "Para recebimentos pelo caixa/pdv o total recebido não pode ser diferente do valor "
                "total das contas.\r\rCaso queira informar descontos/acréscimos, faça no momento de "
                "incluir a conta.\r\rSe for necessário informar uma diferença no valor total das "
                "contas, faça o recebimento pelo retaguarda."),
            MessageKind::Information);
        d.foco = QStringLiteral("KvDBEditTOTAL");
        return false;
    }
    // abs makes it work both ways, for too much and too little received. A gap under this
    // threshold is not treated as a difference and needs no account.
    const bool diferenca = (d.total - p.totalLista).abs() >= Currency::fromRaw(100);
    if (diferenca && d.idContaDiferenca <= 0) {
        shared::MostraMensagem(QStringLiteral("É necessário cadastrar uma conta para a diferença."),
                               MessageKind::Information);
        d.foco = QStringLiteral("DBLookupComboBoxContaDiferenca");
        return false;
    }
    if (tipo == TTipoPagamento::Adiantamento) {
        // Using up the whole credit is allowed; only a total above it is refused.
        if (d.total > d.creditoCliente) {
            shared::MostraMensagem(shared::MensagemCreditoClienteMenor(d.creditoCliente),
                                   MessageKind::Information);
            return false;
        }
        const Currency desconto = contas.fieldByName(QStringLiteral("VLR_DESC")).asCurrency();
        if (!desconto.isZero() &&
            !pergunta(QStringLiteral("Foi informado um valor de desconto para o pagamento "
                                     "com crédito do Cliente.\rDeseja prosseguir?"))) {
            d.foco = QStringLiteral("KvDBEditDESC");
            return false;
        }
        // Owed is the account plus interest. With 100 + 5 owed, 10 of discount and 80 received,
        // 105 > 90 only informs that the rest comes up in a new window. With 95 received the first
        // test fails, and a total of 90, below 105 - 10, asks the question instead.
        const Currency devido = contas.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency() +
                                contas.fieldByName(QStringLiteral("VLR_JURO")).asCurrency();
        if (devido > desconto + contas.fieldByName(QStringLiteral("VLR_RECEB")).asCurrency())
            shared::MostraMensagem(
                QStringLiteral(
                    "O Valor recebido com Créditos do Cliente, é menor que o valor total.\rApós a "
                    "confirmação deste pagamento, uma nova tela será aberta com o restante do valor."),
                MessageKind::Information);
        else if (d.total < devido - desconto &&
                 !pergunta(
                     QStringLiteral("O Valor que esta sendo pago com Créditos do Cliente, é menor que o "
                                    "valor total da conta.\rDeseja prosseguir?")))
            return false;
    }
    // The history is required only when the parameter is "S" for this employee and there is a
    // difference. Spaces alone count as empty.
    if (shared::LeParametro(c, QStringLiteral("HISTORICO_DIFERENCA_CONTA"), r.idFuncionario).trimmed() ==
            QLatin1String("S") &&
        diferenca && d.idContaDiferenca > 0 && d.historicoDiferenca.trimmed().isEmpty()) {
        shared::MostraMensagem(kCampoObrigatorio.arg(QStringLiteral("Histórico da Diferença")),
                               MessageKind::Warning);
        d.foco = QStringLiteral("EditHistoricoDiferenca");
        return false;
    }
    return true;
}

} // namespace tavil::backoffice::contas
