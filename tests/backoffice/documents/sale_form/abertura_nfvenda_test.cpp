/*
 * Checks how the data of a sale invoice is filled before the window shows it: a new invoice, a
 * recorded one, a clone, and the lookups for series, complement origin and intermediary. Most
 * tests record invoice 50 with NotaGravada, alter rows or parameters by SQL, open it with
 * AbreNotaGravada into a TDadosNFVenda and compare the datasets. The database connection, the
 * remembered values and the default locale outlive a single test, so several tests undo their
 * changes at the end. Messages go to a recording hook, which also supplies the answers.
 */
#include <QLocale>

#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/model/valores_lembrados_nfvenda.h"
#include "backoffice/documents/sale/rules/abertura_nfvenda.h"
#include "backoffice/documents/sale/rules/intermediador.h"
#include "nfvenda_fixture.h"
#include "platform/dataset/field.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale_form;
using namespace tavil::test::nfvenda;
using backoffice::sale::TDadosNFVenda;
using platform::Currency;

namespace {

// GoogleTest builds a new object of this class for each test, so dados starts fresh every time,
// while conexao() hands out the connection of the shared TestDatabase instance.
class AberturaNFVenda : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreparaLoja();
        // Installed after the store is prepared, so the texts recorded here come from the test's
        // own calls.
        hook = test::RecordingMessageHook::install();
    }
    platform::db::Connection &conexao() { return test::TestDatabase::instance().connection(); }
    // Reads the header of the member dados. Tests that fill a local TDadosNFVenda have to read its
    // header directly.
    QString Cab(const char *campo)
    {
        return dados.CDSNFVENDA.fieldByName(QString::fromLatin1(campo)).asString();
    }
    // Walks the lines and leaves the cursor past the last one, so a test must call first() again
    // before it reads a field of a line.
    QStringList Status()
    {
        QStringList s;
        auto &l = dados.cdsNFV_Item;
        for (l.first(); !l.eof(); l.next())
            s << l.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString();
        return s;
    }

    TDadosNFVenda dados;
    std::shared_ptr<test::RecordingMessageHook> hook;
    // A fixed moment, handed to the opening functions, so the expected dates do not depend on the
    // day the tests run.
    const QDateTime agora{QDate(2026, 12, 18), QTime(9, 41, 0)};
};

} // namespace

TEST_F(AberturaNFVenda, NewInvoiceDefaults)
{
    platform::dataset::ClientDataSet series;
    CarregaSeries(conexao(), series, true, QString());
    EXPECT_EQ(series.recordCount(), 2);
    // The series list has to be loaded first, because the new invoice takes its series and model
    // from it.
    IniciaNotaNova(dados, series, LeParametrosAbertura(conexao()), agora);
    EXPECT_EQ(Cab("ENT_SAI"), QStringLiteral("1"));
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 0);
    EXPECT_EQ(Cab("NF_SERIE"), QStringLiteral("1"));
    EXPECT_EQ(Cab("NF_MODELO"), QStringLiteral("55"));
    EXPECT_EQ(Cab("ENDERECO_ENTREGA"), QStringLiteral("N"));
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("DT_EMISSAO")).asDateTime().date(), agora.date());
    // homologation lists only model 55 series 99 and every series 969
    CarregaSeries(conexao(), series, true, QStringLiteral("2"));
    // Environment "2" leaves out both series that were listed a moment ago, so the list is empty
    // until a row that qualifies is inserted.
    EXPECT_TRUE(series.isEmpty());
    Executa(conexao(),
            QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, "
                           "NF_PROXIMA, ID_SERMOD, NF_TIPO) values ('969', '01', 'A', 1, 7, 'E')"));
    CarregaSeries(conexao(), series, true, QStringLiteral("2"));
    EXPECT_EQ(series.recordCount(), 1);
    // The label joins series and model with a slash: 969 and 01 give "969/01".
    EXPECT_EQ(series.fieldByName(QStringLiteral("SERIEMODELO")).asString(), QStringLiteral("969/01"));
    // Takes the extra series out again, so it does not change the lists other tests count.
    Executa(conexao(), QStringLiteral("delete from TB_NFVENDA_GEN_ID where ID_SERMOD = 7"));
}

