/*
 * Builds CT-e, CT-e OS and GTV-e documents as plain strings with no XML writer, so the text passed
 * in is placed as it stands and must already be escaped markup. The model 57 fixtures fill a
 * PartesCTe, in most cases with a modal group wrapped by Normal, and DocumentoCTe puts the parts
 * into one template. There the access key drives the Id, the document number, the numeric code,
 * the check digit, the signature reference and the default QR code. The OS and GTV-e documents are
 * written whole and repeat their key by hand.
 */
#include "cte_documentos.h"

namespace cte_docs {

namespace {

// Fills the template of DocumentoCTe only. The cteProc, CTeOS and GTVe roots spell the same
// namespace in their own literals, so a change here has to be repeated there.
const QString kNs = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// Takes the text by value because it is edited in place. A marker that does not occur in the text
// is passed over silently, and one that has no entry in the list stays in the result.
QString substitui(QString texto, std::initializer_list<std::pair<const char *, QString>> trocas)
{
    // The replacements run in list order, each over the whole text, including what earlier ones
    // inserted. A value that itself holds a later marker is therefore expanded too, so the order
    // of the list matters.
    for (const auto &[marca, valor] : trocas)
        texto.replace(QString::fromLatin1(marca), valor);
    return texto;
}

// The ampersand is written as an entity because the result goes straight into element content. A
// parser gives it back as a plain "&"; written bare, it would make the document malformed.
QString qrCodeDe(const QString &chave)
{
    return QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=") + chave +
           QStringLiteral("&amp;tpAmb=2");
}

} // namespace

// The id lands after the "#" of the Reference, so it must equal the Id attribute of infCte, with
// its "CTe" prefix and not just the key. Nothing is computed from the document: the digest and
// signature values stay the same whatever the content.
QString Assinatura(const QString &id)
{
    return QStringLiteral(
               R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo><CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/><SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/><Reference URI="#)") +
           id +
           QStringLiteral(
               R"("><Transforms><Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/><Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms><DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference></SignedInfo><SignatureValue>QUJDREVGR0g=</SignatureValue><KeyInfo><X509Data><X509Certificate>TUlJQ2VydA==</X509Certificate></X509Data></KeyInfo></Signature>)");
}

// Expects a 44-digit key. State, year and month, issuer CNPJ, model, series and emission type are
// fixed in the template (35, March 2024, 11222333000181, 57, 1 and 1), so a key that differs in
// them would contradict the document around it.
QString DocumentoCTe(const PartesCTe &p)
{
    // The adjacent raw literals join into one string, built once on the first call. Some details
    // exercise a reader: xObs holds a numeric character reference and an entity, and the second
    // ObsCont has its attribute in single quotes. The amounts agree: 1000.00 + 234.56 gives the
    // 1234.56 of vTPrest, and 12% of that, 148.1472, rounds to the vICMS of 148.15. An edit to one
    // of them calls for the others.
    static const QString modelo = QStringLiteral(
        R"(<CTe xmlns="@NS@"><infCte versao="4.00" Id="CTe@CHAVE@"><ide><cUF>35</cUF><cCT>@CCT@</cCT><CFOP>6353</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp><mod>57</mod><serie>1</serie><nCT>@NCT@</nCT><dhEmi>2024-03-05T10:20:30-03:00</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>@CDV@</cDV><tpAmb>2</tpAmb><tpCTe>@TPCTE@</tpCTe><procEmi>0</procEmi><verProc>Transp 2.1</verProc><cMunEnv>3550308</cMunEnv><xMunEnv>SAO PAULO</xMunEnv><UFEnv>SP</UFEnv><modal>@MODAL@</modal><tpServ>@TPSERV@</tpServ><cMunIni>3550308</cMunIni><xMunIni>SAO PAULO</xMunIni><UFIni>SP</UFIni><cMunFim>3304557</cMunFim><xMunFim>RIO DE JANEIRO</xMunFim><UFFim>RJ</UFFim><retira>1</retira><indIEToma>1</indIEToma>@TOMA@</ide>)"
        R"(<compl><xCaracAd>ENTREGA URGENTE</xCaracAd><xEmi>JOAO</xEmi><fluxo><xOrig>SAO</xOrig><pass><xPass>CPQ</xPass></pass><pass><xPass>RES</xPass></pass><xDest>RIO</xDest></fluxo><Entrega><comData><tpPer>2</tpPer><dProg>2024-03-08</dProg></comData><noInter><tpHor>4</tpHor><hIni>08:00:00</hIni><hFim>12:30:00</hFim></noInter></Entrega><xObs>Carga fr&#225;gil &amp; seca</xObs><ObsCont xCampo="Pedido"><xTexto>PED-77</xTexto></ObsCont><ObsCont xCampo='Rota'><xTexto>Dutra</xTexto></ObsCont></compl>)"
        R"(<emit><CNPJ>11222333000181</CNPJ><IE>111222333444</IE><xNome>TRANSPORTADORA RAPIDA LTDA</xNome><xFant>RAPIDA</xFant><enderEmit><xLgr>RUA DAS CARGAS</xLgr><nro>100</nro><xBairro>BRAS</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>03001000</CEP><UF>SP</UF><fone>1133334444</fone></enderEmit><CRT>3</CRT></emit>)"
        R"(<rem><CNPJ>44555666000181</CNPJ><IE>222333444555</IE><xNome>INDUSTRIA DE PECAS SA</xNome><enderReme><xLgr>AV INDUSTRIAL</xLgr><nro>500</nro><xBairro>DISTRITO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>04001000</CEP><UF>SP</UF><cPais>1058</cPais><xPais>BRASIL</xPais></enderReme><email>fiscal@pecas.com.br</email></rem>)"
        R"(<dest><CNPJ>77888999000155</CNPJ><IE>12345678</IE><xNome>LOJA TAVIL COMERCIO LTDA</xNome><fone>2122223333</fone><enderDest><xLgr>RUA DO COMERCIO</xLgr><nro>12</nro><xCpl>LOJA 2</xCpl><xBairro>CENTRO</xBairro><cMun>3304557</cMun><xMun>RIO DE JANEIRO</xMun><CEP>20010000</CEP><UF>RJ</UF></enderDest></dest>)"
        R"(<vPrest><vTPrest>1234.56</vTPrest><vRec>1234.56</vRec><Comp><xNome>FRETE PESO</xNome><vComp>1000.00</vComp></Comp><Comp><xNome>PEDAGIO</xNome><vComp>234.56</vComp></Comp></vPrest><imp><ICMS><ICMS00><CST>00</CST><vBC>1234.56</vBC><pICMS>12.00</pICMS><vICMS>148.15</vICMS></ICMS00></ICMS><vTotTrib>200.00</vTotTrib></imp>)"
        R"(@CONTEUDO@<autXML><CNPJ>77888999000155</CNPJ></autXML><autXML><CPF>12345678909</CPF></autXML><infRespTec><CNPJ>11222333000181</CNPJ><xContato>SUPORTE</xContato><email>suporte@rapida.com.br</email><fone>1133334444</fone></infRespTec></infCte><infCTeSupl><qrCodCTe>@QR@</qrCodCTe></infCTeSupl>@ASSINATURA@</CTe>)");
    // The slices follow the key's layout, counted from 0. For kChaveRodo, digits 25 to 33 are
    // 000000123, and toInt drops the zeros to give nCT 123; digits 35 to 42 give cCT 00001234,
    // with its zeros kept; the last digit, 0, is cDV. An empty qrCode means the address built from
    // the key, anything else is used as written. The signature receives the same "CTe" plus key as
    // the Id, which keeps the reference pointing at infCte.
    return substitui(modelo, {{"@NS@", kNs},
                              {"@CHAVE@", p.chave},
                              {"@CCT@", p.chave.mid(35, 8)},
                              {"@NCT@", QString::number(p.chave.mid(25, 9).toInt())},
                              {"@CDV@", p.chave.right(1)},
                              {"@TPCTE@", p.tpCTe},
                              {"@MODAL@", p.modal},
                              {"@TPSERV@", p.tpServ},
                              {"@TOMA@", p.tomador},
                              {"@CONTEUDO@", p.conteudo},
                              {"@QR@", p.qrCode.isEmpty() ? qrCodeDe(p.chave) : p.qrCode},
                              {"@ASSINATURA@", Assinatura(QStringLiteral("CTe") + p.chave)}});
}

// The modal group goes inside infModal and depoisDoModal right after it closes, still within
// infCTeNorm, which is where cobr and infCteSub are placed by the callers. Both are inserted
// without any check or escaping.
QString Normal(const QString &versaoModal, const QString &modal, const QString &depoisDoModal)
{
    // qtdRat occurs at two levels: 1.50 and 2.50 in the cargo units and 10.12 in the transport
    // unit around them. The nested ones come first, so a search through all descendants would find
    // 1.50 instead of 10.12. The second NF-e has a PIN and no units, which covers the bare form.
    return QStringLiteral(
               R"(<infCTeNorm><infCarga><vCarga>25000.00</vCarga><proPred>PECAS AUTOMOTIVAS</proPred><infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>1500.0000</qCarga></infQ><infQ><cUnid>03</cUnid><tpMed>VOLUMES</tpMed><qCarga>40.0000</qCarga></infQ></infCarga>)"
               R"(<infDoc><infNFe><chave>)") +
           kChaveNFe1 +
           QStringLiteral(
               R"(</chave><infUnidTransp><tpUnidTransp>1</tpUnidTransp><idUnidTransp>ABC1D23</idUnidTransp><lacUnidTransp><nLacre>L1</nLacre></lacUnidTransp><infUnidCarga><tpUnidCarga>3</tpUnidCarga><idUnidCarga>PAL1</idUnidCarga><qtdRat>1.50</qtdRat></infUnidCarga><infUnidCarga><tpUnidCarga>3</tpUnidCarga><idUnidCarga>PAL2</idUnidCarga><qtdRat>2.50</qtdRat></infUnidCarga><qtdRat>10.12</qtdRat></infUnidTransp></infNFe><infNFe><chave>)") +
           kChaveNFe2 +
           QStringLiteral(R"(</chave><PIN>123456</PIN></infNFe></infDoc><infModal versaoModal=")") +
           versaoModal + QStringLiteral("\">") + modal + QStringLiteral("</infModal>") + depoisDoModal +
           QStringLiteral("</infCTeNorm>");
}

// nProt is used twice, in the Id after "CTe" and in its own element. The reason text stays that of
// an authorisation whatever cStat is given. No namespace is declared here, so the element has to
// sit inside a parent that declares it, as cteProc does.
QString Protocolo(const QString &chave, int cStat, const QString &nProt)
{
    // digVal repeats the DigestValue of Assinatura, so the two literals have to change together.
    return QStringLiteral(R"(<protCTe versao="4.00"><infProt Id="CTe)") + nProt +
           QStringLiteral(R"("><tpAmb>2</tpAmb><verAplic>SP-CTe-2024</verAplic><chCTe>)") + chave +
           QStringLiteral(R"(</chCTe><dhRecbto>2024-03-05T10:21:00-03:00</dhRecbto><nProt>)") + nProt +
           QStringLiteral(R"(</nProt><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>)") +
           QString::number(cStat) +
           QStringLiteral(R"(</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>)");
}

// The key is left at its default, kChaveRodo, and the QR code and the protocol below name the same
// constant. Setting another key in the parts alone would leave the three in disagreement.
QString RodoviarioEmCteProc()
{
    PartesCTe p;
    p.conteudo = Normal(
        QStringLiteral("4.00"),
        QStringLiteral(
            R"(<rodo><RNTRC>12345678</RNTRC><occ><serie>1</serie><nOcc>55</nOcc><dEmi>2024-03-04</dEmi><emiOcc><CNPJ>44555666000181</CNPJ><IE>222333444555</IE><UF>SP</UF></emiOcc></occ></rodo>)"),
        QStringLiteral(
            R"(<cobr><fat><nFat>F-123</nFat><vOrig>1234.56</vOrig><vLiq>1234.56</vLiq></fat><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc><vDup>1234.56</vDup></dup></cobr>)"));
    // Inside CDATA nothing is unescaped, so the ampersand is bare here, unlike in qrCodeDe. Both
    // forms read back as the same address.
    p.qrCode = QStringLiteral("<![CDATA[https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=") + kChaveRodo +
               QStringLiteral("&tpAmb=2]]>");
    // The XML declaration has to be the very first text of the document, so nothing may be put
    // before it.
    return QStringLiteral(
               R"(<?xml version="1.0" encoding="UTF-8"?><cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00">)") +
           DocumentoCTe(p) + Protocolo(kChaveRodo) + QStringLiteral("</cteProc>");
}

// Does not go through DocumentoCTe because the groups differ: toma is a group of its own after
// emit, there is no rem or dest, and infServico takes the place of infCarga.
QString CTeOSPassageiros()
{
    // The key is typed out in the Id and its pieces in ide (nCT 45, cCT 00004567, cDV 6), while
    // the QR code and the signature take kChaveOS. A new key means changing all of them. TAF
    // occurs twice with different values, ending in 12 for rodoOS and in 13 for the vehicle's
    // owner, so a mix-up of the levels is visible.
    return QStringLiteral(
               R"(<CTeOS xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00"><infCte versao="4.00" Id="CTe35240311222333000181670010000000451000045676"><ide><cUF>35</cUF><cCT>00004567</cCT><CFOP>5357</CFOP><natOp>TRANSPORTE DE PASSAGEIROS</natOp><mod>67</mod><serie>1</serie><nCT>45</nCT><dhEmi>2024-03-06T07:00:00-03:00</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>6</cDV><tpAmb>2</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi><verProc>Transp 2.1</verProc><cMunEnv>3550308</cMunEnv><xMunEnv>SAO PAULO</xMunEnv><UFEnv>SP</UFEnv><modal>01</modal><tpServ>6</tpServ><indIEToma>9</indIEToma><cMunIni>3550308</cMunIni><xMunIni>SAO PAULO</xMunIni><UFIni>SP</UFIni><cMunFim>3509502</cMunFim><xMunFim>CAMPINAS</xMunFim><UFFim>SP</UFFim><infPercurso><UFPer>SP</UFPer></infPercurso></ide>)"
               R"(<emit><CNPJ>11222333000181</CNPJ><IE>111222333444</IE><xNome>TRANSPORTADORA RAPIDA LTDA</xNome><enderEmit><xLgr>RUA DAS CARGAS</xLgr><nro>100</nro><xBairro>BRAS</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF></enderEmit><CRT>1</CRT></emit>)"
               R"(<toma><CPF>12345678909</CPF><xNome>EXCURSOES ALEGRIA</xNome><enderToma><xLgr>RUA DO TURISMO</xLgr><nro>S/N</nro><xBairro>CENTRO</xBairro><cMun>3509502</cMun><xMun>CAMPINAS</xMun><CEP>13010000</CEP><UF>SP</UF></enderToma></toma>)"
               R"(<vPrest><vTPrest>3500.00</vTPrest><vRec>3500.00</vRec></vPrest><imp><ICMS><ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN></ICMS><infTribFed><vPIS>22.75</vPIS><vCOFINS>105.00</vCOFINS></infTribFed></imp>)"
               R"(<infCTeNorm><infServico><xDescServ>FRETAMENTO EVENTUAL</xDescServ><infQ><qCarga>42.0000</qCarga></infQ></infServico><seg><respSeg>4</respSeg><xSeg>SEGURADORA BOA VIAGEM</xSeg><nApol>AP-998</nApol></seg><infModal versaoModal="4.00"><rodoOS><TAF>123456789012</TAF><veic><placa>ABC1D23</placa><prop><CNPJ>99888777000166</CNPJ><TAF>123456789013</TAF><xNome>LOCADORA DE ONIBUS</xNome><IE>333444555666</IE><UF>SP</UF><tpProp>2</tpProp></prop><UF>SP</UF></veic><infFretamento><tpFretamento>1</tpFretamento><dhViagem>2024-03-10T06:00:00-03:00</dhViagem></infFretamento></rodoOS></infModal></infCTeNorm>)"
               R"(</infCte><infCTeSupl><qrCodCTe>)") +
           qrCodeDe(kChaveOS) + QStringLiteral("</qrCodCTe></infCTeSupl>") +
           Assinatura(QStringLiteral("CTe") + kChaveOS) + QStringLiteral("</CTeOS>");
}

