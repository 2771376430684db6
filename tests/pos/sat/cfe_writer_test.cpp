// The CF-e writer: golden files per layout and mode, what each mode holds, the alerts and the
// structure of the full document.
#include <functional>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "cfe_fixture.h"
#include "pos/sat/cfe_writer.h"

namespace tavil::pos::sat::testes {
namespace {

using namespace fscCFe;
using platform::Currency;

// One layout as the golden tests need it: the number given to the fixture, and the name that goes
// into the golden file's name.
struct Layout
{
    // The version in hundredths, so 7 means 0.07 and 10 means 0.10.
    int centesimos;
    const char *nome;
};

// The bool selects the mode: true for the request of the application, false for the full document.
// With four layouts this makes eight runs.
class CFeGolden : public ::testing::TestWithParam<std::tuple<Layout, bool>>
{
};

TEST_P(CFeGolden, WritesTheLayoutAsKept)
{
    const auto [layout, aplicacao] = GetParam();
    TCFe cfe;
    // The device's fields are filled only for the full document, as in a real sale, where the
    // request exists before the device has answered.
    PreencheVenda(cfe, layout.centesimos, !aplicacao);
    const QString xml = cfe.GerarXML(aplicacao);
    // Layout 7 in application mode gives the name cfe_007_aplicacao. The text is compared as UTF-8
    // bytes, so a change in order, spacing or decimals also counts as a difference.
    ConfereGolden(QStringLiteral("cfe_%1_%2")
                      .arg(QLatin1String(layout.nome),
                           aplicacao ? QStringLiteral("aplicacao") : QStringLiteral("completo")),
                  QStringLiteral("cfe.xml"), xml.toUtf8());
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe>")));
    // Generating also stores the text in the document, so XMLOriginal no longer holds an earlier
    // text after this call.
    EXPECT_EQ(cfe.XMLOriginal(), xml);
    // The structure check expects fields such as ide/nCFe that a request does not have, so it
    // applies to the full document alone.
    if (!aplicacao) {
        EXPECT_EQ(FaltasEstruturaCFe(xml), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CFeGolden,
                         ::testing::Combine(::testing::Values(Layout{7, "007"}, Layout{8, "008"},
                                                              Layout{9, "009"}, Layout{10, "010"}),
                                            ::testing::Bool()));

// Fills a complete sale and then asks for the request, so a missing element is missing because of
// the mode and not because its field was empty.
TEST(CFeWriter, ApplicationModeHoldsOnlyWhatThePointOfSaleSupplies)
{
    for (int v : {7, 8, 9, 10}) {
        SCOPED_TRACE(v);
        TCFe cfe;
        PreencheVenda(cfe, v, true); // the device's fields are filled and must stay out
        const QString xml = cfe.GerarXML(true);
        for (const char *ausente : {"vProd", "vItem", "vRatDesc", "vICMS", "vPIS", "vCOFINS", "vTroco",
                                    "obsFisco", "xNome_emit", "cUF", "nCFe", "dEmi", "assinaturaQRCODE",
                                    "cRegTrib", "ICMSTot", "vCFe", "enderEmit", "ISSQNtot", "xFant"})
            EXPECT_FALSE(TemElemento(xml, ausente)) << ausente;
        // The number is padded to two digits: 7 gives 0.07 and 10 gives 0.10. The closing bracket
        // right after versaoDadosEnt also proves that the request has neither the versao nor the
        // Id attribute.
        EXPECT_TRUE(
            xml.contains(QStringLiteral("<infCFe versaoDadosEnt=\"0.%1\">").arg(v, 2, 10, QLatin1Char('0'))));
        // Exactly two occurrences are allowed; a further CNPJ in the request would make the list
        // longer and fail.
        EXPECT_EQ(Valores(xml, "CNPJ"),
                  QStringList({QStringLiteral("11222333000181"), QStringLiteral("11222333000181")}));
        EXPECT_EQ(Valores(xml, "xNome"), QStringList({QStringLiteral("Jose da Silva")})); // the buyer only
        EXPECT_TRUE(TemElemento(xml, "DescAcrEntr"));
        EXPECT_TRUE(TemElemento(xml, "vCFeLei12741"));
        EXPECT_TRUE(TemElemento(xml, "infCpl"));
    }
}

// Each row generates one document and compares the values of one element with the whole list
// expected, so their number and order count as well as their content.
TEST(CFeWriter, FieldsByLayoutAndRule)
{
    struct Caso
    {
        int versao;
        bool aplicacao;
        const char *elemento;
        // An empty list states that the element must not occur at all.
        QStringList esperado;
    };
    const QString semGtin = QStringLiteral("SEM GTIN");
    // The sale has three items, and most lists follow their order. For example, at 0.10 the first
    // item has a GTIN and the other two give "SEM GTIN", while at 0.09 those two write no cEAN and
    // one value remains. For a group such as ICMS the texts of its children run together:
    // 00018.001.62 is 0, 00, 18.00 and 1.62.
    const Caso casos[] = {
        // fuel truncated with three decimals, any other item rounded with two
        {8, true, "vUnCom", {QStringLiteral("4.60"), QStringLiteral("4.599"), QStringLiteral("20.00")}},
        {8, true, "indRegra", {QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("A")}},
        // the emitter's street number adjusted, the delivery's "S/N" left as it is
        {8, false, "nro", {QStringLiteral("007"), QStringLiteral("S/N")}},
        {8, true, "CPF", {QStringLiteral("01234567890")}},
        // empty GTIN: "SEM GTIN" from 0.10 only
        {10, true, "cEAN", {QStringLiteral("7891000315507"), semGtin, semGtin}},
        {9, true, "cEAN", {QStringLiteral("7891000315507")}},
        {7, false, "cEAN", {QStringLiteral("7891000315507")}},
        // CEST from 0.08
        {7, true, "CEST", {}},
        {8, true, "CEST", {QStringLiteral("1709600")}},
        // cAut from 0.09
        {8, true, "cAut", {}},
        {9, true, "cAut", {QStringLiteral("A1B2C3")}},
        // cANP from 0.10
        {9, true, "cANP", {}},
        {10, true, "cANP", {QStringLiteral("320102001")}},
        // the service item (cNatOp 1, no ISSQN amounts) has neither group
        {8, false, "ICMS", {QStringLiteral("00018.001.62"), QStringLiteral("060")}},
        {8, false, "ISSQN", {}},
        {8, false, "PISSN", {QStringLiteral("49")}},
        {8, true, "vAliq", {}},
        // remarks: inside infAdic up to 0.07, at document level from 0.08, full mode only
        {7, false, "xTexto", {QStringLiteral("xTexto1")}},
        {8, false, "xTexto", {QStringLiteral("xTexto1")}},
        {7, true, "xTexto", {}},
        {8, false, "infCpl", {QStringLiteral("Volte  sempre")}},
        {8, false, "vTroco", {QStringLiteral("0.68")}},
        {8, false, "dEmi", {QStringLiteral("20260102")}},
        {8, false, "hEmi", {QStringLiteral("143005")}},
        {8, false, "IE", {QStringLiteral("111111111111")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.elemento) + " " + std::to_string(c.versao) +
                     (c.aplicacao ? " app" : " full"));
        TCFe cfe;
        // The fixture's last argument asks for the device's fields, so it is the opposite of the
        // application flag.
        PreencheVenda(cfe, c.versao, !c.aplicacao);
        const QString xml = cfe.GerarXML(c.aplicacao);
        EXPECT_EQ(Valores(xml, c.elemento), c.esperado);
    }
}

// Compares one joined piece of text up to the closing infCFe tag, because the position is what
// differs: before the end of infAdic in 0.07, after it in 0.08. Checking the value of xTexto alone
// would not show that.
TEST(CFeWriter, InfAdicObservationsUpTo007AndDocumentLevelFrom008)
{
    TCFe v7;
    PreencheVenda(v7, 7, true);
    const QString x7 = v7.GerarXML(false);
    // The two spaces inside the remark are kept as typed.
    EXPECT_TRUE(
        x7.contains(QStringLiteral("<infAdic><infCpl>Volte  sempre</infCpl><obsFisco xCampo=\"xCampo1\">"
                                   "<xTexto>xTexto1</xTexto></obsFisco></infAdic></infCFe>")));
    TCFe v8;
    PreencheVenda(v8, 8, true);
    EXPECT_TRUE(v8.GerarXML(false).contains(
        QStringLiteral("<infAdic><infCpl>Volte  sempre</infCpl></infAdic><obsFisco "
                       "xCampo=\"xCampo1\"><xTexto>xTexto1</xTexto>"
                       "</obsFisco></infCFe>")));
}

// With the option on, a number shorter than three digits is filled with zeros on the left: 7 gives
// 007 and 12 gives 012. Text such as S/N and numbers with three digits pass unchanged, and with
// the option off 7 stays 7.
TEST(CFeWriter, NroAdjustmentFollowsTheOption)
{
    struct
    {
        const char *nro;
        bool ajustar;
        const char *esperado;
    } casos[] = {{"7", true, "007"},
                 {"12", true, "012"},
                 {"S/N", true, "S/N"},
                 {"123", true, "123"},
                 {"7", false, "7"}};
    for (const auto &c : casos) {
        TCFe cfe;
        PreencheVenda(cfe, 8, true);
        cfe.AjustarTagNro = c.ajustar;
        cfe.Emit.EnderEmit.nro = QString::fromLatin1(c.nro);
        // The emitter's number comes first in the document and the delivery's second, so position
        // 0 is the one under test.
        EXPECT_EQ(Valores(cfe.GerarXML(false), "nro").value(0), QString::fromLatin1(c.esperado)) << c.nro;
    }
}

// Without a number neither CNPJ nor CPF is written, not even as an empty element, and the name
// stands alone in the group.
TEST(CFeWriter, BuyerWithoutDocumentGivesNameOnly)
{
    TCFe cfe;
    PreencheVenda(cfe, 8, false);
    cfe.Dest.CNPJCPF.clear();
    const QString xml = cfe.GerarXML(true);
    EXPECT_TRUE(xml.contains(QStringLiteral("<dest><xNome>Jose da Silva</xNome></dest>")));
    cfe.Dest.xNome.clear();
    // With the name gone as well, the dest group itself still has to be there. Both spellings of
    // an empty element are accepted because they mean the same in XML.
    EXPECT_TRUE(cfe.GerarXML(true).contains(QStringLiteral("<dest/>")) ||
                cfe.GerarXML(true).contains(QStringLiteral("<dest></dest>")));
}

TEST(CFeWriter, EmitterWithoutIMWritesNeitherIMNorItsRegime)
{
    TCFe cfe;
    PreencheVenda(cfe, 8, false);
    // Set while IM is still empty, so the first check shows that the regime depends on IM and not
    // on its own value.
    cfe.Emit.cRegTribISSQN = fiscal::TfscRegTribISSQN::RTISSMicroempresaMunicipal;
    EXPECT_FALSE(TemElemento(cfe.GerarXML(true), "cRegTribISSQN"));
    // Once IM is filled, the regime set earlier appears as code 1.
    cfe.Emit.IM = QStringLiteral("123456");
    const QString xml = cfe.GerarXML(true);
    EXPECT_EQ(Valores(xml, "IM"), QStringList({QStringLiteral("123456")}));
    EXPECT_EQ(Valores(xml, "cRegTribISSQN"), QStringList({QStringLiteral("1")}));
}

// 1.00 and 0.50 are different amounts, so a writer that used vPIS for vPISST, or the reverse,
// would be noticed. The zero amounts of the group are written too, not left out.
TEST(CFeWriter, ISSQNTotalsKeepTheirOwnAmounts)
{
    TCFe cfe;
    PreencheVenda(cfe, 8, true);
    const QString xml = cfe.GerarXML(false);
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<ISSQNtot><vBC>0.00</vBC><vISS>0.00</vISS><vPIS>1.00</vPIS>"
                                    "<vCOFINS>0.00</vCOFINS><vPISST>0.50</vPISST><vCOFINSST>0.00</vCOFINSST>"
                                    "</ISSQNtot>")));
}

// --- alerts ------------------------------------------------------------------------------------------

TEST(CFeWriterAlerts, AlertLinesAsFormed)
{
    // Each row spoils one thing in a sound sale and names the full alert line that must result,
    // path and wording included.
    struct Caso
    {
        const char *nome;
        std::function<void(TCFe &)> prepara;
        bool aplicacao;
        QString alerta;
    };
    const Caso casos[] = {
        {"eleven payments",
         [](TCFe &c) {
             // The sale already has two payments, so nine are added to pass the limit of ten by
             // one.
             while (c.Pagto.Count() < 11)
                 c.Pagto.New().vMP = Currency(1);
         },
         true,
         QStringLiteral("TAG:<CFe><pgto> ID:WA02/MP(Grupo de informações sobre Pagamento do CFe) - Número de "
                        "ocorrências maior que o máximo permitido - Máximo 10.")},
        {"PISOutr with both forms",
         [](TCFe &c) {
             // A reference into the document: the assignments below change the item itself.
             TPIS &p = c.Det.Items(0).Imposto.PIS;
             p.CST = fiscal::TfscCstPis::pis50;
             // A base in money and a base in quantity exclude each other, so filling both raises
             // the alert.
             p.vBC = Currency(10);
             p.qBCProd = Currency(1);
         },
         true,
         QStringLiteral(
             "TAG:<CFe><det nItem=\"1\"><imposto><PIS> ID:Q06/PISOutr(Grupo PIS outras operações) - As TAG "
             "<vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>.")},
        {"ISSQN item without its municipality",
         [](TCFe &c) {
             // Needed first: an item without ISSQN amounts gets no ISSQN group, and the missing
             // municipality would then raise no alert.
             DaISSQNAoServico(c);
             c.Det.Items(2).Imposto.ISSQN.cMunFG = 0;
         },
         true,
         QStringLiteral("TAG:<CFe><det nItem=\"3\"><imposto><ISSQN> ID:U06/cMunFG(Código do Município FG) - "
                        "Conteúdo inválido.")},
        {"cUF outside the list", [](TCFe &c) { c.ide.cUF = 99; }, false,
         QStringLiteral("TAG:<CFe><ide> ID:B02/cUF(Código IBGE da UF) - Conteúdo inválido.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TCFe cfe;
        PreencheVenda(cfe, 8, !c.aplicacao);
        c.prepara(cfe);
        // The writer is used directly because its result and its list of alerts are what is
        // tested; the document's GerarXML returns just the text.
        TCFeW w(cfe);
        EXPECT_FALSE(w.GerarXml(c.aplicacao));
        // Looks for the line among the alerts, so others may stand beside it.
        EXPECT_TRUE(w.Gerador.ListaDeAlertas.contains(c.alerta))
            << w.Gerador.ListaDeAlertas.join(u'\n').toStdString();
        // An alert does not stop the writing: the text runs to the closing tag of the root.
        EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.endsWith(QStringLiteral("</CFe>")));
        // GerarXML does not look at the result: the text is produced anyway
        EXPECT_FALSE(cfe.GerarXML(c.aplicacao).isEmpty());
    }
}

// The limit of ten gives an alert but does not cut the list; the eleventh payment is in the text
// like the others.
TEST(CFeWriterAlerts, ElevenPaymentsAreAllWritten)
{
    TCFe cfe;
    PreencheVenda(cfe, 8, false);
    while (cfe.Pagto.Count() < 11)
        cfe.Pagto.New().vMP = Currency(1);
    EXPECT_EQ(Valores(cfe.GerarXML(true), "vMP").size(), 11);
}

// When both forms are filled, the quantity form is the one written. The base of 10 does not
// appear, and vAliqProd, which nobody set, is written as 0.0000.
TEST(CFeWriterAlerts, PISOutrQuantityFormWrittenAfterTheAlert)
{
    TCFe cfe;
    PreencheVenda(cfe, 8, false);
    TPIS &p = cfe.Det.Items(0).Imposto.PIS;
    p.CST = fiscal::TfscCstPis::pis50;
    p.vBC = Currency(10);
    p.qBCProd = Currency(1);
    EXPECT_TRUE(
        cfe.GerarXML(true).contains(QStringLiteral("<PIS><PISOutr><CST>50</CST><qBCProd>1.0000</"
                                                   "qBCProd><vAliqProd>0.0000</vAliqProd></PISOutr></PIS>")));
}

// The counterpart of the rows above: the unchanged sale gives true in both modes, so the alerts
// seen there come from what each row changed. On failure the message lists the alerts found.
TEST(CFeWriterAlerts, SoundSaleHasNoAlert)
{
    for (bool aplicacao : {true, false}) {
        TCFe cfe;
        PreencheVenda(cfe, 8, !aplicacao);
        TCFeW w(cfe);
        EXPECT_TRUE(w.GerarXml(aplicacao)) << w.Gerador.ListaDeAlertas.join(u'\n').toStdString();
    }
}

TEST(CFeWriterStructure, MissingRequiredGroupIsNamed)
{
    TCFe cfe;
    PreencheVenda(cfe, 8, true);
    const QString xml = cfe.GerarXML(false);
    // Stops here if the document is already incomplete, since the comparison below counts on pgto
    // being the one thing missing.
    ASSERT_EQ(FaltasEstruturaCFe(xml), QStringList());
    QString semPgto = xml;
    semPgto.replace(QRegularExpression(QStringLiteral("<pgto>.*</pgto>")), QString());
    EXPECT_EQ(FaltasEstruturaCFe(semPgto), QStringList({QStringLiteral("pgto")}));
    // the request is not a full document
    EXPECT_TRUE(FaltasEstruturaCFe(cfe.GerarXML(true)).contains(QStringLiteral("ide/nCFe")));
}

// The file name needs the key alone, so the rest of the document stays empty. The three letters in
// front are dropped and "-cfe.xml" is added.
TEST(CFeWriter, FileNameFromTheKey)
{
    TCFe cfe;
    cfe.infCFe.ID = QStringLiteral("CFe35260111222333000181599000123450000123456789");
    EXPECT_EQ(TCFeW(cfe).ObterNomeArquivo(),
              QStringLiteral("35260111222333000181599000123450000123456789-cfe.xml"));
}

} // namespace
} // namespace tavil::pos::sat::testes
