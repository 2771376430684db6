// Group by group rules of the NF-e writer: conditions, formats, version switches and alerts.
#include "fiscal/nfe/xml/nfe_writer.h"

#include <gtest/gtest.h>

#include "nfe_writer_docs.h"

using namespace tavil::fiscal;
using namespace tavil::testes::nfe;

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

using tavil::platform::Currency;
using tavil::platform::TDateTime;

namespace {

// Runs a new writer over the tree and returns the text. The tree is taken by mutable reference
// because GerarXml also stores into it: the ID, the check digit, a drawn cNF and other values that
// the tests read back. The boolean result of GerarXml is dropped, so a document with alerts still
// gives its text; a test that cares passes the list.
QString escreve(TNFe &nfe, QStringList *alertas = nullptr, const std::function<void(TNFeW &)> &ajusta = {})
{
    TNFeW w(nfe);
    // An empty std::function tests as false, and calling one would throw. The adjustment has to
    // come before GerarXml, which reads the options.
    if (ajusta)
        ajusta(w);
    w.GerarXml();
    if (alertas)
        *alertas = w.Gerador.ListaDeAlertas;
    return w.Gerador.ArquivoFormatoXML;
}

// Builds a Currency from decimal text, so that a value such as 40.1234 does not pass through a
// double first. The result of the parse is not looked at, so pass only well-formed numbers with a
// point.
Currency dec(const char *texto)
{
    Currency c;
    Currency::tryParse(QString::fromLatin1(texto), &c);
    return c;
}

// Matches by substring, so a test may quote just the ID and the start of a message. A hit says
// nothing about what other alerts are in the list; a test that needs that must check the size or
// the whole list.
bool temAlerta(const QStringList &alertas, const QString &trecho)
{
    for (const QString &a : alertas) {
        if (a.contains(trecho))
            return true;
    }
    return false;
}

} // namespace

// The three writings share one tree, so each starts from what the one before stored there.
TEST(NFeWriterGrupos, ChaveNumeroCodigoENomeDoArquivo)
{
    auto nfe = DocumentoBase();
    // Five digits are padded with zeros on the left to the eight of the field, giving 00012345.
    nfe->Ide.cNF = 12345;
    const QString xml = escreve(*nfe);
    EXPECT_TRUE(xml.contains(QLatin1String("<cNF>00012345</cNF>")));
    // 47 is the three letters NFe plus the 44 digits of the access key. The last of those digits
    // is the check digit, which the writer also stores in cDV.
    EXPECT_EQ(nfe->infNFe.ID.size(), 47);
    EXPECT_EQ(nfe->Ide.cDV, nfe->infNFe.ID.right(1).toInt());

    nfe->Ide.cNF = 0; // drawn by the key builder and stored back
    escreve(*nfe);
    EXPECT_NE(nfe->Ide.cNF, 0);
    // After the prefix, cNF takes the eight digits at positions 35 to 42 of the key, counted from
    // zero, and the check digit follows at 43. Converting to a number drops the padding, so a
    // drawn value with leading zeros compares equal too.
    EXPECT_EQ(nfe->infNFe.ID.mid(3 + 35, 8).toInt(), nfe->Ide.cNF);
    // The file name comes from the ID that GerarXml stores, so the name is asked for after the
    // writing. It holds the 44 digits without the prefix.
    TNFeW w(*nfe);
    w.GerarXml();
    EXPECT_EQ(w.ObterNomeArquivo(), nfe->infNFe.ID.mid(3) + QStringLiteral("-nfe.xml"));
}