// As in the OS document, the Id, nCT 77, cCT 00007788 and cDV 0 are typed by hand and must stay
// equal to the matching parts of kChaveGTVe.
QString GTVe()
{
    // The toma group holds an element also called toma, so a lookup by name has to go down one
    // more level to reach the 1. The species come in the order 1, 3, 2, which shows whether a
    // reader keeps document order, and only the one of code 3 has xMoedaEstr.
    return QStringLiteral(
               R"(<GTVe xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00"><infCte versao="4.00" Id="CTe35240311222333000181640010000000771000077880"><ide><cUF>35</cUF><cCT>00007788</cCT><CFOP>5353</CFOP><natOp>TRANSPORTE DE VALORES</natOp><mod>64</mod><serie>1</serie><nCT>77</nCT><dhEmi>2024-03-07T14:00:00-03:00</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>0</cDV><tpAmb>2</tpAmb><tpCTe>4</tpCTe><verProc>Transp 2.1</verProc><cMunEnv>3550308</cMunEnv><xMunEnv>SAO PAULO</xMunEnv><UFEnv>SP</UFEnv><modal>01</modal><tpServ>9</tpServ><indIEToma>1</indIEToma><dhSaidaOrig>2024-03-07T15:00:00-03:00</dhSaidaOrig><dhChegadaDest>2024-03-07T16:30:00-03:00</dhChegadaDest><toma><toma>1</toma></toma></ide>)"
               R"(<emit><CNPJ>11222333000181</CNPJ><IE>111222333444</IE><xNome>TRANSPORTADORA RAPIDA LTDA</xNome><enderEmit><xLgr>RUA DAS CARGAS</xLgr><nro>100</nro><xBairro>BRAS</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF></enderEmit></emit>)"
               R"(<rem><CNPJ>77888999000155</CNPJ><IE>12345678</IE><xNome>LOJA TAVIL COMERCIO LTDA</xNome><enderReme><xLgr>RUA DO COMERCIO</xLgr><nro>12</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF></enderReme></rem>)"
               R"(<dest><CNPJ>00000000000191</CNPJ><xNome>BANCO DO POVO SA</xNome><enderDest><xLgr>AV PAULISTA</xLgr><nro>1000</nro><xBairro>BELA VISTA</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF></enderDest></dest>)"
               R"(<origem><xLgr>RUA DO COMERCIO</xLgr><nro>12</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01001000</CEP><UF>SP</UF><fone>1122223333</fone></origem><destino><xLgr>AV PAULISTA</xLgr><nro>1000</nro><xBairro>BELA VISTA</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01310100</CEP><UF>SP</UF></destino>)"
               R"(<detGTV><infEspecie><tpEspecie>1</tpEspecie><vEspecie>150000.00</vEspecie><tpNumerario>1</tpNumerario></infEspecie><infEspecie><tpEspecie>3</tpEspecie><vEspecie>2500.50</vEspecie><tpNumerario>2</tpNumerario><xMoedaEstr>DOLAR</xMoedaEstr></infEspecie><infEspecie><tpEspecie>2</tpEspecie><vEspecie>800.00</vEspecie><tpNumerario>1</tpNumerario></infEspecie><qCarga>3.0000</qCarga><infVeiculo><placa>FOR1T23</placa><UF>SP</UF><RNTRC>87654321</RNTRC></infVeiculo></detGTV>)"
               R"(</infCte><infCTeSupl><qrCodCTe>)") +
           qrCodeDe(kChaveGTVe) + QStringLiteral("</qrCodCTe></infCTeSupl>") +
           Assinatura(QStringLiteral("CTe") + kChaveGTVe) + QStringLiteral("</GTVe>");
}

