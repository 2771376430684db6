/*
 * Applies promotion discounts and wholesale prices to the items of the open sale and takes a
 * promotion back from an item. The promotion side lets the engine mark the units it used and then
 * hands their discounts out to the items. The wholesale side sums quantities by product or stock
 * entry, changes the unit price of the items that qualify and corrects the subtotal by the
 * difference. Both work directly on gravacao.Aberta, its item lines and its header.
 */
#include "pos/sale/promotions/closing_prices.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/itens_venda_aberta.h"
#include "shared/routines/prices/wholesale_rules.h"

namespace tavil::pos::promocoes {

using shared::TFunc_PrcAtacado;

namespace {

// An imported order, service order or pre-sale (its id not 0).
bool DocumentoImportado(const TGravacaoVenda &g)
{
    const auto temId = [](const auto &documentos) {
        return std::any_of(documentos.begin(), documentos.end(), [](const auto &d) { return d.id != 0; });
    };
    const TDocumentosImportadosVenda &importados = g.Aberta.importados;
    return temId(importados.pedidos) || temId(importados.ordensServico) || temId(importados.preVendas);
}

// Closes the wait message when the scope ends, whatever way it ends.
class TAguardeAberto
{
public:
    explicit TAguardeAberto(const std::function<void(bool)> &aguarde) : m_aguarde(aguarde)
    {
        if (m_aguarde)
            m_aguarde(true);
    }
    ~TAguardeAberto()
    {
        if (m_aguarde)
            m_aguarde(false);
    }
    // A copy would close the message a second time when destroyed.
    TAguardeAberto(const TAguardeAberto &) = delete;
    TAguardeAberto &operator=(const TAguardeAberto &) = delete;

private:
    // A reference, not a copy: the function passed in must outlive this object.
    const std::function<void(bool)> &m_aguarde;
};

// One product or stock entry of the sale: its minimum wholesale quantity, its wholesale price and
// the quantity summed over its items.
struct TGrupoAtacado
{
    qint64 id = 0;
    Currency qtdAtacado, prcAtacado, qtdSomada;
};

} // namespace

// Each engine line marked as used is one unit. With two items of the same code, quantities 2 and 1
// and nothing used yet, three used lines of 1.50 give the first item 3.00 and the second 1.50.
void DistribuiDescontosPromocao(const TMotorPromocoes &motor, TItensVendaAberta &produtos)
{
    const int n = produtos.quantidade();
    struct TItem
    {
        QString codigo;
        Currency qtd, usados, desconto;
        int codigoPromo = 0;
        bool mudou = false;
    };
    std::vector<TItem> itens(n);
    for (int i = 0; i < n; ++i) {
        const TItemVendaPdv &p = produtos.linhas[i];
        itens[i].codigo = Codigo14(p.aberto.codigoBarras);
        itens[i].qtd = p.quantidade;
        // Starts from the units already in promotion, so an item of 3 with 1 used can take two
        // more.
        itens[i].usados = Currency::fromDouble(p.aberto.quantidadePromocao);
        itens[i].codigoPromo = p.codigoPromocao;
    }
    std::vector<const TLinhaVerificaPromo *> usadas;
    for (const TLinhaVerificaPromo &l : motor.linhas())
        if (l.usadoPromo == 1)
            usadas.push_back(&l);
    // The stable sort keeps the engine's order among lines of one bar code, and so the order in
    // which their discounts are handed out.
    std::stable_sort(usadas.begin(), usadas.end(), [](const TLinhaVerificaPromo *a, const TLinhaVerificaPromo *b) {
        return a->codBarra < b->codBarra;
    });
    for (const TLinhaVerificaPromo *l : usadas) {
        // The first item in sale order with room takes the unit. An item of 0.5 with nothing used
        // also has room and takes a whole one.
        const auto it = std::find_if(itens.begin(), itens.end(), [l](const TItem &i) {
            return i.qtd > i.usados && i.codigo == l->codBarra;
        });
        if (it == itens.end())
            continue; // a unit without an item to take it is dropped
        it->desconto = std::max(it->desconto + l->vlrDesconto, Currency());
        it->usados += Currency(1);
        // When units of several promotions fall on one item, the last one handed out gives it its
        // code.
        it->codigoPromo = l->codigoPromo;
        it->mudou = true;
    }
    for (int i = 0; i < n; ++i) {
        TItemVendaPdv &p = produtos.linhas[i];
        // Written for every item, so one that took no unit gets a zero discount here but keeps its
        // promotion quantity and code.
        p.descontoPromocao = itens[i].desconto;
        if (itens[i].mudou) {
            p.aberto.quantidadePromocao = itens[i].usados.toDouble();
            p.codigoPromocao = itens[i].codigoPromo;
        }
    }
}

// The order matters: the recalculation must find the discounts already on the items, and the
// header total is written last, so it replaces anything the callback puts there. That total comes
// from the engine, not from a sum of the items.
void AplicaPromocoes(TMotorPromocoes &motor, TGravacaoVenda &gravacao,
                     const std::function<void()> &recalculaComPromocoes)
{
    motor.CarregaPromocoes(gravacao.Connection());
    motor.VerificaPromocoes();
    DistribuiDescontosPromocao(motor, gravacao.Aberta.itens);
    if (recalculaComPromocoes)
        recalculaComPromocoes();
    gravacao.Aberta.cabecalho.descontoPromocoes = motor.DescontoPromocoes().toDouble();
}

void AplicaPrecoAtacado(TGravacaoVenda &gravacao, const QString &campoGrade,
                        const std::function<void(bool mostra)> &aguarde)
{
    TCabecalhoVendaAberta &nota = gravacao.Aberta.cabecalho;
    // Cleared before the test for imported documents, so those sales end with no wholesale
    // discount.
    nota.descontoAtacado = Currency();
    if (DocumentoImportado(gravacao))
        return;
    // Opened only once there is work to do; its destructor also closes the message when the
    // exception below is thrown.
    const TAguardeAberto espera(aguarde);
    std::vector<TItemVendaPdv> &itens = gravacao.Aberta.itens.linhas;
    // The items are grouped by product or by stock entry; no other grouping exists.
    const QString campo = campoGrade.isEmpty() ? QStringLiteral("ID_IDENTIF") : campoGrade;
    if (!itens.empty() && campo != QLatin1String("ID_IDENTIF") && campo != QLatin1String("ID_ESTOQUE"))
        throw std::invalid_argument("AplicaPrecoAtacado: " + campo.toStdString());
    const bool porEstoque = campo == QLatin1String("ID_ESTOQUE");
    const auto chave = [porEstoque](const TItemVendaPdv &p) {
        return qint64(porEstoque ? p.aberto.idEstoque : p.idIdentificador);
    };
    std::vector<TGrupoAtacado> grupos;
    for (const TItemVendaPdv &p : itens) {
        const qint64 id = chave(p);
        auto g = std::find_if(grupos.begin(), grupos.end(), [id](const TGrupoAtacado &x) { return x.id == id; });
        if (g == grupos.end()) {
            grupos.push_back({id, p.aberto.quantidadeMinimaAtacado, p.aberto.precoAtacado, p.quantidade});
        } else {
            // The quantities add up, while the minimum and the price are those of the last item of
            // the group. Items of 4 and 8 units with a minimum of 10 reach it together with 12.
            g->qtdSomada += p.quantidade;
            g->qtdAtacado = p.aberto.quantidadeMinimaAtacado;
            g->prcAtacado = p.aberto.precoAtacado;
        }
    }
    const bool clienteAtacado = gravacao.Aberta.cliente.atacado;
    for (const TGrupoAtacado &g : grupos) {
        if (g.prcAtacado <= Currency())
            continue;
        // A wholesale customer needs no minimum; for others it must be above zero and reached by
        // the whole group.
        if (!clienteAtacado && (g.qtdAtacado <= Currency() || g.qtdSomada < g.qtdAtacado))
            continue;
        Currency contada;
        for (TItemVendaPdv &p : itens) {
            if (chave(p) != g.id)
                continue;
            const Currency qtd = p.quantidade;
            Currency aplicar =
                TFunc_PrcAtacado::Qtd_Aplicar(p.tipoPrecoAtacado, contada, qtd, g.qtdSomada, g.qtdAtacado);
            if (clienteAtacado)
                aplicar = qtd;
            if (aplicar <= Currency())
                continue;
            const Currency unit = p.unitario;
            const Currency desc = p.descontoItem;
            const Currency novo = TFunc_PrcAtacado::Calcula_PrcAtacado_Aplicar(aplicar, qtd, unit, g.prcAtacado);
            p.quantidadeAtacado = aplicar;
            // The new price must not cost more than the current price less the item's discount.
            // For 10 units at 5.00 with 8.00 off, the limit is 42.00: a price of 4.00 (40.00) is
            // taken, one of 4.50 (45.00) leaves price and discount as they are.
            if (qtd * novo <= qtd * unit - desc) {
                // Saved before the next two assignments overwrite them.
                p.aberto.precoOriginal = unit;
                p.aberto.descontoOriginal = desc;
                p.unitario = novo;
                p.descontoItem = Currency();
                const Currency antes = nota.subtotal;
                // Swaps the item's old net value for the new one, each product rounded to cents.
                // With a subtotal of 100.00 and the figures above: 100.00 - 42.00 + 40.00 = 98.00,
                // and 2.00 goes to descontoAtacado.
                const Currency depois = antes - ((qtd * unit).rounded(2) - desc) + (qtd * novo).rounded(2);
                nota.subtotal = depois;
                nota.descontoAtacado += antes - depois;
            }
        }
    }
}

std::optional<Currency> EstornaPromocaoItem(TMotorPromocoes &motor, TItemVendaPdv &produto)
{
    const TMotorPromocoes::TEstorno e = motor.EstornaPromocaoItem(produto.numero);
    if (e.consumido) {
        produto.descontoItem = Currency();
        produto.codigoPromocao = 0;
    }
    // A discount is returned only when the engine consumed nothing for this item, since the block
    // above zeroes it otherwise. The discount stays on the item in that case.
    if (!e.primeiraConsumida && produto.descontoItem > Currency())
        return produto.descontoItem;
    return std::nullopt;
}

} // namespace tavil::pos::promocoes
