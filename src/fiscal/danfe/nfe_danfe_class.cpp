/*
 * Composes the texts and figures a DANFE shows beside the plain fields of the NF-e: the details
 * under each item and the additional information of the whole document. ManterinfAdProd joins the
 * per-item helpers, and ManterInformacoesDadosAdicionais joins the document-wide ones and turns
 * their semicolons into line breaks. The print options held by the object decide which pieces
 * appear, so they must be set before the texts are asked for. The document itself is only read.
 */
#include "fiscal/danfe/nfe_danfe_class.h"

#include "fiscal/dfe/access_key.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/enums/state_codes.h"
#include "platform/core/format.h"

namespace tavil::fiscal {

QString DataDANFE(platform::TDateTime valor)
{
    return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), valor);
}

// Minutes are written nn in this pattern, because mm already means the month.
QString DataHoraDANFE(platform::TDateTime valor)
{
    return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), valor);
}

// The leading comma in the pattern asks for thousands grouping; two decimals are kept even for
// whole amounts.
QString DinheiroDANFE(double valor)
{
    return platform::FormatFloat(QStringLiteral(",0.00"), valor);
}

namespace {

QString tresDecimais(double v)
{
    return platform::FormatFloat(QStringLiteral(",0.000"), v);
}
QString quatroDecimais(double v)
{
    return platform::FormatFloat(QStringLiteral(",0.0000"), v);
}

// Items are counted from zero, so with three items the valid range is 0 to 2. The per-item methods
// test this before calling Items, and answer an empty text when it fails.
bool itemValido(const TNFe &nfe, int item)
{
    return item >= 0 && item < nfe.Det.Count();
}

} // namespace

// Leaving the custom mode drops the custom percentage, so coming back to ptPersonalizado starts
// from zero and the value has to be set again.
void TFscNFeDANFEClass::setTributosPercentual(TfscPercentualTributos valor)
{
    m_tributosPercentual = valor;
    if (valor != TfscPercentualTributos::ptPersonalizado)
        m_tributosPersonalizado = 0;
}

// The mode must be set to ptPersonalizado first. A 12.5 given in another mode is stored as 0, and
// a later change to ptPersonalizado does not bring it back.
void TFscNFeDANFEClass::setTributosPercentualPersonalizado(double valor)
{
    m_tributosPersonalizado = m_tributosPercentual == TfscPercentualTributos::ptPersonalizado ? valor : 0;
}

QString TFscNFeDANFEClass::ManterinfAdProd(const TNFe &nfe, int item) const
{
    if (!itemValido(nfe, item))
        return {};
    // The base class text comes first and the approximate taxes follow it. Those depend on
    // ExibeTotalTributosItem alone, not on ImprimeDetalhamentoEspecifico, which governs just the
    // product-specific blocks below.
    QString r = TFscDFeDANFeReport::ManterinfAdProd(nfe, item) + ManterValAprox(nfe, item);
    if (ImprimeDetalhamentoEspecifico)
        r += ManterVeiculos(nfe, item) + ManterMedicamentos(nfe, item) + ManterRastro(nfe, item) +
             ManterArma(nfe, item) + ManterCombustivel(nfe, item);
    return r;
}

QString TFscNFeDANFEClass::ManterValAprox(const TNFe &nfe, int item) const
{
    if (!itemValido(nfe, item) || !ExibeTotalTributosItem)
        return {};
    const auto &d = nfe.Det.Items(item);
    // An item without a total of taxes prints no line at all, rather than one showing zero.
    if (d.Imposto.vTotTrib == Currency())
        return {};
    QString r = SeparadorDetalhamentos() + QStringLiteral("Val Aprox Tributos: ") +
                DinheiroDANFE(d.Imposto.vTotTrib.toDouble());
    // The percentage is taken on the product value unless the mode is ptValorNF, which adds
    // freight, other expenses, insurance, IPI and ICMS-ST. With vProd 200, vFrete 20, the rest
    // zero and vTotTrib 33, the result is 16.5% on the product value and 15% under ptValorNF.
    Currency base = d.Prod.vProd;
    if (m_tributosPercentual == TfscPercentualTributos::ptValorNF)
        base = d.Prod.vProd + d.Prod.vFrete + d.Prod.vOutro + d.Prod.vSeg + d.Imposto.IPI.vIPI +
               d.Imposto.ICMS.vICMSST;
    // A zero base would divide by zero, so the amount is then printed without its percentage.
    if (base != Currency())
        r += QStringLiteral(" (") + DinheiroDANFE(d.Imposto.vTotTrib.toDouble() * 100 / base.toDouble()) +
             QStringLiteral("%)");
    return r;
}

