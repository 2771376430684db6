/*
 * Changes the order numbers of an in-memory list while stepping through it by record number. Both
 * reordering methods copy the order into the shadow column, sort by the shadow so that posting
 * does not move records, write the new orders, restore the caller's index and copy the shadow
 * again. The steps must stay in that order, since a record number points to the same record just
 * as long as the sort keys stand still.
 */
#include "backoffice/registrations/restaurant/questions/answer_order.h"

#include "platform/dataset/client_dataset.h"

namespace tavil::backoffice {

using platform::dataset::ClientDataSet;

namespace {

// Copies every record's order into its shadow where they differ (the view order may change).
void copiaSombra(ClientDataSet &dados, const QString &campoOrdem)
{
    const QString sombra = TFuncoes_Ordenar::CampoSombra(campoOrdem);
    const int n = dados.recordCount();
    // Record numbers start at 1. The cursor is left on the last record, so the callers place it
    // again afterwards.
    for (int i = 1; i <= n; ++i) {
        dados.setRecNo(i);
        if (dados.fieldByName(sombra).value() != dados.fieldByName(campoOrdem).value()) {
            dados.edit();
            dados.fieldByName(sombra).setValue(dados.fieldByName(campoOrdem).value());
            dados.post();
        }
    }
}

} // namespace

void TFuncoes_Ordenar::AjustarOrdem_Obs(ClientDataSet &dados, const QString &campoOrdem, bool paraCima)
{
    const int n = dados.recNo();
    if (dados.isEmpty() || (paraCima && n <= 1) || (!paraCima && n >= dados.recordCount()))
        return;
    dados.checkBrowseMode();
    const QString indice = dados.indexFieldNames();
    const QString sombra = CampoSombra(campoOrdem);
    copiaSombra(dados, campoOrdem);
    dados.setIndexFieldNames(sombra);
    // The two records exchange their values: the same as adding and taking 1 when the orders follow each
    // other, and still a swap when they have gaps.
    const int vizinho = paraCima ? n - 1 : n + 1;
    // With orders 1, 2, 3 and the second record moved up, valorN is 2 and valorVizinho is 1, and
    // the orders become 2, 1, 3. Both values are read before the first write, which would
    // otherwise destroy one of them.
    dados.setRecNo(n);
    const QVariant valorN = dados.fieldByName(campoOrdem).value();
    dados.setRecNo(vizinho);
    const QVariant valorVizinho = dados.fieldByName(campoOrdem).value();
    dados.edit();
    dados.fieldByName(campoOrdem).setValue(valorN);
    dados.post();
    dados.setRecNo(n);
    dados.edit();
    dados.fieldByName(campoOrdem).setValue(valorVizinho);
    dados.post();
    dados.setIndexFieldNames(indice);
    copiaSombra(dados, campoOrdem);
    dados.setRecNo(paraCima ? n - 1 : n + 1);
}

void TFuncoes_Ordenar::Ajustar_Excluir(ClientDataSet &dados, const QString &campoOrdem)
{
    if (dados.isEmpty())
        return;
    dados.checkBrowseMode();
    const int atual = dados.recNo();
    const QString indice = dados.indexFieldNames();
    const QString sombra = CampoSombra(campoOrdem);
    copiaSombra(dados, campoOrdem);
    dados.setIndexFieldNames(sombra);
    const int total = dados.recordCount();
    // Orders 1, 2, 4, 5 become 1, 2, 3, 4; records that already hold their number are not edited.
    for (int i = 1; i <= total; ++i) {
        dados.setRecNo(i);
        if (dados.fieldByName(campoOrdem).asInteger() != i) {
            dados.edit();
            dados.fieldByName(campoOrdem).setValue(i);
            dados.post();
        }
    }
    dados.setIndexFieldNames(indice);
    copiaSombra(dados, campoOrdem);
    dados.setRecNo(qMin(atual, dados.recordCount()));
}

// Uses the same edge test as AjustarOrdem_Obs, as PodeDescer does for the other direction, so the
// tests must change together.
bool TFuncoes_Ordenar::PodeSubir(const ClientDataSet &dados)
{
    return !dados.isEmpty() && dados.recNo() > 1;
}

bool TFuncoes_Ordenar::PodeDescer(const ClientDataSet &dados)
{
    return !dados.isEmpty() && dados.recNo() < dados.recordCount();
}

void TFuncoes_Ordenar::RegistroAtual_UltimoOrdem(ClientDataSet &dados, const QString &campoOrdem)
{
    const int total = dados.recordCount();
    if (dados.state() == platform::dataset::DataSetState::Inactive)
        return;
    // A record already being inserted or edited stays in that state, so its pending values are
    // posted along with the order. Writing both columns keeps the shadow equal without a pass over
    // the list.
    if (dados.state() == platform::dataset::DataSetState::Browse)
        dados.edit();
    dados.fieldByName(campoOrdem).setValue(total);
    dados.fieldByName(CampoSombra(campoOrdem)).setValue(total);
    dados.post();
}

} // namespace tavil::backoffice
