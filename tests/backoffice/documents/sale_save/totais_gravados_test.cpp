// The totals that the invoice list and the sales reports read of a sale recorded by the save: the save keeps
// a line's ST, IPI, FCP-ST, ICMS situation, PIS and COFINS in the line's tax rows, and every total reads them
// there. The fixture sale (295,00 of goods, IPI 5,00 a line) with a CST 10 line carrying 7,20 of ST and 1,40
// of FCP-ST and a CST 60 line whose ST row keeps 4,00 of ST retained before (billed by nobody): 318,60.
#include <gtest/gtest.h>

#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "nfvenda_fixture.h"
#include "platform/dataset/field.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_save;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::db::Connection;

using nfvenda_teste::executa;
using nfvenda_teste::R;
using nfvenda_teste::valor;

class TotaisDaVendaGravada : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        hoje = nfvenda_teste::CadastrosDeNovo(tdb);
        Connection &c = tdb.connection();
        for (const char *sql :
             {"update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS) values (1, "
              "'PRODUTO', 0, 'A')",
              "update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
              "update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO) values (1, 'VENDA')"})
            executa(c, QString::fromLatin1(sql));
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        ctx.textoNatOperacao = QStringLiteral("VENDA DE MERCADORIA");
        auto &it = d.cdsNFV_Item;
        const auto g = [&](const char *n) -> tavil::platform::dataset::Field & {
            return it.fieldByName(QString::fromLatin1(n));
        };
        // Every line's PIS and COFINS of 1,65 and 7,60.
        for (int n = 1; n <= 3; ++n) {
            it.setRecNo(n);
            it.edit();
            g("VLR_PIS").setAsCurrency(R("1.65"));
            g("VLR_COFINS").setAsCurrency(R("7.6"));
            it.post();
        }
        // Line 2: CST 10, ST 18 % over a base of 140,00 less its own ICMS of 18,00, FCP-ST 1 %.
        it.setRecNo(2);
        it.edit();
        g("CST").setAsString(QStringLiteral("010"));
        g("MVA").setAsCurrency(R("40"));
        g("ALIQ_ST_DEST").setAsCurrency(R("18"));
        g("POR_BC_ICMS_ST").setAsCurrency(R("100"));
        g("VLR_BC_ICMS_ST").setAsCurrency(R("140"));
        g("VLR_ICMS_ST").setAsCurrency(R("7.2"));
        g("POR_FCP_ST").setAsCurrency(R("1"));
        g("VLR_BC_FCP_ST").setAsCurrency(R("140"));
        g("VLR_FCP_ST").setAsCurrency(R("1.4"));
        it.post();
        // Line 3: CST 60, the ST retained before typed in (kept in its ST row, billed by nobody).
        it.setRecNo(3);
        it.edit();
        g("CST").setAsString(QStringLiteral("060"));
        g("POR_ICMS").setAsCurrency(Currency());
        g("VLR_BC_ICMS").setAsCurrency(Currency());
        g("VLR_ICMS").setAsCurrency(Currency());
        g("ALIQ_ST_DEST").setAsCurrency(R("18"));
        g("INFORMA_ST").setAsString(QStringLiteral("S"));
        g("VLR_BC_ICMS_ST_DG").setAsCurrency(R("80"));
        g("VLR_ICMS_ST_DG").setAsCurrency(R("4"));
        it.post();
        auto &cab = d.CDSNFVENDA;
        cab.edit();
        cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("318.6"));
        cab.post();
        auto &cr = d.CDSCONTA_RECEBER;
        const char *parcelas[] = {"106.2", "106.2", "106.2"};
        cr.first();
        for (const char *p : parcelas) {
            cr.edit();
            cr.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R(p));
            cr.post();
            cr.next();
        }
    }
    void TearDown() override { nfvenda_teste::EsvaziaGravacao(tavil::test::TestDatabase::instance()); }

    int grava()
    {
        tavil::shared::ConexaoPrincipal = &tavil::test::TestDatabase::instance().connection();
        auto hook = tavil::test::RecordingMessageHook::install();
        const auto r = FinalizaNFVenda(d, tavil::test::TestDatabase::instance().connection(), ctx);
        EXPECT_TRUE(r.ok) << qPrintable(
            r.mensagem + hook->texts().join(QLatin1Char('|')) +
            valor(QStringLiteral("select first 1 DESCRICAO from TB_FUNC_AUDITORIA_SIS order by 1 desc")));
        return d.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    }

    // `sql` with :D standing for the day of the sale.
    QString doDia(const char *sql) const
    {
        return valor(QString::fromLatin1(sql).replace(
            QStringLiteral(":D"), QLatin1Char('\'') + hoje.toString(Qt::ISODate) + QLatin1Char('\'')));
    }

    QDate hoje;
    TDadosNFVenda d;
    TContextoGravacaoNFVenda ctx;
};

