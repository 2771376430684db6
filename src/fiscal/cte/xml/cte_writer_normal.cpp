// The content of a normal or substitute CT-e and of a CT-e OS (infCTeNorm): cargo, service, transported
// documents with their units, referenced and previous documents, insurance, and the infModal frame
// with the road modals.
#include "fiscal/cte/xml/cte_writer.h"

#include "fiscal/dfe/field_validators.h"
#include "fiscal/enums/cte_codes.h"

namespace tavil::fiscal::cte {

using T = TfscTipoCampo;

namespace {
// Pads the number with zeros to three digits, so 5 gives "#005" and 291 gives "#291", matching the
// three-digit ids written as literals in this part. The road modals number their fields
// separately, with two digits.
QString h(int n)
{
    return QStringLiteral("#%1").arg(n, 3, 10, QLatin1Char('0'));
}
// Shared descriptions: the field call and the alert about the same field take the same constant,
// so both report it with the same text.
const QString kDescChaveNFe = QStringLiteral("Chave de acesso das NF-e referenciadas");
const QString kDescUF = QStringLiteral("Sigla da UF");
const QString kDescIE = QStringLiteral("Inscrição Estadual");
} // namespace

// Works as the dispatcher: it opens infCTeNorm, calls one method per child group and closes it.
// The call order is the element order in the XML, and the CT-e schema fixes that order, so a call
// can't be moved just to tidy the conditions.
void TCTeW::GerarInfCTeNorm()
{
    // Any other document type returns before the group is opened, so no infCTeNorm appears for it,
    // not even an empty one.
    const TpcteTipoCTe tipo = CTe.ide.tpCTe;
    if (tipo != TpcteTipoCTe::tcNormal && tipo != TpcteTipoCTe::tcSubstituto)
        return;
    const TpcteTipoServico serv = CTe.ide.tpServ;
    Gerador.wGrupo(QStringLiteral("infCTeNorm"), QStringLiteral("#252"));
    // A CT-e OS outside the v2 layout describes a service, its referenced documents and its
    // insurance. Everything else, including an OS for which v2() holds, takes the cargo branch
    // below.
    if (ehOS() && !v2()) {
        GerarInfServico();
        GerarInfDocRef();
        GerarSeg();
    } else {
        GerarInfCarga();
        // Intermediary and multimodal services carry no infDoc. Their cargo is still described by
        // infCarga, and the documents behind it can come through docAnt.
        if (serv != TpcteTipoServico::tsIntermediario && serv != TpcteTipoServico::tsMultimodal)
            GerarInfDoc();
        // GerarDocAnt opens its group without looking at the list, so this count is what keeps an
        // empty docAnt out of the XML.
        if (CTe.infCTeNorm.docAnt.emiDocAnt.Count() > 0)
            GerarDocAnt();
        // In this branch insurance is written for the v2 layout only. In later layouts seg
        // therefore appears just for the OS, through the branch above.
        if (v2())
            GerarSeg();
    }
    // A CT-e gets infModal for whatever modal it has. An OS gets it only for road transport, and
    // not when the service is transport of valuables. A document that is neither kind gets no
    // infModal and skips the closing groups below as well.
    if (ehCTe() ||
        (ehOS() && CTe.ide.modal == TpcteModal::mdRodoviario && serv != TpcteTipoServico::tsTranspValores))
        GerarInfModal();
    if (ehCTe()) {
        if (v2())
            GerarPeri();
        GerarVeicNovos();
        GerarCobr();
        GerarInfCteSub();
        // The two groups here belong to layouts after v2, while GerarPeri above belongs to v2
        // alone, so a given CT-e never gets both sets.
        if (!v2()) {
            GerarInfGlobalizado();
            GerarInfServVinc();
        }
    } else if (ehOS()) {
        GerarInfCteSub();
        // Transport of valuables is the OS service that was left without infModal above; in
        // exchange it can name a cancelled document here. The key is normalised once into ref, so
        // the text written and the text checked are identical.
        if (serv == TpcteTipoServico::tsTranspValores) {
            const QString ref = SomenteDigitosCTe(CTe.infCTeNorm.refCTeCanc);
            wEsp(QStringLiteral("#"), QStringLiteral("refCTeCanc"), 44, 44, 0, ref,
                 QStringLiteral("Chave do DFe"));
            validaChave(ref, QStringLiteral("#"), QStringLiteral("refCTeCanc"), kDescChaveNFe);
        }
        GerarCobr();
        GerarInfGTVe();
    }
    Gerador.wGrupo(QStringLiteral("/infCTeNorm"));
}

// Called for the OS outside v2, where it takes the place of infCarga. It has a single optional
// quantity, whereas infCarga holds a list of them.
void TCTeW::GerarInfServico()
{
    const TinfServico &s = CTe.infCTeNorm.infServico;
    Gerador.wGrupo(QStringLiteral("infServico"), QStringLiteral("#132"));
    // In these field calls the numbers before the value are the minimum length, the maximum length
    // and the required flag. Here that means 1 to 30 characters, and the description must be
    // given.
    wStr(QStringLiteral("#133"), QStringLiteral("xDescServ"), 1, 30, 1, s.xDescServ,
         QStringLiteral("Descrição do Serviço"));
    // A default Currency serves as the threshold, so infQ is left out as a whole unless the
    // quantity is greater. Testing before the group is opened avoids an infQ with no usable
    // content.
    if (s.qCarga > Currency()) {
        Gerador.wGrupo(QStringLiteral("infQ"), QStringLiteral("#134"));
        wDec(T::tcDe4, QStringLiteral("#135"), QStringLiteral("qCarga"), 1, 15, 1, s.qCarga,
             QStringLiteral("Quantidade de Carga"));
        Gerador.wGrupo(QStringLiteral("/infQ"));
    }
    Gerador.wGrupo(QStringLiteral("/infServico"));
}

// Writes one infDocRef per entry, and nothing for an empty list.
void TCTeW::GerarInfDocRef()
{
    const auto &lista = CTe.infCTeNorm.infDocRef;
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &d = lista.Items(i);
        Gerador.wGrupo(QStringLiteral("infDocRef"), QStringLiteral("#136"));
        // An entry is identified either by its BP-e key or by number, series and date, never by
        // both. If chBPe is filled, the nDoc, serie, subserie, dEmi and vDoc held in the same
        // entry are ignored.
        if (!d.chBPe.isEmpty()) {
            wStr(QStringLiteral("#137"), QStringLiteral("chBPe"), 44, 44, 1, SomenteDigitosCTe(d.chBPe),
                 QStringLiteral("Chave do BP-e"));
        } else {
            wEsp(QStringLiteral("#137"), QStringLiteral("nDoc"), 1, 20, 1, SomenteDigitosCTe(d.nDoc),
                 QStringLiteral("Número da Nota Fiscal"));
            wStr(QStringLiteral("#138"), QStringLiteral("serie"), 1, 3, 0, d.serie,
                 QStringLiteral("Série do Documento Fiscal"));
            wStr(QStringLiteral("#139"), QStringLiteral("subserie"), 1, 3, 0, d.subserie,
                 QStringLiteral("Série do Documento Fiscal"));
            wDat(QStringLiteral("#140"), QStringLiteral("dEmi"), 1, d.dEmi,
                 QStringLiteral("Data de emissão"));
            wDec(T::tcDe2, QStringLiteral("#141"), QStringLiteral("vDoc"), 1, 15, 0, d.vDoc,
                 QStringLiteral("Valor Total do DF-e"));
        }
        // Sits after both branches, so for an entry identified by number it is handed an empty
        // chBPe.
        validaChave(d.chBPe, QStringLiteral("#137"), QStringLiteral("chBPe"),
                    QStringLiteral("Chave do BP-e"));
        Gerador.wGrupo(QStringLiteral("/infDocRef"));
    }
    // The limit is examined after the loop and cuts nothing off: with 1000 entries, 1000 groups
    // have already been written when the count is compared with 990. The same pattern ends the
    // other list methods.
    alertaMaximo(lista.Count(), 990, QStringLiteral("#136"), QStringLiteral("infDocRef"),
                 QStringLiteral("Documentos referenciados"));
}