QString TFscNFeDANFEClass::ManterVeiculos(const TNFe &nfe, int item) const
{
    if (!itemValido(nfe, item))
        return {};
    const TveicProd &v = nfe.Det.Items(item).Prod.veicProd;
    // The chassis marks an item as a vehicle: without it the whole group is taken as absent.
    if (v.chassi.isEmpty())
        return {};
    const QString s = SeparadorDetalhamentos();
    // Each row ties an option of DetVeiculos to its label and value. The order of the rows is the
    // printed order, whatever order the options were set in. All values are worked out when the
    // table is built, before the options are looked at.
    const std::pair<int, std::pair<QString, QString>> campos[] = {
        {dv_tpOp, {QStringLiteral("TIPO DA OPERAÇÃO: "), TipoOperacaoToDescricao(v.tpOP)}},
        {dv_chassi, {QStringLiteral("CHASSI: "), v.chassi}},
        {dv_cCor, {QStringLiteral("CÓDIGO DA COR: "), v.cCor}},
        {dv_xCor, {QStringLiteral("NOME DA COR: "), v.xCor}},
        {dv_pot, {QStringLiteral("POTÊNCIA DO MOTOR: "), v.pot}},
        {dv_cilin, {QStringLiteral("CILINDRADAS: "), v.Cilin}},
        {dv_pesoL, {QStringLiteral("PESO LÍQUIDO: "), v.pesoL}},
        {dv_pesoB, {QStringLiteral("PESO BRUTO: "), v.pesoB}},
        {dv_nSerie, {QStringLiteral("NÚMERO DE SÉRIE: "), v.nSerie}},
        {dv_tpComb, {QStringLiteral("COMBUSTÍVEL: "), CombustivelToDescricao(v.tpComb)}},
        {dv_nMotor, {QStringLiteral("NÚMERO DO MOTOR: "), v.nMotor}},
        {dv_CMT, {QStringLiteral("CAP. MÁX. TRAÇÃO: "), v.CMT}},
        {dv_dist, {QStringLiteral("DISTÂNCIA ENTRE EIXOS: "), v.dist}},
        {dv_anoMod, {QStringLiteral("ANO DO MODELO: "), QString::number(v.anoMod)}},
        {dv_anoFab, {QStringLiteral("ANO DE FABRICAÇÃO: "), QString::number(v.anoFab)}},
        {dv_tpPint, {QStringLiteral("TIPO DE PINTURA: "), v.tpPint}},
        {dv_tpVeic, {QStringLiteral("TIPO DE VEÍCULO: "), TipoVeiculoToDescricao(v.tpVeic)}},
        {dv_espVeic, {QStringLiteral("ESPÉCIE DO VEÍCULO: "), EspecieVeiculoToDescricao(v.espVeic)}},
        {dv_VIN, {QStringLiteral("VIN (CHASSI): "), CondicaoVINToDescricao(v.VIN)}},
        {dv_condVeic, {QStringLiteral("CONDIÇÃO DO VEÍCULO: "), CondicaoVeiculoToDescricao(v.condVeic)}},
        {dv_cMod, {QStringLiteral("CÓDIGO MARCA MODELO: "), v.cMod}},
        {dv_cCorDENATRAN, {QStringLiteral("CÓDIGO COR DENATRAN: "), CorDENATRANToDescricao(v.cCorDENATRAN)}},
        {dv_lota, {QStringLiteral("CAPACIDADE MÁXIMA DE LOTAÇÃO: "), QString::number(v.lota)}},
        {dv_tpRest, {QStringLiteral("RESTRIÇÃO: "), RestricaoVeiculoToDescricao(v.tpRest)}},
    };
    // The block opens with a separator, to part it from the text before it, and each line then
    // closes with its own. Chosen fields are printed even when their value is empty, leaving the
    // label alone.
    QString r = s;
    for (const auto &[membro, texto] : campos) {
        if (DetVeiculos.contem(membro))
            r += texto.first + texto.second + s;
    }
    return r;
}

