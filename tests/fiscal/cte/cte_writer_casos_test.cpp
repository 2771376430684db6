// The CT-e writer's rules one by one: key and frame, parties, taxes, the normal content, the modals,
// the closing groups, alerts and time zones, each checked on a fragment of the written text.
#include "fiscal/cte/xml/cte_writer.h"

#include <thread>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cte_documentos.h"
#include "cte_writer_apoio.h"
#include "fiscal/cte/xml/cte_reader.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/fsc_exception.h"
#include "schema_check.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_apoio;

namespace {

// A road CT-e 4.00 read from the sample, unsigned and without protocol or QR text.
std::unique_ptr<TCTe> Rodoviario(double versao = 4)
{
    auto cte = std::make_unique<TCTe>();
    // The sample's numbers are replaced before reading, so the tree holds CNPJs with valid check
    // digits.
    LerCTeXml(*cte, comCNPJValidos(cte_docs::RodoviarioEmCteProc()));
    cte->signature = TSignature();
    // An empty protocol number is what makes the writer leave out the cteProc wrapper. The rest of
    // the protocol may stay as read.
    cte->procCTe.nProt.clear();
    cte->infCTeSupl.qrCodCTe.clear();
    // Set after the read, which puts the sample's own 4.00 in this field.
    cte->infCTe.versao = versao;
    return cte;
}

// Like Rodoviario but for a given text, and it keeps the layout the document states. Tests that
// want another layout set infCTe.versao themselves.
std::unique_ptr<TCTe> Ler(const QString &texto)
{
    auto cte = std::make_unique<TCTe>();
    LerCTeXml(*cte, comCNPJValidos(texto));
    cte->signature = TSignature();
    cte->procCTe.nProt.clear();
    cte->infCTeSupl.qrCodCTe.clear();
    return cte;
}

// Dummy signature values, so that the text has the signature element the schema asks for.
void AssinaturaFicticia(TCTe &cte)
{
    // Placeholders in Base64 form. They satisfy the shape that the schema asks of the element;
    // nothing here verifies a signature.
    cte.signature.DigestValue = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    cte.signature.SignatureValue = QStringLiteral("QUJDREVGR0g=");
    cte.signature.X509Certificate = QStringLiteral("TUlJQ2VydA==");
}

// What one run of the writer leaves behind, copied out so that it outlives the writer. ok is what
// GerarXml returned, and alertas has one alert per line.
struct Escrito
{
    bool ok = false;
    QString xml;
    QString alertas;
};

// Writes the tree with a new writer each time, so options and secrets set through ajusta do not
// carry over to the next call. The tree is not const for a reason: writing puts the key, the drawn
// code, the check digit and corrected fields back into it, and a second call starts from that
// changed tree.
Escrito Escreve(TCTe &cte, const std::function<void(TCTeW &)> &ajusta = {})
{
    TCTeW w(cte);
    // Runs between construction and GerarXml, the moment when settings on the writer take effect.
    if (ajusta)
        ajusta(w);
    Escrito e;
    e.ok = w.GerarXml();
    e.xml = w.Gerador.ArquivoFormatoXML;
    e.alertas = w.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
    return e;
}

// Cuts out the first element of that name, its own tags included, or gives an empty string. The
// opening tag must have no attributes, and an element nested in another of the same name would end
// too early.
QString entre(const QString &xml, const QString &tag)
{
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    const qsizetype f = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), i);
    // The 3 counts the "</" and ">" around the name. In "<rem>x</rem>" the closing tag starts at
    // 6, so the length is 6 + 3 + 3 = 12, the whole text.
    return i < 0 || f < 0 ? QString() : xml.mid(i, f - i + tag.size() + 3);
}

} // namespace

// --- frame and key ---------------------------------------------------------------------------------

TEST(CTeWriterChave, RaizIdEDigitoDeCadaModelo)
{
    // One row per document model. The expected text stops right after "CTe" in the Id, because the
    // key that follows changes from run to run.
    struct Caso
    {
        QString texto;
        const char *inicio;
    };
    // The roots differ: CTe carries the namespace alone, while CTeOS and GTVe also repeat the
    // layout version on the root element.
    const Caso casos[] = {
        {cte_docs::RodoviarioEmCteProc(),
         "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte versao=\"4.00\" Id=\"CTe"},
        {cte_docs::CTeOSPassageiros(), "<CTeOS xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                                       "versao=\"4.00\"><infCte versao=\"4.00\" Id=\"CTe"},
        {cte_docs::GTVe(), "<GTVe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><infCte "
                           "versao=\"4.00\" Id=\"CTe"},
    };
    for (const Caso &c : casos) {
        auto cte = Ler(c.texto);
        // Zero asks the writer to draw a code, and the whole key is then built from the tree
        // again.
        cte->ide.cCT = 0;
        const Escrito e = Escreve(*cte);
        SCOPED_TRACE(c.inicio);
        EXPECT_TRUE(e.xml.startsWith(QString::fromUtf8(c.inicio))) << qPrintable(e.xml.left(200));
        // Drops the "CTe" prefix. The length is asserted next, since the slices below count on 44
        // digits.
        const QString chave = cte->infCTe.Id.mid(3);
        ASSERT_EQ(chave.size(), 44);
        EXPECT_TRUE(ChaveAcessoValida(chave));
        // The last digit of the key is its check digit, and the writer stores it in the tree as
        // well.
        EXPECT_EQ(cte->ide.cDV, chave.right(1).toInt());
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<cDV>%1</cDV>").arg(cte->ide.cDV)));
        // A drawn code of 8 digits that the layout accepts, written in the key and in cCT.
        EXPECT_GT(cte->ide.cCT, 0);
        EXPECT_TRUE(CodigoNumericoPermitido(cte->ide.cCT, cte->ide.nCT));
        // The code takes positions 35 to 42 of the key, just before the check digit at 43. It is
        // padded with zeros there and in the element: 1234 would be 00001234.
        EXPECT_EQ(chave.mid(35, 8), QStringLiteral("%1").arg(cte->ide.cCT, 8, 10, QLatin1Char('0')));
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<cCT>") + chave.mid(35, 8) + QStringLiteral("</cCT>")));
        EXPECT_FALSE(e.xml.contains(QStringLiteral("<Signature")));
    }
}

