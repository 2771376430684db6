// The reader's own decisions: versions and their rules, codes read only when present, the tree filled
// in place, and the refusals of bad input (not well-formed, no Id, bad numbers and dates, entities).
#include <gtest/gtest.h>

#include <memory>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "cte_documentos.h"
#include "fiscal/cte/xml/cte_reader.h"
#include "fiscal/dfe/fsc_exception.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_docs;
using tavil::platform::Currency;
using tavil::platform::TDateTime;

namespace {

// Feeds XML text to TCTeR and compares the TCTe tree it fills. Texts come from golden files, from
// shared fixtures or from a minimal document that a test extends or edits by exact text
// replacement. Many tests put recognisable values in the tree first, so that what the reader
// leaves alone can be told from what it writes. Refusals arrive as EFscException, which one helper
// turns into its message, optionally keeping the partly filled tree for inspection. The last test
// also watches a local socket for connections during a reading.
QString golden(const char *nome)
{
    QFile f(QStringLiteral(TAVIL_SOURCE_DIR "/tests/fiscal/cte/golden/") + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// Reads into a tree the caller owns, so values set beforehand or left by an earlier reading can be
// checked afterwards. The text has to be set before LerXml, and the version is asked for after it.
// When the reading throws, *versao keeps the caller's value.
void ler(TCTe &cte, const QString &xml, TVersaoCTe *versao = nullptr)
{
    TCTeR leitor(cte);
    leitor.Leitor().setArquivo(xml);
    leitor.LerXml();
    if (versao)
        *versao = leitor.VersaoDF();
}

// Same reading into a new tree, for tests that care only about what the document brings. An
// exception passes through to the test.
std::unique_ptr<TCTe> lido(const QString &xml, TVersaoCTe *versao = nullptr)
{
    auto cte = std::make_unique<TCTe>();
    ler(*cte, xml, versao);
    return cte;
}

// A CT-e of layout 4.00 with the fields the reader needs and `corpo` after ide.
QString minimo(const QString &corpo, const QString &ide = {})
{
    // The extra `ide` text lands after mod, so cCT, CFOP and mod are read from a valid start.
    // Tests below replace pieces such as <cCT>1</cCT> or versao="4.00" by exact match; changing
    // the spelling here would turn those replacements into no effect, and the tests would read a
    // good document.
    return QStringLiteral(
               R"(<CTe xmlns="http://www.portalfiscal.inf.br/cte"><infCte versao="4.00" Id="CTe)") +
           kChaveRodo + QStringLiteral(R"("><ide><cCT>1</cCT><CFOP>5353</CFOP><mod>57</mod>)") + ide +
           QStringLiteral("</ide>") + corpo + QStringLiteral("</infCte></CTe>");
}

// The message of the fiscal exception the reading throws ("" when none).
QString falha(const QString &xml, TCTe *cte = nullptr)
{
    // Used when the caller wants only the message. A caller that passes its own tree can see how
    // far the reading got.
    TCTe proprio;
    try {
        ler(cte ? *cte : proprio, xml);
    } catch (const EFscException &e) {
        // Only the fiscal exception is caught; another type leaves the helper and fails the test.
        return e.mensagem();
    }
    return {};
}

} // namespace

TEST(LeitorCTeCasos, AtributosEntreAspasSimplesEVersaoComVirgula)
{
    QString xml = Dutoviario();
    // Both attributes change in one replacement, which needs the fixture to have them in this
    // order with one space between.
    xml.replace(QStringLiteral("<infCte versao=\"4.00\" Id=\"CTe") + kChaveRodo + QStringLiteral("\">"),
                QStringLiteral("<infCte versao='4,00' Id='CTe") + kChaveRodo + QStringLiteral("'>"));
    // Starts at a version other than the expected one, so the final check proves that the reader
    // reported it. The tests below do the same.
    TVersaoCTe versao = TVersaoCTe::ve200;
    const auto cte = lido(xml, &versao);
    EXPECT_EQ(cte->infCTe.Id, QStringLiteral("CTe") + kChaveRodo);
    // The decimal comma is accepted: "4,00" becomes the number 4.
    EXPECT_EQ(cte->infCTe.versao, 4);
    EXPECT_EQ(versao, TVersaoCTe::ve400);
}

TEST(LeitorCTeCasos, Versao310LidaPelasRegrasDa200)
{
    TCTe cte;
    // A mark that must survive: the rules chosen for this version do not read indIEToma, so the
    // value set here has to be found again.
    cte.ide.indIEToma = TfscindIEDest::inIsento;
    TVersaoCTe versao = TVersaoCTe::ve400;
    ler(cte, golden("cte_310_versao.xml"), &versao);
    // The number stays as written, 3.1, while VersaoDF gives the rule set, ve200. The two may
    // differ.
    EXPECT_DOUBLE_EQ(cte.infCTe.versao, 3.1);
    EXPECT_EQ(versao, TVersaoCTe::ve200);
    EXPECT_EQ(cte.ide.forPag, TpcteFormaPagamento::fpOutros); // read
    EXPECT_EQ(cte.ide.indGlobalizado, TIndicador::tiNao);     // not read
    EXPECT_EQ(cte.ide.indIEToma, TfscindIEDest::inIsento);    // not read
}

TEST(LeitorCTeCasos, Layout200Ferroviario)
{
    TVersaoCTe versao = TVersaoCTe::ve400;
    const auto cte = lido(golden("cte_200_ferroviario.xml"), &versao);
    EXPECT_EQ(versao, TVersaoCTe::ve200);
    EXPECT_EQ(cte->ide.forPag, TpcteFormaPagamento::fpAPagar);
    EXPECT_EQ(cte->ide.indGlobalizado, TIndicador::tiNao);
    EXPECT_EQ(cte->ide.retira, TpcteRetira::rtSim);
    EXPECT_EQ(cte->ide.toma03.Toma, TpcteTomador::tmRemetente);
    // Compares date and time together, with the seconds at zero.
    EXPECT_EQ(cte->ide.dhEmi, TDateTime::fromDateTime(QDate(2012, 3, 5), QTime(8, 0)));
    EXPECT_EQ(cte->emit.enderEmit.CEP, 1310100); // 01310-100
    EXPECT_EQ(cte->emit.CRT, TCRT::crtNenhum);   // no CRT: as it was
    // The sender's own CPF, not the pick-up place's CNPJ; the addressee's name only outside locEnt.
    EXPECT_EQ(cte->rem.CNPJCPF, QStringLiteral("12345678909"));
    // rem and its locColeta have elements with the same names; each must get its own value,
    // whichever comes first in the text.
    EXPECT_EQ(cte->rem.locColeta.CNPJCPF, QStringLiteral("99888777000166"));
    EXPECT_EQ(cte->rem.locColeta.xNome, QStringLiteral("ARMAZEM CENTRAL"));
    EXPECT_TRUE(cte->dest.xNome.isEmpty());
    EXPECT_TRUE(cte->dest.CNPJCPF.isEmpty());
    EXPECT_EQ(cte->dest.locEnt.xMun, QStringLiteral("SANTOS"));
    // The dot is taken as a thousands mark and the comma as the decimal one.
    EXPECT_EQ(cte->vPrest.vTPrest, Currency::fromDouble(1234.56)); // 1.234,56
    EXPECT_EQ(cte->vPrest.vRec, Currency());
    // ICMSSN of the 2.00 rules: the group is taken, its CST is not read.
    EXPECT_EQ(cte->imp.ICMS.SituTrib, TfscCSTIcms::cstICMSSN);
    // cst00 here is the untouched value of the field, not something read.
    EXPECT_EQ(cte->imp.ICMS.ICMSSN.CST, TfscCSTIcms::cst00);
    EXPECT_EQ(cte->infCTeNorm.infCarga.infQ.Items(0).cUnid, TUnidMed::uTON);

    const TEmiDocAntCollectionItem &e = cte->infCTeNorm.docAnt.emiDocAnt.Items(0);
    EXPECT_EQ(e.CNPJCPF, QStringLiteral("33444555000122"));
    // Counts are asserted before Items is called, so that a short list stops the test instead of
    // being indexed past its end.
    ASSERT_EQ(e.idDocAnt.Count(), 1);
    ASSERT_EQ(e.idDocAnt.Items(0).idDocAntPap.Count(), 1);
    EXPECT_EQ(e.idDocAnt.Items(0).idDocAntPap.Items(0).subser, QStringLiteral("A"));
    ASSERT_EQ(e.idDocAnt.Items(0).idDocAntEle.Count(), 1);
    // Under these rules the key of the earlier electronic document goes to chave, and chCTe stays
    // empty.
    EXPECT_EQ(e.idDocAnt.Items(0).idDocAntEle.Items(0).chave,
              QStringLiteral("35120233444555000122570010000007781000007780"));
    EXPECT_TRUE(e.idDocAnt.Items(0).idDocAntEle.Items(0).chCTe.isEmpty());

    const TFerrov &f = cte->infCTeNorm.ferrov;
    EXPECT_EQ(f.vFrete, Currency(8000));
    EXPECT_EQ(f.idTrem, QStringLiteral("TREM-7"));
    EXPECT_EQ(f.trafMut.respFat, TpcteTrafegoMutuo::tmDestino);
    ASSERT_EQ(f.ferroEnv.Count(), 1);
    EXPECT_EQ(f.ferroEnv.Items(0).enderFerro.cMun, 4106902);
    ASSERT_EQ(f.detVag.Count(), 3);
    // The third wagon is checked as well as the first, which shows that each item gets its own
    // values and not those of the first match.
    EXPECT_EQ(f.detVag.Items(2).nVag, 1003);
    EXPECT_EQ(f.detVag.Items(2).tpVag, QStringLiteral("HFE"));
    EXPECT_EQ(f.detVag.Items(0).cap, Currency::fromDouble(60.5));
}

TEST(LeitorCTeCasos, ManuseioDaCargaAereaPelaVersao)
{
    const auto v200 = lido(golden("cte_200_aereo.xml"));
    const TpInfManuCollection &m = v200->infCTeNorm.aereo.natCarga.cinfManu;
    // The unknown code still adds an item, so the count is three and not two.
    ASSERT_EQ(m.Count(), 3);
    EXPECT_EQ(m.Items(0).nInfManu, TpInfManu::imAAGA);
    EXPECT_EQ(m.Items(1).nInfManu, TpInfManu::imOUTRO);
    EXPECT_EQ(m.Items(2).nInfManu, TpInfManu::imCEEAV); // "01" is no 2.00 code: the first value
    EXPECT_EQ(v200->infCTeNorm.aereo.nMinu, 12);
}

TEST(LeitorCTeCasos, Layout300ComplementoEProtocolo)
{
    TVersaoCTe versao = TVersaoCTe::ve200;
    const auto cte = lido(golden("cte_300_complemento.xml"), &versao);
    EXPECT_EQ(versao, TVersaoCTe::ve300);
    EXPECT_EQ(cte->ide.tpCTe, TpcteTipoCTe::tcComplemento);
    EXPECT_EQ(cte->ide.indGlobalizado, TIndicador::tiNao); // "S" is not "1"
    EXPECT_EQ(cte->ide.indIEToma, TfscindIEDest::inIsento);
    EXPECT_EQ(cte->ide.toma03.Toma, TpcteTomador::tmExpedidor);
    // In this layout the complemented document goes to the single infCteComp, and the list
    // infCteComp10 stays empty.
    EXPECT_EQ(cte->infCteComp.chave, QStringLiteral("35190311222333000181570010000001901000001905"));
    EXPECT_EQ(cte->infCteComp10.Count(), 0);
    // The group is ICMS45 but the situation is cst51: the group covers more than one code, and the
    // CST inside it decides.
    EXPECT_EQ(cte->imp.ICMS.SituTrib, TfscCSTIcms::cst51);
    EXPECT_EQ(cte->imp.ICMS.ICMS45.CST, TfscCSTIcms::cst51);
    EXPECT_EQ(cte->procCTe.cStat, 100);
    EXPECT_EQ(cte->procCTe.nProt, QStringLiteral("135190000000200"));
}

TEST(LeitorCTeCasos, GruposDoICMSSoComOCSTDoGrupo)
{
    // Each row gives one ICMS group and the situation expected afterwards. A group counts only
    // when its CST is one that belongs to it: ICMS45 takes 51 but not 50. ICMSOutraUF is the case
    // where the situation is named after the group, not after its CST of 90.
    const struct
    {
        const char *icms;
        TfscCSTIcms situacao;
    } casos[] = {
        {"<ICMS00><CST>10</CST><vBC>1.00</vBC></ICMS00>", TfscCSTIcms::cst90}, // refused: stays as it was
        {"<ICMS45><CST>50</CST></ICMS45>", TfscCSTIcms::cst90},
        {"<ICMS45><CST>51</CST></ICMS45>", TfscCSTIcms::cst51},
        {"<ICMS20><CST>20</CST><pRedBC>10.00</pRedBC><vBC>90.00</vBC><pICMS>12.00</pICMS><vICMS>10.80</"
         "vICMS></ICMS20>",
         TfscCSTIcms::cst20},
        {"<ICMSOutraUF><CST>90</CST><vBCOutraUF>100.00</vBCOutraUF></ICMSOutraUF>",
         TfscCSTIcms::cstICMSOutraUF},
        {"<ICMS60><CST>60</CST><vBCSTRet>5.00</vBCSTRet></ICMS60>", TfscCSTIcms::cst60},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.icms);
        TCTe cte;
        // No accepted row ends in cst90, so finding it afterwards means that the group was
        // refused.
        cte.imp.ICMS.SituTrib = TfscCSTIcms::cst90;
        // The refused ICMS00 carries a vBC of 1.00; a 7 afterwards shows that its values were not
        // taken before the CST was checked.
        cte.imp.ICMS.ICMS00.vBC = Currency(7);
        ler(cte, minimo(QStringLiteral("<imp><ICMS>") + QString::fromLatin1(c.icms) +
                        QStringLiteral("</ICMS></imp>")));
        EXPECT_EQ(cte.imp.ICMS.SituTrib, c.situacao);
        EXPECT_EQ(cte.imp.ICMS.ICMS00.vBC, Currency(7)); // the refused ICMS00 changed nothing
    }
    // A tree without the marks above, to check that the group's own CST holds the 90 that SituTrib
    // does not show.
    TCTe outra;
    ler(outra, minimo(QStringLiteral("<imp><ICMS><ICMSOutraUF><CST>90</CST><vBCOutraUF>100.00</vBCOutraUF>"
                                     "</ICMSOutraUF></ICMS></imp>")));
    EXPECT_EQ(outra.imp.ICMS.ICMSOutraUF.CST, TfscCSTIcms::cst90);
    EXPECT_EQ(outra.imp.ICMS.ICMSOutraUF.vBCOutraUF, Currency(100));
}

TEST(LeitorCTeCasos, IndicadoresLidosSoQuandoPresentes)
{
    // Four indicators are set first, and the first document has their parent groups but not the
    // elements themselves. Reading a missing element as a default would overwrite them.
    TCTe cte;
    cte.infCTeNorm.rodo.lota = TpcteLotacao::ltSim;
    cte.infCTeNorm.infCteSub.indAlteraToma = TIndicador::tiSim;
    cte.ide.retira = TpcteRetira::rtNao;
    cte.emit.CRT = TCRT::crtSimplesNacionalMEI;
    ler(cte, minimo(QStringLiteral("<emit><CNPJ>11222333000181</CNPJ></emit><infCTeNorm><infModal><rodo>"
                                   "<RNTRC>1</RNTRC></rodo></infModal><infCteSub><chCte>1</chCte></infCteSub>"
                                   "</infCTeNorm>")));
    EXPECT_EQ(cte.infCTeNorm.rodo.lota, TpcteLotacao::ltSim);
    EXPECT_EQ(cte.infCTeNorm.infCteSub.indAlteraToma, TIndicador::tiSim);
    EXPECT_EQ(cte.ide.retira, TpcteRetira::rtNao);
    EXPECT_EQ(cte.emit.CRT, TCRT::crtSimplesNacionalMEI);
    // The same tree again, now with both elements present as 0: a value that is there replaces the
    // old one, even when it is zero.
    ler(cte, minimo(QStringLiteral("<infCTeNorm><infModal><rodo><lota>0</lota></rodo></infModal><infCteSub>"
                                   "<indAlteraToma>0</indAlteraToma></infCteSub></infCTeNorm>")));
    EXPECT_EQ(cte.infCTeNorm.rodo.lota, TpcteLotacao::ltNao);
    EXPECT_EQ(cte.infCTeNorm.infCteSub.indAlteraToma, TIndicador::tiNao);
}

TEST(LeitorCTeCasos, QuantidadeRateadaDasUnidades)
{
    // Nests qtdRat at two levels. In the first transport unit the unit's own quantity comes after
    // those of its two cargo units, so the first qtdRat in the text is the wrong one for it. The
    // second transport unit has a quantity only in its cargo unit.
    const QString unidades = QStringLiteral(
        "<infCTeNorm><infDoc><infOutros><tpDoc>99</tpDoc>"
        "<infUnidTransp><tpUnidTransp>2</tpUnidTransp><idUnidTransp>R1</idUnidTransp>"
        "<infUnidCarga><tpUnidCarga>1</tpUnidCarga><qtdRat>1.5</qtdRat><lacUnidCarga><nLacre>C1</nLacre></"
        "lacUnidCarga>"
        "</infUnidCarga><infUnidCarga><tpUnidCarga>4</tpUnidCarga><qtdRat>2,5</qtdRat></infUnidCarga>"
        "<qtdRat>10.123456</qtdRat></infUnidTransp>"
        "<infUnidTransp><tpUnidTransp>7</tpUnidTransp><infUnidCarga><qtdRat>3.00</qtdRat></infUnidCarga></"
        "infUnidTransp>"
        "<infUnidCarga><tpUnidCarga>2</tpUnidCarga></infUnidCarga>" // beside transport units: not read
        "</infOutros><infNF><mod>04</mod><nDoc>A&amp;B</nDoc><nCFOP>5102</nCFOP>"
        "<infUnidCarga><tpUnidCarga>3</tpUnidCarga><idUnidCarga>P1</idUnidCarga></infUnidCarga></infNF>"
        "</infDoc></infCTeNorm>");
    const auto cte = lido(minimo(unidades));
    const TInfOutrosCollectionItem &o = cte->infCTeNorm.infDoc.infOutros.Items(0);
    EXPECT_EQ(o.tpDoc, TpcteTipoDocumento::tdOutros);
    ASSERT_EQ(o.infUnidTransp.Count(), 2);
    const TinfUnidTranspCollectionItem &u = o.infUnidTransp.Items(0);
    EXPECT_EQ(u.tpUnidTransp, TfscUnidTransp::utRodoReboque);
    // Rounded to four decimals: 10.123456 becomes 10.1235.
    EXPECT_DOUBLE_EQ(u.qtdRat, 10.1235);
    ASSERT_EQ(u.infUnidCarga.Count(), 2);
    EXPECT_DOUBLE_EQ(u.infUnidCarga.Items(0).qtdRat, 1.5);
    // Written with a comma, "2,5", beside a sibling written with a dot.
    EXPECT_DOUBLE_EQ(u.infUnidCarga.Items(1).qtdRat, 2.5);
    EXPECT_EQ(u.infUnidCarga.Items(1).tpUnidCarga, TfscUnidCarga::ucOutros);
    ASSERT_EQ(u.infUnidCarga.Items(0).lacUnidCarga.Count(), 1);
    // The 3.00 belongs to the cargo unit inside and must not be taken for the transport unit.
    EXPECT_DOUBLE_EQ(o.infUnidTransp.Items(1).qtdRat, 0); // no qtdRat of its own
    EXPECT_EQ(o.infUnidTransp.Items(1).tpUnidTransp, TfscUnidTransp::utOutros);
    EXPECT_EQ(o.infUnidCarga.Count(), 0);

    const TInfNFCollectionItem &nf = cte->infCTeNorm.infDoc.infNF.Items(0);
    EXPECT_EQ(nf.modelo, TpcteModeloNF::moNFProdutor);
    EXPECT_EQ(nf.nCFOP, 5102);
    // Entities of the text are resolved, so the field holds the plain character.
    EXPECT_EQ(nf.nDoc, QStringLiteral("A&B"));
    EXPECT_EQ(nf.infUnidTransp.Count(), 0);
    // With no transport unit in this document, the cargo units directly under it are read, unlike
    // those of infOutros above.
    ASSERT_EQ(nf.infUnidCarga.Count(), 1);
    EXPECT_EQ(nf.infUnidCarga.Items(0).idUnidCarga, QStringLiteral("P1"));
}

TEST(LeitorCTeCasos, UnidadeDeMedidaDaCarga)
{
    // "5" without its leading zero is accepted as a code. "07" is unknown and gives uM3, the same
    // result as "00", so the tree cannot tell the two apart.
    const struct
    {
        const char *cUnid;
        TUnidMed unidade;
    } casos[] = {
        {"00", TUnidMed::uM3}, {"01", TUnidMed::uKG}, {"5", TUnidMed::uMMBTU}, {"07", TUnidMed::uM3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cUnid);
        TCTe cte;
        ler(cte, minimo(QStringLiteral("<infCTeNorm><infCarga><infQ><cUnid>") + QString::fromLatin1(c.cUnid) +
                        QStringLiteral("</cUnid></infQ></infCarga></infCTeNorm>")));
        EXPECT_EQ(cte.infCTeNorm.infCarga.infQ.Items(0).cUnid, c.unidade);
    }
}

TEST(LeitorCTeCasos, LeituraNaArvorePreenchidaGuardaOQueONovoNaoTem)
{
    // One tree goes through three readings, and each check depends on what the readings before it
    // left.
    TCTe cte;
    ler(cte, RodoviarioEmCteProc());
    ASSERT_EQ(cte.Compl.ObsCont.Count(), 2);
    // A GTV-e has no compl, no infCTeNorm and no protocol: those parts stay as the road CT-e left them.
    ler(cte, GTVe());
    EXPECT_EQ(cte.ide.modelo, 64);
    EXPECT_EQ(cte.infCTe.Id, QStringLiteral("CTe") + kChaveGTVe);
    EXPECT_EQ(cte.Compl.ObsCont.Count(), 2);
    EXPECT_EQ(cte.Compl.xCaracAd, QStringLiteral("ENTREGA URGENTE"));
    EXPECT_EQ(cte.infCTeNorm.infDoc.infNFe.Count(), 2);
    EXPECT_EQ(cte.infCTeNorm.rodo.RNTRC, QStringLiteral("12345678"));
    EXPECT_EQ(cte.procCTe.cStat, 100);
    EXPECT_EQ(cte.autXML.Count(), 0); // emptied on every reading
    // The part that only the new document has is filled next to the old ones that stay.
    EXPECT_EQ(cte.detGTV.infEspecie.Count(), 3);

    // A compl with one ObsCont leaves one; an infCTeNorm without moto empties the drivers of a rodo read.
    cte.infCTeNorm.rodo.moto.New().xNome = QStringLiteral("MOTORISTA");
    ler(cte, minimo(QStringLiteral(
                 "<compl><ObsCont xCampo=\"A\"><xTexto>1</xTexto></ObsCont></compl>"
                 "<infCTeNorm><infDoc/><infModal><rodo><RNTRC>9</RNTRC></rodo></infModal></infCTeNorm>")));
    EXPECT_EQ(cte.Compl.ObsCont.Count(), 1);
    // The compl here has no Entrega, yet both kinds go back to not informed: once compl is
    // present, its delivery data does not carry over from before.
    EXPECT_EQ(cte.Compl.Entrega.TipoData, TpcteTipoDataPeriodo::tdNaoInformado);
    EXPECT_EQ(cte.Compl.Entrega.TipoHora, TpcteTipoHorarioIntervalo::thNaoInformado);
    EXPECT_EQ(cte.infCTeNorm.rodo.moto.Count(), 0);
    EXPECT_EQ(cte.infCTeNorm.infDoc.infNFe.Count(), 0); // an empty infDoc empties its lists
}

TEST(LeitorCTeCasos, DocumentoSemAssinaturaNemProtocolo)
{
    TCTe cte;
    // A status that the document does not contain, so it can only come from this line.
    cte.procCTe.cStat = 135;
    ler(cte, minimo(QString()));
    EXPECT_TRUE(cte.signature.URI.isEmpty());
    EXPECT_TRUE(cte.signature.SignatureValue.isEmpty());
    EXPECT_EQ(cte.procCTe.cStat, 135); // a bare document leaves the protocol as it was
    EXPECT_EQ(cte.ide.cCT, 1);
}

TEST(LeitorCTeCasos, EntregaComVariosGruposEHorarioInvalido)
{
    TCTe cte;
    // Two date groups are present and noPeriodo, the later one in the text, is the one kept.
    ler(cte, minimo(QStringLiteral(
                 "<compl><Entrega><semData><tpPer>0</tpPer></semData><noPeriodo><tpPer>4</tpPer>"
                 "<dIni>2024-03-01</dIni><dFim>2024-03-02</dFim></noPeriodo><comHora><tpHor>2</tpHor>"
                 "<hProg>09:15:00</hProg></comHora></Entrega></compl>")));
    EXPECT_EQ(cte.Compl.Entrega.TipoData, TpcteTipoDataPeriodo::tdNoPeriodo);
    EXPECT_EQ(cte.Compl.Entrega.noPeriodo.dFim, TDateTime::fromDate(QDate(2024, 3, 2)));
    // Two separate sources: TipoHora follows from the group being comHora, while comHora.tpHor
    // comes from the code inside, here 2. That is why they differ.
    EXPECT_EQ(cte.Compl.Entrega.TipoHora, TpcteTipoHorarioIntervalo::thNoHorario);
    EXPECT_EQ(cte.Compl.Entrega.comHora.tpHor, TpcteTipoHorarioIntervalo::thAteHorario);
    EXPECT_EQ(cte.Compl.Entrega.comHora.hProg, TDateTime::fromTime(QTime(9, 15)));

    // An empty time in a group that is present is refused, not read as midnight, and the message
    // names the element.
    const QString msg = falha(minimo(QStringLiteral(
        "<compl><Entrega><comHora><tpHor>1</tpHor><hProg></hProg></comHora></Entrega></compl>")));
    EXPECT_TRUE(msg.contains(QStringLiteral("hProg"))) << msg.toStdString();
}

TEST(LeitorCTeCasos, ValoresInvalidosNomeiamOElementoEOValor)
{
    // Each row breaks one value and names the element and the text that the message must quote. A
    // missing or empty element is quoted as "", so cCT, CFOP and cUnid are required here, unlike
    // the indicators that may be absent.
    const struct
    {
        const char *caso;
        QString xml;
        const char *tag;
        const char *valor;
    } casos[] = {
        {"cCT com letras",
         minimo({}).replace(QStringLiteral("<cCT>1</cCT>"), QStringLiteral("<cCT>12AB</cCT>")), "cCT",
         "12AB"},
        {"sem cCT", minimo({}).replace(QStringLiteral("<cCT>1</cCT>"), QString()), "cCT", ""},
        {"CFOP vazio", minimo({}).replace(QStringLiteral("<CFOP>5353</CFOP>"), QStringLiteral("<CFOP/>")),
         "CFOP", ""},
        {"mod com letras",
         minimo({}).replace(QStringLiteral("<mod>57</mod>"), QStringLiteral("<mod>5x</mod>")), "mod", "5x"},
        {"dhEmi impossivel", minimo({}, QStringLiteral("<dhEmi>2024-13-45T10:00:00-03:00</dhEmi>")), "dhEmi",
         "2024-13-45T10:00:00-03:00"},
        {"data com letras",
         minimo(QStringLiteral("<infCTeNorm><cobr><dup><dVenc>ab/cd</dVenc></dup></cobr></infCTeNorm>")),
         "dVenc", "ab/cd"},
        {"sem cUnid",
         minimo(
             QStringLiteral("<infCTeNorm><infCarga><infQ><tpMed>X</tpMed></infQ></infCarga></infCTeNorm>")),
         "cUnid", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString msg = falha(c.xml);
        // The tag is looked for with its angle brackets and the value within quotes, so a short
        // name or an empty value cannot match by chance elsewhere in the message.
        EXPECT_TRUE(msg.contains(QStringLiteral("<%1>").arg(QString::fromLatin1(c.tag))))
            << msg.toStdString();
        EXPECT_TRUE(msg.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.valor))))
            << msg.toStdString();
    }
    // The tree keeps what was read before the failure.
    TCTe cte;
    // The message is ignored here; the call is made for the tree. cCT stands before dhEmi in ide,
    // so it was stored by the time the date was refused.
    falha(minimo({}, QStringLiteral("<dhEmi>2024-13-45T10:00:00</dhEmi>")), &cte);
    EXPECT_EQ(cte.ide.cCT, 1);
    EXPECT_EQ(cte.infCTe.Id, QStringLiteral("CTe") + kChaveRodo);
}

