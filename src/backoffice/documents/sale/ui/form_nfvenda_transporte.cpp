// The sale invoice window's lower sections: the transport section's place, the pickup and delivery places,
// the additional data.
#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

namespace tavil::backoffice::sale {

// PanelDadosTransportadora is created first because its corpo is handed to the transport section
// built on it. addWidget appends to m_corpo, so the order in which the Monta methods run is the
// order of the sections on the window.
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
    m_corpo->addWidget(PanelDadosAdicionais);
}

void TFormNFVenda::MontaLocais()
{
    PanelLocais = new TSecaoNFVenda(QStringLiteral("PanelLocais"),
                                    QStringLiteral("Local de Retirada/Entrega"), 21, this);
    locais = new TSecaoLocaisNFVenda(*this, PanelLocais->corpo);
    // The section starts hidden; btnLocalRetiradaEntregaClick brings it up and
    // BitBtnOKRetiradaClick puts it away again.
    PanelLocais->hide();
    m_corpo->addWidget(PanelLocais);
}

// --- parties -----------------------------------------------------------------------------------------

void TFormNFVenda::btnLocalRetiradaEntregaClick()
{
    // A hidden widget cannot take the keyboard focus, so the section is shown and opened before
    // setFocus.
    PanelLocais->show();
    PanelLocais->abre(true);
    locais->EditRetirada->setFocus();
}

void TFormNFVenda::BitBtnOKRetiradaClick()
{
    PanelLocais->hide();
    // A disabled field cannot take the focus either, so with the discount disabled no field is
    // chosen here.
    if (totais->KvDBEditDesconto->isEnabled())
        totais->KvDBEditDesconto->setFocus();
}

} // namespace tavil::backoffice::sale