TEST(NFeWriterGrupos, NFCeSemDestinatarioEQrCode)
{
    // Model 65 is the NFC-e. One tree goes through all the steps below, so the recipient and the
    // supplement set in one step are still there in the next.
    auto nfce = DocumentoBase(65);
    QString xml = escreve(*nfce);
    EXPECT_FALSE(xml.contains(QLatin1String("<dest>")));
    EXPECT_FALSE(xml.contains(QLatin1String("<dhSaiEnt>")));
    EXPECT_FALSE(xml.contains(QLatin1String("<IPI>")));
    // First item's description replaced in homologation; the tree keeps its own.
    EXPECT_TRUE(xml.contains(
        QLatin1String("<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>")));
    // The replacement is made in the text alone. If it reached the tree, the product's real
    // description would be lost to whoever uses the document after the writing.
    EXPECT_EQ(nfce->Det.Items(0).Prod.xProd, QStringLiteral("PRODUTO DE TESTE 1"));

    // A CPF number is enough to bring the dest group into the text, where it was absent before.
    // The recipient's name is replaced in homologation as well.
    nfce->Dest.CNPJCPF = QStringLiteral("12345678909");
    xml = escreve(*nfce);
    EXPECT_TRUE(xml.contains(QLatin1String("<dest><CPF>12345678909</CPF><xNome>NF-E EMITIDA EM AMBIENTE DE "
                                           "HOMOLOGACAO - SEM VALOR FISCAL</xNome><indIEDest>")));

    // Without "?p=" the QR code goes inside CDATA; from 3.10 there is no urlChave.
    nfce->infNFeSupl.qrCode = QString(100, QLatin1Char('A'));
    // Version 4.00 writes urlChave right after the QR code. The tree keeps this value in the 3.10
    // step below, where the supplement must close directly after the CDATA section, so the version
    // alone decides.
    nfce->infNFeSupl.urlChave = QStringLiteral("https://consulta.exemplo.gov.br");
    xml = escreve(*nfce);
    EXPECT_TRUE(xml.contains(QStringLiteral("<infNFeSupl><qrCode><![CDATA[") +
                             QString(100, QLatin1Char('A')) + QStringLiteral("]]></qrCode><urlChave>")));
    nfce->infNFe.Versao = 3.10;
    xml = escreve(*nfce);
    EXPECT_TRUE(xml.contains(QLatin1String("]]></qrCode></infNFeSupl>")));
}

TEST(NFeWriterGrupos, BlocoDeAssinaturaPelaOpcao)
{
    // With the default option an unsigned document gets no signature block. The options below are
    // set on the writer, not on the document, so each call of escreve starts again from the
    // default.
    auto nfe = DocumentoBase();
    EXPECT_FALSE(escreve(*nfe).contains(QLatin1String("<Signature")));
    QStringList alertas;
    const QString xml =
        escreve(*nfe, &alertas, [](TNFeW &w) { w.Opcoes.GerarTagAssinatura = TfscTagAssinatura::taSempre; });
    // taSempre writes the block without any signature values. The reference is the ID after a hash
    // sign, and the writer stores the same string in the tree. With no protocol to wrap the
    // document, the block is the last thing before NFe closes.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Reference URI=\"#") + nfe->infNFe.ID + QStringLiteral("\">")));
    EXPECT_EQ(nfe->Signature.URI, QLatin1Char('#') + nfe->infNFe.ID);
    EXPECT_TRUE(xml.endsWith(QLatin1String("</Signature></NFe>")));
    // A digest alone makes the tree count as signed for taSomenteParaNaoAssinada, which then
    // leaves the block out. The text itself is never checked as a digest here.
    nfe->Signature.DigestValue = QStringLiteral("ZGln");
    EXPECT_FALSE(escreve(*nfe, nullptr, [](TNFeW &w) {
                     w.Opcoes.GerarTagAssinatura = TfscTagAssinatura::taSomenteParaNaoAssinada;
                 }).contains(QLatin1String("<Signature")));
}

TEST(NFeWriterGrupos, ProtocoloComMensagemSoQuandoHa)
{
    // Protocol data in the tree makes the writer wrap the document in nfeProc. While cMsg and xMsg
    // are unset, infProt must close right after xMotivo, without empty elements. The ampersand
    // checks that the protocol's texts are escaped like the others.
    auto nfe = DocumentoBase();
    nfe->procNFe.nProt = QStringLiteral("135240000012345");
    nfe->procNFe.xMotivo = QStringLiteral("Autorizado & conferido");
    QString xml = escreve(*nfe);
    EXPECT_TRUE(xml.contains(
        QLatin1String("<xMotivo>Autorizado &amp; conferido</xMotivo></infProt></protNFe></nfeProc>")));
    nfe->procNFe.cMsg = 200;
    nfe->procNFe.xMsg = QStringLiteral("Mensagem");
    xml = escreve(*nfe);
    EXPECT_TRUE(xml.contains(QLatin1String("<cMsg>200</cMsg><xMsg>Mensagem</xMsg></infProt>")));
}

