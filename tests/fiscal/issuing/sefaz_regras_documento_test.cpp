// The tax-authority stand-in refuses what the authority refuses beyond the arithmetic of a plain sale: the
// interstate sharing of an item and its totals, references and purpose of complements and returns, the
// NF-e's billing group, the destination, a medicine's batches, the NFC-e's items and transport, the payments
// of an NF-e, and a document of either model changed after it was signed. Each rule drawn by a document that
// breaks it, with the authority's code and text; the sound documents authorised.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sefaz_lote_teste.h"
#include "standins/sefaz_autorizacao.h"
#include "standins/sefaz_regras_documento.h"
#include "standins/sefaz_regras_valores.h"

namespace {

using tavil::test::AssinadoParaSefaz;
using tavil::test::EnviaLoteSefaz;
using tavil::test::RegrasDeValoresNFe;
using tavil::test::RegrasDoDocumentoNFe;
using tavil::test::SefazRecusa;

// A sale within the state paid by bank slip in two parcels.
const char *const kNFe =
    R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe35250311222333000181550010000002011000002014" versao="4.00"><ide><mod>55</mod><dhEmi>2025-03-10T10:00:00-03:00</dhEmi><idDest>1</idDest><finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres></ide><emit><CNPJ>11222333000181</CNPJ><enderEmit><UF>SP</UF></enderEmit></emit><dest><CNPJ>99888777000166</CNPJ><enderDest><UF>SP</UF></enderDest></dest><det nItem="1"><prod><NCM>94013000</NCM><CFOP>5102</CFOP><qCom>2.0000</qCom><vUnCom>50.0000000000</vUnCom><vProd>100.00</vProd><qTrib>2.0000</qTrib><vUnTrib>50.0000000000</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS><vICMS>18.00</vICMS></ICMS00></ICMS></imposto></det><total><ICMSTot><vBC>100.00</vBC><vICMS>18.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>100.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>100.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp><cobr><fat><nFat>201</nFat><vOrig>100.00</vOrig><vDesc>0.00</vDesc><vLiq>100.00</vLiq></fat><dup><nDup>001</nDup><dVenc>2025-04-10</dVenc><vDup>50.00</vDup></dup><dup><nDup>002</nDup><dVenc>2025-05-10</dVenc><vDup>50.00</vDup></dup></cobr><pag><detPag><tPag>15</tPag><vPag>100.00</vPag></detPag></pag></infNFe></NFe>)";

// A sale from SP to a consumer in MG who is not a taxpayer: 12% interstate, 18% internal at the
// destination, 2% to its poverty fund, the whole difference to the destination.
const char *const kDifal =
    R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe35250311222333000181550010000002021000002020" versao="4.00"><ide><mod>55</mod><dhEmi>2025-03-10T10:00:00-03:00</dhEmi><idDest>2</idDest><finNFe>1</finNFe><indFinal>1</indFinal><indPres>2</indPres></ide><emit><CNPJ>11222333000181</CNPJ><enderEmit><UF>SP</UF></enderEmit></emit><dest><CPF>12345678909</CPF><enderDest><UF>MG</UF></enderDest><indIEDest>9</indIEDest></dest><det nItem="1"><prod><NCM>94013000</NCM><CFOP>6108</CFOP><qCom>1.0000</qCom><vUnCom>100.0000000000</vUnCom><vProd>100.00</vProd><qTrib>1.0000</qTrib><vUnTrib>100.0000000000</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.0000</pICMS><vICMS>12.00</vICMS></ICMS00></ICMS><ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>100.00</vBCFCPUFDest><pFCPUFDest>2.0000</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter><pICMSInterPart>100.0000</pICMSInterPart><vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest></imposto></det><total><ICMSTot><vBC>100.00</vBC><vICMS>12.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>100.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>100.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp><pag><detPag><tPag>17</tPag><vPag>100.00</vPag></detPag></pag></infNFe></NFe>)";

// An NFC-e at the counter paid in cash with change.
const char *const kNFCe =
    R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe35250311222333000181650010000002031000002036" versao="4.00"><ide><mod>65</mod><dhEmi>2025-03-10T10:00:00-03:00</dhEmi><idDest>1</idDest><finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres></ide><emit><CNPJ>11222333000181</CNPJ><enderEmit><UF>SP</UF></enderEmit></emit><det nItem="1"><prod><NCM>22021000</NCM><CFOP>5102</CFOP><qCom>2.0000</qCom><vUnCom>4.9900000000</vUnCom><vProd>9.98</vProd><qTrib>2.0000</qTrib><vUnTrib>4.9900000000</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>9.98</vBC><pICMS>18.0000</pICMS><vICMS>1.80</vICMS></ICMS00></ICMS></imposto></det><total><ICMSTot><vBC>9.98</vBC><vICMS>1.80</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>9.98</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>9.98</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01</tPag><vPag>20.00</vPag></detPag><vTroco>10.02</vTroco></pag></infNFe></NFe>)";

// The tax group of kNFCe's item, letter for letter, so that the two CSOSN rows can swap it whole.
// Its amounts follow from the item: 2 x 4.99 = 9.98, and 18% of that is 1.7964, rounded to 1.80.
// If the item of kNFCe changes, this text must change with it.
const char *const kICMS00NFCe = "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>9.98</"
                                "vBC><pICMS>18.0000</pICMS><vICMS>1.80</vICMS>"
                                "</ICMS00>";
// The % is the place of the purpose digit, which comFinalidade fills in. The referenced key starts
// with state 35 (SP) and holds the CNPJ 11222333000181, the same state and issuer as kNFe, so a
// complement that uses it passes the checks for another issuer (269) and another state (678). The
// rows for those two rules write their own reference.
const char *const kReferencia =
    "<finNFe>%</finNFe><NFref><refNFe>35250211222333000181550010000001001000001003</refNFe></NFref>";

// A medicine's group on an item, after its total indicator.
const char *const kMedicamento =
    "<indTot>1</indTot><med><cProdANVISA>1234567890123</cProdANVISA><vPMC>60.00</vPMC></med>";

using Trocas = std::vector<std::pair<QByteArray, QByteArray>>;

// One row of the table: a sound document, the edits made to it, and what the rules must answer.
// Rows that must pass count as much as the refusals, because they show where a rule stops: a first
// parcel due on 2025-03-10, the day of issue, passes, while one due on 2025-03-09 is refused with
// 894.
struct Caso
{
    const char *nome;
    // Points at one of the constant texts above, which many rows share, so documento edits a copy.
    const char *base;
    // Each pair holds the text to find and the text put in its place. Every occurrence is
    // replaced, so the amount of neighbouring text quoted decides what a pair touches. The
    // vICMSUFDest element of 6.00 alone changes the item and the total together; quoted on to the
    // opening of vFCP it changes the total only, since in the item the end of the ICMSUFDest group
    // follows instead.
    Trocas trocas; // texts replaced, in order
    // Zero when the document must pass, otherwise the first broken rule, for a row may break
    // others as well. A discount of 150.00 on 100.00 also leaves a wrong net value, yet 895 is
    // expected and not 896. The export to a taxpayer keeps CFOP 5102 and still expects 790, not
    // 733. The accepted export has indIEDest 9 with indFinal 0, so 696 must not reach exports.
    int cStat;
    // The whole text, compared exactly, with the item number at its end where the rule speaks of
    // an item.
    const char *motivo;
};

// Works on plain text and not on an XML tree, so the spelling, the element order and the decimals
// of a searched text must be those of the base. Nothing checks that the result is still well
// formed: a pair that changes an opening tag needs another for the closing one, as the rows that
// turn ICMS00 into ICMS51 or ICMS10 do.
QByteArray documento(const Caso &c)
{
    QByteArray xml(c.base);
    for (const auto &[de, para] : c.trocas) {
        // Without this check, a row whose searched text is no longer in its base would test the
        // unedited document, and a row expecting 0 could pass without having tested its edit. The
        // search runs on the text as the earlier pairs left it. The failure does not stop the row,
        // so its final result is reported too.
        EXPECT_TRUE(xml.contains(de)) << c.nome << ": " << de.constData();
        xml.replace(de, para);
    }
    return xml;
}

// The rules in the order the authorisation applies them: the arithmetic first, then what the document
// declares.
SefazRecusa regras(const QByteArray &xml)
{
    // Since the arithmetic answers first, a row aimed at a later rule has to keep its sums right.
    // The CSOSN rows show it: they take the base of 9.98 and the tax of 1.80 out of the item, and
    // so a second pair sets both totals to 0.00.
    const SefazRecusa r = RegrasDeValoresNFe(xml);
    // The order inside the document rules counts too. The interstate sale without the buyer's CNPJ
    // also goes to the issuer's own state and keeps CFOP 5102, so it breaks 721, 772 and 733 at
    // once, and 721 is expected. With the CNPJ in place, the same sale expects 772 ahead of 733.
    // Moving a rule can therefore change the answer of rows that were written for another one.
    return r.cStat != 0 ? r : RegrasDoDocumentoNFe(xml);
}

// Takes the purpose as a character, '2' for a complement or '4' for a return, and gives the
// purpose with a reference behind it. With '1' the purpose stays normal and only the reference is
// new, which is what the row for 708 needs. With '4' on kNFCe the document also has a reference, a
// sale's CFOP and a cash payment, and 715 must still be the answer.
QByteArray comFinalidade(char finalidade)
{
    // The two-argument QByteArray is a string of one character, so '4' gives a finNFe of 4.
    return QByteArray(kReferencia).replace('%', QByteArray(1, finalidade));
}

// Found in all three base documents. Replacing it with the result of comFinalidade puts purpose
// and reference in its place, so the document still has one finNFe.
const QByteArray kFinNormal = "<finNFe>1</finNFe>";
// A return must carry this payment: with a reference and CFOP 5202 but the bank slip left in, it
// is refused with 871. A plain sale may carry it as well. Its 0.00 lies below the total of 100.00,
// yet the row expects no refusal, while a bank slip of 90.00 is refused with 865.
const QByteArray kSemPagamento = "<detPag><tPag>90</tPag><vPag>0.00</vPag></detPag>";
// Written exactly as in kNFe. The other two bases pay by other means (17 and 01), so a pair that
// searches for this text fits only rows built on kNFe.
const QByteArray kPagamentoNFe = "<detPag><tPag>15</tPag><vPag>100.00</vPag></detPag>";

// The rows on the interstate rate change the rate and the amount together, so that only the rate
// is in question. The destination's share is the base times the difference of the two rates:
// 100.00 x (18% - 12%) = 6.00 in kDifal, 11.00 at 7% and 14.00 at 4%. The 7% is refused with 698
// from SP to MG and passes from SP to BA; the 4% is refused for goods of origin 0 and passes for
// origin 1. With a delivery address in BA, that state decides, even if the buyer is in SP.
TEST(RegrasDoDocumentoDaSefaz, CadaRegraRecusaODocumentoQueAQuebra)
{
    // The medicine rows add tpNF 1, which kNFe lacks. The row with a batch needs the batch between
    // the total indicator and the medicine's group, so it writes the indicator itself and takes
    // kMedicamento from position 18, the length of the indicator element (8 + 1 + 9 characters). A
    // change to the start of kMedicamento must change that number too. The batch holds 2.000, the
    // quantity sold. Sold with indPres 2, the same medicine passes without a batch.
    const Caso casos[] = {
        {"NF-e correta", kNFe, {}, 0, ""},
        {"NF-e com DIFAL correta", kDifal, {}, 0, ""},
        {"NFC-e correta", kNFCe, {}, 0, ""},
        // the interstate sharing of the item and its totals
        {"FCP da UF de destino do item",
         kDifal,
         {{"<pICMSInterPart>100.0000</pICMSInterPart><vFCPUFDest>2.00",
           "<pICMSInterPart>100.0000</pICMSInterPart><vFCPUFDest>2.50"},
          {"<vICMSDeson>0.00</vICMSDeson><vFCPUFDest>2.00", "<vICMSDeson>0.00</vICMSDeson><vFCPUFDest>2.50"}},
         793,
         "Rejeição: Valor do ICMS relativo ao Fundo de Combate à Pobreza na UF de destino difere do "
         "calculado "
         "[nItem: 1]"},
        {"ICMS da UF de destino do item",
         kDifal,
         {{"<vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>",
           "<vICMSUFDest>6.50</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>"},
          {"<vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet><vFCP>",
           "<vICMSUFDest>6.50</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet><vFCP>"}},
         815,
         "Rejeição: Valor do ICMS Interestadual para a UF de destino difere do calculado [nItem: 1]"},
        {"total do FCP da UF de destino",
         kDifal,
         {{"<vICMSDeson>0.00</vICMSDeson><vFCPUFDest>2.00", "<vICMSDeson>0.00</vICMSDeson><vFCPUFDest>2.10"}},
         798,
         "Rejeição: Valor total do ICMS relativo Fundo de Combate à Pobreza (FCP) da UF de destino difere do "
         "somatório do valor dos itens"},
        {"total do ICMS da UF de destino",
         kDifal,
         {{"<vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet><vFCP>",
           "<vICMSUFDest>6.10</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet><vFCP>"}},
         799,
         "Rejeição: Valor total do ICMS Interestadual da UF de destino difere do somatório dos itens"},
        {"total do ICMS da UF do remetente",
         kDifal,
         {{"<vICMSUFRemet>0.00</vICMSUFRemet><vFCP>", "<vICMSUFRemet>1.00</vICMSUFRemet><vFCP>"}},
         800,
         "Rejeição: Valor total do ICMS Interestadual da UF do remetente difere do somatório dos itens"},
        // the destination state's group: present exactly on the goods of an interstate sale to a consumer
        // who is not a contributor, with the interstate rate of the two states
        {"venda a não contribuinte de outra UF sem o grupo da UF de destino",
         kDifal,
         {{"<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>100.00</vBCFCPUFDest><pFCPUFDest>2.0000"
           "</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter><pICMSInterPart>"
           "100.0000</pICMSInterPart><vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest>"
           "<vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>",
           ""},
          {"<vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</"
           "vICMSUFRemet><vFCP>",
           "<vFCP>"}},
         694,
         "Rejeição: Não informado o grupo de ICMS para a UF de destino [nItem: 1]"},
        {"venda a contribuinte de outra UF sem o grupo da UF de destino",
         kDifal,
         {{"<indIEDest>9</indIEDest>", "<indIEDest>1</indIEDest><IE>0010000001</IE>"},
          {"<indFinal>1</indFinal>", "<indFinal>0</indFinal>"},
          {"<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>100.00</vBCFCPUFDest><pFCPUFDest>2.0000"
           "</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter><pICMSInterPart>"
           "100.0000</pICMSInterPart><vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest>"
           "<vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>",
           ""},
          {"<vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</"
           "vICMSUFRemet><vFCP>",
           "<vFCP>"}},
         0,
         ""},
        {"venda a contribuinte de outra UF com o grupo da UF de destino",
         kDifal,
         {{"<indIEDest>9</indIEDest>", "<indIEDest>1</indIEDest><IE>0010000001</IE>"},
          {"<indFinal>1</indFinal>", "<indFinal>0</indFinal>"}},
         695,
         "Rejeição: Informado indevidamente o grupo de ICMS para a UF de destino [nItem: 1]"},
        {"alíquota interestadual de outro par de UF",
         kDifal,
         {{"<pICMSInter>12.00</pICMSInter>", "<pICMSInter>7.00</pICMSInter>"},
          {"<vICMSUFDest>6.00</vICMSUFDest>", "<vICMSUFDest>11.00</vICMSUFDest>"}},
         698,
         "Rejeição: Aliquota interestadual do ICMS incompatível com as UF envolvidas na operação [nItem: 1]"},
        {"alíquota de 4% de mercadoria nacional",
         kDifal,
         {{"<pICMSInter>12.00</pICMSInter>", "<pICMSInter>4.00</pICMSInter>"},
          {"<vICMSUFDest>6.00</vICMSUFDest>", "<vICMSUFDest>14.00</vICMSUFDest>"}},
         698,
         "Rejeição: Aliquota interestadual do ICMS incompatível com as UF envolvidas na operação [nItem: 1]"},
        {"alíquota de 4% de mercadoria importada",
         kDifal,
         {{"<pICMSInter>12.00</pICMSInter>", "<pICMSInter>4.00</pICMSInter>"},
          {"<vICMSUFDest>6.00</vICMSUFDest>", "<vICMSUFDest>14.00</vICMSUFDest>"},
          {"<orig>0</orig>", "<orig>1</orig>"}},
         0,
         ""},
        {"alíquota de 7% do Sudeste para o Nordeste",
         kDifal,
         {{"<pICMSInter>12.00</pICMSInter>", "<pICMSInter>7.00</pICMSInter>"},
          {"<vICMSUFDest>6.00</vICMSUFDest>", "<vICMSUFDest>11.00</vICMSUFDest>"},
          {"<enderDest><UF>MG</UF>", "<enderDest><UF>BA</UF>"}},
         0,
         ""},
        {"alíquota de 7% do Espírito Santo para o Nordeste",
         kDifal,
         {{"<pICMSInter>12.00</pICMSInter>", "<pICMSInter>7.00</pICMSInter>"},
          {"<vICMSUFDest>6.00</vICMSUFDest>", "<vICMSUFDest>11.00</vICMSUFDest>"},
          {"<enderDest><UF>MG</UF>", "<enderDest><UF>BA</UF>"},
          {"<enderEmit><UF>SP</UF>", "<enderEmit><UF>ES</UF>"}},
         698,
         "Rejeição: Aliquota interestadual do ICMS incompatível com as UF envolvidas na operação [nItem: 1]"},
        {"alíquota da UF de entrega quando o destinatário está na UF do emitente",
         kDifal,
         {{"<pICMSInter>12.00</pICMSInter>", "<pICMSInter>7.00</pICMSInter>"},
          {"<vICMSUFDest>6.00</vICMSUFDest>", "<vICMSUFDest>11.00</vICMSUFDest>"},
          {"<enderDest><UF>MG</UF></enderDest><indIEDest>9</indIEDest></dest>",
           "<enderDest><UF>SP</UF></enderDest><indIEDest>9</indIEDest></dest><entrega><UF>BA</UF></"
           "entrega>"}},
         0,
         ""},
        // references and purpose
        {"complemento sem referência",
         kNFe,
         {{kFinNormal, "<finNFe>2</finNFe>"}},
         254,
         "Rejeição: NF-e complementar não possui NF referenciada"},
        {"complemento com referência", kNFe, {{kFinNormal, comFinalidade('2')}}, 0, ""},
        {"devolução sem referência",
         kNFe,
         {{kFinNormal, "<finNFe>4</finNFe>"},
          {"<CFOP>5102</CFOP>", "<CFOP>5202</CFOP>"},
          {kPagamentoNFe, kSemPagamento}},
         321,
         "Rejeição: NF-e devolução não possui NF referenciada"},
        {"devolução com referência",
         kNFe,
         {{kFinNormal, comFinalidade('4')},
          {"<CFOP>5102</CFOP>", "<CFOP>5202</CFOP>"},
          {kPagamentoNFe, kSemPagamento}},
         0,
         ""},
        {"devolução com pagamento",
         kNFe,
         {{kFinNormal, comFinalidade('4')}, {"<CFOP>5102</CFOP>", "<CFOP>5202</CFOP>"}},
         871,
         "Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento"},
        {"devolução com CFOP de venda",
         kNFe,
         {{kFinNormal, comFinalidade('4')}, {kPagamentoNFe, kSemPagamento}},
         327,
         "Rejeição: CFOP inválido para NF-e com finalidade de devolução"},
        {"venda com CFOP de devolução",
         kNFe,
         {{"<CFOP>5102</CFOP>", "<CFOP>5202</CFOP>"}},
         328,
         "Rejeição: CFOP de devolução informado para NF-e que não tem finalidade de devolução"},
        // the billing group
        {"fatura com desconto maior que o valor",
         kNFe,
         {{"<vDesc>0.00</vDesc><vLiq>100.00</vLiq>", "<vDesc>150.00</vDesc><vLiq>100.00</vLiq>"}},
         895,
         "Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura"},
        {"fatura de líquido errado",
         kNFe,
         {{"<vLiq>100.00</vLiq>", "<vLiq>90.00</vLiq>"}},
         896,
         "Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto"},
        {"parcela sem número",
         kNFe,
         {{"<nDup>001</nDup>", "<nDup></nDup>"}},
         857,
         "Rejeição: Número da parcela inválido ou não informado"},
        {"parcelas fora de ordem",
         kNFe,
         {{"<nDup>001</nDup>", "<nDup>002</nDup>"}},
         857,
         "Rejeição: Número da parcela inválido ou não informado"},
        {"parcela vencida antes da emissão",
         kNFe,
         {{"<dVenc>2025-04-10</dVenc>", "<dVenc>2025-03-09</dVenc>"}},
         894,
         "Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão"},
        {"parcela vencendo no dia da emissão",
         kNFe,
         {{"<dVenc>2025-04-10</dVenc>", "<dVenc>2025-03-10</dVenc>"}},
         0,
         ""},
        {"segunda parcela antes da primeira",
         kNFe,
         {{"<dVenc>2025-05-10</dVenc>", "<dVenc>2025-04-09</dVenc>"}},
         867,
         "Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela "
         "anterior"},
        {"parcelas abaixo do líquido",
         kNFe,
         {{"<dVenc>2025-05-10</dVenc><vDup>50.00</vDup>", "<dVenc>2025-05-10</dVenc><vDup>40.00</vDup>"}},
         872,
         "Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura"},
        // destination
        {"interestadual para a UF do emitente",
         kNFe,
         {{"<idDest>1</idDest>", "<idDest>2</idDest>"}},
         772,
         "Rejeição: Operação Interestadual e UF de destino igual à UF do emitente"},
        {"NFC-e interestadual",
         kNFCe,
         {{"<idDest>1</idDest>", "<idDest>2</idDest>"}},
         707,
         "Rejeição: NFC-e para operação interestadual ou com o exterior"},
        {"interestadual sem o documento do destinatário",
         kNFe,
         {{"<idDest>1</idDest>", "<idDest>2</idDest>"}, {"<CNPJ>99888777000166</CNPJ>", ""}},
         721,
         "Rejeição: Operação interestadual deve informar CNPJ ou CPF"},
        {"exportação para destinatário no Brasil",
         kNFe,
         {{"<idDest>1</idDest>", "<idDest>3</idDest>"}},
         727,
         "Rejeição: Operação com Exterior e UF diferente de EX"},
        {"exportação para contribuinte",
         kNFe,
         {{"<idDest>1</idDest>", "<idDest>3</idDest>"},
          {"<enderDest><UF>SP</UF></enderDest>",
           "<enderDest><UF>EX</UF></enderDest><indIEDest>1</indIEDest>"}},
         790,
         "Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS"},
        {"exportação para não contribuinte",
         kNFe,
         {{"<idDest>1</idDest>", "<idDest>3</idDest>"},
          {"<enderDest><UF>SP</UF></enderDest>",
           "<enderDest><UF>EX</UF></enderDest><indIEDest>9</indIEDest>"},
          {"<CFOP>5102</CFOP>", "<CFOP>7102</CFOP>"}},
         0,
         ""},
        // the CFOP's first digit against the destination
        {"CFOP interno em operação interestadual",
         kDifal,
         {{"<CFOP>6108</CFOP>", "<CFOP>5108</CFOP>"}},
         733,
         "Rejeição: CFOP de operação interna e idDest <> 1 [nItem: 1]"},
        {"CFOP interno em exportação",
         kNFe,
         {{"<idDest>1</idDest>", "<idDest>3</idDest>"},
          {"<enderDest><UF>SP</UF></enderDest>",
           "<enderDest><UF>EX</UF></enderDest><indIEDest>9</indIEDest>"}},
         733,
         "Rejeição: CFOP de operação interna e idDest <> 1 [nItem: 1]"},
        {"CFOP interestadual em operação interna",
         kNFe,
         {{"<CFOP>5102</CFOP>", "<CFOP>6102</CFOP>"}},
         732,
         "Rejeição: CFOP de operação interestadual e idDest <> 2 [nItem: 1]"},
        {"interna para outra UF sem presença",
         kNFe,
         {{"<indPres>1</indPres>", "<indPres>2</indPres>"},
          {"<enderDest><UF>SP</UF>", "<enderDest><UF>MG</UF>"}},
         773,
         "Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial"},
        {"não contribuinte sem consumidor final",
         kNFe,
         {{"<enderDest><UF>SP</UF></enderDest>",
           "<enderDest><UF>SP</UF></enderDest><indIEDest>9</indIEDest>"}},
         696,
         "Rejeição: Operação com não contribuinte deve indicar operação com consumidor final"},
        {"presencial fora do estabelecimento sem referência",
         kNFe,
         {{"<indPres>1</indPres>", "<indPres>5</indPres>"}},
         864,
         "Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
         "referenciada"},
        // the references of a complement
        {"complemento com duas referências",
         kNFe,
         {{kFinNormal, comFinalidade('2') +
                           "<NFref><refNFe>35250211222333000181550010000001011000001018</refNFe></NFref>"}},
         255,
         "Rejeição: NF-e complementar possui mais de uma NF referenciada"},
        {"complemento de NF-e de outro emitente",
         kNFe,
         {{kFinNormal,
           "<finNFe>2</finNFe><NFref><refNFe>35250299888777000166550010000001001000001003</refNFe>"
           "</NFref>"}},
         269,
         "Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada"},
        {"complemento de nota de outra UF",
         kNFe,
         {{kFinNormal,
           "<finNFe>2</finNFe><NFref><refNF><cUF>31</cUF><AAMM>2502</AAMM><CNPJ>11222333000181</CNPJ>"
           "<mod>01</mod><serie>1</serie><nNF>100</nNF></refNF></NFref>"}},
         678,
         "Rejeição: NF referenciada com UF diferente da NF-e complementar"},
        // the NFC-e's purpose, consumer, presence and references, before the rules of a return
        {"NFC-e de devolução",
         kNFCe,
         {{"<finNFe>1</finNFe>", comFinalidade('4')}},
         715,
         "Rejeição: NFC-e com finalidade inválida"},
        {"NFC-e para quem não é consumidor final",
         kNFCe,
         {{"<indFinal>1</indFinal>", "<indFinal>0</indFinal>"}},
         716,
         "Rejeição: NFC-e em operação não destinada a consumidor final"},
        {"NFC-e não presencial",
         kNFCe,
         {{"<indPres>1</indPres>", "<indPres>2</indPres>"}},
         717,
         "Rejeição: NFC-e em operação não presencial"},
        {"NFC-e com referência",
         kNFCe,
         {{"<finNFe>1</finNFe>", comFinalidade('1')}},
         708,
         "Rejeição: NFC-e não pode referenciar documento fiscal"},
        // the NFC-e's items and transport
        {"NFC-e com CST 51",
         kNFCe,
         {{"<ICMS00><orig>0</orig><CST>00</CST>", "<ICMS51><orig>0</orig><CST>51</CST>"},
          {"</ICMS00>", "</ICMS51>"}},
         740,
         "Rejeição: NFC-e com CST 51-Diferimento [nItem: 1]"},
        {"NFC-e com partilha",
         kNFCe,
         {{"<ICMS00><orig>0</orig><CST>00</CST>", "<ICMSPart><orig>0</orig><CST>90</CST>"},
          {"</ICMS00>", "</ICMSPart>"}},
         741,
         "Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: 1]"},
        {"NFC-e com CST 10",
         kNFCe,
         {{"<ICMS00><orig>0</orig><CST>00</CST>", "<ICMS10><orig>0</orig><CST>10</CST>"},
          {"</ICMS00>", "</ICMS10>"}},
         766,
         "Rejeição: NFC-e Item com CST indevido [nItem: 1]"},
        {"NFC-e com CSOSN 101",
         kNFCe,
         {{kICMS00NFCe,
           "<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>1.2500</pCredSN><vCredICMSSN>0.12"
           "</vCredICMSSN></ICMSSN101>"},
          {"<vBC>9.98</vBC><vICMS>1.80</vICMS>", "<vBC>0.00</vBC><vICMS>0.00</vICMS>"}},
         383,
         "Rejeição: NFC-e Item com CSOSN indevido [nItem: 1]"},
        {"NFC-e com CSOSN 102",
         kNFCe,
         {{kICMS00NFCe, "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"},
          {"<vBC>9.98</vBC><vICMS>1.80</vICMS>", "<vBC>0.00</vBC><vICMS>0.00</vICMS>"}},
         0,
         ""},
        {"NFC-e com IPI",
         kNFCe,
         {{"</ICMS></imposto>", "</ICMS><IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI></imposto>"}},
         742,
         "Rejeição: NFC-e com grupo do IPI [nItem: 1]"},
        {"NFC-e com II",
         kNFCe,
         {{"</ICMS></imposto>",
           "</ICMS><II><vBC>0.00</vBC><vDespAdu>1.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF>"
           "</II></imposto>"}},
         743,
         "Rejeição: NFC-e com grupo do II [nItem: 1]"},
        {"NFC-e com frete",
         kNFCe,
         {{"<modFrete>9</modFrete>", "<modFrete>0</modFrete>"}},
         753,
         "Rejeição: NFC-e com Frete"},
        {"NFC-e com transportador",
         kNFCe,
         {{"<modFrete>9</modFrete>",
           "<modFrete>9</modFrete><transporta><xNome>Transportes Ltda</xNome></transporta>"}},
         754,
         "Rejeição: NFC-e com dados do Transportador"},
        {"NFC-e entregue em casa com frete e transportador",
         kNFCe,
         {{"<indPres>1</indPres>", "<indPres>4</indPres>"},
          {"<modFrete>9</modFrete>",
           "<modFrete>0</modFrete><transporta><xNome>Transportes Ltda</xNome></transporta>"}},
         0,
         ""},
        // a medicine and its batches
        {"NF-e de medicamento sem lotes",
         kNFe,
         {{"<idDest>1</idDest>", "<tpNF>1</tpNF><idDest>1</idDest>"}, {"<indTot>1</indTot>", kMedicamento}},
         873,
         "Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: 1]"},
        {"NF-e de medicamento com seu lote",
         kNFe,
         {{"<idDest>1</idDest>", "<tpNF>1</tpNF><idDest>1</idDest>"},
          {"<indTot>1</indTot>",
           QByteArray(
               "<indTot>1</indTot><rastro><nLote>L123</nLote><qLote>2.000</qLote><dFab>2025-01-10</dFab>"
               "<dVal>2026-01-10</dVal></rastro>") +
               QByteArray(kMedicamento).mid(18)}},
         0,
         ""},
        {"NF-e de medicamento sem lotes vendido pela internet",
         kNFe,
         {{"<idDest>1</idDest>", "<tpNF>1</tpNF><idDest>1</idDest>"},
          {"<indPres>1</indPres>", "<indPres>2</indPres>"},
          {"<indTot>1</indTot>", kMedicamento}},
         0,
         ""},
        // the payments of an NF-e
        {"NF-e paga abaixo do total",
         kNFe,
         {{"<vPag>100.00</vPag>", "<vPag>90.00</vPag>"}},
         865,
         "Rejeição: Total dos pagamentos menor que o total da nota"},
        {"NF-e sem pagamento", kNFe, {{kPagamentoNFe, kSemPagamento}}, 0, ""},
    };
    // Each row starts from a fresh copy of its base and nothing is carried to the next, so rows
    // may be added or moved freely.
    for (const Caso &c : casos) {
        // The checks below are the same lines for all rows; the trace adds the row's name to a
        // failure.
        SCOPED_TRACE(c.nome);
        // The rules get the bare XML here, with no signature, batch or authority object. The tests
        // further down send signed documents through the authority and so cover the way from a
        // rule to the answer.
        const SefazRecusa r = regras(documento(c));
        // A wrong code does not end the test: the text is still compared and the remaining rows
        // still run. The message prints the text received, which tells which rule answered
        // instead.
        EXPECT_EQ(r.cStat, c.cStat) << qPrintable(r.xMotivo);
        // The expected texts have accents and are stored as UTF-8 bytes, so they are decoded as
        // such before the comparison.
        EXPECT_EQ(r.xMotivo, QString::fromUtf8(c.motivo));
    }
}

// The authorisation answers each rule's code and text in the document's protocol.
TEST(RegrasDoDocumentoDaSefaz, AutorizacaoResponde772ComOTextoDaSefaz)
{
    // One authority serves both batches. The two documents have the same access key, so the test
    // also shows that a refused document does not block its corrected version.
    tavil::test::SefazAuthority sefaz;
    // The change is made before signing, so the signature fits the document and the answer comes
    // from the destination rule: idDest 2 declares an interstate sale, while issuer and buyer are
    // both in SP.
    const QString recusa = EnviaLoteSefaz(
        sefaz, AssinadoParaSefaz(QByteArray(kNFe).replace("<idDest>1</idDest>", "<idDest>2</idDest>")));
    // Code and text are searched as one piece, so they must stand next to each other in the
    // answer; the right code beside another text fails.
    EXPECT_TRUE(
        recusa.contains(QStringLiteral("<cStat>772</cStat><xMotivo>Rejeição: Operação Interestadual e UF "
                                       "de destino igual à UF do emitente</xMotivo>")))
        << qPrintable(recusa);
    // nProt is the number of the protocol that an authorised document receives, so a refusal must
    // come without it.
    EXPECT_FALSE(recusa.contains(QStringLiteral("<nProt>")));
    // The unedited base serves as the control: were it refused too, the 772 above would say little
    // about the rule.
    const QString aceita = EnviaLoteSefaz(sefaz, AssinadoParaSefaz(kNFe));
    EXPECT_TRUE(aceita.contains(QStringLiteral("<cStat>100</cStat>"))) << qPrintable(aceita);
}

// An NFC-e issued offline must say why the till went into contingency: without the justification it is
// refused with 557; with its entry time and justification it is authorised (late: 150).
TEST(RegrasDoDocumentoDaSefaz, NFCeOfflineSemJustificativaE557)
{
    tavil::test::SefazAuthority sefaz;
    // kNFCe has no tpEmis, so the element is added after the model. The value 9 declares the
    // offline contingency of an NFC-e. The replacement works on a copy, which leaves kNFCe as it
    // is for the other tests.
    const QByteArray offline = QByteArray(kNFCe).replace("<mod>65</mod>", "<mod>65</mod><tpEmis>9</tpEmis>");
    const QString recusa = EnviaLoteSefaz(sefaz, AssinadoParaSefaz(offline));
    EXPECT_TRUE(
        recusa.contains(QStringLiteral("<cStat>557</cStat><xMotivo>Rejeição: A Justificativa de entrada "
                                       "em contingência deve ser informada</xMotivo>")))
        << qPrintable(recusa);
    EXPECT_FALSE(recusa.contains(QStringLiteral("<nProt>")));
    // Starts from the offline document, so tpEmis 9 stays and the two added elements are the only
    // difference from the refused one. The contingency begins at 09:50, ten minutes before the
    // issue time of 10:00.
    const QByteArray justificada = QByteArray(offline).replace(
        "<indPres>1</indPres>", "<indPres>1</indPres><dhCont>2025-03-10T09:50:00-03:00</dhCont><xJust>Sem "
                                "acesso ao servidor da Sefaz</xJust>");
    const QString aceita = EnviaLoteSefaz(sefaz, AssinadoParaSefaz(justificada));
    // Code 150 authorises as 100 does, but for a document sent after its time limit, so a search
    // for 100 would not do here.
    EXPECT_TRUE(aceita.contains(QStringLiteral("<cStat>150</cStat>"))) << qPrintable(aceita);
}

// An NF-e and an NFC-e changed after they were signed are refused with 297; the same documents as signed are
// authorised.
TEST(RegrasDoDocumentoDaSefaz, DocumentoAlteradoDepoisDeAssinadoE297NosDoisModelos)
{
    // One document of each model, 55 and 65; kDifal is also model 55 and would add nothing.
    for (const char *base : {kNFe, kNFCe}) {
        // Compares pointers, not texts, which works because the loop takes its values from these
        // same two constants.
        SCOPED_TRACE(base == kNFe ? "NF-e" : "NFC-e");
        // A new authority for each model, so the second turn cannot depend on what the first one
        // sent.
        tavil::test::SefazAuthority sefaz;
        const QByteArray certo = AssinadoParaSefaz(QByteArray(base));
        QByteArray alterado = certo;
        // Puts a zero before the unit price: 50.0000000000 becomes 050.0000000000, and
        // 4.9900000000 becomes 04.9900000000. The number stays the same and the sums still hold,
        // so the signed text is what differs and 297 is the answer to expect.
        alterado.replace("<vUnCom>", "<vUnCom>0");
        // Fatal, unlike the other checks: if the replacement found nothing, the document would
        // still be as signed and the refusal expected below would have no ground.
        ASSERT_NE(alterado, certo);
        const QString recusa = EnviaLoteSefaz(sefaz, alterado);
        EXPECT_TRUE(
            recusa.contains(QStringLiteral("<cStat>297</cStat><xMotivo>Rejeição: Assinatura difere do "
                                           "calculado</xMotivo>")))
            << qPrintable(recusa);
        EXPECT_FALSE(recusa.contains(QStringLiteral("<nProt>")));
        // The same signed bytes without the edit, sent to the same authority. Their acceptance
        // shows that the 297 came from the added zero and not from the certificate or the way of
        // signing.
        const QString aceita = EnviaLoteSefaz(sefaz, certo);
        EXPECT_TRUE(aceita.contains(QStringLiteral("<cStat>100</cStat>"))) << qPrintable(aceita);
    }
}

} // namespace
