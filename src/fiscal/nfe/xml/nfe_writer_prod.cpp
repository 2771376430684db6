// Items of the NF-e writer: the item frame, the product group and its specific groups.
#include "fiscal/nfe/xml/nfe_writer.h"

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

// Content text used when an NCM, NVE, UF, drawback, RE, access key or RECOPI check fails. The GTIN
// and ANVISA checks carry their own texts instead.
const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");
// Serves two purposes in GerarGrupoProd: it is the value put into a blank cEAN or cEANTrib, and it
// is the value that exempts those fields from the GTIN check. Both uses must keep the same
// spelling, or the default written here would itself be checked as a barcode.
const QString kSemGTIN = QStringLiteral("SEM GTIN");
// Label handed to alertaMaximo by the item count and by the lists below an item, so an excess of
// DI or med entries is reported under the same label as an excess of items.
const QString kNumeroItem = QStringLiteral("Numero do item");
// Replaces the description of item 1 in a test-environment NFC-e; see the condition in
// GerarGrupoProd.
const QString kHomologacaoProd =
    QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

// The error text of the GTIN check, empty when the code is valid.
QString erroGTIN(const QString &gtin)
{
    if (GTINValido(gtin))
        return {};
    return QStringLiteral("Código GTIN inválido");
}

} // namespace

// Writes the item list in document order. For an item, the product data come first, then the
// taxes, the returned-tax group, the additional information and the item observations. The NF-e
// layout fixes this sequence, so the calls cannot be reordered freely. The helpers receive the
// list position i and look the item up again in NFe.Det, so i must be a valid index and the list
// must not change while they run.
void TNFeW::GerarGrupoDet()
{
    for (int i = 0; i < NFe.Det.Count(); ++i) {
        TDetCollectionItem &det = NFe.Det.Items(i);
        // The attribute travels inside the group name, which is why the closing call further down
        // passes only "/det". The number comes from Prod.nItem and not from the loop index: a
        // first item whose nItem is 5 opens as det nItem="5".
        Gerador.wGrupo(QStringLiteral("det nItem=\"") + QString::number(det.Prod.nItem) + QLatin1Char('"'),
                       QStringLiteral("H01"));
        GerarGrupoProd(i);
        GerarGrupoImposto(i);
        // The returned-tax group depends on a positive returned percentage; with pDevol at 0
        // nothing is written between the taxes and infAdProd.
        if (det.pDevol > 0)
            GerarGrupoImpostoDevol(i);
        Gerador.gtNivel(QStringLiteral("H01"));
        wStr(QStringLiteral("V01"), QStringLiteral("infAdProd"), 1, 500, 0, det.infAdProd,
             QStringLiteral("Informações adicionais do Produto"));
        GerarGrupoObsItem(i);
        Gerador.wGrupo(QStringLiteral("/det"));
    }
    // The count is examined once, after the loop, so items past 990 have been written by then. The
    // other list writers in this part follow the same pattern with their own limits.
    alertaMaximo(NFe.Det.Count(), 990, QStringLiteral("H02"), QStringLiteral("nItem"), kNumeroItem);
}

