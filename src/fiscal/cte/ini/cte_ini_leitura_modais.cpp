// Reading the modals, hazardous goods, new vehicles, billing, GTV-e detail, substitution, complemented
// and cancelled references, downloaders, technical responsible and authorisation of a CT-e INI text.
#include "fiscal/cte/ini/cte_ini_internal.h"

namespace tavil::fiscal::cte::ini {

namespace {

// A code converted only when its value is not empty; an empty value leaves the field.
template <typename E>
void codigoSePresente(const Leitor &l, E (*conversao)(bool &, const QString &), const QString &s,
                      Chaves chaves, const QString &padrao, E &campo)
{
    // The default takes part in the emptiness test. Passing "0" means an absent key is still
    // converted, as for lota; passing an empty default means an absent key leaves campo alone, as
    // for the vehicle codes.
    const QString valor = l.str(s, chaves, padrao);
    if (!valor.isEmpty()) {
        bool ok = false;
        campo = conversao(ok, valor);
    }
}

// Reads the road modal and its numbered runs. RNTRC in [Rodo] is the switch for everything:
// without it, the Occ, valePed, veic, lacre and moto sections are not looked at.
void lerRodo(const Leitor &l, TRodo &rodo)
{
    const QString s = QStringLiteral("Rodo");
    if (l.str(s, {"RNTRC"}).isEmpty())
        return;
    rodo.RNTRC = l.str(s, {"RNTRC"});
    rodo.dPrev = l.data(s, {"dPrev"});
    codigoSePresente(l, StrToLotacao, s, {"lota"}, QStringLiteral("0"), rodo.lota);
    rodo.CIOT = l.str(s, {"CIOT"});
    // The collection order and its issuer share one section, so the issuer's CNPJ, IE and UF are
    // plain keys of OccNNN.
    l.serie(QStringLiteral("Occ"), {"nOcc"}, false, [&](const QString &o, int) {
        TOccCollectionItem &occ = rodo.occ.New();
        occ.serie = l.str(o, {"serie"});
        occ.nOcc = l.inteiro(o, {"nOcc"});
        occ.dEmi = l.data(o, {"dEmi"});
        occ.emiOcc.CNPJ = l.str(o, {"CNPJ"});
        occ.emiOcc.cInt = l.str(o, {"cInt"});
        occ.emiOcc.IE = l.str(o, {"IE"});
        occ.emiOcc.UF = l.str(o, {"UF"});
        occ.emiOcc.fone = l.str(o, {"fone"});
    });
    l.serie(QStringLiteral("valePed"), {"CNPJForn"}, false, [&](const QString &v, int) {
        TValePedCollectionItem &vale = rodo.valePed.New();
        vale.CNPJForn = l.str(v, {"CNPJForn"});
        vale.nCompra = l.str(v, {"nCompra"});
        vale.CNPJPg = l.str(v, {"CNPJPg"});
    });
    // RENAVAM must stand in each section to keep the run going, even if empty. The index is needed
    // as well as the section name, to find the owner's section of the same number.
    l.serie(QStringLiteral("veic"), {"RENAVAM"}, false, [&](const QString &v, int i) {
        TVeicCollectionItem &veic = rodo.veic.New();
        veic.cInt = l.str(v, {"cInt"});
        veic.RENAVAM = l.str(v, {"RENAVAM"});
        veic.placa = l.str(v, {"placa"});
        veic.tara = l.inteiro(v, {"tara"});
        veic.capKG = l.inteiro(v, {"capKG"});
        veic.capM3 = l.inteiro(v, {"capM3"});
        // These four codes have no default, so a text without them keeps the values that the new
        // item started with.
        codigoSePresente(l, StrToTipoPropriedade, v, {"tpProp"}, {}, veic.tpProp);
        codigoSePresente(l, StrToTipoVeiculoCTe, v, {"tpVeic"}, {}, veic.tpVeic);
        codigoSePresente(l, StrToTipoRodado, v, {"tpRod"}, {}, veic.tpRod);
        codigoSePresente(l, StrToTipoCarroceria, v, {"tpCar"}, {}, veic.tpCar);
        veic.UF = l.str(v, {"UF"});
        // The owner of veic002 is read from prop002 when that section exists, otherwise from
        // veic002 itself. The choice is made per vehicle, so both styles can stand in one text.
        const QString p = l.existe(QStringLiteral("prop") + n3(i)) ? QStringLiteral("prop") + n3(i) : v;
        veic.Prop.CNPJCPF = l.str(p, {"CNPJ"});
        veic.Prop.RNTRC = l.str(p, {"RNTRC"});
        veic.Prop.xNome = l.str(p, {"xNome"});
        veic.Prop.IE = l.str(p, {"IE"});
        // The owner's state falls back to the vehicle's, so veic.UF has to be assigned before this
        // line.
        veic.Prop.UF = l.str(p, {"PropUF"}, veic.UF);
        // ProptpProp separates the owner's type from the vehicle's tpProp when both stand in one
        // section. If only tpProp is given in veicNNN, it feeds both fields, each through its own
        // conversion.
        veic.Prop.tpProp = l.codigo(StrToTpProp, p, {"ProptpProp"}, l.str(p, {"tpProp"}));
    });
    l.serie(QStringLiteral("lacre"), {"nLacre"}, false,
            [&](const QString &v, int) { rodo.lacRodo.New().nLacre = l.str(v, {"nLacre"}); });
    l.serie(QStringLiteral("moto"), {"xNome"}, false, [&](const QString &v, int) {
        TMotoCollectionItem &m = rodo.moto.New();
        m.xNome = l.str(v, {"xNome"});
        m.CPF = l.str(v, {"CPF"});
    });
}

// The modal of the CT-e OS. It is read when the lookup over TAF and NroRegEstadual gives a value,
// and each is then stored from its own key.
void lerRodoOS(const Leitor &l, TRodoOS &rodo)
{
    const QString s = QStringLiteral("RodoOS");
    if (l.str(s, {"TAF", "NroRegEstadual"}).isEmpty())
        return;
    rodo.TAF = l.str(s, {"TAF"});
    rodo.NroRegEstadual = l.str(s, {"NroRegEstadual"});
    // Uses the same veicNNN and propNNN section names as lerRodo, but the run depends on placa
    // here and on RENAVAM there.
    l.serie(QStringLiteral("veic"), {"placa"}, false, [&](const QString &v, int i) {
        TVeicOS &veic = rodo.veic;
        veic.placa = l.str(v, {"placa"});
        veic.RENAVAM = l.str(v, {"RENAVAM"});
        veic.UF = l.str(v, {"UF"});
        const QString p = l.existe(QStringLiteral("prop") + n3(i)) ? QStringLiteral("prop") + n3(i) : v;
        veic.prop.CNPJCPF = l.str(p, {"CNPJCPF"});
        veic.prop.TAF = l.str(p, {"TAF"});
        veic.prop.NroRegEstadual = l.str(p, {"NroRegEstadual"});
        veic.prop.xNome = l.str(p, {"xNome"});
        veic.prop.IE = l.str(p, {"IE"});
        // When the owner has no section of its own, p is the vehicle's section, so UF there is
        // also the vehicle's state unless propUF is given.
        veic.prop.UF = l.str(p, {"propUF", "UF"});
        veic.prop.tpProp = l.codigo(StrToTpProp, p, {"ProptpProp", "tpProp"});
    });
    const QString f = QStringLiteral("infFretamento");
    // The charter group depends on the section being there, not on a filled key: an empty
    // [infFretamento] still sets the type to the converted default 1.
    if (l.existe(f)) {
        rodo.infFretamento.tpFretamento =
            l.codigo(StrToTpFretamento, f, {"tpFretamento"}, QStringLiteral("1"));
        rodo.infFretamento.dhViagem = l.data(f, {"dhViagem"});
    }
}

// The tariff class CL decides whether the air modal is read at all; the dates, the tariff and the
// handling codes of [aereo] are ignored without it.
void lerAereo(const Leitor &l, TAereo &a)
{
    const QString s = QStringLiteral("aereo");
    if (l.str(s, {"CL"}).isEmpty())
        return;
    a.nMinu = l.inteiro(s, {"nMinu"});
    a.nOCA = l.str(s, {"nOCA"});
    a.dPrevAereo = l.data(s, {"dPrevAereo"});
    a.xLAgEmi = l.str(s, {"xLAgEmi"});
    a.IdT = l.str(s, {"IdT"});
    a.tarifa.CL = l.str(s, {"CL"});
    a.tarifa.cTar = l.str(s, {"cTar"});
    a.tarifa.vTar = l.dec(s, {"vTar"});
    a.natCarga.xDime = l.str(s, {"xDime"});
    a.natCarga.cIMP = l.str(s, {"cIMP"});
    // Keys of [aereo] itself, not sections.
    for (int i = 1; i <= kMaxItensIniCTe; ++i) {
        // The key names are cInfManu001, cInfManu002 and so on. The byte array has to be a named
        // variable because constData points into it, and the pointer is used by both calls below.
        const QByteArray chave = "cInfManu" + n3(i).toLatin1();
        // Tests that the key stands, not that it has a value, so an empty key still adds an entry
        // and the first missing number ends the loop.
        if (!l.tem(s, {chave.constData()}))
            break;
        a.natCarga.cinfManu.New().nInfManu = l.codigo(LeCodigoManuseio, s, {chave.constData()});
    }
}

// The ship's name switches the water modal on. The barges are sections of their own, balsa001
// onwards, and are read only after that test.
void lerAquav(const Leitor &l, TAquav &a)
{
    const QString s = QStringLiteral("aquav");
    if (l.str(s, {"xNavio"}).isEmpty())
        return;
    a.vPrest = l.dec(s, {"vPrest"});
    a.vAFRMM = l.dec(s, {"vAFRMM"});
    a.nBooking = l.str(s, {"nBooking"}, QStringLiteral("0"));
    a.nCtrl = l.str(s, {"nCtrl"});
    a.xNavio = l.str(s, {"xNavio"});
    a.nViag = l.str(s, {"nViag"});
    a.direc = l.codigo(StrToDirecao, s, {"direc"});
    a.prtEmb = l.str(s, {"prtEmb"});
    a.prtTrans = l.str(s, {"prtTrans"});
    a.prtDest = l.str(s, {"prtDest"});
    a.tpNav = l.codigo(StrToTipoNavegacao, s, {"tpNav"});
    a.irin = l.str(s, {"irin"});
    l.serie(QStringLiteral("balsa"), {"xBalsa"}, false,
            [&](const QString &b, int) { a.balsa.New().xBalsa = l.str(b, {"xBalsa"}); });
}

// Reads the rail modal in one of two layouts. tpTraf switches the group on, and the configured
// version then decides which keys and sections are looked at.
void lerFerrov(const Leitor &l, TFerrov &f)
{
    const QString s = QStringLiteral("ferrov");
    if (l.str(s, {"tpTraf"}).isEmpty())
        return;
    // The version is the configured one, not the versao that lerCabecalho takes from the text, so
    // a text read under ve200 is treated as 2.00 whatever its [infCTe] says.
    const bool v2 = l.config.VersaoDF == TVersaoCTe::ve200;
    f.tpTraf = l.codigo(StrToTipoTrafego, s, {"tpTraf"});
    f.fluxo = l.str(s, {"fluxo"}, QStringLiteral("0"));
    if (v2)
        f.idTrem = l.str(s, {"idTrem"}, QStringLiteral("0"));
    f.trafMut.respFat = l.codigo(StrToTrafegoMutuo, s, {"respFat"});
    f.trafMut.ferrEmi = l.codigo(StrToTrafegoMutuo, s, {"ferrEmi"});
    f.vFrete = l.dec(s, {"vFrete"});
    if (!v2)
        f.trafMut.chCTeFerroOrigem = l.str(s, {"chCTeFerroOrigem"});
    // The railways involved are read in both layouts, which is why this run stands before the
    // return that ends the other versions.
    l.serie(QStringLiteral("ferroEnv"), {"CNPJ"}, false, [&](const QString &e, int) {
        TFerroEnvCollectionItem &env = f.ferroEnv.New();
        env.CNPJ = l.str(e, {"CNPJ"});
        env.IE = l.str(e, {"IE"});
        env.xNome = l.str(e, {"xNome"});
        TEnderFerro &end = env.enderFerro;
        end.xLgr = l.str(e, {"xLgr"});
        end.nro = l.str(e, {"nro"});
        end.xCpl = l.str(e, {"xCpl"});
        end.xBairro = l.str(e, {"xBairro"});
        end.cMun = l.inteiro(e, {"cMun"});
        end.xMun = l.str(e, {"xMun"});
        end.CEP = l.inteiro(e, {"CEP"});
        end.UF = l.str(e, {"UF"});
    });
    // The wagon details belong to version 2.00 alone; under any other version detVag stays as it
    // was even when the text has such sections.
    if (!v2)
        return;
    l.serie(QStringLiteral("detVag"), {"nVag"}, false, [&](const QString &d, int) {
        TDetVagCollectionItem &vag = f.detVag.New();
        vag.nVag = l.inteiroEstrito(d, {"nVag"});
        vag.cap = l.dec(d, {"cap"});
        vag.tpVag = l.str(d, {"tpVag"});
        vag.pesoR = l.dec(d, {"pesoR"});
        vag.pesoBC = l.dec(d, {"pesoBC"});
    });
}

// The pipeline modal is recognised by its start date, so dIni must be filled for any of it to be
// read.
void lerDuto(const Leitor &l, TDuto &d)
{
    const QString s = QStringLiteral("duto");
    if (l.str(s, {"dIni"}).isEmpty())
        return;
    d.vTar = l.dec(s, {"pesoRat"});
    d.dIni = l.data(s, {"dIni"});
    d.dFim = l.data(s, {"dFim"});
}

// Fills two separate places: the GTV-e references of the normal CT-e, and the detail group detGTV
// with its species and vehicles. Neither depends on the other being present.
void lerGTVe(const Leitor &l, TCTe &cte)
{
    l.serie(QStringLiteral("infGTVe"), {"chCTe"}, false, [&](const QString &s, int g) {
        TinfGTVeCollectionItem &item = cte.infCTeNorm.infGTVe.New();
        item.chCTe = l.str(s, {"chCTe"});
        // The section name joins the outer and inner indexes, three digits each: the first
        // component of the second GTV-e is infGTVeComp002001. The inner count starts again at 1
        // for each GTV-e.
        l.serie(QStringLiteral("infGTVeComp") + n3(g), {"vComp"}, false, [&](const QString &c, int) {
            TinfGTVeCompCollectionItem &comp = item.Comp.New();
            comp.tpComp = l.codigo(StrToTpComp, c, {"tpComp"}, QStringLiteral("0"));
            comp.vComp = l.dec(c, {"vComp"});
            comp.xComp = l.str(c, {"xComp"});
        });
    });
    cte.detGTV.qCarga = l.dbl(QStringLiteral("detGTV"), {"qCarga"});
    // The amount vEspecie keeps this run going, not the type, since the type has a default and may
    // be left out.
    l.serie(QStringLiteral("infEspecie"), {"vEspecie"}, false, [&](const QString &s, int) {
        TinfEspecieCollectionItem &e = cte.detGTV.infEspecie.New();
        e.tpEspecie = l.codigo(StrToEspecie, s, {"tpEspecie"}, QStringLiteral("0"));
        e.vEspecie = l.dbl(s, {"vEspecie"});
        e.tpNumerario = l.codigo(StrToTpNumerario, s, {"tpNumerario"}, QStringLiteral("0"));
        e.xMoedaEstr = l.str(s, {"xMoedaEstr"});
    });
    l.serie(QStringLiteral("infVeiculo"), {"placa"}, false, [&](const QString &s, int) {
        TinfVeiculoCollectionItem &v = cte.detGTV.infVeiculo.New();
        v.placa = l.str(s, {"placa"});
        v.UF = l.str(s, {"UF"});
        v.RNTRC = l.str(s, {"RNTRC"});
    });
}

// Reads the data of the substituted CT-e when chCte is filled. The taker's document keys may stand
// in [tomaICMS] or directly in [infCteSub].
void lerSubstituicao(const Leitor &l, TInfCteSub &sub)
{
    const QString s = QStringLiteral("infCteSub");
    if (l.str(s, {"chCte"}).isEmpty())
        return;
    sub.chCte = l.str(s, {"chCte"});
    sub.indAlteraToma = l.codigo(StrToIndicador, s, {"indAlteraToma"}, QStringLiteral("0"));
    // The choice is for the whole group: once [tomaICMS] exists, the same keys in [infCteSub] are
    // no longer consulted, even for those that [tomaICMS] lacks.
    const QString t = l.existe(QStringLiteral("tomaICMS")) ? QStringLiteral("tomaICMS") : s;
    TTomaICMS &toma = sub.tomaICMS;
    toma.refNFe = l.str(t, {"refNFe"});
    toma.refNF.CNPJCPF = l.str(t, {"CNPJ"});
    toma.refNF.modelo = l.str(t, {"mod"});
    toma.refNF.serie = l.inteiro(t, {"serie"});
    toma.refNF.subserie = l.inteiro(t, {"subserie"});
    toma.refNF.nro = l.inteiro(t, {"nro"});
    toma.refNF.valor = l.dec(t, {"valor"});
    toma.refNF.dEmi = l.data(t, {"dEmi"});
    toma.refCte = l.str(t, {"refCte"});
    // The annulment key is kept in two members, the one under tomaNaoICMS and the one directly in
    // sub. They must hold the same text.
    sub.tomaNaoICMS.refCteAnu = l.str(t, {"refCteAnu"});
    sub.refCteAnu = sub.tomaNaoICMS.refCteAnu;
}

// Reads the complemented CT-e references, the annulled CT-e and the list of those allowed to
// download the XML.
void lerReferencias(const Leitor &l, TCTe &cte)
{
    // The first complemented CT-e is stored twice, in the single infCteComp and as the first item
    // of the list below. With infCteComp01 and infCteComp02 filled, chave holds the first key and
    // infCteComp10 holds both. The name must keep two digits to match the width 2 of the run.
    const QString primeiro = QStringLiteral("infCteComp01");
    if (l.existe(primeiro))
        cte.infCteComp.chave = l.str(primeiro, {"chCte", "chave"});
    l.serie(
        QStringLiteral("infCteComp"), {"chCte", "chave"}, true,
        [&](const QString &s, int) {
            cte.infCteComp10.New().chCTe = l.str(s, {"chCte", "chave"});
        },
        2);
    const QString anu = QStringLiteral("infCteAnu");
    // The annulment date is read only with a filled key, so a stray date without chCte cannot
    // raise a conversion error.
    if (!l.str(anu, {"chCte"}).isEmpty()) {
        cte.infCteAnu.chCTe = l.str(anu, {"chCte"});
        cte.infCteAnu.dEmi = l.data(anu, {"dEmi"});
    }
    // Two digits first, three digits also read.
    for (int i = 1; i <= IniContadorMaximo(2); ++i) {
        // For the seventh entry this tries autXML07 and then autXML007. The fallback works per
        // number, so a text may mix both widths; the loop ends when both forms are empty for the
        // same number.
        QString valor = l.str(QStringLiteral("autXML") + IniContador(i, 2), {"CNPJCPF"});
        if (valor.isEmpty())
            valor = l.str(QStringLiteral("autXML") + n3(i), {"CNPJCPF"});
        if (valor.isEmpty())
            break;
        cte.autXML.New().CNPJCPF = valor;
    }
}

} // namespace

// Calls the reader of each modal without looking at ide.modal. Each one returns early when its
// deciding key is empty, so the text alone determines which groups are filled, and the calls do
// not depend on one another.
void lerModais(const Leitor &l, TCTe &cte)
{
    TInfCTeNorm &n = cte.infCTeNorm;
    lerRodo(l, n.rodo);
    lerRodoOS(l, n.rodoOS);
    lerAereo(l, n.aereo);
    lerAquav(l, n.aquav);
    lerFerrov(l, n.ferrov);
    lerDuto(l, n.duto);
}

// Reads the groups that follow the modals. Most lists here end at the first missing key, while the
// multimodal and duplicate runs also end at an empty one.
void lerFechamento(const Leitor &l, TCTe &cte)
{
    TInfCTeNorm &n = cte.infCTeNorm;
    l.serie(QStringLiteral("peri"), {"nONU"}, false, [&](const QString &s, int) {
        TPeriCollectionItem &p = n.peri.New();
        p.nONU = l.str(s, {"nONU"});
        p.xNomeAE = l.str(s, {"xNomeAE"});
        p.xClaRisco = l.str(s, {"xClaRisco"});
        p.grEmb = l.str(s, {"grEmb"});
        // The quantities of hazardous goods stay as text, like the other fields of this item, so
        // nothing is rounded or reformatted here.
        p.qTotProd = l.str(s, {"qTotProd"});
        p.qVolTipo = l.str(s, {"qVolTipo"});
        p.pontoFulgor = l.str(s, {"pontoFulgor"});
    });
    l.serie(QStringLiteral("veicNovos"), {"chassi"}, false, [&](const QString &s, int) {
        TVeicNovosCollectionItem &v = n.veicNovos.New();
        v.chassi = l.str(s, {"chassi"});
        v.cCor = l.str(s, {"cCor"});
        v.xCor = l.str(s, {"xCor"});
        v.cMod = l.str(s, {"cMod"});
        v.vUnit = l.dec(s, {"vUnit"});
        v.vFrete = l.dec(s, {"vFrete"});
    });
    const QString c = QStringLiteral("cobr");
    // The invoice values are plain keys of [cobr] and are assigned without a presence test; the
    // instalments of the same bill come from the dup sections further down.
    n.cobr.fat.nFat = l.str(c, {"nFat"});
    n.cobr.fat.vOrig = l.dec(c, {"vOrig"});
    n.cobr.fat.vDesc = l.dec(c, {"vDesc"});
    n.cobr.fat.vLiq = l.dec(c, {"vLiq"});
    // The linked keys go under infServVinc. An empty chCTeMultimodal ends the run, so no blank
    // reference is added to the list.
    l.serie(QStringLiteral("infCTeMultimodal"), {"chCTeMultimodal"}, true, [&](const QString &s, int) {
        n.infServVinc.infCTeMultimodal.New().chCTeMultimodal = l.str(s, {"chCTeMultimodal"});
    });
    lerGTVe(l, cte);
    // A section with an empty nDup ends the list before its due date is read, so a blank dup
    // section left at the end of a text adds no instalment.
    l.serie(QStringLiteral("dup"), {"nDup"}, true, [&](const QString &s, int) {
        TDupCollectionItem &d = n.cobr.dup.New();
        d.nDup = l.str(s, {"nDup"});
        d.dVenc = l.data(s, {"dVenc"});
        d.vDup = l.dec(s, {"vDup"});
    });
    lerSubstituicao(l, n.infCteSub);
    lerReferencias(l, cte);

    const QString r = QStringLiteral("infRespTec");
    // The section's presence is the condition, so an empty [infRespTec] overwrites the four
    // fields, while a missing one leaves them alone.
    if (l.existe(r)) {
        cte.infRespTec.CNPJ = l.str(r, {"CNPJ"});
        cte.infRespTec.xContato = l.str(r, {"xContato"});
        cte.infRespTec.email = l.str(r, {"email"});
        cte.infRespTec.fone = l.str(r, {"fone"});
    }
    const QString p = QStringLiteral("procCTe");
    // The authorisation is taken only when the text has [procCTe]. Its environment is read without
    // a default, whereas that of [ide] falls back to the configuration.
    if (l.existe(p)) {
        TProcCTe &proc = cte.procCTe;
        proc.tpAmb = l.codigo(StrToTipoAmbiente, p, {"tpAmb"});
        proc.verAplic = l.str(p, {"verAplic"});
        proc.chCTe = l.str(p, {"chCTe"});
        // Absent or unreadable gives the empty date.
        TDateTime recebimento;
        // Uses IniDataCTe, which reports failure by its result, in place of l.data, which raises:
        // a bad receipt date does not stop the reading of the protocol. On failure the local
        // variable is discarded, whatever it holds.
        proc.dhRecbto = IniDataCTe(l.str(p, {"dhRecbto"}), recebimento) ? recebimento : TDateTime();
        proc.nProt = l.str(p, {"nProt"});
        proc.digVal = l.str(p, {"digVal"});
        proc.cStat = l.inteiro(p, {"cStat"});
        proc.xMotivo = l.str(p, {"xMotivo"});
    }
}

} // namespace tavil::fiscal::cte::ini