// Describes the cargo as a whole: value, main product and any number of measured quantities. The
// individual documents come later, from GerarInfDoc.
void TCTeW::GerarInfCarga()
{
    const TInfCarga &c = CTe.infCTeNorm.infCarga;
    Gerador.wGrupo(QStringLiteral("infCarga"), QStringLiteral("#253"));
    wDec(T::tcDe2, QStringLiteral("#254"), QStringLiteral("vCarga"), 1, 15, 1, c.vCarga,
         QStringLiteral("Valor total da mercadoria"));
    wStr(QStringLiteral("#255"), QStringLiteral("proPred"), 1, 60, 1, c.proPred,
         QStringLiteral("Produto predominante"));
    wStr(QStringLiteral("#256"), QStringLiteral("xOutCat"), 1, 30, 0, c.xOutCat,
         QStringLiteral("Outras características da carga"));
    // Each measure is its own infQ with a unit, a free-text kind and a quantity, so one cargo can
    // state, for example, a gross weight and a number of volumes side by side.
    for (int i = 0; i < c.infQ.Count(); ++i) {
        const auto &q = c.infQ.Items(i);
        Gerador.wGrupo(QStringLiteral("infQ"), QStringLiteral("#257"));
        wStr(QStringLiteral("#258"), QStringLiteral("cUnid"), 2, 2, 1, UnidMedToStr(q.cUnid),
             QStringLiteral("Código da unidade de medida"));
        wStr(QStringLiteral("#259"), QStringLiteral("tpMed"), 1, 20, 1, q.tpMed,
             QStringLiteral("Tipo da Medida"));
        wDec(T::tcDe4, QStringLiteral("#260"), QStringLiteral("qCarga"), 1, 15, 1, q.qCarga,
             QStringLiteral("Quantidade"));
        Gerador.wGrupo(QStringLiteral("/infQ"));
    }
    alertaMaximo(c.infQ.Count(), 990, QStringLiteral("#257"), QStringLiteral("infQ"),
                 QStringLiteral("Informações de quantidades da Carga"));
    // vCargaAverb is left out for v2 and goes last in the group otherwise. Its id #250 is lower
    // than those before it; ids label fields in messages and say nothing about position.
    if (!v2())
        wDec(T::tcDe2, QStringLiteral("#250"), QStringLiteral("vCargaAverb"), 1, 15, 0, c.vCargaAverb,
             QStringLiteral("Valor total da mercadoria"));
    Gerador.wGrupo(QStringLiteral("/infCarga"));
}

// The group is opened without checking the three lists. Each of the called methods writes nothing
// for an empty list, so with all three empty infDoc comes out with no children.
void TCTeW::GerarInfDoc()
{
    Gerador.wGrupo(QStringLiteral("infDoc"), QStringLiteral("#261"));
    GerarInfNF();
    GerarInfNFe();
    GerarInfOutros();
    Gerador.wGrupo(QStringLiteral("/infDoc"));
}

// ids: group, type, identification, seal group, nLacre, qtdRat.
void TCTeW::GerarUnidCarga(const TinfUnidCargaCollection &lista, const QStringList &ids)
{
    // Reads ids[0] to ids[5], so the caller must pass at least six entries in the documented
    // order; QStringList does not tolerate an index past its end. The ids are a parameter because
    // the same group appears under infNF, infNFe and infOutros, and inside a transport unit, with
    // different numbers each time.
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &u = lista.Items(i);
        Gerador.wGrupo(QStringLiteral("infUnidCarga"), ids[0]);
        wStr(ids[1], QStringLiteral("tpUnidCarga"), 1, 1, 1, UnidCargaToStr(u.tpUnidCarga),
             QStringLiteral("Tipo de Unidade de Carga"));
        wStr(ids[2], QStringLiteral("idUnidCarga"), 1, 20, 1, u.idUnidCarga,
             QStringLiteral("Identificação da Unidade de Carga"));
        // Every seal gets a lacUnidCarga of its own instead of sharing one: three seals give three
        // groups with one nLacre each.
        for (int j = 0; j < u.lacUnidCarga.Count(); ++j) {
            Gerador.wGrupo(QStringLiteral("lacUnidCarga"), ids[3]);
            wStr(ids[4], QStringLiteral("nLacre"), 1, 20, 1, u.lacUnidCarga.Items(j).nLacre,
                 QStringLiteral("Número dos Lacres"));
            Gerador.wGrupo(QStringLiteral("/lacUnidCarga"));
        }
        // The apportioned quantity follows the seals. Its numeric format is taken from
        // TipoCampoQtdRat(), not from a literal as in the other decimal fields, and the transport
        // unit uses the same call, so both levels are formatted alike.
        wDbl(TipoCampoQtdRat(), ids[5], QStringLiteral("qtdRat"), 1, 5, 0, u.qtdRat,
             QStringLiteral("Quantidade Rateada"));
        Gerador.wGrupo(QStringLiteral("/infUnidCarga"));
    }
}