// Writes the prod element of item i: identification, quantities and prices, the accessory amounts,
// then the import, export and product-specific groups. Version tests on FVersao decide which
// fields exist and which are required. The method also changes the model, because blank barcodes
// are filled in before writing.
void TNFeW::GerarGrupoProd(int i)
{
    // The reference is not const because the barcode defaults below are stored in the item itself.
    // Code that reads cEAN or cEANTrib after this method sees "SEM GTIN" and not the original
    // blank.
    TProd &p = NFe.Det.Items(i).Prod;
    // From layout 4.00 a product without a barcode has to say so explicitly. The two fields are
    // filled independently, so an item with a real cEAN and a blank cEANTrib keeps the first and
    // gets "SEM GTIN" in the second. Nothing is filled when documentoExistente() is true, which
    // leaves the values of such a document as they were.
    if (FVersao >= 4.00 && !documentoExistente()) {
        if (p.cEAN.trimmed().isEmpty())
            p.cEAN = kSemGTIN;
        if (p.cEANTrib.trimmed().isEmpty())
            p.cEANTrib = kSemGTIN;
    }
    Gerador.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
    wStr(QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1, p.cProd,
         QStringLiteral("Código do produto ou serviço"));
    wStr(QStringLiteral("I03"), QStringLiteral("cEAN"), 0, 14, 1, p.cEAN,
         QStringLiteral("Código de Barra do Item"));
    // An empty cEAN, possible here below 4.00 or when documentoExistente() is true, has no digits
    // to verify, and "SEM GTIN" is not a number, so both skip the check. For other values erroGTIN
    // supplies the message, which is empty for a valid code.
    if (!p.cEAN.isEmpty() && p.cEAN != kSemGTIN)
        alerta(QStringLiteral("I03"), QStringLiteral("cEAN"), QStringLiteral("Código de Barra do Item"),
               NoCodigoAnsi(erroGTIN(p.cEAN)));
    wStr(QStringLiteral("I03a"), QStringLiteral("cBarra"), 3, 30, 0, p.cBarra,
         QStringLiteral("Código de Barras próprio ou de terceiros"));
    // The replacement text applies only to the item numbered 1, in the test environment, for model
    // 65 (NFC-e). The test is on nItem, so the first item in the list does not qualify if it
    // carries another number. With items 1 and 2, item 2 keeps its own description.
    const bool homologacao = p.nItem == 1 && NFe.Ide.tpAmb == TfscTipoAmbiente::taHomologacao &&
                             NFe.Ide.modelo == 65 && !documentoExistente();
    // The replacement is chosen in the argument, so p.xProd in the model keeps the real
    // description, unlike the barcodes above.
    wStr(QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120, 1, homologacao ? kHomologacaoProd : p.xProd,
         QStringLiteral("Descrição do Produto ou Serviço"));
    // NCM became a required field with layout 2.00; for earlier versions it is passed as optional.
    wStr(QStringLiteral("I05"), QStringLiteral("NCM"), 2, 8, FVersao >= 2.00 ? 1 : 0, p.NCM,
         QStringLiteral("Código NCM"));
    // Only the digits are counted, and the count must be 2 or 8. "00" gives 2 and passes,
    // "84713012" gives 8 and passes, while "8471" gives 4 and raises the alert. An empty NCM gives
    // 0 and raises it too, whatever the version.
    const int tamNCM = int(SomenteDigitos(p.NCM).size());
    if (tamNCM != 2 && tamNCM != 8)
        alerta(QStringLiteral("I05"), QStringLiteral("NCM"), QStringLiteral("Código NCM"), kConteudoInvalido);
    GerarGrupoNVE(i);
    // Reduced to digits once, because the version branches below use the same value both for the
    // emptiness test and for the output.
    const QString cest = SomenteDigitos(p.CEST);
    const QString descCEST = QStringLiteral("Código Identificador da Substitução Tributária");
    // Before 4.00 CEST stands alone as an optional field under another field id. From 4.00 on it
    // leads a small block with the scale indicator and the manufacturer's CNPJ.
    if (FVersao < 4.00) {
        wStr(QStringLiteral("I05w"), QStringLiteral("CEST"), 7, 7, 0, cest, descCEST);
    } else {
        // indEscala and CNPJFab depend on CEST: without CEST digits neither is written, even if
        // they are filled in the model. Inside the block CEST can be passed as required, since it
        // is known not to be empty.
        if (!cest.isEmpty()) {
            wStr(QStringLiteral("I05c"), QStringLiteral("CEST"), 7, 7, 1, cest, descCEST);
            wStr(QStringLiteral("I05d"), QStringLiteral("indEscala"), 1, 1, 0, IndEscalaToStr(p.indEscala),
                 QStringLiteral("Indicador de Escala de Produção"));
            wStr(QStringLiteral("I05e"), QStringLiteral("CNPJFab"), 14, 14, 0, p.CNPJFab,
                 QStringLiteral("CNPJ do Fabricante da Mercadoria"));
        }
        // cBenef and the presumed credit that follows it do not depend on CEST, so they stay
        // outside the inner block. They remain bound to layout 4.00 or later.
        wStr(QStringLiteral("I05f"), QStringLiteral("cBenef"), 8, 10, 0, p.cBenef,
             QStringLiteral("Código de Benefício Fiscal na UF aplicado ao item"));
        GerarGrupoCredPresumido(i);
    }
    wStr(QStringLiteral("I06"), QStringLiteral("EXTIPI"), 2, 3, 0, p.EXTIPI, QStringLiteral("EX_TIPI"));
    // The CFOP is reduced to digits first, so a value typed as "5.102" becomes "5102" and meets
    // the fixed length of 4.
    Gerador.wCampoEsp(QStringLiteral("I08"), QStringLiteral("CFOP"), 4, 4, 1, SomenteDigitos(p.CFOP),
                      QStringLiteral("CFOP"));
    wStr(QStringLiteral("I09"), QStringLiteral("uCom"), 1, 6, 1, p.uCom, QStringLiteral("Unidade Comercial"));
    wDec(T::tcDe4, QStringLiteral("I10"), QStringLiteral("qCom"), 0, 15, 1, p.qCom,
         QStringLiteral("Quantidade Comercial"));
    // Unit prices take their number format from the member FFormatoValorUnitario, while quantities
    // use the fixed type tcDe4 and totals tcDe2. vUnTrib further down must use the same member, so
    // that both unit prices follow one setting.
    wDbl(FFormatoValorUnitario, QStringLiteral("I10a"), QStringLiteral("vUnCom"), 0, 21, 1, p.vUnCom,
         QStringLiteral("Valor Unitário de Comercialização"));
    wDec(T::tcDe2, QStringLiteral("I11"), QStringLiteral("vProd"), 0, 15, 1, p.vProd,
         QStringLiteral("Valor Total Bruto dos Produtos ou Serviços"));
    wStr(QStringLiteral("I12"), QStringLiteral("cEANTrib"), 0, 14, 1, p.cEANTrib,
         QStringLiteral("Código de Barra do Item Tributação"));
    // The taxable unit can carry a different barcode from the commercial one, so it is verified
    // separately under its own field id, with the same two exemptions.
    if (!p.cEANTrib.isEmpty() && p.cEANTrib != kSemGTIN)
        alerta(QStringLiteral("I12"), QStringLiteral("cEANTrib"),
               QStringLiteral("Código de Barra do Item Tributação"), NoCodigoAnsi(erroGTIN(p.cEANTrib)));
    wStr(QStringLiteral("I12a"), QStringLiteral("cBarraTrib"), 3, 30, 0, p.cBarraTrib,
         QStringLiteral("Código de Barras próprio ou de terceiros (Tributação)"));
    wStr(QStringLiteral("I13"), QStringLiteral("uTrib"), 1, 6, 1, p.uTrib,
         QStringLiteral("Unidade Tributável"));
    wDec(T::tcDe4, QStringLiteral("I14"), QStringLiteral("qTrib"), 0, 15, 1, p.qTrib,
         QStringLiteral("Quantidade Tributável"));
    wDbl(FFormatoValorUnitario, QStringLiteral("I14a"), QStringLiteral("vUnTrib"), 0, 21, 1, p.vUnTrib,
         QStringLiteral("Valor unitário de Tributação"));
    wDec(T::tcDe2, QStringLiteral("I15"), QStringLiteral("vFrete"), 0, 15, 0, p.vFrete,
         QStringLiteral("Valor Total do Frete"));
    wDec(T::tcDe2, QStringLiteral("I16"), QStringLiteral("vSeg"), 0, 15, 0, p.vSeg,
         QStringLiteral("Valor Total do Seguro"));
    wDec(T::tcDe2, QStringLiteral("I17"), QStringLiteral("vDesc"), 0, 15, 0, p.vDesc,
         QStringLiteral("Valor do desconto"));
    wDec(T::tcDe2, QStringLiteral("I17a"), QStringLiteral("vOutro"), 0, 15, 0, p.vOutro,
         QStringLiteral("Outras Despesas Acessórias"));
    if (FVersao >= 2.00)
        wStr(QStringLiteral("I17b"), QStringLiteral("indTot"), 1, 1, 1, IndicadorTotalToStr(p.IndTot),
             QStringLiteral("Indicador de soma no total da NFe"));
    GerarGrupoDI(i);
    GerarGrupoDetExport(i);
    wStr(QStringLiteral("I30"), QStringLiteral("xPed"), 1, 15, 0, p.xPed, QStringLiteral("Pedido"));
    // Separators are stripped before the length limit of 6 applies, so "12-3" is passed on as
    // "123".
    wStr(QStringLiteral("I31"), QStringLiteral("nItemPed"), 1, 6, 0, SomenteDigitos(p.nItemPed),
         QStringLiteral("Item do Pedido de Compra da DI – adição"));
    wStr(QStringLiteral("I70"), QStringLiteral("nFCI"), 36, 36, 0, p.nFCI,
         QStringLiteral("Número de Controle da FCI"));
    // Batch tracking exists as a group of prod only from 4.00 on. Below that, GerarGrupoMed writes
    // the batch data of medicines within med.
    if (FVersao >= 4.00)
        GerarGrupoRastro(i);
    // The four specific groups are called for each product and decide for themselves whether there
    // is anything to write: the vehicle by its chassis number, medicines and weapons by their
    // lists.
    GerarGrupoVeicProd(i);
    GerarGrupoMed(i);
    GerarGrupoArma(i);
    GerarGrupoComb(i);
    wStr(QStringLiteral("L109"), QStringLiteral("nRECOPI"), 20, 20, 0, p.nRECOPI,
         QStringLiteral("Número do RECOPI"));
    // RECOPI is optional, so only a filled number is verified; without the first test, products
    // that have none would go through the check as well.
    if (!p.nRECOPI.trimmed().isEmpty() && !NumeroRECOPIValido(p.nRECOPI))
        alerta(QStringLiteral("L109"), QStringLiteral("nRECOPI"), QStringLiteral("Número do RECOPI"),
               kConteudoInvalido);
    Gerador.wGrupo(QStringLiteral("/prod"));
}