TEST(CTeWriterChave, ProtocoloEmBrancoNaoGeraInvolucro)
{
    auto cte = Rodoviario();
    // Blanks count as no protocol, so a field filled with spaces must not produce a wrapper around
    // an unauthorised document.
    cte->procCTe.nProt = QStringLiteral("   ");
    const Escrito e = Escreve(*cte);
    EXPECT_TRUE(e.xml.startsWith(QStringLiteral("<CTe ")));
    EXPECT_FALSE(e.xml.contains(QStringLiteral("protCTe")));
}

TEST(CTeWriterChave, ProtocoloSemIdNemInfFisco)
{
    auto cte = Rodoviario();
    // A protocol number with content is enough to get the cteProc wrapper. The Id attribute and
    // infFisco are optional and must be left out when the tree has nothing for them, hence the
    // check on infProt without attributes.
    cte->procCTe.nProt = QStringLiteral("135240000012345");
    cte->procCTe.cStat = 100;
    const Escrito e = Escreve(*cte);
    EXPECT_TRUE(e.xml.startsWith(
        QStringLiteral("<cteProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<protCTe versao=\"4.00\"><infProt><tpAmb>")));
    EXPECT_FALSE(e.xml.contains(QStringLiteral("infFisco")));
    EXPECT_TRUE(e.xml.endsWith(QStringLiteral("</protCTe></cteProc>")));
}

TEST(CTeWriterChave, SaidaUtf8SemMarcaDeOrdem)
{
    auto cte = Rodoviario();
    cte->Compl.xObs = QStringLiteral("Ação rápida");
    // Accent removal is turned off, otherwise the accented text could not be used to check the
    // encoding.
    const Escrito e = Escreve(*cte, [](TCTeW &w) { w.Gerador.Opcoes.RetirarAcentos = false; });
    // The written text is a QString, so a byte order mark would show as this one character at the
    // front.
    EXPECT_FALSE(e.xml.startsWith(QChar(0xFEFF)));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<xObs>Ação rápida</xObs>")));
}

// --- parties ---------------------------------------------------------------------------------------

TEST(CTeWriterPartes, NomesDeHomologacaoPorLayout)
{
    // The fixed name for the test environment depends on the layout: "CTE" in 4.00 and "CT-E" with
    // a hyphen in 3.00.
    const std::pair<double, const char *> casos[] = {
        {4, "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"},
        {3, "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"}};
    for (const auto &[versao, nome] : casos) {
        auto cte = Rodoviario(versao);
        cte->ide.tpAmb = TfscTipoAmbiente::taHomologacao;
        const Escrito e = Escreve(*cte);
        // The names of sender and recipient are replaced, while the issuer keeps its own.
        EXPECT_TRUE(entre(e.xml, QStringLiteral("rem")).contains(QString::fromUtf8(nome)));
        EXPECT_TRUE(entre(e.xml, QStringLiteral("dest")).contains(QString::fromUtf8(nome)));
        EXPECT_TRUE(entre(e.xml, QStringLiteral("emit"))
                        .contains(QStringLiteral("<xNome>TRANSPORTADORA RAPIDA LTDA</xNome>")));
    }
}

TEST(CTeWriterPartes, ParteNoExterior)
{
    auto cte = Rodoviario();
    // Any document number, municipality or state that the recipient had is overridden by a foreign
    // country: the CNPJ becomes fourteen zeros, the municipality 9999999 EXTERIOR and the state
    // EX. The country code is padded to four digits, so 32 is written 0032.
    cte->dest.enderDest.cPais = 32;
    cte->dest.enderDest.xPais = QStringLiteral("ARGENTINA");
    const QString dest = entre(Escreve(*cte).xml, QStringLiteral("dest"));
    EXPECT_TRUE(dest.contains(QStringLiteral("<CNPJ>00000000000000</CNPJ>")));
    EXPECT_TRUE(dest.contains(QStringLiteral("<cMun>9999999</cMun><xMun>EXTERIOR</xMun>")));
    EXPECT_TRUE(dest.contains(QStringLiteral("<UF>EX</UF><cPais>0032</cPais>")));
}

TEST(CTeWriterPartes, DocumentoPeloNumeroDeDigitos)
{
    // Eleven digits are written as a CPF. Twelve and thirteen digits are taken for a CNPJ that
    // lost its leading zeros and are padded to fourteen, so 112223330001 gets two zeros in front.
    const std::pair<const char *, const char *> casos[] = {{"12345678909", "<CPF>12345678909</CPF>"},
                                                           {"112223330001", "<CNPJ>00112223330001</CNPJ>"},
                                                           {"1122233300018", "<CNPJ>01122233300018</CNPJ>"}};
    for (const auto &[doc, esperado] : casos) {
        auto cte = Rodoviario();
        cte->rem.CNPJCPF = QString::fromUtf8(doc);
        EXPECT_TRUE(entre(Escreve(*cte).xml, QStringLiteral("rem")).contains(QString::fromUtf8(esperado)))
            << doc;
    }
}

TEST(CTeWriterPartes, DestSoComIEFicaDeFora)
{
    auto cte = Rodoviario();
    // Starts from an empty recipient, so that the state registration set next is the one thing in
    // it. That alone does not justify the group, and the whole element is omitted.
    cte->dest = TDest();
    cte->dest.IE = QStringLiteral("12345678");
    EXPECT_FALSE(Escreve(*cte).xml.contains(QStringLiteral("<dest>")));
}

TEST(CTeWriterPartes, CEPComZerosEPaisZeroViraBrasil)
{
    auto cte = Rodoviario();
    // Seven digits stand for a CEP whose leading zero was lost in the number; the written form has
    // eight.
    cte->rem.enderReme.CEP = 1310100;
    cte->rem.enderReme.cPais = 0;
    const QString rem = entre(Escreve(*cte).xml, QStringLiteral("rem"));
    EXPECT_TRUE(rem.contains(QStringLiteral("<CEP>01310100</CEP>")));
    EXPECT_TRUE(rem.contains(QStringLiteral("<cPais>1058</cPais>")));
    // The country filled in by the writer is also stored back in the tree, not just written.
    EXPECT_EQ(cte->rem.enderReme.cPais, 1058);
}