// ids: group, type, identification, seal group, nLacre, then the six of the nested cargo units and
// the qtdRat of the transport unit.
void TCTeW::GerarUnidTransp(const TinfUnidTranspNFCollection &lista, const QStringList &ids)
{
    // Needs twelve ids, indexes 0 to 11. It writes the transport unit and its seals itself and
    // hands the cargo units loaded on it to GerarUnidCarga.
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &u = lista.Items(i);
        Gerador.wGrupo(QStringLiteral("infUnidTransp"), ids[0]);
        wStr(ids[1], QStringLiteral("tpUnidTransp"), 1, 1, 1, UnidTranspToStr(u.tpUnidTransp),
             QStringLiteral("Tipo de Unidade de Transporte"));
        wStr(ids[2], QStringLiteral("idUnidTransp"), 1, 20, 1, u.idUnidTransp,
             QStringLiteral("Identificação da Unidade de Transporte"));
        for (int j = 0; j < u.lacUnidTransp.Count(); ++j) {
            Gerador.wGrupo(QStringLiteral("lacUnidTransp"), ids[3]);
            wStr(ids[4], QStringLiteral("nLacre"), 1, 20, 1, u.lacUnidTransp.Items(j).nLacre,
                 QStringLiteral("Número dos Lacres"));
            Gerador.wGrupo(QStringLiteral("/lacUnidTransp"));
        }
        // mid(5, 6) cuts out indexes 5 to 10 for the nested cargo units and leaves index 11 for
        // this unit's own qtdRat. With the ids #279 to #290 passed by GerarInfNF, the nested units
        // get #284 to #289 and qtdRat gets #290. A change to the number of ids in GerarUnidCarga
        // must be carried through to this slice and to the ranges in the callers.
        GerarUnidCarga(u.infUnidCarga, ids.mid(5, 6));
        wDbl(TipoCampoQtdRat(), ids[11], QStringLiteral("qtdRat"), 1, 5, 0, u.qtdRat,
             QStringLiteral("Quantidade Rateada"));
        Gerador.wGrupo(QStringLiteral("/infUnidTransp"));
    }
}

namespace {
// Builds the id list for the unit writers from an inclusive range. faixa(291, 296) yields the six
// ids #291 to #296, and faixa(279, 290) yields twelve. If de is greater than ate the list is
// empty, which the unit writers can't index.
QStringList faixa(int de, int ate)
{
    QStringList r;
    for (int i = de; i <= ate; ++i)
        r << h(i);
    return r;
}
} // namespace

// Writes the paper invoices. They have no access key to refer to, so number, series, date, tax
// bases and totals are all spelled out, unlike in GerarInfNFe, where the key stands for them.
void TCTeW::GerarInfNF()
{
    const auto &lista = CTe.infCTeNorm.infDoc.infNF;
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &n = lista.Items(i);
        Gerador.wGrupo(QStringLiteral("infNF"), QStringLiteral("#262"));
        wStr(QStringLiteral("#263"), QStringLiteral("nRoma"), 1, 20, 0, n.nRoma,
             QStringLiteral("Numero do Romaneio"));
        wStr(QStringLiteral("#264"), QStringLiteral("nPed"), 1, 20, 0, n.nPed,
             QStringLiteral("Numero do Pedido"));
        wStr(QStringLiteral("#265"), QStringLiteral("mod"), 2, 2, 1, ModeloNFToStr(n.modelo),
             QStringLiteral("Modelo do Documento Fiscal"));
        wStr(QStringLiteral("#266"), QStringLiteral("serie"), 1, 3, 1, n.serie,
             QStringLiteral("Série do Documento Fiscal"));
        // Separators in the stored number are dropped by SomenteDigitosCTe before the length of 1
        // to 20 is applied.
        wEsp(QStringLiteral("#267"), QStringLiteral("nDoc"), 1, 20, 1, SomenteDigitosCTe(n.nDoc),
             QStringLiteral("Número da Nota Fiscal"));
        wDat(QStringLiteral("#268"), QStringLiteral("dEmi"), 1, n.dEmi, QStringLiteral("Data de emissão"));
        wDec(T::tcDe2, QStringLiteral("#269"), QStringLiteral("vBC"), 1, 15, 1, n.vBC,
             QStringLiteral("Valor da BC do ICMS"));
        wDec(T::tcDe2, QStringLiteral("#270"), QStringLiteral("vICMS"), 1, 15, 1, n.vICMS,
             QStringLiteral("Valor do ICMS"));
        wDec(T::tcDe2, QStringLiteral("#271"), QStringLiteral("vBCST"), 1, 15, 1, n.vBCST,
             QStringLiteral("Valor da BC do ICMS ST"));
        wDec(T::tcDe2, QStringLiteral("#272"), QStringLiteral("vST"), 1, 15, 1, n.vST,
             QStringLiteral("Valor do ICMS Substituição Tributária"));
        wDec(T::tcDe2, QStringLiteral("#273"), QStringLiteral("vProd"), 1, 15, 1, n.vProd,
             QStringLiteral("Valor Total Bruto dos Produtos ou Serviços"));
        wDec(T::tcDe2, QStringLiteral("#274"), QStringLiteral("vNF"), 1, 15, 1, n.vNF,
             QStringLiteral("Valor Total do DF-e"));
        // Minimum and maximum are both 4 because a CFOP is a four-digit code.
        wInt(QStringLiteral("#275"), QStringLiteral("nCFOP"), 4, 4, 1, n.nCFOP, QStringLiteral("CFOP"));
        wDec(T::tcDe3, QStringLiteral("#276"), QStringLiteral("nPeso"), 1, 15, 0, n.nPeso,
             QStringLiteral("Peso"));
        wStr(QStringLiteral("#277"), QStringLiteral("PIN"), 2, 9, 0, n.PIN,
             QStringLiteral("Inscrição na SUFRAMA"));
        // The SUFRAMA number is optional, so a blank one is not tested. For a filled one the test
        // runs only when ValidarInscricoes is on, and it comes after the element has been written:
        // a bad number adds an alert but stays in the XML. The alert repeats the id and tag of the
        // field so that the message points to it.
        if (Opcoes.ValidarInscricoes && !n.PIN.trimmed().isEmpty() && !ISUFValida(n.PIN))
            alerta(QStringLiteral("#277"), QStringLiteral("PIN"), QStringLiteral("Inscrição na SUFRAMA"),
                   kAlertaConteudoInvalido);
        wDat(QStringLiteral("#278"), QStringLiteral("dPrev"), 0, n.dPrev,
             QStringLiteral("Data prevista de entrega"));
        // Cargo units are written before transport units although their ids are higher. Six ids go
        // to the first call and twelve to the second, as each method requires. Nothing here makes
        // the two lists exclusive: if both are filled, both are written.
        GerarUnidCarga(n.infUnidCarga, faixa(291, 296));
        GerarUnidTransp(n.infUnidTransp, faixa(279, 290));
        Gerador.wGrupo(QStringLiteral("/infNF"));
    }
    alertaMaximo(lista.Count(), 990, QStringLiteral("#262"), QStringLiteral("infNF"),
                 QStringLiteral("Informações da Nota Fiscal"));
}