// Writes one NVE element per entry directly under prod, with no enclosing group. An entry that
// fails NVEValido is reported but has already been written, so the alert does not stop the output.
void TNFeW::GerarGrupoNVE(int i)
{
    const TNVECollection &lista = NFe.Det.Items(i).Prod.NVE;
    const QString desc = QStringLiteral("Nomenclatura de Valor Aduaneiro e Estatística");
    for (const TNVECollectionItem &n : lista) {
        wStr(QStringLiteral("I05a"), QStringLiteral("NVE"), 6, 6, 0, n.NVE, desc);
        if (!NVEValido(n.NVE))
            alerta(QStringLiteral("I05a"), QStringLiteral("NVE"), desc, kConteudoInvalido);
    }
    alertaMaximo(lista.Count(), 8, QStringLiteral("I05a"), QStringLiteral("NVE"), kNumeroItem);
}

// Writes one gCred group per presumed credit: code, percentage and value, the three passed as
// required. It is called only from the 4.00 branch of GerarGrupoProd and makes no version test of
// its own, so a new caller would have to add one.
void TNFeW::GerarGrupoCredPresumido(int i)
{
    const TCredPresumidoCollection &lista = NFe.Det.Items(i).Prod.CredPresumido;
    for (const TCredPresumidoCollectionItem &c : lista) {
        Gerador.wGrupo(QStringLiteral("gCred"), QStringLiteral("I05g"));
        wStr(QStringLiteral("I05h"), QStringLiteral("cCredPresumido"), 8, 10, 1, c.cCredPresumido,
             QStringLiteral("Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item"));
        wPerc(QStringLiteral("I05i"), QStringLiteral("pCredPresumido"), 1, c.pCredPresumido,
              QStringLiteral("Percentual do Crédito Presumido"));
        wDec(T::tcDe2, QStringLiteral("I05j"), QStringLiteral("vCredPresumido"), 1, 15, 1, c.vCredPresumido,
             QStringLiteral("Valor do Crédito Presumido"));
        Gerador.wGrupo(QStringLiteral("/gCred"));
    }
    alertaMaximo(lista.Count(), 4, QStringLiteral("I05g"), QStringLiteral("gCred"), kNumeroItem);
}

