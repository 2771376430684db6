// The sale screen's NFC-e of Decree 56670/22: the instalments received rung up on the instalment-payment
// product and the sale closed as F3 does.
#include "pos/sale/ui/entry/sale_entry_screen.h"

#include <QLineEdit>

#include "pos/sale/entry/nfce_5949.h"
#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/entry/product_grid.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/settings/item_types.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

// The shared check gets the item list while a sale is open and a null pointer otherwise. With no
// screen the flag counts as false.
bool TRegistroVendaTela::GerandoNFCe_CFOP5949()
{
    const bool aberta = m_venda && m_venda->aberta();
    return pos::GerandoNFCe_CFOP5949(m_tela && m_tela->bNFCe_5949,
                                     aberta ? &m_venda->gravacao().Aberta.itens : nullptr);
}

std::optional<TProdutoVenda> TRegistroVendaTela::escolheProdutoNFCe5949()
{
    const QList<TProdutoVenda> &produtos = m_pesquisa->produtos;
    // A single product is returned without asking. value(0) on an empty list would give a
    // default-built product, not nullopt, so the caller tests the search result first.
    if (produtos.size() < 2)
        return produtos.value(0);
    // The grid's choice comes back as text in EditComando. It is emptied first so that old text is
    // not taken for a choice, and again afterwards so that the id does not stay in the command
    // line.
    m_tela->EditComando->clear();
    m_grade->EscolheProduto(produtos, QString::fromUtf8(kMsgEscolhaProdutoNFCe5949));
    const QString escolhido = m_tela->EditComando->text().trimmed();
    m_tela->EditComando->clear();
    if (escolhido.isEmpty())
        return std::nullopt;
    // The text must be the idIdentificador of a listed product; any other text ends in nullopt,
    // which the caller treats as giving up.
    for (const TProdutoVenda &p : produtos)
        if (p.idIdentificador == escolhido.toInt())
            return p;
    return std::nullopt;
}

void TRegistroVendaTela::GeraNFCe5949(const QList<TNFCe_Decreto56670_22> &recibos)
{
    if (!m_tela || recibos.isEmpty() || TEmitente::UF.trimmed().toUpper() != QLatin1String("RS"))
        return;
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    // The search object is kept between calls, so its filters are set again on each one.
    if (!m_pesquisa)
        m_pesquisa = std::make_unique<TPesquisaProdutoPdv>(conexao);
    m_pesquisa->tiposItemOcultos = TiposItemOcultos(conexao);
    m_pesquisa->modoRestaurante = m_tela->Configuracoes.bBraskNovo;
    if (!MontaPesquisaProduto(*m_pesquisa, QStringLiteral("EditComando"), QStringLiteral("PESQ_NFCE5949"),
                              QString())) {
        shared::MostraMensagem(QString::fromUtf8(kMsgSemProdutoNFCe5949), platform::MessageKind::Information);
        return;
    }
    // The flag is cleared on every way out.
    struct Sinal
    {
        TRegistroVendaTela &r;
        ~Sinal()
        {
            // m_venda is tested because giving up at the product choice can end the method with no
            // sale created.
            r.m_tela->bNFCe_5949 = false;
            if (r.m_venda)
                r.m_venda->bNFCe_5949 = false;
        }
    } sinal{*this};
    // Set before the product choice and AbreCupom, so both run with the flag on.
    m_tela->bNFCe_5949 = true;
    const std::optional<TProdutoVenda> produto = escolheProdutoNFCe5949();
    if (!produto)
        return;
    AbreCupom();
    // AbreCupom returns nothing used here; the screen flag and the sale's state tell whether it
    // opened.
    if (!m_tela->bCupomAberto || !m_venda || !m_venda->aberta())
        return;
    m_venda->bNFCe_5949 = true;
    TClienteAberto &cliente = m_venda->gravacao().Aberta.cliente;
    cliente.idCliente = recibos.first().id_cliente;
    cliente.atacado = false;
    cliente.perfilDeRisco = QStringLiteral("N");
    // A reference to the live list, so its count grows as saiQuantidade adds items.
    const TItensVendaAberta &itens = m_venda->gravacao().Aberta.itens;
    int feitos = 0;
    for (const TNFCe_Decreto56670_22 &recibo : recibos) {
        ++feitos;
        // Each instalment is the product at the instalment's value.
        m_entrada->produto = *produto;
        m_entrada->produto.precoVenda = recibo.valor;
        m_entrada->comando.clear();
        m_entrada->rVendaPorValor = platform::Currency();
        m_entrada->bKit = false;
        m_entrada->ApesoInformado = false;
        saiQuantidade(platform::Currency(1));
        // The count shows whether the item went in. If the second receipt leaves quantidade() at 1
        // while feitos is 2, the whole sale is cancelled, not just that instalment.
        if (itens.quantidade() != feitos) {
            m_tela->CancelaVendaAtual(false);
            m_venda->FechaVenda();
            return;
        }
        // The count has just matched, so the last line is the one added for this receipt.
        MarcaItemNFCe5949(m_venda->gravacao().Aberta.itens.linhas.back(), recibo);
    }
    atualizaTela();
    m_tela->ButtonF3Click();
}

} // namespace tavil::pos
