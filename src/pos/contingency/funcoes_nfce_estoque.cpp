#include "pos/contingency/funcoes_nfce.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <QMap>

#include "platform/db/transaction.h"
#include "pos/sale_data/le_venda.h"
#include "shared/routines/business/contingency_stock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"

namespace tavil::pos {

using platform::Currency;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

std::mutex g_bipe;
TBipe &bipe()
{
    static TBipe b;
    return b;
}

QString numero2(const Currency &v)
{
    return QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

void DefineBipe(TBipe b)
{
    std::lock_guard l(g_bipe);
    bipe() = std::move(b);
}

void Bipa(int hertz, int milissegundos)
{
    TBipe b;
    {
        std::lock_guard l(g_bipe);
        b = bipe();
    }
    // Without an installed sound (a station without a speaker) the beep is silent.
    if (b)
        b(hertz, milissegundos);
}

Currency TFuncoesNFCe::Qtde_Contingencia(platform::db::Connection &c, int iid_identificador)
{
    Currency soma;
    if (iid_identificador <= 0)
        return soma;
    for (const shared::TMovimentoContingencia &l : shared::MovimentacaoContingencia(c, iid_identificador))
        soma += l.qtdItem;
    return soma;
}

bool TFuncoesNFCe::ValidarEstoqueItens(platform::db::Connection &c, int iid_nfvenda,
                                       const QString &sMsgInicial, QString *falta, bool avisa)
{
    if (shared::NotaConvertidaDeCupom(c, iid_nfvenda))
        return true;
    Transaction t(c, TransactionOptions::readOnlyCommitted());
    const std::optional<TDadosVendaPdv> venda = LeVenda(t, iid_nfvenda);
    // The items in the order they were recorded, with their product's stock and description.
    std::vector<const TItemVendaPdv *> gravados;
    for (const TItemVendaPdv &i : venda ? venda->itens : std::vector<TItemVendaPdv>())
        gravados.push_back(&i);
    std::stable_sort(gravados.begin(), gravados.end(),
                     [](const TItemVendaPdv *a, const TItemVendaPdv *b) { return a->id < b->id; });
    struct Item
    {
        int produto;
        Currency qtd, atual;
        QString descricao;
    };
    std::vector<Item> itens;
    QMap<int, Currency> porProduto;
    for (const TItemVendaPdv *i : gravados) {
        Item it{i->idIdentificador, i->quantidade, i->fiscal.estoqueAtual, i->fiscal.produto};
        porProduto[it.produto] = porProduto.value(it.produto) + it.qtd;
        itens.push_back(it);
    }
    for (const Item &it : itens) {
        const Currency vendido = porProduto.value(it.produto);
        if (vendido <= it.atual)
            continue;
        QString m = sMsgInicial.isEmpty() ? QString() : sMsgInicial + QStringLiteral("\r\n\r\n");
        m += QStringLiteral("Quantidade insuficiente em estoque.\r\n\r\nItem: ") +
             QString::number(it.produto) + QStringLiteral(" - ") + it.descricao +
             QStringLiteral("\r\nQuantidade em estoque: ") + numero2(it.atual) +
             QStringLiteral("\r\nQuantidade comercializada: ") + numero2(vendido);
        if (falta)
            *falta = m;
        if (avisa) {
            Bipa(500, 300);
            Bipa(700, 200);
            Bipa(500, 300);
            shared::MostraMensagem(m, platform::MessageKind::Information);
        }
        return false;
    }
    return true;
}

} // namespace tavil::pos