// --- import declarations, export details, traceability ---------------------------------------------

void TNFeW::GerarGrupoDI(int i)
{
    const TDICollection &lista = NFe.Det.Items(i).Prod.DI;
    for (const TDICollectionItem &di : lista) {
        Gerador.wGrupo(QStringLiteral("DI"), QStringLiteral("I18"));
        wStr(QStringLiteral("I19"), QStringLiteral("nDI"), 1, 15, 1, di.nDi,
             QStringLiteral("Numero do Documento de Importação DI/DSI/DA"));
        wDat(T::tcDat, QStringLiteral("I20"), QStringLiteral("dDI"), 10, 10, 1, di.dDi,
             QStringLiteral("Data de registro da DI/DSI/DA"));
        wStr(QStringLiteral("I21"), QStringLiteral("xLocDesemb"), 1, 60, 1, di.xLocDesemb,
             QStringLiteral("Local de Desembaraço"));
        const QString descUF = QStringLiteral("Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        wStr(QStringLiteral("I22"), QStringLiteral("UFDesemb"), 2, 2, 1, di.UFDesemb, descUF);
        // The clearance state is a required field, so it is checked without a test for emptiness.
        // UFTerceiro below is optional and is checked only when filled.
        if (!UFValida(di.UFDesemb))
            alerta(QStringLiteral("I22"), QStringLiteral("UFDesemb"), descUF, kConteudoInvalido);
        wDat(T::tcDat, QStringLiteral("I23"), QStringLiteral("dDesemb"), 10, 10, 1, di.dDesemb,
             QStringLiteral("Data do Desembaraço Aduaneiro"));
        if (FVersao >= 3.00) {
            wStr(QStringLiteral("I23a"), QStringLiteral("tpViaTransp"), 1, 2, 1,
                 TipoViaTranspToStr(di.tpViaTransp), QStringLiteral("Via de Transporte Internacional"));
            // AFRMM is a charge on sea freight, so the field becomes required when the transport
            // route is tvMaritima. By sea a value of 0 is passed as required; by another route the
            // same 0 is passed as optional.
            wDec(T::tcDe2, QStringLiteral("I23b"), QStringLiteral("vAFRMM"), 0, 15,
                 di.tpViaTransp == TfscTipoViaTransp::tvMaritima ? 1 : 0, di.vAFRMM,
                 QStringLiteral("Valor da AFRMM"));
            wStr(QStringLiteral("I23c"), QStringLiteral("tpIntermedio"), 1, 1, 1,
                 TipoIntermedioToStr(di.tpIntermedio), QStringLiteral("Forma de Importação"));
            // The CNPJ counts as present only if it contains at least one digit, so a mask with
            // nothing but punctuation does not reach the writer.
            if (!SomenteDigitos(di.CNPJ).isEmpty())
                Gerador.wCampoCNPJCPF(QStringLiteral("I23d"), QStringLiteral("I23d1"), di.CNPJ, false, true);
            wStr(QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), 2, 2, 0, di.UFTerceiro,
                 QStringLiteral("Sigla da UF"));
            if (!di.UFTerceiro.isEmpty() && !UFValida(di.UFTerceiro))
                alerta(QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), QStringLiteral("Sigla da UF"),
                       kConteudoInvalido);
        }
        wStr(QStringLiteral("I24"), QStringLiteral("cExportador"), 1, 60, 1, di.cExportador,
             QStringLiteral("Código do exportador"));
        GerarGrupoAdi(di);
        Gerador.wGrupo(QStringLiteral("/DI"));
    }
    alertaMaximo(lista.Count(), 100, QStringLiteral("I18"), QStringLiteral("DI"), kNumeroItem);
}