TEST(CTeWriterPartes, TomadorTerceiroComIESemNomeSoToma4)
{
    auto cte = Rodoviario();
    // A state registration without a name is enough to choose toma4 over toma3; the two are
    // alternatives and must not both appear. The missing name is then reported as an alert and
    // does not make the writer fall back to toma3.
    cte->ide.toma4.IE = QStringLiteral("444555666777");
    cte->ide.toma4.toma = TpcteTomador::tmOutros;
    const Escrito e = Escreve(*cte);
    EXPECT_FALSE(e.xml.contains(QStringLiteral("<toma3>")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<toma4><toma>4</toma>")));
    EXPECT_TRUE(
        e.alertas.contains(QStringLiteral("ID:#042/xNome(Razão social ou Nome) - Nenhum valor informado.")))
        << qPrintable(e.alertas);
}

// --- alerts and text --------------------------------------------------------------------------------

TEST(CTeWriterAlertas, LinhasNoFormatoDoGerador)
{
    // Three faults of different kinds in one document: a name that is too long, a required text
    // left empty and an unknown municipality code. Together they fix the form of an alert: path,
    // number, field with its description, then the message.
    auto cte = Rodoviario();
    cte->emit.xNome = QString(61, QLatin1Char('A'));
    cte->ide.natOp.clear();
    cte->rem.enderReme.cMun = 1234;
    const Escrito e = Escreve(*cte);
    // Alerts turn the result into false, although the text is still produced.
    EXPECT_FALSE(e.ok);
    // Split into lines because contains on a list compares whole entries, so nothing extra may
    // stand before or after the expected alert.
    const QStringList linhas = e.alertas.split(QLatin1Char('\n'));
    EXPECT_TRUE(
        linhas.contains(QStringLiteral("TAG:<emit> ID:#101/xNome(Razão social ou Nome) - Tamanho maior que o "
                                       "máximo permitido [") +
                        QString(61, QLatin1Char('A')) + QStringLiteral("].")))
        << qPrintable(e.alertas);
    EXPECT_TRUE(linhas.contains(QStringLiteral(
        "TAG:<ide> ID:#008/natOp(Descrição da Natureza da Operação) - Nenhum valor informado.")));
    EXPECT_TRUE(linhas.contains(
        QStringLiteral("TAG:<rem><enderReme> ID:#124/cMun(Código IBGE do município) - Conteúdo inválido.")));
}

TEST(CTeWriterAlertas, QuebraDeLinhaViraPontoEVirgula)
{
    auto cte = Rodoviario();
    // A line break inside a text field is written as a semicolon, which keeps the value on one
    // line.
    cte->Compl.xObs = QStringLiteral("linha um\nlinha dois");
    EXPECT_TRUE(Escreve(*cte).xml.contains(QStringLiteral("<xObs>linha um;linha dois</xObs>")));
}

TEST(CTeWriterAlertas, OnzeObsContUmAlerta)
{
    auto cte = Rodoviario();
    // The sample already has two of these, so they are cleared to get exactly eleven, one above
    // the limit of ten.
    cte->Compl.ObsCont.Clear();
    for (int i = 0; i < 11; ++i) {
        auto &o = cte->Compl.ObsCont.New();
        o.xCampo = QStringLiteral("C%1").arg(i);
        o.xTexto = QStringLiteral("texto");
    }
    const Escrito e = Escreve(*cte);
    // Going over a limit does not cut the list: all eleven are written, and there is one alert for
    // the collection, not one for each extra item.
    EXPECT_EQ(e.xml.count(QStringLiteral("<ObsCont xCampo=")), 11);
    EXPECT_EQ(e.alertas.count(QStringLiteral("Máximo 10")), 1) << qPrintable(e.alertas);
}

TEST(CTeWriterAlertas, FusoDoEstadoEmDuasThreads)
{
    auto am = Rodoviario();
    // Only the state code differs from the other tree, so the offset has to follow from it. The
    // clock time stays 10:20:30 and just the suffix changes.
    am->ide.cUF = 13;
    auto sp = Rodoviario();
    Escrito eAM, eSP;
    // The two writers run at the same time on separate trees and results. An offset kept in shared
    // state would let one thread change the other's output.
    std::thread t1([&] { eAM = Escreve(*am); });
    std::thread t2([&] { eSP = Escreve(*sp); });
    // Both threads must have ended before their results are read.
    t1.join();
    t2.join();
    EXPECT_TRUE(eAM.xml.contains(QStringLiteral("<dhEmi>2024-03-05T10:20:30-04:00</dhEmi>")));
    EXPECT_TRUE(eSP.xml.contains(QStringLiteral("<dhEmi>2024-03-05T10:20:30-03:00</dhEmi>")));
}

TEST(CTeWriterAlertas, MunicipioNaoEncontradoNomeiaEndereco)
{
    // The directory is removed with this object, so it has to outlive the call to GerarXml.
    QTemporaryDir pasta;
    QFile f(pasta.path() + QStringLiteral("/municipios.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("3550308;SAO PAULO;SP\n");
    // Closing flushes the line to disk before the writer opens the file.
    f.close();
    auto cte = Rodoviario();
    // The name is empty and the code is absent from the one-line table, so normalising has no name
    // to write and throws.
    cte->dest.enderDest.xMun.clear();
    cte->dest.enderDest.cMun = 3304557;
    TCTeW w(*cte);
    w.Opcoes.NormatizarMunicipios = true;
    w.Opcoes.PathArquivoMunicipios = pasta.path();
    // The message must carry both the unknown code and the state that was searched. FAIL is
    // reached when GerarXml returns normally.
    try {
        w.GerarXml();
        FAIL() << "sem exceção";
    } catch (const EFscException &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("3304557"))) << qPrintable(e.mensagem());
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"RJ\"")));
    }
}

// --- values and taxes -------------------------------------------------------------------------------