QString AereoPerigoso()
{
    PartesCTe p;
    // Changes only the modal element of ide. The aereo group below has to be kept in step by hand:
    // the document schema leaves the content of infModal open, so it would not notice a mismatch.
    p.modal = QStringLiteral("02");
    // A taker who is none of the parties.
    p.tomador = QStringLiteral(
        R"(<toma4><toma>4</toma><CNPJ>55666777000199</CNPJ><IE>444555666777</IE><xNome>AGENCIA DE CARGAS</xNome><enderToma><xLgr>RUA DO AEROPORTO</xLgr><nro>1</nro><xBairro>CUMBICA</xBairro><cMun>3518800</cMun><xMun>GUARULHOS</xMun><CEP>07190100</CEP><UF>SP</UF></enderToma><email>cargas@agencia.com.br</email></toma4>)");
    // cInfManu repeats, with 01 and 99, so it has to be read as a list and with a code far from
    // the low ones.
    p.conteudo = Normal(
        QStringLiteral("4.00"),
        QStringLiteral(
            R"(<aereo><nMinu>123456789</nMinu><nOCA>12345678901</nOCA><dPrevAereo>2024-03-06</dPrevAereo><natCarga><xDime>0100X0200X0300</xDime><cInfManu>01</cInfManu><cInfManu>99</cInfManu></natCarga><tarifa><CL>G</CL><cTar>0001</cTar><vTar>850.00</vTar></tarifa><peri><nONU>1203</nONU><qTotEmb>2 CAIXAS</qTotEmb><infTotAP><qTotProd>10.5000</qTotProd><uniAP>3</uniAP></infTotAP></peri></aereo>)"));
    return DocumentoCTe(p);
}

