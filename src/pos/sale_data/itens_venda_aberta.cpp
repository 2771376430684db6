/*
 * Builds sale items from products and keeps the open sale's list of them. Items are found, placed
 * and removed by `numero`, and `linhas` stays in ascending order of it because insertion goes
 * through Acrescenta. Cancelling moves an item out of `linhas`, so the totals and the serial list,
 * which walk `linhas` alone, stop counting it at once.
 */
#include "pos/sale_data/itens_venda_aberta.h"

#include <algorithm>

#include "shared/routines/parameters/document_routines.h"

namespace tavil::pos {

TItemVendaPdv ItemDoProduto(const TProdutoVenda &produto, Currency quantidade, Currency unitario,
                            const QString &descricao, const QString &medida)
{
    // `numero` is not assigned here; the caller has to set it before Acrescenta, which places the
    // item by it.
    TItemVendaPdv n;
    n.idIdentificador = produto.idIdentificador;
    n.aberto.idEstoque = produto.idEstoque;
    n.aberto.idTipoItem = produto.idTipoItem;
    const QString codigo = produto.codigoBarras.trimmed().isEmpty() ? QString::number(produto.idIdentificador)
                                                                    : produto.codigoBarras.trimmed();
    // Padding first and cutting from the right fixes the length: "789" becomes "00000000000789",
    // while a code longer than 14 characters loses its leading ones.
    n.aberto.codigoBarras = (QString(14, u'0') + codigo).right(14);
    n.referencia = produto.referencia.left(18);
    n.quantidade = quantidade;
    n.unitario = unitario;
    n.custo = produto.custo;
    n.custoMedio = produto.custoMedio;
    n.unidade = produto.unidade.left(3);
    n.aberto.cst = produto.cst.left(3);
    n.aberto.descricao = descricao.left(40);
    n.aberto.medidaCupom = medida;
    // The receipt text keeps the full description, unlike `aberto.descricao`, which stops at 40
    // characters.
    n.aberto.descricaoCupom = descricao;
    return n;
}

TItemVendaPdv *TItensVendaAberta::Item(int numero)
{
    const auto it = std::find_if(linhas.begin(), linhas.end(),
                                 [numero](const TItemVendaPdv &l) { return l.numero == numero; });
    // The pointer goes into the vector, so an insertion or removal in `linhas` can leave it
    // dangling.
    return it == linhas.end() ? nullptr : &*it;
}

const TItemVendaPdv *TItensVendaAberta::Item(int numero) const
{
    // The non-const overload only searches, so nothing is modified through the cast, and the
    // result becomes const again on return.
    return const_cast<TItensVendaAberta *>(this)->Item(numero);
}

int TItensVendaAberta::Posicao(int numero) const
{
    for (int i = 0; i < quantidade(); ++i)
        if (linhas[i].numero == numero)
            return i + 1;
    return 0;
}

TItemVendaPdv &TItensVendaAberta::Acrescenta(TItemVendaPdv item)
{
    // The binary search relies on `linhas` being sorted already. With 1, 2 and 4 present, 3 goes
    // before 4, and a second 2 would go right after the first.
    const auto lugar = std::upper_bound(linhas.begin(), linhas.end(), item.numero,
                                        [](int numero, const TItemVendaPdv &l) { return numero < l.numero; });
    return *linhas.insert(lugar, std::move(item));
}

bool TItensVendaAberta::Retira(int numero)
{
    return std::erase_if(linhas, [numero](const TItemVendaPdv &l) { return l.numero == numero; }) > 0;
}

void TItensVendaAberta::Cancela(TItemCanceladoAberto cancelado)
{
    // `cancelado` is the function's own value, so removing the line cannot disturb it. A number
    // not found in `linhas` is still recorded as cancelled.
    Retira(cancelado.item.numero);
    cancelado.item.lotes.clear();
    cancelado.item.seriais.clear();
    cancelados.push_back(std::move(cancelado));
}

QList<int> TItensVendaAberta::Seriais() const
{
    QList<int> r;
    for (const TItemVendaPdv &l : linhas)
        r << l.seriais;
    return r;
}

Currency TItensVendaAberta::QuantidadeDoLote(int idLote) const
{
    Currency soma;
    for (const TItemVendaPdv &l : linhas)
        for (const TLoteItemVendaPdv &lote : l.lotes)
            if (lote.idLote == idLote)
                soma += lote.quantidade;
    return soma;
}

Currency TItensVendaAberta::QuantidadeDoProduto(int idIdentificador) const
{
    Currency soma;
    for (const TItemVendaPdv &l : linhas)
        if (l.idIdentificador == idIdentificador)
            soma += l.quantidade;
    return soma;
}

bool TItensVendaAberta::TemRemessa5949Beneficiada() const
{
    return std::any_of(linhas.begin(), linhas.end(), [](const TItemVendaPdv &l) {
        return shared::RemessaCFOP5949Beneficiada(l.cfop, l.aberto.codigoBeneficio, l.idContaReceberRemessa);
    });
}

} // namespace tavil::pos