TEST(NFeWriterGrupos, FormatosPorVersao)
{
    // One document goes down from 4.00 to 3.10 and to 2.00, and changes made in one step stay for
    // the next.
    auto nfe = DocumentoBase();
    // The members are filled in order: the code, the percentage and the value. The percentage 1.5
    // must come out with four decimals.
    nfe->Det.Items(0).Prod.CredPresumido.New() = {QStringLiteral("SP123456"), dec("1.5"), dec("0.15")};
    QString xml = escreve(*nfe);
    EXPECT_TRUE(xml.contains(QLatin1String("<pCredPresumido>1.5000</pCredPresumido>")));
    EXPECT_FALSE(xml.contains(QLatin1String("<indPag>")));

    nfe->infNFe.Versao = 3.10;
    // At 3.10 an empty code stays an empty element. The NFC-e test of the writer's other test file
    // shows SEM GTIN written instead when a new document is issued at 4.00.
    nfe->Det.Items(0).Prod.cEAN.clear();
    nfe->Det.Items(0).Prod.cEANTrib.clear();
    xml = escreve(*nfe);
    EXPECT_TRUE(xml.contains(QLatin1String("<cEAN/>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<pICMS>18.0000</pICMS>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<indPag>0</indPag>")));
    EXPECT_FALSE(xml.contains(QLatin1String("<vFCP>")));
    EXPECT_FALSE(xml.contains(QLatin1String("<pag>"))); // model 55 below 4.00
    EXPECT_FALSE(xml.contains(QLatin1String("<infRespTec>")));

    // At 2.00 percentages have two decimals, where 3.10 had four, and the issue and exit dates
    // lose their time of day.
    nfe->infNFe.Versao = 2.00;
    xml = escreve(*nfe);
    EXPECT_TRUE(xml.contains(QLatin1String("<pICMS>18.00</pICMS>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<dEmi>2024-05-10</dEmi><dSaiEnt>2024-05-10</dSaiEnt>")));
    EXPECT_FALSE(xml.contains(QLatin1String("<idDest>")));
    EXPECT_FALSE(xml.contains(QLatin1String("<vICMSDeson>")));
    // The writer changes the tree here, not just the text. A step added after this one would start
    // from the changed value, even at a higher version.
    EXPECT_EQ(nfe->Dest.indIEDest, TfscindIEDest::inContribuinte); // set back below 3.10
}