QString AquaviarioConteineres()
{
    PartesCTe p;
    p.modal = QStringLiteral("03");
    // The two containers differ on purpose of coverage: the first has two seals and a paper note,
    // the second no seal and an NF-e. That NF-e is kChaveNFe1, which Normal also lists in the
    // document's infDoc, so gathering every chave below infCTeNorm would give three instead of
    // two.
    p.conteudo = Normal(
        QStringLiteral("4.00"),
        QStringLiteral(
            R"(<aquav><vPrest>5000.00</vPrest><vAFRMM>1250.00</vAFRMM><xNavio>NAVIO ESTRELA</xNavio><balsa><xBalsa>BALSA 1</xBalsa></balsa><nViag>42</nViag><direc>S</direc><irin>PP1234</irin>)"
            R"(<detCont><nCont>ABCD1234567</nCont><lacre><nLacre>LA1</nLacre></lacre><lacre><nLacre>LA2</nLacre></lacre><infDoc><infNF><serie>1</serie><nDoc>1001</nDoc><unidRat>1.50</unidRat></infNF></infDoc></detCont>)"
            R"(<detCont><nCont>EFGH7654321</nCont><infDoc><infNFe><chave>)") +
            kChaveNFe1 +
            QStringLiteral(
                R"(</chave><unidRat>2.25</unidRat></infNFe></infDoc></detCont><tpNav>1</tpNav></aquav>)"));
    return DocumentoCTe(p);
}