// Takes the declaration itself and not an index, because additions belong to one DI and the caller
// already holds it. The limit of 999 therefore applies per declaration, not per item.
void TNFeW::GerarGrupoAdi(const TDICollectionItem &di)
{
    const QString descDraw = QStringLiteral("Número do Drawback");
    for (const TAdiCollectionItem &a : di.adi) {
        Gerador.wGrupo(QStringLiteral("adi"), QStringLiteral("I25"));
        wInt(QStringLiteral("I26"), QStringLiteral("nAdicao"), 1, 3, 0, a.nAdicao,
             QStringLiteral("Numero da Adição"));
        wInt(QStringLiteral("I27"), QStringLiteral("nSeqAdic"), 1, 5, 1, a.nSeqAdi,
             QStringLiteral("Numero seqüencial do item dentro da adição"));
        wStr(QStringLiteral("I28"), QStringLiteral("cFabricante"), 1, 60, 1, a.cFabricante,
             QStringLiteral("Fabricante"));
        wDec(T::tcDe2, QStringLiteral("I29"), QStringLiteral("vDescDI"), 0, 15, 0, a.vDescDI,
             QStringLiteral("Valor do desconto do item da DI – adição"));
        wStr(QStringLiteral("I29a"), QStringLiteral("nDraw"), 1, 20, 0, a.nDraw, descDraw);
        // The drawback number is optional in an addition; a blank one skips the check, and a
        // filled one that fails it is reported after being written.
        if (!a.nDraw.trimmed().isEmpty() && !NumeroDrawbackValido(a.nDraw))
            alerta(QStringLiteral("I29a"), QStringLiteral("nDraw"), descDraw, kConteudoInvalido);
        Gerador.wGrupo(QStringLiteral("/adi"));
    }
    alertaMaximo(di.adi.Count(), 999, QStringLiteral("I25"), QStringLiteral("adi"), kNumeroItem);
}

// Writes the export details of item i. A detail may consist of the drawback number alone; the
// inner exportInd group is added when indirect export data are present.
void TNFeW::GerarGrupoDetExport(int i)
{
    const TdetExportCollection &lista = NFe.Det.Items(i).Prod.detExport;
    const QString descDraw = QStringLiteral("Número do Drawback");
    for (const TdetExportCollectionItem &e : lista) {
        Gerador.wGrupo(QStringLiteral("detExport"), QStringLiteral("I50"));
        wStr(QStringLiteral("I51"), QStringLiteral("nDraw"), 1, 20, 0, e.nDraw, descDraw);
        if (!e.nDraw.trimmed().isEmpty() && !NumeroDrawbackValido(e.nDraw))
            alerta(QStringLiteral("I51"), QStringLiteral("nDraw"), descDraw, kConteudoInvalido);
        // Either the export registration or the access key is enough to open exportInd. Once it is
        // open, both are passed as required and both are checked, so filling only nRE still sends
        // the empty chNFe through its check.
        if (!e.nRE.isEmpty() || !e.chNFe.isEmpty()) {
            Gerador.wGrupo(QStringLiteral("exportInd"), QStringLiteral("I52"));
            const QString descRE = QStringLiteral("Número do Registro de Exportação");
            wStr(QStringLiteral("I53"), QStringLiteral("nRE"), 0, 12, 1, e.nRE, descRE);
            if (!NumeroREValido(e.nRE))
                alerta(QStringLiteral("I53"), QStringLiteral("nRE"), descRE, kConteudoInvalido);
            const QString descChave = QStringLiteral("Chave de acesso das NF-e referenciadas");
            // The key is written as bare digits with a fixed length of 44, so a key stored with
            // spaces between its blocks fits after they are removed.
            Gerador.wCampoEsp(QStringLiteral("I54"), QStringLiteral("chNFe"), 44, 44, 1,
                              SomenteDigitos(e.chNFe), descChave);
            if (!ChaveAcessoValida(e.chNFe))
                alerta(QStringLiteral("I54"), QStringLiteral("chNFe"), descChave, kConteudoInvalido);
            wDec(T::tcDe4, QStringLiteral("I55"), QStringLiteral("qExport"), 0, 15, 1, e.qExport,
                 QStringLiteral("Qtde Exportada"));
            Gerador.wGrupo(QStringLiteral("/exportInd"));
        }
        Gerador.wGrupo(QStringLiteral("/detExport"));
    }
    alertaMaximo(lista.Count(), 500, QStringLiteral("I50"), QStringLiteral("detExport"), kNumeroItem);
}

