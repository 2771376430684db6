/*
 * Saves sale invoices through TGravacaoNFVenda against the test database and compares the rows and
 * stock balances left behind with literal expected text. Each test resets the records with
 * CadastrosDeNovo, fills a TDadosNFVenda and its context through PreencheNota, changes lines by
 * moving the item dataset's cursor, and then calls Grava. Results are read back with new SQL,
 * through LinhasGravadas or a single-value query, not from the data in memory. Two tests also load
 * the saved invoice into a second TDadosNFVenda with AbreNotaGravada and save that one. The tests
 * share one database, so the reset has to come before the invoice is filled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "backoffice/documents/sale/rules/abertura_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "nfvenda_fixture.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_save;
using nfvenda_teste::R;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

// The columns the lines of the invoices wrote into `tabela` (the nulls left out), a row per line in the
// invoices' and lines' order ("NOTA=123;LINHA=1;COL=value;..."), without the keys the generator gave.
QString LinhasGravadas(const char *tabela)
{
    const QString t = QString::fromLatin1(tabela);
    // TB_NFV_ITEM holds the invoice key itself, so it joins TB_NFVENDA directly and its own
    // NUM_ITEM shows the line. The other tables know only ID_NFVITEM, so they reach the invoice
    // through the item, and the line number is added as LINHA.
    const bool itens = t == QLatin1String("TB_NFV_ITEM");
    // The order by is part of the contract: the expected texts are compared as one string, so rows
    // in another order would fail even with the right values. The table name is put into the SQL
    // as text, which is why it must be one of the literal names the tests pass.
    Query q(tavil::test::TestDatabase::instance().connection(),
            itens ? QStringLiteral("select N.NF_NUMERO as NOTA, T.* from TB_NFV_ITEM T join TB_NFVENDA N on "
                                   "N.ID_NFVENDA = T.ID_NFVENDA order by N.NF_NUMERO, T.NUM_ITEM")
                  : QStringLiteral("select N.NF_NUMERO as NOTA, I.NUM_ITEM as LINHA, T.* from %1 T join "
                                   "TB_NFV_ITEM I on I.ID_NFVITEM = T.ID_NFVITEM join TB_NFVENDA N on "
                                   "N.ID_NFVENDA = I.ID_NFVENDA order by N.NF_NUMERO, I.NUM_ITEM")
                        .arg(t));
    QStringList linhas;
    // The column order is the one the query returns: NOTA and LINHA first, then T.* in the table's
    // own order. Reordering a table's columns therefore changes the text that the tests expect.
    for (q.open(); !q.eof(); q.next()) {
        QStringList colunas;
        for (int k = 0; k < q.fieldCount(); ++k) {
            const QString nome = q.fieldInfo(k).name;
            // The two keys are skipped because their values depend on how many rows were generated
            // before. Leaving nulls out means that a column missing from an expected row asserts
            // that it is null, while an empty string still shows, as in "NRE=;".
            if (nome == QLatin1String("ID_NFVITEM") || nome == QLatin1String("ID_NFVENDA") ||
                q.field(k).isNull())
                continue;
            colunas << nome + QLatin1Char('=') + q.field(k).asString();
        }
        linhas << colunas.join(QLatin1Char(';'));
    }
    // There is no newline after the last row, and a table with no rows gives an empty text.
    return linhas.join(QLatin1Char('\n'));
}

// Writes several fields into the record under the dataset's cursor, in one edit and post. The
// caller must have moved the cursor to the right line first. An empty QVariant() clears a field,
// which the copied lines need in order to drop a value they took from the first line; fields not
// named keep what they had.
void Campos(tavil::platform::dataset::ClientDataSet &ds,
            std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    ds.edit();
    // A field name is matched at run time, so a misspelt one is not caught by the compiler.
    for (const auto &[campo, v] : valores)
        ds.fieldByName(QString::fromLatin1(campo)).setValue(v);
    ds.post();
}

// Wraps a decimal written as text into a QVariant holding a Currency, so that amounts such as
// 1.005 reach the field without passing through a binary double.
QVariant V(const char *valor)
{
    return QVariant::fromValue(R(valor));
}

// Lines of every kind a sale invoice holds, each with its own values in the fields its rows take: the
// fixture's three (the first with an observation, a reference, a purchase order, a vehicle, wholesale
// quantity, exemption, a price table, a lot and a serial; the second with typed-in ST and its poverty
// fund; the third a fuel, exported, a weapon, a returned purchase line), then a service, a line with the
// interstate sharing, and one imported from a purchase invoice.
void PreencheLinhasDeTodosOsTipos(TDadosNFVenda &d)
{
    // This must be a reference: the cursor moves and the edits have to act on the invoice's own
    // dataset, and CopiaPrimeiraLinha below works on that same data through d.
    auto &it = d.cdsNFV_Item;
    it.first();
    // The three charges have more decimals than the saved row keeps: freight 1.005 is expected as
    // 1.01, insurance 0.5 stays 0.5 and expense 0.333 becomes 0.33. ID_MOTIVO_DESO is 0 on purpose
    // as a value, since the expected row has ID_MOTIVO_DESO=0 and not a missing column. Whatever
    // is set here is also carried by the three lines copied from this one further down, unless
    // they change it.
    Campos(it, {{"OBSERVACAO", QStringLiteral("LINHA COM OBSERVAÇÃO")},
                {"REFERENCIA", QStringLiteral("REF-1")},
                {"NPED_COMPRA", QStringLiteral("PC-9")},
                {"ITEM_COMPRA", 4},
                {"CF", QStringLiteral("1234.56.78")},
                {"FCI", QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE")},
                {"CENQ", QStringLiteral("999")},
                {"COD_ENQ", QStringLiteral("301")},
                {"COD_BENEF", QStringLiteral("SP810001")},
                {"CHASSI", QStringLiteral("9BWZZZ377VT004251")},
                {"ANO_MODELO", QStringLiteral("2024")},
                {"CAP_LOTACAO_VEICULO", 5},
                {"TPOPVEIC", QStringLiteral("1")},
                {"QTD_ATACADO_ITEM", V("12")},
                {"TP_PRC_ATACADO", 2},
                {"ID_TAB_PRECO", 3},
                {"VLR_ICM_DESO", V("1.25")},
                {"ID_MOTIVO_DESO", 0},
                {"VLR_FRETE", V("1.005")},
                {"VLR_SEGURO", V("0.5")},
                {"VLR_DESPESA", V("0.333")},
                {"VLR_CUSTO", V("6.5")},
                {"VLR_MEDIO", V("6.75")},
                {"PRC_LISTA", V("11")},
                {"VLR_TOTAL_ORIGINAL", V("100")},
                {"PORC_DIFERIMENTO", V("33.33")},
                {"POR_BC_ICMS", V("100")},
                {"VLR_BC_IPI", V("100")}});
    it.next();
    // VLR_ICMS_ST is 0 while the typed-in pair has 7.777 over a base of 140 (100 plus the 40
    // percent MVA), so the ST row is expected to take the typed-in pair: VLR_ST=7.78 and
    // VLR_BC_ICMS_ST=140. In the fund's row 2.004 becomes 2 and 0.336 becomes 0.34, and POR_FCP_ST
    // comes out as 0 although 1 is given here, its base being 0. EST_BX is "N" here and must reach
    // the item row unchanged.
    Campos(it, {{"CST", QStringLiteral("010")},
                {"ALIQ_ST_DEST", V("18")},
                {"ALIQ_ST_ORIG", V("12")},
                {"MVA", V("40")},
                {"INFORMA_ST", QStringLiteral("S")},
                {"POR_BC_ICMS_ST", V("100")},
                {"VLR_ICMS_ST", V("0")},
                {"VLR_ICMS_ST_DG", V("7.777")},
                {"VLR_BC_ICMS_ST_DG", V("140")},
                {"VLR_ICMS_SUBSTITUTO", V("2.5")},
                {"ICMS_EFETIVO", QStringLiteral("S")},
                {"VLR_BC_FCP", V("100")},
                {"POR_FCP", V("2")},
                {"VLR_FCP", V("2.004")},
                {"VLR_BC_FCP_ST", V("0")},
                {"POR_FCP_ST", V("1")},
                {"VLR_FCP_ST", V("0.336")},
                {"POR_FCP_ST_RET", V("0.5")},
                {"VLR_BC_FCP_ST_RET", V("10")},
                {"VLR_FCP_ST_RET", V("0.05")},
                {"EST_BX", QStringLiteral("N")},
                {"ID_KIT", 0},
                {"ID_TRIBUTACAO", 8}});
    it.next();
    Campos(it, {{"CST", QStringLiteral("015")},
                {"VLR_ICMS_MONO_RETEN", V("7")},
                {"CST_PIS", QStringLiteral("05")},
                {"POR_BC_PIS", V("100")},
                {"VLR_BC_PIS", V("100")},
                {"VLR_PIS", V("1.65")},
                {"CST_IPI", QVariant()},
                {"VLR_IPI", V("0")},
                {"NDRAW", QStringLiteral("20240000001")},
                {"NRE", QStringLiteral("")},
                {"QEXPORT", V("10")},
                {"QTD_TRIBUTAVEL", V("10")},
                {"VLR_UNIT_TRIBUTAVEL", 10.0},
                {"ARMA_TIPO", 0},
                {"ARMA_NUMERO_SERIE", QStringLiteral("AB123")},
                {"ARMA_DESCRICAO", QStringLiteral("PISTOLA")},
                {"ID_ITEM_DEVOLUCAO", 55},
                {"UNI_MEDIDA", QStringLiteral("LT")}});
    const int servico = nfvenda_teste::CopiaPrimeiraLinha(d);
    Campos(it, {{"ID_TIPO_ITEM", 9},
                {"CST", QVariant()},
                {"OBSERVACAO", QVariant()},
                {"ISS", V("5")},
                {"VLR_BC_ISS", V("100")},
                {"VLR_ISS", V("5")},
                {"RET_INSS", V("1.1")},
                {"RET_CSLL", V("1")},
                {"RET_IRRF", V("1.5")},
                {"RET_PIS_COF_CSLL", V("4.65")},
                {"PARTILHA", QStringLiteral("S")}});
    nfvenda_teste::CopiaPrimeiraLinha(d);
    // The figures agree with each other: the difference between 18 and 12 percent on a base of 100
    // is 6, all of it for the destination because POR_PARTILHA is 100, so the sender's part is 0;
    // the fund is 2 percent of 100. POR_FCP without an amount does not give this line a row in
    // TB_NFV_ITEM_FCP. The CSOSN is set for both invoices but is expected only in the second one's
    // item row.
    Campos(it, {{"OBSERVACAO", QVariant()},
                {"PARTILHA", QStringLiteral("S")},
                {"POR_FCP", V("2")},
                {"VLR_BC_ICMS_DEST", V("100")},
                {"POR_FCP_UF_DEST", V("2")},
                {"ALIQ_ICMS_DEST", V("18")},
                {"ALIQ_INTEREST", V("12")},
                {"POR_PARTILHA", V("100")},
                {"VLR_FCP_UF_DEST", V("2")},
                {"VLR_ICMS_DEST", V("6")},
                {"VLR_ICMS_REMET", V("0")},
                {"VLR_BC_FCP_UF_DEST", V("100")},
                {"CSOSN", QStringLiteral("102")}});
    nfvenda_teste::CopiaPrimeiraLinha(d);
    // Only the quantity is changed, so the item row has QTD_ITEM=2.5 beside the copied total of
    // 100: the save is expected to store the total it is given and not to work it out again. The
    // same 2.5 goes into the row that links the line to purchase item 66.
    Campos(it, {{"OBSERVACAO", QVariant()}, {"ID_ITEM_NFC", 66}, {"QTD_ITEM", V("2.5")}});
    // A lot of the first line and a serial of the service.
    d.cdsLoteNFVenda.append();
    // The lot is tied to its line by NUM_ITEM and not by a key, since the lines have no key until
    // they are saved. Its quantity is the line's whole 10.
    d.cdsLoteNFVenda.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(1);
    d.cdsLoteNFVenda.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(1);
    d.cdsLoteNFVenda.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(R("10"));
    d.cdsLoteNFVenda.post();
    d.CDSNFV_SERIAL.append();
    // Uses the number returned for the service, so the serial follows that line should lines be
    // added before it; with the fixture's three lines it is 4, as the expected serial rows say.
    d.CDSNFV_SERIAL.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(servico);
    d.CDSNFV_SERIAL.fieldByName(QStringLiteral("ID_SERIAL")).setAsInteger(21);
    d.CDSNFV_SERIAL.post();
}

// The rows each kind of line writes carry that line's values, column by column: in the normal regime and
// in the simple one (where the CSOSN is written, a CRT 1 issuer's ICMS goes as nothing taxed, and the
// PIS/COFINS of CST 05 are zeroed when the store asks so). A grouped commission rate pays each line.
TEST(TiposDeLinha, EachKindOfLineWritesItsOwnValuesIntoItsRows)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    // The date returned is the invoice's date and also the one put into the expected lot and
    // serial rows, so the test does not read the clock a second time and cannot disagree with
    // itself around midnight.
    const QDate hoje = nfvenda_teste::CadastrosDeNovo(tdb);
    Connection &c = tdb.connection();
    for (
        const char *sql :
        {"update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS, POR_COMISSAO) values "
         "(1, 'PRODUTO', 0, 'A', 3)",
         "update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
         "update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, BASE_COMISSAO) values (1, 'VENDA', "
         "50)",
         "update or insert into TB_EST_PRODUTO_COMBUSTIVEL (ID_IDENTIFICADOR, ADREMRET) values (11, 1.2345)"})
        nfvenda_teste::executa(c, QString::fromLatin1(sql));
    // The hook has to live until the end of the test, because the messages it records are the text
    // printed when a save fails.
    auto hook = tavil::test::RecordingMessageHook::install();
    // The normal regime must come first, since the update below changes the issuer's row and is
    // not undone inside the loop. The first pass saves invoice 123 and the second saves 124; both
    // stay in the database and are read together after the loop.
    for (const bool simples : {false, true}) {
        if (simples)
            nfvenda_teste::executa(c, QStringLiteral("update TB_EMITENTE set SIMPLES = 'S'"));
        // New data and context for each pass, so the second invoice carries nothing that the first
        // save changed in them.
        TDadosNFVenda d;
        TContextoGravacaoNFVenda ctx;
        // The fixture's lines must be in place before the next call, which walks over them and
        // copies the first. They total 100 each, and the first has a discount of 5, hence its ICMS
        // base of 95 and tax of 17.1 at 18 percent.
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        PreencheLinhasDeTodosOsTipos(d);
        if (simples) {
            // Set in the data besides the SIMPLES column updated above. In invoice 124 the ICMS
            // rate, base and amount are expected to be 0 while POR_BC_ICMS stays at 100.
            d.estado.FEmitente_CRT = QStringLiteral("1");
            d.estado.bZerarPISCOFINS_CST05 = true;
        }
        TGravacaoNFVenda g(d, c, ctx);
        // An assert and not an expect: if one save fails, each comparison below would fail as well
        // and hide the reason, which is in the hook's texts and UltimoErro.
        ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')) + g.UltimoErro());
    }
    // Each table's rows as the lines give them (the lot's date is the invoice's).
    const std::pair<const char *, QString> esperadas[] = {
        {"TB_NFV_ITEM",
         QStringLiteral(
             "NOTA=123;ID_IDENTIFICADOR=11;QTD_ITEM=10;UNI_MEDIDA=UN;CFOP=5102;EST_BX=S;VLR_TOTAL=100;"
             "VLR_FRETE=1.01;VLR_SEGURO=0.5;VLR_DESPESA=0.33;VLR_ICM_DESO=1.25;INCLUIR_FATURA=S;"
             "VLR_UNIT=10;VLR_DESC=5;PORC_DIFERIMENTO=33.33;ID_MOTIVO_DESO=0;NUM_ITEM=1;"
             "ID_TAB_PRECO=3;VLR_TOTAL_ORIGINAL=100;VLR_CUSTO=6.5;VLR_MEDIO=6.75;PRC_LISTA=11;"
             "CHASSI=9BWZZZ377VT004251;ANO_MODELO=2024;CAP_LOTACAO_VEICULO=5;TPOP=1;CF=1234.56.78;"
             "COD_ENQ=301;NPED_COMPRA=PC-9;ITEM_COMPRA=4;FCI=B01F70AF-10BF-4B1F-848C-65FF57F616FE;"
             "REFERENCIA=REF-1;VLR_TOTTRIB=0;VLR_TRIB_FED=0;VLR_TRIB_EST=0;VLR_TRIB_MUN=0;"
             "QTD_ATACADO=12;TP_PRC_ATACADO=2\n"
             "NOTA=123;ID_IDENTIFICADOR=11;QTD_ITEM=10;UNI_MEDIDA=UN;CFOP=5102;EST_BX=N;VLR_TOTAL=100;"
             "VLR_FRETE=0;VLR_SEGURO=0;VLR_DESPESA=0;INCLUIR_FATURA=S;VLR_UNIT=10;VLR_DESC=0;"
             "NUM_ITEM=2;VLR_TOTTRIB=0;VLR_TRIB_FED=0;VLR_TRIB_EST=0;VLR_TRIB_MUN=0;ID_TRIBUTACAO=8\n"
             "NOTA=123;ID_IDENTIFICADOR=11;QTD_ITEM=10;UNI_MEDIDA=LT;CFOP=5102;EST_BX=S;VLR_TOTAL=100;"
             "VLR_FRETE=0;VLR_SEGURO=0;VLR_DESPESA=0;INCLUIR_FATURA=S;VLR_UNIT=10;VLR_DESC=0;"
             "NUM_ITEM=3;VLR_TOTTRIB=0;VLR_TRIB_FED=0;VLR_TRIB_EST=0;VLR_TRIB_MUN=0\n"
             "NOTA=123;ID_IDENTIFICADOR=11;QTD_ITEM=10;UNI_MEDIDA=UN;CFOP=5102;EST_BX=S;VLR_TOTAL=100;"
             "VLR_FRETE=1.01;VLR_SEGURO=0.5;VLR_DESPESA=0.33;VLR_ICM_DESO=1.25;INCLUIR_FATURA=S;"
             "VLR_UNIT=10;VLR_DESC=5;PORC_DIFERIMENTO=33.33;ID_MOTIVO_DESO=0;NUM_ITEM=4;"
             "ID_TAB_PRECO=3;VLR_TOTAL_ORIGINAL=100;VLR_CUSTO=6.5;VLR_MEDIO=6.75;PRC_LISTA=11;"
             "RET_PIS_COF_CSLL=4.65;RET_IRRF=1.5;CHASSI=9BWZZZ377VT004251;ANO_MODELO=2024;"
             "CAP_LOTACAO_VEICULO=5;TPOP=1;CF=1234.56.78;COD_ENQ=301;NPED_COMPRA=PC-9;ITEM_COMPRA=4;"
             "FCI=B01F70AF-10BF-4B1F-848C-65FF57F616FE;REFERENCIA=REF-1;VLR_TOTTRIB=0;VLR_TRIB_FED=0;"
             "VLR_TRIB_EST=0;VLR_TRIB_MUN=0;QTD_ATACADO=12;TP_PRC_ATACADO=2\n"
             "NOTA=123;ID_IDENTIFICADOR=11;QTD_ITEM=10;UNI_MEDIDA=UN;CFOP=5102;EST_BX=S;VLR_TOTAL=100;"
             "VLR_FRETE=1.01;VLR_SEGURO=0.5;VLR_DESPESA=0.33;VLR_ICM_DESO=1.25;INCLUIR_FATURA=S;"
             "VLR_UNIT=10;VLR_DESC=5;PORC_DIFERIMENTO=33.33;ID_MOTIVO_DESO=0;NUM_ITEM=5;"
             "ID_TAB_PRECO=3;VLR_TOTAL_ORIGINAL=100;VLR_CUSTO=6.5;VLR_MEDIO=6.75;PRC_LISTA=11;"
             "CHASSI=9BWZZZ377VT004251;ANO_MODELO=2024;CAP_LOTACAO_VEICULO=5;TPOP=1;CF=1234.56.78;"
             "COD_ENQ=301;NPED_COMPRA=PC-9;ITEM_COMPRA=4;FCI=B01F70AF-10BF-4B1F-848C-65FF57F616FE;"
             "REFERENCIA=REF-1;VLR_TOTTRIB=0;VLR_TRIB_FED=0;VLR_TRIB_EST=0;VLR_TRIB_MUN=0;"
             "QTD_ATACADO=12;TP_PRC_ATACADO=2\n"
             "NOTA=123;ID_IDENTIFICADOR=11;QTD_ITEM=2.5;UNI_MEDIDA=UN;CFOP=5102;EST_BX=S;"
             "VLR_TOTAL=100;VLR_FRETE=1.01;VLR_SEGURO=0.5;VLR_DESPESA=0.33;VLR_ICM_DESO=1.25;"
             "INCLUIR_FATURA=S;VLR_UNIT=10;VLR_DESC=5;PORC_DIFERIMENTO=33.33;ID_MOTIVO_DESO=0;"
             "NUM_ITEM=6;ID_TAB_PRECO=3;VLR_TOTAL_ORIGINAL=100;VLR_CUSTO=6.5;VLR_MEDIO=6.75;"
             "PRC_LISTA=11;CHASSI=9BWZZZ377VT004251;ANO_MODELO=2024;CAP_LOTACAO_VEICULO=5;TPOP=1;"
             "CF=1234.56.78;COD_ENQ=301;NPED_COMPRA=PC-9;ITEM_COMPRA=4;"
             "FCI=B01F70AF-10BF-4B1F-848C-65FF57F616FE;REFERENCIA=REF-1;VLR_TOTTRIB=0;VLR_TRIB_FED=0;"
             "VLR_TRIB_EST=0;VLR_TRIB_MUN=0;QTD_ATACADO=12;TP_PRC_ATACADO=2\n"
             "NOTA=124;ID_IDENTIFICADOR=11;QTD_ITEM=10;UNI_MEDIDA=UN;CFOP=5102;EST_BX=S;VLR_TOTAL=100;"
             "VLR_FRETE=1.01;VLR_SEGURO=0.5;VLR_DESPESA=0.33;VLR_ICM_DESO=1.25;INCLUIR_FATURA=S;"
             "VLR_UNIT=10;VLR_DESC=5;PORC_DIFERIMENTO=33.33;ID_MOTIVO_DESO=0;NUM_ITEM=1;"
             "ID_TAB_PRECO=3;VLR_TOTAL_ORIGINAL=100;VLR_CUSTO=6.5;VLR_MEDIO=6.75;PRC_LISTA=11;"
             "CHASSI=9BWZZZ377VT004251;ANO_MODELO=2024;CAP_LOTACAO_VEICULO=5;TPOP=1;CF=1234.56.78;"
             "COD_ENQ=301;NPED_COMPRA=PC-9;ITEM_COMPRA=4;FCI=B01F70AF-10BF-4B1F-848C-65FF57F616FE;"
             "REFERENCIA=REF-1;VLR_TOTTRIB=0;VLR_TRIB_FED=0;VLR_TRIB_EST=0;VLR_TRIB_MUN=0;"
             "QTD_ATACADO=12;TP_PRC_ATACADO=2\n"
             "NOTA=124;ID_IDENTIFICADOR=11;QTD_ITEM=10;UNI_MEDIDA=UN;CFOP=5102;EST_BX=N;VLR_TOTAL=100;"
             "VLR_FRETE=0;VLR_SEGURO=0;VLR_DESPESA=0;INCLUIR_FATURA=S;VLR_UNIT=10;VLR_DESC=0;"
             "NUM_ITEM=2;VLR_TOTTRIB=0;VLR_TRIB_FED=0;VLR_TRIB_EST=0;VLR_TRIB_MUN=0;ID_TRIBUTACAO=8\n"
             "NOTA=124;ID_IDENTIFICADOR=11;QTD_ITEM=10;UNI_MEDIDA=LT;CFOP=5102;EST_BX=S;VLR_TOTAL=100;"
             "VLR_FRETE=0;VLR_SEGURO=0;VLR_DESPESA=0;INCLUIR_FATURA=S;VLR_UNIT=10;VLR_DESC=0;"
             "NUM_ITEM=3;VLR_TOTTRIB=0;VLR_TRIB_FED=0;VLR_TRIB_EST=0;VLR_TRIB_MUN=0\n"
             "NOTA=124;ID_IDENTIFICADOR=11;QTD_ITEM=10;UNI_MEDIDA=UN;CFOP=5102;EST_BX=S;VLR_TOTAL=100;"
             "VLR_FRETE=1.01;VLR_SEGURO=0.5;VLR_DESPESA=0.33;VLR_ICM_DESO=1.25;INCLUIR_FATURA=S;"
             "VLR_UNIT=10;VLR_DESC=5;PORC_DIFERIMENTO=33.33;ID_MOTIVO_DESO=0;NUM_ITEM=4;"
             "ID_TAB_PRECO=3;VLR_TOTAL_ORIGINAL=100;VLR_CUSTO=6.5;VLR_MEDIO=6.75;PRC_LISTA=11;"
             "RET_PIS_COF_CSLL=4.65;RET_IRRF=1.5;CHASSI=9BWZZZ377VT004251;ANO_MODELO=2024;"
             "CAP_LOTACAO_VEICULO=5;TPOP=1;CF=1234.56.78;COD_ENQ=301;NPED_COMPRA=PC-9;ITEM_COMPRA=4;"
             "FCI=B01F70AF-10BF-4B1F-848C-65FF57F616FE;REFERENCIA=REF-1;VLR_TOTTRIB=0;VLR_TRIB_FED=0;"
             "VLR_TRIB_EST=0;VLR_TRIB_MUN=0;QTD_ATACADO=12;TP_PRC_ATACADO=2\n"
             "NOTA=124;ID_IDENTIFICADOR=11;QTD_ITEM=10;UNI_MEDIDA=UN;CFOP=5102;EST_BX=S;VLR_TOTAL=100;"
             "VLR_FRETE=1.01;VLR_SEGURO=0.5;VLR_DESPESA=0.33;VLR_ICM_DESO=1.25;INCLUIR_FATURA=S;"
             "CSOSN=102;VLR_UNIT=10;VLR_DESC=5;PORC_DIFERIMENTO=33.33;ID_MOTIVO_DESO=0;NUM_ITEM=5;"
             "ID_TAB_PRECO=3;VLR_TOTAL_ORIGINAL=100;VLR_CUSTO=6.5;VLR_MEDIO=6.75;PRC_LISTA=11;"
             "CHASSI=9BWZZZ377VT004251;ANO_MODELO=2024;CAP_LOTACAO_VEICULO=5;TPOP=1;CF=1234.56.78;"
             "COD_ENQ=301;NPED_COMPRA=PC-9;ITEM_COMPRA=4;FCI=B01F70AF-10BF-4B1F-848C-65FF57F616FE;"
             "REFERENCIA=REF-1;VLR_TOTTRIB=0;VLR_TRIB_FED=0;VLR_TRIB_EST=0;VLR_TRIB_MUN=0;"
             "QTD_ATACADO=12;TP_PRC_ATACADO=2\n"
             "NOTA=124;ID_IDENTIFICADOR=11;QTD_ITEM=2.5;UNI_MEDIDA=UN;CFOP=5102;EST_BX=S;"
             "VLR_TOTAL=100;VLR_FRETE=1.01;VLR_SEGURO=0.5;VLR_DESPESA=0.33;VLR_ICM_DESO=1.25;"
             "INCLUIR_FATURA=S;VLR_UNIT=10;VLR_DESC=5;PORC_DIFERIMENTO=33.33;ID_MOTIVO_DESO=0;"
             "NUM_ITEM=6;ID_TAB_PRECO=3;VLR_TOTAL_ORIGINAL=100;VLR_CUSTO=6.5;VLR_MEDIO=6.75;"
             "PRC_LISTA=11;CHASSI=9BWZZZ377VT004251;ANO_MODELO=2024;CAP_LOTACAO_VEICULO=5;TPOP=1;"
             "CF=1234.56.78;COD_ENQ=301;NPED_COMPRA=PC-9;ITEM_COMPRA=4;"
             "FCI=B01F70AF-10BF-4B1F-848C-65FF57F616FE;REFERENCIA=REF-1;VLR_TOTTRIB=0;VLR_TRIB_FED=0;"
             "VLR_TRIB_EST=0;VLR_TRIB_MUN=0;QTD_ATACADO=12;TP_PRC_ATACADO=2")},
        {"TB_NFV_ITEM_ST",
         QStringLiteral(
             "NOTA=123;LINHA=2;ALIQ_ST_DEST=18;ALIQ_ST_ORIG=12;MVA=40;INFORMA_ST=S;POR_BC_ICMS_ST=100;"
             "VLR_ICMS_SUBSTITUTO=2.5;VLR_ST=7.78;VLR_BC_ICMS_ST=140;ICMS_EFETIVO=S\n"
             "NOTA=124;LINHA=2;ALIQ_ST_DEST=18;ALIQ_ST_ORIG=12;MVA=40;INFORMA_ST=S;POR_BC_ICMS_ST=100;"
             "VLR_ICMS_SUBSTITUTO=2.5;VLR_ST=7.78;VLR_BC_ICMS_ST=140;ICMS_EFETIVO=S")},
        {"TB_NFV_ITEM_ICMS",
         QStringLiteral(
             "NOTA=123;LINHA=1;COD_BENEFICIO=SP810001;CST_ICMS=000;ALIQ_ICMS=18;POR_BC_ICMS=100;"
             "VLR_BC_ICMS=95;VLR_ICMS=17.1\n"
             "NOTA=123;LINHA=2;CST_ICMS=010;ALIQ_ICMS=18;POR_BC_ICMS=100;VLR_BC_ICMS=100;VLR_ICMS=18\n"
             "NOTA=123;LINHA=3;CST_ICMS=015;ALIQ_ICMS=18;POR_BC_ICMS=100;VLR_BC_ICMS=100;VLR_ICMS=18\n"
             "NOTA=123;LINHA=5;COD_BENEFICIO=SP810001;CST_ICMS=000;ALIQ_ICMS=18;POR_BC_ICMS=100;"
             "VLR_BC_ICMS=95;VLR_ICMS=17.1\n"
             "NOTA=123;LINHA=6;COD_BENEFICIO=SP810001;CST_ICMS=000;ALIQ_ICMS=18;POR_BC_ICMS=100;"
             "VLR_BC_ICMS=95;VLR_ICMS=17.1\n"
             "NOTA=124;LINHA=1;COD_BENEFICIO=SP810001;CST_ICMS=000;ALIQ_ICMS=0;POR_BC_ICMS=100;"
             "VLR_BC_ICMS=0;VLR_ICMS=0\n"
             "NOTA=124;LINHA=2;CST_ICMS=010;ALIQ_ICMS=0;POR_BC_ICMS=100;VLR_BC_ICMS=0;VLR_ICMS=0\n"
             "NOTA=124;LINHA=3;CST_ICMS=015;ALIQ_ICMS=0;POR_BC_ICMS=100;VLR_BC_ICMS=0;VLR_ICMS=0\n"
             "NOTA=124;LINHA=5;COD_BENEFICIO=SP810001;CST_ICMS=000;ALIQ_ICMS=0;POR_BC_ICMS=100;"
             "VLR_BC_ICMS=0;VLR_ICMS=0\n"
             "NOTA=124;LINHA=6;COD_BENEFICIO=SP810001;CST_ICMS=000;ALIQ_ICMS=0;POR_BC_ICMS=100;"
             "VLR_BC_ICMS=0;VLR_ICMS=0")},
        {"TB_NFV_ITEM_COFINS",
         QStringLiteral("NOTA=123;LINHA=1;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100\n"
                        "NOTA=123;LINHA=2;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100\n"
                        "NOTA=123;LINHA=3;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100\n"
                        "NOTA=123;LINHA=4;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100\n"
                        "NOTA=123;LINHA=5;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100\n"
                        "NOTA=123;LINHA=6;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100\n"
                        "NOTA=124;LINHA=1;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100\n"
                        "NOTA=124;LINHA=2;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100\n"
                        "NOTA=124;LINHA=3;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100\n"
                        "NOTA=124;LINHA=4;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100\n"
                        "NOTA=124;LINHA=5;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100\n"
                        "NOTA=124;LINHA=6;CST_COFINS=01;ALIQ_COFINS=7.6;POR_BC_COFINS=100")},
        {"TB_NFV_ITEM_PIS",
         QStringLiteral(
             "NOTA=123;LINHA=1;CST_PIS=01;ALIQ_PIS=1.65;POR_BC_PIS=100\n"
             "NOTA=123;LINHA=2;CST_PIS=01;ALIQ_PIS=1.65;POR_BC_PIS=100\n"
             "NOTA=123;LINHA=3;CST_PIS=05;ALIQ_PIS=1.65;POR_BC_PIS=100;VLR_BC_PIS=100;VLR_PIS=1.65\n"
             "NOTA=123;LINHA=4;CST_PIS=01;ALIQ_PIS=1.65;POR_BC_PIS=100\n"
             "NOTA=123;LINHA=5;CST_PIS=01;ALIQ_PIS=1.65;POR_BC_PIS=100\n"
             "NOTA=123;LINHA=6;CST_PIS=01;ALIQ_PIS=1.65;POR_BC_PIS=100\n"
             "NOTA=124;LINHA=1;CST_PIS=01;ALIQ_PIS=1.65;POR_BC_PIS=100\n"
             "NOTA=124;LINHA=2;CST_PIS=01;ALIQ_PIS=1.65;POR_BC_PIS=100\n"
             "NOTA=124;LINHA=3;CST_PIS=05;ALIQ_PIS=1.65;POR_BC_PIS=0;VLR_BC_PIS=0;VLR_PIS=0\n"
             "NOTA=124;LINHA=4;CST_PIS=01;ALIQ_PIS=1.65;POR_BC_PIS=100\n"
             "NOTA=124;LINHA=5;CST_PIS=01;ALIQ_PIS=1.65;POR_BC_PIS=100\n"
             "NOTA=124;LINHA=6;CST_PIS=01;ALIQ_PIS=1.65;POR_BC_PIS=100")},
        {"TB_NFV_ITEM_IPI",
         QStringLiteral("NOTA=123;LINHA=1;CST_IPI=50;ALIQ_IPI=5;VLR_IPI=5;CENQ=999;VLR_BC_IPI=100\n"
                        "NOTA=123;LINHA=2;CST_IPI=50;ALIQ_IPI=5;VLR_IPI=5\n"
                        "NOTA=123;LINHA=4;CST_IPI=50;ALIQ_IPI=5;VLR_IPI=5;CENQ=999;VLR_BC_IPI=100\n"
                        "NOTA=123;LINHA=5;CST_IPI=50;ALIQ_IPI=5;VLR_IPI=5;CENQ=999;VLR_BC_IPI=100\n"
                        "NOTA=123;LINHA=6;CST_IPI=50;ALIQ_IPI=5;VLR_IPI=5;CENQ=999;VLR_BC_IPI=100\n"
                        "NOTA=124;LINHA=1;CST_IPI=50;ALIQ_IPI=5;VLR_IPI=5;CENQ=999;VLR_BC_IPI=100\n"
                        "NOTA=124;LINHA=2;CST_IPI=50;ALIQ_IPI=5;VLR_IPI=5\n"
                        "NOTA=124;LINHA=4;CST_IPI=50;ALIQ_IPI=5;VLR_IPI=5;CENQ=999;VLR_BC_IPI=100\n"
                        "NOTA=124;LINHA=5;CST_IPI=50;ALIQ_IPI=5;VLR_IPI=5;CENQ=999;VLR_BC_IPI=100\n"
                        "NOTA=124;LINHA=6;CST_IPI=50;ALIQ_IPI=5;VLR_IPI=5;CENQ=999;VLR_BC_IPI=100")},
        {"TB_NFV_ITEM_FCP",
         QStringLiteral("NOTA=123;LINHA=2;VLR_BC_FCP=100;POR_FCP=2;VLR_FCP=2;VLR_BC_FCP_ST=0;POR_FCP_ST=0;"
                        "VLR_FCP_ST=0.34;VLR_BC_FCP_ST_RET=10;POR_FCP_ST_RET=0.5;VLR_FCP_ST_RET=0.05\n"
                        "NOTA=124;LINHA=2;VLR_BC_FCP=100;POR_FCP=2;VLR_FCP=2;VLR_BC_FCP_ST=0;POR_FCP_ST=0;"
                        "VLR_FCP_ST=0.34;VLR_BC_FCP_ST_RET=10;POR_FCP_ST_RET=0.5;VLR_FCP_ST_RET=0.05")},
        {"TB_NFV_ITEM_COMBUSTIVEL",
         QStringLiteral("NOTA=123;LINHA=3;AD_REM_ICMS_RETEM=1.2345;VLR_ICMS_MONO_RETEM=7\n"
                        "NOTA=124;LINHA=3;AD_REM_ICMS_RETEM=1.2345;VLR_ICMS_MONO_RETEM=7")},
        {"TB_NFV_ITEM_ISS",
         QStringLiteral("NOTA=123;LINHA=4;ALIQ_ISS=5;RET_INSS=1.1;RET_CSLL=1;RET_IRRF=1.5;VLR_ISS=5;"
                        "VLR_BC_ISS=100\n"
                        "NOTA=124;LINHA=4;ALIQ_ISS=5;RET_INSS=1.1;RET_CSLL=1;RET_IRRF=1.5;VLR_ISS=5;"
                        "VLR_BC_ISS=100")},
        {"TB_NFV_ITEM_COMISSAO", QStringLiteral("NOTA=123;LINHA=1;POR_COMISSAO=1.5\n"
                                                "NOTA=123;LINHA=2;POR_COMISSAO=1.5\n"
                                                "NOTA=123;LINHA=3;POR_COMISSAO=1.5\n"
                                                "NOTA=123;LINHA=4;POR_COMISSAO=1.5\n"
                                                "NOTA=123;LINHA=5;POR_COMISSAO=1.5\n"
                                                "NOTA=123;LINHA=6;POR_COMISSAO=1.5\n"
                                                "NOTA=124;LINHA=1;POR_COMISSAO=1.5\n"
                                                "NOTA=124;LINHA=2;POR_COMISSAO=1.5\n"
                                                "NOTA=124;LINHA=3;POR_COMISSAO=1.5\n"
                                                "NOTA=124;LINHA=4;POR_COMISSAO=1.5\n"
                                                "NOTA=124;LINHA=5;POR_COMISSAO=1.5\n"
                                                "NOTA=124;LINHA=6;POR_COMISSAO=1.5")},
        {"TB_NFV_ITEM_OBSERV", QStringLiteral("NOTA=123;LINHA=1;OBSERVACAO=LINHA COM OBSERVAÇÃO\n"
                                              "NOTA=124;LINHA=1;OBSERVACAO=LINHA COM OBSERVAÇÃO")},
        {"TB_NFV_ITEM_EXPORTACAO",
         QStringLiteral("NOTA=123;LINHA=3;NDRAW=20240000001;NRE=;QEXPORT=10;QTD_TRIBUTAVEL=10;"
                        "VLR_UNIT_TRIBUTAVEL=10\n"
                        "NOTA=124;LINHA=3;NDRAW=20240000001;NRE=;QEXPORT=10;QTD_TRIBUTAVEL=10;"
                        "VLR_UNIT_TRIBUTAVEL=10")},
        {"TB_NFV_ITEM_ARMA", QStringLiteral("NOTA=123;LINHA=3;TIPO=0;NUMERO_SERIE=AB123;DESCRICAO=PISTOLA\n"
                                            "NOTA=124;LINHA=3;TIPO=0;NUMERO_SERIE=AB123;DESCRICAO=PISTOLA")},
        {"TB_NFV_ITEM_DEVOLUCAO", QStringLiteral("NOTA=123;LINHA=3;ID_ITEM=55;TIPO_DOCTO=C;QTD_ITEM=10\n"
                                                 "NOTA=124;LINHA=3;ID_ITEM=55;TIPO_DOCTO=C;QTD_ITEM=10")},
        {"TB_NFV_ITEM_NFCOMPRA", QStringLiteral("NOTA=123;LINHA=6;ID_ITEM=66;QTD_ITEM=2.5\n"
                                                "NOTA=124;LINHA=6;ID_ITEM=66;QTD_ITEM=2.5")},
        {"TB_NFV_ITEM_ICMS_PARTILHA",
         QStringLiteral(
             "NOTA=123;LINHA=5;VLR_BC_ICMS_DEST=100;POR_FCP=2;ALIQ_ICMS_DEST=18;ALIQ_INTEREST=12;"
             "POR_PARTILHA=100;VLR_FCP=2;VLR_ICMS_DEST=6;VLR_ICMS_REMET=0;VLR_BC_FCP_UF_DEST=100\n"
             "NOTA=124;LINHA=5;VLR_BC_ICMS_DEST=100;POR_FCP=2;ALIQ_ICMS_DEST=18;ALIQ_INTEREST=12;"
             "POR_PARTILHA=100;VLR_FCP=2;VLR_ICMS_DEST=6;VLR_ICMS_REMET=0;VLR_BC_FCP_UF_DEST=100")},
        {"TB_NFV_LOTE", QStringLiteral("NOTA=123;LINHA=1;ID_LOTE=1;DT_BAIXA=%1;QTIDADE=10\n"
                                       "NOTA=124;LINHA=1;ID_LOTE=1;DT_BAIXA=%1;QTIDADE=10")},
        {"TB_NFV_SERIAL", QStringLiteral("NOTA=123;LINHA=4;ID_SERIAL=21;DT_BAIXA=%1\n"
                                         "NOTA=124;LINHA=4;ID_SERIAL=21;DT_BAIXA=%1")},
    };
    // An expect lets the loop go on, so one run reports each table that differs, and the table's
    // name is printed beside its difference. The date is put in by replace because only the lot
    // and serial texts contain the marker; the others pass through unchanged. Its format has to be
    // the one that the query's asString gives for a date.
    for (const auto &[tabela, linhas] : esperadas)
        EXPECT_EQ(LinhasGravadas(tabela),
                  QString(linhas).replace(QStringLiteral("%1"), hoje.toString(QStringLiteral("dd/MM/yyyy"))))
            << tabela;
}

// A new invoice of a return nature takes each lot's whole quantity sold from the lot's balance, also when the
// lot came in with nothing to take (a return's lots as they were brought from the purchase); a sale takes
// what its lots say.
TEST(TiposDeLinha, ANewReturnTakesItsLotsWholeQuantityFromTheBalance)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    Connection &c = tdb.connection();
    auto hook = tavil::test::RecordingMessageHook::install();
    // One run of the test: the CFOP given to the whole invoice and the balance that lot 1 must end
    // with, having started at 50.
    struct Caso
    {
        const char *cfop;
        const char *saldo; // the lot's balance after the save
    };
    // Both runs give the lot a sold quantity of 4 and a quantity to take of 0. The sale 5102 obeys
    // the 0 and leaves 50; the return 5202 takes the 4 and leaves 50 - 4 = 46.
    for (const Caso &caso : {Caso{"5102", "50"}, Caso{"5202", "46"}}) {
        // The reset is inside the loop so that the second case starts without the first one's
        // invoice.
        const QDate hoje = nfvenda_teste::CadastrosDeNovo(tdb);
        // The product comes first, then its identifier, then the lot that points to the
        // identifier. The last statement also puts the lot back to 50 on each pass, without which
        // the second case would depend on what the first one left.
        for (const char *sql :
             {"update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS) values (1, "
              "'PRODUTO', 0, 'A')",
              "update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
              "update or insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, QTD_ATUAL) values (1, 11, 50)"})
            nfvenda_teste::executa(c, QString::fromLatin1(sql));
        TDadosNFVenda d;
        TContextoGravacaoNFVenda ctx;
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        // The CFOP is held in two places, the invoice's header and each line. Both are changed so
        // that no line keeps the fixture's 5102 when the return is tested.
        d.estado.EditCFOP = QString::fromLatin1(caso.cfop);
        for (d.cdsNFV_Item.first(); !d.cdsNFV_Item.eof(); d.cdsNFV_Item.next()) {
            d.cdsNFV_Item.edit();
            d.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).setAsString(d.estado.EditCFOP);
            d.cdsNFV_Item.post();
        }
        // The loop above left the cursor past the last line. It has to go back to the first before
        // NumItemAtual is asked for the line that the lot belongs to.
        d.cdsNFV_Item.first();
        d.cdsLoteNFVenda.append();
        d.cdsLoteNFVenda.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(d.NumItemAtual());
        d.cdsLoteNFVenda.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(1);
        d.cdsLoteNFVenda.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(R("4"));
        // This zero is the point of the test: QTIDADE says 4 were sold, but the lot arrives with
        // nothing to take from the balance.
        d.cdsLoteNFVenda.fieldByName(QStringLiteral("QTD_ATUALIZAR")).setAsCurrency(Currency());
        d.cdsLoteNFVenda.post();
        TGravacaoNFVenda g(d, c, ctx);
        ASSERT_TRUE(g.Grava()) << caso.cfop
                               << qPrintable(hook->texts().join(QLatin1Char('|')) + g.UltimoErro());
        // The cast makes the text "46" and not a number with decimals, so it can be compared with
        // the case's plain text.
        EXPECT_EQ(nfvenda_teste::valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_LOTE where "
                                                      "ID_LOTE = 1")),
                  QString::fromLatin1(caso.saldo))
            << caso.cfop;
    }
    nfvenda_teste::CadastrosDeNovo(tdb);
    // The lot was created by this test, so it is also removed here, by its key.
    nfvenda_teste::executa(c, QStringLiteral("delete from TB_LOTE where ID_LOTE = 1"));
}

// A line brought from a fiscal coupon left the stock when the coupon was sold: a printed-form invoice does
// not take it again, and keeps it as a line that moves no stock, so that opening the invoice again and
// saving it leaves the stock as it was; a line from an NFC-e or SAT sale, or one typed in, takes its stock.
TEST(TiposDeLinha, ALineFromAFiscalCouponDoesNotTakeStockAgain)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    Connection &c = tdb.connection();
    auto hook = tavil::test::RecordingMessageHook::install();
    // One run of the test: where each of the three lines came from and the stock that must remain.
    struct Caso
    {
        std::vector<const char *> origens; // of the fixture's three lines of 10, "" typed in
        const char *saldo;                 // product 11's stock after the save (100 before)
    };
    // Each line that takes stock takes 10 of the 100. Three typed-in lines or three of origin "1"
    // leave 70, three coupon lines of origin "0" leave 100, and the mixed case leaves 80, since
    // only its second and third lines count. The mixed case shows that the choice is made line by
    // line and not for the whole invoice.
    for (const Caso &caso : {Caso{{"", "", ""}, "70"}, Caso{{"0", "0", "0"}, "100"},
                             Caso{{"1", "1", "1"}, "70"}, Caso{{"0", "", "1"}, "80"}}) {
        const QDate hoje = nfvenda_teste::CadastrosDeNovo(tdb);
        // Run after the reset and once per case, so that the stock of product 11 is 100 again
        // before each save.
        nfvenda_teste::SerieDeFormularioComEstoque(c, 100);
        TDadosNFVenda d;
        TContextoGravacaoNFVenda ctx;
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        // The context is used for both saves below, so the invoice is still of this model when it
        // is saved again.
        ctx.modelo = QStringLiteral("1");
        auto &it = d.cdsNFV_Item;
        it.first();
        // The origins and the lines are walked together, so each case must list exactly as many
        // origins as the fixture has lines, in the same order.
        for (const char *origem : caso.origens) {
            // An empty text has a terminator as its first character, so a typed-in line is left
            // without any import fields instead of getting empty ones.
            if (*origem)
                Campos(it, {{"IMPORTACAO_TIPO", QString::fromLatin1(origem)}, {"IMPORTACAO_ID", 500}});
            it.next();
        }
        // Only a label for the failure messages. Typed-in lines add nothing to it, so the mixed
        // case reads "01".
        const QString descricao = QString::fromLatin1(caso.origens[0]) + caso.origens[1] + caso.origens[2];
        TGravacaoNFVenda g(d, c, ctx);
        ASSERT_TRUE(g.Grava()) << qPrintable(descricao + hook->texts().join(QLatin1Char('|')) +
                                             g.UltimoErro());
        // Kept as a variable because the same balance is asked for twice, after the first save and
        // after the second.
        const QString saldo = QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where "
                                             "ID_IDENTIFICADOR = 11");
        EXPECT_EQ(nfvenda_teste::valor(saldo), QString::fromLatin1(caso.saldo)) << qPrintable(descricao);
        QStringList marcas;
        // Only origin "0" is expected to be marked "N". The marks are joined in line order, as the
        // list over the ordered subquery does, so the mixed case must give "NSS".
        for (const char *origem : caso.origens)
            marcas << (QString::fromLatin1(origem) == QLatin1String("0") ? QStringLiteral("N")
                                                                         : QStringLiteral("S"));
        EXPECT_EQ(nfvenda_teste::valor(QStringLiteral("select list(EST_BX, '') from (select EST_BX from "
                                                      "TB_NFV_ITEM order by NUM_ITEM)")),
                  marcas.join(QString()))
            << qPrintable(descricao);
        // Opened again for change and saved as it is.
        TDadosNFVenda aberta;
        // Set before the invoice is opened. It is what this data has and the new invoice above
        // does not, and the save further down runs with it.
        aberta.estado.Tag = 1;
        tavil::backoffice::sale_form::TValorUnitarioAbertura valor(c, false);
        // The query needs no condition because the reset at the top of the loop leaves this case's
        // invoice as the only one.
        const int idNota = nfvenda_teste::valor(QStringLiteral("select ID_NFVENDA from TB_NFVENDA")).toInt();
        // Fills aberta from the database, so the second save works from what was recorded and not
        // from the fields typed above. The result's own flag is asserted, since saving data that
        // was not loaded would prove nothing.
        ASSERT_TRUE(tavil::backoffice::sale_form::AbreNotaGravada(aberta, c, idNota, false,
                                                                  QDateTime(hoje, QTime(10, 0)), valor)
                        .aberta);
        // The header's CFOP is copied over from the first data by hand, so this test does not show
        // whether opening the invoice brings it.
        aberta.estado.EditCFOP = d.estado.EditCFOP;
        TGravacaoNFVenda outra(aberta, c, ctx);
        ASSERT_TRUE(outra.Grava()) << qPrintable(descricao + hook->texts().join(QLatin1Char('|')) +
                                                 outra.UltimoErro());
        // The balance must be the same as after the first save: the mixed case stays at 80 and
        // does not fall to 60 by taking its two lines again, and the all-coupon case stays at 100.
        EXPECT_EQ(nfvenda_teste::valor(saldo), QString::fromLatin1(caso.saldo)) << qPrintable(descricao);
    }
    nfvenda_teste::CadastrosDeNovo(tdb);
    // The stock rows were added for this test and are emptied by name here, after the last case.
    tdb.emptyTables({QStringLiteral("TB_EST_PRODUTO")});
}

// A recorded invoice whose lines came from a DAV, a service order and a rental opens with each line's
// origin and the row of its document, so that saving it again links the new lines to the same rows.
TEST(TiposDeLinha, ARecordedInvoiceKeepsTheDocumentEachLineCameFrom)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    Connection &c = tdb.connection();
    auto hook = tavil::test::RecordingMessageHook::install();
    const QDate hoje = nfvenda_teste::CadastrosDeNovo(tdb);
    nfvenda_teste::SerieDeFormularioComEstoque(c, 100);
    TDadosNFVenda d;
    TContextoGravacaoNFVenda ctx;
    nfvenda_teste::PreencheNota(d, ctx, hoje);
    ctx.modelo = QStringLiteral("1");
    auto &it = d.cdsNFV_Item;
    it.first();
    // The origin code and the document's row differ on each line, 2 with 501, 4 with 502 and 8
    // with 503, so a link written to the wrong table or from the wrong line shows up in the
    // result.
    Campos(it, {{"IMPORTACAO_TIPO", QStringLiteral("2")}, {"IMPORTACAO_ID", 501}});
    it.next();
    // The service-order line, like the rental line after it, carries its row number twice: in
    // IMPORTACAO_ID and in the field named after the column of its link table. The DAV line above
    // has only IMPORTACAO_ID.
    Campos(it, {{"IMPORTACAO_TIPO", QStringLiteral("4")}, {"IMPORTACAO_ID", 502}, {"ID_ITEMOS", 502}});
    it.next();
    Campos(it,
           {{"IMPORTACAO_TIPO", QStringLiteral("8")}, {"IMPORTACAO_ID", 503}, {"ID_LOCA_ITEM_VINC", 503}});
    TGravacaoNFVenda g(d, c, ctx);
    ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')) + g.UltimoErro());
    // Gives the linked rows of the three tables as one text. The joins to TB_NFV_ITEM count only
    // links whose line still exists, so links left from replaced lines do not help the test pass.
    // If one table has no such link its list is null, and in SQL that makes the whole text null,
    // so a single lost link fails the comparison.
    const QString vinculos = QStringLiteral(
        "select (select list(P.ID_ITEMPED) from TB_PED_VENDA_NFVENDA P join TB_NFV_ITEM I on I.ID_NFVITEM = "
        "P.ID_NFVITEM) || '/' || (select list(O.ID_ITEMOS) from TB_OS_NFVENDA O join TB_NFV_ITEM I on "
        "I.ID_NFVITEM = O.ID_NFVITEM) || '/' || (select list(L.ID_LOCA_ITEM_VINC) from TB_LOCACAO_NFVENDA L "
        "join TB_NFV_ITEM I on I.ID_NFVITEM = L.ID_NFVITEM) from RDB$DATABASE");
    // The starting point has to be right before the invoice is opened again; otherwise the last
    // comparison would say nothing about the second save.
    ASSERT_EQ(nfvenda_teste::valor(vinculos), QStringLiteral("501/502/503"));

    TDadosNFVenda aberta;
    aberta.estado.Tag = 1;
    tavil::backoffice::sale_form::TValorUnitarioAbertura valor(c, false);
    const int idNota = nfvenda_teste::valor(QStringLiteral("select ID_NFVENDA from TB_NFVENDA")).toInt();
    ASSERT_TRUE(tavil::backoffice::sale_form::AbreNotaGravada(aberta, c, idNota, false,
                                                              QDateTime(hoje, QTime(10, 0)), valor)
                    .aberta);
    // Reads the origins from the opened data before it is saved, which separates a fault in
    // opening from one in saving.
    QStringList origens;
    auto &l = aberta.cdsNFV_Item;
    for (l.first(); !l.eof(); l.next())
        origens << l.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).asString() + QLatin1Char(':') +
                       l.fieldByName(QStringLiteral("IMPORTACAO_ID")).asString();
    // Checks the order as well as the values, since each entry stands for one line in the
    // dataset's order.
    EXPECT_EQ(origens,
              (QStringList{QStringLiteral("2:501"), QStringLiteral("4:502"), QStringLiteral("8:503")}));
    aberta.estado.EditCFOP = d.estado.EditCFOP;
    TGravacaoNFVenda outra(aberta, c, ctx);
    ASSERT_TRUE(outra.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')) + outra.UltimoErro());
    // Each number must appear once. A link doubled by the second save would read
    // "501,501/502/503", because list puts a comma between its values.
    EXPECT_EQ(nfvenda_teste::valor(vinculos), QStringLiteral("501/502/503"));
    nfvenda_teste::CadastrosDeNovo(tdb);
    // The three link tables are emptied as well, so their rows do not stay behind for other tests.
    tdb.emptyTables({QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_PED_VENDA_NFVENDA"),
                     QStringLiteral("TB_OS_NFVENDA"), QStringLiteral("TB_LOCACAO_NFVENDA")});
}

// A line whose only export data is its taxable quantity and unit price keeps them in its export row; the
// lines without export data write none.
TEST(TiposDeLinha, TaxableQuantityTypedAloneIsKeptInTheExportRow)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    Connection &c = tdb.connection();
    auto hook = tavil::test::RecordingMessageHook::install();
    const QDate hoje = nfvenda_teste::CadastrosDeNovo(tdb);
    TDadosNFVenda d;
    TContextoGravacaoNFVenda ctx;
    nfvenda_teste::PreencheNota(d, ctx, hoje);
    // Record numbers start at 1, so this is the middle of the fixture's three lines. Choosing it
    // lets the result show that neither the line before nor the one after gets a row.
    d.cdsNFV_Item.setRecNo(2);
    d.cdsNFV_Item.edit();
    d.cdsNFV_Item.fieldByName(QStringLiteral("QTD_TRIBUTAVEL")).setAsCurrency(R("5"));
    // The unit price is given as a double while the quantity is a Currency. The value 2.5 is exact
    // in binary, so it comes back as the same text.
    d.cdsNFV_Item.fieldByName(QStringLiteral("VLR_UNIT_TRIBUTAVEL")).setValue(2.5);
    d.cdsNFV_Item.post();
    TGravacaoNFVenda g(d, c, ctx);
    ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')) + g.UltimoErro());
    EXPECT_EQ(LinhasGravadas("TB_NFV_ITEM_EXPORTACAO"),
              QStringLiteral("NOTA=123;LINHA=2;QTD_TRIBUTAVEL=5;VLR_UNIT_TRIBUTAVEL=2.5"));
    nfvenda_teste::CadastrosDeNovo(tdb);
}

} // namespace