QString FerroviarioTrafegoMutuo()
{
    PartesCTe p;
    p.modal = QStringLiteral("04");
    // The second ferroEnv leaves out cInt and the street number, so both forms of the group occur.
    // fluxo is plain text here but a group with children in compl, which comes earlier in the
    // document, so a search by name from the root meets the other one first.
    p.conteudo = Normal(
        QStringLiteral("4.00"),
        QStringLiteral(
            R"(<ferrov><tpTraf>1</tpTraf><trafMut><respFat>1</respFat><ferrEmi>2</ferrEmi><vFrete>150.00</vFrete><chCTeFerroOrigem>)") +
            kChaveComplementada1 +
            QStringLiteral(
                R"(</chCTeFerroOrigem><ferroEnv><CNPJ>33444555000122</CNPJ><cInt>F1</cInt><xNome>FERROVIA NORTE</xNome><enderFerro><xLgr>RUA DOS TRILHOS</xLgr><nro>5</nro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01001000</CEP><UF>SP</UF></enderFerro></ferroEnv><ferroEnv><CNPJ>33444555000203</CNPJ><xNome>FERROVIA SUL</xNome><enderFerro><xLgr>AV DA ESTACAO</xLgr><cMun>3304557</cMun><xMun>RIO DE JANEIRO</xMun><CEP>20010000</CEP><UF>RJ</UF></enderFerro></ferroEnv></trafMut><fluxo>FLX-9</fluxo></ferrov>)"));
    return DocumentoCTe(p);
}