// Writes one rastro group per batch. Its number, quantity, manufacture date and expiry date are
// the same four data that med carries before 4.00, so a change to one of these fields probably
// concerns both methods.
void TNFeW::GerarGrupoRastro(int i)
{
    const TRastroCollection &lista = NFe.Det.Items(i).Prod.Rastro;
    for (const TRastroCollectionItem &r : lista) {
        Gerador.wGrupo(QStringLiteral("rastro"), QStringLiteral("I80"));
        wStr(QStringLiteral("I81"), QStringLiteral("nLote"), 1, 20, 1, r.nLote,
             QStringLiteral("Número do Lote do medicamento"));
        wDec(T::tcDe3, QStringLiteral("I82"), QStringLiteral("qLote"), 0, 11, 1, r.qLote,
             QStringLiteral("Quantidade de produto no Lote do medicamento"));
        wDat(T::tcDat, QStringLiteral("I83"), QStringLiteral("dFab"), 10, 10, 1, r.dFab,
             QStringLiteral("Data de fabricação"));
        wDat(T::tcDat, QStringLiteral("I84"), QStringLiteral("dVal"), 10, 10, 1, r.dVal,
             QStringLiteral("Data de validade"));
        wStr(QStringLiteral("I85"), QStringLiteral("cAgreg"), 1, 20, 0, r.cAgreg,
             QStringLiteral("Código de Agregação"));
        Gerador.wGrupo(QStringLiteral("/rastro"));
    }
    alertaMaximo(lista.Count(), 500, QStringLiteral("I80"), QStringLiteral("rastro"), kNumeroItem);
}

// --- vehicles, medicines, weapons ------------------------------------------------------------------