TEST(LeitorCTeCasos, SemIdOuSemVersao)
{
    TCTe cte;
    cte.ide.cCT = 77;
    // The replacement removes only the key and leaves Id="CTe". A prefix with nothing after it
    // counts as a missing attribute.
    EXPECT_EQ(
        falha(minimo({}).replace(QStringLiteral("Id=\"CTe") + kChaveRodo, QStringLiteral("Id=\"CTe")), &cte),
        QStringLiteral("Não encontrei o atributo: Id"));
    // The bare prefix is stored before the refusal.
    EXPECT_EQ(cte.infCTe.Id, QStringLiteral("CTe"));
    EXPECT_EQ(cte.ide.cCT, 77); // stopped before ide
    EXPECT_EQ(falha(minimo({}).replace(QStringLiteral("versao=\"4.00\""), QString()), &cte),
              QStringLiteral("Não encontrei o atributo: versao"));
    // A missing version leaves -1 in the tree, which cannot be mistaken for a layout number.
    EXPECT_EQ(cte.infCTe.versao, -1);
}

TEST(LeitorCTeCasos, ArquivoTruncadoOuVazioERecusado)
{
    const QString xml = RodoviarioEmCteProc();
    TCTe cte;
    // Half of the text still holds the opening part of the document, so a reader that took values
    // as it went would have filled the Id before reaching the cut.
    const QString msg = falha(xml.left(xml.size() / 2), &cte);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("O arquivo não é um XML válido"))) << msg.toStdString();
    // The whole text is checked for being well-formed before the tree is touched, unlike a bad
    // value, which stops the reading halfway.
    EXPECT_TRUE(cte.infCTe.Id.isEmpty()); // nothing read
    EXPECT_EQ(cte.ide.cCT, 0);
    // An empty text is refused too, with a message, instead of giving an empty tree.
    EXPECT_FALSE(falha(QString()).isEmpty());
}

