// The closing hub's total: typed over (discount or expenses, the supervisor above the station's limit), the
// F8 dialog, the agreement discount; and the options at the bottom (intermediary, exchange voucher).
#include "pos/sale/ui/closing/closing_hub_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/core/format.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/exchange_voucher_dialog.h"
#include "pos/sale/ui/closing/expenses_dialog.h"
#include "pos/settings/supervisor_rules.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

namespace {

QString texto92(Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}

} // namespace

// Takes the starting point for KvDBTotalCupomExit, which compares the total and the discount with
// these two values. They have to be read before anything typed reaches m_pag or the header.
void TFormFechamentoPagamento::KvDBTotalCupomEnter()
{
    moldura(shValor, false);
    cValorTotalAnterior = m_pag->Total();
    cValorDescontoAnterior = m_gravacao.Aberta.cabecalho.desconto;
    lbDescontoF8->show();
    KvDBTotalCupom->selectAll();
}

// Puts the typed total into m_pag and the header, then holds the resulting discount against the
// supervisor's limit. KvDBTotalCupomF8 and AplicaDescontoConvenio call it too, with the header
// already changed, so the discount check stands on its own and doesn't depend on the total having
// changed here.
void TFormFechamentoPagamento::KvDBTotalCupomExit()
{
    // The message boxes below can move the focus and set this step off again while it runs; the
    // flag makes the nested call return at once.
    if (m_saindoTotal)
        return;
    m_saindoTotal = true;
    lbDescontoF8->hide();
    TCabecalhoVendaAberta &nota = m_gravacao.Aberta.cabecalho;
    const Currency digitado = valorDoEdit(KvDBTotalCupom);
    if (!KvDBTotalCupom->isReadOnly() && KvDBTotalCupom->isEnabled())
        m_pag->DefineTotal(digitado);
    // The payments entered belong to the old total, so a different one clears them.
    // AplicaTotalDigitado receives the relief calculation as a function because the relief depends
    // on the header discount.
    if (m_pag->Total() != cValorTotalAnterior) {
        LimpaPagamentos();
        cVLR_ICMS_Desonerado =
            AplicaTotalDigitado(nota, TotalDoDocumento(m_pag->Total()), cVLR_ICMS_Desonerado,
                                [this](Currency d) { return DesoneradoComDesconto(d); });
        m_pag->DefineRestante(m_pag->Total());
        AtualizaTotais();
        MostraCotacoes();
    }
    const Currency desconto = nota.desconto;
    // A changed, positive discount asks for authorisation, even when it is smaller: going from
    // 10,00 to 5,00 asks again, while 10,00 left alone or brought to zero does not.
    if (desconto != cValorDescontoAnterior && desconto > Currency()) {
        const Currency percentual = PercentualDesconto(nota);
        bool autorizado = m_ganchos.autoriza(pos::OperacaoDesconto, percentual);
        // "No" keeps the discount and asks for authorisation again; "Yes" drops the discount. The
        // loop has no other way out, so it can't finish with a refused discount still in the
        // header.
        while (!autorizado) {
            const QString pergunta =
                QStringLiteral(
                    "O valor desejado para desconto é superior ao permitido pelo supervisor.\r\rValor do "
                    "desconto: R$ ") +
                texto92(desconto) + QStringLiteral("\rValor da venda: R$ ") + texto92(nota.subtotal) +
                QStringLiteral("\r\rDeseja cancelar esse desconto ?");
            if (shared::CaixaMensagem(pergunta, QStringLiteral("Atenção"),
                                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
                autorizado = m_ganchos.autoriza(pos::OperacaoDesconto, percentual);
                continue;
            }
            // The refused discount goes; the total is the header's, as at the opening and after F8.
            nota.desconto = Currency();
            if (cVLR_ICMS_Desonerado > Currency())
                cVLR_ICMS_Desonerado = DesoneradoComDesconto(Currency());
            m_pag->DefineTotal(TotalAPagar(TotalDoCabecalho(nota, cVLR_ICMS_Desonerado, parametros.subtrai())));
            m_pag->DefineRestante(m_pag->Total());
            AtualizaTotais();
            m_pag->bAbortar = true;
            break;
        }
    }
    // The new starting point: a second exit with nothing changed, such as the focus event that
    // follows a direct call, neither clears payments nor asks again.
    cValorTotalAnterior = m_pag->Total();
    cValorDescontoAnterior = nota.desconto;
    mostraTotal();
    m_saindoTotal = false;
}

// After the dialog has changed the header, the relief, the total and the rest are rebuilt in that
// order, each from the one before. cValorDescontoAnterior is not touched here, which is how the
// exit call at the end notices a discount given in the dialog.
void TFormFechamentoPagamento::KvDBTotalCupomF8()
{
    if (m_pag->bBloqueiaImportacao) {
        shared::MostraMensagem(QStringLiteral("Não é permitido alterar os valores durante importação de documento."),
                               platform::MessageKind::Warning);
        return;
    }
    if (RecusaNFCeDecreto56670())
        return;
    TFormDespesasAdicionais dialogo(m_gravacao, m_ctx.tipoDocumento == QStringLiteral("SAT"), this);
    // The field gets the amount without thousands points: "1.234,56" goes in as "1234,56".
    dialogo.edtDesoneracao->setText(texto92(cVLR_ICMS_Desonerado).remove(QLatin1Char('.')));
    executaModal(dialogo);
    TCabecalhoVendaAberta &nota = m_gravacao.Aberta.cabecalho;
    // the relief on the items net of the discount the dialog left
    if (cVLR_ICMS_Desonerado > Currency())
        cVLR_ICMS_Desonerado = DesoneradoComDesconto(nota.desconto);
    m_pag->DefineTotal(TotalAPagar(TotalDoCabecalho(nota, cVLR_ICMS_Desonerado, parametros.subtrai())));
    m_pag->DefineRestante(m_pag->Total());
    // A dialog closed without changing the total keeps the payments already entered.
    if (m_pag->Total() != cValorTotalAnterior) {
        LimpaPagamentos();
        cValorTotalAnterior = m_pag->Total();
    }
    AtualizaTotais();
    MostraCotacoes();
    // Must come before the exit call, which reads the edit back as the typed total; an edit still
    // holding the old amount would undo the dialog's change.
    mostraTotal();
    // Moving on runs the exit step: a discount given in the dialog meets the supervisor's limit there
    // (run here at once, whether or not the focus event comes while the window is being reactivated).
    KvDBTotalCupomExit();
    ListBoxFormas->setFocus();
}

Currency TFormFechamentoPagamento::DesoneradoComDesconto(Currency descontoCabecalho)
{
    return CalculaICMSDesonerado(m_gravacao, parametros, m_ctx.ufEmitente, m_ganchos.aliquota, m_ganchos.base,
                                 descontoCabecalho);
}

// Offers the customer's agreement discount and returns true only if the operator accepted it. The
// other paths past the bAlteracao test still run the exit and enter steps, so the edit always
// starts from fresh values.
bool TFormFechamentoPagamento::AplicaDescontoConvenio()
{
    KvDBTotalCupom->setFocus();
    if (m_ctx.bAlteracao == 1)
        return false;
    bool aplicou = false;
    const int idCliente = m_gravacao.Aberta.cliente.idCliente;
    platform::db::Connection &conexao = m_gravacao.Connection();
    // Needs a registered customer, neither of the two price tables in use, and no imported order
    // that already carries a discount. The order test is last, so the connection isn't used when a
    // plain flag already decides.
    if (idCliente >= 1 && !m_ctx.bUsarTab_Preco_Manual && !m_ctx.bUsarTab_Preco_Cliente &&
        !PedidoComDesconto(conexao, m_gravacao.Aberta.importados.pedidos)) {
        if (const auto convenio = DescontoConvenio(conexao, idCliente)) {
            // the discount empties the payments: a card the TEF already took would be dropped from the sale
            // while its transaction stays open at the card network
            if (m_pag->TemTransacaoTEF()) {
                shared::MostraMensagem(
                    QStringLiteral("O desconto do convênio não pode ser aplicado pois a transação TEF já foi "
                                   "efetuada. Para aplicá-lo cancele o fechamento desta venda e finalize a "
                                   "venda novamente, cancelando assim todas as transações TEF."),
                    platform::MessageKind::Warning);
            } else if (shared::CaixaMensagem(PerguntaConvenio(*convenio), QStringLiteral("Atenção"),
                                             platform::MbYesNo | platform::MbIconQuestion) ==
                       platform::AnswerYes) {
                m_pag->DefineTotal(
                    TotalAPagar(AplicaConvenio(m_gravacao.Aberta.cabecalho, convenio->percentual)));
                m_pag->DefineRestante(m_pag->Total());
                LimpaPagamentos();
                AtualizaTotais();
                aplicou = true;
            }
        }
    }
    mostraTotal();
    // The discount given meets the supervisor's limit as a typed one does; then the edit starts again.
    KvDBTotalCupomExit();
    KvDBTotalCupomEnter();
    KvDBTotalCupom->setFocus();
    KvDBTotalCupom->selectAll();
    return aplicou;
}

void TFormFechamentoPagamento::bitBtnMarketplaceClick()
{
    if (!m_ganchos.intermediador)
        return;
    TCabecalhoVendaAberta &nota = m_gravacao.Aberta.cabecalho;
    // The hook works on copies: if it throws, the header keeps its previous indicator and id. The
    // focus goes back to the payment list either way.
    QString indicador = nota.indicadorIntermediador;
    int id = nota.idIntermediador;
    try {
        m_ganchos.intermediador(indicador, id);
        nota.indicadorIntermediador = indicador.left(1);
        nota.idIntermediador = id;
    } catch (...) {
        ListBoxFormas->setFocus();
        throw;
    }
    ListBoxFormas->setFocus();
}

void TFormFechamentoPagamento::cbCompTrocaClick()
{
    bitBtnTroca->setEnabled(cbCompTroca->isChecked());
}

void TFormFechamentoPagamento::bitBtnTrocaClick()
{
    // The items are mapped only the first time. Mapping again on each opening would replace the
    // list in which the operator has already marked items.
    if (m_compTroca->regras().CDSItens.isEmpty())
        m_compTroca->regras().Mapear_ItensDoc(m_gravacao.Aberta.itens);
    executaModal(*m_compTroca);
}

// Returns false only when items must be chosen and none is marked; the message then names the
// option and the focus returns to it. An option that is hidden or not ticked has nothing to
// prepare.
bool TFormFechamentoPagamento::PreparaComprovanteTroca()
{
    if (!cbCompTroca->isVisible() || !cbCompTroca->isChecked())
        return true;
    TComprovanteTroca &r = m_compTroca->regras();
    if (r.bSolicitar_Itens()) {
        if (!r.TemItem_Marcado()) {
            shared::MostraMensagem(QStringLiteral("Informe os itens ou desmarque a opção \"") + cbCompTroca->text() +
                                       QStringLiteral("\"."),
                                   platform::MessageKind::Information);
            cbCompTroca->setFocus();
            return false;
        }
        r.Atualizar_ItensVenda(m_gravacao.Aberta.itens, false);
    } else {
        // No choice is asked for, so the list is mapped again from the sale as it stands now, not
        // from an earlier opening of the dialog.
        r.Mapear_ItensDoc(m_gravacao.Aberta.itens);
        r.Atualizar_ItensVenda(m_gravacao.Aberta.itens, true);
    }
    return true;
}

} // namespace tavil::pos::fechamento