void TNFeW::GerarGrupoVeicProd(int i)
{
    const TveicProd &v = NFe.Det.Items(i).Prod.veicProd;
    if (v.chassi.trimmed().isEmpty())
        return;
    // Layout 2.00 renamed two fields and added three at the end. The flag controls both, so the
    // group stays consistent within one version.
    const bool v200 = FVersao >= 2.00;
    Gerador.wGrupo(QStringLiteral("veicProd"), QStringLiteral("J01"));
    wStr(QStringLiteral("J02"), QStringLiteral("tpOp"), 1, 1, 1, TipoOperacaoToStr(v.tpOP),
         QStringLiteral("Tipo da operação"));
    wStr(QStringLiteral("J03"), QStringLiteral("chassi"), 17, 17, 1, v.chassi,
         QStringLiteral("Número do chassi"));
    wStr(QStringLiteral("J04"), QStringLiteral("cCor"), 1, 4, 1, v.cCor, QStringLiteral("Cor do Veículo"));
    wStr(QStringLiteral("J05"), QStringLiteral("xCor"), 1, 40, 1, v.xCor, QStringLiteral("Descrição da Cor"));
    wStr(QStringLiteral("J06"), QStringLiteral("pot"), 1, 4, 1, v.pot, QStringLiteral("Potência Motor"));
    // The same model value goes out under a different tag and length rule. A displacement of "998"
    // has three characters: it fits cilin, which allows 1 to 4, but falls short of the fixed 4 of
    // CM3.
    if (v200)
        wStr(QStringLiteral("J07"), QStringLiteral("cilin"), 1, 4, 1, v.Cilin, QStringLiteral("Cilindradas"));
    else
        wStr(QStringLiteral("J07"), QStringLiteral("CM3"), 4, 4, 1, v.Cilin, QStringLiteral("Cilindradas"));
    wStr(QStringLiteral("J08"), QStringLiteral("pesoL"), 0, 9, 1, v.pesoL,
         QStringLiteral("Peso Líquido (em kg)"));
    wStr(QStringLiteral("J09"), QStringLiteral("pesoB"), 0, 9, 1, v.pesoB,
         QStringLiteral("Peso Bruto (em kg)"));
    wStr(QStringLiteral("J10"), QStringLiteral("nSerie"), 0, 9, 1, v.nSerie,
         QStringLiteral("Número de série"));
    wStr(QStringLiteral("J11"), QStringLiteral("tpComb"), 1, 2, 1, v.tpComb,
         QStringLiteral("Tipo de combustível"));
    wStr(QStringLiteral("J12"), QStringLiteral("nMotor"), 0, 21, 1, v.nMotor,
         QStringLiteral("Número de Motor"));
    // As with the displacement, one model field feeds both tags: CMT accepts 1 to 9 characters,
    // the older CMKG exactly 9.
    if (v200)
        wStr(QStringLiteral("J13"), QStringLiteral("CMT"), 1, 9, 1, v.CMT,
             QStringLiteral("Capacidade Máxima de Tração"));
    else
        wStr(QStringLiteral("J13"), QStringLiteral("CMKG"), 9, 9, 1, v.CMT,
             QStringLiteral("Capacidade Máxima de Tração"));
    wStr(QStringLiteral("J14"), QStringLiteral("dist"), 0, 4, 1, v.dist,
         QStringLiteral("Distância entre os eixos"));
    wInt(QStringLiteral("J16"), QStringLiteral("anoMod"), 0, 4, 1, v.anoMod,
         QStringLiteral("Ano do Modelo de Fabricação"));
    wInt(QStringLiteral("J17"), QStringLiteral("anoFab"), 0, 4, 1, v.anoFab,
         QStringLiteral("Ano de Fabricação"));
    wStr(QStringLiteral("J18"), QStringLiteral("tpPint"), 0, 1, 1, v.tpPint,
         QStringLiteral("Tipo de Pintura"));
    wInt(QStringLiteral("J19"), QStringLiteral("tpVeic"), 0, 2, 1, v.tpVeic,
         QStringLiteral("Tipo de Veículo"));
    wInt(QStringLiteral("J20"), QStringLiteral("espVeic"), 0, 1, 1, v.espVeic,
         QStringLiteral("Espécie de veículo"));
    wStr(QStringLiteral("J21"), QStringLiteral("VIN"), 0, 1, 1, v.VIN, QStringLiteral("Condição do VIN"));
    wStr(QStringLiteral("J22"), QStringLiteral("condVeic"), 0, 1, 1, CondicaoVeiculoToStr(v.condVeic),
         QStringLiteral("Condições do Veículo"));
    wStr(QStringLiteral("J23"), QStringLiteral("cMod"), 0, 6, 1, v.cMod, QStringLiteral("Modelo do Veículo"));
    if (v200) {
        wStr(QStringLiteral("J24"), QStringLiteral("cCorDENATRAN"), 0, 2, 1, v.cCorDENATRAN,
             QStringLiteral("Código da Cor DENATRAN"));
        wInt(QStringLiteral("J25"), QStringLiteral("lota"), 1, 3, 1, v.lota,
             QStringLiteral("Indicador de lotação"));
        wInt(QStringLiteral("J26"), QStringLiteral("tpRest"), 1, 1, 1, v.tpRest, QStringLiteral("Restrição"));
    }
    Gerador.wGrupo(QStringLiteral("/veicProd"));
}