// The 44-character key identifies the electronic invoice, so only what the key can't tell is
// added: SUFRAMA number, expected delivery and load units.
void TCTeW::GerarInfNFe()
{
    const auto &lista = CTe.infCTeNorm.infDoc.infNFe;
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &n = lista.Items(i);
        Gerador.wGrupo(QStringLiteral("infNFe"), QStringLiteral("#297"));
        wEsp(QStringLiteral("#298"), QStringLiteral("chave"), 44, 44, 1, SomenteDigitosCTe(n.chave),
             kDescChaveNFe);
        // The check receives the key as it is stored, while the element above receives it after
        // SomenteDigitosCTe.
        validaChave(n.chave, QStringLiteral("#298"), QStringLiteral("chave"), kDescChaveNFe);
        wStr(QStringLiteral("#299"), QStringLiteral("PIN"), 2, 9, 0, n.PIN,
             QStringLiteral("Inscrição na SUFRAMA"));
        if (Opcoes.ValidarInscricoes && !n.PIN.trimmed().isEmpty() && !ISUFValida(n.PIN))
            alerta(QStringLiteral("#299"), QStringLiteral("PIN"), QStringLiteral("Inscrição na SUFRAMA"),
                   kAlertaConteudoInvalido);
        wDat(QStringLiteral("#300"), QStringLiteral("dPrev"), 0, n.dPrev,
             QStringLiteral("Data prevista de entrega"));
        // The same split as in GerarInfNF, with this group's numbers: six ids for the cargo units,
        // twelve for the transport units, of which #306 to #311 go to the nested cargo units and
        // #312 to the unit's qtdRat.
        GerarUnidCarga(n.infUnidCarga, faixa(313, 318));
        GerarUnidTransp(n.infUnidTransp, faixa(301, 312));
        Gerador.wGrupo(QStringLiteral("/infNFe"));
    }
    alertaMaximo(lista.Count(), 990, QStringLiteral("#297"), QStringLiteral("infNFe"),
                 QStringLiteral("Informações da Nota Fiscal Eletrônica"));
}

// Covers originating documents that are neither paper invoices nor NF-e. Only the type is
// required; number, date, value and description are passed as optional because such documents may
// lack them.
void TCTeW::GerarInfOutros()
{
    const auto &lista = CTe.infCTeNorm.infDoc.infOutros;
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &n = lista.Items(i);
        Gerador.wGrupo(QStringLiteral("infOutros"), QStringLiteral("#319"));
        wStr(QStringLiteral("#320"), QStringLiteral("tpDoc"), 2, 2, 1, TipoDocumentoToStr(n.tpDoc),
             QStringLiteral("Tipo de documento originário"));
        wStr(QStringLiteral("#321"), QStringLiteral("descOutros"), 1, 100, 0, n.descOutros,
             QStringLiteral("Descrição"));
        // Written as stored, with no reduction to digits as in infNF, so letters and separators in
        // the number are kept.
        wStr(QStringLiteral("#322"), QStringLiteral("nDoc"), 1, 20, 0, n.nDoc,
             QStringLiteral("Número do documento"));
        wDat(QStringLiteral("#323"), QStringLiteral("dEmi"), 0, n.dEmi, QStringLiteral("Data de emissão"));
        wDec(T::tcDe2, QStringLiteral("#324"), QStringLiteral("vDocFisc"), 1, 15, 0, n.vDocFisc,
             QStringLiteral("Valor do documento"));
        wDat(QStringLiteral("#325"), QStringLiteral("dPrev"), 0, n.dPrev,
             QStringLiteral("Data prevista de entrega"));
        GerarUnidCarga(n.infUnidCarga, faixa(338, 343));
        GerarUnidTransp(n.infUnidTransp, faixa(326, 337));
        Gerador.wGrupo(QStringLiteral("/infOutros"));
    }
    alertaMaximo(lista.Count(), 990, QStringLiteral("#319"), QStringLiteral("infOutros"),
                 QStringLiteral("informações dos demais documentos"));
}

