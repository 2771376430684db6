/*
 * Ties the invoice to the documents and parties outside it, through dialogs run by the sale
 * window. The intermediary and the commitment note are read from header fields before their dialog
 * and written back after it. The complement works differently: the accepted picker dialog is
 * itself kept as the record of the origin, and its existence is what marks the invoice as a
 * complement.
 */
#include "backoffice/documents/sale/ui/referencias_nfvenda.h"

#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"
#include "platform/dataset/client_dataset.h"

namespace tavil::backoffice::sale {

TReferenciasNFVenda::TReferenciasNFVenda(TFormNFVenda &janela, QWidget *pai)
    : QObject(&janela), m_janela(janela)
{
    btnComplemento = Botao(pai, "btnComplemento", QStringLiteral("&Complemento"));
    btnComplemento->setToolTip(
        QStringLiteral("Informar a nota fiscal de origem para a situação do complemento"));
    bNotaEmpenho = Botao(pai, "bNotaEmpenho", QStringLiteral("Nota de Empenho"));
    bNotaEmpenho->hide();
    connect(btnComplemento, &QPushButton::clicked, this, &TReferenciasNFVenda::btnComplementoClick);
    connect(bNotaEmpenho, &QPushButton::clicked, this, &TReferenciasNFVenda::bNotaEmpenhoClick);
}

// Defined here because the header only forward-declares the picker, and unique_ptr needs the
// complete type to delete it.
TReferenciasNFVenda::~TReferenciasNFVenda() = default;

// The picker is filled but not executed; holding it is enough for OrigemComplemento to return it
// and for btnComplementoClick to ignore further clicks.
void TReferenciasNFVenda::RetomaComplemento(int numero, const QString &finalidade)
{
    origem = std::make_unique<TFormNFVenda_Pesquisa_Origem>(m_janela.m_conexao, &m_janela);
    origem->ConsultaNFPorId(numero);
    origem->DefineFinalidade(finalidade);
    btnComplemento->setText(QStringLiteral("Comp. NF: %1").arg(numero));
}

void TReferenciasNFVenda::Esquece()
{
    origem.reset();
}

void TReferenciasNFVenda::btnComplementoClick()
{
    if (origem)
        return;
    // The picker stays local until it is accepted, so cancelling destroys it and leaves the
    // button, the tax fields and the stored origin untouched.
    auto d = std::make_unique<TFormNFVenda_Pesquisa_Origem>(m_janela.m_conexao, &m_janela);
    if (!m_janela.ExecutaDialogo(*d))
        return;
    btnComplemento->setEnabled(false);
    btnComplemento->setText(QStringLiteral("Comp. NF: %1").arg(d->NumeroOrigem()));
    m_janela.dados.estado.bCamposImpostosManual = true;
    m_janela.totais->HabilitaImpostosManuais();
    origem = std::move(d);
}

void TReferenciasNFVenda::bitBtnMarketplaceClick()
{
    TFormNFeIntermediador d(m_janela.m_conexao, &m_janela);
    d.executaDialogo = m_janela.executaDialogo;
    // The dialog's two fields are both input and output: filled before FormShow, read back once
    // the dialog has run.
    d.FInd_Intermed = m_janela.Campo("IND_INTERMED").toString();
    d.FID_Intermed = m_janela.Campo("ID_INTERMED").toInt();
    d.FormShow();
    m_janela.ExecutaDialogo(d);
    m_janela.GravaCampo("IND_INTERMED", d.FInd_Intermed);
    m_janela.GravaCampo("ID_INTERMED", d.FID_Intermed);
    FInd_Intermed = d.FInd_Intermed;
    FID_Intermed = d.FID_Intermed;
}

// Shows the button and never hides it: for lines with reasons 0, 8 and 3 it appears at the second
// and stays through the third.
void TReferenciasNFVenda::MostraNotaEmpenhoSeOrgaoPublico(int idMotivoDeso)
{
    if (idMotivoDeso == kMotivoDesoOrgaoPublico)
        bNotaEmpenho->show();
}

void TReferenciasNFVenda::MostraNotaEmpenhoDasLinhas(const platform::dataset::ClientDataSet &linhas)
{
    if (!linhas.active())
        return;
    const int campo = linhas.fieldByName(QStringLiteral("ID_MOTIVO_DESO")).index();
    for (int i = 0; i < linhas.recordCount(); ++i)
        MostraNotaEmpenhoSeOrgaoPublico(linhas.valueAt(i, campo).toInt());
}

void TReferenciasNFVenda::bNotaEmpenhoClick()
{
    TfmCompraNotaEmpenho d(&m_janela);
    d.edtNotaEmpenho->setText(m_janela.Campo("NOTA_EMPENHO_COMPRA").toString());
    d.edtPedido->setText(m_janela.Campo("PEDIDO_COMPRA").toString());
    d.edtContrato->setText(m_janela.Campo("CONTRATO_COMPRA").toString());
    if (!m_janela.ExecutaDialogo(d))
        return;
    m_janela.GravaCampo("NOTA_EMPENHO_COMPRA", d.edtNotaEmpenho->text());
    m_janela.GravaCampo("PEDIDO_COMPRA", d.edtPedido->text());
    m_janela.GravaCampo("CONTRATO_COMPRA", d.edtContrato->text());
}

} // namespace tavil::backoffice::sale