// Table of ICMS situations. Each case starts from its own base document, changes it, writes it
// once and looks for pieces of text. Most pieces run up to the closing element, so an extra field
// inside the group makes them fail.
TEST(NFeWriterGrupos, CasosDoICMS)
{
    struct Caso
    {
        // Shown when a case fails, but also compared in the loop below to choose the writer's
        // options, so renaming the forced cst60 case there and not here, or the reverse, would
        // silently drop its options.
        const char *nome;
        // Works on a new base document, so no case sees another's changes.
        std::function<void(TNFe &)> prepara;
        QStringList contem;
        QStringList naoContem;
    };
    // In the first case only the FCP percentage is given: 2 is written as 2.0000 with a value of
    // 0.00, and the missing base vBCFCP leaves no element.
    const QList<Caso> casos = {
        {"cst00 com pFCP sem vBCFCP",
         [](TNFe &n) { n.Det.Items(0).Imposto.ICMS.pFCP = 2; },
         {QStringLiteral("<vICMS>1.80</vICMS><pFCP>2.0000</pFCP><vFCP>0.00</vFCP></ICMS00>")},
         {QStringLiteral("<vBCFCP>")}},
        {"cst40 sem desoneração",
         [](TNFe &n) { n.Det.Items(0).Imposto.ICMS.CST = TfscCSTIcms::cst40; },
         {QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>")},
         {}},
        {"cst60 forçado",
         [](TNFe &n) { n.Det.Items(0).Imposto.ICMS.CST = TfscCSTIcms::cst60; },
         {QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST>"
                         "<vICMSSubstituto>0.00</vICMSSubstituto><vICMSSTRet>0.00</"
                         "vICMSSTRet><pRedBCEfet>0.0000</pRedBCEfet>")},
         {}},
        {"cst90 com MVA de duas casas",
         [](TNFe &n) {
             // With vBC and vICMS at zero the group's own part, starting at modBC, is left out,
             // while vBCST of 10 is enough to bring in the substitution part. The margin 40.1234
             // is written as 40.12 under the option defaults.
             TICMS &i = n.Det.Items(0).Imposto.ICMS;
             i.CST = TfscCSTIcms::cst90;
             i.vBC = 0;
             i.vICMS = 0;
             i.vBCST = 10;
             i.pMVAST = dec("40.1234");
         },
         {QStringLiteral("<CST>90</CST><modBCST>"), QStringLiteral("<pMVAST>40.12</pMVAST>")},
         {QStringLiteral("<modBC>")}},
        {"cstRep60 em 3.10",
         [](TNFe &n) {
             // cstRep60 is a value of its own in the tree but shares the number 60 and the ICMS60
             // group in the text. What tells it apart are the two STDest fields, written even when
             // zero.
             n.infNFe.Versao = 3.10;
             n.Det.Items(0).Imposto.ICMS.CST = TfscCSTIcms::cstRep60;
         },
         {QStringLiteral(
             "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet>"
             "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMS60>")},
         {}},
        {"simples nacional 102 sem origem, cst61 monofásico",
         [](TNFe &n) {
             // The issuer's CRT makes the first item use its CSOSN, and the empty origin leaves
             // out the orig element. The second item keeps cst61 under the same issuer and must
             // still come out as ICMS61, so the single-phase group does not depend on the CRT.
             n.Emit.CRT = TfscCRT::crtSimplesNacional;
             n.Det.Items(0).Imposto.ICMS.orig = TfscOrigemMercadoria::oeVazio;
             n.Det.Items(0).Imposto.ICMS.CSOSN = TfscCSOSNIcms::csosn102;
             NovoItem(n).Imposto.ICMS.CST = TfscCSTIcms::cst61;
         },
         {QStringLiteral("<ICMSSN102><CSOSN>102</CSOSN></ICMSSN102>"),
          QStringLiteral("<ICMS61><orig>0</orig><CST>61</CST>")},
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto nfe = DocumentoBase();
        c.prepara(*nfe);
        const QString xml = escreve(*nfe, nullptr, [&](TNFeW &w) {
            // Without these two options set to fgtSempre the zero values of the expected text
            // would not be forced. Both sides of the comparison are UTF-8 bytes, since the name
            // has an accent.
            if (QByteArray(c.nome) == "cst60 forçado") {
                w.Opcoes.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSempre;
                w.Opcoes.ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtSempre;
            }
        });
        for (const QString &t : c.contem)
            EXPECT_TRUE(xml.contains(t)) << qPrintable(t);
        for (const QString &t : c.naoContem)
            EXPECT_FALSE(xml.contains(t)) << qPrintable(t);
    }
}

TEST(NFeWriterGrupos, ImpostosAlemDoICMS)
{
    auto nfe = DocumentoBase();
    // A reference into the tree, so what the writer stores in the item can be read through it
    // after the writing.
    TDetCollectionItem &d = nfe->Det.Items(0);
    // The IPI is given both by percentage and by quantity. The writer takes the quantity form,
    // with an unset unit value as 0.0000, and reports the conflict under O07. The missing cEnq
    // becomes 999.
    d.Imposto.IPI.CST = TfscCstIpi::ipi99;
    d.Imposto.IPI.pIPI = 5;
    d.Imposto.IPI.qUnid = 1;
    // A CFOP that begins with 3 is an entry from abroad. The II group then appears with zeros,
    // although no import tax is set here.
    d.Prod.CFOP = QStringLiteral("3102");
    // The substitution PIS is also given both ways. Here nothing is chosen: the writer puts out
    // one group for each form, two in all, and alerts under R01.
    d.Imposto.PISST.vBc = 10;
    d.Imposto.PISST.pPis = 1;
    d.Imposto.PISST.qBCProd = 1;
    d.Imposto.PISST.vAliqProd = 1;
    QStringList alertas;
    const QString xml = escreve(*nfe, &alertas);
    EXPECT_EQ(d.Imposto.IPI.cEnq, QStringLiteral("999")); // left in the tree
    EXPECT_TRUE(xml.contains(QLatin1String(
        "<IPI><cEnq>999</cEnq><IPITrib><CST>99</CST><qUnid>1.0000</qUnid><vUnid>0.0000</vUnid>")));
    EXPECT_TRUE(temAlerta(
        alertas, QStringLiteral("ID:O07/IPITrib(IPI Tributável) - As TAG <vBC> e <pIPI> não podem")));
    EXPECT_TRUE(xml.contains(
        QLatin1String("<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>")));
    EXPECT_EQ(xml.count(QLatin1String("<PISST>")), 2);
    EXPECT_TRUE(temAlerta(alertas, QStringLiteral("ID:R01/PISST")));

    // NFC-e: no PIS group when nothing is taxed; PISNT with the CST alone.
    auto nfce = DocumentoBase(65);
    TPIS &pis = nfce->Det.Items(0).Imposto.PIS;
    // Clears the base, rate and values of the item, so that only the CST set afterwards decides.
    // Assigning into the object keeps the reference valid for the cases below.
    pis = TPIS();
    pis.CST = TfscCstPis::pis01;
    EXPECT_FALSE(escreve(*nfce).contains(QLatin1String("<PIS>")));
    pis.CST = TfscCstPis::pis07;
    EXPECT_TRUE(escreve(*nfce).contains(QLatin1String("<PIS><PISNT><CST>07</CST></PISNT></PIS>")));
    // Of the other operations only 49 and 99 keep a group without values; the COFINS twin alike.
    TCOFINS &cofins = nfce->Det.Items(0).Imposto.COFINS;
    cofins = TCOFINS();
    // Each row holds the PIS and COFINS situations of the same number and whether the NFC-e writes
    // their groups when no value is given.
    const struct
    {
        TfscCstPis pis;
        TfscCstCofins cofins;
        bool escrito;
    } outras[] = {{TfscCstPis::pis49, TfscCstCofins::cof49, true},
                  {TfscCstPis::pis50, TfscCstCofins::cof50, false},
                  {TfscCstPis::pis98, TfscCstCofins::cof98, false},
                  {TfscCstPis::pis99, TfscCstCofins::cof99, true}};
    for (const auto &c : outras) {
        pis.CST = c.pis;
        cofins.CST = c.cofins;
        const QString texto = escreve(*nfce);
        // One string serves both taxes because the two situations of a row share their number,
        // such as 49 for pis49 and cof49.
        const QString cst = CstPisToStr(c.pis);
        // Comparing the search with escrito lets one line check presence in some rows and absence
        // in the others.
        EXPECT_EQ(texto.contains(QStringLiteral("<PIS><PISOutr><CST>") + cst), c.escrito) << qPrintable(cst);
        EXPECT_EQ(texto.contains(QStringLiteral("<COFINS><COFINSOutr><CST>") + cst), c.escrito)
            << qPrintable(cst);
        // Also rules out that a dropped group comes back under another form than PISOutr.
        EXPECT_EQ(texto.contains(QLatin1String("<PIS>")), c.escrito) << qPrintable(cst);
    }
    // An NF-e always has both groups.
    TPIS &pis55 = nfe->Det.Items(0).Imposto.PIS;
    // The same situation 50 without values that the NFC-e drops above is written here, so the
    // model decides and not the CST.
    pis55 = TPIS();
    pis55.CST = TfscCstPis::pis50;
    EXPECT_TRUE(escreve(*nfe).contains(QLatin1String("<PIS><PISOutr><CST>50</CST>")));
}

TEST(NFeWriterGrupos, TransporteCobrancaPagamentoLimites)
{
    auto nfe = DocumentoBase();
    // A single filled field is enough to write a group. In transporta the empty fields disappear,
    // while in retTransp the city code brings the zero amounts and an empty CFOP with it.
    nfe->Transp.Transporta.xNome = QStringLiteral("SO NOME");
    nfe->Transp.retTransp.cMunFG = 3550308;
    // Six trailers and, below, 121 instalments are each one above the limit, 5 and 120. Going over
    // gives an alert, and no trailer is cut from the text.
    for (int i = 0; i < 6; ++i)
        nfe->Transp.Reboque.New().placa = QStringLiteral("ABC1234");
    nfe->Cobr.Fat.nFat = QStringLiteral("9");
    for (int i = 0; i < 121; ++i) {
        auto &d = nfe->Cobr.Dup.New();
        d.nDup = QString::number(i);
        d.dVenc = TDateTime::fromDate(QDate(2024, 6, 1));
        d.vDup = 1;
    }
    QStringList alertas;
    QString xml = escreve(*nfe, &alertas);
    EXPECT_TRUE(xml.contains(QLatin1String("<transporta><xNome>SO NOME</xNome></transporta>")));
    EXPECT_TRUE(xml.contains(
        QLatin1String("<retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet>"
                      "<vICMSRet>0.00</vICMSRet><CFOP/><cMunFG>3550308</cMunFG></retTransp>")));
    EXPECT_EQ(xml.count(QLatin1String("<reboque>")), 6);
    EXPECT_TRUE(xml.contains(
        QLatin1String("<fat><nFat>9</nFat><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>0.00</vLiq></fat>")));
    EXPECT_TRUE(temAlerta(
        alertas,
        QStringLiteral(
            "ID:X22/reboque(Reboque) - Número de ocorrências maior que o máximo permitido - Máximo 5")));
    EXPECT_TRUE(temAlerta(
        alertas,
        QStringLiteral(
            "ID:Y07/dup(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 120")));

    // Same tree with only the option changed: the zero amounts vanish and the invoice number
    // stays, which shows that the zeros above came from the default of CamposFatObrigatorios.
    xml = escreve(*nfe, nullptr, [](TNFeW &w) { w.Opcoes.CamposFatObrigatorios = false; });
    EXPECT_TRUE(xml.contains(QLatin1String("<fat><nFat>9</nFat></fat>")));

    // Below 4.00 an NFC-e writes one pag per payment and no change value.
    auto nfce = DocumentoBase(65);
    nfce->infNFe.Versao = 3.10;
    // A copy of the first payment, so both pag groups begin with the same text and can be counted
    // together. The change of 1 set next is not zero, so its absence comes from the version.
    nfce->pag.New() = nfce->pag.Items(0);
    nfce->pag.vTroco = 1;
    xml = escreve(*nfce);
    EXPECT_EQ(xml.count(QLatin1String("<pag><tPag>01</tPag>")), 2);
    EXPECT_FALSE(xml.contains(QLatin1String("<vTroco>")));
}

TEST(NFeWriterGrupos, InformacoesAdicionaisECana)
{
    auto nfe = DocumentoBase();
    // The line break turns into a semicolon, which keeps the written document on a single line.
    nfe->InfAdic.infCpl = QStringLiteral("linha 1\nlinha 2");
    // Both notes get the same name with blanks around it. The taxpayer's keeps them in the text
    // and the tax office's is trimmed, so the two must not be merged into one routine without
    // care.
    nfe->InfAdic.obsCont.New() = {QStringLiteral(" campo "), QStringLiteral("texto")};
    nfe->InfAdic.obsFisco.New() = {QStringLiteral(" campo "), QStringLiteral("texto")};
    // The federal court is written as indicator 1. The kind of act is set too, but procRef must
    // close right after the indicator.
    nfe->InfAdic.procRef.New() = {QStringLiteral("P1"), TfscIndicadorProcesso::ipJusticaFederal,
                                  TtpAto::taTermoAcordo};
    // Days 1 to 32, one above the 31 a month can have. The quantity has ten decimals, as does the
    // month's total, which is written as zero because it is never set.
    for (int i = 1; i <= 32; ++i)
        nfe->cana.fordia.New() = {i, 1.0};
    QStringList alertas;
    const QString xml = escreve(*nfe, &alertas);
    EXPECT_TRUE(xml.contains(QLatin1String("<infCpl>linha 1;linha 2</infCpl>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<obsCont xCampo=\" campo \">")));
    EXPECT_TRUE(xml.contains(QLatin1String("<obsFisco xCampo=\"campo\">")));
    EXPECT_TRUE(xml.contains(QLatin1String("<procRef><nProc>P1</nProc><indProc>1</indProc></procRef>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<forDia dia=\"1\"><qtde>1.0000000000</qtde></forDia>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<qTotMes>0.0000000000</qTotMes>")));
    EXPECT_TRUE(
        temAlerta(alertas, QStringLiteral("ID:ZC04/forDia(Grupo de Fornecimento diário de cana) - Número de "
                                          "ocorrências maior que o máximo permitido - Máximo 31")));

    // Without CSRT settings no idCSRT / hashCSRT.
    EXPECT_FALSE(xml.contains(QLatin1String("<idCSRT>")));
}

// The notes of the additional information: the field name is checked (too long, empty) and a list above
// ten entries is reported before its groups; every entry is written all the same.
TEST(NFeWriterGrupos, ObservacoesDoContribuinteEDoFisco)
{
    auto nfe = DocumentoBase();
    // These 21 letters are too long for a field name. With the ten short names below the list has
    // 11 entries, one above the limit, so this list gives two different alerts.
    nfe->InfAdic.obsCont.New() = {QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), QStringLiteral("longo")};
    for (int i = 0; i < 10; ++i)
        nfe->InfAdic.obsCont.New() = {QStringLiteral("Campo%1").arg(i), QStringLiteral("texto")};
    // Three blanks are trimmed to nothing, so the name counts as not informed and the attribute is
    // written empty.
    nfe->InfAdic.obsFisco.New() = {QStringLiteral("   "), QStringLiteral("sem campo")};
    QStringList alertas;
    const QString xml = escreve(*nfe, &alertas);
    EXPECT_EQ(xml.count(QLatin1String("<obsCont xCampo=")), 11);
    EXPECT_TRUE(
        xml.contains(QLatin1String("<obsCont xCampo=\"ABCDEFGHIJKLMNOPQRSTU\"><xTexto>longo</xTexto>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<obsFisco xCampo=\"\"><xTexto>sem campo</xTexto></obsFisco>")));
    // The messages are compared letter by letter, spelling included, so a change of wording in the
    // writer has to be made here as well.
    const QStringList esperados = {
        QStringLiteral(
            "ID:Z04/obsCont(Observações de interesse do Contribuite) - Número de ocorrências maior "
            "que o máximo permitido - Máximo 10."),
        QStringLiteral("ID:ZO5/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido."),
        QStringLiteral("ID:ZO8/xCampo(Identificação do Campo) - Nenhum valor informado."),
    };
    for (const QString &e : esperados)
        EXPECT_TRUE(temAlerta(alertas, e)) << qPrintable(e) << "\n"
                                           << qPrintable(alertas.join(QLatin1Char('\n')));
    // The substring checks would pass with further alerts in the list. The size makes a fourth one
    // fail.
    EXPECT_EQ(alertas.size(), 3) << qPrintable(alertas.join(QLatin1Char('\n')));
}

