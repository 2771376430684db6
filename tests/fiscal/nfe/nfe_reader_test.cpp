// The NF-e reader against documents written by hand: header, items with their taxes, closing groups,
// the signature, the NFC-e supplement and the protocol, across the layout versions.
#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/xml/nfe_reader.h"

using namespace tavil::fiscal;
using tavil::platform::Currency;
using tavil::platform::TDateTime;

namespace {

// The 44 digits follow the public access key layout: 35 state, 2403 year and month, 11222333000181
// issuer, 65 model, 001 series, 000000123 number, 1 emission type, 12345678 numeric code, 6 check
// digit. The document below uses the same issuer, model, series and number, but has cNF 0, so a
// numeric code taken from the key instead of from the field would show up in the test.
const QString kChave = QStringLiteral("35240311222333000181650010000001231123456786");

// A layout 4.00 NFC-e with every kind of group the reader has rules for.
QString documento40(bool comProtocolo)
{
    // A single arg call fills every %1 of the text: the Id attribute, the QR code and the
    // signature reference. Another percent sign followed by a digit would also count as a marker,
    // so such text cannot simply be added here. The line breaks between the groups stay in the
    // string, which makes the reader pass over white space between elements as well.
    QString nfe =
        QStringLiteral(R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe versao="4.00" Id="NFe%1">
<ide><cUF>35</cUF><cNF>0</cNF><natOp>VENDA</natOp><mod>65</mod><serie>1</serie><nNF>123</nNF>
<dhEmi>2024-03-15T10:20:30-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>4</tpImp>
<tpEmis>1</tpEmis><cDV>6</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres>
<indIntermed>0</indIntermed><procEmi>0</procEmi><verProc>Tavil 1.0</verProc>
<NFref><refNFP><cUF>35</cUF><AAMM>2402</AAMM><CPF>12345678909</CPF><IE>ISENTO</IE><mod>04</mod><serie>0</serie><nNF>7</nNF></refNFP></NFref>
<NFref><refNFe>35240211222333000181550010000000991000000991</refNFe></NFref></ide>
<emit><CNPJ>11222333000181</CNPJ><xNome>Loja A &amp; B</xNome><enderEmit><xLgr>Rua Um</xLgr><nro>10</nro><xBairro>Centro</xBairro>
<cMun>3550308</cMun><xMun>São Paulo</xMun><UF>SP</UF><CEP>01310100</CEP></enderEmit><IE>111222333444</IE><CRT>1</CRT></emit>
<dest><CPF>12345678909</CPF><xNome>Maria</xNome><enderDest><xLgr>Rua Dois</xLgr><nro>2</nro><xBairro>B</xBairro><cMun>3550308</cMun>
<xMun>São Paulo</xMun><UF>SP</UF></enderDest><indIEDest>9</indIEDest></dest>
<retirada><CNPJ>11222333000181</CNPJ><xLgr>Rua Três</xLgr><nro>3</nro><xBairro>C</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun><UF>SP</UF></retirada>
<autXML><CPF>98765432100</CPF></autXML><autXML><CNPJ>44555666000181</CNPJ></autXML>
<det nItem="1"><prod><cProd>1</cProd><cEAN>SEM GTIN</cEAN><xProd>Gasolina</xProd><NCM>27101259</NCM><CFOP>5656</CFOP>
<uCom>L</uCom><qCom>10.5000</qCom><vUnCom>5.8990000000</vUnCom><vProd>61.94</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>L</uTrib>
<qTrib>10.5000</qTrib><vUnTrib>5.8990000000</vUnTrib><indTot>1</indTot>
<comb><cProdANP>320102001</cProdANP><descANP>GASOLINA C COMUM</descANP><UFCons>SP</UFCons>
<encerrante><nBico>1</nBico><nTanque>2</nTanque><vEncIni>100.000</vEncIni><vEncFin>110.500</vEncFin></encerrante></comb></prod>
<imposto><vTotTrib>10.00</vTotTrib><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>
<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>
<PIS><PISOutr><CST>99</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>
<COFINS><COFINSOutr><CST>99</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS><vCOFINS>0.00</vCOFINS></COFINSOutr></COFINS></imposto>
<infAdProd>Bomba 1</infAdProd><obsItem><obsCont xCampo="Frentista"><xTexto>José</xTexto></obsCont></obsItem></det>
<det nItem="2"><prod><cProd>2</cProd><cEAN>SEM GTIN</cEAN><xProd>Óleo</xProd><NCM>27101932</NCM><cBenef>SP000001</cBenef>
<gCred><cCredPresumido>CRED0001</cCredPresumido><pCredPresumido>1.5000</pCredPresumido><vCredPresumido>0.30</vCredPresumido></gCred>
<gCred><cCredPresumido>CRED0002</cCredPresumido><pCredPresumido>2.0000</pCredPresumido><vCredPresumido>0.40</vCredPresumido></gCred>
<CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>20.00</vUnCom><vProd>20.00</vProd><cEANTrib>SEM GTIN</cEANTrib>
<uTrib>UN</uTrib><qTrib>1.0000</qTrib><vUnTrib>20.00</vUnTrib><indTot>0</indTot>
<rastro><nLote>L1</nLote><qLote>1.000</qLote><dFab>2024-01-02</dFab><dVal>2025-01-02</dVal></rastro></prod>
<imposto><ICMS><ICMSPart><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>20.00</vBC><pICMS>18.0000</pICMS><vICMS>3.60</vICMS>
<modBCST>4</modBCST><vBCST>0</vBCST><pICMSST>0</pICMSST><vICMSST>0</vICMSST><pBCOp>100.0000</pBCOp><UFST>RJ</UFST></ICMSPart></ICMS>
<PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det>
<det nItem="3"><prod><cProd>2</cProd><cEAN>SEM GTIN</cEAN><xProd>Óleo</xProd><NCM>27101932</NCM><CFOP>5405</CFOP><uCom>UN</uCom>
<qCom>1.0000</qCom><vUnCom>20.00</vUnCom><vProd>20.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib>
<vUnTrib>20.00</vUnTrib><indTot>1</indTot></prod>
<imposto><ICMS><ICMSST><orig>0</orig><CST>60</CST><vBCSTRet>10.00</vBCSTRet><vICMSSTRet>1.80</vICMSSTRet>
<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMSST></ICMS>
<PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto>
<impostoDevol><pDevol>50.00</pDevol><IPI><vIPIDevol>1.25</vIPIDevol></IPI></impostoDevol></det>
<total><ICMSTot><vBC>20.00</vBC><vICMS>3.60</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST>
<vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>101.94</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc>
<vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>1.25</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>
<vNF>101.94</vNF><vTotTrib>10.00</vTotTrib></ICMSTot><ISSQNtot><vServ>5,00</vServ></ISSQNtot></total>
<transp><modFrete>9</modFrete><vol><qVol>2</qVol><esp>CAIXA</esp><pesoL>1.500</pesoL><pesoB>1.750</pesoB>
<lacres><nLacre>A1</nLacre></lacres><lacres><nLacre>A2</nLacre></lacres></vol></transp>
<cobr><fat><nFat>123</nFat><vOrig>101.94</vOrig><vDesc>0.00</vDesc><vLiq>101.94</vLiq></fat>
<dup><nDup>001</nDup><dVenc>2024-04-15</dVenc><vDup>33.98</vDup></dup><dup><nDup>002</nDup><dVenc>2024-05-15</dVenc><vDup>33.98</vDup></dup>
<dup><nDup>003</nDup><dVenc>2024-06-15</dVenc><vDup>33.98</vDup></dup></cobr>
<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>50.00</vPag></detPag>
<detPag><tPag>03</tPag><vPag>56.94</vPag><card><tpIntegra>2</tpIntegra><CNPJ>01027058000191</CNPJ><tBand>02</tBand><cAut>AUT123</cAut></card></detPag>
<vTroco>5.00</vTroco></pag>
<infAdic><infCpl>Obrigado</infCpl><obsCont xCampo='Pedido'><xTexto>42</xTexto></obsCont>
<procRef><nProc>123</nProc><indProc>0</indProc><tpAto>08</tpAto></procRef></infAdic>
<infRespTec><CNPJ>11222333000181</CNPJ><xContato>Suporte</xContato><email>s@t.com.br</email><fone>1133334444</fone></infRespTec>
</infNFe><infNFeSupl><qrCode><![CDATA[https://qr.exemplo/?p=%1|2|2|1|HASH]]></qrCode><urlChave>https://consulta.exemplo</urlChave></infNFeSupl>
<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo><Reference URI="#NFe%1"><DigestValue>ZGlnZXN0</DigestValue></Reference></SignedInfo>
<SignatureValue>c2lnbmF0dXJl</SignatureValue><KeyInfo><X509Data><X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo></Signature></NFe>)")
            .arg(kChave);
    // Without the protocol the root is NFe itself, with no XML declaration and no nfeProc around
    // it, so both kinds of root go through the reader.
    if (!comProtocolo)
        return nfe;
    // The member call binds tighter than the plus signs, so this second arg fills only the
    // protocol's chNFe. The document in the middle already had its markers replaced and is not
    // scanned again.
    return QStringLiteral(
               R"(<?xml version="1.0" encoding="UTF-8"?><nfeProc versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe">)") +
           nfe +
           QStringLiteral(
               R"(<protNFe versao="4.00"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>%1</chNFe>
<dhRecbto>2024-03-15T10:21:05-03:00</dhRecbto><nProt>135240000012345</nProt><digVal>ZGlnZXN0</digVal><cStat>100</cStat>
<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>)")
               .arg(kChave);
}

// Reads a text into a fresh tree and hands the tree back by value. The reader works on the tree
// given to its constructor, so the text has to be set before LerXml and the results are then found
// in the tree, not in the reader.
TNFe le(const QString &xml)
{
    TNFe nfe;
    TNFeR r(nfe);
    r.Leitor().setArquivo(xml);
    // An ASSERT cannot be used in a function that returns a value, so a false result is recorded
    // here and the caller goes on with whatever was read.
    EXPECT_TRUE(r.LerXml());
    return nfe;
}

// Builds the expected moment from plain calendar numbers with no time zone. A comparison with it
// therefore holds only if the reader keeps the written clock time: 10:20:30-03:00 has to equal
// dt(2024, 3, 15, 10, 20, 30), not 13:20:30. Left out, the time is midnight, as for fields that
// hold only a date.
TDateTime dt(int a, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return TDateTime::fromDateTime(QDate(a, m, d), QTime(h, mi, s));
}

} // namespace

// Covers the groups before the items. Besides plain values it checks three things that are easily
// lost: fields filled from alternative elements, text turned into numbers, and what stays in the
// tree when an element is absent.
TEST(NFeReader, HeaderGroups)
{
    const TNFe nfe = le(documento40(false));
    EXPECT_EQ(nfe.infNFe.ID, QStringLiteral("NFe") + kChave);
    EXPECT_DOUBLE_EQ(nfe.infNFe.Versao, 4.0);
    EXPECT_EQ(nfe.Ide.cUF, 35);
    EXPECT_EQ(nfe.Ide.cNF, -2); // a numeric code of 0
    EXPECT_EQ(nfe.Ide.modelo, 65);
    EXPECT_EQ(nfe.Ide.nNF, 123);
    EXPECT_EQ(nfe.Ide.dEmi, dt(2024, 3, 15, 10, 20, 30)); // the clock time as written
    EXPECT_EQ(nfe.Ide.tpImp, TfscTipoImpressao::tiNFCe);
    EXPECT_EQ(nfe.Ide.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(nfe.Ide.indPres, TfscPresencaComprador::pcPresencial);
    EXPECT_EQ(nfe.Ide.verProc, QStringLiteral("Tavil 1.0"));
    // The two references use different alternatives of the same group, first refNFP and then
    // refNFe. Their order in the list is the order in the text, and each entry fills only its own
    // alternative.
    ASSERT_EQ(nfe.Ide.NFref.Count(), 2);
    const TNFrefCollectionItem &produtor = nfe.Ide.NFref.Items(0);
    // The text has mod 04. The leading zero is gone in the tree although the field is a string, so
    // code that compares this model must expect 4.
    EXPECT_EQ(produtor.RefNFP.modelo, QStringLiteral("4"));
    // A CPF and a CNPJ end up in the same CNPJCPF field, whichever element the text used. The
    // recipient and the two autXML entries below rely on the same rule.
    EXPECT_EQ(produtor.RefNFP.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(produtor.RefNFP.nNF, 7);
    const TNFrefCollectionItem &nfeRef = nfe.Ide.NFref.Items(1);
    EXPECT_EQ(nfeRef.refNFe, QStringLiteral("35240211222333000181550010000000991000000991"));
    EXPECT_EQ(nfeRef.RefNFP.modelo, QString()); // untouched
    EXPECT_EQ(nfeRef.RefECF.modelo, TfscECFModRef::ECFModRefVazio);

    EXPECT_EQ(nfe.Emit.CNPJCPF, QStringLiteral("11222333000181"));
    // The text holds the ampersand as an entity, so this shows that values are unescaped while
    // being read.
    EXPECT_EQ(nfe.Emit.xNome, QStringLiteral("Loja A & B"));
    EXPECT_EQ(nfe.Emit.CRT, TfscCRT::crtSimplesNacional);
    EXPECT_EQ(nfe.Emit.EnderEmit.xMun, QStringLiteral("São Paulo"));
    // The postal code is kept as a number: 01310100 is read as 1310100, and whoever prints it has
    // to pad it back to eight digits.
    EXPECT_EQ(nfe.Emit.EnderEmit.CEP, 1310100);
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058); // absent: Brazil
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(nfe.Dest.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(nfe.Dest.indIEDest, TfscindIEDest::inNaoContribuinte);
    EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(nfe.Retirada.xLgr, QStringLiteral("Rua Três"));
    EXPECT_EQ(nfe.Retirada.cPais, 0); // no default for pick-up places
    EXPECT_EQ(nfe.Retirada.xPais, QString());
    ASSERT_EQ(nfe.autXML.Count(), 2);
    EXPECT_EQ(nfe.autXML.Items(0).CNPJCPF, QStringLiteral("98765432100"));
    EXPECT_EQ(nfe.autXML.Items(1).CNPJCPF, QStringLiteral("44555666000181"));
}

// The three items each use a different ICMS group: ICMSSN102, ICMSPart and ICMSST. The group's
// name takes part in choosing the enum value, since the CST digits alone do not tell a shared or
// passed-on tax from the ordinary one.
TEST(NFeReader, ItemsAndTaxes)
{
    const TNFe nfe = le(documento40(false));
    ASSERT_EQ(nfe.Det.Count(), 3);
    const TDetCollectionItem &i1 = nfe.Det.Items(0);
    EXPECT_EQ(i1.Prod.nItem, 1);
    EXPECT_EQ(i1.infAdProd, QStringLiteral("Bomba 1"));
    EXPECT_EQ(i1.Prod.qCom, Currency::fromDouble(10.5));
    // The unit price is a double, compared with a tolerance, while quantities and amounts are
    // Currency and compared exactly. The price has ten decimal places in the text, more than the
    // four a Currency keeps.
    EXPECT_DOUBLE_EQ(i1.Prod.vUnCom, 5.899);
    EXPECT_EQ(i1.Prod.vProd, Currency::fromDouble(61.94));
    EXPECT_EQ(i1.Prod.IndTot, TfscIndicadorTotal::itSomaTotalNFe);
    EXPECT_EQ(i1.Prod.comb.cProdANP, 320102001);
    EXPECT_EQ(i1.Prod.comb.UFcons, QStringLiteral("SP"));
    // The text has one UFCons element directly under comb and no ICMSCons group, yet both fields
    // are filled. Dropping the second assignment in the reader would leave the nested group
    // without its state.
    EXPECT_EQ(i1.Prod.comb.ICMSCons.UFcons, QStringLiteral("SP"));
    EXPECT_EQ(i1.Prod.comb.encerrante.vEncFin, Currency::fromDouble(110.5));
    EXPECT_EQ(i1.Imposto.vTotTrib, Currency(10));
    // A Simples Nacional group sets CSOSN and leaves CST at its empty value. The two fields
    // exclude each other here, so code that looks at CST first finds nothing for such an item.
    EXPECT_EQ(i1.Imposto.ICMS.CSOSN, TfscCSOSNIcms::csosn102);
    EXPECT_EQ(i1.Imposto.ICMS.CST, TfscCSTIcms::cstVazio);
    EXPECT_EQ(i1.Imposto.IPI.CST, TfscCstIpi::ipi53); // IPINT decides whatever tpNF says
    EXPECT_EQ(i1.Imposto.IPI.cEnq, QStringLiteral("999"));
    EXPECT_EQ(i1.Imposto.PIS.CST, TfscCstPis::pis99);
    EXPECT_EQ(i1.obsCont.xCampo, QStringLiteral("Frentista"));
    EXPECT_EQ(i1.obsCont.xTexto, QStringLiteral("José"));

    const TDetCollectionItem &i2 = nfe.Det.Items(1);
    EXPECT_EQ(i2.Prod.nItem, 2);
    EXPECT_EQ(i2.Prod.IndTot, TfscIndicadorTotal::itNaoSomaTotalNFe);
    EXPECT_EQ(i2.Prod.cBenef, QStringLiteral("SP000001"));
    ASSERT_EQ(i2.Prod.CredPresumido.Count(), 2);
    // Checking the second entry shows that gCred is read as a repeated group in text order: the
    // first credit is CRED0001 with 0.30, the second CRED0002 with 0.40.
    EXPECT_EQ(i2.Prod.CredPresumido.Items(1).cCredPresumido, QStringLiteral("CRED0002"));
    EXPECT_EQ(i2.Prod.CredPresumido.Items(1).pCredPresumido, Currency(2));
    EXPECT_EQ(i2.Prod.CredPresumido.Items(1).vCredPresumido, Currency::fromDouble(0.4));
    ASSERT_EQ(i2.Prod.Rastro.Count(), 1);
    EXPECT_EQ(i2.Prod.Rastro.Items(0).dVal, dt(2025, 1, 2));
    // CST 10 inside ICMSPart becomes cstPart10 rather than cst10. If the reader went by the digits
    // alone, the shared tax would turn into an ordinary one.
    EXPECT_EQ(i2.Imposto.ICMS.CST, TfscCSTIcms::cstPart10);
    EXPECT_EQ(i2.Imposto.ICMS.pICMS, Currency(18));
    EXPECT_EQ(i2.Imposto.ICMS.vICMS, Currency::fromDouble(3.6));
    EXPECT_EQ(i2.Imposto.ICMS.UFST, QStringLiteral("RJ"));
    EXPECT_EQ(i2.Imposto.IPI, TIPI()); // no IPI group: untouched
    EXPECT_EQ(i2.obsCont.xCampo, QString());

    const TDetCollectionItem &i3 = nfe.Det.Items(2);
    // The same kind of choice for ICMSST: CST 60 in this group is read as cstRep60.
    EXPECT_EQ(i3.Imposto.ICMS.CST, TfscCSTIcms::cstRep60);
    EXPECT_EQ(i3.Imposto.ICMS.vICMSSTRet, Currency::fromDouble(1.8));
    // The percentage and the returned IPI come from impostoDevol, which stands beside imposto in
    // the text, and are stored on the item itself and not under Imposto.
    EXPECT_EQ(i3.pDevol, Currency(50));
    EXPECT_EQ(i3.vIPIDevol, Currency::fromDouble(1.25));
    // Items with the same product are still separate entries.
    EXPECT_EQ(i3.Prod.xProd, i2.Prod.xProd);
    // The product before this one has two presumed credits. An empty list here shows that nothing
    // is carried over from one item to the next, even where the product code and name are equal.
    EXPECT_TRUE(i3.Prod.CredPresumido.isEmpty());
}

TEST(NFeReader, ClosingGroupsSignatureAndSupplement)
{
    const TNFe nfe = le(documento40(false));
    EXPECT_EQ(nfe.Total.ICMSTot.vNF, Currency::fromDouble(101.94));
    EXPECT_EQ(nfe.Total.ICMSTot.vIPIDevol, Currency::fromDouble(1.25));
    EXPECT_EQ(nfe.Total.ISSQNtot.vServ, Currency(5)); // "," accepted
    // The ISSQN totals are present but without a tax regime, so the field has to hold the value
    // for none and not the first real regime.
    EXPECT_EQ(nfe.Total.ISSQNtot.cRegTrib, TfscRegTribISSQN::RTISSNenhum);
    EXPECT_EQ(nfe.Transp.modFrete, TfscModalidadeFrete::mfSemFrete);
    ASSERT_EQ(nfe.Transp.Vol.Count(), 1);
    EXPECT_EQ(nfe.Transp.Vol.Items(0).qVol, 2);
    EXPECT_EQ(nfe.Transp.Vol.Items(0).pesoB, Currency::fromDouble(1.75));
    // The seals are a repeated group inside a repeated group. Both belong to the one volume, in
    // text order.
    ASSERT_EQ(nfe.Transp.Vol.Items(0).Lacres.Count(), 2);
    EXPECT_EQ(nfe.Transp.Vol.Items(0).Lacres.Items(1).nLacre, QStringLiteral("A2"));
    EXPECT_EQ(nfe.Cobr.Fat.nFat, QStringLiteral("123"));
    ASSERT_EQ(nfe.Cobr.Dup.Count(), 3);
    EXPECT_EQ(nfe.Cobr.Dup.Items(2).dVenc, dt(2024, 6, 15));
    // The change belongs to the payment list as a whole, while the entries are reached through
    // Items on the same object.
    EXPECT_EQ(nfe.pag.vTroco, Currency(5));
    ASSERT_EQ(nfe.pag.Count(), 2);
    EXPECT_EQ(nfe.pag.Items(0).tPag, TfscFormaPagamento::fpDinheiro);
    EXPECT_EQ(nfe.pag.Items(0).indPag, TfscIndicadorPagamento::ipVista);
    // The second payment carries the card group. The first has none, and the second has no indPag,
    // so the two entries differ in which optional parts they hold.
    const TpagCollectionItem &cartao = nfe.pag.Items(1);
    EXPECT_EQ(cartao.tPag, TfscFormaPagamento::fpCartaoCredito);
    EXPECT_EQ(cartao.tpIntegra, TtpIntegra::tiPagNaoIntegrado);
    EXPECT_EQ(cartao.tBand, TfscBandeiraCartao::bcMasterCard);
    EXPECT_EQ(cartao.cAut, QStringLiteral("AUT123"));
    EXPECT_EQ(nfe.InfAdic.infCpl, QStringLiteral("Obrigado"));
    ASSERT_EQ(nfe.InfAdic.obsCont.Count(), 1);
    EXPECT_EQ(nfe.InfAdic.obsCont.Items(0).xCampo, QStringLiteral("Pedido")); // single quotes
    ASSERT_EQ(nfe.InfAdic.procRef.Count(), 1);
    EXPECT_EQ(nfe.InfAdic.procRef.Items(0).tpAto, TtpAto::taTermoAcordo);
    EXPECT_EQ(nfe.infRespTec.xContato, QStringLiteral("Suporte"));
    // The text wraps the address in a CDATA section. The value in the tree is the bare content,
    // with the key put in by the marker and the bars untouched.
    EXPECT_EQ(nfe.infNFeSupl.qrCode,
              QStringLiteral("https://qr.exemplo/?p=") + kChave + QStringLiteral("|2|2|1|HASH"));
    EXPECT_EQ(nfe.infNFeSupl.urlChave, QStringLiteral("https://consulta.exemplo"));
    // The reference keeps its leading hash sign, so it equals infNFe.ID only after that character
    // is removed. Digest, signature and certificate are compared as the base64 text of the
    // document, without being decoded.
    EXPECT_EQ(nfe.Signature.URI, QStringLiteral("#NFe") + kChave);
    EXPECT_EQ(nfe.Signature.DigestValue, QStringLiteral("ZGlnZXN0"));
    EXPECT_EQ(nfe.Signature.SignatureValue, QStringLiteral("c2lnbmF0dXJl"));
    EXPECT_EQ(nfe.Signature.X509Certificate, QStringLiteral("Y2VydA=="));
}

// Reads the same document bare and inside nfeProc. The protocol has to be filled only in the
// second case, and the wrapper must not change anything else in the tree.
TEST(NFeReader, AuthorisedDocumentGivesItsProtocol)
{
    const TNFe bare = le(documento40(false));
    const TNFe proc = le(documento40(true));
    EXPECT_EQ(proc.procNFe.cStat, 100);
    EXPECT_EQ(proc.procNFe.nProt, QStringLiteral("135240000012345"));
    // The protocol's key comes without the NFe prefix that the document's Id has.
    EXPECT_EQ(proc.procNFe.chNFe, kChave);
    EXPECT_EQ(proc.procNFe.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(proc.procNFe.xMotivo, QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_EQ(proc.procNFe.dhRecbto, dt(2024, 3, 15, 10, 21, 5));
    // With no protocol the status stays 0, which tells an unauthorised document from one with
    // status 100.
    EXPECT_EQ(bare.procNFe.cStat, 0);
    // Apart from the protocol, the two trees are the same.
    TNFe semProtocolo(proc);
    // Puts the empty protocol of the bare tree over the one that was read, so the comparison after
    // it covers all the rest at once. Any field the wrapper disturbed would make it fail without
    // needing a check of its own.
    semProtocolo.procNFe.Assign(bare.procNFe);
    EXPECT_TRUE(semProtocolo == bare);
}

// The layout version decides which fields are read at all. Both texts contain or leave out
// elements on purpose, and the trees are given values before reading, so a field that is skipped
// can be told from one that is read as empty.
TEST(NFeReader, OlderLayouts)
{
    // Layout 2.00: dates without time zone, no 3.10 fields, payments untouched.
    const QString v200 = QStringLiteral(
        "<NFe><infNFe versao='2.00' "
        "Id='NFe35100311222333000181550010000001231123456786'><ide><cUF>35</cUF><cNF>12345678</cNF>"
        "<dEmi>2010-03-15</dEmi><dSaiEnt>2010-03-16</dSaiEnt><hSaiEnt>08:30:00</hSaiEnt><idDest>2</"
        "idDest><indFinal>1</indFinal></ide>"
        "<dest><CNPJ>44555666000181</CNPJ><idEstrangeiro>X1</idEstrangeiro><IM>999</IM><indIEDest>1</"
        "indIEDest></dest>"
        "<det nItem='1'><prod><xProd>A</xProd></prod></det><total/>"
        "<pag><tPag>01</tPag><vPag>1.00</vPag></pag></infNFe></NFe>");
    TNFe nfe;
    // This payment is in the tree before the reader runs. For layout 2.00 the pag element of the
    // text must neither replace it nor add a second entry, which the count of 1 and the kept text
    // confirm below.
    nfe.pag.New().xPag = QStringLiteral("mantido");
    TNFeR r(nfe);
    r.Leitor().setArquivo(v200);
    r.LerXml();
    EXPECT_EQ(nfe.Ide.cNF, 12345678);
    EXPECT_EQ(nfe.Ide.dEmi, dt(2010, 3, 15));
    EXPECT_EQ(nfe.Ide.dSaiEnt, dt(2010, 3, 16));
    // In this layout the time of departure has an element of its own and is stored as a time
    // without a date, apart from dSaiEnt.
    EXPECT_EQ(nfe.Ide.hSaiEnt, TDateTime::fromTime(QTime(8, 30)));
    // The text says idDest 2 and indFinal 1, but these fields do not belong to layout 2.00. The
    // tree therefore keeps the values it started with, and the same goes for idEstrangeiro and IM
    // of the recipient.
    EXPECT_EQ(nfe.Ide.idDest, TfscDestinoOperacao::doInterna);
    EXPECT_EQ(nfe.Ide.indFinal, TfscConsumidorFinal::cfNao);
    EXPECT_EQ(nfe.Dest.idEstrangeiro, QString());
    EXPECT_EQ(nfe.Dest.IM, QString());
    EXPECT_EQ(nfe.Dest.indIEDest, TfscindIEDest::inContribuinte); // not read: the tree's value
    ASSERT_EQ(nfe.pag.Count(), 1);
    EXPECT_EQ(nfe.pag.Items(0).xPag, QStringLiteral("mantido"));
    ASSERT_EQ(nfe.Det.Count(), 1); // single-quoted item number
    EXPECT_EQ(nfe.Det.Items(0).Prod.xProd, QStringLiteral("A"));

    // Layout 3.10: one pag element per payment, vTroco untouched.
    const QString v310 = QStringLiteral("<NFe><infNFe versao=\"3.10\" "
                                        "Id=\"NFe35150311222333000181550010000001231123456786\"><ide><dhEmi>"
                                        "2015-03-15T10:00:00-02:00</dhEmi></ide>"
                                        "<pag><tPag>01</tPag><vPag>1.00</vPag></pag><pag><tPag>04</"
                                        "tPag><vPag>2.00</vPag></pag></infNFe></NFe>");
    TNFe n310;
    // Layout 3.10 has no change amount. The value of 7 set here has to survive the reading,
    // although the payments themselves are read.
    n310.pag.vTroco = Currency(7);
    TNFeR r310(n310);
    r310.Leitor().setArquivo(v310);
    r310.LerXml();
    EXPECT_EQ(n310.Ide.dEmi, dt(2015, 3, 15, 10));
    // Each pag element is one payment here, whereas layout 4.00 has one pag with several detPag
    // inside. Both shapes end in the same list.
    ASSERT_EQ(n310.pag.Count(), 2);
    EXPECT_EQ(n310.pag.Items(1).tPag, TfscFormaPagamento::fpCartaoDebito);
    EXPECT_EQ(n310.pag.vTroco, Currency(7));
    EXPECT_TRUE(n310.Det.isEmpty()); // no total group: no item
}

// Tells three outcomes apart: a missing or unusable attribute with its exact message, a value that
// cannot be converted, and text the XML parser refuses. The last part shows what the tree holds
// after a failure.
TEST(NFeReader, Failures)
{
    struct Caso
    {
        const char *xml;
        // This text also selects the expected exception type, so a row for a plain EFscException
        // must have its message filled in.
        const char *mensagem; // empty: a conversion error
    };
    // An Id of just NFe, with no digits after it, counts as missing, and so does a version that is
    // empty or not a number. The conversion rows use month 13, a retTransp with only vServ, a
    // forDia with only qtde, and an item number that is a letter.
    const Caso casos[] = {
        {"<NFe><infNFe versao=\"4.00\"><ide/></infNFe></NFe>", "Não encontrei o atributo: Id"},
        {"<NFe><infNFe versao=\"4.00\" Id=\"NFe\"/></NFe>", "Não encontrei o atributo: Id"},
        {"<NFe><infNFe versao=\"\" Id=\"NFe1\"/></NFe>", "Não encontrei o atributo: versao"},
        {"<NFe><infNFe versao=\"x\" Id=\"NFe1\"/></NFe>", "Não encontrei o atributo: versao"},
        {"<NFe><infNFe versao=\"4.00\" "
         "Id=\"NFe1\"><ide><dhEmi>2024-13-01T10:00:00</dhEmi></ide></infNFe></NFe>",
         ""},
        {"<NFe><infNFe versao=\"4.00\" "
         "Id=\"NFe1\"><transp><retTransp><vServ>1</vServ></retTransp></transp></infNFe></NFe>",
         ""},
        {"<NFe><infNFe versao=\"4.00\" "
         "Id=\"NFe1\"><cana><forDia><qtde>1</qtde></forDia></cana></infNFe></NFe>",
         ""},
        {"<NFe><infNFe versao=\"4.00\" Id=\"NFe1\"><det nItem=\"a\"/><total/></infNFe></NFe>", ""},
    };
    for (const Caso &c : casos) {
        TNFe nfe;
        TNFeR r(nfe);
        r.Leitor().setArquivo(QString::fromUtf8(c.xml));
        // The conversion error is caught first, so it is told apart from the general exception
        // even if one type derives from the other. In that branch only a row with an empty message
        // passes, and a row that raises nothing reaches ADD_FAILURE.
        try {
            r.LerXml();
            ADD_FAILURE() << "no error for " << c.xml;
        } catch (const EConversaoErro &) {
            EXPECT_STREQ(c.mensagem, "") << c.xml;
        } catch (const EFscException &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem)) << c.xml;
        }
    }
    // Text that is not XML at all is refused with the parser's message, before anything is read.
    TNFe quebrado;
    TNFeR rq(quebrado);
    rq.Leitor().setArquivo(QStringLiteral("<NFe><infNFe versao=\"4.00\" Id=\"NFe1\"><ide><nNF>1</ide>"));
    try {
        rq.LerXml();
        ADD_FAILURE() << "malformed text read";
    } catch (const EFscException &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("XML mal formado: ")))
            << e.mensagem().toStdString();
    }
    // An empty ID shows that the whole text is parsed before the first field is stored: the infNFe
    // tag with its Id comes well before the unclosed nNF.
    EXPECT_TRUE(quebrado.infNFe.ID.isEmpty());

    // The groups before the failing field are in the tree.
    TNFe parcial;
    TNFeR r(parcial);
    r.Leitor().setArquivo(
        QStringLiteral("<NFe><infNFe versao=\"4.00\" Id=\"NFe1\"><emit><CNPJ>1</CNPJ></emit>"
                       "<transp><retTransp/></transp></infNFe></NFe>"));
    // A failed reading does not undo its work. The issuer comes before the empty retTransp and
    // remains in the tree, so a caller that catches the error holds a partly filled document.
    EXPECT_THROW(r.LerXml(), EConversaoErro);
    EXPECT_EQ(parcial.Emit.CNPJCPF, QStringLiteral("1"));
}

// The tree's own entry point gives the same result as using the reader directly, including the
// protocol of the wrapped form. A text without infNFe raises an exception instead of leaving an
// empty tree unnoticed.
TEST(NFeReader, SetXMLStringFillsTheTree)
{
    TNFe nfe;
    nfe.SetXMLString(documento40(true));
    EXPECT_EQ(nfe.Det.Count(), 3);
    EXPECT_EQ(nfe.procNFe.cStat, 100);
    TNFe vazio;
    EXPECT_THROW(vazio.SetXMLString(QStringLiteral("<NFe/>")), EFscException);
}