QString Dutoviario()
{
    PartesCTe p;
    p.modal = QStringLiteral("05");
    // vTar has six decimals, against two in the air tariff, so reading it with two would lose
    // digits. Other tests start from this document and look for its cUF, CFOP and infModal texts
    // literally, so rewording those breaks them.
    p.conteudo =
        Normal(QStringLiteral("4.00"),
               QStringLiteral(
                   R"(<duto><vTar>12.345678</vTar><dIni>2024-03-01</dIni><dFim>2024-03-31</dFim></duto>)"));
    return DocumentoCTe(p);
}

QString Multimodal()
{
    PartesCTe p;
    p.modal = QStringLiteral("06");
    // Goes into ide only; the other modal fixtures keep the default service type 0.
    p.tpServ = QStringLiteral("4");
    p.conteudo = Normal(
        QStringLiteral("4.00"),
        QStringLiteral(
            R"(<multimodal><COTM>COTM-001</COTM><indNegociavel>1</indNegociavel><seg><infSeg><xSeg>SEGUROS MAR</xSeg><CNPJ>22333444000155</CNPJ></infSeg><nApol>POL-1</nApol><nAver>AV-1</nAver></seg></multimodal>)"));
    return DocumentoCTe(p);
}

QString Complemento()
{
    PartesCTe p;
    p.tpCTe = QStringLiteral("1");
    // Takes the place of infCTeNorm, so this document has no cargo and no infModal, though ide
    // still says modal 01. The keys carry the numbers 120 and 121, distinct from the 123 of the
    // document itself.
    p.conteudo = QStringLiteral("<infCteComp><chCTe>") + kChaveComplementada1 +
                 QStringLiteral("</chCTe></infCteComp><infCteComp><chCTe>") + kChaveComplementada2 +
                 QStringLiteral("</chCTe></infCteComp>");
    return DocumentoCTe(p);
}