// Nests three levels: issuer, then up to two idDocAnt groups, then the paper and electronic
// documents inside each. It expects at least one issuer, which GerarInfCTeNorm checks before
// calling.
void TCTeW::GerarDocAnt()
{
    const auto &emissores = CTe.infCTeNorm.docAnt.emiDocAnt;
    Gerador.wGrupo(QStringLiteral("docAnt"), QStringLiteral("#344"));
    for (int i = 0; i < emissores.Count(); ++i) {
        const auto &e = emissores.Items(i);
        Gerador.wGrupo(QStringLiteral("emiDocAnt"), QStringLiteral("#345"));
        Gerador.wCampoCNPJCPF(QStringLiteral("#346"), QStringLiteral("#347"), e.CNPJCPF, true, true);
        // ISENTO must bypass SomenteDigitosCTe, which keeps digits and would lose the word.
        // Trimming applies to the comparison only; the value passed on is e.IE as stored.
        if (e.IE.trimmed() == QLatin1String("ISENTO"))
            wStr(QStringLiteral("#348"), QStringLiteral("IE"), 0, 14, 1, e.IE, kDescIE);
        else
            wStr(QStringLiteral("#348"), QStringLiteral("IE"), 2, 14, 1, SomenteDigitosCTe(e.IE), kDescIE);
        // IEValida needs the state as well as the number, because the check-digit rules of a state
        // registration differ from one UF to another. It also runs for ISENTO.
        if (Opcoes.ValidarInscricoes && !IEValida(e.IE, e.UF))
            alerta(QStringLiteral("#348"), QStringLiteral("IE"), kDescIE, kAlertaConteudoInvalido);
        wStr(QStringLiteral("#349"), QStringLiteral("UF"), 2, 2, 1, e.UF, kDescUF);
        // The state code is checked whatever ValidarInscricoes says; that option governs
        // registration numbers only.
        if (!UFValida(e.UF))
            alerta(QStringLiteral("#349"), QStringLiteral("UF"), kDescUF, kAlertaConteudoInvalido);
        wStr(QStringLiteral("#350"), QStringLiteral("xNome"), 2, 60, 1, e.xNome,
             QStringLiteral("Razão social ou Nome"));
        for (int j = 0; j < e.idDocAnt.Count(); ++j) {
            const auto &d = e.idDocAnt.Items(j);
            Gerador.wGrupo(QStringLiteral("idDocAnt"), QStringLiteral("#351"));
            // Paper and electronic documents are independent lists, and one idDocAnt may hold
            // both. Paper ones always come first.
            for (int k = 0; k < d.idDocAntPap.Count(); ++k) {
                const auto &p = d.idDocAntPap.Items(k);
                Gerador.wGrupo(QStringLiteral("idDocAntPap"), QStringLiteral("#352"));
                wStr(QStringLiteral("#353"), QStringLiteral("tpDoc"), 2, 2, 1,
                     TipoDocumentoAnteriorToStr(p.tpDoc), QStringLiteral("Tipo do Documento Fiscal"));
                wStr(QStringLiteral("#354"), QStringLiteral("serie"), 1, 3, 1, p.serie,
                     QStringLiteral("Série do Documento Fiscal"));
                wStr(QStringLiteral("#355"), QStringLiteral("subser"), 1, 2, 0, p.subser,
                     QStringLiteral("Série do Documento Fiscal"));
                wStr(QStringLiteral("#356"), QStringLiteral("nDoc"), 1, 30, 1, p.nDoc,
                     QStringLiteral("Numero do Documento Fiscal"));
                wDat(QStringLiteral("#357"), QStringLiteral("dEmi"), 1, p.dEmi,
                     QStringLiteral("Data de emissão"));
                Gerador.wGrupo(QStringLiteral("/idDocAntPap"));
            }
            alertaMaximo(d.idDocAntPap.Count(), 990, QStringLiteral("#352"), QStringLiteral("idDocAntPap"),
                         QStringLiteral("Documentos de transporte anterior de Papel"));
            // The layout decides both the tag and the source field: v2 writes el.chave as chave,
            // later layouts write el.chCTe as chCTe. The two choices must stay paired, since a key
            // stored in the other field is never read and the element would be left without a
            // value.
            const QString tag = v2() ? QStringLiteral("chave") : QStringLiteral("chCTe");
            for (int k = 0; k < d.idDocAntEle.Count(); ++k) {
                const auto &el = d.idDocAntEle.Items(k);
                const QString chave = SomenteDigitosCTe(v2() ? el.chave : el.chCTe);
                Gerador.wGrupo(QStringLiteral("idDocAntEle"), QStringLiteral("#358"));
                wStr(QStringLiteral("#359"), tag, 44, 44, 1, chave, QStringLiteral("Chave do DFe"));
                validaChave(chave, QStringLiteral("#359"), tag,
                            QStringLiteral("Chave de acesso do CT-e referenciado"));
                Gerador.wGrupo(QStringLiteral("/idDocAntEle"));
            }
            alertaMaximo(d.idDocAntEle.Count(), 990, QStringLiteral("#358"), QStringLiteral("idDocAntEle"),
                         QStringLiteral("Documentos de transporte anterior eletrônicos"));
            Gerador.wGrupo(QStringLiteral("/idDocAnt"));
        }
        // The limit applies to each issuer, not to the document: three issuers with two groups
        // each raise nothing, one issuer with three does. This call also hands over the limit as
        // the text "02", which the other calls leave out.
        alertaMaximo(e.idDocAnt.Count(), 2, QStringLiteral("#351"), QStringLiteral("idDocAnt"),
                     QStringLiteral("Documentos de transporte anterior"), QStringLiteral("02"));
        Gerador.wGrupo(QStringLiteral("/emiDocAnt"));
    }
    alertaMaximo(emissores.Count(), 990, QStringLiteral("#345"), QStringLiteral("emiDocAnt"),
                 QStringLiteral("Emissor do documento anterior"));
    Gerador.wGrupo(QStringLiteral("/docAnt"));
}

// Serves both the OS after v2 and the v2 layout, depending on which branch of GerarInfCTeNorm
// calls it. An empty list produces no output.
void TCTeW::GerarSeg()
{
    const auto &lista = CTe.infCTeNorm.seg;
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &s = lista.Items(i);
        Gerador.wGrupo(QStringLiteral("seg"), QStringLiteral("#360"));
        wStr(QStringLiteral("#361"), QStringLiteral("respSeg"), 1, 1, 1, RspSegToStr(s.respSeg),
             QStringLiteral("Responsável pelo Seguro"));
        wStr(QStringLiteral("#362"), QStringLiteral("xSeg"), 1, 30, 0, s.xSeg,
             QStringLiteral("Nome da Seguradora"));
        wStr(QStringLiteral("#363"), QStringLiteral("nApol"), 1, 20, 0, s.nApol,
             QStringLiteral("Número da Apólice"));
        // The endorsement number and the insured cargo value don't exist for an OS. Given how
        // GerarInfCTeNorm calls this method, they are written only in the v2 layout.
        if (!ehOS()) {
            wStr(QStringLiteral("#364"), QStringLiteral("nAver"), 1, 20, 0, s.nAver,
                 QStringLiteral("Número da Averbação"));
            wDec(T::tcDe2, QStringLiteral("#365"), QStringLiteral("vCarga"), 1, 15, 0, s.vCarga,
                 QStringLiteral("Valor da mercadoria para efeito de averbação"));
        }
        Gerador.wGrupo(QStringLiteral("/seg"));
    }
    alertaMaximo(lista.Count(), 990, QStringLiteral("#360"), QStringLiteral("seg"),
                 QStringLiteral("Informações de seguro da carga"));
}

