/*
 * Builds the SQL text of the two price grids and runs nothing itself. Columns stored as an item's
 * index get their captions from CaseItens, fed with the item lists of the registrations, so grid
 * and registration share one source for the texts.
 */
#include "backoffice/registrations/prices/listas_precos.h"

#include <QStringList>

#include "backoffice/registrations/prices/cashback_programmes.h"
#include "backoffice/registrations/prices/price_table_registration.h"

namespace tavil::backoffice {

namespace {

// "case when COLUNA = 0 then 'first item' ... else '' end": the caption of a column stored as the item's
// index.
QString CaseItens(const QString &coluna, const QStringList &itens)
{
    QString r = QStringLiteral("case");
    // The position in the list is the stored number: with "R$" and "pontos", a FATOR of 1 reads
    // 'pontos'. Reordering a list would therefore relabel rows already stored. The texts go
    // between quotes unescaped, so an item must hold no apostrophe.
    for (int i = 0; i < itens.size(); ++i)
        r += QStringLiteral(" when %1 = %2 then '%3'").arg(coluna).arg(i).arg(itens[i]);
    // A null or an index beyond the list gets an empty caption.
    return r + QStringLiteral(" else '' end");
}

} // namespace

QString TListasPrecos::TabelasPreco()
{
    return QStringLiteral("select ID_TAB_PRECO as CODIGO, DESCRICAO, STATUS, VL_OPERACAO, QTD_ACIMA, "
                          "OPERACAO, ALTERAR, ") +
           CaseItens(QStringLiteral("OPERACAO"), ItensOperacaoTabelaPreco()) +
           QStringLiteral(" as S_OPERACAO, ") +
           CaseItens(QStringLiteral("ALTERAR"), ItensAlterarTabelaPreco()) +
           QStringLiteral(" as S_ALTERAR, case when STATUS = 'A' then 'Ativa' else 'Inativa' end as S_STATUS "
                          "from TB_EST_TAB_PRECO order by ID_TAB_PRECO");
}

QString TListasPrecos::ProgramasCashback()
{
    // FATOR_GANHO follows FATOR: 0 with a percentage of 5 shows "5.00%"; otherwise 10 to earn and
    // 0.5 to redeem show "R$ 10.00 gerar; 0.50 troca".
    return QStringLiteral(
               "select ID_CASHBACK as CODIGO, DESCRICAO, DIAS_VENC, STATUS, PERC_CASHBACK, VLR_GERAR_1PONTO, "
               "VLR_RESGATE_1PONTO, FATOR, BASE_CALC, case when FATOR = 0 then cast(PERC_CASHBACK as "
               "numeric(9,2)) || '%' else 'R$ ' || cast(VLR_GERAR_1PONTO as numeric(18,2)) || ' gerar; ' || "
               "cast(VLR_RESGATE_1PONTO as numeric(18,2)) || ' troca' end as FATOR_GANHO, ") +
           CaseItens(QStringLiteral("FATOR"), ItensFatorCashback()) + QStringLiteral(" as S_FATOR, ") +
           CaseItens(QStringLiteral("BASE_CALC"), ItensBaseCalcCashback()) +
           QStringLiteral(
               " as S_BASE_CALC, case when STATUS = 'A' then 'Ativa' else 'Inativa' end as S_STATUS "
               "from TB_CASHBACK order by ID_CASHBACK");
}

} // namespace tavil::backoffice