TEST(LeitorCTeCasos, EntidadeExternaNaoELidaNemAbreConexao)
{
    // A listener on the loopback that the document's entities point at: nothing may connect to it.
    const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(servidor, 0);
    // Zeroed, so the port is 0 and bind lets the system pick a free one; the number is read back
    // after listen.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(servidor, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco), 0);
    // From here on the system completes incoming connections and queues them without an accept, so
    // the test needs no thread: a connection made during the reading would still be waiting
    // afterwards.
    ASSERT_EQ(::listen(servidor, 4), 0);
    socklen_t tamanho = sizeof endereco;
    ::getsockname(servidor, reinterpret_cast<sockaddr *>(&endereco), &tamanho);
    // Network byte order has to be turned round before the number goes into the addresses below.
    const int porta = ntohs(endereco.sin_port);

    QTemporaryDir pasta;
    const QString segredo = QDir(pasta.path()).filePath(QStringLiteral("segredo.txt"));
    QFile f(segredo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SEGREDO DO SERVIDOR");
    // Closed before the reading so that the content is on disk; otherwise the checks would pass
    // merely because the file was still empty.
    f.close();

    // Three kinds of entity: a local file and a network address used in element text, and a
    // parameter entity that is expanded within the DTD itself, before any element. The two arg
    // calls fill %1 with the path and both %2 with the port; "% dtd" and "%dtd;" have no digit
    // after the sign and stay as they are.
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE CTe [<!ENTITY arquivo SYSTEM \"file://%1\">"
                       "<!ENTITY rede SYSTEM \"http://127.0.0.1:%2/x\"><!ENTITY % dtd SYSTEM "
                       "\"http://127.0.0.1:%2/d\"> %dtd;]>")
            .arg(QFileInfo(segredo).absoluteFilePath())
            .arg(porta) +
        minimo(QStringLiteral("<emit><xNome>&arquivo;</xNome><xFant>&rede;</xFant></emit>"));
    TCTe cte;
    // Whether the reading refuses the document is left open; the message is only printed if a
    // check fails. What matters is that the content never reaches the tree.
    const QString msg = falha(xml, &cte);
    EXPECT_FALSE(cte.emit.xNome.contains(QStringLiteral("SEGREDO"))) << msg.toStdString();
    EXPECT_FALSE(cte.emit.xFant.contains(QStringLiteral("SEGREDO")));

    ::fcntl(servidor, F_SETFL, O_NONBLOCK);
    // The socket was made non-blocking just before, so with nothing queued this returns -1 at once
    // instead of waiting. It has to come after the reading, and a descriptor of zero or more means
    // that a connection arrived.
    const int conexao = ::accept(servidor, nullptr, nullptr);
    EXPECT_LT(conexao, 0) << "the reader connected to the entity's address";
    if (conexao >= 0)
        ::close(conexao);
    ::close(servidor);
}
