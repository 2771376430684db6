#include "pos/contingency/funcoes_nfce.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <QMap>

#include "platform/core/format.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/le_venda.h"
#include "shared/routines/business/composition_records.h"
#include "shared/routines/business/contingency_stock.h"
#include "shared/routines/business/parameter_rows.h"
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

// A quantity as the refusal shows it: two decimals, thousands grouped ("1.234,50").
QString numero2(const Currency &v)
{
    return platform::FormatFloat(QStringLiteral("###,##0.00"), v).trimmed();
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
                                       const QString &sMsgInicial, QString *falta, bool avisa,
                                       const TProduzComposicao &produz)
{
    if (shared::NotaConvertidaDeCupom(c, iid_nfvenda))
        return true;
    Transaction t(c, TransactionOptions::readOnlyCommitted());
    const std::optional<TDadosVendaPdv> venda = LeVenda(t, iid_nfvenda);
    const int casasQtde = platform::StrToIntDef(
        shared::LeParametroTransacao(c, t, QStringLiteral("CASAS_DEC_QTDE")).trimmed(), 2);
    t.commit();
    // The items in the order they were recorded, with their product's stock and description.
    const std::vector<TItemVendaPdv> itens = venda ? venda->itens : std::vector<TItemVendaPdv>();
    std::vector<const TItemVendaPdv *> gravados;
    for (const TItemVendaPdv &i : itens)
        gravados.push_back(&i);
    std::stable_sort(gravados.begin(), gravados.end(),
                     [](const TItemVendaPdv *a, const TItemVendaPdv *b) { return a->id < b->id; });
    // A sale that begins with a CFOP 5949 shipment of the benefit tied to an NFC-e receivable moves no stock
    // of its own.
    if (!gravados.empty() &&
        shared::RemessaCFOP5949Beneficiada(gravados.front()->fiscal.cfop.trimmed(),
                                           gravados.front()->fiscal.codigoBeneficio.trimmed(),
                                           gravados.front()->idContaReceberRemessa))
        return true;
    for (const TItemVendaPdv *i : gravados) {
        const int produto = i->idIdentificador;
        // The item's quantity at the quantity decimals, with the other items of the same product.
        const Currency proprio = i->quantidade.rounded(std::clamp(casasQtde, 0, 4));
        Currency outros, comercializado;
        for (const TItemVendaPdv *o : gravados)
            if (o->idIdentificador == produto) {
                comercializado += o->quantidade;
                if (o != i)
                    outros += o->quantidade;
            }
        const Currency atual = i->fiscal.estoqueAtual;
        if (proprio + outros <= atual)
            continue;
        // The station produces compositions on its own: the item's quantity beyond the stock is produced.
        if (produz && produz(produto, proprio - atual))
            continue;
        // Composed products taken apart make up the shortage.
        const shared::TQtd_Desmontar desmontar =
            shared::tFuncoesComposicao::Qtd_Desmontar_Percentual(produto, &c);
        if (proprio + outros <= atual + desmontar.Qtde)
            continue;
        QString m = sMsgInicial.isEmpty() ? QString() : sMsgInicial + QStringLiteral("\r\n\r\n");
        m += QStringLiteral("Quantidade insuficiente em estoque.\r\n\r\nItem: ") + QString::number(produto) +
             QStringLiteral(" - ") + i->fiscal.produto + QStringLiteral("\r\nQuantidade em estoque: ") +
             numero2(atual) + QStringLiteral("\r\n");
        if (desmontar.Qtde != Currency())
            m += QStringLiteral("Quantidade Desmontar: ") + numero2(desmontar.Qtde) + QStringLiteral("\r\n");
        m += QStringLiteral("Quantidade comercializada: ") + numero2(comercializado);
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
