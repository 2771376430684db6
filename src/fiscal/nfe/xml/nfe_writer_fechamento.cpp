// Groups that close infNFe: payment, intermediary, additional information, export, purchase, sugar cane
// and the technical responsible.
#include "fiscal/nfe/xml/nfe_writer.h"

#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/signature_helpers.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

// --- payment, intermediary -------------------------------------------------------------------------

void TNFeW::EscreverPag()
{
    // The version decides the nesting. From 4.00 on, a single pag holds one detPag per payment and
    // then the change; below it, each payment is a pag of its own. Two payments thus give one pag
    // with two detPag, or two pag side by side. With an empty list 4.00 still writes the outer
    // pag, while the older layouts write nothing.
    const bool v400 = FVersao >= 4.00;
    if (v400)
        Gerador.wGrupo(QStringLiteral("pag"), QStringLiteral("YA01"));
    for (const TpagCollectionItem &p : NFe.pag) {
        if (v400) {
            Gerador.wGrupo(QStringLiteral("detPag"), QStringLiteral("YA01a"));
            wStr(QStringLiteral("YA01b"), QStringLiteral("indPag"), 1, 1, 0,
                 IndicadorPagamentoToStr(p.indPag), QStringLiteral("Indicador da forma de pagamento"));
        } else {
            Gerador.wGrupo(QStringLiteral("pag"), QStringLiteral("YA01"));
        }
        wStr(QStringLiteral("YA02"), QStringLiteral("tPag"), 2, 2, 1, FormaPagamentoToStr(p.tPag),
             QStringLiteral("Forma de Pagamento"));
        wStr(QStringLiteral("YA02a"), QStringLiteral("xPag"), 2, 60, 0, p.xPag,
             QStringLiteral("Descrição da forma de Pagamento"));
        wDec(T::tcDe2, QStringLiteral("YA03"), QStringLiteral("vPag"), 1, 15, 1, p.vPag,
             QStringLiteral("Valor do Pagamento"));
        wDat(T::tcDat, QStringLiteral("YA03a"), QStringLiteral("dPag"), 10, 10, 0, p.dPag,
             QStringLiteral("Data de pagamento do Documento de Arrecadação"));
        // The two fields go together: if either is filled, both are passed with occurrence 1, so
        // the one left empty is handed to the tag writer as well.
        if (!p.CNPJPag.isEmpty() || !p.UFPag.isEmpty()) {
            wStr(QStringLiteral("YA03c"), QStringLiteral("CNPJPag"), 14, 14, 1, p.CNPJPag,
                 QStringLiteral("CNPJ Transacional do Pagamento"));
            wStr(QStringLiteral("YA03d"), QStringLiteral("UFPag"), 2, 2, 1, p.UFPag,
                 QStringLiteral(
                     "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido"));
        }
        // Only the integration type opens the card group. A card CNPJ, brand or authorisation
        // number on a payment with tiNaoInformado is not written.
        if (p.tpIntegra != TtpIntegra::tiNaoInformado) {
            Gerador.wGrupo(QStringLiteral("card"), QStringLiteral("YA04"));
            wStr(QStringLiteral("YA04a"), QStringLiteral("tpIntegra"), 1, 1, 1, TpIntegraToStr(p.tpIntegra),
                 QStringLiteral("Tipo de Integração para pagamento"));
            wStr(QStringLiteral("YA05"), QStringLiteral("CNPJ"), 14, 14, 0, p.CNPJ,
                 QStringLiteral("CNPJ(MF)"));
            wStr(QStringLiteral("YA06"), QStringLiteral("tBand"), 2, 2, 0, BandeiraCartaoToStr(p.tBand),
                 QStringLiteral("Bandeira da Operadora de Cartão"));
            wStr(QStringLiteral("YA07"), QStringLiteral("cAut"), 1, 128, 0, p.cAut,
                 QStringLiteral("Número da Autorização"));
            wStr(QStringLiteral("YA07a"), QStringLiteral("CNPJReceb"), 14, 14, 0, p.CNPJReceb,
                 QStringLiteral("CNPJ do beneficiário do pagamento"));
            wStr(QStringLiteral("YA07b"), QStringLiteral("idTermPag"), 0, 40, 0, p.idTermPag,
                 QStringLiteral("Identificador do terminal de pagamento"));
            Gerador.wGrupo(QStringLiteral("/card"));
        }
        // Must mirror the opening choice at the top of the loop: from 4.00 on, closing pag here
        // would end the outer group after the first payment.
        Gerador.wGrupo(v400 ? QStringLiteral("/detPag") : QStringLiteral("/pag"));
    }
    // The change belongs to the list, not to a payment, so it is written once, after the last
    // detPag and before the outer pag closes. Below 4.00 vTroco is not written.
    if (v400) {
        wDec(T::tcDe2, QStringLiteral("YA09"), QStringLiteral("vTroco"), 1, 15, 0, NFe.pag.vTroco,
             QStringLiteral("Valor do Pagamento"));
        Gerador.wGrupo(QStringLiteral("/pag"));
    }
    // Counts payments in both layouts, and reports under pag even when the repeated element is
    // detPag. Payments beyond 100 have already been written by then.
    alertaMaximo(NFe.pag.Count(), 100, QStringLiteral("YA01"), QStringLiteral("pag"), QString());
}

