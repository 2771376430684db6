/*
 * Checks how the tax data of a sale line is filled from the product, the tax indicator and the
 * customer's state. The fixture stores one product with its tax classes, builds an in-memory line
 * and prepares a context for a sale from SP to MG. A test changes that context, calls a routine
 * and reads the columns it wrote on the line. The last two tests call the state lookups directly,
 * with tables of cases. Several checks put a value in a column beforehand, so that a column left
 * alone can be told from one that was written.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/lines/dataset_values.h"
#include "backoffice/documents/lines/tax_indicator.h"
#include "items_fixture.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/taxes/last_purchase_st.h"
#include "shared/routines/taxes/tributos_estado.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::items;
using namespace tavil::test::items;
using platform::Currency;
using platform::dataset::ClientDataSet;

namespace {

platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

// A sale line with the columns the tax routines write.
void CriaLinha(ClientDataSet &l)
{
    // The columns are declared in three groups by type: text, integer and money. Add a column here
    // when a tax routine starts to write it, because the line has no others.
    for (const char *c : {"CFOP", "ID_CTI", "CST", "CSOSN", "CST_IPI", "CENQ", "CST_PIS", "CST_COFINS",
                          "COD_BENEF", "COD_BENEF_CFE"})
        l.addField(QString::fromLatin1(c), platform::ftString, 20);
    for (const char *c : {"ID_ESTOQUE", "ID_IDENTIFICADOR", "ID_TRIBUTACAO", "ID_MOTIVO_DESO"})
        l.addField(QString::fromLatin1(c), platform::ftInteger);
    for (const char *c : {"QTD_ITEM", "MVA", "POR_ICMS", "POR_BC_ICMS", "ALIQ_ST_DEST", "POR_IPI", "POR_PIS",
                          "POR_COFINS", "POR_FCP_UF_DEST", "VLR_BC_ICMS_ST_DG", "VLR_ICMS_ST_DG"})
        l.addField(QString::fromLatin1(c), platform::ftCurrency);
    // The structure has to exist before a row can be added, so the fields come first.
    l.createDataSet();
    // The row is left open for editing, without a post, so the routines can write to its fields
    // directly.
    l.append();
    l.fieldByName(QStringLiteral("ID_ESTOQUE")).setAsInteger(700);
    l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(700);
    l.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("6102"));
    l.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(Currency(3));
}

// Shortens the checks by reading a money column of the current row from a plain column name; the
// function below does the same for text.
Currency M(const ClientDataSet &l, const char *c)
{
    return l.fieldByName(QString::fromLatin1(c)).asCurrency();
}
QString T(const ClientDataSet &l, const char *c)
{
    return l.fieldByName(QString::fromLatin1(c)).asString();
}

// Holds the line, the context and the message recorder that the tests share. They are members, so
// each test gets fresh ones.
class Tributacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LimpaTabelas();
        // The CST and base tables are listed before TB_TAXA_UF, whose classes they refer to
        // through ID_CTI.
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_TAXA_UF_CST"), QStringLiteral("TB_TAXA_UF_BC_ST"),
             QStringLiteral("TB_TAXA_UF_BC"), QStringLiteral("TB_TAXA_UF")});
        // Routines that use the global connection must reach the same database as those that
        // receive one.
        shared::ConexaoPrincipal = &Conexao();
        // Collects the messages shown by the routines, so a test can compare their text.
        hook = test::RecordingMessageHook::install();
        InsereProduto({700, 700, QStringLiteral("CERVEJA"), {}, 10, 50});
        // Each state has its own column. Class T18 has a rate of 18 for MG and 12 for SP, a base
        // of 100 inside the state and 80 between states.
        Executa(Conexao(),
                QStringLiteral("INSERT INTO TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, UF_MG,"
                               " UF_SP) VALUES ('T18', 'Tributada', 100, 80, 18, 12)"));
        // MG has a base of its own, 61.11, which takes the place of the general 80. No other state
        // gets one, so those cases show the general bases.
        Executa(Conexao(),
                QStringLiteral("INSERT INTO TB_TAXA_UF_BC (ID_CTI, BC_UF_MG) VALUES ('T18', 61.11)"));
        Executa(Conexao(),
                QStringLiteral("INSERT INTO TB_TAXA_UF_CST (ID_CTI, CST_MG) VALUES ('T18', '020')"));
        // The FCP class uses the same table as the ICMS class, so its percentages are also read
        // from the state's column: 2.5 for MG and 4 for RJ.
        Executa(Conexao(), QStringLiteral("INSERT INTO TB_TAXA_UF (ID_CTI, DESCRICAO, UF_MG, UF_RJ)"
                                          " VALUES ('F02', 'FCP', 2.5, 4)"));
        // Ties the product to FCP class F02 and sharing class P01, which the FCP checks depend on.
        Executa(Conexao(), QStringLiteral("UPDATE TB_ESTOQUE SET ID_CTI_FCP = 'F02', ID_CTI_PART = 'P01'"
                                          " WHERE ID_ESTOQUE = 700"));
        CriaLinha(linha);
        // Issuer and customer are in different states, which is why the line starts with a CFOP
        // beginning with 6.
        ctx.ufEmitente = QStringLiteral("SP");
        ctx.ufCliente = QStringLiteral("MG");
        ctx.cfopMostrado = QStringLiteral("6102");
        // 6405 is the interstate form of the indicator's 5405 and has to be in this list before
        // the line may take it.
        ctx.cfopsPermitidos = {QStringLiteral("6102"), QStringLiteral("6405")};
    }

    // Builds a new map on each call, keyed by the column names of the indicator. ID_CTI_FCP is
    // empty so that the product's own class is used, and the codes for NFe and CFe differ so that
    // a test can tell which set was read.
    QVariantMap Indicador() const
    {
        return {{QStringLiteral("ID_TRIBUTACAO"), 4},
                {QStringLiteral("ID_MOTIVO_DESO"), 9},
                {QStringLiteral("CFOP_NF"), QStringLiteral("5405")},
                {QStringLiteral("ID_CTI_FCP"), QString()},
                {QStringLiteral("MVA"), QVariant::fromValue(Currency(40))},
                {QStringLiteral("ID_CTI_CONTRIB"), QStringLiteral("T18")},
                {QStringLiteral("ID_CTI_N_CONTRIB"), QStringLiteral("X")},
                {QStringLiteral("CST_NFE"), QStringLiteral("010")},
                {QStringLiteral("CSOSN_NFE"), QStringLiteral("201")},
                {QStringLiteral("CST_CFE"), QStringLiteral("060")},
                {QStringLiteral("CSOSN_CFE"), QStringLiteral("500")},
                {QStringLiteral("ALIQ_INTERNA"), QVariant::fromValue(Currency(25))},
                {QStringLiteral("CST_IPI"), QStringLiteral("53")},
                {QStringLiteral("IPI"), QVariant::fromValue(Currency(5))},
                {QStringLiteral("CENQ"), QStringLiteral("999")},
                {QStringLiteral("CST_PIS"), QStringLiteral("01")},
                {QStringLiteral("PIS"), QVariant::fromValue(Currency::fromDouble(1.65))},
                {QStringLiteral("CST_COFINS"), QStringLiteral("01")},
                {QStringLiteral("COFINS"), QVariant::fromValue(Currency::fromDouble(7.6))},
                {QStringLiteral("COD_BENEFICIO_NFE"), QStringLiteral("MG000001")}};
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    ClientDataSet linha;
    TContextoTributacao ctx;
};

} // namespace

TEST_F(Tributacao, IndicadorLeAliquotaBaseECSTDoEstadoDoCliente)
{
    AplicaIndicadorTributacao(Conexao(), linha, Indicador(), ctx);
    EXPECT_EQ(linha.fieldByName(QStringLiteral("ID_TRIBUTACAO")).asInteger(), 4);
    EXPECT_EQ(linha.fieldByName(QStringLiteral("ID_MOTIVO_DESO")).asInteger(), 9);
    // The indicator holds 5405. For a customer in another state the first digit becomes 6, and
    // 6405 is on the permitted list, so it replaces 6102.
    EXPECT_EQ(T(linha, "CFOP"), QStringLiteral("6405"));
    EXPECT_EQ(T(linha, "ID_CTI"), QStringLiteral("T18"));
    EXPECT_EQ(T(linha, "CST"), QStringLiteral("020")); // the state's CST wins over the indicator's
    EXPECT_EQ(T(linha, "CSOSN"), QStringLiteral("201"));
    // The rate comes from column UF_MG of class T18, the customer's state and not the issuer's,
    // which would give 12.
    EXPECT_EQ(M(linha, "POR_ICMS"), Currency(18));
    EXPECT_EQ(M(linha, "POR_BC_ICMS"), Currency::fromDouble(61.11));
    EXPECT_EQ(M(linha, "MVA"), Currency(40));
    // Taken from ALIQ_INTERNA of the indicator, not from the state's rate of 18.
    EXPECT_EQ(M(linha, "ALIQ_ST_DEST"), Currency(25));
    EXPECT_EQ(M(linha, "POR_FCP_UF_DEST"), Currency::fromDouble(2.5)); // the product's FCP class
    EXPECT_EQ(T(linha, "CST_IPI"), QStringLiteral("53"));
    EXPECT_EQ(M(linha, "POR_IPI"), Currency(5));
    EXPECT_EQ(M(linha, "POR_COFINS"), Currency::fromDouble(7.6));
    EXPECT_EQ(T(linha, "COD_BENEF"), QStringLiteral("MG000001"));
    // The indicator carries only the NFe benefit code, and both columns of the line receive it.
    EXPECT_EQ(T(linha, "COD_BENEF_CFE"), QStringLiteral("MG000001"));
}

TEST_F(Tributacao, CFOPForaDaListaOuTransferenciaFica)
{
    // Without 6405 in the list the converted code is refused and the line keeps its own CFOP.
    ctx.cfopsPermitidos = {QStringLiteral("6102")};
    AplicaIndicadorTributacao(Conexao(), linha, Indicador(), ctx);
    EXPECT_EQ(T(linha, "CFOP"), QStringLiteral("6102"));
    ctx.cfopsPermitidos << QStringLiteral("6405");
    // The code is permitted again, so the transfer flag alone now keeps the CFOP as it was.
    ctx.transferenciaSaida = true;
    AplicaIndicadorTributacao(Conexao(), linha, Indicador(), ctx);
    EXPECT_EQ(T(linha, "CFOP"), QStringLiteral("6102"));
}

TEST_F(Tributacao, ExteriorNaoLeOEstadoENaoContribuinteUsaOsCodigosDoCupom)
{
    ctx.ufCliente = QStringLiteral("EX");
    ctx.naoContribuinte = true;
    // A recognisable rate set beforehand: if it is still 7 after the call, no state's rate was
    // read for a customer abroad.
    linha.fieldByName(QStringLiteral("POR_ICMS")).setAsCurrency(Currency(7));
    AplicaIndicadorTributacao(Conexao(), linha, Indicador(), ctx);
    // For a customer who is not a contributor the codes come from CST_CFE and CSOSN_CFE. The 060
    // stays because abroad there is no state's CST to replace it.
    EXPECT_EQ(T(linha, "CST"), QStringLiteral("060"));
    EXPECT_EQ(T(linha, "CSOSN"), QStringLiteral("500"));
    EXPECT_EQ(T(linha, "ID_CTI"), QStringLiteral("T18")); // TAXA_CFE_NFVENDA is not "1"
    EXPECT_EQ(M(linha, "POR_ICMS"), Currency(7));
    EXPECT_EQ(M(linha, "POR_BC_ICMS"), Currency(80)); // the interstate base
    // FCP has no column to read for a customer abroad, so the percentage is zero.
    EXPECT_EQ(M(linha, "POR_FCP_UF_DEST"), Currency());
}

TEST_F(Tributacao, FCPDoDestinoSoComCabecalhoEmEdicaoEClasseDePartilha)
{
    ctx.ufCliente = QStringLiteral("RJ");
    ctx.cabecalhoEmEdicao = false;
    AtribuiFCPUFDestino(Conexao(), linha, ctx, {});
    // Null, not zero, shows that the column was not written at all while the header is not being
    // edited.
    EXPECT_TRUE(linha.fieldByName(QStringLiteral("POR_FCP_UF_DEST")).isNull());
    ctx.cabecalhoEmEdicao = true;
    // With the header in edit mode and no sharing class given, the product's FCP class supplies
    // the 4 of column UF_RJ.
    AtribuiFCPUFDestino(Conexao(), linha, ctx, {});
    EXPECT_EQ(M(linha, "POR_FCP_UF_DEST"), Currency(4));
    // P99 is not the product's sharing class P01, so the percentage is set to zero and not left at
    // the earlier 4.
    AtribuiFCPUFDestino(Conexao(), linha, ctx, QStringLiteral("P99"));
    EXPECT_EQ(M(linha, "POR_FCP_UF_DEST"), Currency());
    AtribuiFCPUFDestino(Conexao(), linha, ctx, QStringLiteral("P01"));
    EXPECT_EQ(M(linha, "POR_FCP_UF_DEST"), Currency(4));
    ctx.ufCliente = QStringLiteral("XX' OR 1=1 --"); // not a state: no column is built from it
    AtribuiFCPUFDestino(Conexao(), linha, ctx, {});
    // The 4 from the previous call is still there: an unknown state leaves the column alone,
    // unlike a sharing class that does not match, which writes zero.
    EXPECT_EQ(M(linha, "POR_FCP_UF_DEST"), Currency(4));
}

TEST_F(Tributacao, STDaUltimaCompra)
{
    // These codes do not allow ST from an earlier purchase, so the routine stops with its message.
    EXPECT_EQ(AplicaSTUltimaCompra(Conexao(), linha, QStringLiteral("000"), QStringLiteral("102")),
              TResultadoSTCompra::CSTNaoPermite);
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(shared::kMsgSTSoCST60));
    // A value left from before, needed to show that the routine clears the column when it finds no
    // purchase.
    linha.fieldByName(QStringLiteral("VLR_BC_ICMS_ST_DG")).setAsCurrency(Currency(9));
    // CST 060 passes the first check, but the product has no purchase note, so the result and the
    // message change. An empty CSOSN does not get in the way.
    EXPECT_EQ(AplicaSTUltimaCompra(Conexao(), linha, QStringLiteral("060"), QString()),
              TResultadoSTCompra::SemNotaEntrada);
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(shared::kMsgSTSemCompra));
    EXPECT_EQ(M(linha, "VLR_BC_ICMS_ST_DG"), Currency());
}

TEST_F(Tributacao, LinhaDoEstadoDaClasseDeTaxa)
{
    // SP gets a CST as well, so the cases can tell the issuer's code from the customer's.
    Executa(Conexao(), QStringLiteral("UPDATE TB_TAXA_UF_CST SET CST_SP = '040' WHERE ID_CTI = 'T18'"));
    // ufCliente decides the calculation base and ufCST decides whose CST is read, so the two may
    // name different states.
    struct Caso
    {
        const char *cti, *ufCliente, *ufCST;
        bool encontrada;
        double base;
        const char *cst;
    } casos[] = {
        {"T18", "MG", "MG", true, 61.11, "020"}, // the state's own base and CST
        {"T18", "MG", "SP", true, 61.11, "040"}, // the CST of another state (the issuer's)
        {"T18", "EX", "SP", true, 80, ""},       // abroad: the interstate base, no state's CST
        {"T18", "SP", "SP", true, 100, "040"},   // inside the state
        {"ZZZ", "MG", "MG", false, 0, ""},       // a tax class that does not exist
    };
    for (const Caso &c : casos) {
        // SP is the issuer in every case. A customer in SP therefore gets the internal base of
        // 100, MG gets its own 61.11 and EX falls back to the interstate 80.
        const TTaxaEstadoLinha t = LeTaxaUF(Conexao(), QString::fromLatin1(c.cti), QStringLiteral("SP"),
                                            QString::fromLatin1(c.ufCliente), QString::fromLatin1(c.ufCST));
        EXPECT_EQ(t.encontrada, c.encontrada) << c.cti << c.ufCliente;
        // For a class that was not found there is no base or CST to compare.
        if (!c.encontrada)
            continue;
        EXPECT_EQ(ComoMoeda(t.baseCalculada), Currency::fromDouble(c.base)) << c.ufCliente << "/" << c.ufCST;
        EXPECT_EQ(t.cst, QString::fromLatin1(c.cst)) << c.ufCliente << "/" << c.ufCST;
    }
}

// The line editor's MVA and internal ST rate of the customer's state.
TEST_F(Tributacao, MVAETaxaSTDoEstado)
{
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_EST_MVA_UF")});
    // Only the MG column is filled, so the same row also serves for a state whose column is empty.
    Executa(Conexao(),
            QStringLiteral("INSERT INTO TB_EST_MVA_UF (ID_IDENTIFICADOR, UF_MG) VALUES (700, 45)"));
    // Stands for the product's own MVA, which a caller falls back on when the state gives none.
    const Currency doProduto(30);
    struct Caso
    {
        int identificador;
        const char *uf;
        int mva;
    } casos[] = {
        {700, "MG", 45}, // the state's column
        {700, "RJ", 30}, // the state's column is empty: the product's
        {701, "MG", 30}, // no row of the identifier
        {700, "EX", 30}, // abroad: no state column is read
        {700, "", 30},   // unknown state
    };
    // MVADoEstado returns an empty optional for a missing row, an empty column or a place that is
    // not a state, and value_or then supplies the 30.
    for (const Caso &c : casos)
        EXPECT_EQ(
            shared::MVADoEstado(Conexao(), c.identificador, QString::fromLatin1(c.uf)).value_or(doProduto),
            Currency(c.mva))
            << c.identificador << c.uf;

    // The fixture does not empty this table, so the statement works whether or not a row for MG is
    // already there: MATCHING finds it by SIGLA and updates it.
    Executa(Conexao(), QStringLiteral("UPDATE OR INSERT INTO TB_TAXAST_SIS (SIGLA, TAXA) VALUES ('MG', 18) "
                                      "MATCHING (SIGLA)"));
    EXPECT_EQ(shared::TaxaSTDoEstado(Conexao(), QStringLiteral("MG")), std::optional<Currency>(Currency(18)));
    // A state without a row gives no value instead of a rate of zero, so the caller can tell the
    // two apart.
    EXPECT_EQ(shared::TaxaSTDoEstado(Conexao(), QStringLiteral("ZZ")), std::nullopt);
}