TEST(CTeWriterImpostos, SeteGruposDeICMS)
{
    // Each row names the situation that selects a group and the text that group must give. The
    // situation chooses the group, not the CST printed: cst41 goes to ICMS45, and both the OutraUF
    // and the SN rows print CST 90.
    struct Caso
    {
        TfscCSTIcms situ;
        const char *esperado;
    };
    const Caso casos[] = {
        {TfscCSTIcms::cst00, "<ICMS><ICMS00><CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</"
                             "vICMS></ICMS00></ICMS>"},
        {TfscCSTIcms::cst20, "<ICMS20><CST>20</CST><pRedBC>10.00</pRedBC><vBC>100.00</vBC><pICMS>12.00</"
                             "pICMS><vICMS>12.00</vICMS></ICMS20>"},
        {TfscCSTIcms::cst41, "<ICMS><ICMS45><CST>41</CST><vICMSDeson>12.50</vICMSDeson><cBenef>SP123456</"
                             "cBenef></ICMS45></ICMS>"},
        {TfscCSTIcms::cst60, "<ICMS60><CST>60</CST><vBCSTRet>100.00</vBCSTRet><vICMSSTRet>12.00</"
                             "vICMSSTRet><pICMSSTRet>12.00</pICMSSTRet></ICMS60>"},
        {TfscCSTIcms::cst90, "<ICMS90><CST>90</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</"
                             "vICMS><vCred>1.00</vCred></ICMS90>"},
        {TfscCSTIcms::cstICMSOutraUF,
         "<ICMSOutraUF><CST>90</CST><vBCOutraUF>100.00</vBCOutraUF><pICMSOutraUF>12.00</"
         "pICMSOutraUF><vICMSOutraUF>12.00</vICMSOutraUF></ICMSOutraUF>"},
        {TfscCSTIcms::cstICMSSN, "<ICMS><ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN></ICMS>"},
        {TfscCSTIcms::cst45, "<ICMS></ICMS>"},
    };
    const Currency cem = Currency::fromDouble(100), doze = Currency::fromDouble(12);
    for (const Caso &c : casos) {
        // A new tree per row with all the groups filled, and SituTrib alone changes. If the writer
        // took its values from the wrong group, or wrote more than one, the expected text would
        // not match.
        auto cte = Rodoviario();
        TICMS &i = cte->imp.ICMS;
        i.SituTrib = c.situ;
        // Filled by position: CST, base, rate, value. A change in the order of the fields of this
        // type would silently move the amounts.
        i.ICMS00 = {TfscCSTIcms::cst00, cem, doze, doze};
        i.ICMS20.CST = TfscCSTIcms::cst20;
        i.ICMS20.pRedBC = Currency::fromDouble(10);
        i.ICMS20.vBC = cem;
        i.ICMS20.pICMS = doze;
        i.ICMS20.vICMS = doze;
        i.ICMS45.CST = TfscCSTIcms::cst41;
        // A plain double here and not the money type; it is still written with two places, as
        // 12.50.
        i.ICMS45.vICMSDeson = 12.5;
        i.ICMS45.cBenef = QStringLiteral("SP123456");
        i.ICMS60.CST = TfscCSTIcms::cst60;
        i.ICMS60.vBCSTRet = cem;
        i.ICMS60.vICMSSTRet = doze;
        i.ICMS60.pICMSSTRet = doze;
        i.ICMS90.CST = TfscCSTIcms::cst90;
        i.ICMS90.vBC = cem;
        i.ICMS90.pICMS = doze;
        i.ICMS90.vICMS = doze;
        i.ICMS90.vCred = Currency::fromDouble(1);
        i.ICMSOutraUF.CST = TfscCSTIcms::cst90;
        i.ICMSOutraUF.vBCOutraUF = cem;
        i.ICMSOutraUF.pICMSOutraUF = doze;
        i.ICMSOutraUF.vICMSOutraUF = doze;
        i.ICMSSN.indSN = 1;
        // The schema requires the signature element, so it has to be set before writing.
        AssinaturaFicticia(*cte);
        const Escrito e = Escreve(*cte);
        EXPECT_TRUE(e.xml.contains(QString::fromUtf8(c.esperado)))
            << c.esperado << "\n"
            << qPrintable(entre(e.xml, QStringLiteral("imp")));
        // The row that expects an empty ICMS element is checked on its text alone and kept out of
        // the schema check.
        if (c.situ != TfscCSTIcms::cst45) {
            // The helper returns the schema's error text, and an empty one means that the document
            // is valid. The conversion lets a failure print readable text.
            EXPECT_EQ(erroSchemaEm(e.xml, kPastaCTe, "cte_v4.00.xsd").toStdString(), "") << c.esperado;
        }
    }
}

TEST(CTeWriterImpostos, ICMSUFFimEInfTribFed)
{
    auto cte = Rodoviario();
    // A taker who is not a taxpayer brings the destination-state group, even with all its values
    // at zero. Changing the same tree to a taxpayer below must make it vanish.
    cte->ide.indIEToma = TfscindIEDest::inNaoContribuinte;
    EXPECT_TRUE(
        Escreve(*cte).xml.contains(QStringLiteral("<ICMSUFFim><vBCUFFim>0.00</vBCUFFim><pFCPUFFim>0.00</"
                                                  "pFCPUFFim><pICMSUFFim>0.00</pICMSUFFim><pICMSInter>0.00"
                                                  "</pICMSInter><vFCPUFFim>0.00</vFCPUFFim><vICMSUFFim>0.00</"
                                                  "vICMSUFFim><vICMSUFIni>0.00</vICMSUFIni></ICMSUFFim>")));
    cte->ide.indIEToma = TfscindIEDest::inContribuinte;
    EXPECT_FALSE(Escreve(*cte).xml.contains(QStringLiteral("ICMSUFFim")));

    auto os = Ler(cte_docs::CTeOSPassageiros());
    // The sample's taker has a CPF. With a CNPJ the federal taxes group is written although all
    // its values are zero, and then it holds vINSS alone.
    os->toma.CNPJCPF = QStringLiteral("11222333000181");
    os->imp.infTribFed = TinfTribFed();
    EXPECT_TRUE(Escreve(*os).xml.contains(QStringLiteral("<infTribFed><vINSS>0.00</vINSS></infTribFed>")));
}

// --- normal content and modals ------------------------------------------------------------------------

TEST(CTeWriterNormal, FormatosDeQuantidadesECodigos)
{
    // The same tree in both layouts, to separate the formats that depend on the version from those
    // that do not.
    for (double versao : {4.0, 3.0}) {
        auto cte = Rodoviario(versao);
        cte->infCTeNorm.infCarga.infQ.Items(0).qCarga = Currency::fromDouble(12.5);
        cte->infCTeNorm.infDoc.infNFe.Items(0).infUnidTransp.Items(0).infUnidCarga.Items(0).qtdRat = 1.5;
        auto &nf = cte->infCTeNorm.infDoc.infNF.New();
        nf.serie = QStringLiteral("1");
        nf.nDoc = QStringLiteral("123");
        nf.dEmi = TDateTime::fromDateTime(QDate(2024, 3, 1), QTime(0, 0));
        // Zero is not treated as missing in this field: it is padded to four digits and written.
        nf.nCFOP = 0;
        const Escrito e = Escreve(*cte);
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<qCarga>12.5000</qCarga>")));
        // 1.5 has three decimals in 4.00 and two in 3.00, whereas qCarga has four in both.
        EXPECT_TRUE(e.xml.contains(versao == 4 ? QStringLiteral("<qtdRat>1.500</qtdRat>")
                                               : QStringLiteral("<qtdRat>1.50</qtdRat>")));
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<nCFOP>0000</nCFOP>")));
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<infNF><mod>01</mod><serie>1</serie><nDoc>123</nDoc>")));
        // Insurance stays out of a CT-e in 3.00 and 4.00.
        cte->infCTeNorm.seg.New().xSeg = QStringLiteral("SEGURADORA");
        // Writes the tree a second time with insurance added. The earlier text is already held in
        // e, so this does not disturb it.
        EXPECT_FALSE(Escreve(*cte).xml.contains(QStringLiteral("<seg>")));
    }
}

