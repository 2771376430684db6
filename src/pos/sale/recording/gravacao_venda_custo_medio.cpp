// Products assembled during the sale: their productions noted by the sale screen and, once the closing
// hub closed, their average cost brought up to date from the components used.
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/finance/average_cost.h"

namespace tavil::pos {

using platform::db::Query;

void TGravacaoVenda::InsereIdIdentificador(int AidIdentificador, int AId_Comp_Producao)
{
    Aberta.importados.composicoes.push_back({AidIdentificador, AId_Comp_Producao});
}

// Each production found generated ("S") and assembled ("M") updates the product's average with the unit
// cost of its used components (in a transaction of its own, committed once every production was costed);
// the production then leaves the sale's list. A production not found stays.
void TGravacaoVenda::AjustaCustoMedio()
{
    std::vector<TComposicaoProduzidaVenda> &composicoes = Aberta.importados.composicoes;
    if (composicoes.empty())
        return;
    platform::db::Transaction t(m_conexao);
    std::vector<TComposicaoProduzidaVenda> restantes;
    for (const TComposicaoProduzidaVenda &c : composicoes) {
        Currency quantidade, custo;
        bool achou = false;
        try {
            Query q(
                m_conexao,
                QStringLiteral(
                    "select tcp.QT_COMPPRO, (select sum(ti.QTD_ITEM * ti.PRC_MEDIO) / tcp.QT_COMPPRO from "
                    "TB_EST_COMP_ITEM_USADO ti where ti.ID_COMPPROD = tcp.ID_COMPPRO) as CUSTO_PROD from "
                    "TB_EST_COMP_PRODUCAO tcp where tcp.ID_COMPPRO = :P and tcp.GERADO = 'S' and "
                    "tcp.MONTADO = 'M'"),
                &t);
            q.param(QStringLiteral("P")).setInteger(c.idCompProducao);
            q.open();
            if (!q.eof()) {
                achou = true;
                quantidade = q.field(0).asCurrency();
                custo = q.field(1).asCurrency();
            }
        } catch (const platform::db::DbError &e) {
            if (e.isLostConnection())
                throw;
        }
        if (!achou) {
            restantes.push_back(c);
            continue;
        }
        shared::AtualizaEstoqueCustoMedio(t, c.idIdentificador, false, Currency(), custo, quantidade);
    }
    t.commit();
    composicoes = std::move(restantes);
}

} // namespace tavil::pos