// Frames the part specific to the means of transport. The frame carries a layout number of its
// own, chosen from the document's layout and the modal together.
void TCTeW::GerarInfModal()
{
    // The attribute is placed in the group name itself, quotes included, so it ends up in the
    // opening tag. The closing call must use the bare name infModal, as an end tag can't have
    // attributes.
    Gerador.wGrupo(QStringLiteral("infModal versaoModal=\"") + VersaoDoModalCTe(FVersaoDF, CTe.ide.modal) +
                       QLatin1Char('"'),
                   QStringLiteral("#366"));
    // There is no default case: a modal value outside this list yields an infModal with no
    // content.
    switch (CTe.ide.modal) {
    case TpcteModal::mdRodoviario:
        // Only the road case distinguishes the OS, because GerarInfCTeNorm lets an OS in here for
        // road transport alone.
        if (ehOS())
            GerarRodoOS();
        else
            GerarRodo();
        break;
    case TpcteModal::mdAereo:
        GerarAereo();
        break;
    case TpcteModal::mdAquaviario:
        GerarAquav();
        break;
    case TpcteModal::mdFerroviario:
        GerarFerrov();
        break;
    case TpcteModal::mdDutoviario:
        GerarDuto();
        break;
    case TpcteModal::mdMultimodal:
        GerarMultimodal();
        break;
    }
    Gerador.wGrupo(QStringLiteral("/infModal"));
}

// --- road modals ------------------------------------------------------------------------------------

void TCTeW::wRNTRC(const QString &ID, const QString &RNTRC)
{
    // The RNTRC is either the word ISENTO, six letters, or an eight-digit number, hence the two
    // fixed lengths. The comparison is exact: lower case or surrounding blanks lead to the numeric
    // branch, and so does an empty value, which is then passed as a required field.
    const QString desc = QStringLiteral("Registro Nacional de Transportadores Rodoviários de Carga");
    if (RNTRC == QLatin1String("ISENTO"))
        wStr(ID, QStringLiteral("RNTRC"), 6, 6, 1, RNTRC, desc);
    else
        wStr(ID, QStringLiteral("RNTRC"), 8, 8, 1, SomenteDigitosCTe(RNTRC), desc);
}