TEST(CTeWriterNormal, TresDocumentosAnterioresAlertaComMaximo02)
{
    auto cte = Rodoviario();
    auto &emi = cte->infCTeNorm.docAnt.emiDocAnt.New();
    emi.CNPJCPF = QStringLiteral("44555666000181");
    emi.IE = QStringLiteral("222333444555");
    emi.UF = QStringLiteral("SP");
    emi.xNome = QStringLiteral("TRANSPORTADORA ANTERIOR");
    // Three groups under a single issuer, each with one electronic document. The limit applies per
    // issuer and is printed as "02", with the zero, so the message is compared as it stands.
    for (int i = 0; i < 3; ++i)
        emi.idDocAnt.New().idDocAntEle.New().chCTe = cte_docs::kChaveComplementada1;
    const Escrito e = Escreve(*cte);
    EXPECT_EQ(e.xml.count(QStringLiteral("<idDocAnt>")), 3);
    EXPECT_TRUE(e.alertas.contains(QStringLiteral(
        "ID:#351/idDocAnt(Documentos de transporte anterior) - Número de ocorrências maior que o máximo "
        "permitido - Máximo 02.")))
        << qPrintable(e.alertas);
}

TEST(CTeWriterNormal, RNTRCIsentoComoEstaEMinusculoPelosDigitos)
{
    auto cte = Rodoviario();
    // The exact word ISENTO passes through untouched and raises no alert.
    cte->infCTeNorm.rodo.RNTRC = QStringLiteral("ISENTO");
    Escrito e = Escreve(*cte);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<rodo><RNTRC>ISENTO</RNTRC>")));
    EXPECT_TRUE(e.ok) << qPrintable(e.alertas);
    // In lower case the word is no longer the exception, so just its digits are kept. It has none,
    // which leaves an empty element and a missing-value alert.
    cte->infCTeNorm.rodo.RNTRC = QStringLiteral("isento");
    e = Escreve(*cte);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<rodo><RNTRC/>")));
    EXPECT_TRUE(e.alertas.contains(
        QStringLiteral("/RNTRC(Registro Nacional de Transportadores Rodoviários de Carga) - "
                       "Nenhum valor informado.")))
        << qPrintable(e.alertas);
}

TEST(CTeWriterNormal, CincoVeiculosEmLotacaoDoLayout200)
{
    // Layout 2.00, where full-load transport writes the vehicles in the road group. This is why
    // lota is set as well: the five vehicles need both to reach the text.
    auto cte = Rodoviario(2);
    cte->infCTeNorm.rodo.lota = TpcteLotacao::ltSim;
    for (int i = 0; i < 5; ++i) {
        auto &v = cte->infCTeNorm.rodo.veic.New();
        v.RENAVAM = QStringLiteral("123456789");
        v.placa = QStringLiteral("ABC1234");
        v.UF = QStringLiteral("SP");
    }
    const Escrito e = Escreve(*cte);
    // All five are written, although the alert gives four as the maximum.
    EXPECT_EQ(e.xml.count(QStringLiteral("<veic>")), 5);
    EXPECT_TRUE(
        e.alertas.contains(QStringLiteral("ID:#21/veic(Veiculos) - Número de ocorrências maior que o máximo "
                                          "permitido - Máximo 4.")))
        << qPrintable(e.alertas);
}

TEST(CTeWriterNormal, MinutaETarifaDoDuto)
{
    auto aereo = Ler(cte_docs::AereoPerigoso());
    // The waybill number is padded to nine digits, so 123 becomes 000000123.
    aereo->infCTeNorm.aereo.nMinu = 123;
    EXPECT_TRUE(Escreve(*aereo).xml.contains(QStringLiteral("<nMinu>000000123</nMinu>")));
    auto duto = Ler(cte_docs::Dutoviario());
    // The money type holds four places and this field is written with six, so the last two are
    // filled with zeros.
    duto->infCTeNorm.duto.vTar = Currency::fromDouble(0.5);
    const QString xml = Escreve(*duto).xml;
    EXPECT_TRUE(xml.contains(QStringLiteral("<vTar>0.500000</vTar>")))
        << qPrintable(entre(xml, QStringLiteral("duto")));
}

// --- closing groups ---------------------------------------------------------------------------------------

TEST(CTeWriterFechamento, RefNFeVenceRefNFNoLayout300)
{
    auto cte = Ler(cte_docs::Substituto());
    // Lowering the layout makes the writer output the tomaICMS group. Both references are filled
    // below, but they exclude each other: the electronic key wins and the paper invoice is
    // dropped.
    cte->infCTe.versao = 3;
    cte->infCTeNorm.infCteSub.tomaICMS.refNFe = cte_docs::kChaveNFe1;
    cte->infCTeNorm.infCteSub.tomaICMS.refNF.CNPJCPF = QStringLiteral("44555666000181");
    const QString sub = entre(Escreve(*cte).xml, QStringLiteral("infCteSub"));
    EXPECT_TRUE(sub.contains(QStringLiteral("<tomaICMS><refNFe>") + cte_docs::kChaveNFe1 +
                             QStringLiteral("</refNFe></tomaICMS>")))
        << qPrintable(sub);
    EXPECT_FALSE(sub.contains(QStringLiteral("refNF>")));
    // The slice includes the closing tag, so this also proves that indAlteraToma is the last
    // element of the group.
    EXPECT_TRUE(sub.endsWith(QStringLiteral("<indAlteraToma>1</indAlteraToma></infCteSub>")));
}

