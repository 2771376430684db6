// The CT-e INI reader's and writer's rules as one table of cases: stop rules and gaps of the runs,
// alternative keys and defaults, the ICMS situation, the conditional groups, the rail keys by layout,
// and the writer's groups that come back as they were.
#include <functional>

#include <gtest/gtest.h>

#include "cte_documentos.h"
#include "fiscal/cte/ini/cte_ini.h"
#include "fiscal/cte/xml/cte_reader.h"
#include "fiscal/cte/xml/cte_writer.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using tavil::platform::Currency;

namespace {

// One reading case: a name for the trace, the INI text, a step that prepares the tree, and the
// checks on the result. Keeping the checks as a function lets each row examine whatever part of
// the tree its rule touches.
struct CasoLeitura
{
    const char *nome;
    const char *ini;
    // Needed for rules about what the reader must leave alone. The toma4 case stores a value here
    // and expects it to survive a section whose name is blank.
    std::function<void(TCTe &)> antes; // the tree before the reading
    std::function<void(const TCTe &)> confere;
    // Most rows rely on this default. The rail case for 2.00 overrides it to read the same text as
    // the 4.00 row before it with a different outcome.
    TVersaoCTe versao = TVersaoCTe::ve400;
};

// The same settings go to the reader and to the writer, so a text should be read with the
// configuration it was written with. Both arguments have defaults, which gives a plain 4.00 CT-e.
TConfigCTeIni config(TVersaoCTe versao = TVersaoCTe::ve400, TModeloCTe modelo = TModeloCTe::moCTe)
{
    TConfigCTeIni c;
    c.VersaoDF = versao;
    c.ModeloDF = modelo;
    return c;
}

const auto nada = [](TCTe &) {};

const std::vector<CasoLeitura> &casosLeitura()
{
    // Built at the first call and kept, so the reference returned stays valid for the whole run.
    // Rows may be added in any order, since each is read into its own tree.
    static const std::vector<CasoLeitura> casos = {
        {"percurso vazio encerra", "[infPercurso001]\nUFPer=\n[infPercurso002]\nUFPer=SP\n", nada,
         [](const TCTe &c) { EXPECT_EQ(c.ide.infPercurso.Count(), 0); }},
        {"lacuna no percurso", "[infPercurso001]\nUFPer=MG\n[infPercurso003]\nUFPer=SP\n", nada,
         [](const TCTe &c) {
             // Numbered sections are read as a run from 001 that ends at the first missing number.
             // With 002 absent, 003 is never reached, so MG is the single item. In the row before,
             // an empty UFPer ends the run in the same way.
             ASSERT_EQ(c.ide.infPercurso.Count(), 1);
             EXPECT_EQ(c.ide.infPercurso.Items(0).UFPer, QStringLiteral("MG"));
         }},
        {"Imp vence ICMS", "[Imp]\nvTotTrib=10,5\n[ICMS]\nvTotTrib=99\ninfAdFisco=FISCO\n", nada,
         [](const TCTe &c) {
             // The choice between the two sections is made key by key. vTotTrib is in both and the
             // 10,5 of Imp beats the 99 of ICMS, but infAdFisco is missing from Imp and is
             // therefore taken from ICMS.
             EXPECT_EQ(c.imp.vTotTrib, Currency::fromDouble(10.5));
             EXPECT_EQ(c.imp.infAdFisco, QStringLiteral("FISCO"));
         }},
        {"ICMS sozinho", "[ICMS]\nvTotTrib=7\n", nada,
         [](const TCTe &c) { EXPECT_EQ(c.imp.vTotTrib, Currency::fromDouble(7)); }},
        {"ICMS90 vence", "[ICMS20]\nCST=20\nvBC=100\n[ICMS90]\nCST=90\nvCred=3\n[ICMSSN]\nindSN=2\n", nada,
         [](const TCTe &c) {
             // The tax groups are not exclusive while reading: the base of 100 from ICMS20 is kept
             // even though the situation ends as 90. The situation alone tells which group
             // applies. An indSN of 2 leaves the field at 0, unlike the 1 in the next row.
             EXPECT_EQ(c.imp.ICMS.SituTrib, TfscCSTIcms::cst90);
             EXPECT_EQ(c.imp.ICMS.ICMS20.vBC, Currency::fromDouble(100));
             EXPECT_EQ(c.imp.ICMS.ICMSSN.indSN, 0);
         }},
        {"ICMSOutraUF e Simples", "[ICMSOutraUF]\nCST=90\n[ICMSSN]\nindSN=1\n", nada,
         [](const TCTe &c) {
             // The CST of the other-state group is stored in that group, and the section for
             // Simples, which is also present, decides the overall situation.
             EXPECT_EQ(c.imp.ICMS.ICMSOutraUF.CST, TfscCSTIcms::cst90);
             EXPECT_EQ(c.imp.ICMS.SituTrib, TfscCSTIcms::cstICMSSN);
             EXPECT_EQ(c.imp.ICMS.ICMSSN.indSN, 1);
         }},
        {"cUF pelo estado do emitente", "[emit]\nUF=SP\n", nada,
         [](const TCTe &c) { EXPECT_EQ(c.ide.cUF, 35); }},
        {"cUF sem estado", "[emit]\nUF=\n", nada, [](const TCTe &c) { EXPECT_EQ(c.ide.cUF, 0); }},
        {"cUF do texto", "[ide]\ncUF=41\n[emit]\nUF=SP\n", nada,
         [](const TCTe &c) { EXPECT_EQ(c.ide.cUF, 41); }},
        {"ObsCont com as duas formas",
         "[ObsCont001]\nCampo=A\nxCampo=B\nxTexto=T\n[ObsCont002]\nxCampo=C\n"
         "[ObsCont003]\nCampo=\n[ObsCont004]\nCampo=D\n",
         nada,
         [](const TCTe &c) {
             // Campo is preferred over xCampo, so the first item is A and not B, and xCampo serves
             // when Campo is absent, giving C. The third section has Campo empty and ends the run,
             // so D is not read and the count is 2.
             ASSERT_EQ(c.Compl.ObsCont.Count(), 2);
             EXPECT_EQ(c.Compl.ObsCont.Items(0).xCampo, QStringLiteral("A"));
             EXPECT_EQ(c.Compl.ObsCont.Items(0).xTexto, QStringLiteral("T"));
             EXPECT_EQ(c.Compl.ObsCont.Items(1).xCampo, QStringLiteral("C"));
         }},
        {"formas de decimal",
         "[vPrest]\nvTPrest=1.234,56\nvRec=1,234.56\n[infCarga]\nvCarga=12,5\nvCargaAverb=abc\n", nada,
         [](const TCTe &c) {
             // When both separators occur, the last one is the decimal mark, so 1.234,56 and
             // 1,234.56 give the same amount. A lone comma is decimal too, and text that is no
             // number becomes zero without an error.
             EXPECT_EQ(c.vPrest.vTPrest, Currency::fromDouble(1234.56));
             EXPECT_EQ(c.vPrest.vRec, Currency::fromDouble(1234.56));
             EXPECT_EQ(c.infCTeNorm.infCarga.vCarga, Currency::fromDouble(12.5));
             EXPECT_EQ(c.infCTeNorm.infCarga.vCargaAverb, Currency());
         }},
        {"formas de data", "[ide]\ndhEmi=2024-03-05T10:20:30-03:00\ndhCont=05/03/2024 08:00\n", nada,
         [](const TCTe &c) {
             // Both the ISO form and the day/month/year form are accepted. The offset of the first
             // is dropped, leaving 10:20:30 as written, and the missing seconds of the second
             // count as zero.
             EXPECT_EQ(c.ide.dhEmi, TDateTime::fromDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
             EXPECT_EQ(c.ide.dhCont, TDateTime::fromDateTime(QDate(2024, 3, 5), QTime(8, 0)));
         }},
        {"previsão não informada",
         "[compl]\nTipoData=N\ntpPer=2\ndProg=01/01/2024\nTipoHora=N\nhProg=10:00\n", nada,
         [](const TCTe &c) {
             // The N in TipoData overrides the tpPer of 2, and the date that follows is ignored,
             // so dProg keeps its empty value. TipoHora works alike for the time.
             EXPECT_EQ(c.Compl.Entrega.TipoData, TpcteTipoDataPeriodo::tdNaoInformado);
             EXPECT_EQ(c.Compl.Entrega.comData.dProg, TDateTime());
             EXPECT_EQ(c.Compl.Entrega.TipoHora, TpcteTipoHorarioIntervalo::thNaoInformado);
         }},
        {"toma4 sem nome fica como estava", "[toma4]\nxNome=\nCNPJCPF=123\nIE=9\n",
         [](TCTe &c) { c.ide.toma4.CNPJCPF = QStringLiteral("ANTES"); },
         [](const TCTe &c) { EXPECT_EQ(c.ide.toma4.CNPJCPF, QStringLiteral("ANTES")); }},
        {"infNF com mod vazio e lacuna", "[infNF001]\nmod=\nnDoc=1\n[infNF003]\nmod=04\n", nada,
         [](const TCTe &c) {
             // An empty mod does not end this run: the first section still yields an item, with
             // the model of the plain invoice. The run ends at the missing 002, so the section
             // with mod 04 is not read.
             ASSERT_EQ(c.infCTeNorm.infDoc.infNF.Count(), 1);
             EXPECT_EQ(c.infCTeNorm.infDoc.infNF.Items(0).modelo, TpcteModeloNF::moNF011AAvulsa);
         }},
        {"unidades pelo índice do documento",
         "[infNF001]\nmod=01\n[infNFe001]\nchave=1\n"
         "[infUnidTransp001001]\nidUnidTransp=ABC\n",
         nada,
         [](const TCTe &c) {
             // The section number joins two indexes of three digits: 001001 is the first unit of
             // document 001. It does not say which kind of document, so the paper invoice and the
             // NF-e with that index each receive the unit.
             EXPECT_EQ(c.infCTeNorm.infDoc.infNF.Items(0).infUnidTransp.Count(), 1);
             EXPECT_EQ(c.infCTeNorm.infDoc.infNFe.Items(0).infUnidTransp.Items(0).idUnidTransp,
                       QStringLiteral("ABC"));
         }},
        {"rodoviário sem RNTRC", "[Rodo]\nRNTRC=\n[veic001]\nRENAVAM=1\n[moto001]\nxNome=JOSE\n", nada,
         [](const TCTe &c) {
             // RNTRC is the condition for the whole road group. When it is blank, the vehicles and
             // drivers are skipped as well, even though their sections are filled.
             EXPECT_EQ(c.infCTeNorm.rodo.veic.Count(), 0);
             EXPECT_EQ(c.infCTeNorm.rodo.moto.Count(), 0);
         }},
        {"proprietário em prop ou no próprio veic",
         "[Rodo]\nRNTRC=1\n[veic001]\nRENAVAM=1\nUF=SP\nCNPJ=11\n[veic002]\nRENAVAM=2\nUF=PR\n[prop002]"
         "\nCNPJ=22\n",
         nada,
         [](const TCTe &c) {
             // The first vehicle carries the owner's number in its own section. The second has it
             // in prop002, which gives no state, so PR is taken from the vehicle.
             ASSERT_EQ(c.infCTeNorm.rodo.veic.Count(), 2);
             EXPECT_EQ(c.infCTeNorm.rodo.veic.Items(0).Prop.CNPJCPF, QStringLiteral("11"));
             EXPECT_EQ(c.infCTeNorm.rodo.veic.Items(0).Prop.UF, QStringLiteral("SP"));
             EXPECT_EQ(c.infCTeNorm.rodo.veic.Items(1).Prop.CNPJCPF, QStringLiteral("22"));
             EXPECT_EQ(c.infCTeNorm.rodo.veic.Items(1).Prop.UF, QStringLiteral("PR"));
         }},
        {"dois veículos no CT-e OS",
         "[RodoOS]\nTAF=123\n[veic001]\nplaca=AAA1111\n[veic002]\nplaca=BBB2222\n", nada,
         [](const TCTe &c) { EXPECT_EQ(c.infCTeNorm.rodoOS.veic.placa, QStringLiteral("BBB2222")); }},
        {"autXML de três dígitos", "[autXML001]\nCNPJCPF=1\n[autXML02]\nCNPJCPF=2\n", nada,
         [](const TCTe &c) {
             // An index may have three digits or two, even within one run: 001 is followed by 02
             // and both are read.
             ASSERT_EQ(c.autXML.Count(), 2);
             EXPECT_EQ(c.autXML.Items(1).CNPJCPF, QStringLiteral("2"));
         }},
        {"InfCteComp01 e 02", "[InfCteComp01]\nchCTe=K1\n[infCteComp02]\nchave=K2\n", nada,
         [](const TCTe &c) {
             // Either spelling of the section and either key name, chCTe or chave, is accepted.
             // The first key is stored twice, in the single infCteComp and as the first item of
             // the list, while the list holds both.
             EXPECT_EQ(c.infCteComp.chave, QStringLiteral("K1"));
             ASSERT_EQ(c.infCteComp10.Count(), 2);
             EXPECT_EQ(c.infCteComp10.Items(1).chCTe, QStringLiteral("K2"));
         }},
        {"idTrem e detVag ignorados em 4.00", "[ferrov]\ntpTraf=1\nidTrem=T1\n[detVag001]\nnVag=5\n", nada,
         [](const TCTe &c) {
             // The layout decides here and not the text: under 4.00 the train and its wagons are
             // skipped although both are present.
             EXPECT_TRUE(c.infCTeNorm.ferrov.idTrem.isEmpty());
             EXPECT_EQ(c.infCTeNorm.ferrov.detVag.Count(), 0);
         }},
        {"idTrem e detVag lidos em 2.00", "[ferrov]\ntpTraf=1\nidTrem=T1\n[detVag001]\nnVag=5\n", nada,
         [](const TCTe &c) {
             EXPECT_EQ(c.infCTeNorm.ferrov.idTrem, QStringLiteral("T1"));
             ASSERT_EQ(c.infCTeNorm.ferrov.detVag.Count(), 1);
             EXPECT_EQ(c.infCTeNorm.ferrov.detVag.Items(0).nVag, 5);
         },
         TVersaoCTe::ve200},
        {"documentos anteriores nos dois nomes",
         "[DocAnt001]\nxNome=EMISSOR\n[idDocAnt001001]\nnDoc=10\n[idDocAntPap001002]\nnDoc=11\n"
         "[idDocAntEle001001]\nchCTe=K\n",
         nada,
         [](const TCTe &c) {
             // In 001002 the first half is the issuer and the second the paper document. The
             // reader gathers the issuer's paper documents in one idDocAnt item, whichever section
             // name they use, and its electronic ones in another. That makes two items, the first
             // holding documents 10 and 11.
             ASSERT_EQ(c.infCTeNorm.docAnt.emiDocAnt.Count(), 1);
             const auto &e = c.infCTeNorm.docAnt.emiDocAnt.Items(0);
             ASSERT_EQ(e.idDocAnt.Count(), 2);
             EXPECT_EQ(e.idDocAnt.Items(0).idDocAntPap.Count(), 2);
             EXPECT_EQ(e.idDocAnt.Items(1).idDocAntEle.Items(0).chCTe, QStringLiteral("K"));
         }},
        {"referência de BP-e",
         "[infDocRef001]\nchBPe=B1\n[infDocRef002]\nnDoc=N2\nchBPe=B2\n[infDocRef003]\nnDoc=9\n", nada,
         [](const TCTe &c) {
             // The presence of chBPe makes a reference a BP-e one, but a filled nDoc then supplies
             // its key, which is why the second item holds N2 and not B2. Without chBPe, nDoc is
             // an ordinary number.
             ASSERT_EQ(c.infCTeNorm.infDocRef.Count(), 3);
             EXPECT_EQ(c.infCTeNorm.infDocRef.Items(0).chBPe, QStringLiteral("B1"));
             EXPECT_EQ(c.infCTeNorm.infDocRef.Items(1).chBPe, QStringLiteral("N2"));
             EXPECT_EQ(c.infCTeNorm.infDocRef.Items(2).nDoc, QStringLiteral("9"));
         }},
        {"manuseio aéreo em chaves",
         "[aereo]\nCL=G\ncInfManu001=01\ncInfManu002=99\n[cInfManu003]\ncInfManu003=02\n", nada,
         [](const TCTe &c) { EXPECT_EQ(c.infCTeNorm.aereo.natCarga.cinfManu.Count(), 2); }},
        {"seg antes de infSeg", "[seg001]\nrespSeg=1\nxSeg=A\n[infSeg001]\nrespSeg=4\nxSeg=B\nnAver=9\n",
         nada,
         [](const TCTe &c) {
             // The two names are read as separate runs, seg first and infSeg after it, and their
             // items are added to the same list. A text that had the same insurance under both
             // names would therefore give it twice.
             ASSERT_EQ(c.infCTeNorm.seg.Count(), 2);
             EXPECT_EQ(c.infCTeNorm.seg.Items(0).xSeg, QStringLiteral("A"));
             EXPECT_EQ(c.infCTeNorm.seg.Items(1).nAver, QStringLiteral("9"));
         }},
        {"padrões do texto vazio", "[ide]\nnCT=1\n", nada,
         [](const TCTe &c) {
             // Only nCT is given, so every value checked here is a default. A change to one of
             // them affects all texts that leave the key out.
             EXPECT_EQ(c.ide.serie, 1);
             EXPECT_EQ(c.ide.modelo, 57);
             EXPECT_EQ(c.ide.verProc, QStringLiteral("FscCTe"));
             EXPECT_EQ(c.ide.tpAmb, TfscTipoAmbiente::taHomologacao);
             EXPECT_EQ(c.ide.indIEToma, TfscindIEDest::inContribuinte);
             EXPECT_DOUBLE_EQ(c.infCTe.versao, 4);
             EXPECT_EQ(c.rem.enderReme.cPais, 1058);
             EXPECT_EQ(c.rem.enderReme.xPais, QStringLiteral("BRASIL"));
         }},
    };
    return casos;
}

} // namespace

TEST(CTeIniCasos, Leitura)
{
    for (const CasoLeitura &caso : casosLeitura()) {
        SCOPED_TRACE(caso.nome);
        // A fresh tree for each case, since the reader leaves some fields as they were and values
        // from one row could otherwise satisfy the next. The preparing step has to come before the
        // reading for the same reason.
        TCTe cte;
        caso.antes(cte);
        LerCTeIni(cte, QString::fromUtf8(caso.ini), config(caso.versao));
        caso.confere(cte);
    }
}

namespace {

// The road CT-e of the samples, read and written (its key set).
void rodoviario(TCTe &cte)
{
    LerCTeXml(cte, cte_docs::RodoviarioEmCteProc());
    // The writer works on the tree it is given and its text is not used here. It is run for its
    // effect on the tree, so the samples start out as a document that has already been issued.
    TCTeW w(cte);
    w.GerarXml();
}

} // namespace

TEST(CTeIniCasos, EscritaEDeVolta)
{
    TCTe cte;
    rodoviario(cte);

    // Without a protocol no [procCTe]; [ICMS00] always written.
    cte.procCTe.cStat = 0;
    // A second document is used because its tax group is emptied. The main one has to keep its own
    // for the round trip below.
    TCTe semIcms;
    rodoviario(semIcms);
    semIcms.imp.ICMS = TICMS();
    // The situation says 90, yet the expected text still has the ICMS00 section with CST 00 and a
    // zero base. The section is written whatever the situation is.
    semIcms.imp.ICMS.SituTrib = TfscCSTIcms::cst90;
    semIcms.procCTe.cStat = 0;
    const QString textoSemIcms = GerarCTeIni(semIcms, config());
    EXPECT_TRUE(textoSemIcms.contains(QLatin1String("[ICMS00]\r\nCST=00\r\nvBC=0\r\n")));
    EXPECT_FALSE(textoSemIcms.contains(QLatin1String("[procCTe]")));

    // Two complemented keys.
    cte.infCteComp10.New().chCTe = cte_docs::kChaveComplementada1;
    cte.infCteComp10.New().chCTe = cte_docs::kChaveComplementada2;
    // A paper invoice and an NF-e at index 1, each with one transport unit: the paper one keeps the section.
    TInfNFCollectionItem &nf = cte.infCTeNorm.infDoc.infNF.New();
    nf.nDoc = QStringLiteral("123");
    nf.dPrev = TDateTime::fromDate(QDate(2024, 3, 9));
    nf.infUnidTransp.New().idUnidTransp = QStringLiteral("PAPEL");
    // ICMS 40 in the exemption group, a BP-e reference, previous documents of two items, a cancelled CT-e.
    cte.imp.ICMS.ICMS45.CST = TfscCSTIcms::cst40;
    cte.infCTeNorm.infDocRef.New().chBPe = QStringLiteral("BPE1");
    TEmiDocAntCollectionItem &emi = cte.infCTeNorm.docAnt.emiDocAnt.New();
    emi.xNome = QStringLiteral("EMISSOR");
    // Two items with one paper document each. The INI form has no place for this split, so they
    // are expected back as one item with two documents.
    emi.idDocAnt.New().idDocAntPap.New().nDoc = QStringLiteral("P1");
    emi.idDocAnt.New().idDocAntPap.New().nDoc = QStringLiteral("P2");
    cte.infCteAnu.chCTe = cte_docs::kChaveComplementada1;

    // The same CT-e OS settings are used to write and to read, so both sides apply the rules of
    // one model and layout.
    TConfigCTeIni os = config(TVersaoCTe::ve400, TModeloCTe::moCTeOS);
    const QString texto = GerarCTeIni(cte, os);
    EXPECT_TRUE(texto.contains(QLatin1String("[InfCteComp01]\r\nchCTe=") + cte_docs::kChaveComplementada1));
    EXPECT_TRUE(texto.contains(QLatin1String("[InfCteComp02]")));
    // The unit section is numbered by document index alone, so the paper invoice and the NF-e at
    // index 1 compete for it. The identifier PAPEL shows whose unit was written. Its type was
    // never set and comes out as 1.
    EXPECT_TRUE(
        texto.contains(QLatin1String("[infUnidTransp001001]\r\ntpUnidTransp=1\r\nidUnidTransp=PAPEL")));
    // The bracket at the end is part of the check: the next section begins right after chBPe, so
    // no nDoc line is written for a BP-e reference. On reading, such a line could take the place
    // of the key.
    EXPECT_TRUE(texto.contains(QLatin1String("[infDocRef001]\r\nchBPe=BPE1\r\n[")));

    TCTe lido;
    // Read into an empty tree, so whatever is found afterwards came through the text. The writer
    // ends its lines with CR and LF, while the table's texts use LF, and the reader takes both.
    LerCTeIni(lido, texto, os);
    EXPECT_EQ(lido.infCteComp.chave, cte_docs::kChaveComplementada1);
    ASSERT_EQ(lido.infCteComp10.Count(), 2);
    EXPECT_EQ(lido.infCteComp10.Items(1).chCTe, cte_docs::kChaveComplementada2);
    EXPECT_EQ(lido.infCTeNorm.infDoc.infNF.Items(0).dPrev, nf.dPrev);
    EXPECT_EQ(lido.imp.ICMS.ICMS45.CST, TfscCSTIcms::cst40);
    EXPECT_EQ(lido.infCTeNorm.infDocRef.Items(0).chBPe, QStringLiteral("BPE1"));
    ASSERT_EQ(lido.infCTeNorm.docAnt.emiDocAnt.Count(), 1);
    // Both documents, P1 and P2, now sit under the first item, as the reader groups paper
    // documents by issuer.
    EXPECT_EQ(lido.infCTeNorm.docAnt.emiDocAnt.Items(0).idDocAnt.Items(0).idDocAntPap.Count(), 2);
    EXPECT_EQ(lido.infCteAnu.chCTe, cte_docs::kChaveComplementada1);
    EXPECT_EQ(lido.Compl.fluxo.pass.Count(), 2);
    EXPECT_EQ(lido.rem.email, cte.rem.email);
    EXPECT_EQ(lido.ide.dhEmi, cte.ide.dhEmi);
    // Insurance once.
    EXPECT_EQ(lido.infCTeNorm.seg.Count(), cte.infCTeNorm.seg.Count());
}

// Groups as the XML reader leaves them: ICMS of another state with its CST "90", the complemented key of
// a 3.00 complement alone, and previous-document issuers under both section names in one text.
TEST(CTeIniCasos, GruposComoOLeitorDeXmlOsDeixa)
{
    TCTe cte;
    rodoviario(cte);
    cte.procCTe.cStat = 0;
    // The sample's own tax group is discarded first, so that no value of it can decide the
    // situation. The new figures agree with each other: 12 percent of 250 is 30.
    cte.imp.ICMS = TICMS();
    cte.imp.ICMS.SituTrib = TfscCSTIcms::cstICMSOutraUF;
    cte.imp.ICMS.ICMSOutraUF.CST = TfscCSTIcms::cst90;
    cte.imp.ICMS.ICMSOutraUF.vBCOutraUF = Currency::fromDouble(250);
    cte.imp.ICMS.ICMSOutraUF.pICMSOutraUF = Currency::fromDouble(12);
    cte.imp.ICMS.ICMSOutraUF.vICMSOutraUF = Currency::fromDouble(30);
    // With the list empty, the single field is the only source for the key. The writer has to
    // produce the section from it, since a 3.00 complement read from XML leaves nothing in the
    // list.
    cte.infCteComp10.Clear();
    cte.infCteComp.chave = cte_docs::kChaveComplementada1;

    const QString texto = GerarCTeIni(cte, config(TVersaoCTe::ve300));
    EXPECT_TRUE(texto.contains(QLatin1String("[ICMSOutraUF]\r\nCST=90\r\n")));
    EXPECT_TRUE(texto.contains(QLatin1String("[InfCteComp01]\r\nchCTe=") + cte_docs::kChaveComplementada1));
    TCTe lido;
    LerCTeIni(lido, texto, config(TVersaoCTe::ve300));
    // CST 90 inside the other-state section must not turn the situation into the ordinary cst90.
    // The name of the section decides, otherwise the values below would belong to a group that is
    // no longer the active one.
    EXPECT_EQ(lido.imp.ICMS.SituTrib, TfscCSTIcms::cstICMSOutraUF);
    EXPECT_EQ(lido.imp.ICMS.ICMSOutraUF.vICMSOutraUF, Currency::fromDouble(30));
    EXPECT_EQ(lido.imp.ICMS.ICMSOutraUF.vBCOutraUF, Currency::fromDouble(250));
    EXPECT_EQ(lido.infCteComp.chave, cte_docs::kChaveComplementada1);

    TCTe misto;
    LerCTeIni(misto,
              QStringLiteral("[DocAnt001]\nxNome=PRIMEIRO\n[emiDocAnt002]\nxNome=SEGUNDO\n"
                             "[idDocAntEle002001]\nchCTe=%1\n")
                  .arg(cte_docs::kChaveComplementada2),
              config());
    // DocAnt001 and emiDocAnt002 count as one run: the number continues across the two names, and
    // neither the change of name nor the missing DocAnt002 ends it.
    ASSERT_EQ(misto.infCTeNorm.docAnt.emiDocAnt.Count(), 2);
    EXPECT_EQ(misto.infCTeNorm.docAnt.emiDocAnt.Items(0).xNome, QStringLiteral("PRIMEIRO"));
    EXPECT_EQ(misto.infCTeNorm.docAnt.emiDocAnt.Items(1).xNome, QStringLiteral("SEGUNDO"));
    // In 002001 the first half points to the second issuer, so the electronic document is attached
    // to SEGUNDO and not to the issuer read first.
    EXPECT_EQ(misto.infCTeNorm.docAnt.emiDocAnt.Items(1).idDocAnt.Items(0).idDocAntEle.Items(0).chCTe,
              cte_docs::kChaveComplementada2);
}
