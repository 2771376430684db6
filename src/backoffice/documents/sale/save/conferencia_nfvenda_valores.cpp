// The sale invoice's values settled before the save: the ST computation, the stock locations of the
// lines, the spreading of expenses and the interest of the instalment plan.
#include "backoffice/documents/sale/save/conferencia_nfvenda_apoio.h"

namespace tavil::backoffice::sale_save {

void btnCalculaSTClick(TDadosNFVenda &dados, Connection &conexao, bool mensagem)
{
    auto &itens = dados.cdsNFV_Item;
    itens.checkBrowseMode();
    if (itens.isEmpty()) {
        if (mensagem)
            shared::MostraMensagem(QStringLiteral("Nenhum item selecionado"),
                                   platform::MessageKind::Information);
        return;
    }
    bool ajustado = false;
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        if (texto(itens, "STATUSGRAVACAO") == QLatin1String("D"))
            continue;
        if (texto(itens, "CST").mid(1, 2) != QLatin1String("60") &&
            texto(itens, "CSOSN") != QLatin1String("500"))
            continue;
        shared::TST st;
        st.ID_IDENTIFICADOR = inteiro(itens, "ID_IDENTIFICADOR");
        st.QTD_ITEM = valor(itens, "QTD_ITEM");
        try {
            st.UltimaST(conexao);
        } catch (const platform::db::DbError &) {
            continue; // the purchase could not be read: the line keeps its values
        }
        itens.edit();
        itens.fieldByName(QStringLiteral("VLR_BC_ICMS_ST_DG")).setAsCurrency(st.VLR_BC_ICMS_ST_DG);
        itens.fieldByName(QStringLiteral("VLR_ICMS_ST_DG")).setAsCurrency(st.VLR_ICMS_ST_DG);
        itens.fieldByName(QStringLiteral("ALIQ_ST_DEST")).setAsCurrency(st.ALIQ_ST_DEST);
        itens.fieldByName(QStringLiteral("INFORMA_ST")).setAsString(QStringLiteral("S"));
        itens.post();
        ajustado = true;
    }
    itens.first();
    if (mensagem && ajustado)
        shared::MostraMensagem(QStringLiteral("Ajuste realizado com sucesso."),
                               platform::MessageKind::Information);
}

bool ConfereLocaisDosItens(TDadosNFVenda &dados, const TContextoGravacaoNFVenda &ctx)
{
    auto &itens = dados.cdsNFV_Item;
    std::vector<shared::TItemConferencia> conferir;
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        if (texto(itens, "STATUSGRAVACAO") == QLatin1String("D"))
            continue;
        conferir.push_back({inteiro(itens, "NUM_ITEM"), valor(itens, "QTD_ITEM"),
                            texto(itens, "CONTROLA_LOCAIS") == QLatin1String("S")});
    }
    static const shared::ListaProdutoLocal nenhum;
    return shared::ConfereQuantidadesLocais(ctx.prodLocaisDoc ? ctx.prodLocaisDoc->produtoLocais : nenhum,
                                            conferir);
}

void RateiaDespesasItens(TDadosNFVenda &dados)
{
    auto &itens = dados.cdsNFV_Item;
    if (valor(dados.CDSNFVENDA, "VLR_DESP") <= Currency())
        return;
    itens.checkBrowseMode();
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        itens.edit();
        itens.fieldByName(QStringLiteral("VLR_DESPESA")).setAsCurrency(Currency());
        itens.post();
    }
    itens.first();
}

Currency JurosDoFaturamento(const TDadosNFVenda &dados, const TContextoGravacaoNFVenda &ctx, Currency fatura)
{
    if (ctx.utilizacaoFormaPagamento != QLatin1String("M"))
        return ctx.percentJurosPlano > Currency()
                   ? shared::JurosParcelamento(fatura, ctx.percentJurosPlano.toDouble())
                   : Currency();
    const auto &j = dados.cdsJurosParcelamento;
    Currency soma;
    if (!j.active())
        return soma;
    const int kPerc = j.fieldByName(QStringLiteral("PERCENT_JUROS")).index();
    const int kValor = j.fieldByName(QStringLiteral("VALOR_PARC")).index();
    for (int i = 0; i < j.recordCount(); ++i)
        soma += shared::JurosParcelamento(j.valueAt(i, kValor).value<Currency>(),
                                          j.valueAt(i, kPerc).value<Currency>().toDouble());
    return soma;
}

void AcrescentaJurosParcelamento(TDadosNFVenda &dados, Connection &conexao,
                                 const TContextoGravacaoNFVenda &ctx)
{
    auto &cab = dados.CDSNFVENDA;
    cab.checkBrowseMode();
    // The interest of an earlier press comes out of the expenses and the total before it is computed again.
    const Currency anterior = dados.estado.jurosNoTotal;
    const Currency despesas = valor(cab, "VLR_DESP") - anterior;
    cab.edit();
    cab.fieldByName(QStringLiteral("VLR_JUROS_PARCELAMENTO")).setAsCurrency(Currency());
    cab.fieldByName(QStringLiteral("VLR_DESP")).setAsCurrency(despesas);
    cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(valor(cab, "VLR_TOTAL") - anterior);
    cab.post();
    const Currency jurosParc =
        ctx.utilizacaoFormaPagamento == QLatin1String("M") ? Currency::fromRaw(1000) : ctx.percentJurosPlano;
    const Currency juros = ctx.percentJurosPlano > Currency() || jurosParc > Currency()
                               ? backoffice::sale::SomaParcelas(dados, ctx.nParcelasPlano)
                               : Currency();
    if (juros > Currency())
        shared::MostraMensagem(
            QStringLiteral("Será adicionado o valor de %1 em \"Outras Despesas\" referente "
                           "aos juros de parcelamento.")
                .arg(shared::FormataMoeda(true, juros)),
            platform::MessageKind::Information);
    cab.edit();
    cab.fieldByName(QStringLiteral("VLR_JUROS_PARCELAMENTO")).setAsCurrency(juros);
    cab.fieldByName(QStringLiteral("VLR_DESP")).setAsCurrency(despesas + juros);
    cab.post();
    dados.estado.jurosNoTotal = juros;
    if (juros != Currency() || anterior != Currency())
        backoffice::sale::CalculaImpostos(dados, conexao);
}

} // namespace tavil::backoffice::sale_save
