#include "pos/sale_data/itens_venda_aberta.h"

#include <algorithm>

#include "shared/routines/parameters/document_routines.h"

namespace tavil::pos {

TItemVendaAberto TItemVendaAberto::DoProduto(const TProdutoVenda &produto, Currency quantidade,
                                             Currency unitario, const QString &descricao,
                                             const QString &medida)
{
    TItemVendaAberto novo;
    TItemVendaPdv &n = novo.item;
    n.idIdentificador = produto.idIdentificador;
    novo.idEstoque = produto.idEstoque;
    novo.idTipoItem = produto.idTipoItem;
    const QString codigo = produto.codigoBarras.trimmed().isEmpty() ? QString::number(produto.idIdentificador)
                                                                    : produto.codigoBarras.trimmed();
    novo.codigoBarras = (QString(14, u'0') + codigo).right(14);
    n.referencia = produto.referencia.left(18);
    n.quantidade = quantidade;
    n.unitario = unitario;
    n.custo = produto.custo;
    n.custoMedio = produto.custoMedio;
    n.unidade = produto.unidade.left(3);
    novo.cst = produto.cst.left(3);
    novo.descricao = descricao.left(40);
    novo.medidaCupom = medida;
    novo.descricaoCupom = descricao;
    return novo;
}

Currency TItemVendaAberto::TotalBruto() const
{
    return item.quantidade.multiplied(item.unitario, platform::RoundingMode::HalfAwayFromZero).rounded(2);
}

TItemVendaAberto *TItensVendaAberta::Item(int numero)
{
    const auto it = std::find_if(linhas.begin(), linhas.end(),
                                 [numero](const TItemVendaAberto &l) { return l.item.numero == numero; });
    return it == linhas.end() ? nullptr : &*it;
}

const TItemVendaAberto *TItensVendaAberta::Item(int numero) const
{
    return const_cast<TItensVendaAberta *>(this)->Item(numero);
}

int TItensVendaAberta::Posicao(int numero) const
{
    for (int i = 0; i < quantidade(); ++i)
        if (linhas[i].item.numero == numero)
            return i + 1;
    return 0;
}

TItemVendaAberto &TItensVendaAberta::Acrescenta(TItemVendaAberto item)
{
    const auto lugar =
        std::upper_bound(linhas.begin(), linhas.end(), item.item.numero,
                         [](int numero, const TItemVendaAberto &l) { return numero < l.item.numero; });
    return *linhas.insert(lugar, std::move(item));
}

bool TItensVendaAberta::Retira(int numero)
{
    return std::erase_if(linhas, [numero](const TItemVendaAberto &l) { return l.item.numero == numero; }) > 0;
}

void TItensVendaAberta::Cancela(TItemCanceladoAberto cancelado)
{
    Retira(cancelado.item.item.numero);
    cancelado.item.item.lotes.clear();
    cancelado.item.item.seriais.clear();
    cancelados.push_back(std::move(cancelado));
}

QList<int> TItensVendaAberta::Seriais() const
{
    QList<int> r;
    for (const TItemVendaAberto &l : linhas)
        r << l.item.seriais;
    return r;
}

Currency TItensVendaAberta::QuantidadeDoLote(int idLote) const
{
    Currency soma;
    for (const TItemVendaAberto &l : linhas)
        for (const TLoteItemVendaPdv &lote : l.item.lotes)
            if (lote.idLote == idLote)
                soma += lote.quantidade;
    return soma;
}

Currency TItensVendaAberta::QuantidadeDoProduto(int idIdentificador) const
{
    Currency soma;
    for (const TItemVendaAberto &l : linhas)
        if (l.item.idIdentificador == idIdentificador)
            soma += l.item.quantidade;
    return soma;
}

bool TItensVendaAberta::TemRemessa5949Beneficiada() const
{
    return std::any_of(linhas.begin(), linhas.end(), [](const TItemVendaAberto &l) {
        return shared::RemessaCFOP5949Beneficiada(l.item.cfop, l.codigoBeneficio,
                                                  l.item.idContaReceberRemessa);
    });
}

} // namespace tavil::pos