TEST(CTeWriterFechamento, ComplementoDeTresNo400EUmNo300)
{
    auto cte = Ler(cte_docs::Complemento());
    // The sample brings two complemented keys, and this third one shows that the collection is
    // written in full.
    cte->infCteComp10.New().chCTe = cte_docs::kChaveRodo;
    AssinaturaFicticia(*cte);
    Escrito e = Escreve(*cte);
    EXPECT_EQ(e.xml.count(QStringLiteral("<infCteComp><chCTe>")), 3);
    EXPECT_FALSE(e.xml.contains(QStringLiteral("infCTeNorm")));
    EXPECT_EQ(erroSchemaEm(e.xml, kPastaCTe, "cte_v4.00.xsd"), QString());
    // In 3.00 the single infCteComp is used and the collection is ignored, even though its three
    // items are still in the tree.
    cte->infCTe.versao = 3;
    cte->infCteComp.chave = cte_docs::kChaveComplementada1;
    e = Escreve(*cte);
    EXPECT_EQ(e.xml.count(QStringLiteral("<infCteComp>")), 1);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<infCteComp><chCTe>") + cte_docs::kChaveComplementada1));
}

TEST(CTeWriterFechamento, AnulacaoSemInfCTeNormNoLayout300)
{
    auto cte = Rodoviario(3);
    // An annulment replaces the normal content, so infCTeNorm must disappear even though the tree
    // still has it filled from the sample.
    cte->ide.tpCTe = TpcteTipoCTe::tcAnulacao;
    cte->infCteAnu.chCTe = cte_docs::kChaveComplementada1;
    cte->infCteAnu.dEmi = TDateTime::fromDateTime(QDate(2024, 3, 4), QTime(0, 0));
    const QString xml = Escreve(*cte).xml;
    EXPECT_FALSE(xml.contains(QStringLiteral("infCTeNorm")));
    // The element is spelled chCte while the field is chCTe, and the date is written without its
    // time.
    EXPECT_TRUE(xml.contains(QStringLiteral("<infCteAnu><chCte>") + cte_docs::kChaveComplementada1 +
                             QStringLiteral("</chCte><dEmi>2024-03-04</dEmi></infCteAnu>")));
}

TEST(CTeWriterFechamento, AutXMLDoDestinatarioSaiEDozeAlertam)
{
    auto cte = Rodoviario();
    cte->autXML.Clear();
    // The recipient's own number among the authorised ones is redundant: the writer skips it and
    // also removes the item from the tree, which is why the count below is 0.
    cte->autXML.New().CNPJCPF = cte->dest.CNPJCPF;
    Escrito e = Escreve(*cte);
    EXPECT_FALSE(e.xml.contains(QStringLiteral("<autXML>")));
    EXPECT_EQ(cte->autXML.Count(), 0);
    // Twelve equal numbers, none of them the recipient's. Repeats are not filtered out: all are
    // written, with one alert for exceeding ten.
    for (int i = 0; i < 12; ++i)
        cte->autXML.New().CNPJCPF = QStringLiteral("12345678909");
    e = Escreve(*cte);
    EXPECT_EQ(e.xml.count(QStringLiteral("<autXML>")), 12);
    EXPECT_EQ(e.alertas.count(
                  QStringLiteral("/autXML(Autorizados para download do XML do DF-e) - Número de ocorrências "
                                 "maior que o máximo permitido - Máximo 10.")),
              1)
        << qPrintable(e.alertas);
}

TEST(CTeWriterFechamento, ResponsavelTecnicoComHashDoCSRT)
{
    auto cte = Rodoviario();
    Escrito e = Escreve(*cte, [](TCTeW &w) {
        w.IdCSRT = 1;
        w.CSRT = kCSRT;
    });
    // Read after writing, because the hash has to cover the key that the writer put in the tree.
    const QString chave = cte->infCTe.Id.mid(3);
    // Recomputes the expected value on its own: SHA-1 over the secret followed by the key, as raw
    // bytes in Base64. Swapping the two parts or encoding the hexadecimal form would give another
    // text.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((kCSRT + chave).toLatin1(), QCryptographicHash::Sha1).toBase64());
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<idCSRT>001</idCSRT><hashCSRT>") + hash +
                               QStringLiteral("</hashCSRT></infRespTec>")));
    // The secret goes into the hash alone and must not show up in the document or in an alert.
    EXPECT_FALSE(e.xml.contains(kCSRT));
    EXPECT_FALSE(e.alertas.contains(kCSRT));
    // An identifier without its secret yields neither element, since the two are written as a
    // pair.
    e = Escreve(*cte, [](TCTeW &w) { w.IdCSRT = 1; });
    EXPECT_FALSE(e.xml.contains(QStringLiteral("idCSRT")));
    EXPECT_FALSE(e.xml.contains(QStringLiteral("hashCSRT")));
    // Layout 2.00 leaves the group out. The version goes back to 4 before the next check, so that
    // the missing CNPJ is the sole cause there.
    cte->infCTe.versao = 2;
    EXPECT_FALSE(Escreve(*cte).xml.contains(QStringLiteral("infRespTec")));
    cte->infCTe.versao = 4;
    cte->infRespTec.CNPJ.clear();
    EXPECT_FALSE(Escreve(*cte).xml.contains(QStringLiteral("infRespTec")));
}

TEST(CTeWriterFechamento, MilItensDeNumerarioUmAlerta)
{
    auto cte = Ler(cte_docs::GTVe());
    // The sample has three items, and 997 more make 1000, one above the limit of 999. The count is
    // asserted first because the test depends on it.
    for (int i = 0; i < 997; ++i) {
        auto &it = cte->detGTV.infEspecie.New();
        it.vEspecie = 10;
    }
    ASSERT_EQ(cte->detGTV.infEspecie.Count(), 1000);
    const Escrito e = Escreve(*cte);
    EXPECT_EQ(e.xml.count(QStringLiteral("<infEspecie>")), 1000);
    // The alert text is cut for the message, as a thousand items may raise a great many other
    // alerts.
    EXPECT_EQ(e.alertas.count(QStringLiteral("Máximo 999")), 1) << qPrintable(e.alertas.left(500));
}

// --- layout 3.00 ---------------------------------------------------------------------------------------