// A new invoice proposes the nature and the producer/reseller flag remembered while the program runs;
// with nothing remembered, those of the last sale invoice; a return to the supplier takes its own nature.
TEST_F(AberturaNFVenda, NewInvoiceFallsBackToTheLastSaleInvoice)
{
    platform::dataset::ClientDataSet series;
    CarregaSeries(conexao(), series, true, QString());
    // no invoice yet: nothing to propose
    EXPECT_EQ(NaturezaPropostaNotaNova(conexao(), false), QString());
    IniciaNotaNova(dados, series, LeParametrosAbertura(conexao()), agora);
    // With neither a remembered value nor a recorded invoice, the flag stays empty instead of
    // taking a default.
    EXPECT_EQ(Cab("PROD_REV"), QString());

    NotaGravada();
    EXPECT_EQ(NaturezaPropostaNotaNova(conexao(), false), QStringLiteral("VENDA DE MERCADORIA"));
    // A separate object for each new invoice, so a PROD_REV found in it was put there by this call
    // and not left by the one before.
    TDadosNFVenda nova;
    IniciaNotaNova(nova, series, LeParametrosAbertura(conexao()), agora);
    EXPECT_EQ(nova.CDSNFVENDA.fieldByName(QStringLiteral("PROD_REV")).asString(), QStringLiteral("S"));

    // what is remembered wins over the last invoice
    auto &lembrados = backoffice::sale::ValoresLembradosNFVenda();
    // lembrados is a reference to values shared by the whole process, so what is assigned here is
    // seen by the calls below and by later tests until it is reset.
    lembrados.naturezaOperacao = QStringLiteral("VENDA COM ST");
    lembrados.prodRev = QStringLiteral("N");
    EXPECT_EQ(NaturezaPropostaNotaNova(conexao(), false), QStringLiteral("VENDA COM ST"));
    TDadosNFVenda outra;
    IniciaNotaNova(outra, series, LeParametrosAbertura(conexao()), agora);
    EXPECT_EQ(outra.CDSNFVENDA.fieldByName(QStringLiteral("PROD_REV")).asString(), QStringLiteral("N"));

    // a return to the supplier: its setting, else the last sale invoice's nature
    Parametro(QStringLiteral("NAT_OPERACAO_DEV_COMPRA"), QStringLiteral("DEVOLUCAO DE COMPRA"));
    // The remembered "VENDA COM ST" is still set during both return checks. A return ignores it:
    // first the parameter wins, then, once the parameter is empty, the recorded invoice's nature
    // does.
    EXPECT_EQ(NaturezaPropostaNotaNova(conexao(), true), QStringLiteral("DEVOLUCAO DE COMPRA"));
    Parametro(QStringLiteral("NAT_OPERACAO_DEV_COMPRA"), QString());
    EXPECT_EQ(NaturezaPropostaNotaNova(conexao(), true), QStringLiteral("VENDA DE MERCADORIA"));
    Executa(conexao(),
            QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NAT_OPERACAO_DEV_COMPRA'"));
    // Clears the shared values, or the next test to start a new invoice would be proposed "VENDA
    // COM ST" and "N".
    lembrados = {};
}

// A new database remembers series "1" of model "01", which is not registered (and homologation offers only
// its own series): the new invoice proposes the series the window offers, never one it cannot save under.
TEST_F(AberturaNFVenda, NewInvoiceProposesAnOfferedSeries)
{
    Parametro(QStringLiteral("NFV_SERIE_MODELO_PADRAO"), QStringLiteral("0"));
    Executa(conexao(), QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, "
                                      "NF_PROXIMA, ID_SERMOD, NF_TIPO) values ('99', '55', 'A', 1, 3, 'E')"));
    // The first three columns are the input, the last two the series and model expected. In the
    // last row 2/55 is in use, but environment "2" lists just 99/55, so 99/55 is proposed; in the
    // third row environment "1" lists 2/55 and it stays.
    const struct
    {
        const char *serieEmUso, *modeloEmUso, *ambiente, *serie, *modelo;
    } casos[] = {
        {"1", "01", "2", "99", "55"}, // a new database in homologation
        {"1", "01", "1", "1", "55"},  // in production: the first series offered
        {"2", "55", "1", "2", "55"},  // the series in use, offered: kept
        {"2", "55", "2", "99", "55"}, // homologation offers only its own series
    };
    for (const auto &caso : casos) {
        // Both parameters are rewritten before the settings are read again by
        // LeParametrosAbertura, so a case does not inherit the series in use from the previous
        // one.
        Parametro(QStringLiteral("SERIE_EM_USO"), QString::fromLatin1(caso.serieEmUso));
        Parametro(QStringLiteral("MODELO_EM_USO"), QString::fromLatin1(caso.modeloEmUso));
        platform::dataset::ClientDataSet series;
        CarregaSeries(conexao(), series, true, QString::fromLatin1(caso.ambiente));
        TDadosNFVenda nota;
        IniciaNotaNova(nota, series, LeParametrosAbertura(conexao()), agora);
        // trimmed() keeps blanks padding the stored series or model from failing the comparison.
        EXPECT_EQ(nota.CDSNFVENDA.fieldByName(QStringLiteral("NF_SERIE")).asString().trimmed(),
                  QString::fromLatin1(caso.serie))
            << caso.serieEmUso << "/" << caso.modeloEmUso << " " << caso.ambiente;
        EXPECT_EQ(nota.CDSNFVENDA.fieldByName(QStringLiteral("NF_MODELO")).asString().trimmed(),
                  QString::fromLatin1(caso.modelo))
            << caso.serieEmUso << "/" << caso.modeloEmUso << " " << caso.ambiente;
    }
}

