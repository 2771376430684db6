/*
 * Moves the stored DIFAL, returned IPI and service tax figures of a document into its NF-e tree,
 * then builds the service, withholding and ICMSTot totals and the additional information text. The
 * item functions run first, because SomaTotaisDosItens rebuilds most of ICMSTot from the item
 * groups they leave. PreencheTotaisServicoRetencoes also has to come before that sum, which reads
 * ISSQNtot.vServ for vNF. The text builder does not touch the tree: it works on values already
 * gathered in its struct.
 */
#include "fiscal/issuing/regras_nfe_totais.h"

#include "fiscal/enums/tax_codes.h"
#include "platform/core/format.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::Currency;
using platform::FormatFloat;

// The mask has no thousands separator, so the replacement can only meet the decimal comma.
QString TextoFECOP(Currency valor)
{
    return QStringLiteral("##FECOP<") +
           FormatFloat(QStringLiteral("#####0.00"), valor).replace(QLatin1Char(','), QLatin1Char('.')) +
           QStringLiteral(">##|");
}

void PreencheDIFALItem(TDetCollectionItem &det, const TLinhaDados &partilha, bool partilhaDestino,
                       bool versao400, TICMSTot &total, Currency &fundoPobreza)
{
    if (partilha.vazia())
        return;
    if (partilhaDestino) {
        TICMSUFDest &u = det.Imposto.ICMSUFDest;
        u.vBCUFDest = partilha.valor(QStringLiteral("VLR_BC_ICMS_DEST"));
        u.pICMSUFDest = partilha.valor(QStringLiteral("ALIQ_ICMS_DEST"));
        u.pICMSInter = partilha.valor(QStringLiteral("ALIQ_INTEREST"));
        u.pICMSInterPart = partilha.valor(QStringLiteral("POR_PARTILHA"));
        u.vICMSUFDest = partilha.valor(QStringLiteral("VLR_ICMS_DEST"));
        u.vICMSUFRemet = partilha.valor(QStringLiteral("VLR_ICMS_REMET"));
        u.pFCPUFDest = partilha.valor(QStringLiteral("POR_FCP"));
        u.vFCPUFDest = partilha.valor(QStringLiteral("VLR_FCP"));
        if (versao400)
            u.vBCFCPUFDest = partilha.valor(QStringLiteral("VLR_BC_FCP_UF_DEST"));
        // These three totals accumulate here and SomaTotaisDosItens does not reset them, so a
        // second call for the same line would count it twice.
        total.vICMSUFDest += u.vICMSUFDest;
        total.vICMSUFRemet += u.vICMSUFRemet;
        total.vFCPUFDest += u.vFCPUFDest;
        return;
    }
    const Currency fcp = partilha.valor(QStringLiteral("VLR_FCP"));
    if (fcp > 0) {
        det.infAdProd += TextoFECOP(fcp);
        fundoPobreza += fcp;
    }
}

void AplicaIPIDevolvido(TDetCollectionItem &det, const TLinhaDados &item)
{
    const Currency ipi = item.valor(QStringLiteral("VLR_IPI"));
    // Without a positive amount the item keeps its IPI group as it was filled.
    if (ipi <= 0)
        return;
    det.pDevol = Currency(100);
    det.vIPIDevol = ipi;
    TIPI &g = det.Imposto.IPI;
    // The amounts leave the IPI group because vNF adds both vIPI and vIPIDevol: an IPI of 10.00
    // left in both would raise the note by 20.00. The group must be filled before this call, or
    // the amounts would come back.
    g.vBC = g.pIPI = g.vIPI = g.qUnid = g.vUnid = Currency();
}

QString CodigoListaServico(const QString &codigo)
{
    const QString c = codigo.trimmed();
    // Digits are counted without the punctuation, but the zero goes before the text as typed:
    // "1.01" becomes "01.01", while "14.01" has four digits and stays.
    return shared::ApenasNumeros(c).size() == 3 ? QLatin1Char('0') + c : c;
}

void PreencheISSQNItem(TDetCollectionItem &det, const TItemFiscal &item, int municipioEmitente,
                       const QString &codigoServico)
{
    TProd &p = det.Prod;
    p.cEAN = p.cEANTrib = QStringLiteral("SEM GTIN");
    // SomaTotaisDosItens takes this NCM, or a filled cListServ, as the mark of a service line.
    p.NCM = QStringLiteral("00");
    p.EXTIPI.clear();
    // The commercial unit, quantity and price must already be in the product, since the taxable
    // ones are copied from them.
    p.uTrib = p.uCom;
    p.qTrib = p.qCom;
    p.vUnTrib = p.vUnCom;
    TISSQN &s = det.Imposto.ISSQN;
    s.vBC = item.baseISS;
    s.vAliq = item.aliquotaISS;
    s.vISSQN = item.valorISS;
    s.cMunFG = municipioEmitente;
    s.indISS = TfscindISS::iiExigivel;
    s.indIncentivo = TfscindIncentivo::iiNao;
    s.cSitTrib = TfscISSQNcSitTrib::ISSQNcSitTribNORMAL;
    s.cListServ = CodigoListaServico(codigoServico);
    // Fresh groups drop whatever ICMS and IPI an earlier step wrote; PIS and COFINS stay.
    det.Imposto.ICMS = TICMS();
    det.Imposto.IPI = TIPI();
}

