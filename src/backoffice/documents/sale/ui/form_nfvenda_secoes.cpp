// The sale invoice window's sections placed in its body: the recipient, the transport, the additional
// data, the pickup and delivery places (shown by the recipient's button).
#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

namespace tavil::backoffice::sale {

void TFormNFVenda::MontaDestinatario()
{
    PanelDestinatario =
        new TSecaoNFVenda(QStringLiteral("PanelDestinatario"), QStringLiteral("Destinatário"), 57, this);
    destinatario = new TSecaoDestinatarioNFVenda(*this, PanelDestinatario->corpo);
    m_corpo->addWidget(PanelDestinatario);
}

void TFormNFVenda::MontaTransportadora()
{
    PanelDadosTransportadora =
        new TSecaoNFVenda(QStringLiteral("PanelDadosTransportadora"),
                          QStringLiteral("Transportador/Volumes transportados"), 57, this);
    transporte = new TSecaoTransporteNFVenda(*this, PanelDadosTransportadora->corpo);
    m_corpo->addWidget(PanelDadosTransportadora);
}

void TFormNFVenda::MontaAdicionais()
{
    PanelDadosAdicionais = new TSecaoNFVenda(QStringLiteral("PanelDadosAdicionais"),
                                             QStringLiteral("Dados adicionais"), 21, this);
    adicionais = new TSecaoAdicionaisNFVenda(*this, PanelDadosAdicionais->corpo);
    PanelDadosAdicionais->rotulo->setToolTip(adicionais->dbredtINF_COMP_EDIT->toolTip());
    // Tab from the instalments goes straight to the editable information; the section's button follows it.
    QWidget::setTabOrder(adicionais->dbredtINF_COMP_EDIT, PanelDadosAdicionais->botao);
    m_corpo->addWidget(PanelDadosAdicionais);
}

void TFormNFVenda::MontaLocais()
{
    PanelLocais = new TSecaoNFVenda(QStringLiteral("PanelLocais"),
                                    QStringLiteral("Local de Retirada/Entrega"), 21, this);
    locais = new TSecaoLocaisNFVenda(*this, PanelLocais->corpo);
    PanelLocais->hide();
    m_corpo->addWidget(PanelLocais);
}

void TFormNFVenda::FocaInformacoesComplementares()
{
    if (!PanelDadosAdicionais->aberta())
        ExpandePainel(PanelDadosAdicionais);
    adicionais->dbredtINF_COMP_EDIT->setFocus();
}

// --- parties -----------------------------------------------------------------------------------------

void TFormNFVenda::btnLocalRetiradaEntregaClick()
{
    PanelLocais->show();
    PanelLocais->abre(true);
    locais->EditRetirada->setFocus();
}

void TFormNFVenda::BitBtnOKRetiradaClick()
{
    PanelLocais->hide();
    if (totais->KvDBEditDesconto->isEnabled())
        totais->KvDBEditDesconto->setFocus();
}

} // namespace tavil::backoffice::sale
