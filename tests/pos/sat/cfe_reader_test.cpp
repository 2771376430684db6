// The CF-e reader on the parsed tree, and the document's text kept as read.
#include <functional>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cfe_fixture.h"
#include "fiscal/dfe/fsc_exception.h"
#include "pos/sat/cfe_reader.h"

namespace tavil::pos::sat::testes {
namespace {

using namespace fscCFe;
using platform::Currency;

// Gives the text of a finished sale in the layout versao, counted in hundredths: 8 stands for
// 0.08. The third argument of PreencheVenda fills the fields the device supplies, and
// GerarXML(false) writes them, so both flags have to match the full mode.
QString Completo(int versao)
{
    TCFe cfe;
    PreencheVenda(cfe, versao, true);
    return cfe.GerarXML(false);
}

// The counterpart of Completo for the request: the device's fields stay unfilled and
// GerarXML(true) writes what the point of sale supplies. Reading this text appends to the lists
// held, where a full document replaces them.
QString Pedido(int versao)
{
    TCFe cfe;
    PreencheVenda(cfe, versao, false);
    return cfe.GerarXML(true);
}

// Runs each row on a new document through the same steps: prepare it, build the text, read it,
// check the fields. The text kept is compared at the end of each row, so a new row needs no check
// of its own for that.
TEST(CFeReader, Cases)
{
    struct Caso
    {
        const char *nome;
        // Receives the same document that is read into and checked afterwards, so what it sets
        // shows whether reading replaces, keeps or appends.
        std::function<void(TCFe &)> antes; // the document's content before reading
        // A function, not a string, so the text is built while its own row runs and under that
        // row's trace.
        std::function<QString()> texto;
        std::function<void(const TCFe &)> confere;
    };
    // For rows that start from a newly constructed document.
    const auto nada = [](TCFe &) {};
    const Caso casos[] = {
        {"a signed CF-e replaces the sale held",
         [](TCFe &c) {
             // Puts three items and two payments in the document first. If the reader appended
             // here, the count below would be 6 items and not 3.
             PreencheVenda(c, 8, false);
             // A name that differs from the one in the text, so the check below proves that the
             // emitter was overwritten.
             c.Emit.xNome = QStringLiteral("Outra");
         },
         [] { return Completo(8); },
         [](const TCFe &c) {
             EXPECT_EQ(c.Det.Count(), 3);
             EXPECT_EQ(c.Pagto.Count(), 2);
             EXPECT_EQ(c.Emit.xNome, QStringLiteral("Posto e Mercado Tavil Ltda"));
             EXPECT_EQ(c.ide.nCFe, 12345);
             EXPECT_EQ(c.ide.tpAmb, fiscal::TfscTipoAmbiente::taProducao);
             EXPECT_EQ(c.ide.dEmi().date(), QDate(2026, 1, 2));
             EXPECT_EQ(c.ide.hEmi().time(), QTime(14, 30, 5));
             // fromRaw counts ten-thousandths: 6800 is 0.68, the change given on this sale.
             EXPECT_EQ(c.Pagto.vTroco, Currency::fromRaw(6800));
             // The postal code is held as a number, so leading zeros cannot survive in the field.
             EXPECT_EQ(c.Emit.EnderEmit.CEP, 1310100);
         }},
        {"a request read onto items appends them",
         [](TCFe &c) {
             PreencheVenda(c, 8, false);
             // The request carries no emitter name and no emitter address. These values can
             // therefore only be found afterwards if reading leaves absent fields alone.
             c.Emit.xNome = QStringLiteral("Mercado");
             c.Emit.EnderEmit.xLgr = QStringLiteral("Rua A");
             c.ide.modelo = 59;
         },
         [] { return Pedido(8); },
         [](const TCFe &c) {
             // Three items held plus three read. A failed ASSERT leaves only this lambda, before
             // Items(3) is asked for in a shorter list; the comparison of the kept text still
             // runs.
             ASSERT_EQ(c.Det.Count(), 6);
             // The fourth position holds the first item appended. It keeps the number 1 from its
             // own text and is not renumbered to 4.
             EXPECT_EQ(c.Det.Items(3).nItem, 1);
             EXPECT_EQ(c.Pagto.Count(), 4);
             EXPECT_EQ(c.Emit.xNome, QStringLiteral("Mercado"));
             EXPECT_EQ(c.Emit.EnderEmit.xLgr, QStringLiteral("Rua A"));
             EXPECT_EQ(c.ide.tpAmb, fiscal::TfscTipoAmbiente::taProducao);
             EXPECT_EQ(c.ide.modelo, 59);
         }},
        {"apostrophe quotes, other attribute order and spacing", nada,
         [] {
             QString x = Completo(8);
             // The same element in another legal spelling: two spaces before the attribute, spaces
             // around the equals sign, apostrophes, and a space before the closing bracket. A
             // reader that searched for the exact text would lose item 2.
             x.replace(QStringLiteral("<det nItem=\"2\">"), QStringLiteral("<det  nItem = '2' >"));
             x.replace(QStringLiteral("versao=\"0.08\" versaoDadosEnt=\"0.08\""),
                       QStringLiteral("versaoDadosEnt='0.08' versao='0.08'"));
             return x;
         },
         [](const TCFe &c) {
             ASSERT_EQ(c.Det.Count(), 3);
             EXPECT_EQ(c.Det.Items(1).nItem, 2);
             // Raw 800 is 0.08, read although versao now comes second and stands in apostrophes.
             EXPECT_EQ(c.infCFe.versao, Currency::fromRaw(800));
         }},
        {"no total, no items", nada,
         [] {
             QString x = Completo(8);
             // The dot does not match a line break, so this removal relies on the document being
             // written on one line.
             x.replace(QRegularExpression(QStringLiteral("<total>.*</total>")), QString());
             return x;
         },
         [](const TCFe &c) {
             // Items are taken only when the total group is there, while the payments are read
             // regardless.
             EXPECT_EQ(c.Det.Count(), 0);
             EXPECT_EQ(c.Pagto.Count(), 2);
         }},
        {"the cfe prefix of the key is removed in any case", nada,
         [] {
             QString x = Completo(8);
             // Changes nothing but the case of the three letters before the digits.
             x.replace(QStringLiteral("Id=\"CFe"), QStringLiteral("Id=\"cfe"));
             return x;
         },
         [](const TCFe &c) {
             // The field holds the 44 digits alone, without the prefix.
             EXPECT_EQ(c.infCFe.ID, QStringLiteral("35260111222333000181599000123450000123456789"));
         }},
        {"0.07: observations in both lists, no CEST or cAut", nada,
         [] {
             QString x = Completo(7);
             // The 0.07 writer leaves out CEST and cAut, so both are put in by hand. The empty
             // fields checked below then come from the reader passing over them, not from their
             // absence in the text.
             x.replace(QStringLiteral("<CFOP>5102"), QStringLiteral("<CEST>1709600</CEST><CFOP>5102"));
             x.replace(QStringLiteral("<cAdmC>999</cAdmC>"),
                       QStringLiteral("<cAdmC>999</cAdmC><cAut>X</cAut>"));
             return x;
         },
         [](const TCFe &c) {
             // The text has a single observation, inside infAdic. The reader stores it in the list
             // of InfAdic and in the list of the document as well.
             ASSERT_EQ(c.InfAdic.obsFisco.Count(), 1);
             ASSERT_EQ(c.obsFisco.Count(), 1);
             EXPECT_EQ(c.obsFisco.Items(0).xCampo, QStringLiteral("xCampo1"));
             EXPECT_EQ(c.InfAdic.obsFisco.Items(0).xTexto, QStringLiteral("xTexto1"));
             EXPECT_TRUE(c.Det.Items(0).Prod.CEST.isEmpty());
             EXPECT_TRUE(c.Pagto.Items(1).cAut.isEmpty());
         }},
        {"0.08: CEST read, observations at document level only, no cAut", nada,
         [] {
             QString x = Completo(8);
             // The element is added by hand because the writer gives cAut from 0.09 on; the reader
             // has to ignore it in 0.08.
             x.replace(QStringLiteral("<cAdmC>999</cAdmC>"),
                       QStringLiteral("<cAdmC>999</cAdmC><cAut>X</cAut>"));
             return x;
         },
         [](const TCFe &c) {
             EXPECT_EQ(c.Det.Items(0).Prod.CEST, QStringLiteral("1709600"));
             // From 0.08 the observation belongs to the document's list alone, so the InfAdic list
             // stays empty.
             EXPECT_EQ(c.InfAdic.obsFisco.Count(), 0);
             EXPECT_EQ(c.obsFisco.Count(), 1);
             EXPECT_TRUE(c.Pagto.Items(1).cAut.isEmpty());
         }},
        {"0.09: cAut read", nada, [] { return Completo(9); },
         [](const TCFe &c) { EXPECT_EQ(c.Pagto.Items(1).cAut, QStringLiteral("A1B2C3")); }},
        {"ISSQNtot amounts kept apart", nada, [] { return Completo(8); },
         [](const TCFe &c) {
             // The amounts differ on purpose, 1.00 and 0.50. Had one been read into the other's
             // field, one of these two checks would fail.
             EXPECT_EQ(c.Total.ISSQNtot.vPIS, Currency(1));
             EXPECT_EQ(c.Total.ISSQNtot.vPISST, Currency::fromRaw(5000));
         }},
        {"T is fuel", nada, [] { return Completo(10); },
         [](const TCFe &c) {
             EXPECT_FALSE(c.Det.Items(0).Prod.EhCombustivel);
             // The fuel mark follows from the rounding rule: the second item has indRegra T and
             // counts as fuel, the first has A and does not.
             EXPECT_TRUE(c.Det.Items(1).Prod.EhCombustivel);
             EXPECT_EQ(c.Det.Items(1).Prod.indRegra, TfscindRegra::irTruncamento);
             EXPECT_DOUBLE_EQ(c.Det.Items(1).Prod.vUnCom, 4.599);
             // cANP is written from 0.10 on, which is why this row uses layout 10.
             EXPECT_EQ(c.Det.Items(1).Prod.cANP, 320102001);
             EXPECT_EQ(c.Det.Items(1).Prod.obsFiscoDet.Items(0).xCampoDet, QStringLiteral("Cod.Produto ANP"));
             // Raw 165 is 0.0165, and raw 16200 in the next check is 1.62.
             EXPECT_EQ(c.Det.Items(0).Imposto.PIS.pPIS, Currency::fromRaw(165));
             EXPECT_EQ(c.Det.Items(0).Imposto.ICMS.vICMS, Currency::fromRaw(16200));
         }},
        {"a namespace prefix on every element", nada,
         [] {
             QString x = Completo(8);
             // The root is changed first because it must also declare the prefix. After the
             // general replacement below, the plain root tag would no longer be found and the
             // prefix would stay undeclared.
             x.replace(QStringLiteral("<CFe>"), QStringLiteral("<s:CFe xmlns:s=\"urn:x\">"));
             // Adds the prefix to opening and closing tags: <ide> becomes <s:ide> and </ide>
             // becomes </s:ide>. The lookahead skips the XML declaration and the root tag, which
             // already has its prefix.
             x.replace(QRegularExpression(QStringLiteral("<(/?)(?!s:|\\?)")), QStringLiteral("<\\1s:"));
             return x;
         },
         [](const TCFe &c) {
             EXPECT_EQ(c.Det.Count(), 3);
             EXPECT_EQ(c.ide.nCFe, 12345);
         }},
        {"an impossible day leaves the time of day read", nada,
         [] {
             QString x = Completo(8);
             // Month 13 in the form year, month, day.
             x.replace(QStringLiteral("<dEmi>20260102</dEmi>"), QStringLiteral("<dEmi>20261302</dEmi>"));
             return x;
         },
         [](const TCFe &c) {
             EXPECT_EQ(c.ide.nCFe, 12345);
             // The date part stays at zero while the time is still stored, since the two are views
             // of one value that are set separately.
             EXPECT_EQ(c.ide.dEmi().value(), 0.0);
             EXPECT_EQ(c.ide.hEmi().time(), QTime(14, 30, 5));
         }},
        {"damaged text reads nothing and does not crash", nada,
         [] { return QStringLiteral("<CFe><infCFe><ide><nCFe>1</nCFe></ide><det nItem=\"1\">"); },
         [](const TCFe &c) { EXPECT_EQ(c.Det.Count(), 0); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCFe cfe;
        caso.antes(cfe);
        const QString texto = caso.texto();
        cfe.SetXMLString(texto);
        caso.confere(cfe);
        // Holds for each row, the damaged text included: the document keeps exactly what it was
        // given, even where no item could be read from it.
        EXPECT_EQ(cfe.XMLOriginal(), texto);
    }
}

// The text is kept only after the whole read has succeeded, whereas fields are filled as the
// reader goes along. A caller that catches this exception therefore holds a partly filled document
// with no text.
TEST(CFeReader, NonNumericItemNumberRaisesAndStoresNoText)
{
    QString x = Completo(8);
    x.replace(QStringLiteral("<det nItem=\"2\">"), QStringLiteral("<det nItem=\"dois\">"));
    TCFe cfe;
    try {
        cfe.SetXMLString(x);
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "no exception";
    } catch (const fiscal::EConversaoErro &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("\"dois\" não é um número de item válido (nItem)."));
    }
    EXPECT_TRUE(cfe.XMLOriginal().isEmpty());
    EXPECT_EQ(cfe.Det.Count(), 1); // what was read before that item
}

// Writes, reads and writes again in each layout. A field that the writer gives and the reader
// drops, or reads with fewer decimals, shows up as a difference in the second text.
TEST(CFeRoundTrip, FullReadFullIsByteIdentical)
{
    for (int v : {7, 8, 9, 10}) {
        SCOPED_TRACE(v);
        TCFe cfe;
        PreencheVenda(cfe, v, true);
        // Without this the service item has no ISSQN amounts and the writer leaves out its ISSQN
        // group, so that group would go untested.
        DaISSQNAoServico(cfe);
        const QString primeiro = cfe.GerarXML(false);
        // Proves that the group is really in the text before the round trip: 5 per cent of 20.00
        // gives 1.00, and the rate is padded to three digits before the point.
        EXPECT_TRUE(primeiro.contains(QStringLiteral(
            "<ISSQN><vDeducISSQN>0.00</vDeducISSQN><vBC>20.00</vBC><vAliq>005.00</vAliq><vISSQN>1.00</vISSQN>"
            "<cMunFG>3550308</cMunFG><cListServ>14.01</cListServ><cNatOp>01</cNatOp><indIncFisc>1</"
            "indIncFisc>"
            "</ISSQN>")))
            << primeiro.mid(primeiro.indexOf(QStringLiteral("<ISSQN>")), 300).toStdString();
        TCFe lido;
        lido.SetXMLString(primeiro);
        // Has to come before the next check: GerarXML stores the text it generates, and
        // AsXMLString would then return that instead of the text read.
        EXPECT_EQ(lido.AsXMLString(), primeiro); // the text as read
        EXPECT_EQ(lido.GerarXML(false).toStdString(), primeiro.toStdString());
    }
}

TEST(CFeRoundTrip, ReadTextIsKeptNotRegenerated)
{
    QString x = Completo(8);
    // A line break and two spaces that the writer does not produce, so a regenerated text could
    // not equal this one.
    x.replace(QStringLiteral("><ide>"), QStringLiteral(">\n  <ide>"));
    TCFe cfe;
    cfe.SetXMLString(x);
    EXPECT_EQ(cfe.AsXMLString(), x);
    cfe.ClearSessao();
    EXPECT_NE(cfe.AsXMLString(), x); // nothing held: the full document is generated
}

// The session holds the sale: items, payments, totals, buyer, number, date and text go. The
// station, the emitter, the layout version and even the last key stay for the next sale.
TEST(CFeDocument, ClearSessaoKeepsTheStationAndEmitter)
{
    TCFe cfe;
    cfe.SetXMLString(Completo(8));
    cfe.ClearSessao();
    EXPECT_EQ(cfe.Emit.xNome, QStringLiteral("Posto e Mercado Tavil Ltda"));
    EXPECT_EQ(cfe.ide.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(cfe.ide.signAC, QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT"));
    EXPECT_EQ(cfe.ide.numeroCaixa, 1);
    EXPECT_EQ(cfe.ide.tpAmb, fiscal::TfscTipoAmbiente::taProducao);
    EXPECT_EQ(cfe.ide.cUF, 35);
    EXPECT_EQ(cfe.ide.nserieSAT, 900012345);
    EXPECT_EQ(cfe.infCFe.versao, Currency::fromRaw(800));
    EXPECT_EQ(cfe.infCFe.ID, QStringLiteral("35260111222333000181599000123450000123456789"));
    EXPECT_EQ(cfe.Det.Count(), 0);
    EXPECT_EQ(cfe.Pagto.Count(), 0);
    EXPECT_EQ(cfe.Pagto.vTroco, Currency());
    EXPECT_EQ(cfe.Total.vCFe, Currency());
    EXPECT_TRUE(cfe.Dest.CNPJCPF.isEmpty());
    EXPECT_EQ(cfe.ide.nCFe, 0);
    EXPECT_TRUE(cfe.ide.dhEmi().isZero());
    EXPECT_TRUE(cfe.XMLOriginal().isEmpty());
    EXPECT_TRUE(cfe.obsFisco.isEmpty());
}

TEST(CFeDocument, NewDocumentDefaultsAndDateViews)
{
    TCFe cfe;
    EXPECT_EQ(cfe.ide.tpAmb, fiscal::TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(cfe.Emit.cRegTrib, TfscRegTrib::RTSimplesNacional);
    EXPECT_EQ(cfe.Emit.cRegTribISSQN, fiscal::TfscRegTribISSQN::RTISSNenhum);
    // New returns a reference to the item inside the collection, already set to its defaults.
    const TDetCollectionItem &det = cfe.Det.New();
    EXPECT_EQ(det.Imposto.ICMS.CSOSN, fiscal::TfscCSOSNIcms::csosnVazio);
    EXPECT_EQ(det.Imposto.ISSQN.indIncFisc, fiscal::TfscindIncentivo::iiNao);
    // The time is set first, on an empty value. The date given with it, in 2020, does not last
    // once the next call sets the day.
    cfe.ide.sethEmi(platform::TDateTime::fromDateTime(QDate(2020, 5, 5), QTime(10, 20, 30)));
    // Only the day is taken: 23:00 is dropped and 10:20:30 stays.
    cfe.ide.setdEmi(platform::TDateTime::fromDateTime(QDate(2026, 3, 4), QTime(23, 0, 0)));
    EXPECT_EQ(cfe.ide.dhEmi().toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    // The reverse: the time becomes 08:00:00 and the year 2019 is ignored.
    cfe.ide.sethEmi(platform::TDateTime::fromDateTime(QDate(2019, 1, 1), QTime(8, 0, 0)));
    EXPECT_EQ(cfe.ide.dhEmi().toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(8, 0, 0)));
}

TEST(CFeCodes, Conversions)
{
    bool ok = false;
    EXPECT_EQ(StrToRegTrib(ok, QStringLiteral("0")), TfscRegTrib::RTRegimeNormal);
    EXPECT_TRUE(ok);
    // An unknown code gives the same value as "0", so only ok tells the two apart and a caller has
    // to look at it.
    EXPECT_EQ(StrToRegTrib(ok, QStringLiteral("2")), TfscRegTrib::RTRegimeNormal);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToRegTrib(ok, QStringLiteral("1")), TfscRegTrib::RTSimplesNacional);
    EXPECT_EQ(CodigoMPToStr(TfscCodigoMP::mpPagamentoInstantaneo), QStringLiteral("17"));
    // 14 is not a known code here: the result falls back to mpDinheiro with ok false.
    EXPECT_EQ(StrToCodigoMP(ok, QStringLiteral("14")), TfscCodigoMP::mpDinheiro);
    EXPECT_FALSE(ok);
    // The lower-case letter is accepted too.
    EXPECT_EQ(StrToindRatISSQN(ok, QStringLiteral("n")), TfscindRatISSQN::irNao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(indRegraToStr(TfscindRegra::irTruncamento), QStringLiteral("T"));
}

TEST(CFeFiles, SaveAndLoadKeepTheBytes)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("venda.xml"));
    QString x = Completo(8);
    // An accented letter takes two bytes in UTF-8, so a file saved in a one-byte encoding would
    // differ in the byte comparison below.
    x.replace(QStringLiteral("Jose da Silva"), QStringLiteral("José da Silva"));
    TCFe cfe;
    cfe.SetXMLString(x);
    ASSERT_TRUE(cfe.SaveToFile(arquivo));
    EXPECT_EQ(cfe.NomeArquivo, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), x.toUtf8());
    TCFe lido;
    ASSERT_TRUE(lido.LoadFromFile(arquivo));
    EXPECT_EQ(lido.Dest.xNome, QStringLiteral("José da Silva"));
    EXPECT_EQ(lido.AsXMLString(), x);
    // A failed load throws and leaves the name of the last file in place, as the next check shows.
    EXPECT_THROW(lido.LoadFromFile(pasta.filePath(QStringLiteral("nenhum.xml"))), fiscal::EFscException);
    EXPECT_EQ(lido.NomeArquivo, arquivo);
    // The folder "sem" does not exist: saving does not create it, but throws.
    EXPECT_THROW(lido.SaveToFile(pasta.filePath(QStringLiteral("sem/pasta.xml"))), fiscal::EFscException);
}

TEST(CFeLot, NewItemsAreClearedDocuments)
{
    TLoteCFeCollection lote;
    TCFe &a = lote.New();
    EXPECT_TRUE(a.RetirarAcentos);
    EXPECT_EQ(a.TamanhoIdentacao, 3);
    EXPECT_EQ(lote.Count(), 1);
    // Positions count from 0, so 1 is already past the end of a lot with one document.
    EXPECT_THROW(lote.Items(1), std::out_of_range);
}

} // namespace
} // namespace tavil::pos::sat::testes