TEST_F(AberturaNFVenda, RecordedInvoiceOpensWhole)
{
    NotaGravada();
    dados.estado.Tag = 1;
    TValorUnitarioAbertura valor(conexao(), false);
    // The arguments are the invoice id 50, false for opening it as itself rather than as a clone,
    // the fixed moment, and the object that decides the unit prices.
    const TResultadoAbertura r = AbreNotaGravada(dados, conexao(), 50, false, agora, valor);
    // An assertion, since the checks below read datasets that are filled only when the opening
    // succeeds.
    ASSERT_TRUE(r.aberta) << r.mensagem.toStdString();
    EXPECT_EQ(r.idCliente, 2);
    EXPECT_EQ(r.descricaoNatureza, QStringLiteral("VENDA DE MERCADORIA"));
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("NF_NUMERO")).asInteger(), 77);
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger(), 50);
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_PARCELA")).asInteger(), 3);
    // "U" marks lines that already exist in the database; the clone test expects "I" for the same
    // two lines.
    EXPECT_EQ(Status(), (QStringList{QStringLiteral("U"), QStringLiteral("U")}));
    auto &l = dados.cdsNFV_Item;
    l.first();
    EXPECT_EQ(l.fieldByName(QStringLiteral("ID_NFVITEM")).asInteger(), 501);
    EXPECT_EQ(l.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("CAFE EM PO 500G"));
    // The line's total is net of its discount: 18 of products less 1 gives 17.
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(17));
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_TOTPROD")).asCurrency(), Currency(18));
    EXPECT_EQ(l.fieldByName(QStringLiteral("CST")).asString(), QStringLiteral("000"));
    // the header's freight and discount are the sums of the lines
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_FRETE")).asCurrency(), Currency(3));
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(), Currency(1));
    EXPECT_EQ(dados.estado.wnum_item, 2);
    EXPECT_TRUE(hook->texts().isEmpty());
}

// Fractional quantities, prices and rates come back exactly, whatever the process's locale (numbers never
// travel as text between the database and the datasets). A quantity of three decimals (1,125) would read
// as a thousand and more if it went through a text with a decimal point.
TEST_F(AberturaNFVenda, RecordedFractionsRoundTripInAnyLocale)
{
    NotaGravada();
    // 1.125 times 18.5 is 20.8125, stored here as 20.81. Reading that total back unchanged shows
    // that the opening does not recompute it from quantity and price.
    Executa(conexao(), QStringLiteral("update TB_NFV_ITEM set QTD_ITEM = 1.125, VLR_UNIT = 18.5, VLR_TOTAL = "
                                      "20.81, ALIQ_ST_DEST = 18.5, VLR_DESC = 0.25 where ID_NFVITEM = 501"));
    Executa(conexao(), QStringLiteral("update TB_NFVENDA set PES_BRUTO = 10.375 where ID_NFVENDA = 50"));
    // A default-constructed QLocale copies the current default, which is put back after the loop
    // so that later tests run under the locale they started with.
    const QLocale anterior;
    for (const QLocale &local : {QLocale::c(), QLocale(QLocale::Portuguese, QLocale::Brazil),
                                 QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(local.name().toStdString());
        QLocale::setDefault(local);
        TDadosNFVenda d;
        d.estado.Tag = 1;
        TValorUnitarioAbertura valor(conexao(), false);
        const TResultadoAbertura r = AbreNotaGravada(d, conexao(), 50, false, agora, valor);
        ASSERT_TRUE(r.aberta) << r.mensagem.toStdString();
        auto &l = d.cdsNFV_Item;
        l.first();
        // fromRaw counts ten-thousandths, so 1.125 is 11250 and 18.5 is 185000. Comparing raw
        // values leaves no room for rounding or for a misread separator.
        EXPECT_EQ(l.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency::fromRaw(11250));
        EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency(), Currency::fromRaw(185000));
        // the products' total as stored, the line's total net of its discount
        EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_TOTPROD")).asCurrency(), Currency::fromRaw(208100));
        // 20.81 less the discount of 0.25 is 20.56, or 205600 in raw units.
        EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency::fromRaw(205600));
        EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(), Currency::fromRaw(2500));
        EXPECT_EQ(l.fieldByName(QStringLiteral("ALIQ_ST_DEST")).asCurrency(), Currency::fromRaw(185000));
        EXPECT_EQ(d.CDSNFVENDA.fieldByName(QStringLiteral("PES_BRUTO")).asCurrency(),
                  Currency::fromRaw(103750));
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    }
    QLocale::setDefault(anterior);
}

