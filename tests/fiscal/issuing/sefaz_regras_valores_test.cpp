// The tax-authority stand-in refuses what the authority refuses: each arithmetic rule of the authorisation
// drawn by a document that breaks it (an NF-e of a CST 10 line with IPI, FCP-ST, freight and discount and a
// CST 00 line of fractional quantity; an NFC-e paid in cash with change), the sound documents authorised.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include "sefaz_lote_teste.h"
#include "standins/sefaz_autorizacao.h"
#include "standins/sefaz_regras_valores.h"

namespace {

using tavil::test::RegrasDeValoresNFe;

// Each total is the sum of the two lines' amounts, rounded to the cent. Item 1: 3 x 10.50 = 31.50;
// base 31.50 + 2.00 - 1.50 = 32.00; ICMS 5.76; ST 44.80 x 18% = 8.06 less 5.76 = 2.30. Item 2:
// 1.2340 x 3.4567 = 4.2656, written 4.27; ICMS 0.77. So vBC is 36.27, vICMS 6.53, and vNF 35.77 -
// 1.50 + 2.30 + 0.90 + 2.00 + 1.50 = 40.97, the same as vPag. The tests search for these exact
// strings, so an amount changed here must be changed there too.
const char *const kNFe =
    R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe35250311222333000181550010000001231000001234" versao="4.00"><ide><mod>55</mod><finNFe>1</finNFe></ide><det nItem="1"><prod><NCM>94013000</NCM><CFOP>5102</CFOP><qCom>3.0000</qCom><vUnCom>10.5000000000</vUnCom><vProd>31.50</vProd><qTrib>3.0000</qTrib><vUnTrib>10.5000000000</vUnTrib><vFrete>2.00</vFrete><vDesc>1.50</vDesc><indTot>1</indTot></prod><imposto><vTotTrib>3.00</vTotTrib><ICMS><ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>32.00</vBC><pICMS>18.0000</pICMS><vICMS>5.76</vICMS><modBCST>4</modBCST><vBCST>44.80</vBCST><pICMSST>18.0000</pICMSST><vICMSST>2.30</vICMSST><vBCFCPST>44.80</vBCFCPST><pFCPST>2.0000</pFCPST><vFCPST>0.90</vFCPST></ICMS10></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>30.00</vBC><pIPI>5.0000</pIPI><vIPI>1.50</vIPI></IPITrib></IPI><PIS><PISAliq><CST>01</CST><vBC>32.00</vBC><pPIS>1.6500</pPIS><vPIS>0.53</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>32.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>2.43</vCOFINS></COFINSAliq></COFINS></imposto></det><det nItem="2"><prod><NCM>22021000</NCM><CFOP>5102</CFOP><qCom>1.2340</qCom><vUnCom>3.4567000000</vUnCom><vProd>4.27</vProd><qTrib>1.2340</qTrib><vUnTrib>3.4567000000</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>4.27</vBC><pICMS>18.0000</pICMS><vICMS>0.77</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>4.27</vBC><pPIS>1.6500</pPIS><vPIS>0.07</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>4.27</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>0.32</vCOFINS></COFINSAliq></COFINS></imposto></det><total><ICMSTot><vBC>36.27</vBC><vICMS>6.53</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>44.80</vBCST><vST>2.30</vST><vFCPST>0.90</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>35.77</vProd><vFrete>2.00</vFrete><vSeg>0.00</vSeg><vDesc>1.50</vDesc><vII>0.00</vII><vIPI>1.50</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.60</vPIS><vCOFINS>2.75</vCOFINS><vOutro>0.00</vOutro><vNF>40.97</vNF><vTotTrib>3.00</vTotTrib></ICMSTot></total><pag><detPag><tPag>15</tPag><vPag>40.97</vPag></detPag></pag></infNFe></NFe>)";

// 2 x 4.99 = 9.98 is at once the product total, the ICMS base and vNF. The cash handed over is
// 20.00, so vTroco must be 20.00 - 9.98 = 10.02; a test that alters vNF or vPag has to alter the
// change with it, or a payment rule breaks as well.
const char *const kNFCe =
    R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe35250311222333000181650010000001011000001234" versao="4.00"><ide><mod>65</mod><finNFe>1</finNFe></ide><det nItem="1"><prod><NCM>22021000</NCM><CFOP>5102</CFOP><qCom>2.0000</qCom><vUnCom>4.9900000000</vUnCom><vProd>9.98</vProd><qTrib>2.0000</qTrib><vUnTrib>4.9900000000</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>9.98</vBC><pICMS>18.0000</pICMS><vICMS>1.80</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>9.98</vBC><pPIS>1.6500</pPIS><vPIS>0.16</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>9.98</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>0.76</vCOFINS></COFINSAliq></COFINS></imposto></det><total><ICMSTot><vBC>9.98</vBC><vICMS>1.80</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>9.98</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.16</vPIS><vCOFINS>0.76</vCOFINS><vOutro>0.00</vOutro><vNF>9.98</vNF></ICMSTot></total><pag><detPag><tPag>01</tPag><vPag>20.00</vPag></detPag><vTroco>10.02</vTroco></pag></infNFe></NFe>)";

// One row of the table: a base document, one text substitution and the answer expected. A cStat of
// 0 with an empty motivo stands for a document that breaks no rule.
struct Caso
{
    const char *nome;
    const char *base;
    const char *de; // text replaced (empty: the document as it stands)
    const char *para;
    int cStat;
    const char *motivo;
};

// Builds the row's document by plain text substitution, without parsing the XML, so `de` must
// match the base byte for byte, including the number of decimals.
QByteArray documento(const Caso &c)
{
    QByteArray xml(c.base);
    // An empty `de` is tested first because it marks the sound documents, which go to the rules
    // untouched.
    if (*c.de) {
        // A pattern that no longer occurs would leave the document sound and the row testing
        // nothing, so its absence is a failure of its own, named by the row.
        EXPECT_TRUE(xml.contains(c.de)) << c.nome;
        // QByteArray::replace changes every occurrence, not just the first. A tag present both in
        // an item and in the totals therefore needs a neighbour in the pattern:
        // "<vFrete>2.00</vFrete><vSeg>" matches the total alone, since the item's vFrete is
        // followed by vDesc.
        xml.replace(c.de, c.para);
    }
    return xml;
}

// Runs the rules directly on unsigned documents, one substitution a row, and compares both the
// code and the full text. The two sound rows come first: if one of them fails, the refusals
// further down may come from the base document and not from the substitution.
TEST(RegrasDeValoresDaSefaz, CadaRegraRecusaODocumentoQueAQuebra)
{
    // Some rows break more than one sum, and the expected code then also fixes which rule answers
    // first. With vNF at 40.96 the payment of 40.97 exceeds the total without change, yet 610 is
    // expected and not 866. Zeroing the total vFrete leaves vNF 2.00 above what the totals add up
    // to, yet 535 is expected and not 610. Rules about an item end their text with [nItem: n]:
    // with vUnCom at 3.50, item 2 gives 1.2340 x 3.50 = 4.32 against a vProd of 4.27.
    const Caso casos[] = {
        {"NF-e correta", kNFe, "", "", 0, ""},
        {"NFC-e correta com troco", kNFCe, "", "", 0, ""},
        {"quantidade x valor unitário", kNFe, "<vUnCom>3.4567000000</vUnCom>",
         "<vUnCom>3.5000000000</vUnCom>", 629,
         "Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade "
         "Comercial [nItem: 2]"},
        {"quantidade tributável x valor unitário", kNFe, "<vUnTrib>3.4567000000</vUnTrib>",
         "<vUnTrib>3.5000000000</vUnTrib>", 630,
         "Rejeição: Valor do Produto difere do produto Valor Unitário de Tributação e Quantidade Tributável "
         "[nItem: 2]"},
        {"base x alíquota do ICMS", kNFe, "<pICMS>18.0000</pICMS><vICMS>5.76",
         "<pICMS>17.0000</pICMS><vICMS>5.76", 528,
         "Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: 1]"},
        {"vBC zerado", kNFe, "<vBC>36.27</vBC>", "<vBC>0.00</vBC>", 531,
         "Rejeição: Total da BC ICMS difere do somatório dos itens"},
        {"vICMS zerado", kNFe, "<vICMS>6.53</vICMS>", "<vICMS>0.00</vICMS>", 532,
         "Rejeição: Total do ICMS difere do somatório dos itens"},
        {"vICMSDeson sem itens", kNFe, "<vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>44.80",
         "<vICMSDeson>1.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>44.80", 795,
         "Rejeição: Total do ICMS desonerado difere do somatório dos itens"},
        {"vBCST zerado", kNFe, "<vBCST>44.80</vBCST><vST>", "<vBCST>0.00</vBCST><vST>", 533,
         "Rejeição: Total da BC ICMS-ST difere do somatório dos itens"},
        {"vST zerado", kNFe, "<vST>2.30</vST>", "<vST>0.00</vST>", 534,
         "Rejeição: Total do ICMS-ST difere do somatório dos itens"},
        {"vProd um centavo abaixo", kNFe, "<vProd>35.77</vProd>", "<vProd>35.76</vProd>", 564,
         "Rejeição: Total do Produto / Serviço difere do somatório dos itens"},
        {"vFrete", kNFe, "<vFrete>2.00</vFrete><vSeg>", "<vFrete>0.00</vFrete><vSeg>", 535,
         "Rejeição: Total do Frete difere do somatório dos itens"},
        {"vSeg", kNFe, "<vSeg>0.00</vSeg>", "<vSeg>1.00</vSeg>", 536,
         "Rejeição: Total do Seguro difere do somatório dos itens"},
        {"vDesc", kNFe, "<vDesc>1.50</vDesc><vII>", "<vDesc>0.00</vDesc><vII>", 537,
         "Rejeição: Total do Desconto difere do somatório dos itens"},
        {"vII", kNFe, "<vII>0.00</vII>", "<vII>1.00</vII>", 601,
         "Rejeição: Total do II difere do somatório dos itens"},
        {"vIPI sem o IPI da linha", kNFe, "<vIPI>1.50</vIPI><vIPIDevol>", "<vIPI>0.00</vIPI><vIPIDevol>", 538,
         "Rejeição: Total do IPI difere do somatório dos itens"},
        {"vPIS", kNFe, "<vPIS>0.60</vPIS>", "<vPIS>0.00</vPIS>", 602,
         "Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS"},
        {"vCOFINS", kNFe, "<vCOFINS>2.75</vCOFINS>", "<vCOFINS>0.00</vCOFINS>", 603,
         "Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS"},
        {"vOutro", kNFe, "<vOutro>0.00</vOutro>", "<vOutro>1.00</vOutro>", 604,
         "Rejeição: Total do vOutro difere do somatório dos itens"},
        {"vFCP", kNFe, "<vFCP>0.00</vFCP>", "<vFCP>1.00</vFCP>", 861,
         "Rejeição: Total do FCP difere do somatório dos itens"},
        {"vFCPST em dobro", kNFe, "<vFCPST>0.90</vFCPST><vFCPSTRet>", "<vFCPST>1.80</vFCPST><vFCPSTRet>", 862,
         "Rejeição: Total do FCP ST difere do somatório dos itens"},
        {"vFCPSTRet", kNFe, "<vFCPSTRet>0.00</vFCPSTRet>", "<vFCPSTRet>1.00</vFCPSTRet>", 859,
         "Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos "
         "itens"},
        {"vIPIDevol", kNFe, "<vIPIDevol>0.00</vIPIDevol>", "<vIPIDevol>1.00</vIPIDevol>", 863,
         "Rejeição: Total do IPI devolvido difere do somatório dos itens"},
        {"vNF um centavo abaixo", kNFe, "<vNF>40.97</vNF>", "<vNF>40.96</vNF>", 610,
         "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."},
        {"vTotTrib", kNFe, "<vTotTrib>3.00</vTotTrib></ICMSTot>", "<vTotTrib>0.00</vTotTrib></ICMSTot>", 685,
         "Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens"},
        {"NF-e paga acima do total sem troco", kNFe, "<vPag>40.97</vPag>", "<vPag>41.00</vPag>", 866,
         "Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da "
         "nota"},
        {"NF-e com troco que não fecha", kNFe, "<vPag>40.97</vPag></detPag>",
         "<vPag>40.97</vPag></detPag><vTroco>1.00</vTroco>", 869, "Rejeição: Valor do troco incorreto"},
        {"NFC-e com duplicata", kNFCe, "<pag>",
         "<cobr><dup><nDup>001</nDup><dVenc>2025-04-05</dVenc><vDup>9.98</vDup></dup></cobr><pag>", 760,
         "Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)"},
        {"NFC-e com fatura", kNFCe, "<pag>",
         "<cobr><fat><nFat>101</nFat><vOrig>9.98</vOrig></fat></cobr><pag>", 760,
         "Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)"},
        {"NFC-e com sem pagamento ao lado do dinheiro", kNFCe, "<vTroco>",
         "<detPag><tPag>90</tPag><vPag>0.00</vPag></detPag><vTroco>", 899,
         "Rejeição: Informado incorretamente o campo meio de pagamento"},
        {"NFC-e paga abaixo do total", kNFCe, "<vPag>20.00</vPag></detPag><vTroco>10.02</vTroco>",
         "<vPag>5.00</vPag></detPag>", 865, "Rejeição: Total dos pagamentos menor que o total da nota"},
        {"NFC-e com troco errado", kNFCe, "<vTroco>10.02</vTroco>", "<vTroco>10.00</vTroco>", 869,
         "Rejeição: Valor do troco incorreto"},
        {"NFC-e sem o troco", kNFCe, "<vTroco>10.02</vTroco>", "", 866,
         "Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da "
         "nota"},
    };
    for (const Caso &c : casos) {
        // The rows share the assertions below, so the trace is what tells which row failed.
        SCOPED_TRACE(c.nome);
        const auto r = RegrasDeValoresNFe(documento(c));
        // EXPECT and not ASSERT, so that one wrong row does not hide the results of those after
        // it.
        EXPECT_EQ(r.cStat, c.cStat) << qPrintable(r.xMotivo);
        // The expected texts hold accented letters as UTF-8, hence fromUtf8. For the sound rows
        // this is an empty string, which QString compares as equal to a null one.
        EXPECT_EQ(r.xMotivo, QString::fromUtf8(c.motivo));
    }
}

// The relieved ICMS may be taken off vNF or not, as the item says; any other difference is refused. A
// document with an imported item is not checked by 610.
TEST(RegrasDeValoresDaSefaz, TotalDaNotaComOuSemODesoneradoEImportacao)
{
    // The cash document is the base because its sums are short: one item, vNF 9.98, 20.00 paid.
    QByteArray xml(kNFCe);
    // The relief goes into the item and, on the next line, into the totals with the same 0.50; in
    // one place alone it would break the sum rule 795 before vNF was the question.
    xml.replace("<vICMS>1.80</vICMS></ICMS00>", "<vICMS>1.80</vICMS><vICMSDeson>0.50</vICMSDeson></ICMS00>");
    xml.replace("<vICMSDeson>0.00</vICMSDeson>", "<vICMSDeson>0.50</vICMSDeson>");
    // Here vNF is still 9.98, the relief not taken off, and the change of 10.02 still fits.
    EXPECT_EQ(RegrasDeValoresNFe(xml).cStat, 0);
    // A copy, so that `xml` keeps vNF at 9.98 for the wrong variant built from it further down.
    QByteArray deduzido = xml;
    // The relief taken off: 9.98 - 0.50 = 9.48, and the change grows to 20.00 - 9.48 = 10.52.
    deduzido.replace("<vNF>9.98</vNF>", "<vNF>9.48</vNF>");
    deduzido.replace("<vTroco>10.02</vTroco>", "<vTroco>10.52</vTroco>");
    EXPECT_EQ(RegrasDeValoresNFe(deduzido).cStat, 0);
    QByteArray errado = xml;
    // 9.50 is neither 9.98 nor 9.48. The change is set to 20.00 - 9.50 = 10.50, so the payment
    // agrees with the wrong total and 610 is the only rule broken.
    errado.replace("<vNF>9.98</vNF>", "<vNF>9.50</vNF>");
    errado.replace("<vTroco>10.02</vTroco>", "<vTroco>10.50</vTroco>");
    EXPECT_EQ(RegrasDeValoresNFe(errado).cStat, 610);
    QByteArray importado(kNFe);
    // 40.00 is 0.97 short of the sum and would draw 610 on a domestic document. The payment is
    // lowered to match, so that no payment rule answers in its place.
    importado.replace("<vNF>40.97</vNF>", "<vNF>40.00</vNF>");
    importado.replace("<vPag>40.97</vPag>", "<vPag>40.00</vPag>");
    // Both items have CFOP 5102, so the quantity is part of the pattern and item 1 alone becomes
    // 3102: one imported item is enough to exempt the whole document.
    importado.replace("<CFOP>5102</CFOP><qCom>3.0000", "<CFOP>3102</CFOP><qCom>3.0000");
    EXPECT_EQ(RegrasDeValoresNFe(importado).cStat, 0);
}

// The authorisation service answers a batch whose document breaks a rule with the rule's protocol, and
// authorises the sound one.
TEST(RegrasDeValoresDaSefaz, AutorizacaoResponde531ComOTextoDaSefaz)
{
    // One authority receives both batches, so the second is judged by an instance that has already
    // refused a document.
    tavil::test::SefazAuthority sefaz;
    // Signed as a store signs it: the authority checks every document's signature first.
    const auto envia = [&](const QByteArray &nfe) {
        // Signing comes last, on the text as it will be sent: an amount edited after it would no
        // longer match the signature.
        return tavil::test::EnviaLoteSefaz(sefaz, tavil::test::AssinadoParaSefaz(nfe));
    };
    QByteArray errado(kNFe);
    errado.replace("<vBC>36.27</vBC>", "<vBC>0.00</vBC>");
    const QString recusa = envia(errado);
    // The code and its text are matched as one piece, so a 531 with another reason, or the reason
    // under another code, does not pass.
    EXPECT_TRUE(
        recusa.contains(QStringLiteral("<cStat>531</cStat><xMotivo>Rejeição: Total da BC ICMS difere do "
                                       "somatório dos itens</xMotivo>")))
        << qPrintable(recusa);
    // A refused document must not be given a protocol number.
    EXPECT_FALSE(recusa.contains(QStringLiteral("<nProt>")));
    // This is the unaltered base, with the same Id as the refused document, so the test also
    // requires that a refusal does not stop that Id from being authorised later.
    const QString aceita = envia(QByteArray(kNFe));
    EXPECT_TRUE(aceita.contains(QStringLiteral("<cStat>100</cStat>"))) << qPrintable(aceita);
}

} // namespace