QString TFscNFeDANFEClass::ManterMedicamentos(const TNFe &nfe, int item) const
{
    if (!itemValido(nfe, item))
        return {};
    const auto &meds = nfe.Det.Items(item).Prod.med;
    if (meds.isEmpty())
        return {};
    const QString s = SeparadorDetalhamentos();
    QString r = s;
    for (const auto &m : meds) {
        // Before layout 4.0 the lot, quantity and dates belong to the medicine group itself. From
        // 4.0 on the group carries the ANVISA code instead, printed whatever DetMedicamentos
        // holds, and lots are covered by ManterRastro.
        if (nfe.infNFe.Versao < 4.0) {
            if (DetMedicamentos.contem(dm_nLote))
                r += QStringLiteral("LOTE: ") + m.nLote + s;
            if (DetMedicamentos.contem(dm_qLote))
                r += QStringLiteral("QTD: ") + tresDecimais(m.qLote.toDouble()) + s;
            if (DetMedicamentos.contem(dm_dFab))
                r += QStringLiteral("FAB: ") + DataDANFE(m.dFab) + s;
            if (DetMedicamentos.contem(dm_dVal))
                r += QStringLiteral("VAL: ") + DataDANFE(m.dVal) + s;
        } else {
            r += QStringLiteral("C.P. ANVISA ") + m.cProdANVISA + s;
        }
        // The maximum price exists in both layouts, so it stays outside the version test; zero is
        // treated as not informed.
        if (DetMedicamentos.contem(dm_vPMC) && m.vPMC > Currency())
            r += QStringLiteral("PMC: R$") + DinheiroDANFE(m.vPMC.toDouble()) + s;
    }
    return r;
}

QString TFscNFeDANFEClass::ManterRastro(const TNFe &nfe, int item) const
{
    // An empty option set returns before the opening separator is written, so the item gets no
    // stray blank piece.
    if (!itemValido(nfe, item) || DetRastros.vazio())
        return {};
    const auto &lotes = nfe.Det.Items(item).Prod.Rastro;
    if (lotes.isEmpty())
        return {};
    const QString s = SeparadorDetalhamentos();
    QString r = s;
    for (const auto &l : lotes) {
        if (DetRastros.contem(dr_nLote))
            r += QStringLiteral("LOTE: ") + l.nLote + s;
        if (DetRastros.contem(dr_qLote))
            r += QStringLiteral("QTD: ") + DinheiroDANFE(l.qLote.toDouble()) + s;
        if (DetRastros.contem(dr_dFab))
            r += QStringLiteral("FAB: ") + DataDANFE(l.dFab) + s;
        if (DetRastros.contem(dr_dVal))
            r += QStringLiteral("VAL: ") + DataDANFE(l.dVal) + s;
        // The aggregation code is optional in a lot, so its label appears only with a value.
        if (DetRastros.contem(dr_cAgreg) && !l.cAgreg.isEmpty())
            r += QStringLiteral("C.AGREGAÇÃO: ") + l.cAgreg + s;
    }
    return r;
}

QString TFscNFeDANFEClass::ManterArma(const TNFe &nfe, int item) const
{
    if (!itemValido(nfe, item))
        return {};
    const auto &armas = nfe.Det.Items(item).Prod.arma;
    if (armas.isEmpty())
        return {};
    const QString s = SeparadorDetalhamentos();
    QString r = s;
    // An item can hold several weapons. Their lines follow one another in the same text, with no
    // extra mark between one weapon and the next.
    for (const auto &a : armas) {
        if (DetArmamentos.contem(da_tpArma))
            r += QStringLiteral("TIPO DE ARMA: ") + TipoArmaToDescricao(a.tpArma) + s;
        if (DetArmamentos.contem(da_nSerie))
            r += QStringLiteral("No. SÉRIE ARMA: ") + a.nSerie + s;
        if (DetArmamentos.contem(da_nCano))
            r += QStringLiteral("No. SÉRIE CANO: ") + a.nCano + s;
        if (DetArmamentos.contem(da_descr))
            r += QStringLiteral("DESCRIÇÃO ARMA: ") + a.descr + s;
    }
    return r;
}

