// The cancellation document: both modes, its reading and its file name.
#include <gtest/gtest.h>

#include "cfe_fixture.h"
#include "pos/sat/cfe_canc.h"

namespace tavil::pos::sat::testes {
namespace {

using namespace fscCFeCanc;

// The fixture fills the whole document, so this shows what GerarXML(true) leaves out: ide keeps
// just CNPJ, signAC and numeroCaixa, while emit, dest and total remain as empty elements. The
// buyer is set in canc and still must not appear on this layout.
TEST(CFeCanc, ApplicationModeOn008HoldsOnlyTheRequest)
{
    TCFeCanc canc;
    PreencheCancelamento(canc, 0.08);
    const QString xml = canc.GerarXML(true);
    EXPECT_EQ(xml.toStdString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe "
                                 "chCanc=\"CFe35260111222333000181599000123450000123456789\">"
                                 "<ide><CNPJ>11222333000181</CNPJ><signAC>" +
                                     std::string(344, 'S') +
                                     "</signAC><numeroCaixa>001</numeroCaixa></ide><emit></emit><dest></"
                                     "dest><total></total></infCFe></CFeCanc>");
    ConfereGolden(QStringLiteral("canc_008_aplicacao"), QStringLiteral("canc.xml"), xml.toUtf8());
}

// The same data on layout 0.06 does put the buyer into the request, so the layout decides this and
// not the content of Dest.
TEST(CFeCanc, ApplicationModeOn006CarriesTheBuyer)
{
    TCFeCanc canc;
    PreencheCancelamento(canc, 0.06);
    EXPECT_TRUE(canc.GerarXML(true).contains(QStringLiteral("<dest><CPF>01234567890</CPF></dest>")));
}

TEST(CFeCanc, FullCancellationOn008HasNoAlert)
{
    TCFeCanc canc;
    PreencheCancelamento(canc, 0.08);
    TCFeCancW w(canc);
    // The answer turns false when alerts were raised, so a failure here prints the list to show
    // which field caused it.
    EXPECT_TRUE(w.GerarXml(false)) << w.Gerador.ListaDeAlertas.join(u'\n').toStdString();
    const QString xml = w.Gerador.ArquivoFormatoXML;
    // Values change on their way out: ID gains the CFe prefix, chCanc already has it and gets no
    // second one, and cNF 1234 is padded to 001234.
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<infCFe versao=\"0.08\" Id=\"CFe35260111222333000181599000123450000134567891\" "
                       "chCanc=\"CFe35260111222333000181599000123450000123456789\"><dEmi>20260102</dEmi>"
                       "<hEmi>144000</hEmi><ide><cUF>35</cUF><cNF>001234</cNF>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nro>007</nro>")));
    ConfereGolden(QStringLiteral("canc_008_completo"), QStringLiteral("canc.xml"),
                  canc.GerarXML(false).toUtf8());
}

TEST(CFeCanc, ReadBackKeyDigitsAndFileName)
{
    TCFeCanc canc;
    PreencheCancelamento(canc, 0.08);
    const QString xml = canc.GerarXML(false);
    TCFeCanc lido;
    lido.SetXMLString(xml);
    // Reading strips the prefix from Id but keeps it in chCanc, so the two keys are held in
    // different forms.
    EXPECT_EQ(lido.infCFe.ID, QStringLiteral("35260111222333000181599000123450000134567891"));
    EXPECT_EQ(TCFeCancW(lido).ObterNomeArquivo(),
              QStringLiteral("35260111222333000181599000123450000134567891-can-cfe.xml"));
    EXPECT_EQ(lido.infCFe.chCanc, QStringLiteral("CFe35260111222333000181599000123450000123456789"));
    EXPECT_DOUBLE_EQ(lido.infCFe.versao, 0.08);
    EXPECT_EQ(lido.infCFe.hEmi().time(), QTime(14, 40, 0));
    EXPECT_EQ(lido.ide.dEmi().date(), QDate(2026, 1, 2));
    EXPECT_EQ(lido.ide.nCFe, 13);
    // The fixture set 7. Reading does not undo the padding, so this field differs from the source
    // object although the XML is the same.
    EXPECT_EQ(lido.Emit.EnderEmit.nro, QStringLiteral("007"));
    EXPECT_EQ(lido.Dest.CNPJCPF, QStringLiteral("01234567890"));
    EXPECT_EQ(lido.Total.vCFe, platform::Currency::fromRaw(767900));
    EXPECT_EQ(lido.AsXMLString(), xml);
    // AsXMLString returns the text that was read, while this call builds it anew from the fields,
    // so a field lost or reformatted in reading would show here.
    EXPECT_EQ(lido.GerarXML(false), xml);
}