QString Substituto()
{
    PartesCTe p;
    p.tpCTe = QStringLiteral("3");
    // The key element is spelled chCte here and chCTe in the complement and the protocol. XML
    // names are case-sensitive, so the two must not be unified.
    p.conteudo = Normal(QStringLiteral("4.00"), QStringLiteral("<rodo><RNTRC>12345678</RNTRC></rodo>"),
                        QStringLiteral("<infCteSub><chCte>") + kChaveComplementada1 +
                            QStringLiteral("</chCte><indAlteraToma>1</indAlteraToma></infCteSub>"));
    return DocumentoCTe(p);
}

// Each note gets its own key, and n of 0 leaves infDoc empty.
QString RodoviarioComNotas(int n)
{
    QString notas;
    notas.reserve(n * 72);
    // The fixed head has 27 digits, the counter 7 and the tail 10, which makes 44. With i = 45 the
    // counter is 0000045 and the note number 000000045. The width is a minimum, so from 10,000,000
    // on the key would grow beyond 44 digits.
    for (int i = 0; i < n; ++i)
        notas += QStringLiteral("<infNFe><chave>352403445556660001815500100") +
                 QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')) +
                 QStringLiteral("1000004560</chave></infNFe>");
    PartesCTe p;
    // Written out instead of calling Normal, which always adds its own two notes and would spoil
    // the count of n.
    p.conteudo =
        QStringLiteral(
            R"(<infCTeNorm><infCarga><vCarga>25000.00</vCarga><proPred>PECAS</proPred><infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>1500.0000</qCarga></infQ></infCarga><infDoc>)") +
        notas +
        QStringLiteral(
            R"(</infDoc><infModal versaoModal="4.00"><rodo><RNTRC>12345678</RNTRC></rodo></infModal></infCTeNorm>)");
    return DocumentoCTe(p);
}

} // namespace cte_docs
