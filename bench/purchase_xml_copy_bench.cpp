// A supplier's NF-e of 500 linked items, as the import window leaves it, copied into a new purchase's
// datasets (header, items with their entry CFOP, a lot per item, the product columns completed) and its
// taxes computed. Aim: under 0,5 s.
//   build/bin/bench_purchase_xml_copy

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "backoffice/documents/purchase/model/calculo_dados_nfcompra.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/copia_xml_nfcompra.h"
#include "bench_database_main.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/recording_message_hook.h"

using namespace tavil;

namespace {

// Times the copy of an import model into a new purchase's datasets, with or without the tax
// computation after it. preparaBanco writes the supplier, CFOP and products to the database and
// fills g_modelo with items that point to those rows, so the two must keep the same ids. The
// benchmark then hands the same model to the copy in every round, into datasets made afresh. The
// registered argument decides whether the taxes are computed on the result.
constexpr int Itens = 500;

// Filled once by preparaBanco and shared by both variants of the benchmark; filling it again would
// append another 500 items and lots.
backoffice::TModeloXmlCompra g_modelo;

void preparaBanco()
{
    auto &c = test::TestDatabase::instance().connection();
    platform::db::Transaction t(c);
    platform::db::Query(c,
                        QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, STATUS, NOME, CNPJ) values "
                                       "(1, 'A', 'FORNECEDOR', '11.222.333/0001-81')"),
                        &t)
        .execute();
    // Matching on CFOP updates a 1102 row that is already there instead of adding a second. It is
    // the entry CFOP the benchmark passes in ctx.cfopCompra.
    platform::db::Query(
        c,
        QStringLiteral(
            "update or insert into TB_CFOP_SIS (CFOP, EST_BX) values ('1102', 'S') matching (CFOP)"),
        &t)
        .execute();
    platform::db::Query e(c,
                          QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, UNI_MEDIDA) "
                                         "values (:ID, :D, 'A', 'UN')"),
                          &t);
    platform::db::Query i(
        c,
        QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:ID, :ID)"),
        &t);
    platform::db::Query p(c,
                          QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_NCM, "
                                         "REFERENCIA, COD_CEST) values (:ID, 0, '94036000', 'R', '0100100')"),
                          &t);
    for (int id = 1; id <= Itens; ++id) {
        e.param(QStringLiteral("ID")).setInteger(id);
        e.param(QStringLiteral("D")).setString(QStringLiteral("PRODUTO %1").arg(id));
        e.execute();
        i.param(QStringLiteral("ID")).setInteger(id);
        i.execute();
        p.param(QStringLiteral("ID")).setInteger(id);
        p.execute();
    }
    // The copy receives the connection but not this transaction, so the products have to be
    // committed first.
    t.commit();

    g_modelo.Tela.EditNumero = QStringLiteral("1234");
    g_modelo.Tela.EditSerie = QStringLiteral("1");
    g_modelo.Tela.EditEmissao = QStringLiteral("01/12/2026");
    // The supplier inserted above, held here as text.
    g_modelo.IdFornecedorXML = QStringLiteral("1");
    g_modelo.CabecalhoXML.id_chave = QString(44, QLatin1Char('3'));
    for (int id = 1; id <= Itens; ++id) {
        backoffice::TItemXmlCompra x;
        // Both ids can be the same number because the setup gave each product's stock and
        // identifier rows one id.
        x.ID_IDENTIFICADOR = x.ID_ESTOQUE = id;
        x.NITEM_XML = id;
        x.CPROD = QStringLiteral("C%1").arg(id);
        x.DESCRICAO_ESTOQUE = QStringLiteral("PRODUTO %1").arg(id);
        x.QTD_ITEM = platform::Currency(2);
        x.VLR_UNIT = platform::Currency(10);
        x.VLR_TOTAL = platform::Currency(20);
        // The supplier's own outgoing code for a sale within the state; the purchase's entry code,
        // 1102, comes from the copy context.
        x.CFOP = QStringLiteral("5102");
        x.CST = QStringLiteral("000");
        x.NCM = QStringLiteral("94036000");
        x.UNI_MEDIDA = QStringLiteral("UN");
        x.VLR_BC_ICMS = platform::Currency(20);
        x.POR_ICMS = platform::Currency(18);
        // Follows from the two lines above: 18% of 20 is 3.6.
        x.VLR_ICMS = platform::Currency::fromDouble(3.6);
        x.SITUACAO = 3;
        g_modelo.CDSITEM.append(x);
        // The lot's quantity of 2 equals the item's, so one lot covers the whole item; the item's
        // code and number go with it to link the two.
        g_modelo.cdsLotes.append({QStringLiteral("L%1").arg(id), platform::Currency(2), QDate(2026, 1, 1),
                                  QDate(2027, 1, 1), x.CPROD, id, id});
    }
}

void BM_CopiaXMLParaCompra500Itens(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    auto hook = test::RecordingMessageHook::install();
    backoffice::purchase::TContextoCopiaXml ctx;
    // A fixed moment, so that the result does not depend on the day the benchmark is run.
    ctx.agora = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
    ctx.cfopCompra = QStringLiteral("1102");
    int itens = 0;
    for (auto _ : state) {
        // New datasets each round keep the items of one copy from adding to the next; making them
        // and opening the new invoice are part of the time measured.
        backoffice::purchase::TDadosNFCompra d(c);
        d.NovaNota();
        itens = backoffice::purchase::CopiaXMLParaCompra(c, d, g_modelo, ctx).itens;
        // The taxes are worked out from the datasets, so this can only follow the copy.
        if (state.range(0))
            backoffice::purchase::CalculaImpostos(d, c);
    }
    // Shows the item count of the last round, to be read against the 500 in the model.
    state.counters["itens"] = itens;
}
// Argument 1: with the taxes computed (the figure aimed at); 0: the copy alone.
BENCHMARK(BM_CopiaXMLParaCompra500Itens)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, preparaBanco);
}