TEST_F(TotaisDaVendaGravada, OsTotaisLeemOsImpostosQueAGravacaoEscreve)
{
    const int id = grava();
    ASSERT_GT(id, 0);
    // What the save wrote: the ST, FCP-ST and the CST in the rows, the line's own columns left empty.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM where VLR_ICMS_ST is not null or "
                                   "VLR_IPI is not null or CST_ICMS is not null")),
              QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select sum(VLR_ST) from TB_NFV_ITEM_ST")), QStringLiteral("11.2"));
    // The sale's view and every total agree: 295,00 + 15,00 of IPI + 7,20 of ST + 1,40 of FCP-ST.
    const QString id_ = QString::number(id);
    EXPECT_EQ(valor(QStringLiteral("select TOT_NF from V_NFV where ID_NFVENDA = ") + id_),
              QStringLiteral("318.6"));
    EXPECT_EQ(valor(QStringLiteral("select TOTALNF from SP_TOTAL_NFV(") + id_ + QLatin1Char(')')),
              QStringLiteral("318.6"));
    EXPECT_EQ(valor(QStringLiteral("select VLR_TOTAL from V_NFV_TOT where ID_NFVENDA = ") + id_),
              QStringLiteral("318.6"));
    EXPECT_EQ(doDia("select sum(TOT_VENDA_LIQ) from SP_VENDAS_PERIODO(:D, :D, 0)"), QStringLiteral("318.6"));
    // The product sales: each line's ST (none for the CST 60 line), IPI, PIS and COFINS.
    EXPECT_EQ(doDia("select list(VLR_ST || '/' || VLR_IPI || '/' || CST_PIS || '/' || CST_COFINS, ' ') from "
                    "(select * from SP_VENDAS_PRODUTO_ITENS(:D, :D, 0) order by ID_NFVITEM)"),
              QStringLiteral("0.0000/5.0000/01/01 7.2000/5.0000/01/01 0.0000/5.0000/01/01"));
    EXPECT_EQ(doDia("select sum(VLR_PIS) || '/' || sum(VLR_COFINS) from SP_VENDAS_PRODUTO_ITENS(:D, :D, 0)"),
              QStringLiteral("4.9500/22.8000"));
    EXPECT_EQ(doDia("select VLR_ST || '/' || VLR_IPI from SP_VENDAS_PRODUTO_FMAPAGTO_BASE(:D, :D, 'N', 0)"),
              QStringLiteral("7.2000/15.0000"));
    // The sales by customer: each line's IPI.
    EXPECT_EQ(doDia("select sum(VLR_IPI) from SP_CLIENTES_PROD_PARCE(:D, :D)"), QStringLiteral("15"));
}

// A line an earlier installation stored with its IPI and its ICMS situation on the line itself, without IPI
// and ICMS rows, still counts them: its IPI billed, the ST its CST 60 line keeps left out.
TEST_F(TotaisDaVendaGravada, UmaLinhaDeInstalacaoAnteriorContaOQueGuardaNelaMesma)
{
    const int id = grava();
    ASSERT_GT(id, 0);
    Connection &c = tavil::test::TestDatabase::instance().connection();
    for (const char *sql :
         {"update TB_NFV_ITEM I set I.VLR_IPI = (select P.VLR_IPI from TB_NFV_ITEM_IPI P where P.ID_NFVITEM "
          "= "
          "I.ID_NFVITEM), I.CST_ICMS = (select M.CST_ICMS from TB_NFV_ITEM_ICMS M where M.ID_NFVITEM = "
          "I.ID_NFVITEM)",
          "delete from TB_NFV_ITEM_IPI", "delete from TB_NFV_ITEM_ICMS"})
        executa(c, QString::fromLatin1(sql));
    const QString id_ = QString::number(id);
    EXPECT_EQ(valor(QStringLiteral("select TOTALNF from SP_TOTAL_NFV(") + id_ + QLatin1Char(')')),
              QStringLiteral("318.6"));
    EXPECT_EQ(doDia("select sum(TOT_VENDA_LIQ) from SP_VENDAS_PERIODO(:D, :D, 0)"), QStringLiteral("318.6"));
    EXPECT_EQ(doDia("select VLR_ST || '/' || VLR_IPI from SP_VENDAS_PRODUTO_FMAPAGTO_BASE(:D, :D, 'N', 0)"),
              QStringLiteral("7.2000/15.0000"));
}

// The sale's view reads its complementary text and its referenced key where the save writes them (the text
// typed on the invoice, the reference typed by hand), and a line sold at an effective ICMS rate reads the
// rate its product's registration keeps.
TEST_F(TotaisDaVendaGravada, AVisaoDaVendaLeOTextoAChaveEOICMSEfetivoGravados)
{
    executa(tavil::test::TestDatabase::instance().connection(),
            QStringLiteral(
                "update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, ICMS_EFETIVO_EST) values (11, "
                "12) matching (ID_IDENTIFICADOR)"));
    auto &cab = d.CDSNFVENDA;
    cab.edit();
    cab.fieldByName(QStringLiteral("INF_COMP_EDIT")).setAsString(QStringLiteral("PEDIDO 55"));
    cab.post();
    const QString chave = QStringLiteral("35241211222333000181550010000004561000004564");
    auto &ref = d.CDSNFVENDA_VINCULO_MANUAL;
    ref.append();
    ref.fieldByName(QStringLiteral("CHAVE")).setAsString(chave);
    ref.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(hoje.addDays(-3));
    ref.fieldByName(QStringLiteral("MODELO")).setAsString(QStringLiteral("55"));
    ref.fieldByName(QStringLiteral("SERIE")).setAsString(QStringLiteral("1"));
    ref.fieldByName(QStringLiteral("NUMERO")).setAsInteger(456);
    ref.fieldByName(QStringLiteral("FINALIDADE")).setAsString(QStringLiteral("1"));
    ref.fieldByName(QStringLiteral("CNPJ")).setAsString(QStringLiteral("11.222.333/0001-81"));
    ref.post();
    const int id = grava();
    ASSERT_GT(id, 0);
    const QString id_ = QString::number(id);
    EXPECT_EQ(
        valor(QStringLiteral("select INF_COMPLEMENTAR || '|' || NFE_ORIGEM from V_NFV where ID_NFVENDA = ") +
              id_),
        QStringLiteral("PEDIDO 55|") + chave);
    EXPECT_EQ(
        valor(QStringLiteral("select list(ICMS_EFETIVO_EST, ' ') from V_NFV_ITEM where ID_NFVENDA = ") + id_),
        QStringLiteral("12.0000 12.0000 12.0000"));
}

} // namespace
