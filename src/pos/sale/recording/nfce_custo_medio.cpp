// Products assembled during the sale: their productions noted by the sale screen and, once the closing
// hub closed, their average cost brought up to date from the components used.
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/nfce_gravacao.h"
#include "pos/sale/recording/nfce_gravacao_apoio.h"
#include "shared/routines/finance/average_cost.h"

namespace tavil::pos::nfce {

using namespace apoio;
using platform::db::Query;

void TfrmNFCeGravacao::InsereIdIdentificador(int AidIdentificador, int AId_Comp_Producao)
{
    if (!cdsComposicao.active())
        cdsComposicao.createDataSet();
    cdsComposicao.append();
    cdsComposicao.fieldByName(QStringLiteral("id_identificador")).setValue(AidIdentificador);
    cdsComposicao.fieldByName(QStringLiteral("id_comp_producao")).setValue(AId_Comp_Producao);
    cdsComposicao.post();
}

// Each production found generated ("S") and assembled ("M") updates the product's average with the unit
// cost of its used components (in a transaction of its own, committed once every row was costed); the row
// then leaves the dataset. A production not found stays.
void TfrmNFCeGravacao::AjustaCustoMedio()
{
    ClientDataSet &c = cdsComposicao;
    if (!c.active() || c.isEmpty())
        return;
    platform::db::Transaction t(m_conexao);
    for (c.first(); !c.eof();) {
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
            q.param(QStringLiteral("P")).setInteger(Inteiro(c, QStringLiteral("id_comp_producao")));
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
            c.next();
            continue;
        }
        shared::AtualizaEstoqueCustoMedio(t, int(Inteiro(c, QStringLiteral("id_identificador"))), false,
                                          Currency(), custo, quantidade);
        c.deleteRecord();
    }
    t.commit();
}

} // namespace tavil::pos::nfce