void PreencheISSQNItem(TDetCollectionItem &det, const TLinhaDados &item, int municipioEmitente,
                       const QString &codigoServico)
{
    PreencheISSQNItem(det, ItemFiscalDaLinha(item), municipioEmitente, codigoServico);
}

void PreencheTotaisServicoRetencoes(TNFe &nfe, const TLinhaDados &documento, bool venda,
                                    const TRetencoesServico &servicos)
{
    TISSQNtot &s = nfe.Total.ISSQNtot;
    s.dCompet = platform::TDateTime::fromDate(documento.data(QStringLiteral("DT_EMISSAO")));
    s.vServ = documento.valor(QStringLiteral("TOT_SERVICO"));
    s.vBC = documento.valor(QStringLiteral("TOT_BC_ISS"));
    s.vISS = documento.valor(QStringLiteral("TOT_ISS"));
    s.vPIS = venda ? documento.valor(QStringLiteral("TOT_PIS_SERVICO")) : Currency();
    s.vCOFINS = venda ? documento.valor(QStringLiteral("TOT_COFINS_SERVICO")) : Currency();

    TretTrib &r = nfe.Total.retTrib;
    // With no service value the withholding group is left as it came.
    if (s.vServ > 0) {
        r.vRetPIS = r.vRetCOFINS = r.vBCRetPrev = r.vRetPrev = Currency();
        r.vRetCSLL = servicos.csll;
        r.vIRRF = servicos.irrf;
        if (servicos.irrf > 0)
            r.vBCIRRF = s.vServ;
    }
    if (!venda)
        return;
    // The base joins goods and services, so the results replace the service CSLL set above instead
    // of adding to it. A base of 1000.00 gives PIS 6.50, COFINS 30.00 and CSLL 10.00.
    if (documento.valor(QStringLiteral("TOT_RET_PIS_COF_CSLL")) > 0) {
        const Currency base = documento.valor(QStringLiteral("TOT_PRODUTO")) + s.vServ;
        r.vRetPIS = base * Currency::fromRaw(65);     // 0.65 %
        r.vRetCOFINS = base * Currency::fromRaw(300); // 3 %
        r.vRetCSLL = base * Currency::fromRaw(100);   // 1 %
    }
    if (documento.valor(QStringLiteral("TOT_RET_IRRF_PRODUTO")) > 0) {
        // The discount comes off the base, but the tax is the stored amount and is not recomputed
        // from it.
        r.vBCIRRF = documento.valor(QStringLiteral("TOT_BC_RET_IRRF_PRODUTO")) -
                    documento.valor(QStringLiteral("TOT_DESCONTO"));
        r.vIRRF = documento.valor(QStringLiteral("TOT_RET_IRRF_PRODUTO"));
    }
}

QString MontaInformacoesComplementares(const TDadosInformacoesComplementares &d)
{
    QString t;
    for (const QString &c : d.complementos)
        t += c + QLatin1Char('|');
    if (d.ipiDevolvido > 0)
        t += QStringLiteral("Valor total IPI devolvido: R$ ") +
             FormatFloat(QStringLiteral("########0.00"), d.ipiDevolvido) + QLatin1Char('|');
    if (d.fcpST > 0)
        t += QStringLiteral("Valor total FCPST: R$ ") + FormatFloat(QStringLiteral("######0.00"), d.fcpST) +
             QLatin1Char('|');
    if (!d.nfce) {
        for (const QString &m : d.mensagens)
            if (!m.isEmpty())
                t += m + QLatin1Char('|');
        if (!d.identificacaoPrograma.isEmpty())
            t += d.identificacaoPrograma + QLatin1Char('|');
    }
    // A single empty complement with nothing after it leaves a lone separator, which would print
    // as an empty line of text.
    if (t.trimmed() == QLatin1String("|"))
        t.clear();
    // The parts below belong to the sale NF-e alone; an NFC-e or a purchase ends here.
    if (d.nfce || !d.venda)
        return t;
    // Without the IBPT rates (no table loaded: no source, no key, nothing computed) there is no
    // approximate amount to tell: the text is left out rather than written with zeros.
    const bool semAliquotas = d.fonteIBPT.trimmed().isEmpty() && d.chaveIBPT.trimmed().isEmpty() &&
                              d.tributosFederais == 0 && d.tributosEstaduais == 0 &&
                              d.tributosMunicipais == 0;
    const QString f = QStringLiteral("###,##0.00");
    if (!semAliquotas)
        t += QStringLiteral("Trib Aprox. R$ ") + FormatFloat(f, d.tributosFederais) +
             QStringLiteral(" Fed - R$ ") + FormatFloat(f, d.tributosEstaduais) +
             QStringLiteral(" Est - R$ ") + FormatFloat(f, d.tributosMunicipais) +
             QStringLiteral(" Mun / Fonte:") + d.fonteIBPT + QLatin1Char(' ') + d.chaveIBPT +
             QLatin1Char('|');
    // One positive amount is enough to write all three, zeros included.
    if (d.icmsUFDestino > 0 || d.icmsUFRemetente > 0 || d.fcpUFDestino > 0) {
        const QString g = QStringLiteral("###,###,##0.00");
        t += QStringLiteral("Valor da partilha ICMS da UF Remetente: R$ ") +
             FormatFloat(g, d.icmsUFRemetente) +
             QStringLiteral("|Valor da partilha ICMS da UF Destino: R$ ") + FormatFloat(g, d.icmsUFDestino) +
             QStringLiteral("|Valor do FCP UF Destino: R$ ") + FormatFloat(g, d.fcpUFDestino) +
             QLatin1Char('|');
    }
    // The note brings its own closing "|".
    if (d.fundoPobreza > 0)
        t += TextoFECOP(d.fundoPobreza);
    if (!d.complementoEditado.trimmed().isEmpty())
        t += d.complementoEditado + QLatin1Char('|');
    return t;
}