// An invoice converted from managerial coupons opens as a pre-billing with a conditional discount; it is
// billed here only while it has no payment row. The setting makes every invoice's discount conditional.
TEST_F(AberturaNFVenda, ConvertedInvoiceAndConditionalDiscount)
{
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_GR_CONVERTIDO"), QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE")});
    NotaGravada();
    dados.estado.Tag = 1;
    struct Caso
    {
        // The first two members set up the rows, the last two are expected. A converted invoice
        // with a payment row remains a pre-billing, but Prefatura_Condicional turns false.
        bool convertida, comPagamento, prefatura, condicional;
    };
    for (const Caso &caso :
         {Caso{false, false, false, false}, Caso{true, false, true, true}, Caso{true, true, true, false}}) {
        // Both tables are emptied for each case, so the conversion and payment rows of the case
        // before do not leak into this one.
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_GR_CONVERTIDO"), QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE")});
        if (caso.convertida)
            Executa(conexao(), QStringLiteral("insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (50)"));
        if (caso.comPagamento)
            Executa(conexao(),
                    QStringLiteral(
                        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA) values (7, 50)"));
        TDadosNFVenda d;
        d.estado.Tag = 1;
        TValorUnitarioAbertura valor(conexao(), false);
        ASSERT_TRUE(AbreNotaGravada(d, conexao(), 50, false, agora, valor).aberta);
        EXPECT_EQ(d.estado.Prefatura, caso.prefatura);
        EXPECT_EQ(d.estado.Prefatura_Condicional, caso.condicional);
        // The discount follows Prefatura and not Prefatura_Condicional: the third case, with a
        // payment, still has a conditional discount.
        EXPECT_EQ(d.estado.bDescontoCondicional, caso.prefatura);
    }
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_GR_CONVERTIDO"), QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE")});

    TParametrosAbertura p = LeParametrosAbertura(conexao());
    EXPECT_FALSE(p.descontoCondicional);
    Parametro(QStringLiteral("NFV_DESCONTO_CONDICIONAL"), QStringLiteral("S"));
    p = LeParametrosAbertura(conexao());
    EXPECT_TRUE(p.descontoCondicional);
    TDadosNFVenda nova;
    // The setting acts through AplicaParametros alone: nova has no recorded or converted invoice
    // behind it.
    AplicaParametros(p, nova);
    EXPECT_TRUE(nova.estado.bDescontoCondicional);
    // Stores "N" again, because parameters live in the shared database and "S" would make
    // discounts conditional in later tests.
    Parametro(QStringLiteral("NFV_DESCONTO_CONDICIONAL"), QStringLiteral("N"));
}