// The road CT-e and the CT-e OS in layout 3.00 (no schema package in the shared folder) against golden
// files; TAVIL_ATUALIZA_GOLDEN=1 rewrites them.
TEST(CTeWriterLayout300, RodoviarioECTeOSContraGolden)
{
    const std::pair<const char *, QString> casos[] = {
        {"cte_300_rodoviario.xml", cte_docs::RodoviarioEmCteProc()},
        {"cteos_300_passageiros.xml", cte_docs::CTeOSPassageiros()}};
    for (const auto &[arquivo, texto] : casos) {
        SCOPED_TRACE(arquivo);
        auto cte = Ler(texto);
        cte->infCTe.versao = 3;
        const Escrito e = Escreve(*cte, [](TCTeW &w) {
            // Fixed values, so the hash is the same in each run. The code in the key must also
            // stay as read: a cCT of zero would be drawn anew and could not match a stored file.
            w.IdCSRT = 1;
            w.CSRT = kCSRT;
        });
        EXPECT_TRUE(e.ok) << qPrintable(e.alertas);
        const QString caminho =
            QStringLiteral(TAVIL_SOURCE_DIR "/tests/fiscal/cte/golden/") + QString::fromUtf8(arquivo);
        QFile f(caminho);
        // It is enough that the variable exists, whatever its value. The file is then replaced and
        // nothing is compared, so the new content has to be looked at by hand.
        if (qEnvironmentVariableIsSet("TAVIL_ATUALIZA_GOLDEN")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(e.xml.toUtf8());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(caminho);
        // Compared as decoded text, and a mismatch shows the surroundings of the first difference
        // in place of two whole documents.
        EXPECT_TRUE(textosIguais(e.xml, QString::fromUtf8(f.readAll())));
    }
}

TEST(CTeWriterPartes, NumerosOpcionaisZeradosFicamDeFora)
{
    auto cte = Rodoviario();
    // A zero CEP is left out, unlike a zero country code, which becomes 1058.
    cte->emit.enderEmit.CEP = 0;
    cte->rem.enderReme.cPais = 1058;
    cte->infCTeNorm.infDoc.infNFe.Items(0).infUnidTransp.Items(0).qtdRat = 0;
    const QString xml = Escreve(*cte).xml;
    EXPECT_FALSE(entre(xml, QStringLiteral("enderEmit")).contains(QStringLiteral("<CEP>")));
    // The nested cargo units still have their own qtdRat, so looking for the element alone would
    // find those. The one of the transport unit would come directly after the last cargo unit
    // closes, and that is the sequence searched for.
    EXPECT_FALSE(xml.contains(QStringLiteral("</infUnidCarga><qtdRat>")));
}

// --- composite documents against the schemas ---------------------------------------------------------------

namespace {

// Transport units with their seals and a nested cargo unit (the layout takes either transport units or
// cargo units under a document, not both).
void PreencheUnidades(TinfUnidTranspNFCollection &transp)
{
    // Paper invoices and other documents share this collection type, so one helper fills either.
    // The two seals check repetition, and the different quantities, 1.5 inside and 2 outside, keep
    // the levels apart.
    auto &t = transp.New();
    t.tpUnidTransp = TfscUnidTransp::utRodoTracao;
    t.idUnidTransp = QStringLiteral("ABC1D23");
    t.lacUnidTransp.New().nLacre = QStringLiteral("L-01");
    t.lacUnidTransp.New().nLacre = QStringLiteral("L-02");
    auto &c = t.infUnidCarga.New();
    c.idUnidCarga = QStringLiteral("CONT1");
    c.lacUnidCarga.New().nLacre = QStringLiteral("LC-01");
    c.qtdRat = 1.5;
    t.qtdRat = 2;
}

} // namespace

TEST(CTeWriterSchema, DocumentosEmPapelUnidadesAnterioresEDuasParcelas)
{
    // Two passes over the same scenario, one for each kind of paper document.
    for (bool outros : {false, true}) {
        SCOPED_TRACE(outros ? "infOutros" : "infNF");
        auto cte = Rodoviario();
        AssinaturaFicticia(*cte);
        TInfDoc &doc = cte->infCTeNorm.infDoc;
        // The sample's electronic invoices are removed first, so that the document kind under test
        // is the one left in the group.
        doc.infNFe.Clear();
        if (outros) {
            auto &o = doc.infOutros.New();
            o.tpDoc = TpcteTipoDocumento::tdOutros;
            o.descOutros = QStringLiteral("DECLARACAO DE CONTEUDO");
            o.nDoc = QStringLiteral("DC-7");
            PreencheUnidades(o.infUnidTransp);
        } else {
            auto &nf = doc.infNF.New();
            nf.serie = QStringLiteral("1");
            nf.nDoc = QStringLiteral("4567");
            nf.dEmi = TDateTime::fromDateTime(QDate(2024, 3, 1), QTime(0, 0));
            nf.nCFOP = 5102;
            nf.nPeso = Currency::fromDouble(12.5);
            PreencheUnidades(nf.infUnidTransp);
        }
        // The first issuer has a CNPJ and an electronic earlier document, the second a CPF and a
        // paper one, so both forms of number and of document go through the schema.
        for (int i = 0; i < 2; ++i) {
            auto &emi = cte->infCTeNorm.docAnt.emiDocAnt.New();
            emi.CNPJCPF = i == 0 ? QStringLiteral("44555666000181") : QStringLiteral("12345678909");
            emi.IE = i == 0 ? QStringLiteral("222333444555") : QStringLiteral("333444555666");
            emi.UF = QStringLiteral("SP");
            emi.xNome = QStringLiteral("TRANSPORTADOR ANTERIOR %1").arg(i + 1);
            auto &id = emi.idDocAnt.New();
            if (i == 0) {
                id.idDocAntEle.New().chCTe = cte_docs::kChaveComplementada1;
            } else {
                auto &p = id.idDocAntPap.New();
                bool ok = false;
                // The code is converted from its written text, and the function reports through ok
                // whether it knew it.
                p.tpDoc = StrToTipoDocumentoAnterior(ok, QStringLiteral("07"));
                p.serie = QStringLiteral("1");
                p.nDoc = QStringLiteral("998");
                p.dEmi = TDateTime::fromDateTime(QDate(2024, 2, 28), QTime(0, 0));
            }
        }
        // Added to the instalment the sample already has, which makes the two expected below.
        auto &dup = cte->infCTeNorm.cobr.dup.New();
        dup.nDup = QStringLiteral("002");
        dup.dVenc = TDateTime::fromDateTime(QDate(2024, 5, 5), QTime(0, 0));
        dup.vDup = Currency::fromDouble(10);
        const Escrito e = Escreve(*cte);
        EXPECT_TRUE(e.ok) << qPrintable(e.alertas);
        EXPECT_EQ(erroSchemaEm(e.xml, kPastaCTe, "cte_v4.00.xsd").toStdString(), "");
        EXPECT_EQ(e.xml.count(QStringLiteral("<emiDocAnt>")), 2);
        EXPECT_EQ(e.xml.count(QStringLiteral("<dup>")), 2);
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<lacUnidTransp><nLacre>L-02</nLacre></lacUnidTransp>")));
    }
}

TEST(CTeWriterSchema, CTeOSDeValoresSemInfModalComRefCTeCanc)
{
    auto cte = Ler(cte_docs::CTeOSPassageiros());
    AssinaturaFicticia(*cte);
    // For the transport of valuables the writer omits the modal group, although the sample's road
    // data is still in the tree.
    cte->ide.tpServ = TpcteTipoServico::tsTranspValores;
    cte->infCTeNorm.refCTeCanc = cte_docs::kChaveOS;
    // A reference to the guide with one value component, the content this kind of service brings
    // along.
    auto &g = cte->infCTeNorm.infGTVe.New();
    g.chCTe = cte_docs::kChaveGTVe;
    auto &c = g.Comp.New();
    c.vComp = Currency::fromDouble(50);
    const Escrito e = Escreve(*cte);
    EXPECT_TRUE(e.ok) << qPrintable(e.alertas);
    EXPECT_FALSE(e.xml.contains(QStringLiteral("infModal")));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<refCTeCanc>") + cte_docs::kChaveOS +
                               QStringLiteral("</refCTeCanc>")));
    // Each model has its own schema file; this document would not be valid against the one for the
    // CT-e.
    EXPECT_EQ(erroSchemaEm(e.xml, kPastaCTe, "cteOS_v4.00.xsd").toStdString(), "");
}