QString TFscNFeDANFEClass::ManterCombustivel(const TNFe &nfe, int item) const
{
    if (!itemValido(nfe, item))
        return {};
    const TComb &c = nfe.Det.Items(item).Prod.comb;
    // The ANP code marks an item as fuel; zero or less means the group was not filled.
    if (c.cProdANP <= 0)
        return {};
    const QString s = SeparadorDetalhamentos();
    QString r = s;
    if (DetCombustiveis.contem(dc_cProdANP))
        r += QStringLiteral("CÓD. PRODUTO ANP: ") + QString::number(c.cProdANP) + s;
    if (DetCombustiveis.contem(dc_CODIF) && !c.CODIF.isEmpty())
        r += QStringLiteral("AUTORIZAÇÃO/CODIF: ") + c.CODIF + s;
    if (DetCombustiveis.contem(dc_qTemp) && c.qTemp > Currency())
        r += QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: ") + quatroDecimais(c.qTemp.toDouble()) + s;
    if (DetCombustiveis.contem(dc_UFCons))
        r += QStringLiteral("UF DE CONSUMO: ") + c.UFcons + s;
    // The three CIDE lines stand or fall together on the calculation base: without one, the rate
    // and value are left out even when their options are on.
    if (c.CIDE.qBCProd > Currency()) {
        if (DetCombustiveis.contem(dc_qBCProd))
            r += QStringLiteral("BASE DE CÁLCULO CIDE: ") + quatroDecimais(c.CIDE.qBCProd.toDouble()) + s;
        if (DetCombustiveis.contem(dc_vAliqProd))
            r += QStringLiteral("ALÍQUOTA CIDE: ") + quatroDecimais(c.CIDE.vAliqProd.toDouble()) + s;
        if (DetCombustiveis.contem(dc_vCIDE))
            r += QStringLiteral("VALOR CIDE: ") + DinheiroDANFE(c.CIDE.vCIDE.toDouble()) + s;
    }
    // The pump readings have no option of their own: a nozzle number above zero prints the whole
    // group. The pump number alone may be missing from it, and its line is then skipped.
    if (c.encerrante.nBico > 0) {
        r += QStringLiteral("ENCERRANTE") + s;
        r += QStringLiteral("BICO: ") + QString::number(c.encerrante.nBico) + s;
        if (c.encerrante.nBomba > 0)
            r += QStringLiteral("BOMBA: ") + QString::number(c.encerrante.nBomba) + s;
        r += QStringLiteral("TANQUE: ") + QString::number(c.encerrante.nTanque) + s;
        r += QStringLiteral("NO INÍCIO: ") + tresDecimais(c.encerrante.vEncIni.toDouble()) + s;
        r += QStringLiteral("NO FINAL: ") + tresDecimais(c.encerrante.vEncFin.toDouble()) + s;
    }
    return r;
}

// Answers money or a percentage depending on ImprimeDescPorPercentual, so the caller must label
// the figure by the same option. In percentage mode a discount of 5 on 4 units at 10 gives 5 * 100
// / 40 = 12.5. A discount, price or quantity not above zero gives 0, which also avoids dividing by
// zero.
double TFscNFeDANFEClass::ManterVDesc(Currency vDesc, double vUnCom, double qCom) const
{
    if (!ImprimeDescPorPercentual)
        return vDesc.toDouble();
    if (!(vDesc > Currency()))
        return 0;
    if (vUnCom > 0 && qCom > 0)
        return vDesc.toDouble() * 100 / (vUnCom * qCom);
    return 0;
}

// In the two computed modes 30 of taxes over a base of 200 gives 15, and a base not above zero
// gives 0. In custom mode the stored percentage is returned and the three amounts are ignored.
double TFscNFeDANFEClass::ManterVTribPerc(double vTotTrib, double vProd, double vNF) const
{
    switch (m_tributosPercentual) {
    case TfscPercentualTributos::ptValorProdutos:
        return vProd > 0 ? vTotTrib * 100 / vProd : 0;
    case TfscPercentualTributos::ptValorNF:
        return vNF > 0 ? vTotTrib * 100 / vNF : 0;
    case TfscPercentualTributos::ptPersonalizado:
        return m_tributosPersonalizado;
    }
    return 0;
}

