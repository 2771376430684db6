/*
 * Adjusts the open sale's amounts in g.Aberta ahead of the recording. One function settles which
 * instalment plan the header carries and returns that plan's interest percent; the other raises
 * the payment rows by the percents it is given and carries the total increase into the header. The
 * raised values replace the entered ones, so a second run over the same rows would charge interest
 * on interest.
 */
#include "pos/sale/closing/sequence/sale_closing_amounts.h"

#include "platform/db/query.h"
#include "pos/sale/recording/gravacao_venda.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::db::Query;

namespace {

constexpr int kPlanoChequePre = 24;

bool linhaDeCartao(int forma)
{
    return forma == 0 || forma == 3 || forma == 4;
}

} // namespace

Currency AplicaJurosParcelamento(TGravacaoVenda &g, Currency percentualPrazo, Currency percentualCartao)
{
    Currency soma;
    for (TPagamentoAberto &p : g.Aberta.pagamentos) {
        const int forma = p.idForma;
        const bool prazo = forma == 5 || p.descricao == QLatin1String("Prazo");
        // The term test comes first, so a row described as "Prazo" takes the term percent even
        // when its form is a card one.
        const Currency percentual = prazo ? percentualPrazo : linhaDeCartao(forma) ? percentualCartao : Currency();
        if (percentual == Currency() || p.idAdiantamento > 0)
            continue;
        const Currency antes = p.valor;
        // For example, 200.00 at 2.5 percent becomes 205.00 and adds 5.00 to the sum.
        const Currency depois = antes + antes * percentual / Currency(100);
        p.valor = depois;
        if (depois > antes)
            soma += depois - antes;
    }
    if (soma != Currency()) {
        TCabecalhoVendaAberta &n = g.Aberta.cabecalho;
        n.despesas += soma;
        n.subtotal += soma;
        n.jurosParcelamento = soma;
    }
    return soma;
}

Currency DefinePlanoPrazo(TGravacaoVenda &g)
{
    int plano = kPlanoChequePre;
    if (g.Aberta.cheques.empty()) {
        if (g.Aberta.parcelas.prazo.empty())
            return Currency();
        plano = PlanoDasParcelas(g.Aberta.parcelas.prazo);
    }
    g.Aberta.cabecalho.idParcelamento = plano;
    // Plan 24 can also come from the instalments; it too returns zero without a query.
    if (plano == kPlanoChequePre)
        return Currency();
    Query q(g.Connection(), QStringLiteral("select PERCENT_JUROS from TB_PARCELAMENTO where ID_PARCELA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(plano);
    q.open();
    return q.eof() ? Currency() : q.field(0).asCurrency();
}

} // namespace tavil::pos::fechamento