// A line of an invoice converted from managerial coupons under a tax-substitution CFOP and without a
// destination rate takes the customer state's internal ST rate (the product's internal rate when the state
// has none) and the product's MVA for that state; the coupons' prices and discounts are kept as the
// invoice's original values, and no line subtracts relieved ICMS.
TEST_F(AberturaNFVenda, ConvertedInvoiceLinesTakeTheirSTAndOriginalValues)
{
    auto &tdb = test::TestDatabase::instance();
    tdb.emptyTables({QStringLiteral("TB_GR_CONVERTIDO"), QStringLiteral("TB_TAXAST_SIS"),
                     QStringLiteral("TB_EST_MVA_UF")});
    NotaGravada();
    Executa(conexao(), QStringLiteral("update TB_NFV_ITEM set CFOP = '6404'"));
    // The rates and margins all differ, so the value found on a line tells where it came from:
    // product 600 has 40 of its own, 55 for MG and an internal rate of 17; product 601 has 30, no
    // state row, and 12.
    Executa(conexao(), QStringLiteral("update TB_EST_PRODUTO set MVA = 40 where ID_IDENTIFICADOR = 600"));
    Executa(conexao(), QStringLiteral("update TB_EST_PRODUTO set MVA = 30 where ID_IDENTIFICADOR = 601"));
    Executa(conexao(), QStringLiteral("update TB_ESTOQUE set ALIQINTERNA = 17 where ID_ESTOQUE = 600"));
    Executa(conexao(), QStringLiteral("update TB_ESTOQUE set ALIQINTERNA = 12 where ID_ESTOQUE = 601"));
    Executa(conexao(),
            QStringLiteral("insert into TB_EST_MVA_UF (ID_IDENTIFICADOR, UF_MG) values (600, 55)"));
    // Opens invoice 50 as recorded and reports only whether it opened. The price object lives just
    // for the call, so d must not depend on it afterwards.
    auto abre = [&](TDadosNFVenda &d) {
        d.estado.Tag = 1;
        TValorUnitarioAbertura valor(conexao(), false);
        return AbreNotaGravada(d, conexao(), 50, false, agora, valor).aberta;
    };
    auto linha = [](TDadosNFVenda &d, int n, const char *campo) {
        d.cdsNFV_Item.setRecNo(n);
        return d.cdsNFV_Item.fieldByName(QString::fromLatin1(campo)).asCurrency();
    };

    // not converted: the lines as stored
    {
        // The starting point: under the ST CFOP but without a conversion row, neither rate nor
        // margin is filled, so the values checked below come from the conversion.
        TDadosNFVenda d;
        ASSERT_TRUE(abre(d));
        EXPECT_EQ(linha(d, 1, "ALIQ_ST_DEST"), Currency());
        EXPECT_EQ(linha(d, 1, "MVA"), Currency());
        EXPECT_EQ(d.cdsValorOriginalItem.recordCount(), 0);
    }

    Executa(conexao(), QStringLiteral("insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (50)"));
    struct Caso
    {
        const char *taxaMG; // TB_TAXAST_SIS of the customer's state (MG); nullptr: no row
        Currency aliquota1, aliquota2;
    };
    // A state rate of 18 goes to both lines. A rate of 0 counts as having none, just like a
    // missing row, and the lines then take 17 and 12 from their products.
    for (const Caso &caso : {Caso{"18", Currency(18), Currency(18)}, Caso{"0", Currency(17), Currency(12)},
                             Caso{nullptr, Currency(17), Currency(12)}}) {
        SCOPED_TRACE(caso.taxaMG ? caso.taxaMG : "no row");
        tdb.emptyTables({QStringLiteral("TB_TAXAST_SIS")});
        if (caso.taxaMG)
            Executa(conexao(), QStringLiteral("insert into TB_TAXAST_SIS (SIGLA, TAXA) values ('MG', %1)")
                                   .arg(QString::fromLatin1(caso.taxaMG)));
        TDadosNFVenda d;
        ASSERT_TRUE(abre(d));
        ASSERT_TRUE(d.estado.Prefatura);
        EXPECT_EQ(linha(d, 1, "ALIQ_ST_DEST"), caso.aliquota1);
        EXPECT_EQ(linha(d, 2, "ALIQ_ST_DEST"), caso.aliquota2);
        // the state's MVA where the product has one, else the product's own
        EXPECT_EQ(linha(d, 1, "MVA"), Currency(55));
        EXPECT_EQ(linha(d, 2, "MVA"), Currency(30));
        for (int n : {1, 2}) {
            d.cdsNFV_Item.setRecNo(n);
            EXPECT_EQ(d.cdsNFV_Item.fieldByName(QStringLiteral("SUBTRAI_ICMS_DESON")).asString(),
                      QStringLiteral("N"));
        }
        ASSERT_EQ(d.cdsValorOriginalItem.recordCount(), 2);
        EXPECT_EQ(d.cdsValorOriginalItem.valueAt(0, 0).toInt(), 1);
        EXPECT_EQ(d.cdsValorOriginalItem.valueAt(0, 1).value<Currency>(), Currency(9));
        EXPECT_EQ(d.cdsValorOriginalItem.valueAt(0, 2).value<Currency>(), Currency(1));
        EXPECT_EQ(d.cdsValorOriginalItem.valueAt(1, 1).value<Currency>(), Currency(4));
        EXPECT_EQ(d.cdsValorOriginalItem.valueAt(1, 2).value<Currency>(), Currency());
        // The sum of the kept discounts, 1 + 0.
        EXPECT_EQ(d.estado.cTotalDesc_Original, Currency(1));
    }

    // a stored destination rate stays; a CFOP without ST keeps the line as stored
    Executa(conexao(), QStringLiteral("update TB_NFV_ITEM set ALIQ_ST_DEST = 7 where ID_NFVITEM = 501"));
    Executa(conexao(), QStringLiteral("update TB_NFV_ITEM set CFOP = '6102' where ID_NFVITEM = 502"));
    {
        TDadosNFVenda d;
        ASSERT_TRUE(abre(d));
        EXPECT_EQ(linha(d, 1, "ALIQ_ST_DEST"), Currency(7));
        EXPECT_EQ(linha(d, 2, "ALIQ_ST_DEST"), Currency());
        EXPECT_EQ(linha(d, 2, "MVA"), Currency());
    }

    // an invoice whose taxes were adjusted to the managerial difference keeps no original values
    Executa(conexao(),
            QStringLiteral("update TB_NFVENDA set IMPOSTOS_AJUSTADOS_GR = 'S' where ID_NFVENDA = 50"));
    {
        TDadosNFVenda d;
        ASSERT_TRUE(abre(d));
        // The invoice still has its conversion row here, so it is the adjusted flag alone that
        // stops the original values from being kept.
        EXPECT_EQ(d.cdsValorOriginalItem.recordCount(), 0);
        EXPECT_EQ(d.estado.cTotalDesc_Original, Currency());
    }
    tdb.emptyTables({QStringLiteral("TB_GR_CONVERTIDO"), QStringLiteral("TB_TAXAST_SIS"),
                     QStringLiteral("TB_EST_MVA_UF")});
}