// Outside v2 this group holds just the RNTRC and the collection orders. Delivery date, full-load
// indicator, CIOT, tolls, vehicles, seals and drivers are written for v2 only, and are ignored
// without an alert otherwise. Ids restart at #01 here and again in GerarRodoOS, so #02 means RNTRC
// in one and TAF in the other.
void TCTeW::GerarRodo()
{
    const TRodo &r = CTe.infCTeNorm.rodo;
    Gerador.wGrupo(QStringLiteral("rodo"), QStringLiteral("#01"));
    wRNTRC(QStringLiteral("#02"), r.RNTRC);
    if (v2()) {
        wDat(QStringLiteral("#03"), QStringLiteral("dPrev"), 1, r.dPrev,
             QStringLiteral("Data prevista de entrega"));
        wStr(QStringLiteral("#04"), QStringLiteral("lota"), 1, 1, 1, LotacaoToStr(r.lota),
             QStringLiteral("Indicador de lotação"));
        wStr(QStringLiteral("#05"), QStringLiteral("CIOT"), 12, 12, 0, r.CIOT,
             QStringLiteral("Código Identificador da Operação de Transporte"));
    }
    for (int i = 0; i < r.occ.Count(); ++i) {
        const auto &o = r.occ.Items(i);
        Gerador.wGrupo(QStringLiteral("occ"), QStringLiteral("#06"));
        wStr(QStringLiteral("#07"), QStringLiteral("serie"), 1, 3, 0, o.serie,
             QStringLiteral("Série do Documento Fiscal"));
        wInt(QStringLiteral("#08"), QStringLiteral("nOcc"), 1, 6, 1, o.nOcc,
             QStringLiteral("Número da Ordem de Coleta"));
        wDat(QStringLiteral("#09"), QStringLiteral("dEmi"), 1, o.dEmi, QStringLiteral("Data de emissão"));
        Gerador.wGrupo(QStringLiteral("emiOcc"), QStringLiteral("#10"));
        Gerador.wCampoCNPJ(QStringLiteral("#11"), o.emiOcc.CNPJ, 1058, true);
        wStr(QStringLiteral("#12"), QStringLiteral("cInt"), 1, 10, 0, o.emiOcc.cInt,
             QStringLiteral("Código interno do emitente"));
        wStr(QStringLiteral("#13"), QStringLiteral("IE"), 2, 14, 1, SomenteDigitosCTe(o.emiOcc.IE), kDescIE);
        if (Opcoes.ValidarInscricoes && !IEValida(o.emiOcc.IE, o.emiOcc.UF))
            alerta(QStringLiteral("#13"), QStringLiteral("IE"), kDescIE, kAlertaConteudoInvalido);
        wStr(QStringLiteral("#14"), QStringLiteral("UF"), 2, 2, 1, o.emiOcc.UF, kDescUF);
        if (!UFValida(o.emiOcc.UF))
            alerta(QStringLiteral("#14"), QStringLiteral("UF"), kDescUF, kAlertaConteudoInvalido);
        // The punctuation has to go for the length limit to work: "(11) 3333-4444" becomes
        // 1133334444, ten digits, within the range of 7 to 12.
        wStr(QStringLiteral("#15"), QStringLiteral("fone"), 7, 12, 0, SomenteDigitosCTe(o.emiOcc.fone),
             QStringLiteral("Telefone"));
        Gerador.wGrupo(QStringLiteral("/emiOcc"));
        Gerador.wGrupo(QStringLiteral("/occ"));
    }
    alertaMaximo(r.occ.Count(), 10, QStringLiteral("#06"), QStringLiteral("occ"),
                 QStringLiteral("Ordens de Coleta associados"));
    if (v2()) {
        for (int i = 0; i < r.valePed.Count(); ++i) {
            const auto &v = r.valePed.Items(i);
            Gerador.wGrupo(QStringLiteral("valePed"), QStringLiteral("#16"));
            // Both CNPJ fields of the toll voucher go through wStr as stored, unlike the issuer's
            // above, which uses wCampoCNPJ. The caller must supply the 14 characters without
            // punctuation; the formatted form has 18.
            wStr(QStringLiteral("#17"), QStringLiteral("CNPJForn"), 14, 14, 1, v.CNPJForn,
                 QStringLiteral("CNPJ(MF)"));
            wStr(QStringLiteral("#18"), QStringLiteral("nCompra"), 1, 20, 1, v.nCompra,
                 QStringLiteral("Número do Comprovante de Compra"));
            wStr(QStringLiteral("#19"), QStringLiteral("CNPJPg"), 14, 14, 0, v.CNPJPg,
                 QStringLiteral("CNPJ(MF)"));
            wDec(T::tcDe2, QStringLiteral("#20"), QStringLiteral("vValePed"), 1, 15, 1, v.vValePed,
                 QStringLiteral("Valor do Vale-Pedagio"));
            Gerador.wGrupo(QStringLiteral("/valePed"));
        }
        alertaMaximo(r.valePed.Count(), 990, QStringLiteral("#16"), QStringLiteral("valePed"),
                     QStringLiteral("Valor do Vale-Pedagio"));
        // Vehicles and drivers are listed only for a full load. The flag is tested twice because
        // the seals, which are written for any load, stand between the two groups in the element
        // order. Without a full load, filled veic and moto lists are skipped without an alert.
        const bool lotacao = r.lota == TpcteLotacao::ltSim;
        if (lotacao) {
            for (int i = 0; i < r.veic.Count(); ++i) {
                const auto &v = r.veic.Items(i);
                Gerador.wGrupo(QStringLiteral("veic"), QStringLiteral("#21"));
                wStr(QStringLiteral("#22"), QStringLiteral("cInt"), 1, 10, 0, v.cInt,
                     QStringLiteral("Código interno do Veículo"));
                wStr(QStringLiteral("#23"), QStringLiteral("RENAVAM"), 9, 11, 1, v.RENAVAM,
                     QStringLiteral("RENAVAM"));
                wStr(QStringLiteral("#24"), QStringLiteral("placa"), 1, 7, 1, v.placa,
                     QStringLiteral("Placa do Veículo"));
                wInt(QStringLiteral("#25"), QStringLiteral("tara"), 1, 6, 1, v.tara,
                     QStringLiteral("Tara em KG"));
                wInt(QStringLiteral("#26"), QStringLiteral("capKG"), 1, 6, 1, v.capKG,
                     QStringLiteral("Capacidade em KG"));
                wInt(QStringLiteral("#27"), QStringLiteral("capM3"), 1, 3, 1, v.capM3,
                     QStringLiteral("Capacidade em M3"));
                // This tpProp tells how the vehicle is held and uses TipoPropriedadeToStr. The tag
                // of the same name inside prop describes the owner and uses TpPropToStr; the two
                // conversions are not interchangeable.
                wStr(QStringLiteral("#28"), QStringLiteral("tpProp"), 1, 1, 1, TipoPropriedadeToStr(v.tpProp),
                     QStringLiteral("Tipo de Proprietário"));
                wStr(QStringLiteral("#29"), QStringLiteral("tpVeic"), 1, 1, 1, TipoVeiculoCTeToStr(v.tpVeic),
                     QStringLiteral("Tipo de Veículo"));
                wStr(QStringLiteral("#30"), QStringLiteral("tpRod"), 2, 2, 1, TipoRodadoToStr(v.tpRod),
                     QStringLiteral("Tipo de Rodado"));
                wStr(QStringLiteral("#31"), QStringLiteral("tpCar"), 2, 2, 1, TipoCarroceriaToStr(v.tpCar),
                     QStringLiteral("Tipo de Carroceria"));
                wStr(QStringLiteral("#32"), QStringLiteral("UF"), 2, 2, 1, v.UF, kDescUF);
                if (!UFValida(v.UF))
                    alerta(QStringLiteral("#32"), QStringLiteral("UF"), kDescUF, kAlertaConteudoInvalido);
                const TProp &p = v.Prop;
                // Any one of document, RNTRC or name opens the owner group; a lone IE or UF does
                // not. Once it is open all three are passed as required, so an owner with just a
                // name still leads to calls for an empty document and an empty RNTRC.
                if (!p.CNPJCPF.trimmed().isEmpty() || !p.RNTRC.trimmed().isEmpty() ||
                    !p.xNome.trimmed().isEmpty()) {
                    Gerador.wGrupo(QStringLiteral("prop"), QStringLiteral("#33"));
                    Gerador.wCampoCNPJCPF(QStringLiteral("#34"), QStringLiteral("#35"), p.CNPJCPF, true,
                                          true);
                    wRNTRC(QStringLiteral("#36"), p.RNTRC);
                    wStr(QStringLiteral("#37"), QStringLiteral("xNome"), 2, 60, 1, p.xNome,
                         QStringLiteral("Razão social ou Nome"));
                    // Here a blank IE drops both the element and its check, whereas GerarDocAnt
                    // writes the IE of every issuer.
                    if (!p.IE.trimmed().isEmpty()) {
                        if (p.IE == QLatin1String("ISENTO"))
                            wStr(QStringLiteral("#38"), QStringLiteral("IE"), 0, 14, 1, p.IE, kDescIE);
                        else
                            wStr(QStringLiteral("#38"), QStringLiteral("IE"), 2, 14, 1,
                                 SomenteDigitosCTe(p.IE), kDescIE);
                        if (Opcoes.ValidarInscricoes && !IEValida(p.IE, p.UF))
                            alerta(QStringLiteral("#38"), QStringLiteral("IE"), kDescIE,
                                   kAlertaConteudoInvalido);
                    }
                    wStr(QStringLiteral("#39"), QStringLiteral("UF"), 2, 2, 1, p.UF, kDescUF);
                    if (!UFValida(p.UF))
                        alerta(QStringLiteral("#39"), QStringLiteral("UF"), kDescUF, kAlertaConteudoInvalido);
                    wStr(QStringLiteral("#40"), QStringLiteral("tpProp"), 1, 1, 1, TpPropToStr(p.tpProp),
                         QStringLiteral("Tipo de Proprietário"));
                    Gerador.wGrupo(QStringLiteral("/prop"));
                }
                Gerador.wGrupo(QStringLiteral("/veic"));
            }
            alertaMaximo(r.veic.Count(), 4, QStringLiteral("#21"), QStringLiteral("veic"),
                         QStringLiteral("Veiculos"));
        }
        // Each seal gets its own lacRodo group, as with the seals of the load units.
        for (int i = 0; i < r.lacRodo.Count(); ++i) {
            Gerador.wGrupo(QStringLiteral("lacRodo"), QStringLiteral("#41"));
            wStr(QStringLiteral("#42"), QStringLiteral("nLacre"), 1, 20, 1, r.lacRodo.Items(i).nLacre,
                 QStringLiteral("Número dos Lacres"));
            Gerador.wGrupo(QStringLiteral("/lacRodo"));
        }
        alertaMaximo(r.lacRodo.Count(), 990, QStringLiteral("#41"), QStringLiteral("lacRodo"),
                     QStringLiteral("Grupo de lacres"));
        if (lotacao) {
            for (int i = 0; i < r.moto.Count(); ++i) {
                Gerador.wGrupo(QStringLiteral("moto"), QStringLiteral("#43"));
                wStr(QStringLiteral("#44"), QStringLiteral("xNome"), 2, 60, 1, r.moto.Items(i).xNome,
                     QStringLiteral("Razão social ou Nome"));
                // Passed as stored, so the CPF must already be eleven characters without dots or
                // hyphen.
                wStr(QStringLiteral("#45"), QStringLiteral("CPF"), 11, 11, 1, r.moto.Items(i).CPF,
                     QStringLiteral("CPF"));
                Gerador.wGrupo(QStringLiteral("/moto"));
            }
            alertaMaximo(r.moto.Count(), 990, QStringLiteral("#43"), QStringLiteral("moto"),
                         QStringLiteral("Motoristas"));
        }
    }
    Gerador.wGrupo(QStringLiteral("/rodo"));
}

