#include "pos/sale/closing/sequence/sale_closing_amounts.h"

#include "platform/db/query.h"
#include "pos/sale/recording/nfce_gravacao.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;

namespace {

constexpr int kPlanoChequePre = 24;

bool linhaDeCartao(int forma)
{
    return forma == 0 || forma == 3 || forma == 4;
}

} // namespace

Currency AplicaJurosParcelamento(nfce::TfrmNFCeGravacao &g, Currency percentualPrazo, Currency percentualCartao)
{
    ClientDataSet &p = g.cdsPagamentos;
    Currency soma;
    for (int i = 0; i < p.recordCount(); ++i) {
        p.setRecNo(i + 1);
        const int forma = p.fieldByName(QStringLiteral("ID_FORMAPAG")).asInteger();
        const bool prazo = forma == 5 || p.fieldByName(QStringLiteral("DESCRICAO")).asString() == QLatin1String("Prazo");
        const Currency percentual = prazo ? percentualPrazo : linhaDeCartao(forma) ? percentualCartao : Currency();
        if (percentual == Currency() || p.fieldByName(QStringLiteral("ID_ADIANTAMENTO")).asInteger() > 0)
            continue;
        const Currency antes = p.fieldByName(QStringLiteral("VALOR")).asCurrency();
        const Currency depois = antes + antes * percentual / Currency(100);
        p.edit();
        p.fieldByName(QStringLiteral("VALOR")).setValue(QVariant::fromValue(depois));
        p.post();
        if (depois > antes)
            soma += depois - antes;
    }
    if (soma != Currency()) {
        ClientDataSet &n = g.cdsNota;
        n.edit();
        for (const char *campo : {"TOTAL_DESPESAS", "SUBTOTAL"})
            n.fieldByName(QLatin1String(campo)).setValue(QVariant::fromValue(n.fieldByName(QLatin1String(campo)).asCurrency() + soma));
        n.fieldByName(QStringLiteral("VLR_JUROS_PARCELAMENTO")).setValue(QVariant::fromValue(soma));
        n.post();
    }
    return soma;
}

Currency DefinePlanoPrazo(nfce::TfrmNFCeGravacao &g)
{
    int plano = kPlanoChequePre;
    if (g.Aberta.cheques.empty()) {
        if (g.Aberta.parcelas.prazo.empty())
            return Currency();
        plano = PlanoDasParcelas(g.Aberta.parcelas.prazo);
    }
    g.cdsNota.edit();
    g.cdsNota.fieldByName(QStringLiteral("ID_PARCELA")).setValue(plano);
    g.cdsNota.post();
    if (plano == kPlanoChequePre)
        return Currency();
    Query q(g.Connection(), QStringLiteral("select PERCENT_JUROS from TB_PARCELAMENTO where ID_PARCELA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(plano);
    q.open();
    return q.eof() ? Currency() : q.field(0).asCurrency();
}

} // namespace tavil::pos::fechamento