// The ICMS base kept for a later recomputation leaves out the add-ons the settings put in the base
// (freight, insurance, other expenses and, for an automatic line, the IPI), which the recomputation adds
// again.
TEST_F(AberturaNFVenda, KeptICMSBaseLeavesOutTheAddOns)
{
    NotaGravada();
    Executa(conexao(),
            QStringLiteral("update TB_NFV_ITEM set VLR_BC_ICMS = 20, VLR_SEGURO = 0.5, VLR_DESPESA = "
                           "0.25, VLR_IPI = 1.5 where ID_NFVITEM = 501"));
    Executa(conexao(), QStringLiteral("update TB_NFV_ITEM set VLR_BC_ICMS = 13, VLR_IPI = 0.75, IMP_MANUAL = "
                                      "'N' where ID_NFVITEM = 502"));
    struct Caso
    {
        const char *frete, *seguro, *despesas, *ipi, *manual1;
        Currency base1, base2;
    };
    const Caso casos[] = {
        {"N", "N", "N", "N", "N", Currency(20), Currency(13)},
        {"S", "N", "N", "N", "N", Currency(18), Currency(12)},
        {"S", "S", "S", "N", "N", Currency::fromRaw(172500), Currency(12)},
        // the IPI in whole units only, and never out of a line with its taxes typed by hand
        {"N", "N", "N", "S", "N", Currency::fromRaw(185000), Currency(13)},
        {"N", "N", "N", "S", "S", Currency(20), Currency(13)},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.frete) + caso.seguro + caso.despesas + caso.ipi);
        Parametro(QStringLiteral("BASE_FRETE"), QString::fromLatin1(caso.frete));
        Parametro(QStringLiteral("BASE_SEGURO"), QString::fromLatin1(caso.seguro));
        Parametro(QStringLiteral("BASE_OUTRAS_DESP"), QString::fromLatin1(caso.despesas));
        Parametro(QStringLiteral("BASE_IPI"), QString::fromLatin1(caso.ipi));
        Executa(conexao(), QStringLiteral("update TB_NFV_ITEM set IMP_MANUAL = '%1' where ID_NFVITEM = 501")
                               .arg(QString::fromLatin1(caso.manual1)));
        TDadosNFVenda d;
        d.estado.Tag = 1;
        TValorUnitarioAbertura valor(conexao(), false);
        ASSERT_TRUE(AbreNotaGravada(d, conexao(), 50, false, agora, valor).aberta);
        ASSERT_EQ(d.memBC.recordCount(), 2);
        // memBC has one row per line in line order, with the kept base in column 1.
        EXPECT_EQ(d.memBC.valueAt(0, 1).value<Currency>(), caso.base1);
        EXPECT_EQ(d.memBC.valueAt(1, 1).value<Currency>(), caso.base2);
    }
    // the IPI the save keeps in the line's IPI row is the one taken out, and the line gets that row back
    Executa(conexao(), QStringLiteral("update TB_NFV_ITEM set IMP_MANUAL = 'N' where ID_NFVITEM = 501"));
    // The last case left BASE_IPI on and the other three off. The line itself still says 1.5, so a
    // base of 20 - 2 = 18 can only come from the IPI row inserted here.
    Executa(conexao(), QStringLiteral("insert into TB_NFV_ITEM_IPI (ID_NFVITEM, CST_IPI, ALIQ_IPI, VLR_IPI) "
                                      "values (501, '50', 10, 2)"));
    {
        TDadosNFVenda d;
        d.estado.Tag = 1;
        TValorUnitarioAbertura valor(conexao(), false);
        ASSERT_TRUE(AbreNotaGravada(d, conexao(), 50, false, agora, valor).aberta);
        EXPECT_EQ(d.memBC.valueAt(0, 1).value<Currency>(), Currency(18));
        auto &l = d.cdsNFV_Item;
        l.first();
        EXPECT_EQ(l.fieldByName(QStringLiteral("CST_IPI")).asString(), QStringLiteral("50"));
        EXPECT_EQ(l.fieldByName(QStringLiteral("POR_IPI")).asCurrency(), Currency(10));
        EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_IPI")).asCurrency(), Currency(2));
    }
    Executa(conexao(), QStringLiteral("delete from TB_NFV_ITEM_IPI where ID_NFVITEM = 501"));
    // Deletes the settings instead of storing "N", so later tests find no row for them.
    for (const char *chave : {"BASE_FRETE", "BASE_SEGURO", "BASE_OUTRAS_DESP", "BASE_IPI"})
        Executa(conexao(), QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = '%1'")
                               .arg(QString::fromLatin1(chave)));
}

