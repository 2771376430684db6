/*
 * Turns one item of a supplier's NF-e into a row of the import's item list and into its lots.
 * LeItemXmlCompra fills the row from the document, saves the unit, NCM and IPI in DadosCarga, and
 * then lets aplicaCasamento replace values with those of the matching supplier link or stock
 * product. That order matters: saved any later, the copy would hold replaced values and
 * RestauraDadosXMLItem could not bring the loaded ones back. Refused characters and NCM
 * differences gather in the same model from item to item.
 */
#include "backoffice/documents/purchase/imports/item_xml_compra.h"

#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/tax_codes.h"

namespace tavil::backoffice {

namespace {

// The cases are Unicode code points. Accented letters start at 192 and the only case above that is
// 215, so Portuguese descriptions keep their accents.
bool caractereInvalido(QChar c)
{
    switch (c.unicode()) {
    case 34:
    case 38:
    case 60:
    case 62:
    case 124:
    case 162:
    case 163:
    case 167:
    case 168:
    case 170:
    case 172:
    case 176:
    case 178:
    case 179:
    case 185:
    case 186:
    case 215:
        return true;
    default:
        return false;
    }
}

// A zero date means the document had none; it becomes a null QDate instead of the calendar day
// that zero stands for.
QDate data(const platform::TDateTime &d)
{
    return d.isZero() ? QDate() : d.date();
}

// PIS and COFINS are read from their rate group (CST 01, 02) or the "other" group (CST 49 on); the
// quantity and not-taxed groups read as empty.
bool grupoComAliquota(const QString &cst)
{
    // Text that is not a number converts to 0 and reads as no rate group. "01" and "49" give true,
    // "03" and "06" false, and the caller then leaves both the rate and the CST empty.
    const int n = cst.toInt();
    return n == 1 || n == 2 || n >= 49;
}

bool ipiTributado(const QString &cst)
{
    return cst == u"00" || cst == u"49" || cst == u"50" || cst == u"99";
}

// Applies the link first and the product second. A row confirmed by the link (3) is therefore not
// lowered to suggested (2), and the link's unit takes precedence over the product's.
void aplicaCasamento(const TCasamentoItem &casa, const TCasamentoItensXml &casamento, TItemXmlCompra &item,
                     TModeloXmlCompra &modelo)
{
    if (casa.vinculo) {
        const auto &v = *casa.vinculo;
        item.SITUACAO = 3;
        item.COD_NO_FORNECEDOR = v.codigo;
        // CST, MVA and CFOP keep the document's value when the link has none; the remaining link
        // fields are copied as they are, even when empty or zero.
        if (!v.cst.isEmpty())
            item.CST = v.cst;
        item.CSOSN = v.csosn;
        item.POR_COFINS = v.cofins;
        item.CST_COFINS = v.cstCofins;
        item.CST_PIS = v.cstPis;
        item.POR_PIS = v.pis;
        item.POR_ICMS = v.aliqIcms;
        if (v.mva > Currency())
            item.MVA = v.mva;
        if (!v.cfop.isEmpty())
            item.CFOP = v.cfop;
        item.UNI_MEDIDA = v.unidade;
    }
    if (!casa.produto)
        return;
    const auto &p = *casa.produto;
    if (item.SITUACAO != 3)
        item.SITUACAO = 2;
    item.ID_IDENTIFICADOR = p.idIdentificador;
    item.ID_ESTOQUE = p.idEstoque;
    item.DESCRICAO_ESTOQUE = p.descricao;
    // Covers a link that was stored without a unit, since the assignment above has then emptied
    // the column.
    if (item.UNI_MEDIDA.isEmpty())
        item.UNI_MEDIDA = p.unidade;
    // The difference must be registered before the row's NCM is replaced. With 22021000 in the
    // document and 22029900 on the product, the list receives 22021000 and the row ends with
    // 22029900; NCM_FORNECEDOR still holds the document's code.
    if (item.NCM != p.ncm) {
        modelo.RegistraNCMDiferente(p.idIdentificador, item.NCM, p.descricao);
        item.NCM = p.ncm;
    }
    item.GRADE_SERIE = p.gradeSerie;
    // Values proposed for a later parametrisation when the supplier's code is not linked to this product.
    if (!casamento.ItemParametrizado(p.idIdentificador, item.CPROD)) {
        item.CST_PARAM_VALOR = item.CST;
        item.CSOSN_PARAM_VALOR = item.CSOSN;
    }
}

} // namespace

QString TextoDecimalXml(const Currency &valor, int casas)
{
    return QString::number(valor.toDouble(), 'f', casas);
}

QString LimpaDescricaoXml(const QString &descricao, QStringList *linhas)
{
    QString limpa = descricao;
    for (qsizetype i = 0; i < limpa.size(); ++i)
        if (caractereInvalido(limpa.at(i))) {
            // Quotes the untouched `descricao`, so with several refused characters each line still
            // shows the full original text.
            if (linhas)
                linhas->append(QString(limpa.at(i)) + QStringLiteral(" no produto ") + descricao);
            limpa[i] = QLatin1Char(' ');
        }
    return limpa;
}

bool LeItemXmlCompra(const fiscal::TDetCollectionItem &det, TContextoItemXml &contexto,
                     TModeloXmlCompra &modelo)
{
    const auto &prod = det.Prod;
    const auto &imposto = det.Imposto;
    // The row and these lines stay local until the quantity check has passed, which is what leaves
    // the model unchanged on a false return.
    QStringList linhas;
    TItemXmlCompra item;
    item.NITEM_XML = prod.nItem;
    item.SITUACAO = 1;
    item.DESCRICAO_FORNECEDOR = LimpaDescricaoXml(prod.xProd, &linhas);
    item.NCM_FORNECEDOR = prod.NCM;
    item.NCM = prod.NCM;
    item.CEAN = prod.cEAN;
    item.CEAN_TRIB = prod.cEANTrib;
    item.COD_CEST = prod.CEST;
    item.QTD_ITEM = prod.qCom;
    item.VLR_UNIT = Currency::fromDouble(prod.vUnCom, platform::RoundingMode::HalfAwayFromZero);
    // An item with both quantity and unit value at zero is accepted. The unit value is compared
    // after its rounding to Currency, so one too small to survive it counts as zero.
    if (item.QTD_ITEM <= Currency() && item.VLR_UNIT > Currency())
        return false;
    modelo.CaracteresInvalidos += linhas;

    item.VLR_TOTAL = prod.vProd;
    item.VLR_DESC = prod.vDesc;
    item.VLR_DESPESA = prod.vOutro;
    item.VLR_FRETE = prod.vFrete;
    item.VLR_SEGURO = prod.vSeg;
    item.CPROD = prod.cProd;
    item.REFERENCIA = prod.cProd;

    // IPI: the group is there when it carries its framing code (required by the layout).
    if (!imposto.IPI.cEnq.isEmpty()) {
        item.CENQ = imposto.IPI.cEnq;
        const QString cst = fiscal::CstIpiToStr(imposto.IPI.CST);
        if (ipiTributado(cst)) {
            item.POR_IPI = imposto.IPI.pIPI;
            // The amount is kept only when there is no rate: pIPI 5 stores rate 5 and no amount,
            // while pIPI 0 with vIPI 12.30 stores just the 12.30.
            if (item.POR_IPI == Currency())
                item.VLR_IPI = imposto.IPI.vIPI;
            item.CST_IPI = cst;
        }
    }
    const QString cstCofins = fiscal::CstCofinsToStr(imposto.COFINS.CST);
    if (grupoComAliquota(cstCofins)) {
        item.POR_COFINS = imposto.COFINS.pCOFINS;
        item.CST_COFINS = cstCofins;
    }
    const QString cstPis = fiscal::CstPisToStr(imposto.PIS.CST);
    if (grupoComAliquota(cstPis)) {
        item.POR_PIS = imposto.PIS.pPIS;
        item.CST_PIS = cstPis;
    }

    // A service item carries ISSQN instead of ICMS.
    if (imposto.ISSQN.cListServ.isEmpty()) {
        LeICMSItemXml(imposto.ICMS, item);
    } else {
        item.POR_BC_ICMS = Currency();
        // A municipality code of 0 means none was given and is stored as empty text, not as "0".
        item.MUN_OCORRENCIA = imposto.ISSQN.cMunFG ? QString::number(imposto.ISSQN.cMunFG) : QString();
        item.LIST_SERV = imposto.ISSQN.cListServ;
        item.VALOR_ISS = imposto.ISSQN.vISSQN.rounded(2);
        item.BASEISS = imposto.ISSQN.vBC.rounded(2);
        item.ALIQ_ISS = imposto.ISSQN.vAliq.rounded(2);
    }

    // The row has columns for one declaration and one addition, so the first of each is taken.
    // Nothing here resets aDI: a single imported item marks the whole document.
    if (prod.DI.Count() > 0) {
        const auto &di = prod.DI.Items(0);
        modelo.aDI = true;
        item.DI = QStringLiteral("S");
        item.NUM_DECL = di.nDi;
        item.DT_REGDECL = data(di.dDi);
        item.LOC_DESEMB = di.xLocDesemb;
        item.UF_DESEMB = di.UFDesemb;
        item.DT_DESEMB = data(di.dDesemb);
        item.ID_VIA_TRANSP = fiscal::TipoViaTranspToStr(di.tpViaTransp);
        item.VAFRMM = TextoDecimalXml(di.vAFRMM);
        item.TPINTERMEDIO = fiscal::TipoIntermedioToStr(di.tpIntermedio);
        item.COD_EXPORTADOR = di.cExportador;
        item.CNPJ = contexto.cnpjEmitente;
        item.UF_TERCEIRO = contexto.ufEmitente;
        if (di.adi.Count() > 0) {
            const auto &adi = di.adi.Items(0);
            item.NUM_ADICAO = QString::number(adi.nAdicao);
            item.SEQ_ADICAO = QString::number(adi.nSeqAdi);
            item.COD_FABEST = adi.cFabricante;
        }
        item.VLR_BCIIMPI = imposto.II.vBc;
        item.VLR_DESPAD = imposto.II.vDespAdu;
        item.VLR_IMPIMP = imposto.II.vII;
        item.VLR_IMPIOF = imposto.II.vIOF;
    }

    item.CFOP = prod.CFOP;
    // Proposed from the document's own code, so a CFOP brought by the supplier link does not
    // change this column.
    item.CFOP_PARAM_VALOR = PropoeCFOPEntrada(prod.CFOP, contexto.tabelas);
    item.UNI_XML = prod.uCom.toUpper();
    item.UNI_MEDIDA = PropoeUnidade(prod.uCom, contexto.tabelas);
    modelo.DadosCarga.insert(item.NITEM_XML,
                             {item.UNI_MEDIDA, item.NCM, item.POR_IPI, item.VLR_IPI, item.CST_IPI});
    aplicaCasamento(
        contexto.casamento.Casa({prod.cProd, item.CEAN, item.CEAN_TRIB, item.DESCRICAO_FORNECEDOR}),
        contexto.casamento, item, modelo);

    if (prod.comb.cProdANP != 0 || !prod.comb.descANP.isEmpty()) {
        item.COD_ANP = prod.comb.cProdANP;
        item.desc_anp = prod.comb.descANP;
    }
    modelo.CDSITEM.append(item);

    // The row is already copied into the list, so later changes to `item` would be lost. Reading
    // ends at the first lot without a number. ID_IDENTIFICADOR stays 0 even for a matched row;
    // VinculaLotesItem finds the lots by CPROD and NITEM_XML.
    for (int i = 0; i < prod.Rastro.Count(); ++i) {
        const auto &r = prod.Rastro.Items(i);
        if (r.nLote.isEmpty())
            break;
        TLoteXmlCompra lote;
        lote.CPROD = prod.cProd;
        lote.NLOTE = r.nLote;
        lote.QLOTE = r.qLote;
        lote.DFAB = data(r.dFab);
        lote.DVAL = data(r.dVal);
        lote.NITEM_XML = prod.nItem;
        modelo.cdsLotes.append(lote);
    }
    return true;
}

} // namespace tavil::backoffice
