// The ICMS of a supplier's item as the XML import keeps it: each group read from an NF-e text through the
// NF-e reader.
#include "backoffice/documents/purchase/imports/icms_xml_compra.h"

#include <gtest/gtest.h>

#include "fiscal/nfe/xml/nfe_reader.h"

using namespace tavil::backoffice;
using tavil::platform::Currency;

namespace {

// One item whose ICMS element holds `grupo`, read back into the tree.
tavil::fiscal::TICMS icmsDe(const QString &grupo)
{
    // The tree is static but reset on each call, so fields of the previous group can't show up in
    // the next one. The ICMS is returned by value and stays valid after a later call resets the
    // tree.
    static tavil::fiscal::TNFe nfe;
    nfe = tavil::fiscal::TNFe();
    tavil::fiscal::TNFeR r(nfe);
    // The group goes in as raw XML in place of %1, so it must be well formed. Around it is a small
    // note with one item.
    r.Leitor().setArquivo(
        QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
                       "Id=\"NFe35240511222333000181550010000001231123456785\"><det nItem=\"1\"><prod>"
                       "<cProd>1</cProd><xProd>ITEM</xProd><qCom>1.0000</qCom><vUnCom>10.00</vUnCom>"
                       "</prod><imposto><ICMS>%1</ICMS></imposto></det><total/></infNFe></NFe>")
            .arg(grupo));
    // A function that returns a value can't use the ASSERT macros of GoogleTest. A failed read is
    // therefore just reported here, and the return below falls back to an empty TICMS when there
    // is no item to index.
    EXPECT_TRUE(r.LerXml());
    EXPECT_EQ(nfe.Det.Count(), 1);
    return nfe.Det.Count() ? nfe.Det.Items(0).Imposto.ICMS : tavil::fiscal::TICMS();
}

// Makes an expected amount with decimals from text, such as "66.67". Whole amounts are given
// directly as Currency(100).
Currency c(const char *texto)
{
    return Currency::fromDouble(QString::fromLatin1(texto).toDouble());
}

} // namespace

// Runs one table of groups through LeICMSItemXml and compares the codes, percentages and amounts
// it leaves in the item. A new kind of group needs just another entry in the table.
TEST(ICMSItemXml, Grupos)
{
    struct Caso
    {
        const char *nome;
        QString xml;
        // Origin digit followed by the CST: orig 1 with CST 20 gives "120". It is empty for the
        // Simples groups, which fill csosn instead, and for the fully deferred ICMS51.
        QString cst;
        QString csosn;
        // The percentage of the base, which depends on modBC when there is a reduction. With modBC
        // 3, a pRedBC of 33.33 is expected as 66.67, the part that remains (100 - 33.33). With
        // modBC 0, a pRedBC of 40.00 is expected as 40 itself. ICMS00 has no reduction and gives
        // 100.
        Currency porBC;
        // ICMSSN900 carries no pICMS in its entry but still expects 18, which matches its amount
        // over its base: 18.00 / 100.00.
        Currency porICMS;
        Currency vICMS;
        // The base as written in the group, except for the ICMS51 entry: its pDif of 100 means all
        // the tax is deferred, so base, rate and amount are expected as 0 although the XML has
        // 100.00 and 18.00.
        Currency vBC;
    };
    // The code is read from the CST element and not from the group's name: the ICMS40 entry holds
    // CST 41 and expects "041".
    const QList<Caso> casos = {
        {"ICMS00",
         QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC>"
                        "<pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00>"),
         QStringLiteral("000"),
         {},
         Currency(100),
         Currency(18),
         Currency(18),
         Currency(100)},
        {"ICMS20 reduz",
         QStringLiteral("<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.33</pRedBC>"
                        "<vBC>66.67</vBC><pICMS>18.00</pICMS><vICMS>12.00</vICMS></ICMS20>"),
         QStringLiteral("020"),
         {},
         c("66.67"),
         Currency(18),
         Currency(12),
         c("66.67")},
        {"ICMS20 modBC 0",
         QStringLiteral("<ICMS20><orig>1</orig><CST>20</CST><modBC>0</modBC><pRedBC>40.00</pRedBC>"
                        "<vBC>60.00</vBC><pICMS>12.00</pICMS><vICMS>7.20</vICMS></ICMS20>"),
         QStringLiteral("120"),
         {},
         Currency(40),
         Currency(12),
         c("7.20"),
         Currency(60)},
        {"ICMS51 diferido",
         QStringLiteral("<ICMS51><orig>0</orig><CST>51</CST><modBC>3</modBC><vBC>100.00</vBC>"
                        "<pICMS>18.00</pICMS><vICMSOp>18.00</vICMSOp><pDif>100.0000</pDif>"
                        "<vICMSDif>18.00</vICMSDif><vICMS>0.00</vICMS></ICMS51>"),
         {},
         {},
         Currency(0),
         Currency(0),
         Currency(0),
         Currency(0)},
        {"ICMS40",
         QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST></ICMS40>"),
         QStringLiteral("041"),
         {},
         Currency(0),
         Currency(0),
         Currency(0),
         Currency(0)},
        {"ICMSSN900",
         QStringLiteral("<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><modBC>3</modBC><vBC>100.00</vBC>"
                        "<vICMS>18.00</vICMS></ICMSSN900>"),
         {},
         QStringLiteral("900"),
         Currency(0),
         Currency(18),
         Currency(18),
         Currency(100)},
        {"ICMSSN102",
         QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"),
         {},
         QStringLiteral("102"),
         Currency(0),
         Currency(0),
         Currency(0),
         Currency(0)},
    };
    for (const Caso &caso : casos) {
        // All entries share the same assertions, so the name is needed to tell which one failed.
        SCOPED_TRACE(caso.nome);
        // A new item for each entry, so a 0 or an empty code can't be hidden by a value from the
        // group before.
        TICMSItemXml item;
        item.VLR_UNIT = Currency(10);
        LeICMSItemXml(icmsDe(caso.xml), item);
        EXPECT_EQ(item.CST, caso.cst);
        EXPECT_EQ(item.CSOSN, caso.csosn);
        EXPECT_EQ(item.POR_BC_ICMS, caso.porBC) << item.POR_BC_ICMS.toDouble();
        EXPECT_EQ(item.POR_ICMS, caso.porICMS) << item.POR_ICMS.toDouble();
        EXPECT_EQ(item.VLR_ICMS, caso.vICMS) << item.VLR_ICMS.toDouble();
        EXPECT_EQ(item.VLR_BC_ICMS, caso.vBC);
    }
}