TEST(NFeWriterGrupos, EnderecoNoExteriorEMunicipiosNormatizados)
{
    auto nfe = DocumentoBase();
    // With no document number and a foreign country the recipient gets an empty idEstrangeiro, and
    // the city, its name and the state are replaced by the fixed values for abroad, whatever the
    // address holds.
    nfe->Dest.CNPJCPF.clear();
    nfe->Dest.EnderDest.cPais = 249;
    QString xml = escreve(*nfe);
    EXPECT_TRUE(xml.contains(QLatin1String("<dest><idEstrangeiro/>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>")));

    // The folder is deleted with this object, so it has to live until the last writing that reads
    // the list.
    QTemporaryDir pasta;
    QFile f(pasta.path() + QStringLiteral("/municipios.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One city per line: code, name and state, separated by semicolons.
    f.write("3550308;São Paulo;SP\n3304557;Rio de Janeiro;RJ\n");
    // Closing flushes the text to disk before the writer opens the file.
    f.close();
    auto outro = DocumentoBase();
    // The two addresses try both directions of the lookup. The issuer has no code and gets 3550308
    // from its city, while the recipient has no name and gets it from 3304557. The accent in the
    // list does not reach the text, which says Sao Paulo.
    outro->Emit.EnderEmit.cMun = 0;
    outro->Dest.EnderDest.xMun.clear();
    outro->Dest.EnderDest.cMun = 3304557;
    xml = escreve(*outro, nullptr, [&](TNFeW &w) {
        w.Opcoes.NormatizarMunicipios = true;
        w.Opcoes.PathArquivoMunicipios = pasta.path();
    });
    EXPECT_TRUE(xml.contains(QLatin1String("<cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<cMun>3304557</cMun><xMun>Rio de Janeiro</xMun><UF>RJ</UF>")));
}