TEST(CTeWriterSchema, GTVeComTomadorTerceiroEDoisVeiculos)
{
    auto cte = Ler(cte_docs::GTVe());
    AssinaturaFicticia(*cte);
    // A complete third-party taker, address included, because the schema check below covers the
    // whole group. In the GTV-e it is written as tomaTerceiro and not as toma4.
    TToma4 &t = cte->ide.toma4;
    t.toma = TpcteTomador::tmOutros;
    t.CNPJCPF = QStringLiteral("55666777000181");
    t.IE = QStringLiteral("ISENTO");
    t.xNome = QStringLiteral("BANCO TOMADOR SA");
    t.enderToma.xLgr = QStringLiteral("RUA XV");
    t.enderToma.nro = QStringLiteral("15");
    t.enderToma.xBairro = QStringLiteral("CENTRO");
    t.enderToma.cMun = 3550308;
    t.enderToma.xMun = QStringLiteral("SAO PAULO");
    t.enderToma.UF = QStringLiteral("SP");
    // Joins the vehicle of the sample, so two are expected; the three infEspecie items are left as
    // they were.
    auto &v = cte->detGTV.infVeiculo.New();
    v.placa = QStringLiteral("XYZ9A87");
    v.UF = QStringLiteral("RJ");
    const Escrito e = Escreve(*cte);
    EXPECT_TRUE(e.ok) << qPrintable(e.alertas);
    EXPECT_TRUE(e.xml.contains(
        QStringLiteral("<tomaTerceiro><toma>4</toma><CNPJ>55666777000181</CNPJ><IE>ISENTO</IE>")));
    EXPECT_EQ(e.xml.count(QStringLiteral("<infVeiculo>")), 2);
    EXPECT_EQ(e.xml.count(QStringLiteral("<infEspecie>")), 3);
    EXPECT_EQ(erroSchemaEm(e.xml, kPastaCTe, "GTVe_v4.00.xsd").toStdString(), "");
}

TEST(CTeWriterIde, FormasDaEntrega)
{
    using D = TpcteTipoDataPeriodo;
    using H = TpcteTipoHorarioIntervalo;
    // A delivery date kind and a time kind, chosen independently, with the text the pair must
    // give.
    struct Caso
    {
        D data;
        H hora;
        const char *esperado; // empty: no compl at all
    };
    const Caso casos[] = {
        {D::tdSemData, H::thSemHorario,
         "<Entrega><semData><tpPer>0</tpPer></semData><semHora><tpHor>0</tpHor></semHora></Entrega>"},
        {D::tdNoPeriodo, H::thNoHorario,
         "<Entrega><noPeriodo><tpPer>4</tpPer><dIni>2024-03-08</dIni><dFim>2024-03-09</dFim></"
         "noPeriodo><comHora><tpHor>1</tpHor>"
         "<hProg>09:30:00</hProg></comHora></Entrega>"},
        {D::tdNaData, H::thNaoInformado, ""},
    };
    for (const Caso &c : casos) {
        auto cte = Rodoviario();
        AssinaturaFicticia(*cte);
        TCompl &compl_ = cte->Compl;
        // Everything else in the group is cleared, so the expected delivery has to be the entire
        // content of the element.
        compl_ = TCompl();
        TEntrega &e = compl_.Entrega;
        e.TipoData = c.data;
        e.TipoHora = c.hora;
        // The groups are filled alike in each row, and TipoData and TipoHora decide which of them
        // is written. Groups that were not chosen must not appear, however much they hold.
        e.semData.tpPer = D::tdSemData;
        e.noPeriodo.tpPer = D::tdNoPeriodo;
        e.noPeriodo.dIni = TDateTime::fromDateTime(QDate(2024, 3, 8), QTime(0, 0));
        e.noPeriodo.dFim = TDateTime::fromDateTime(QDate(2024, 3, 9), QTime(0, 0));
        e.semHora.tpHor = H::thSemHorario;
        e.comHora.tpHor = H::thNoHorario;
        e.comHora.hProg = TDateTime::fromTime(QTime(9, 30));
        const Escrito w = Escreve(*cte);
        // Looks at the first character: an empty expectation takes the other branch, where the
        // element must be absent.
        if (*c.esperado)
            EXPECT_TRUE(w.xml.contains(QStringLiteral("<compl>") + QString::fromUtf8(c.esperado) +
                                       QStringLiteral("</compl>")))
                << c.esperado << "\n"
                << qPrintable(entre(w.xml, QStringLiteral("compl")));
        else
            EXPECT_FALSE(w.xml.contains(QStringLiteral("<compl>")));
        // Also run when the element is absent, since leaving it out has to give a valid document
        // too.
        EXPECT_EQ(erroSchemaEm(w.xml, kPastaCTe, "cte_v4.00.xsd").toStdString(), "");
    }
}