// The road group of the CT-e OS. The operator is identified by a charter authorisation or a state
// registration instead of the RNTRC, and there is at most one vehicle instead of a list.
void TCTeW::GerarRodoOS()
{
    const TRodoOS &r = CTe.infCTeNorm.rodoOS;
    Gerador.wGrupo(QStringLiteral("rodoOS"), QStringLiteral("#01"));
    // Exactly one of the two identifiers is written. TAF wins if both are filled, and if both are
    // empty NroRegEstadual is requested as a required field with no value. The owner group below
    // follows the same rule with its own pair.
    if (!r.TAF.isEmpty())
        wStr(QStringLiteral("#02"), QStringLiteral("TAF"), 12, 12, 1, r.TAF,
             QStringLiteral("Termo de Autorização de Fretamento"));
    else
        wStr(QStringLiteral("#03"), QStringLiteral("NroRegEstadual"), 25, 25, 1, r.NroRegEstadual,
             QStringLiteral("Número do Registro Estadual"));
    // The plate decides whether a vehicle exists at all. Without it the RENAVAM, the owner and the
    // vehicle's UF are dropped too, even when filled.
    if (!r.veic.placa.trimmed().isEmpty()) {
        const TVeicOS &v = r.veic;
        Gerador.wGrupo(QStringLiteral("veic"), QStringLiteral("#04"));
        wStr(QStringLiteral("#05"), QStringLiteral("placa"), 1, 7, 1, v.placa,
             QStringLiteral("Placa do Veículo"));
        wStr(QStringLiteral("#06"), QStringLiteral("RENAVAM"), 9, 11, 0, v.RENAVAM,
             QStringLiteral("RENAVAM"));
        const TPropOS &p = v.prop;
        // Only the document or the name opens the owner group here; a TAF or state registration
        // alone does not.
        if (!p.CNPJCPF.trimmed().isEmpty() || !p.xNome.trimmed().isEmpty()) {
            Gerador.wGrupo(QStringLiteral("prop"), QStringLiteral("#07"));
            Gerador.wCampoCNPJCPF(QStringLiteral("#08"), QStringLiteral("#09"), p.CNPJCPF, true, true);
            if (!p.TAF.isEmpty())
                wStr(QStringLiteral("#10"), QStringLiteral("TAF"), 12, 12, 1, p.TAF,
                     QStringLiteral("Termo de Autorização de Fretamento"));
            else
                wStr(QStringLiteral("#11"), QStringLiteral("NroRegEstadual"), 25, 25, 1, p.NroRegEstadual,
                     QStringLiteral("Número do Registro Estadual"));
            wStr(QStringLiteral("#12"), QStringLiteral("xNome"), 2, 60, 1, p.xNome,
                 QStringLiteral("Razão social ou Nome"));
            if (!p.IE.trimmed().isEmpty()) {
                if (p.IE == QLatin1String("ISENTO"))
                    wStr(QStringLiteral("#13"), QStringLiteral("IE"), 0, 14, 1, p.IE, kDescIE);
                else
                    wStr(QStringLiteral("#13"), QStringLiteral("IE"), 2, 14, 1, SomenteDigitosCTe(p.IE),
                         kDescIE);
                if (Opcoes.ValidarInscricoes && !IEValida(p.IE, p.UF))
                    alerta(QStringLiteral("#13"), QStringLiteral("IE"), kDescIE, kAlertaConteudoInvalido);
            }
            wStr(QStringLiteral("#14"), QStringLiteral("UF"), 2, 2, 1, p.UF, kDescUF);
            if (!UFValida(p.UF))
                alerta(QStringLiteral("#14"), QStringLiteral("UF"), kDescUF, kAlertaConteudoInvalido);
            wStr(QStringLiteral("#15"), QStringLiteral("tpProp"), 1, 1, 1, TpPropToStr(p.tpProp),
                 QStringLiteral("Tipo de Proprietário"));
            Gerador.wGrupo(QStringLiteral("/prop"));
        }
        // The vehicle's UF comes after the owner group in rodoOS, but before it in rodo, so the
        // two blocks can't be merged without changing the element order.
        wStr(QStringLiteral("#16"), QStringLiteral("UF"), 2, 2, 0, v.UF, kDescUF);
        // This UF is optional, so the check is skipped when it is empty. The owner's UF above is
        // required and is checked even if blank.
        if (!v.UF.isEmpty() && !UFValida(v.UF))
            alerta(QStringLiteral("#16"), QStringLiteral("UF"), kDescUF, kAlertaConteudoInvalido);
        Gerador.wGrupo(QStringLiteral("/veic"));
    }
    const TinfFretamento &f = r.infFretamento;
    // Charter data needs both a passenger service and a chosen charter type. tfNenhum means that
    // none was chosen and suppresses the whole group.
    if (CTe.ide.tpServ == TpcteTipoServico::tsTranspPessoas && f.tpFretamento != TtpFretamento::tfNenhum) {
        Gerador.wGrupo(QStringLiteral("infFretamento"), QStringLiteral("#17"));
        wStr(QStringLiteral("#18"), QStringLiteral("tpFretamento"), 1, 1, 1,
             TpFretamentoToStr(f.tpFretamento), QStringLiteral("Tipo de Fretamento"));
        // Only an occasional charter has a single trip to date; for another type a filled dhViagem
        // is ignored. The fixed length of 25 fits a date and time with offset: yyyy-mm-ddThh:mm:ss
        // takes 19 characters and an offset such as -03:00 takes 6.
        if (f.tpFretamento == TtpFretamento::tfEventual)
            wStr(QStringLiteral("#19"), QStringLiteral("dhViagem"), 25, 25, 0, dataHoraComFuso(f.dhViagem),
                 QStringLiteral("Data / Hora da Viagem"));
        Gerador.wGrupo(QStringLiteral("/infFretamento"));
    }
    Gerador.wGrupo(QStringLiteral("/rodoOS"));
}

} // namespace tavil::fiscal::cte