TEST(CFeCanc, ObservationsAndTheirAlerts)
{
    for (double versao : {0.07, 0.08}) {
        TCFeCanc canc;
        PreencheCancelamento(canc, versao);
        // Eleven entries are one more than the ten allowed, which raises the occurrence alert.
        for (int i = 0; i < 11; ++i)
            canc.InfAdic.obsFisco.New() = {QStringLiteral("campo%1").arg(i), QStringLiteral("texto")};
        // Replaces campo0 with a name of 21 characters, too long for xCampo, to raise the second
        // alert in the same run.
        canc.InfAdic.obsFisco.Items(0).xCampo = QString(21, QLatin1Char('x'));
        TCFeCancW w(canc);
        EXPECT_FALSE(w.GerarXml(false));
        const QString grupo = versao < 0.08 ? QStringLiteral("Z04") : QStringLiteral("ZA02");
        EXPECT_TRUE(w.Gerador.ListaDeAlertas.contains(QStringLiteral(
            "TAG:<CFeCanc><infAdic> ID:Z03/obsFisco(Observações de interesse do Fisco) - Número de "
            "ocorrências maior que o máximo permitido - Máximo 10.")))
            << w.Gerador.ListaDeAlertas.join(u'\n').toStdString();
        EXPECT_TRUE(w.Gerador.ListaDeAlertas.contains(QStringLiteral(
            "TAG:<CFeCanc><infAdic> ID:Z04/xCampo(Identificação do Campo) - Tamanho maior que o "
            "máximo permitido.")))
            << w.Gerador.ListaDeAlertas.join(u'\n').toStdString();
        // Alerts do not cut the output: all eleven entries are written, and they are read back
        // below.
        EXPECT_EQ(Valores(w.Gerador.ArquivoFormatoXML, "xTexto").size(), 11);
        TCFeCanc lido;
        lido.SetXMLString(w.Gerador.ArquivoFormatoXML);
        EXPECT_EQ(lido.InfAdic.obsFisco.Count(), 11);
        EXPECT_EQ(lido.InfAdic.obsFisco.Items(1).xCampo, QStringLiteral("campo1"));
        // the request carries the group without its content
        EXPECT_TRUE(canc.GerarXML(true).contains(QStringLiteral("<infAdic/>")) ||
                    canc.GerarXML(true).contains(QStringLiteral("<infAdic></infAdic>")));
        (void)grupo;
    }
}

// ClearSessao drops the generated XML, the number and the buyer but keeps the CNPJ in ide. Clear
// empties that too, yet the issue date in infCFe survives it, so a reused object still carries the
// old date.
TEST(CFeCanc, ClearingKeepsTheIssueDateOfInfCFe)
{
    TCFeCanc canc;
    PreencheCancelamento(canc, 0.08);
    canc.GerarXML(false);
    canc.ClearSessao();
    EXPECT_TRUE(canc.XMLOriginal().isEmpty());
    EXPECT_EQ(canc.ide.nCFe, 0);
    EXPECT_EQ(canc.ide.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_TRUE(canc.Dest.CNPJCPF.isEmpty());
    canc.Clear();
    EXPECT_TRUE(canc.ide.CNPJ.isEmpty());
    EXPECT_TRUE(canc.infCFe.chCanc.isEmpty());
    EXPECT_EQ(canc.infCFe.dEmi().date(), QDate(2026, 1, 2));
    TLoteCFeCancCollection lote;
    EXPECT_TRUE(lote.New().RetirarEspacos);
    // The batch holds one item, at index 0, so index 2 must throw.
    EXPECT_THROW(lote.Items(2), std::out_of_range);
}

} // namespace
} // namespace tavil::pos::sat::testes
