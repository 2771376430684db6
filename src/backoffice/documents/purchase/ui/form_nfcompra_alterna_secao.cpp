#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_dados_adicionais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_totais_nfcompra.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

// --- sections -------------------------------------------------------------------------------------------

void TFormNFCompra::AlternaSecao(TSecaoNFCompra *secao)
{
    const bool abrir = !secao->aberta();
    if (abrir)
        secao->RestauraCorpo();
    secao->resize(kLargura, abrir ? kAberta : secao->alturaFechada());
    if (secao->botao)
        secao->botao->setText(abrir ? QStringLiteral("-") : QStringLiteral("+"));
    // a closed section still shows its first line (clipped by its height)
    if (secao == PanelCalculoImp) {
        totais->PanelTotal->move(4, abrir ? -92 : 19);
        totais->PanelTotal->setVisible(!abrir);
        secao->corpo->setVisible(abrir);
    }
    fatura->MostraSecao(PanelFatura->aberta(), secao == PanelFatura && abrir);
}

void TFormNFCompra::AlternaSecaoExclusiva(TSecaoNFCompra *secao)
{
    AlternaSecao(secao);
    if (secao->aberta())
        for (TSecaoNFCompra *s : {PanelDestinatario, PanelDadosTransportadora, PanelFatura, PanelCalculoImp,
                                  PanelDadosAdicionais})
            if (s != secao && s->aberta())
                AlternaSecao(s);
    AjustaAlturaItens();
}

void TFormNFCompra::AjustaAlturaItens()
{
    const int rodape = 32;
    int ocupado = rodape;
    for (TSecaoNFCompra *s : m_secoes)
        ocupado += s->height();
    const int livre = kAltura - ocupado;
    PanelDadosProdutos->resize(kLargura, PanelDadosProdutos->height() + livre);
    // place the sections top to bottom; the items take what is left
    int y = 0;
    for (TSecaoNFCompra *s : m_secoes) {
        s->move(0, y);
        // the body inside the section's frame: a closed section shows no more of it than its height
        s->corpo->resize(s->corpo->width(), std::max(0, s->height() - 20));
        // the items are never closed: their grid and buttons are placed inside whatever height they get
        if (s != PanelDadosProdutos)
            s->OcultaCorpoCortado();
        y += s->height();
    }
    QWidget *c = PanelDadosProdutos->corpo;
    const int h = PanelDadosProdutos->height() - 20;
    c->resize(kLargura - 4, h);
    itens->Dispoe(h);
}

void TFormNFCompra::DestacaSecao(TSecaoNFCompra *secao)
{
    m_destacada = secao;
    for (TSecaoNFCompra *s : m_secoes) {
        s->defineMoldura(s == secao ? kCorDestaque : kCorFundo);
    }
}

TSecaoNFCompra *TFormNFCompra::SecaoDe(QWidget *w) const
{
    for (; w && w != this; w = w->parentWidget())
        if (auto *s = dynamic_cast<TSecaoNFCompra *>(w))
            return s;
    return nullptr;
}

void TFormNFCompra::EntraNaSecao(TSecaoNFCompra *secao, QWidget *foco, bool peloTeclado)
{
    if (!secao)
        return;
    if (secao == PanelDadosAdicionais) {
        // opened unless the mouse is over its own button (whose click toggles it)
        if (!adicionais->bBtn_Adicionais && foco != secao->botao && !secao->aberta())
            AlternaSecaoExclusiva(secao);
        DestacaSecao(secao);
        if (!peloTeclado && !adicionais->bBtn_Adicionais && foco != secao->botao && secao->aberta())
            adicionais->FocaDadosAdicionaisSobMouse();
        return;
    }
    if (secao->botao && foco != secao->botao && !secao->aberta() &&
        (secao == PanelDestinatario || secao == PanelDadosTransportadora || secao == PanelFatura ||
         secao == PanelCalculoImp))
        AlternaSecaoExclusiva(secao);
    DestacaSecao(secao);
}

} // namespace tavil::backoffice::purchase_form