// A clone keeps the customer and the nature but drops what ties it to the recorded invoice: ids
// are null, the number and ID_PARCELA are 0, and the dates are those of agora.
TEST_F(AberturaNFVenda, CloneIsANewInvoiceAskingOnceForPrices)
{
    NotaGravada();
    // The product now sells at 11 while the recorded line says 9, so the unit price shows which of
    // the two the clone took.
    Executa(conexao(), QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 11 where ID_ESTOQUE = 600"));
    hook->answers = {platform::AnswerYes};
    TValorUnitarioAbertura valor(conexao(), true);
    const TResultadoAbertura r = AbreNotaGravada(dados, conexao(), 50, true, agora, valor);
    ASSERT_TRUE(r.aberta);
    // The whole list is compared, so a second question for the second line would fail the test.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Deseja atualizar os valores dos itens?")});
    EXPECT_TRUE(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).isNull());
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("NF_NUMERO")).asInteger(), 0);
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 2);
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NATOPE")).asInteger(), 1);
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_PARCELA")).asInteger(), 0);
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("DT_EMISSAO")).asDateTime().date(), agora.date());
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("DT_SAIDA")).asDateTime().date(), agora.date());
    // "I" together with a null ID_NFVITEM marks the lines as new, where the recorded invoice opens
    // with "U".
    EXPECT_EQ(Status(), (QStringList{QStringLiteral("I"), QStringLiteral("I")}));
    auto &l = dados.cdsNFV_Item;
    l.first();
    EXPECT_TRUE(l.fieldByName(QStringLiteral("ID_NFVITEM")).isNull());
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency(), Currency(11));
}

TEST_F(AberturaNFVenda, CloneKeepsStoredPricesWithoutTheSetting)
{
    NotaGravada();
    Executa(conexao(), QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 11 where ID_ESTOQUE = 600"));
    // With false there is no question, so no answer is queued and the line keeps its 9 although
    // the product now costs 11.
    TValorUnitarioAbertura valor(conexao(), false);
    ASSERT_TRUE(AbreNotaGravada(dados, conexao(), 50, true, agora, valor).aberta);
    EXPECT_TRUE(hook->texts().isEmpty());
    dados.cdsNFV_Item.first();
    EXPECT_EQ(dados.cdsNFV_Item.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency(), Currency(9));
}

TEST_F(AberturaNFVenda, LineWithMissingProductRefusesTheInvoice)
{
    NotaGravada(9999);
    dados.NovaNota();
    dados.CDSNFVENDA.edit();
    // Customer 6 differs from the recorded invoice's customer 2, so a header that was even partly
    // loaded before the refusal would show.
    dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(6);
    dados.CDSNFVENDA.post();
    TValorUnitarioAbertura valor(conexao(), false);
    const TResultadoAbertura r = AbreNotaGravada(dados, conexao(), 50, false, agora, valor);
    EXPECT_FALSE(r.aberta);
    // The refusal comes back in mensagem, naming the line's position and the product id, so the
    // user can tell which line blocks the opening.
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("item 2 (produto 9999)"))) << r.mensagem.toStdString();
    // nothing touched
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 6);
    EXPECT_TRUE(dados.cdsNFV_Item.isEmpty());
}