// With idaiComValor a zero discount hides the column, while idaiSempre leaves the switch and
// reaches the final true.
bool TFscNFeDANFEClass::ManterColunaDesconto(double valor) const
{
    switch (ImprimeDescAcrescItem) {
    case TfscImprimeDescAcrescItem::idaiNunca:
        return false;
    case TfscImprimeDescAcrescItem::idaiComValor:
        return valor > 0;
    case TfscImprimeDescAcrescItem::idaiSempre:
        break;
    }
    return true;
}

namespace {

// Writes the label just the first time it occurs in the text: two NF-e keys give "NFe Ref.:(k1),
// (k2)", and a CT-e after them adds ", CTe Ref.:(k3)". The label and detail are built by the
// caller before the condition is tested, so the formatters also run on empty fields.
void adicionaReferencia(QString &r, bool condicao, const QString &rotulo, const QString &detalhe)
{
    if (!condicao)
        return;
    if (r.isEmpty())
        r = rotulo;
    else if (r.contains(rotulo))
        r += QStringLiteral(", ");
    else
        r += QStringLiteral(", ") + rotulo;
    r += QLatin1Char('(') + detalhe + QLatin1Char(')');
}

QString rotuloReferenciaPorChave(const QString &chave)
{
    // The access key opens with state (2 digits), year and month (4) and CNPJ (14), so the
    // document model sits at offset 20. A key with 55 there, or one too short to hold a model,
    // gets the NFe label.
    const QString modelo = chave.mid(20, 2);
    if (modelo == QLatin1String("59"))
        return QStringLiteral("CFe-SAT Ref.:");
    if (modelo == QLatin1String("65"))
        return QStringLiteral("NFCe Ref.:");
    return QStringLiteral("NFe Ref.:");
}

} // namespace

QString TFscNFeDANFEClass::ManterDocreferenciados(const TNFe &nfe) const
{
    if (!ExibeDadosDocReferenciados || nfe.Ide.NFref.isEmpty())
        return {};
    QString r;
    // Every kind of reference is tried on each entry, and a kind is taken as present by its own
    // mark: a filled key, ECF model or CNPJ, or a number above zero for the producer's note.
    for (const auto &ref : nfe.Ide.NFref) {
        adicionaReferencia(r, !ref.refNFe.isEmpty(), rotuloReferenciaPorChave(ref.refNFe),
                           FormataChaveAcesso(ref.refNFe));
        adicionaReferencia(r, !ref.refCTe.isEmpty(), QStringLiteral("CTe Ref.:"),
                           FormataChaveAcesso(ref.refCTe));
        adicionaReferencia(r, ref.RefECF.modelo != TfscECFModRef::ECFModRefVazio, QStringLiteral("ECF Ref.:"),
                           QStringLiteral("modelo: ") + ECFModRefToStr(ref.RefECF.modelo) +
                               QStringLiteral(" ECF: ") + ref.RefECF.nECF + QStringLiteral(" COO: ") +
                               ref.RefECF.nCOO);
        adicionaReferencia(r, !ref.RefNF.CNPJ.isEmpty(), QStringLiteral("NF Ref.:"),
                           QStringLiteral("série: ") + QString::number(ref.RefNF.serie) +
                               QStringLiteral(" número: ") + QString::number(ref.RefNF.nNF) +
                               QStringLiteral(" emit: ") + FormataDocumentoDANFE(ref.RefNF.CNPJ) +
                               QStringLiteral(" modelo: ") + QString::number(ref.RefNF.modelo));
        adicionaReferencia(r, ref.RefNFP.nNF > 0, QStringLiteral("NFP Ref.:"),
                           QStringLiteral("série: ") + QString::number(ref.RefNFP.serie) +
                               QStringLiteral(" número: ") + QString::number(ref.RefNFP.nNF) +
                               QStringLiteral(" modelo: ") + ref.RefNFP.modelo + QStringLiteral(" emit: ") +
                               FormataDocumentoDANFE(ref.RefNFP.CNPJCPF) + QStringLiteral(" IE: ") +
                               ref.RefNFP.IE + QStringLiteral(" UF: ") + CodigoUFToUF(ref.RefNFP.cUF));
    }
    // The closing separator is added only when some reference was written, so entries with nothing
    // filled leave the text empty.
    if (!r.isEmpty())
        r += SeparadorDetalhamentos();
    return r;
}

