/*
 * Turns the rows read for a conference into print-ready values: item lines, title, totals and the
 * delivery platform's payment block. The functions keep no state between calls and work only on
 * what they are given. Items, portions and additions are tied by the pair idItemPrev and
 * idItemPizza: LinhasConferencia copies it into each line, and AdicionaisDaLinha later finds a
 * line's additions by the same pair. Grouping therefore has to spare every item that something
 * else refers to.
 */
#include "pos/sale/imports/conference_data.h"

#include "platform/core/format.h"
#include "shared/routines/text/sale_texts.h"

namespace tavil::pos {

Currency TLinhaConferencia::unitario() const
{
    // Guards the division. Portion lines carry no quantity and so end here.
    if (qtd == Currency())
        return Currency();
    // Adding the discount back gives the price before it: total 18.00, discount 2.00 and quantity
    // 2 give 10.0000. On a grouped line the sums make this an average.
    return ((total + desconto) / qtd).rounded(4);
}

namespace {

// Passing 0 as idItemPizza asks about additions of the whole item, not of one of its portions.
bool TemAdicional(const std::vector<TAdicionalConferencia> &adicionais, int idItemPrev, int idItemPizza)
{
    for (const TAdicionalConferencia &a : adicionais)
        if (a.idItemPrev == idItemPrev && a.idItemPizza == idItemPizza)
            return true;
    return false;
}

} // namespace

std::vector<TLinhaConferencia> LinhasConferencia(const std::vector<TItemConferencia> &itens,
                                                 const std::vector<TPorcaoConferencia> &porcoes,
                                                 const std::vector<TAdicionalConferencia> &adicionais, bool agrupar,
                                                 bool imprimeCancelados)
{
    std::vector<TLinhaConferencia> r;
    // Runs parallel to r by index, which is why lines are added only through acrescenta, which
    // extends both.
    std::vector<bool> pizza; // per line: a pizza item's line, never joined
    const auto acrescenta = [&](TLinhaConferencia l) {
        // Numbered before cancelled lines are dropped, so the sequence can have gaps in the
        // filtered result.
        l.sequencia = int(r.size());
        r.push_back(l);
        pizza.push_back(false);
    };
    for (const TItemConferencia &i : itens) {
        std::vector<const TPorcaoConferencia *> dele;
        for (const TPorcaoConferencia &p : porcoes)
            if (p.idItemPrev == i.idItemPrev)
                dele.push_back(&p);
        const bool adicional = TemAdicional(adicionais, i.idItemPrev, 0);
        // An item with portions or additions needs a line with its own idItemPrev, or they would
        // no longer be found under it.
        if (agrupar && dele.empty() && !adicional) {
            bool juntou = false;
            for (std::size_t k = 0; k < r.size(); ++k) {
                TLinhaConferencia &l = r[k];
                // The scan takes the first line that fits; the idItemPizza test keeps items from
                // being added to a portion line. The joined line keeps the ids, measure and PAF
                // description of the first item: 2 for 20.00 and then 1 for 10.00 become 3 for
                // 30.00.
                if (!pizza[k] && l.idItemPizza == 0 && !l.temAdicional && l.descricao == i.descricao &&
                    l.cancelado == i.cancelado) {
                    l.qtd += i.qtd;
                    l.total += i.total;
                    l.desconto += i.desconto;
                    juntou = true;
                    break;
                }
            }
            if (juntou)
                continue;
        }
        TLinhaConferencia l;
        l.idItemPrev = i.idItemPrev;
        l.descricao = i.descricao;
        l.descricaoPaf = i.descricaoPaf;
        l.medida = i.medida;
        l.qtd = i.qtd;
        l.total = i.total;
        l.desconto = i.desconto;
        l.cancelado = i.cancelado;
        l.temAdicional = adicional;
        acrescenta(l);
        // Must follow acrescenta, which has just pushed false for this line.
        pizza.back() = !dele.empty(); // stands alone so its portions stay under it
        for (const TPorcaoConferencia *p : dele) {
            TLinhaConferencia porcao;
            porcao.idItemPrev = i.idItemPrev;
            porcao.idItemPizza = p->idItemPizza;
            porcao.descricao = QStringLiteral("* ") + p->porcao.trimmed() + QLatin1Char(' ') + p->item;
            // A portion takes its item's cancel flag, so the filter below keeps or drops both
            // together.
            porcao.cancelado = i.cancelado;
            porcao.temAdicional = TemAdicional(adicionais, i.idItemPrev, p->idItemPizza);
            acrescenta(porcao);
        }
    }
    // Filtering after grouping leaves the sums right, because cancelled and valid items never
    // share a line.
    if (!imprimeCancelados) {
        std::vector<TLinhaConferencia> f;
        for (const TLinhaConferencia &l : r)
            if (!l.cancelado)
                f.push_back(l);
        return f;
    }
    return r;
}

std::vector<TAdicionalConferencia> AdicionaisDaLinha(const std::vector<TAdicionalConferencia> &adicionais,
                                                     const TLinhaConferencia &linha)
{
    std::vector<TAdicionalConferencia> r;
    for (const TAdicionalConferencia &a : adicionais)
        if (a.idItemPrev == linha.idItemPrev && a.idItemPizza == linha.idItemPizza)
            r.push_back(a);
    return r;
}

QString TituloConferencia(const QString &tipo, const QString &descCartao, int idPreVenda, bool sc)
{
    QString palavra;
    // Any other type leaves the word empty, and the title then shows descCartao after the dash.
    if (tipo == QLatin1String("C"))
        palavra = shared::TituloContaCliente(QString(), QStringLiteral("Comanda"), sc);
    else if (tipo == QLatin1String("M"))
        palavra = QStringLiteral("Mesa");
    else if (tipo == QLatin1String("P"))
        palavra = shared::TituloContaCliente(QString(), QStringLiteral("Pedido"), sc);
    return QStringLiteral("Conferência de ") + palavra + QStringLiteral(" - ") +
           (tipo == QLatin1String("P") ? QString::number(idPreVenda) : descCartao);
}

TResumoConferencia ResumoConferencia(const TDocumentoConferencia &d, bool sc)
{
    TResumoConferencia r;
    r.numMesa = d.descCartao;
    r.atendente = d.vendedor;
    r.couvert = d.txCover;
    r.totalItens = d.vlrBruto;
    r.subtotal = d.totalComAdicionais;
    r.taxaServico = d.txServico;
    r.adicional = d.acrescimos;
    r.desconto = d.desconto;
    r.adiantamento = d.adiantamento;
    // Only the advance is subtracted here; the fees and the discount are copied to be shown on
    // lines of their own.
    r.totalPagar = r.subtotal - r.adiantamento;
    if (d.tipo == QLatin1String("M")) {
        // At least one occupant keeps the division valid when the count is missing. 100.00 among 3
        // gives 33.33 each; a total of zero or less gives 0.
        r.ocupantes = qMax(1, d.numPessoas);
        r.valorOcupantes = r.totalPagar > Currency() ? (r.totalPagar / Currency(r.ocupantes)).rounded(2) : Currency();
    }
    r.naoFiscal1 = QStringLiteral("NÃO É DOCUMENTO FISCAL");
    r.naoFiscal2 = QStringLiteral("**AGUARDE A EMISSÃO DO %1 FISCAL**")
                       .arg(sc ? QStringLiteral("CUPOM") : QStringLiteral("DOCUMENTO"));
    r.tipoTaxa = d.tipo == QLatin1String("P") ? QStringLiteral("Entrega") : QStringLiteral("Serviço");
    return r;
}

TIfoodConferencia IfoodConferencia(const std::vector<TPagamentoIfoodLido> &linhas)
{
    TIfoodConferencia r;
    if (linhas.empty())
        return r;
    r.titulo = QStringLiteral("Pedido Ifood:");
    // The first row speaks for the whole order: when it is paid, no payment is listed.
    if (linhas.front().pedidoPago) {
        r.mensagem = QStringLiteral("Pago on-line - NÃO COBRAR");
        return r;
    }
    r.mensagem = QStringLiteral("Cobrar na entrega R$: ") + platform::FormatFloat(QStringLiteral("0.00"), linhas.front().valor);
    for (const TPagamentoIfoodLido &l : linhas) {
        TPagamentoIfoodConferencia p;
        // Case and outer blanks don't matter, so " dinheiro " is cash; every other description
        // counts as a card.
        const bool dinheiro = l.descricao.trimmed().toUpper() == QLatin1String("DINHEIRO");
        p.tipoPagamento = dinheiro ? QStringLiteral("Dinheiro") : QStringLiteral("Cartão");
        p.bandeira = l.descricao;
        p.valor = l.valor;
        // Filled only when more than the value is given: 50.00 for 42.00 leaves 8.00 of change.
        // With exactly 42.00 both stay 0, and the amount given is not printed.
        if (l.valorPago - l.valor > Currency()) {
            p.valorPago = l.valorPago;
            p.troco = l.valorPago - l.valor;
        }
        p.imprimeBandeira = !dinheiro;
        p.imprimeValorPago = p.valorPago > Currency();
        r.pagamentos.push_back(p);
    }
    return r;
}

} // namespace tavil::pos
