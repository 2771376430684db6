/*
 * Applies the amounts typed in the purchase header: stores them, spreads freight, expenses and
 * discount over the items, cuts a value at the ceiling and turns negatives into 0. RateioDoCampo
 * picks the descriptor of a field, and RateiaValorDigitado uses it to ask, write and spread.
 * Header writes made here go through Grava, which leaves the record in edit and posts nothing.
 */
#include "backoffice/documents/purchase/rules/totais_nfcompra.h"

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "platform/dataset/field.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::backoffice::purchase {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;

namespace {

QString Pergunta(const char *rotulo)
{
    return QStringLiteral("O valor de ") + QString::fromUtf8(rotulo) +
           QStringLiteral(" informado será rateado entre os itens da nota.\rDeseja prosseguir?");
}

void Grava(ClientDataSet &h, const QString &campo, Currency valor)
{
    // Edit is opened only from browse; in an insert or edit already under way the value joins the
    // pending changes.
    if (h.state() == DataSetState::Browse)
        h.edit();
    h.fieldByName(campo).setValue(QVariant::fromValue(valor));
}

Currency Valor(const ClientDataSet &h, const QString &campo)
{
    const auto &f = h.fieldByName(campo);
    return f.isNull() ? Currency() : f.asCurrency();
}

} // namespace

const TRateioCabecalho &RateioFrete()
{
    static const TRateioCabecalho r{QStringLiteral("VLR_FRETE"), QStringLiteral("VLR_FRETE"),
                                    QStringLiteral("Frete"), Pergunta("frete")};
    return r;
}

const TRateioCabecalho &RateioDespesas()
{
    static const TRateioCabecalho r{QStringLiteral("VLR_DESP"), QStringLiteral("VLR_DESPESA"),
                                    QStringLiteral("Outras Despesas"), Pergunta("outras despesas")};
    return r;
}

const TRateioCabecalho &RateioDesconto()
{
    static const TRateioCabecalho r{QStringLiteral("VLR_DESC"), QStringLiteral("VLR_DESC"),
                                    QStringLiteral("Desconto"), Pergunta("desconto")};
    return r;
}

const TRateioCabecalho *RateioDoCampo(const QString &campoCabecalho)
{
    // The descriptors are static, so the pointer stays valid and is not the caller's to delete.
    // "VLR_DESP" gives the expenses, whose item field is VLR_DESPESA; "VLR_SEGURO" gives null.
    for (const TRateioCabecalho *r : {&RateioFrete(), &RateioDespesas(), &RateioDesconto()})
        if (r->campoCabecalho == campoCabecalho)
            return r;
    return nullptr;
}

bool RateiaValorDigitado(TDadosNFCompra &dados, const TRateioCabecalho &rateio, Currency valor)
{
    ClientDataSet &h = dados.CDSNFCOMPRA();
    const Currency atual = Valor(h, rateio.campoCabecalho);
    // Asks only when one non-zero amount replaces another: 100 over 150 asks, while 0 over 150,
    // 100 over 0 or 150 over 150 goes straight on.
    if (valor != atual && !atual.isZero() && !valor.isZero() &&
        shared::CaixaMensagem(rateio.pergunta, rateio.rotulo, platform::MbYesNo | platform::MbIconQuestion) !=
            platform::AnswerYes)
        return false;
    // The header is written first because the spreading receives the header and a field name, not
    // the typed value.
    Grava(h, rateio.campoCabecalho, valor);
    if (dados.cdsNFC_Item.active())
        shared::RateiaValorNosItens(h, dados.cdsNFC_Item, rateio.campoCabecalho, rateio.campoItem,
                                    rateio.rotulo);
    return true;
}

Currency SaiValorCabecalho(TDadosNFCompra &dados, const QString &campo, bool limita)
{
    ClientDataSet &h = dados.CDSNFCOMPRA();
    if (h.fieldByName(campo).isNull())
        Grava(h, campo, Currency());
    Currency v = Valor(h, campo);
    // A value equal to the ceiling passes; negatives are left to RecusaNegativo.
    if (limita && v > kLimiteValorCabecalho) {
        shared::MostraMensagem(kMsgValorInvalido, platform::MessageKind::Information);
        v = kLimiteValorCabecalho;
        Grava(h, campo, v);
    }
    return v;
}

bool CampoSemNegativo(const QString &campo)
{
    for (const char *c : {"VLR_FRETE", "VLR_SEGURO", "VLR_DESP", "PES_BRUTO", "QTD_VOLUM"})
        if (campo == QLatin1String(c))
            return true;
    return false;
}

bool RecusaNegativo(TDadosNFCompra &dados, const QString &campo)
{
    ClientDataSet &h = dados.CDSNFCOMPRA();
    // An empty field reads as 0, so it is accepted and stays empty. With -5, VLR_FRETE becomes 0
    // and VLR_DESC is left alone.
    if (!CampoSemNegativo(campo) || Valor(h, campo) >= Currency())
        return false;
    shared::MostraMensagem(kMsgValorNegativo, platform::MessageKind::Information);
    Grava(h, campo, Currency());
    return true;
}

} // namespace tavil::backoffice::purchase
