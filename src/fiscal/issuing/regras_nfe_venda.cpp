/*
 * Decides the destination of the operation and the recipient's IE, fills each item's ICMS, IPI,
 * PIS and COFINS, and writes the payment and billing groups of the NF-e. The tax rules work on
 * TItemFiscal; the overloads that take a TLinhaDados row convert it and call the same rules. While
 * items are filled, their monophase, FCP and relief amounts accumulate in the TICMSTot passed in,
 * so each item must go through once. The product's fuel data must be in place before its ICMS,
 * because CST 60 looks at it. PreenchePagamentos returns the cashback amount that PreencheCobranca
 * takes as a parameter.
 */
#include "fiscal/issuing/regras_nfe_venda.h"

#include <QRegularExpression>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/indicador_ie_destinatario.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::Currency;

namespace {

const Currency kCem(100);

// True in three cases: the delivery is in the issuer's state, whatever the CFOP; it is abroad but
// the CFOP starts with 5 or 1; or the recipient is a contributor of the issuer's own state, even
// when the goods go to another one.
bool internoEntrega(const TEntradaDestino &e, QChar c1)
{
    const QString &d = e.ufEntrega;
    if (d == e.ufEmitente && c1 == QLatin1Char('5') && e.venda && e.indIEDest != QLatin1String("1"))
        return true;
    if (d == e.ufEmitente && c1 == QLatin1Char('1') && !e.venda)
        return true;
    if (d == QLatin1String("EX") && (c1 == QLatin1Char('5') || c1 == QLatin1Char('1')))
        return true;
    if (e.indIEDest == QLatin1String("1") && e.ufDestinatario == e.ufEmitente)
        return true;
    return d == e.ufEmitente;
}

Currency arredonda2(Currency v)
{
    // Currency holds four decimals in its raw integer, so dividing by 100 leaves cents and
    // multiplying restores the scale: 1.2350 is raw 12350, which becomes 124 and then 12400, or
    // 1.24.
    return Currency::fromRaw(
        platform::roundedQuotient(v.raw(), 100, platform::RoundingMode::HalfAwayFromZero) * 100);
}

// Two decimals with a decimal comma and no thousands separator.
QString valorTexto(Currency v)
{
    // For example, 1234.5 becomes "1234,50".
    return QString::number(double(arredonda2(v).raw()) / Currency::Scale, 'f', 2)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

const QString kInformacoes = QStringLiteral("\rINFORMAÇÕES COMPLEMENTARES: ");

// The monophase fuel situations. Answers false for any other CST.
bool preencheMonofasico(TDetCollectionItem &det, const QString &cst, const TItemFiscal &item,
                        const TContextoICMS &ctx, TICMSTot &total)
{
    // An item without fuel data falls back to a default record, so the branches below need no
    // check of their own.
    const TCombustivelItemFiscal c = item.combustivel.value_or(TCombustivelItemFiscal());
    TICMS &i = det.Imposto.ICMS;
    auto proprio = [&] {
        i.qBCMono = c.quantidadeBaseICMS;
        i.adRemICMS = c.adRem;
        // The tax is litres times a fixed amount per litre, not a percentage: 100 litres at 1.50
        // give 150.00.
        i.vICMSMono = i.qBCMono * i.adRemICMS;
    };
    auto somaProprio = [&] {
        if (i.vICMSMono > 0)
            total.vICMSMono += i.vICMSMono;
        if (i.qBCMono > 0)
            total.qBCMono += i.qBCMono;
    };
    auto textoProprio = [&] {
        return kInformacoes + QStringLiteral("ICMS monofásico próprio: BC ") + valorTexto(i.qBCMono) +
               QStringLiteral(" (em litros), Alíquota: R$ ") + valorTexto(i.adRemICMS) +
               QStringLiteral(", ICMS mono: R$ ") + valorTexto(i.vICMSMono);
    };
    if (cst == QLatin1String("02")) {
        i.CST = TfscCSTIcms::cst02;
        proprio();
        somaProprio();
        det.infAdProd += textoProprio();
    } else if (cst == QLatin1String("15")) {
        i.CST = TfscCSTIcms::cst15;
        proprio();
        i.qBCMonoReten = c.quantidadeRetida;
        i.adRemICMSReten = c.adRemRetido;
        i.vICMSMonoReten = i.qBCMonoReten * i.adRemICMSReten;
        i.pRedAdRem = c.percentualReducaoAdRem;
        // A reason other than "1" or "9" leaves motRedAdRem as it was.
        const QString motivo = c.motivoReducao.trimmed();
        if (motivo == QLatin1String("1"))
            i.motRedAdRem = TmotRedAdRem::motTranspColetivo;
        else if (motivo == QLatin1String("9"))
            i.motRedAdRem = TmotRedAdRem::motOutros;
        total.vICMSMonoReten += i.vICMSMonoReten;
        total.qBCMonoReten += i.qBCMonoReten;
        somaProprio();
        det.infAdProd += textoProprio() + QStringLiteral(", ICMS monofásico sujeito a retenção: BC ") +
                         valorTexto(i.qBCMonoReten) + QStringLiteral(" (em litros), Alíquota: R$ ") +
                         valorTexto(i.adRemICMSReten) + QStringLiteral(", ICMS mono: R$ ") +
                         valorTexto(i.vICMSMonoReten);
    } else if (cst == QLatin1String("53")) {
        i.CST = TfscCSTIcms::cst53;
        // The deferred tax is worked out on the item's quantity, while qBCMono carries the stored
        // base. With 100 litres at 1.50 and a deferral of 20 %, the operation's tax is 150.00, the
        // deferred part 30.00 and the tax due 120.00.
        const Currency qtd = item.quantidade;
        i.qBCMono = c.quantidadeBaseICMS;
        i.adRemICMS = c.adRem;
        i.vICMSMonoOp = qtd * i.adRemICMS;
        i.pDif = c.diferimento;
        i.vICMSMonoDif = qtd * i.adRemICMS * i.pDif / kCem;
        i.vICMSMono = i.vICMSMonoOp - i.vICMSMonoDif;
        somaProprio();
        det.infAdProd += kInformacoes + QStringLiteral("ICMS monofásico sobre combustíveis diferido conforme "
                                                       "Convênio ICMS 199/2022");
    } else if (cst == QLatin1String("61")) {
        i.CST = TfscCSTIcms::cst61;
        i.adRemICMSRet = c.adRemRetido;
        // Here quantidadeRetida acts as a factor on the item's quantity, while CST 15 takes it as
        // the quantity itself. A quantity of 10 with a factor of 0.5 gives a base of 5, and at
        // 1.30 a tax of 6.50.
        i.qBCMonoRet = item.quantidade * c.quantidadeRetida;
        i.vICMSMonoRet = arredonda2(i.qBCMonoRet * i.adRemICMSRet);
        // A Simples issuer adds the retained amounts only for a fixed rate.
        if (!ctx.simples || c.aliquotaFixa == 1) {
            if (i.vICMSMonoRet > 0)
                total.vICMSMonoRet += i.vICMSMonoRet;
            if (i.qBCMonoRet > 0)
                total.qBCMonoRet += i.qBCMonoRet;
        }
        det.infAdProd += kInformacoes + QStringLiteral("ICMS monofásico sobre combustíveis cobrado "
                                                       "anteriormente conforme Convênio ICMS 199/2022");
    } else {
        // Nothing has been written to the item or the totals at this point, so the caller can go
        // on to its other situations.
        return false;
    }
    return true;
}

} // namespace

TfscDestinoOperacao DestinoOperacao(const TEntradaDestino &e, bool *presencial)
{
    // An empty CFOP gives a null character, which matches none of the digits tested below.
    const QChar c1 = e.cfop.isEmpty() ? QChar() : e.cfop.at(0);
    TfscDestinoOperacao destino;
    // Both the states and the CFOP's first digit must agree: a sale within one state is internal
    // with 5102 but interstate with 6102.
    if (e.ufDestinatario == e.ufEmitente &&
        ((e.venda && c1 == QLatin1Char('5')) || (!e.venda && c1 == QLatin1Char('1'))))
        destino = TfscDestinoOperacao::doInterna;
    else if (e.ufDestinatario == QLatin1String("EX") && (c1 == QLatin1Char('5') || c1 == QLatin1Char('1')))
        destino = TfscDestinoOperacao::doInterna;
    else if (e.ufDestinatario == QLatin1String("EX"))
        destino = (e.cfop == QLatin1String("1913") || e.cfop == QLatin1String("2913"))
                      ? TfscDestinoOperacao::doInterestadual
                      : TfscDestinoOperacao::doExterior;
    else
        destino = TfscDestinoOperacao::doInterestadual;
    // This overrides what the states and the CFOP gave, yet a delivery address below can still
    // change the result.
    if (e.vendaInterna > 0)
        destino = TfscDestinoOperacao::doInterna;
    // A contributor of another state whose goods are delivered in the issuer's state buys in an interstate
    // operation when the sale's CFOP is interstate (the invoice takes the contributor's own state): the
    // delivery does not make it internal, which its items' CFOP would contradict.
    const bool contribuinteDeOutroEstado = e.venda && c1 == QLatin1Char('6') &&
                                           e.indIEDest == QLatin1String("1") &&
                                           e.ufDestinatario != e.ufEmitente;
    if (e.entrega && !contribuinteDeOutroEstado) {
        if (internoEntrega(e, c1)) {
            destino = TfscDestinoOperacao::doInterna;
            // The flag is only ever raised here, so the caller has to initialise it; a null
            // pointer is accepted.
            if (!e.venda && presencial)
                *presencial = true;
        } else {
            destino = e.ufEntrega == QLatin1String("EX") ? TfscDestinoOperacao::doExterior
                                                         : TfscDestinoOperacao::doInterestadual;
        }
    }
    return destino;
}

TfscindIEDest IndicadorIEDestinatario(const QString &cpfCnpj, const QString &rgIe, const QString &ufEmitente,
                                      const QString &ufDestinatario, QString &ie,
                                      const QString &indicadorDaNota, bool indicadorDaNotaDecide)
{
    // Cleared first so that a non-contributor returns with no IE, whatever the variable held
    // before.
    ie.clear();
    const QString codigo =
        shared::IndicadorIEDestinatario({cpfCnpj, rgIe, indicadorDaNota, indicadorDaNotaDecide});
    bool ok = false;
    const TfscindIEDest ind = StrToIndIEDest(ok, codigo);
    if (ind == TfscindIEDest::inNaoContribuinte)
        return ind;
    const QString rg = rgIe.trimmed();
    const QString maiusculo = rg.toUpper();
    // Either spelling in any letter case is written as "ISENTO"; the test comes before the digits
    // are extracted, which would leave such a text empty.
    if (maiusculo == QLatin1String("ISENTO") || maiusculo == QLatin1String("ISENTA")) {
        ie = QStringLiteral("ISENTO");
        return ind;
    }
    QString digitos = shared::ApenasNumeros(rg);
    // From PR to BA one leading zero is dropped, and no more than one: "012345678" goes as
    // "12345678".
    if (ufEmitente == QLatin1String("PR") && ufDestinatario == QLatin1String("BA") &&
        digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    ie = digitos;
    return ind;
}

QString OrigemDoItem(const TItemFiscal &item)
{
    const QString cst = item.cstICMS.trimmed();
    // The origin is the first character of the three-digit CST: "160" gives "1". The product's own
    // origin counts only when the line has no CST at all, so a CST with an invalid first character
    // does not fall back to it.
    const QString origem = cst.isEmpty() ? item.origemProduto.trimmed() : cst.left(1);
    bool ok = false;
    StrToOrigemMercadoria(ok, origem);
    // An empty answer tells the caller that the item has no usable origin, the case
    // MensagemItemSemOrigem words for the user.
    return ok ? origem : QString();
}

QString MensagemItemSemOrigem(const TItemFiscal &item, const QString &quebra)
{
    // The description stands in for a blank product name.
    QString produto = item.produto.trimmed();
    if (produto.isEmpty())
        produto = item.descricao.trimmed();
    // Passing both values in a single arg call replaces them in one pass, so a "%2" inside a
    // product name is not taken as a placeholder.
    return QStringLiteral(
               "O produto %1 (código %2) está sem a origem da mercadoria, que a nota fiscal exige.")
               .arg(produto, item.identificador.trimmed()) +
           quebra + quebra +
           QStringLiteral("Informe o campo Origem da Mercadoria na ficha de cadastro do produto.");
}

// The lambdas each write one set of fields of the ICMS group, and the branch of the CSOSN or CST
// picks the sets it carries. False comes back only for a Simples line without a valid CSOSN,
// before the totals change. The group should arrive fresh: somaTotais adds whatever its FCP and
// relief fields hold, including values left by an earlier fill.
bool PreencheICMSItem(TDetCollectionItem &det, const TItemFiscal &item, const TContextoICMS &ctx,
                      TICMSTot &total)
{
    TICMS &i = det.Imposto.ICMS;
    const QString cstTexto = item.cstICMS.trimmed();
    bool ok = false;
    // A line without a CST (a Simples line) has its product's origin; a line with neither is refused by the
    // builder before it gets here.
    const TfscOrigemMercadoria origem = StrToOrigemMercadoria(ok, OrigemDoItem(item));
    i.orig = ok ? origem : TfscOrigemMercadoria::oeNacional;
    // The CST must come with its origin digit: "060" gives "60". A bare "60" would give "0" and
    // end, outside Simples, in the final CST 00 branch.
    const QString cst = cstTexto.mid(1, 2);

    const Currency porBC = item.percentualBaseICMS;
    const Currency porBCST = item.percentualBaseST;
    auto proprio = [&](bool reduzido) {
        i.modBC = TfscDeterminacaoBaseIcms::dbiValorOperacao;
        i.vBC = item.baseICMS;
        i.pICMS = item.aliquotaICMS;
        i.vICMS = item.valorICMS;
        // The record keeps the percentage of the base that is taxed and the layout wants the
        // reduction: 60 becomes 40. Zero, or 100 and above, means no reduction.
        if (reduzido)
            i.pRedBC = porBC > 0 && porBC < kCem ? kCem - porBC : Currency();
    };
    auto st = [&](bool comReducao) {
        i.modBCST = TfscDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
        i.pMVAST = item.mva;
        i.vBCST = item.baseST;
        i.pICMSST = item.aliquotaSTDestino;
        i.vICMSST = item.valorST;
        if (comReducao && porBCST > 0 && porBCST < kCem)
            i.pRedBCST = kCem - porBCST;
    };
    auto retido = [&] {
        const Currency efetivo = item.icmsEfetivo;
        const Currency aliqDest = item.aliquotaSTDestino;
        // The destination's ST rate comes first and the issuer's rate is the fallback.
        const Currency taxa = aliqDest > 0 ? aliqDest : ctx.taxaSTEmitente;
        // The two sets exclude each other: the amounts withheld earlier, or the effective ICMS
        // when there is an effective rate and the buyer is a final consumer.
        if (efetivo <= 0 || !ctx.consumidorFinal) {
            i.vBCSTRet = item.baseST;
            i.vICMSSTRet = item.valorST;
            i.vICMSSubstituto = item.icmsSubstituto;
            i.pST = taxa;
        } else {
            // An effective rate of 12 against 18 gives a reduction of 33.33 %, and a line of
            // 100.00 then has an effective ICMS of 12.00. The division runs only when the rate is
            // above a positive effective one, so the divisor cannot be zero.
            i.pRedBCEfet = efetivo < taxa ? (taxa - efetivo) * kCem / taxa : Currency();
            i.pICMSEfet = efetivo;
            i.vBCEfet = item.total;
            i.vICMSEfet = arredonda2(efetivo * i.vBCEfet / kCem);
        }
    };
    auto desoneracao = [&] {
        const Currency deso = item.icmsDesonerado;
        if (deso > 0) {
            i.vICMSDeson = deso;
            bool okMot = false;
            const auto motivo = StrToMotivoDesoneracaoICMS(okMot, QString::number(item.motivoDesoneracao));
            // A relief with an unrecognised reason goes as "others", so the amount does not travel
            // without one.
            i.motDesICMS = okMot ? motivo : TfscMotivoDesoneracaoICMS::mdiOutros;
        }
        // A valid date in the context replaces the machine's clock, which keeps the result
        // reproducible.
        const QDate hoje = ctx.hoje.isValid() ? ctx.hoje : QDate::currentDate();
        // In production the indicator is withheld before 1 July 2024; in the test environment it
        // is written at once. It is set even when there is no relief, and SomaTotaisDosItens later
        // takes off vNF the relief of items marked tieSim.
        if (ctx.producao && hoje < QDate(2024, 7, 1))
            i.indDeduzDeson = TIndicadorEx::tieNenhum;
        else
            i.indDeduzDeson = ctx.subtraiDesoneracao ? TIndicadorEx::tieSim : TIndicadorEx::tieNao;
    };
    // The poverty fund of the operation (sale only), its substitution part and the part withheld earlier
    // (sale only), all of layout 4.00.
    auto fcp = [&](bool comBase) {
        if (!ctx.versao400 || !ctx.venda)
            return;
        i.pFCP = item.percentualFCP;
        i.vFCP = item.valorFCP;
        if (comBase)
            i.vBCFCP = item.baseFCP;
    };
    auto fcpST = [&] {
        if (!ctx.versao400)
            return;
        i.vBCFCPST = item.baseFCPST;
        i.pFCPST = item.percentualFCPST;
        i.vFCPST = item.valorFCPST;
    };
    auto fcpSTRetido = [&] {
        if (!ctx.versao400 || !ctx.venda)
            return;
        i.vBCFCPSTRet = item.baseFCPSTRetido;
        i.pFCPSTRet = item.percentualFCPSTRetido;
        i.vFCPSTRet = item.valorFCPSTRetido;
    };
    // The item's poverty-fund amounts, each held only by the groups that carry it, and its relief.
    auto somaTotais = [&] {
        total.vFCP += i.vFCP;
        total.vFCPST += i.vFCPST;
        total.vFCPSTRet += i.vFCPSTRet;
        total.vICMSDeson += i.vICMSDeson;
    };

    if (ctx.simples) {
        const QString csosn = item.csosn.trimmed();
        bool okCsosn = false;
        const TfscCSOSNIcms codigo = StrToCSOSNIcms(okCsosn, csosn);
        const bool partilha = csosn == QLatin1String("Par");
        const bool repasse = csosn == QLatin1String("ST");
        // "Par" and "ST" are accepted although they are not CSOSN codes; any other text must be a
        // valid one or the line is refused.
        if (!partilha && !repasse && (csosn.isEmpty() || !okCsosn))
            return false;
        // The answer is not needed: a fuel CST adds its monophase fields beside the CSOSN, and for
        // other CSTs the call changes nothing.
        preencheMonofasico(det, cst, item, ctx, total);
        if (partilha || repasse) {
            // No CSOSN: the group is chosen by the CST.
            if (cst == QLatin1String("10"))
                i.CST = partilha ? TfscCSTIcms::cstPart10 : TfscCSTIcms::cst10;
            else if (cst == QLatin1String("90"))
                i.CST = partilha ? TfscCSTIcms::cstPart90 : TfscCSTIcms::cst90;
            else if (repasse)
                i.CST = TfscCSTIcms::cstRep41;
            if (partilha) {
                proprio(true);
                st(true);
                i.pBCOp = porBC;
                i.UFST = ctx.ufEmitente;
            } else {
                i.vBCSTRet = i.vICMSSTRet = i.vBCSTDest = i.vICMSSTDest = Currency();
            }
            // Leaving without somaTotais loses nothing, since neither path fills FCP or relief
            // amounts.
            return true;
        }
        i.CSOSN = codigo;
        auto credito = [&] {
            i.pCredSN = ctx.aliquotaSimples;
            // The credit is taken on what the line really charges: 100.00 less a discount of 10.00
            // plus freight of 5.00 is 95.00, and at 1.25 % the credit is 1.19.
            const Currency base = item.total - item.desconto + item.frete + item.seguro + item.despesas;
            i.vCredICMSSN = arredonda2(base * ctx.aliquotaSimples / kCem);
        };
        switch (codigo) {
        case TfscCSOSNIcms::csosn101:
            credito();
            if (cst == QLatin1String("10"))
                i.CST = TfscCSTIcms::cst10;
            else if (cst == QLatin1String("90"))
                i.CST = TfscCSTIcms::cst90;
            break;
        case TfscCSOSNIcms::csosn201:
            st(true);
            fcpST();
            credito();
            break;
        case TfscCSOSNIcms::csosn202:
        case TfscCSOSNIcms::csosn203:
            st(true);
            fcpST();
            break;
        case TfscCSOSNIcms::csosn500:
            retido();
            fcpSTRetido();
            break;
        case TfscCSOSNIcms::csosn900:
            proprio(true);
            st(false);
            i.vBCSTRet = item.baseST;
            i.vICMSSTRet = item.valorST;
            // The group carries the FCP-ST only beside its ST.
            if (i.vBCST > 0 || i.vICMSST > 0)
                fcpST();
            credito();
            break;
        // The remaining codes get no amounts from this switch, only the origin and the CSOSN
        // already set.
        default:
            break;
        }
        somaTotais();
        return true;
    }

    // The condition does the work: when it is true the group is filled and the monophase totals
    // are added. The somaTotais call at the end handles only FCP and relief, so nothing is counted
    // twice.
    if (preencheMonofasico(det, cst, item, ctx, total)) {
        // The monophase fuel situations.
    } else if (cst == QLatin1String("20")) {
        i.CST = TfscCSTIcms::cst20;
        proprio(true);
        desoneracao();
        fcp(true);
    } else if (cst == QLatin1String("10")) {
        // The group of CST 10 declares its own base by the margin, as the ST's.
        i.CST = TfscCSTIcms::cst10;
        proprio(false);
        // Must follow proprio, which has just set the operation's value as the base type.
        i.modBC = TfscDeterminacaoBaseIcms::dbiMargemValorAgregado;
        st(true);
        fcp(true);
        fcpST();
    } else if (cst == QLatin1String("30")) {
        i.CST = TfscCSTIcms::cst30;
        st(false);
        desoneracao();
        fcpST();
    } else if (cst == QLatin1String("40") || cst == QLatin1String("41") || cst == QLatin1String("50")) {
        i.CST = cst == QLatin1String("40")   ? TfscCSTIcms::cst40
                : cst == QLatin1String("41") ? TfscCSTIcms::cst41
                                             : TfscCSTIcms::cst50;
        desoneracao();
        // The note depends on the relief written just above. The zero before the comma is dropped:
        // 0.85 prints as ",85" and 12.50 as "12,50".
        if (i.vICMSDeson > 0)
            det.infAdProd +=
                QStringLiteral("Desc. ICMS Disp.: %1|")
                    .arg(QString::number(double(i.vICMSDeson.raw()) / Currency::Scale, 'f', 2)
                             .replace(QLatin1Char('.'), QLatin1Char(','))
                             .replace(QRegularExpression(QStringLiteral("^0,")), QStringLiteral(",")));
    } else if (cst == QLatin1String("51")) {
        i.CST = TfscCSTIcms::cst51;
        proprio(true);
        // The full tax is rebuilt from base and rate, and what the stored ICMS lacks is the
        // deferred part: 1000.00 at 18 % is 180.00, so a stored 120.00 leaves 60.00 deferred, or
        // 33.33 %.
        const Currency op = arredonda2(i.vBC * i.pICMS / kCem);
        const Currency vICMS = arredonda2(item.valorICMS);
        Currency dif = op - vICMS;
        Currency pDif;
        if (op > 0) {
            const Currency porc = item.diferimento;
            // A sale with a registered deferral percentage declares that one; otherwise it is
            // derived from the amounts. The enclosing test on op keeps the division away from
            // zero.
            pDif = ctx.venda && porc > 0 ? porc : dif * kCem / op;
        }
        i.vICMSOp = op;
        // A stored tax above the rebuilt one would make the difference negative, so both it and
        // the percentage stop at zero.
        i.vICMSDif = dif < 0 ? Currency() : dif;
        i.pDif = pDif < 0 ? Currency() : pDif;
        i.vICMS = item.valorICMS;
        fcp(true);
    } else if (cst == QLatin1String("60")) {
        i.CST = TfscCSTIcms::cst60;
        // Has to run before the fuel case below, which copies the withheld base it writes.
        retido();
        fcpSTRetido();
        // A fuel withheld earlier: the group of the tax passed on, with the destination state's part.
        if (!det.Prod.comb.descANP.trimmed().isEmpty()) {
            i.CST = TfscCSTIcms::cstRep60;
            i.vBCSTDest = i.vBCSTRet;
            // A base of 200.00 at 18 % gives 36.00 for the destination state.
            i.vICMSSTDest = item.aliquotaSTDestino * i.vBCSTDest / kCem;
        }
    } else if (cst == QLatin1String("70")) {
        i.CST = TfscCSTIcms::cst70;
        proprio(true);
        st(false);
        desoneracao();
        fcp(true);
        fcpST();
    } else if (cst == QLatin1String("90")) {
        i.CST = TfscCSTIcms::cst90;
        proprio(true);
        st(true);
        desoneracao();
        fcp(true);
        // FCP-ST goes only beside an ST base, and a negative amount is cleared before somaTotais
        // can carry it into the totals.
        if (i.vBCST > 0) {
            fcpST();
            if (i.vFCPST < 0)
                i.vFCPST = Currency();
        }
    } else {
        // CST 00 lands here together with an empty or unrecognised code, so such a line goes out
        // as fully taxed with its stored amounts.
        i.CST = TfscCSTIcms::cst00;
        proprio(false);
        fcp(false);
    }
    somaTotais();
    return true;
}

static bool PreencheIPIItem(TDetCollectionItem &det, const TItemFiscal &item, QString &erro)
{
    // The group is there when the item has a CST of IPI or an IPI amount (a product registered without
    // the CST, whose line carries the IPI, goes as CST 00: the document's total keeps what the invoice
    // billed).
    bool ok = false;
    const QString cstIpi = item.cstIPI.trimmed();
    // An empty code skips the conversion and leaves ok false, so the next test then depends on the
    // IPI amount alone.
    const TfscCstIpi c = cstIpi.isEmpty() ? TfscCstIpi::ipi00 : StrToCstIpi(ok, cstIpi);
    if (!ok && !(item.valorIPI > 0))
        return true;
    TIPI &ipi = det.Imposto.IPI;
    // Only a recognised code is written; otherwise the group keeps the CST it already has.
    if (ok)
        ipi.CST = c;
    ipi.cEnq = item.enquadramentoIPI.trimmed();
    ipi.vIPI = item.valorIPI;
    const Currency porUnidade = item.valorUnidadeIPI;
    // The tax is declared in one of two ways, quantity and value per unit or base and rate; a
    // value per unit takes precedence.
    if (porUnidade > 0) {
        const Currency qtd = item.quantidade;
        // The failure is reported through erro. The framing code and the amount are already in the
        // group by then, so the item is not to be used after a false answer.
        if (qtd == 0) {
            erro = QStringLiteral("O item %1 - %2 tem IPI por unidade com quantidade zero. Verifique a "
                                  "quantidade do item.")
                       .arg(item.identificador, item.descricao);
            return false;
        }
        ipi.qUnid = qtd;
        ipi.vUnid = porUnidade;
    } else if (ipi.vIPI > 0 || item.aliquotaIPI > 0) {
        ipi.vBC = item.baseIPI;
        ipi.pIPI = item.aliquotaIPI;
    }
    return true;
}

void PreenchePISCOFINSItem(TDetCollectionItem &det, const TItemFiscal &item)
{
    bool ok = false;
    const TfscCstPis pis = StrToCstPis(ok, item.cstPIS.trimmed());
    // A missing or unknown code goes as 99, for PIS and COFINS alike, and the stored amounts are
    // written just the same.
    det.Imposto.PIS.CST = ok ? pis : TfscCstPis::pis99;
    const TfscCstCofins cofins = StrToCstCofins(ok, item.cstCOFINS.trimmed());
    det.Imposto.COFINS.CST = ok ? cofins : TfscCstCofins::cof99;
    det.Imposto.PIS.vBC = item.basePIS;
    det.Imposto.PIS.pPIS = item.aliquotaPIS;
    det.Imposto.PIS.vPIS = item.valorPIS;
    det.Imposto.COFINS.vBC = item.baseCOFINS;
    det.Imposto.COFINS.pCOFINS = item.aliquotaCOFINS;
    det.Imposto.COFINS.vCOFINS = item.valorCOFINS;
}

bool PreencheIPIPISCOFINSItem(TDetCollectionItem &det, const TItemFiscal &item, QString &erro)
{
    // A failed IPI stops the item before PIS and COFINS are touched.
    if (!PreencheIPIItem(det, item, erro))
        return false;
    PreenchePISCOFINSItem(det, item);
    return true;
}

QString OrigemDoItem(const TLinhaDados &item)
{
    return OrigemDoItem(ItemFiscalDaLinha(item));
}

QString MensagemItemSemOrigem(const TLinhaDados &item, const QString &quebra)
{
    return MensagemItemSemOrigem(ItemFiscalDaLinha(item), quebra);
}

bool PreencheICMSItem(TDetCollectionItem &det, const TLinhaDados &item, const TContextoICMS &ctx,
                      TICMSTot &total)
{
    // The fuel data of the context goes into the conversion, since the monophase situations read
    // it from the item.
    return PreencheICMSItem(det, ItemFiscalDaLinha(item, ctx.combustivel), ctx, total);
}

bool PreencheIPIPISCOFINSItem(TDetCollectionItem &det, const TLinhaDados &item, QString &erro)
{
    return PreencheIPIPISCOFINSItem(det, ItemFiscalDaLinha(item), erro);
}

namespace {

TfscFormaPagamento formaDoMeio(int meio)
{
    using F = TfscFormaPagamento;
    // Non-numeric text reaches this switch as 0, because toInt answers 0 on failure, and so ends
    // as "other", like any unlisted code.
    switch (meio) {
    case 1:
        return F::fpDinheiro;
    case 2:
        return F::fpCheque;
    case 3:
        return F::fpCartaoCredito;
    case 4:
        return F::fpCartaoDebito;
    case 5:
        return F::fpCreditoLoja;
    case 10:
        return F::fpValeAlimentacao;
    case 11:
        return F::fpValeRefeicao;
    case 12:
        return F::fpValePresente;
    case 13:
        return F::fpValeCombustivel;
    case 14:
        return F::fpDuplicataMercantil;
    case 15:
        return F::fpBoletoBancario;
    case 16:
        return F::fpDepositoBancario;
    case 17:
        return F::fpPagamentoInstantaneo;
    case 18:
        return F::fpTransfBancario;
    case 19:
        return F::fpProgramaFidelidade;
    default:
        return F::fpOutro;
    }
}

TfscFormaPagamento formaDaDescricao(const QString &descricao, int idFmaNfce)
{
    using F = TfscFormaPagamento;
    // The tests run in order and either the description or the number is enough, so the first
    // match wins: "Cartao de Debito" with number 3 is taken as a credit card. Descriptions must
    // match exactly, accents and case included. From the bank deposit on, the description alone
    // decides.
    if (descricao == QLatin1String("Dinheiro") || idFmaNfce == 1)
        return F::fpDinheiro;
    if (descricao == QLatin1String("Cheque") || idFmaNfce == 2)
        return F::fpCheque;
    if (descricao == QLatin1String("Cartao de Credito") || idFmaNfce == 3)
        return F::fpCartaoCredito;
    if (descricao == QLatin1String("Cartao de Debito") || idFmaNfce == 4)
        return F::fpCartaoDebito;
    if (descricao == QLatin1String("Prazo") || idFmaNfce == 5)
        return F::fpCreditoLoja;
    if (descricao == QStringLiteral("Depósito Bancário"))
        return F::fpDepositoBancario;
    if (descricao == QStringLiteral("Pagamento Instantâneo (PIX)"))
        return F::fpPagamentoInstantaneo;
    if (descricao == QStringLiteral("Transf. bancária, Carteira Digital"))
        return F::fpTransfBancario;
    if (descricao == QStringLiteral("Fidelidade, Créd. Virtual"))
        return F::fpProgramaFidelidade;
    return F::fpOutro;
}

} // namespace

QString AvisoPixSemCnpjAdministradora(const QString &administradora)
{
    return QStringLiteral(
               "ATENÇÃO:\r\n\r\nPara atender corretamente a legislação da sua UF em pagamentos com PIX "
               "integrado, configure um cliente com CNPJ no Cadastro da Administradora de Cartão \"") +
           administradora + QStringLiteral("\".");
}

Currency PreenchePagamentos(TNFe &nfe, const TLinhas &pagamentos, const TDadosPagamento &d)
{
    using F = TfscFormaPagamento;
    Currency cashback;
    // Payments are rebuilt from nothing, so a repeated call does not duplicate them.
    nfe.pag.Clear();
    if (d.semPagamento) {
        nfe.pag.vTroco = Currency();
        TpagCollectionItem &p = nfe.pag.New();
        p.tPag = F::fpSemPagamento;
        p.vPag = 0;
        return cashback;
    }
    // With no recorded payments a single entry is derived from the document's payment form: form 1
    // declares no payment, form 2 is cash at sight, and the others are deferred, as boleto or
    // store credit, for the whole note.
    if (pagamentos.empty()) {
        TpagCollectionItem &p = nfe.pag.New();
        if (d.idFmaPgto == 1) {
            p.tPag = F::fpSemPagamento;
            p.vPag = 0;
            return cashback;
        }
        p.tPag = d.idFmaPgto == 2                              ? F::fpDinheiro
                 : d.idFmaPgto == 5 && d.boletoPrimeiraParcela ? F::fpBoletoBancario
                                                               : F::fpCreditoLoja;
        p.indPag = d.idFmaPgto == 2 ? TfscIndicadorPagamento::ipVista : TfscIndicadorPagamento::ipPrazo;
        p.vPag = d.totalNF;
        return cashback;
    }
    Currency pago;
    for (const TLinhaDados &l : pagamentos)
        pago += l.valor(QStringLiteral("VLR_PAGTO"));
    // When a pre-invoice's payments do not add up to the note, they are not listed one by one: a
    // single "other" entry carries the note's total, with the first row's description.
    if (d.preFatura && pago != d.totalNF) {
        const TLinhaDados &l = pagamentos.front();
        TpagCollectionItem &p = nfe.pag.New();
        p.tPag = F::fpOutro;
        p.xPag = l.texto(QStringLiteral("DESC_FORMAPAGAMENTO"));
        const int forma = l.inteiro(QStringLiteral("ID_FMANFCE"));
        p.indPag =
            forma == 1 || forma == 2 ? TfscIndicadorPagamento::ipVista : TfscIndicadorPagamento::ipPrazo;
        p.vPag = d.totalNF;
        return cashback;
    }
    // The first pass was only for the comparison above; the sum starts again as the entries are
    // written.
    pago = Currency();
    for (const TLinhaDados &l : pagamentos) {
        TpagCollectionItem &p = nfe.pag.New();
        const QString meio = l.texto(QStringLiteral("MEIO_PAGTO")).trimmed();
        const QString descricao = l.texto(QStringLiteral("DESC_FORMAPAGAMENTO"));
        const int forma = l.inteiro(QStringLiteral("ID_FMANFCE"));
        // The fiscal code of the row takes precedence, and the description and number are read
        // only when it is blank.
        p.tPag = meio.isEmpty() ? formaDaDescricao(descricao, forma) : formaDoMeio(meio.toInt());
        // The store's credit paid by a boleto goes as the boleto.
        if (forma == 5 && d.boletoCrediario)
            p.tPag = F::fpBoletoBancario;
        // The description goes along only with "other"; for this reason the boleto change above
        // has to come first.
        if (p.tPag == F::fpOutro)
            p.xPag = descricao;
        p.indPag =
            forma == 1 || forma == 2 ? TfscIndicadorPagamento::ipVista : TfscIndicadorPagamento::ipPrazo;
        p.vPag = l.valor(QStringLiteral("VLR_PAGTO"));
        // The row holds the amount net of change, while the layout wants what was handed over:
        // 100.00 with change of 20.00 goes as 120.00 paid and 20.00 returned.
        if (p.tPag == F::fpDinheiro && d.troco > 0) {
            nfe.pag.vTroco = d.troco;
            p.vPag = p.vPag + d.troco;
        }
        if (forma == 3 || forma == 4) {
            const QString bandeira = l.texto(QStringLiteral("BANDEIRA"));
            if (!bandeira.trimmed().isEmpty())
                p.tBand = BandeiraCartaoPorNome(bandeira);
            const int envio = l.inteiro(QStringLiteral("FORMA_ENVIO"));
            const QString tef = l.texto(QStringLiteral("TEF_CODIGO_AUTORIZACAO"));
            const QString numAut = l.texto(QStringLiteral("NUM_AUT"));
            // The TEF authorisation is used only when the sending form is 1; otherwise the typed
            // number is taken, cut to 128 characters.
            if (!tef.isEmpty() && envio == 1)
                p.cAut = tef;
            else if (!numAut.isEmpty())
                p.cAut = numAut.left(128);
            p.tpIntegra = envio != 0 ? TtpIntegra::tiPagIntegrado : TtpIntegra::tiPagNaoIntegrado;
            const QString cnpj = shared::ApenasNumeros(l.texto(QStringLiteral("CNPJ")));
            if (!cnpj.isEmpty())
                p.CNPJ = cnpj;
        }
        if (p.tPag == F::fpPagamentoInstantaneo) {
            const QString pix = l.texto(QStringLiteral("PIX_COD_AUTORIZACAO"));
            // An instant payment counts as integrated only with an authorisation code, and in
            // production only from 1 April 2024. In all other cases it is changed to the static
            // kind below, without authorisation or CNPJ.
            if (!pix.isEmpty() && (d.hoje >= QDate(2024, 4, 1) || d.homologacao)) {
                p.cAut = pix.left(128);
                p.tpIntegra = TtpIntegra::tiPagIntegrado;
                QString cnpj = shared::ApenasNumeros(l.texto(QStringLiteral("CNPJ")));
                // Without the administrator's CNPJ the user is told and the issuer's own goes in
                // its place, so the note can still be issued.
                if (cnpj.isEmpty()) {
                    shared::MostraMensagem(
                        AvisoPixSemCnpjAdministradora(l.texto(QStringLiteral("ADMINISTRADORA"))),
                        platform::MessageKind::Information);
                    cnpj = shared::ApenasNumeros(d.cnpjEmitente);
                }
                p.CNPJ = cnpj;
            } else {
                p.tPag = F::fpPagamentoInstantaneoEstatico;
            }
        }
        // Adds the stored amount and not p.vPag, which may include the change and would hide a
        // shortfall.
        pago += l.valor(QStringLiteral("VLR_PAGTO"));
        if (descricao == QLatin1String("Cashback"))
            cashback = l.valor(QStringLiteral("VLR_PAGTO"));
    }
    // When the rows do not cover the note, a zero entry of "no payment" marks the open part: a
    // total of 100.00 with 80.00 paid gets one.
    if (d.totalNF - pago > 0) {
        TpagCollectionItem &p = nfe.pag.New();
        p.tPag = F::fpSemPagamento;
        p.vPag = 0;
    }
    return cashback;
}

// Either all instalments are written or none, since the checks come before the first entry is
// created. Unlike the payments, existing entries are not cleared, so a second call would append
// the instalments again.
void PreencheCobranca(TNFe &nfe, const TLinhas &parcelas, const QDate &emissao, bool versao400,
                      Currency cashback)
{
    if (parcelas.empty())
        return;
    if (versao400) {
        // In layout 4.00 one due date before the issue date is enough to leave out the whole
        // billing group.
        for (const TLinhaDados &l : parcelas)
            if (l.data(QStringLiteral("DT_VENCTO")) < emissao)
                return;
    }
    // Only the first instalment's document number is tested, and it answers for the whole set.
    if (parcelas.front().texto(QStringLiteral("DOCUMENTO")).trimmed().isEmpty())
        return;
    Currency soma;
    int contador = 0;
    for (const TLinhaDados &l : parcelas) {
        TDupCollectionItem &dup = nfe.Cobr.Dup.New();
        ++contador;
        // Layout 4.00 numbers the instalments "001", "002" and so on in row order; earlier layouts
        // carry the document number.
        dup.nDup = versao400 ? QString::number(contador).rightJustified(3, QLatin1Char('0'))
                             : l.texto(QStringLiteral("DOCUMENTO"));
        dup.dVenc = platform::TDateTime::fromDate(l.data(QStringLiteral("DT_VENCTO")));
        Currency v = l.valor(QStringLiteral("VLR_CTAREC"));
        // A zero receivable takes the debit amount when that is positive, and otherwise the
        // cashback returned by PreenchePagamentos.
        if (v == 0)
            v = l.valor(QStringLiteral("VLR_DEBITO")) > 0 ? l.valor(QStringLiteral("VLR_DEBITO")) : cashback;
        dup.vDup = v;
        soma += v;
    }
    // The invoice amounts come from the same values written to the instalments, so they match
    // their sum exactly; original and net are equal because no discount is declared.
    nfe.Cobr.Fat.vOrig = soma;
    nfe.Cobr.Fat.vLiq = soma;
}

} // namespace tavil::fiscal