// Reads four groups into four separate items: substitution tax charged on the note, substitution
// tax withheld earlier, relief with a reason, and the same group without one.
TEST(ICMSItemXml, SubstituicaoRetidaFcpEDesoneracao)
{
    TICMSItemXml st;
    st.VLR_UNIT = Currency(10);
    LeICMSItemXml(
        icmsDe(QStringLiteral(
            "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
            "<vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.00</pMVAST><vBCST>140.00</vBCST>"
            "<pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST><vBCFCPST>140.00</vBCFCPST>"
            "<pFCPST>2.00</pFCPST><vFCPST>2.80</vFCPST></ICMS10>")),
        st);
    EXPECT_EQ(st.CST, QStringLiteral("010"));
    // The numbers in the sample agree with each other: a base of 100.00 plus the 40% margin is
    // 140.00, 18% of that is 25.20, and less the item's own 18.00 leaves 7.20.
    EXPECT_EQ(st.VLR_BC_ICMS_ST_DG, Currency(140));
    EXPECT_EQ(st.ALIQ_ST_DEST, Currency(18));
    EXPECT_EQ(st.VLR_ICMS_ST_DG, c("7.20"));
    // The FCP on the substitution has its own amount, rate and base: 2% of 140.00 is 2.80.
    EXPECT_EQ(st.VLR_FCP_ST, c("2.80"));
    EXPECT_EQ(st.POR_FCP_ST, Currency(2));
    EXPECT_EQ(st.VLR_BC_FCP_ST, Currency(140));

    TICMSItemXml ret;
    LeICMSItemXml(icmsDe(QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>50.00</vBCSTRet>"
                                        "<pST>17.00</pST><vICMSSubstituto>1.00</vICMSSubstituto>"
                                        "<vICMSSTRet>8.50</vICMSSTRet></ICMS60>")),
                  ret);
    // Tax withheld earlier goes to the _RET fields and not to the _DG fields used for ICMS10. The
    // rate shares one field: ALIQ_ST_DEST takes pST here and pICMSST there. 17% of 50.00 is the
    // 8.50 expected.
    EXPECT_EQ(ret.CST, QStringLiteral("060"));
    EXPECT_EQ(ret.VLR_BC_ICMS_ST_RET, Currency(50));
    EXPECT_EQ(ret.ALIQ_ST_DEST, Currency(17));
    EXPECT_EQ(ret.VLR_ICMS_ST_RET, c("8.50"));
    // The group has no base of its own for the item, so the percentage must stay at 0 and not fall
    // back to 100.
    EXPECT_EQ(ret.POR_BC_ICMS, Currency(0));

    TICMSItemXml deso;
    LeICMSItemXml(icmsDe(QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>5.00</vICMSDeson>"
                                        "<motDesICMS>9</motDesICMS></ICMS40>")),
                  deso);
    EXPECT_EQ(deso.VLR_ICM_DESO, Currency(5));
    // The reason is kept as the number written in the XML.
    EXPECT_EQ(deso.ID_MOTIVO_DESO, 9);

    // Without motDesICMS the id must be 0, so that "no reason given" stays distinct from a real
    // one such as 9 above.
    TICMSItemXml semMotivo;
    LeICMSItemXml(icmsDe(QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>")), semMotivo);
    EXPECT_EQ(semMotivo.ID_MOTIVO_DESO, 0);
}

// Calls the readers of single groups directly. Each is given a group name and returns whether the
// item's ICMS belongs to it, which is how a caller can try one group after another.
TEST(ICMSItemXml, SimplesComPrecoSoLeOIcmsNo900)
{
    // A Simples group with a credit but no ICMS fields: 2.00% of the price of 10 is the 0.20
    // shown.
    const QString sn101 = QStringLiteral("<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.00</pCredSN>"
                                         "<vCredICMSSN>0.20</vCredICMSSN></ICMSSN101>");
    TICMSItemXml item;
    item.VLR_UNIT = Currency(10);
    EXPECT_TRUE(LeGrupoICMSSN(icmsDe(sn101), QStringLiteral("ICMSSN101"), item));
    // The two calls that must return false get the same item as the one that succeeded. The CSOSN
    // check after them shows that they did not overwrite it.
    EXPECT_FALSE(LeGrupoICMS(icmsDe(sn101), QStringLiteral("ICMS00"), item));
    EXPECT_FALSE(LeGrupoICMSSN(icmsDe(sn101), QStringLiteral("ICMSSN102"), item));
    EXPECT_EQ(item.CSOSN, QStringLiteral("101"));
    // The group's name can't be made from the code: CSOSN 400 travels in the ICMSSN102 element, so
    // the expected answer is that element's name.
    EXPECT_EQ(
        GrupoICMSDoItem(icmsDe(QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>400</CSOSN></ICMSSN102>"))),
        QStringLiteral("ICMSSN102"));
}