namespace {

Currency centavos(Currency v)
{
    // Halves move away from zero on both sides: 1.005 becomes 1.01 and -1.005 becomes -1.01.
    return v.rounded(2, platform::RoundingMode::HalfAwayFromZero);
}

} // namespace

void SomaTotaisDosItens(TNFe &nfe)
{
    TICMSTot &t = nfe.Total.ICMSTot;
    // Starting from zero makes the sum repeatable and discards what the item functions added to
    // these fields. Totals not listed, such as the DIFAL ones, keep their values.
    t.vBC = t.vICMS = t.vICMSDeson = t.vFCP = t.vBCST = t.vST = t.vFCPST = t.vFCPSTRet = Currency();
    t.vProd = t.vFrete = t.vSeg = t.vDesc = t.vII = t.vIPI = t.vIPIDevol = t.vPIS = t.vCOFINS = Currency();
    t.vOutro = t.vTotTrib = Currency();
    Currency deduzido;
    for (int n = 0; n < nfe.Det.Count(); ++n) {
        const TDetCollectionItem &det = nfe.Det.Items(n);
        const TProd &p = det.Prod;
        const TImposto &im = det.Imposto;
        const TICMS &icms = im.ICMS;
        const bool servico =
            !im.ISSQN.cListServ.trimmed().isEmpty() || p.NCM.trimmed() == QLatin1String("00");
        const bool noTotal = p.IndTot == TfscIndicadorTotal::itSomaTotalNFe;
        // Each amount is rounded before it is added: three items of 0.335 total 1.02, where
        // rounding their sum would give 1.01.
        t.vTotTrib += centavos(im.vTotTrib);
        t.vFrete += centavos(p.vFrete);
        t.vSeg += centavos(p.vSeg);
        t.vOutro += centavos(p.vOutro);
        t.vDesc += centavos(p.vDesc);
        t.vII += centavos(im.II.vII);
        t.vIPI += centavos(im.IPI.vIPI);
        t.vIPIDevol += centavos(det.vIPIDevol);
        t.vICMSDeson += centavos(icms.vICMSDeson);
        // vICMSDeson totals the relief of every item, but vNF loses only that of the items flagged
        // to deduct it.
        if (icms.indDeduzDeson == TIndicadorEx::tieSim)
            deduzido += centavos(icms.vICMSDeson);
        if (!servico) {
            t.vPIS += centavos(im.PIS.vPIS);
            t.vCOFINS += centavos(im.COFINS.vCOFINS);
        }
        // An item outside the note's total has still added its freight, discount, IPI and the
        // other amounts above; its bases, ICMS, ST, FCP and product value are skipped.
        if (!noTotal)
            continue;
        t.vBC += centavos(icms.vBC);
        t.vICMS += centavos(icms.vICMS);
        t.vBCST += centavos(icms.vBCST);
        t.vST += centavos(icms.vICMSST);
        t.vFCP += centavos(icms.vFCP);
        t.vFCPST += centavos(icms.vFCPST);
        t.vFCPSTRet += centavos(icms.vFCPSTRet);
        // A service's value reaches vNF through ISSQNtot.vServ, so adding it here would count it
        // twice.
        if (!servico)
            t.vProd += centavos(p.vProd);
    }
    // Products 100.00, discount 10.00, ST 5.00, freight 8.00 and services 50.00 give 153.00. Own
    // ICMS, FCP, PIS and COFINS are totalled but take no part in the sum.
    t.vNF = t.vProd - t.vDesc - deduzido + t.vST + t.vFCPST + t.vFrete + t.vSeg + t.vOutro + t.vII + t.vIPI +
            t.vIPIDevol + centavos(nfe.Total.ISSQNtot.vServ);
}

} // namespace tavil::fiscal