// Writes the medicine groups of item i. From 4.00 on a group identifies the product by its ANVISA
// code, and the batch data move to GerarGrupoRastro; before that, the batch data are written here.
// The maximum consumer price is common to both forms.
void TNFeW::GerarGrupoMed(int i)
{
    const TmedCollection &lista = NFe.Det.Items(i).Prod.med;
    const bool v400 = FVersao >= 4.00;
    const QString descANVISA = QStringLiteral("Código de Produto da ANVISA");
    for (const TmedCollectionItem &m : lista) {
        Gerador.wGrupo(QStringLiteral("med"), QStringLiteral("K01"));
        if (v400) {
            wStr(QStringLiteral("K01a"), QStringLiteral("cProdANVISA"), 6, 13, 1, m.cProdANVISA, descANVISA);
            // A six-character value is acceptable only as the word "ISENTO", which is exactly six
            // letters long. "123456" therefore raises the alert. Values of other lengths are not
            // judged here but only by the 6 to 13 limits passed to wStr.
            if (m.cProdANVISA.size() == 6 && m.cProdANVISA != QLatin1String("ISENTO"))
                alerta(QStringLiteral("K01a"), QStringLiteral("cProdANVISA"), descANVISA,
                       QStringLiteral("Valor inválido."));
            wStr(QStringLiteral("K01b"), QStringLiteral("xMotivoIsencao"), 1, 255, 0, m.xMotivoIsencao,
                 descANVISA);
        } else {
            wStr(QStringLiteral("K02"), QStringLiteral("nLote"), 1, 20, 1, m.nLote,
                 QStringLiteral("Número do Lote do medicamento"));
            wDec(T::tcDe3, QStringLiteral("K03"), QStringLiteral("qLote"), 0, 11, 1, m.qLote,
                 QStringLiteral("Quantidade de produto no Lote do medicamento"));
            wDat(T::tcDat, QStringLiteral("K04"), QStringLiteral("dFab"), 10, 10, 1, m.dFab,
                 QStringLiteral("Data de fabricação"));
            wDat(T::tcDat, QStringLiteral("K05"), QStringLiteral("dVal"), 10, 10, 1, m.dVal,
                 QStringLiteral("Data de validade"));
        }
        wDec(T::tcDe2, QStringLiteral("K06"), QStringLiteral("vPMC"), 0, 15, 1, m.vPMC,
             QStringLiteral("Preço Máximo ao Consumidor"));
        Gerador.wGrupo(QStringLiteral("/med"));
    }
    // With batches moved to rastro, one med per item is enough from 4.00 on. Earlier layouts
    // repeat med for each batch and allow up to 500.
    alertaMaximo(lista.Count(), v400 ? 1 : 500, QStringLiteral("K01"), QStringLiteral("med"), kNumeroItem);
}

// Writes one arma group per weapon, with the serial numbers of the weapon and of its barrel as
// separate required fields. An item without weapons produces no output, since the loop has nothing
// to run over.
void TNFeW::GerarGrupoArma(int i)
{
    const TarmaCollection &lista = NFe.Det.Items(i).Prod.arma;
    for (const TarmaCollectionItem &a : lista) {
        Gerador.wGrupo(QStringLiteral("arma"), QStringLiteral("L01"));
        wStr(QStringLiteral("L02"), QStringLiteral("tpArma"), 1, 1, 1, TipoArmaToStr(a.tpArma),
             QStringLiteral("Indicador do tipo de arma de fogo"));
        wStr(QStringLiteral("L03"), QStringLiteral("nSerie"), 1, 15, 1, a.nSerie,
             QStringLiteral("Número de série"));
        wStr(QStringLiteral("L04"), QStringLiteral("nCano"), 1, 15, 1, a.nCano,
             QStringLiteral("Numero de série do cano"));
        wStr(QStringLiteral("L05"), QStringLiteral("descr"), 1, 256, 1, a.descr,
             QStringLiteral("Descrição completa"));
        Gerador.wGrupo(QStringLiteral("/arma"));
    }
    alertaMaximo(lista.Count(), 500, QStringLiteral("L01"), QStringLiteral("arma"), kNumeroItem);
}

// --- item taxes frame ------------------------------------------------------------------------------

void TNFeW::GerarGrupoImposto(int i)
{
    const TImposto &imp = NFe.Det.Items(i).Imposto;
    Gerador.wGrupo(QStringLiteral("imposto"), QStringLiteral("M01"));
    wDec(T::tcDe2, QStringLiteral("M02"), QStringLiteral("vTotTrib"), 1, 15, 0, imp.vTotTrib,
         QStringLiteral("Valor Aproximado Total de Tributos"));
    // A filled ISSQN tax situation marks a service in any version. Above 3.00 the service list
    // code is enough by itself: with cListServ "14.01" and an empty situation, version 3.10 takes
    // the service branch, whereas 3.00 treats the item as goods.
    const bool servico = imp.ISSQN.cSitTrib != TfscISSQNcSitTrib::ISSQNcSitTribVazio ||
                         (FVersao > 3.00 && !imp.ISSQN.cListServ.isEmpty());
    if (servico) {
        // IPI may accompany a service only from 3.00 on, and it comes before ISSQN. For goods it
        // is called in all versions, between ICMS and import tax.
        if (FVersao >= 3.00)
            GerarGrupoIPI(i);
        GerarGrupoISSQN(i);
    } else {
        GerarGrupoICMS(i);
        GerarGrupoIPI(i);
        GerarGrupoII(i);
    }
    GerarGrupoPIS(i);
    GerarGrupoPISST(i);
    GerarGrupoCOFINS(i);
    GerarGrupoCOFINSST(i);
    // The destination-state share is written only when the interstate sharing percentage is
    // positive, so a record with other values but a percentage of 0 is left out.
    if (imp.ICMSUFDest.pICMSInterPart > 0)
        GerarGrupoICMSUFDest(i);
    Gerador.wGrupo(QStringLiteral("/imposto"));
}

} // namespace tavil::fiscal