TEST_F(AberturaNFVenda, SeriesFirstNumberIsWritten)
{
    EXPECT_TRUE(GravaNumeroInicialSerie(conexao(), 2, 999999998));
    // Reads the row back to show that the number was stored as given, with nothing added or taken
    // off.
    EXPECT_EQ(Valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where ID_SERMOD = 2")).toInt(),
              999999998);
}

// Three invoices share the number 77: 50 is the recorded one, 51 has series 2 and status C, and 52
// has model GR.
TEST_F(AberturaNFVenda, ComplementOriginByNumber)
{
    NotaGravada();
    Executa(conexao(),
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) "
                           "values (51, 77, '2', '55', 'C')"));
    Executa(conexao(),
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) "
                           "values (52, 77, '1', 'GR', 'A')"));
    platform::dataset::ClientDataSet lista;
    // The argument is the invoice number, not an id. The result leaves out model GR but keeps 51;
    // it is sorted before comparing, so the order of the rows does not matter.
    ConsultaNFPorId(conexao(), lista, 77);
    QList<int> ids = Ids(lista, QStringLiteral("ID_NFVENDA"));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{50, 51}));
    PesquisaNFOrigem(conexao(), lista, QStringLiteral("77"));
    // This search is narrower than the one above: it drops 51 as well.
    EXPECT_EQ(Ids(lista, QStringLiteral("ID_NFVENDA")), QList<int>{50});
    // Text after the number is not cut down to 77, nor does the condition inside it widen the
    // search: the list comes back empty.
    PesquisaNFOrigem(conexao(), lista, QStringLiteral("77' or 1=1"));
    EXPECT_TRUE(lista.isEmpty());

    EXPECT_EQ(VerificaVinculoOrigem(conexao(), 50).situacao, TVinculoOrigem::Livre);
    Executa(conexao(),
            QStringLiteral("insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO, FINALIDADE) "
                           "values (51, 50, '2')"));
    const TVinculoOrigem v = VerificaVinculoOrigem(conexao(), 50);
    // Invoice 51 points to 50 as its origin and has status C, so the link is reported as a
    // cancelled one. The 77 returned is the number of the linked invoice, which here equals the
    // origin's.
    EXPECT_EQ(v.situacao, TVinculoOrigem::VinculadaCancelada);
    EXPECT_EQ(v.numeroVinculada, 77);
}

TEST_F(AberturaNFVenda, IntermediaryNeedsACnpjCustomer)
{
    // The function returns the reason for refusing, so an empty text means the customer is
    // accepted.
    EXPECT_FALSE(RecusaIntermediador(QStringLiteral("111.444.777-35")).isEmpty());
    EXPECT_TRUE(RecusaIntermediador(QStringLiteral("45.997.418/0001-53")).isEmpty());
    // An id of 0 records a new intermediary and returns its id; passing that id back changes the
    // same record and returns it unchanged.
    const int id = Gravar_Intermediador(conexao(), 0, 2, QStringLiteral("loja-oficial"));
    EXPECT_GT(id, 0);
    EXPECT_EQ(Gravar_Intermediador(conexao(), id, 2, QStringLiteral("loja-nova")), id);
    platform::dataset::ClientDataSet lista;
    // The CNPJ is typed here without punctuation and still finds the customer. A single row with
    // "loja-nova" confirms that the second call replaced the first identifier.
    BuscaIntermediador(conexao(), lista, QStringLiteral("45997418000153"));
    ASSERT_EQ(lista.recordCount(), 1);
    EXPECT_EQ(lista.fieldByName(QStringLiteral("IDENT_USUARIO")).asString(), QStringLiteral("loja-nova"));
    // The search also takes words in lower case, but looks among the recorded intermediaries, so
    // "maria" finds nobody.
    BuscaIntermediador(conexao(), lista, QStringLiteral("comercio"));
    EXPECT_EQ(lista.recordCount(), 1);
    BuscaIntermediador(conexao(), lista, QStringLiteral("maria"));
    EXPECT_TRUE(lista.isEmpty());
}