void TNFeW::EscreverInfIntermed()
{
    const TinfIntermed &i = NFe.infIntermed;
    // Either field, once it holds more than spaces, opens the group, and both are then passed with
    // occurrence 1.
    if (i.CNPJ.trimmed().isEmpty() && i.idCadIntTran.trimmed().isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("infIntermed"), QStringLiteral("YB01"));
    wStr(QStringLiteral("YB02"), QStringLiteral("CNPJ"), 14, 14, 1, i.CNPJ,
         QStringLiteral("CNPJ do Intermediador da Transação"));
    wStr(QStringLiteral("YB03"), QStringLiteral("idCadIntTran"), 2, 60, 1, i.idCadIntTran,
         QStringLiteral("Nome do usuário ou identificação do perfil do vendedor no site do intermediador"));
    Gerador.wGrupo(QStringLiteral("/infIntermed"));
}

// --- additional information ------------------------------------------------------------------------

void TNFeW::GerarGrupoInfAdic()
{
    const TInfAdic &a = NFe.InfAdic;
    // The group needs at least one text that is not just spaces, or one entry in a list. This is
    // the only emptiness check for the lists: the three methods called below simply loop, and
    // write nothing for an empty one.
    if (a.infAdFisco.trimmed().isEmpty() && a.infCpl.trimmed().isEmpty() && a.obsCont.isEmpty() &&
        a.obsFisco.isEmpty() && a.procRef.isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
    wStr(QStringLiteral("Z02"), QStringLiteral("infAdFisco"), 1, 2000, 0, a.infAdFisco,
         QStringLiteral("Informações adicionais de interesse do Fisco"));
    wStr(QStringLiteral("Z03"), QStringLiteral("infCpl"), 1, 5000, 0, a.infCpl,
         QStringLiteral("Informações complementares de interesse do Contribuinte"));
    // The order of these calls is the order of the elements: taxpayer notes, authority notes, then
    // referenced processes, all inside infAdic.
    EscreverObsCont();
    EscreverObsFisco();
    EscreverProcRef();
    Gerador.wGrupo(QStringLiteral("/infAdic"));
}

namespace {

// What differs between the two note lists that escreveObs writes: the element name, the
// identifiers for the group, the field name and the text, and the description used in the alert
// about too many entries.
struct ListaObs
{
    QString grupo, idGrupo, idCampo, idTexto, descricao;
    // When true the field name is written without its outer spaces; when false it is written as it
    // stands in the tree.
    bool aparaCampo;
};

} // namespace

// The taxpayer's and the authority's notes: one group per entry, its field name as an attribute. The
// field-name alerts carry the identifiers "ZO5" and "ZO8" (letter O), as the alert lines have always read.
static void escreveObs(TGerador &g, const TobsContCollection &lista, const ListaObs &l)
{
    // Raised before the loop, so this alert precedes those of the single entries. The loop does
    // not stop at ten: an eleventh note is written too.
    if (lista.Count() > 10)
        g.wAlerta(l.idGrupo, l.grupo, l.descricao,
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10"));
    for (const TobsCollectionItem &o : lista) {
        const QString campo = o.xCampo.trimmed();
        // The attribute is passed as part of the group name, so its value is escaped here first; a
        // raw quote in the field name would otherwise end the attribute early.
        g.wGrupo(l.grupo + QStringLiteral(" xCampo=\"") + EscapaXML(l.aparaCampo ? campo : o.xCampo) +
                     QLatin1Char('"'),
                 l.idGrupo);
        // Both checks use the trimmed name, whichever form was written: 20 letters pass, 21 raise
        // the length alert, and a name of spaces counts as empty. The group is written in either
        // case.
        if (campo.size() > 20)
            g.wAlerta(l.idCampo, QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"),
                      QStringLiteral("Tamanho maior que o máximo permitido"));
        else if (campo.isEmpty())
            g.wAlerta(l.idCampo, QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"),
                      QStringLiteral("Nenhum valor informado"));
        g.wCampoStr(l.idTexto, QStringLiteral("xTexto"), 1, 60, 1, o.xTexto,
                    QStringLiteral("Conteúdo do Campo"));
        // The closing call takes the bare element name, without the attribute that the opening one
        // carried.
        g.wFimGrupo(l.grupo);
    }
}

void TNFeW::EscreverObsCont()
{
    // The initialiser follows the field order of ListaObs; the identifiers are all strings, so
    // swapping two of them would compile and only show up in the alerts. The final false keeps the
    // spaces around the taxpayer's field names.
    escreveObs(Gerador, NFe.InfAdic.obsCont,
               {QStringLiteral("obsCont"), QStringLiteral("Z04"), QStringLiteral("ZO5"),
                QStringLiteral("Z06"), QStringLiteral("Observações de interesse do Contribuite"), false});
}

void TNFeW::EscreverObsFisco()
{
    // Same writer as for the taxpayer's notes, but the final true trims the field name before it
    // goes into the attribute.
    escreveObs(Gerador, NFe.InfAdic.obsFisco,
               {QStringLiteral("obsFisco"), QStringLiteral("Z07"), QStringLiteral("ZO8"),
                QStringLiteral("Z09"), QStringLiteral("Observações de interesse do Fisco"), true});
}

void TNFeW::EscreverProcRef()
{
    const TprocRefCollection &lista = NFe.InfAdic.procRef;
    for (const TprocRefCollectionItem &p : lista) {
        Gerador.wGrupo(QStringLiteral("procRef"), QStringLiteral("Z10"));
        wStr(QStringLiteral("Z11"), QStringLiteral("nProc"), 1, 60, 1, p.nProc,
             QStringLiteral("Identificador do processo ou ato concessório"));
        wStr(QStringLiteral("Z12"), QStringLiteral("indProc"), 1, 1, 1, IndicadorProcessoToStr(p.indProc),
             QStringLiteral("Indicador da origem do processo"));
        // The kind of act is written only for processes whose origin is ipSEFAZ; for the other
        // origins a filled tpAto is ignored.
        if (p.indProc == TfscIndicadorProcesso::ipSEFAZ)
            wStr(QStringLiteral("Z13"), QStringLiteral("tpAto"), 2, 2, 0, TpAtoToStr(p.tpAto),
                 QStringLiteral("Tipo do Ato Concessório"));
        Gerador.wGrupo(QStringLiteral("/procRef"));
    }
    // Checked after writing, so entries beyond the hundredth remain in the text and lead only to
    // an alert.
    alertaMaximo(lista.Count(), 100, QStringLiteral("Z10"), QStringLiteral("procRef"), QString());
}

// --- export, purchase, sugar cane ------------------------------------------------------------------

void TNFeW::EscreverExporta()
{
    const TExporta &e = NFe.exporta;
    // Compares doubles, so a 3.10 document takes the newer branch only if FVersao holds the same
    // nearest value as this literal.
    const bool v310 = FVersao >= 3.10;
    // The version picks which pair of fields is read, and the other pair is never consulted: a
    // 4.00 document with only UFembarq and xLocEmbarq filled gets no exporta group.
    const QString uf = v310 ? e.UFSaidaPais : e.UFembarq;
    const QString local = v310 ? e.xLocExporta : e.xLocEmbarq;
    if (uf.trimmed().isEmpty() && local.trimmed().isEmpty())
        return;
    const QString tagUF = v310 ? QStringLiteral("UFSaidaPais") : QStringLiteral("UFEmbarq");
    const QString descUF = QStringLiteral("Sigla da UF onde ocorrerá o embarque dos produtos");
    Gerador.wGrupo(QStringLiteral("exporta"), QStringLiteral("ZA01"));
    wStr(QStringLiteral("ZA02"), tagUF, 2, 2, 1, uf, descUF);
    // The alert uses the same version-dependent tag as the element just written. An invalid state
    // stays in the XML.
    if (!UFValida(uf))
        alerta(QStringLiteral("ZA02"), tagUF, descUF, QStringLiteral("Conteúdo inválido"));
    wStr(QStringLiteral("ZA03"), v310 ? QStringLiteral("xLocExporta") : QStringLiteral("xLocEmbarq"), 1, 60,
         1, local, QStringLiteral("Local onde ocorrerá o embarque dos produtos"));
    // The dispatch place exists only from 3.10 on and does not open the group by itself: with
    // state and place both blank the method has already returned.
    if (v310)
        wStr(QStringLiteral("ZA04"), QStringLiteral("xLocDespacho"), 1, 60, 0, e.xLocDespacho,
             QStringLiteral("Local de Despacho"));
    Gerador.wGrupo(QStringLiteral("/exporta"));
}

void TNFeW::EscreverCompra()
{
    const TCompra &c = NFe.compra;
    // Any one of the three references is enough. All are passed with occurrence 0, since none is
    // required by the presence of another.
    if (c.xNEmp.trimmed().isEmpty() && c.xPed.trimmed().isEmpty() && c.xCont.trimmed().isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("compra"), QStringLiteral("ZB01"));
    wStr(QStringLiteral("ZB02"), QStringLiteral("xNEmp"), 1, 22, 0, c.xNEmp,
         QStringLiteral("Nota de Empenho"));
    wStr(QStringLiteral("ZB03"), QStringLiteral("xPed"), 1, 60, 0, c.xPed, QStringLiteral("Pedido"));
    wStr(QStringLiteral("ZB04"), QStringLiteral("xCont"), 1, 60, 0, c.xCont, QStringLiteral("Contrato"));
    Gerador.wGrupo(QStringLiteral("/compra"));
}

void TNFeW::EscreverCana()
{
    const TCana &c = NFe.cana;
    // The totals and values take no part in this test: a tree with only qTotMes or vFor filled
    // produces no cana group. A harvest, a reference month, a daily supply or a deduction is
    // needed.
    if (c.safra.trimmed().isEmpty() && c.ref.trimmed().isEmpty() && c.fordia.isEmpty() && c.deduc.isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("cana"), QStringLiteral("ZC01"));
    wStr(QStringLiteral("ZC02"), QStringLiteral("safra"), 4, 9, 0, c.safra,
         QStringLiteral("Identificação da safra"));
    wStr(QStringLiteral("ZC03"), QStringLiteral("ref"), 4, 9, 0, c.ref,
         QStringLiteral("Mês e ano de referência"));
    // The daily supplies go between the reference and the quantity totals, and the deductions
    // between those totals and the money values. Moving either call changes the order of the
    // elements.
    EscreverForDia();
    // Quantities go through wDbl as doubles with the ten-decimal format; the money values further
    // down go through wDec as Currency with two.
    wDbl(T::tcDe10, QStringLiteral("ZC07"), QStringLiteral("qTotMes"), 1, 21, 1, c.qTotMes,
         QStringLiteral("Quantidade Total do Mês"));
    wDbl(T::tcDe10, QStringLiteral("ZC08"), QStringLiteral("qTotAnt"), 1, 21, 1, c.qTotAnt,
         QStringLiteral("Quantidade Total Anterior"));
    wDbl(T::tcDe10, QStringLiteral("ZC09"), QStringLiteral("qTotGer"), 1, 21, 1, c.qTotGer,
         QStringLiteral("Quantidade Total Geral"));
    EscreverDeduc();
    wDec(T::tcDe2, QStringLiteral("ZC13"), QStringLiteral("vFor"), 1, 15, 1, c.vFor,
         QStringLiteral("Valor dos Fornecimentos"));
    wDec(T::tcDe2, QStringLiteral("ZC14"), QStringLiteral("vTotDed"), 1, 15, 1, c.vTotDed,
         QStringLiteral("Valor Total da Dedução"));
    wDec(T::tcDe2, QStringLiteral("ZC15"), QStringLiteral("vLiqFor"), 1, 15, 1, c.vLiqFor,
         QStringLiteral("Valor Líquido dos Fornecimentos"));
    Gerador.wGrupo(QStringLiteral("/cana"));
}

void TNFeW::EscreverForDia()
{
    const TForDiaCollection &lista = NFe.cana.fordia;
    // One entry per day, hence 31. The check comes before the loop and does not shorten it, so
    // further entries are reported and still written.
    alertaMaximo(lista.Count(), 31, QStringLiteral("ZC04"), QStringLiteral("forDia"),
                 QStringLiteral("Grupo de Fornecimento diário de cana"));
    for (const TForDiaCollectionItem &f : lista) {
        // The day is an attribute inside the group name. It is a number, so it needs no escaping,
        // and it gets no leading zero: day 5 is written as dia="5".
        Gerador.wGrupo(QStringLiteral("forDia dia=\"") + QString::number(f.dia) + QLatin1Char('"'),
                       QStringLiteral("ZC04"));
        wDbl(T::tcDe10, QStringLiteral("ZC06"), QStringLiteral("qtde"), 11, 21, 1, f.qtde,
             QStringLiteral("Quantidade"));
        Gerador.wGrupo(QStringLiteral("/forDia"));
    }
}

void TNFeW::EscreverDeduc()
{
    const TDeducCollection &lista = NFe.cana.deduc;
    // More than ten deductions raise one alert for the list, and every deduction is still written
    // below.
    alertaMaximo(lista.Count(), 10, QStringLiteral("ZC10"), QStringLiteral("deduc"),
                 QStringLiteral("Grupo de Deduções – Taxas e Contribuições"));
    for (const TDeducCollectionItem &d : lista) {
        Gerador.wGrupo(QStringLiteral("deduc"), QStringLiteral("ZC10"));
        wStr(QStringLiteral("ZC11"), QStringLiteral("xDed"), 1, 60, 1, d.xDed,
             QStringLiteral("Descrição da Dedução"));
        wDec(T::tcDe2, QStringLiteral("ZC12"), QStringLiteral("vDed"), 1, 15, 1, d.vDed,
             QStringLiteral("Valor da Dedução"));
        Gerador.wGrupo(QStringLiteral("/deduc"));
    }
}

// --- technical responsible -------------------------------------------------------------------------

void TNFeW::EscreverInfRespTec()
{
    const TinfRespTec &r = NFe.infRespTec;
    // The CNPJ alone decides: contact, e-mail and telephone without it are not written. The test
    // does not trim, unlike those of the groups above.
    if (r.CNPJ.isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("infRespTec"), QStringLiteral("#081"));
    Gerador.wCampoCNPJ(QStringLiteral("#082"), r.CNPJ, 1058, true);
    wStr(QStringLiteral("#083"), QStringLiteral("xContato"), 2, 60, 1, r.xContato,
         QStringLiteral("Nome da pessoa a ser contatada"));
    wStr(QStringLiteral("#084"), QStringLiteral("email"), 6, 60, 1, r.email,
         QStringLiteral("Endereço de E-mail"));
    wStr(QStringLiteral("#085"), QStringLiteral("fone"), 7, 12, 1, r.fone, QStringLiteral("Telefone"));
    // Both the number and the code must be configured on the writer; with only one of them the
    // group is written without idCSRT and hashCSRT. They come from the writer's own fields, not
    // from the document tree.
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        wInt(QStringLiteral("#086"), QStringLiteral("idCSRT"), 2, 2, 1, IdCSRT,
             QStringLiteral("Identificador do código de segurança do responsável técnico"));
        // The hash is computed from the code together with the access key, so FChaveNFe must
        // already hold this document's key when the method runs; a key left from another document
        // would yield a hash that does not belong to this one. The code itself is not written,
        // only its hash.
        wStr(QStringLiteral("#087"), QStringLiteral("hashCSRT"), 28, 28, 1, CalculaHashCSRT(CSRT, FChaveNFe),
             QStringLiteral("Hash do token do código de segurança do responsável técnico"));
    }
    Gerador.wGrupo(QStringLiteral("/infRespTec"));
}

} // namespace tavil::fiscal