QString TFscNFeDANFEClass::ManterContingencia(const TNFe &nfe) const
{
    switch (nfe.Ide.tpEmis) {
    case TfscTipoEmissao::teContingencia:
    case TfscTipoEmissao::teSCAN:
    case TfscTipoEmissao::teFSDA:
    case TfscTipoEmissao::teSVCAN:
    case TfscTipoEmissao::teSVCRS:
    case TfscTipoEmissao::teSVCSP:
    case TfscTipoEmissao::teOffLine:
        return QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;");
    case TfscTipoEmissao::teDPEC:
        // The semicolons inside the text become line breaks once ManterInformacoesDadosAdicionais
        // joins the parts. A missing start time or reason is replaced by a space, so its label
        // still prints.
        return QStringLiteral(
                   "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL "
                   "DO BRASIL;DATA/HORA INÍCIO: ") +
               (nfe.Ide.dhCont.isZero() ? QStringLiteral(" ") : DataHoraDANFE(nfe.Ide.dhCont)) +
               QStringLiteral(";MOTIVO CONTINGÊNCIA: ") +
               (nfe.Ide.xJust.isEmpty() ? QStringLiteral(" ") : nfe.Ide.xJust) + QStringLiteral(";");
    case TfscTipoEmissao::teNormal:
        break;
    }
    return {};
}

QString TFscNFeDANFEClass::ManterProtocolo(const TNFe &nfe) const
{
    // The protocol line is limited to these two emission types and to status 100, so such a
    // document printed before its authorisation shows nothing here.
    if ((nfe.Ide.tpEmis == TfscTipoEmissao::teContingencia || nfe.Ide.tpEmis == TfscTipoEmissao::teFSDA) &&
        nfe.procNFe.cStat == 100)
        return QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + nfe.procNFe.nProt + QLatin1Char(' ') +
               DataHoraDANFE(nfe.procNFe.dhRecbto) + QLatin1Char(';');
    return {};
}

QString TFscNFeDANFEClass::ManterSuframa(const TNFe &nfe) const
{
    if (!nfe.Dest.ISUF.isEmpty() && ExibeDadosInscricaoSuframa)
        return QStringLiteral("INSCRIÇÃO SUFRAMA: ") + nfe.Dest.ISUF + QLatin1Char(';');
    return {};
}

QString TFscNFeDANFEClass::ManterPagamentos(const TNFe &nfe) const
{
    // Payments go into the additional information only under eipAdicionais; under any other
    // setting this text is empty.
    if (ExibeCampoDePagamento != TfscInformacoesDePagamento::eipAdicionais || nfe.pag.isEmpty())
        return {};
    const QString rotulo = QStringLiteral("Pagamento(s): (");
    QString a;
    for (const auto &p : nfe.pag) {
        const QString detalhe = FormaPagamentoToDescricao(p.tPag, p.xPag) + QStringLiteral(" R$") +
                                DinheiroDANFE(p.vPag.toDouble());
        // The label and its opening bracket are written with the first payment and later ones
        // follow after commas, as in "Pagamento(s): (A R$..., B R$...". The bracket is closed
        // once, after the loop.
        if (a.isEmpty())
            a = rotulo + detalhe;
        else if (a.contains(rotulo))
            a += QStringLiteral(", ") + detalhe;
        else
            a += QStringLiteral(", ") + rotulo + detalhe;
    }
    if (!a.isEmpty())
        a += QLatin1Char(')') + SeparadorDetalhamentos();
    return a;
}

QString TFscNFeDANFEClass::ManterInformacoesDadosAdicionais(const TNFe &nfe) const
{
    // The order of this sum is the printed order: protocol first, contingency notice last. The
    // helpers bring their own line ends, so a new one must close its text with a semicolon or
    // separator to keep the next part off its line.
    QString r = ManterProtocolo(nfe) + ManterSuframa(nfe) + ManterPagamentos(nfe) +
                ManterDocreferenciados(nfe) + ManterInfAdFisco(nfe) + ManterObsFisco(nfe) +
                ManterProcreferenciado(nfe) + ManterInfContr(nfe) + ManterInfCompl(nfe) +
                ManterContingencia(nfe);
    // Done once, after joining, so it also splits lines at semicolons typed in the free texts. A
    // helper called on its own still returns raw semicolons.
    r.replace(QLatin1Char(';'), QStringLiteral("\r\n"));
    return r;
}

} // namespace tavil::fiscal
