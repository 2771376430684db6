// Reading the identification, route, complement, parties, values and taxes of a CT-e INI text.
#include "fiscal/cte/ini/cte_ini_internal.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/enums/tax_codes.h"

namespace tavil::fiscal::cte::ini {

namespace {

// Fills an address that carries a country. The caller chooses the country fallback: 1058 and
// BRASIL for the sender and the parties of lerParte, 1058 with no name for [toma], and 0 with no
// name for [toma4].
void lerEndereco(const Leitor &l, const QString &s, TEndereco &e, int paisPadrao, const QString &xPaisPadrao)
{
    e.xLgr = l.str(s, {"xLgr"});
    e.nro = l.str(s, {"nro"});
    e.xCpl = l.str(s, {"xCpl"});
    e.xBairro = l.str(s, {"xBairro"});
    e.cMun = l.inteiro(s, {"cMun"});
    e.xMun = l.str(s, {"xMun"});
    e.CEP = l.inteiro(s, {"CEP"});
    e.UF = l.str(s, {"UF"});
    e.cPais = l.inteiro(s, {"cPais"}, paisPadrao);
    e.xPais = l.str(s, {"xPais"}, xPaisPadrao);
}

// The address form without a country but with a phone. It takes any section name, so [emit],
// [origem] and [destino] share it; in [emit] the address keys stand beside the emitter's own keys.
void lerEnderEmit(const Leitor &l, const QString &s, TEnderEmit &e)
{
    e.xLgr = l.str(s, {"xLgr"});
    e.nro = l.str(s, {"nro"});
    e.xCpl = l.str(s, {"xCpl"});
    e.xBairro = l.str(s, {"xBairro"});
    e.cMun = l.inteiro(s, {"cMun"});
    e.xMun = l.str(s, {"xMun"});
    e.CEP = l.inteiro(s, {"CEP"});
    e.UF = l.str(s, {"UF"});
    e.fone = l.str(s, {"fone"});
}

// A collection or delivery place: a name and document together with the address, but no CEP and no
// country. It serves [locColeta] of the sender and [locEnt] of the recipient.
void lerLocal(const Leitor &l, const QString &s, TLocColeta &e)
{
    e.CNPJCPF = l.str(s, {"CNPJCPF"});
    e.xNome = l.str(s, {"xNome"});
    e.xLgr = l.str(s, {"xLgr"});
    e.nro = l.str(s, {"nro"});
    e.xCpl = l.str(s, {"xCpl"});
    e.xBairro = l.str(s, {"xBairro"});
    e.cMun = l.inteiro(s, {"cMun"});
    e.xMun = l.str(s, {"xMun"});
    e.UF = l.str(s, {"UF"});
}

// The parties read with the same keys (CNPJCPF, IE, xNome, fone, email) and an address with Brazil as
// the default country.
template <typename P> void lerParte(const Leitor &l, const QString &s, P &p, TEndereco &endereco)
{
    // The address arrives as its own parameter because its member has a different name in each
    // party type (enderExped, enderReceb, enderDest), while the five keys here have the same name
    // in all of them.
    p.CNPJCPF = l.str(s, {"CNPJCPF"});
    p.IE = l.str(s, {"IE"});
    p.xNome = l.str(s, {"xNome"});
    p.fone = l.str(s, {"fone"});
    p.email = l.str(s, {"email"});
    lerEndereco(l, s, endereco, 1058, QStringLiteral("BRASIL"));
}

// Reads [ide] together with its satellite sections [toma3], [toma4] and the infPercurso run.
// Fallbacks for model, emission form and environment come from the configuration, so the same text
// can give different results under another configuration.
void lerIde(const Leitor &l, const TConfigCTeIni &c, TIde &ide)
{
    const QString s = QStringLiteral("ide");
    ide.cCT = l.inteiro(s, {"cCT"});
    // A first value only: lerEmitenteERemetente reads the same key again later, with the emitter's
    // state as fallback, and that second result is the one that stays.
    ide.cUF = l.inteiro(s, {"cUF"});
    ide.CFOP = l.inteiro(s, {"CFOP"});
    ide.natOp = l.str(s, {"natOp"});
    ide.forPag = l.codigo(StrToFormaPagamentoCTe, s, {"forPag"}, QStringLiteral("0"));
    // A text without "mod" gives the configured model's code (the writer needs 57, 64 or 67).
    bool ok = false;
    // The configured model is turned into its code text and then into a number, since the field
    // holds the number itself. toInt gives 0 when the text is not a number, and ok is not
    // consulted afterwards.
    ide.modelo = l.inteiro(s, {"mod"}, ModeloCTeToStr(c.ModeloDF).toInt(&ok));
    ide.serie = l.inteiro(s, {"serie"}, 1);
    ide.nCT = l.inteiro(s, {"nCT"});
    // A date that cannot be read raises out of this routine, and nothing in the reading routines
    // catches it, so the caller is left with a TCTe filled up to this point.
    ide.dhEmi = l.data(s, {"dhEmi"});
    ide.tpImp = l.codigo(StrToTipoImpressao, s, {"tpImp"}, QStringLiteral("1"));
    ide.tpEmis = l.codigo(StrToTipoEmissao, s, {"tpemis"}, QString::number(c.FormaEmissaoCodigo));
    ide.tpAmb = l.codigo(StrToTipoAmbiente, s, {"tpAmb"}, TipoAmbienteToStr(c.Ambiente));
    ide.tpCTe = l.codigo(StrToTipoCTe, s, {"tpCTe"}, QStringLiteral("0"));
    ide.procEmi = l.codigo(StrToProcessoEmissao, s, {"procEmi"}, QStringLiteral("0"));
    ide.verProc = l.str(s, {"verProc"}, QStringLiteral("FscCTe"));
    ide.refCTe = l.str(s, {"refCTe"});
    ide.cMunEnv = l.inteiro(s, {"cMunEnv"});
    ide.xMunEnv = l.str(s, {"xMunEnv"});
    ide.UFEnv = l.str(s, {"UFEnv"});
    ide.modal = l.codigo(StrToModal, s, {"modal"}, QStringLiteral("01"));
    ide.tpServ = l.codigo(StrToTipoServico, s, {"tpServ"}, QStringLiteral("0"));
    ide.cMunIni = l.inteiro(s, {"cMunIni"});
    ide.xMunIni = l.str(s, {"xMunIni"});
    ide.UFIni = l.str(s, {"UFIni"});
    ide.cMunFim = l.inteiro(s, {"cMunFim"});
    ide.xMunFim = l.str(s, {"xMunFim"});
    ide.UFFim = l.str(s, {"UFFim"});
    ide.retira = l.codigo(StrToRetira, s, {"retira"}, QStringLiteral("0"));
    // Assigned only when filled, so an absent or empty key keeps whatever the field held before.
    const QString xDetRetira = l.str(s, {"xDetRetira"});
    if (!xDetRetira.isEmpty())
        ide.xDetRetira = xDetRetira;
    ide.dhCont = l.data(s, {"dhCont"});
    ide.xJust = l.str(s, {"xJust"});

    // The taker's role comes from its own section [toma3], not from [ide]. It is read whether or
    // not [toma4] is also given.
    ide.toma03.Toma = l.codigo(StrToTomador, QStringLiteral("toma3"), {"toma"}, QStringLiteral("0"));

    ide.indGlobalizado = l.codigo(StrToIndicador, s, {"indGlobalizado"}, QStringLiteral("0"));
    ide.indIEToma = l.codigo(StrToIndIEDest, s, {"indIEToma"}, QStringLiteral("1"));
    ide.dhSaidaOrig = l.data(s, {"dhSaidaOrig"});
    ide.dhChegadaDest = l.data(s, {"dhChegadaDest"});

    // The run stops at the first missing or empty UFPer. With infPercurso001, infPercurso002 and
    // infPercurso004 in the text, two states are added and the fourth section is not reached.
    l.serie(QStringLiteral("infPercurso"), {"UFPer"}, true,
            [&](const QString &p, int) { ide.infPercurso.New().UFPer = l.str(p, {"UFPer"}); });

    // The name decides whether the group exists. With an empty xNome the whole of ide.toma4 stays
    // as it was, even when other keys of [toma4] are filled.
    const QString t4 = QStringLiteral("toma4");
    if (!l.str(t4, {"xNome"}).isEmpty()) {
        TToma4 &t = ide.toma4;
        t.toma = l.codigo(StrToTomador, t4, {"toma"}, QStringLiteral("0"));
        t.CNPJCPF = l.str(t4, {"CNPJCPF"});
        t.IE = l.str(t4, {"IE"});
        t.xNome = l.str(t4, {"xNome"});
        t.xFant = l.str(t4, {"xFant"});
        t.fone = l.str(t4, {"fone"});
        // No Brazilian default here: a text without cPais and xPais hands over 0 and an empty
        // name, unlike the sender and the parties of lerValores.
        lerEndereco(l, t4, t.enderToma, 0, {});
        t.email = l.str(t4, {"email"});
    }
}

// Reads the delivery date and time from the section given, which lerCompl passes as [compl].
// TipoData and TipoHora each select the one sub-group to fill; the other sub-groups are left
// untouched, so code that uses the result must look at the type first.
void lerEntrega(const Leitor &l, const QString &s, TEntrega &e)
{
    e.TipoData = l.codigo(StrToTipoDataPeriodo, s, {"TipoData"}, QStringLiteral("0"));
    // tpPer is a key of its own beside TipoData: TipoData picks the branch, and tpPer is what gets
    // stored inside the chosen sub-group.
    const auto tpPer = [&] { return l.codigo(StrToTipoDataPeriodo, s, {"tpPer"}, QStringLiteral("0")); };
    switch (e.TipoData) {
    case TpcteTipoDataPeriodo::tdSemData:
        e.semData.tpPer = tpPer();
        break;
    // On, until and from a date share one sub-group with a single date; what tells them apart
    // afterwards is the stored type.
    case TpcteTipoDataPeriodo::tdNaData:
    case TpcteTipoDataPeriodo::tdAteData:
    case TpcteTipoDataPeriodo::tdApartirData:
        e.comData.tpPer = tpPer();
        e.comData.dProg = l.data(s, {"dProg"});
        break;
    // A period needs both ends, so dIni and dFim are read here and dProg is not looked at.
    case TpcteTipoDataPeriodo::tdNoPeriodo:
        e.noPeriodo.tpPer = tpPer();
        e.noPeriodo.dIni = l.data(s, {"dIni"});
        e.noPeriodo.dFim = l.data(s, {"dFim"});
        break;
    case TpcteTipoDataPeriodo::tdNaoInformado:
        break;
    }
    // The time is chosen independently of the date, so a text may combine, for example, a fixed
    // date with a time interval.
    e.TipoHora = l.codigo(StrToTipoHorarioIntervalo, s, {"TipoHora"}, QStringLiteral("0"));
    const auto tpHor = [&] { return l.codigo(StrToTipoHorarioIntervalo, s, {"tpHor"}, QStringLiteral("0")); };
    switch (e.TipoHora) {
    case TpcteTipoHorarioIntervalo::thSemHorario:
        e.semHora.tpHor = tpHor();
        break;
    // As with the dates, the three forms with one time share comHora, and an interval goes to
    // noInter with its two ends.
    case TpcteTipoHorarioIntervalo::thNoHorario:
    case TpcteTipoHorarioIntervalo::thAteHorario:
    case TpcteTipoHorarioIntervalo::thApartirHorario:
        e.comHora.tpHor = tpHor();
        e.comHora.hProg = l.hora(s, {"hProg"});
        break;
    case TpcteTipoHorarioIntervalo::thNoIntervalo:
        e.noInter.tpHor = tpHor();
        e.noInter.hIni = l.hora(s, {"hIni"});
        e.noInter.hFim = l.hora(s, {"hFim"});
        break;
    case TpcteTipoHorarioIntervalo::thNaoInformado:
        break;
    }
}

// One routine serves both the ObsCont and the ObsFisco runs, as they differ only in the section
// prefix and the target list.
void lerObservacoes(const Leitor &l, const QString &prefixo, TObsContCollection &obs)
{
    // The stop test uses the same pair of key names as the value read below, so a section written
    // with either name continues the run. Keep the two lists equal, or a section could pass the
    // test and give an empty field name.
    l.serie(prefixo, {"Campo", "xCampo"}, true, [&](const QString &s, int) {
        TObsContCollectionItem &o = obs.New();
        o.xCampo = l.str(s, {"Campo", "xCampo"});
        o.xTexto = l.str(s, {"Texto", "xTexto"});
    });
}

void lerCompl(const Leitor &l, TCompl &c)
{
    const QString s = QStringLiteral("compl");
    c.xCaracAd = l.str(s, {"xCaracAd"});
    c.xCaracSer = l.str(s, {"xCaracSer"});
    c.xEmi = l.str(s, {"xEmi"});
    c.fluxo.xOrig = l.str(s, {"xOrig"});
    c.fluxo.xDest = l.str(s, {"xDest"});
    c.fluxo.xRota = l.str(s, {"xRota"});
    // The passing points are sections PASS001, PASS002 and so on, while the origin, destination
    // and route of the same flow are plain keys of [compl].
    l.serie(QStringLiteral("PASS"), {"xPass"}, true,
            [&](const QString &p, int) { c.fluxo.pass.New().xPass = l.str(p, {"xPass"}); });
    lerEntrega(l, s, c.Entrega);
    c.origCalc = l.str(s, {"origCalc"});
    c.destCalc = l.str(s, {"destCalc"});
    c.xObs = l.str(s, {"xObs"});
    lerObservacoes(l, QStringLiteral("ObsCont"), c.ObsCont);
    lerObservacoes(l, QStringLiteral("ObsFisco"), c.ObsFisco);
}

// Reads the emitter, the sender, the GTV-e origin and destination, and the taker of [toma]. It
// also settles ide.cUF, so it has to run after lerIde, which would otherwise overwrite that value.
void lerEmitenteERemetente(const Leitor &l, TCTe &cte)
{
    const QString s = QStringLiteral("emit");
    cte.emit.CNPJ = l.str(s, {"CNPJ"});
    cte.emit.IE = l.str(s, {"IE"});
    cte.emit.xNome = l.str(s, {"xNome"});
    cte.emit.xFant = l.str(s, {"xFant"});
    cte.emit.CRT = l.codigo(StrToCRTCTe, s, {"CRT"});
    // The address must be read before the state code below, which uses its UF as fallback. With no
    // cUF in [ide] and UF=SP here, the code is looked up from SP; a negative lookup result is
    // raised to 0.
    lerEnderEmit(l, s, cte.emit.enderEmit);
    // The state code: the text's own, else that of the emitter's state.
    cte.ide.cUF = l.inteiro(QStringLiteral("ide"), {"cUF"}, std::max(0, UFToCodigoUF(cte.emit.enderEmit.UF)));

    // The sender has a trade name and a collection place besides the keys that lerParte knows, so
    // its fields are read one by one.
    const QString r = QStringLiteral("rem");
    cte.rem.CNPJCPF = l.str(r, {"CNPJCPF"});
    cte.rem.IE = l.str(r, {"IE"});
    cte.rem.xNome = l.str(r, {"xNome"});
    cte.rem.xFant = l.str(r, {"xFant"});
    cte.rem.fone = l.str(r, {"fone"});
    lerEndereco(l, r, cte.rem.enderReme, 1058, QStringLiteral("BRASIL"));
    cte.rem.email = l.str(r, {"email"});
    lerLocal(l, QStringLiteral("locColeta"), cte.rem.locColeta);
    lerEnderEmit(l, QStringLiteral("origem"), cte.origem);
    lerEnderEmit(l, QStringLiteral("destino"), cte.destino);

    const QString t = QStringLiteral("toma");
    // This group depends on CNPJCPF being filled, whereas [toma4] depends on xNome. It fills
    // cte.toma, an object separate from ide.toma4.
    if (!l.str(t, {"CNPJCPF"}).isEmpty()) {
        cte.toma.CNPJCPF = l.str(t, {"CNPJCPF"});
        cte.toma.IE = l.str(t, {"IE"});
        cte.toma.xNome = l.str(t, {"xNome"});
        cte.toma.xFant = l.str(t, {"xFant"});
        cte.toma.email = l.str(t, {"email"});
        cte.toma.fone = l.str(t, {"fone"});
        lerEndereco(l, t, cte.toma.enderToma, 1058, {});
    }
}

// An ICMS group whose "CST" is not empty: its values, and the situation it gives.
bool lerCST(const Leitor &l, const QString &s, TfscCSTIcms &cst)
{
    // An absent section and an empty CST are treated alike: the result is false and cst is not
    // touched, so the caller skips the group. True means that a CST text was given, not that the
    // conversion recognised it.
    if (l.str(s, {"CST"}).isEmpty())
        return false;
    cst = l.codigo(StrToCSTIcms, s, {"CST"});
    return true;
}

// Tries each ICMS section in a fixed order and keeps the values of every one that is filled.
// SituTrib is a single field, so the last filled group decides it: with both ICMS00 and ICMS90 in
// the text, both are stored and SituTrib follows ICMS90.
void lerICMS(const Leitor &l, TICMS &icms)
{
    QString s = QStringLiteral("ICMS00");
    if (lerCST(l, s, icms.ICMS00.CST)) {
        icms.ICMS00.vBC = l.dec(s, {"vBC"});
        icms.ICMS00.pICMS = l.dec(s, {"pICMS"});
        icms.ICMS00.vICMS = l.dec(s, {"vICMS"});
        // Set only inside the filled group, so a text with no ICMS section leaves SituTrib as it
        // was.
        icms.SituTrib = icms.ICMS00.CST;
    }
    s = QStringLiteral("ICMS20");
    if (lerCST(l, s, icms.ICMS20.CST)) {
        icms.ICMS20.pRedBC = l.dec(s, {"pRedBC"});
        icms.ICMS20.vBC = l.dec(s, {"vBC"});
        icms.ICMS20.pICMS = l.dec(s, {"pICMS"});
        icms.ICMS20.vICMS = l.dec(s, {"vICMS"});
        // The exempted amount goes through dbl, while the neighbouring amounts go through dec and
        // stay Currency.
        icms.ICMS20.vICMSDeson = l.dbl(s, {"vICMSDeson"});
        icms.ICMS20.cBenef = l.str(s, {"cBenef"});
        icms.SituTrib = icms.ICMS20.CST;
    }
    s = QStringLiteral("ICMS45");
    if (lerCST(l, s, icms.ICMS45.CST)) {
        icms.ICMS45.vICMSDeson = l.dbl(s, {"vICMSDeson"});
        icms.ICMS45.cBenef = l.str(s, {"cBenef"});
        // The situation is the CST read from the text, not one implied by the section name: the
        // ICMS45 group covers the codes 40, 41 and 51, and they must remain distinct.
        icms.SituTrib = icms.ICMS45.CST;
    }
    s = QStringLiteral("ICMS60");
    if (lerCST(l, s, icms.ICMS60.CST)) {
        icms.ICMS60.vBCSTRet = l.dec(s, {"vBCSTRet"});
        icms.ICMS60.vICMSSTRet = l.dec(s, {"vICMSSTRet"});
        icms.ICMS60.pICMSSTRet = l.dec(s, {"pICMSSTRet"});
        icms.ICMS60.vCred = l.dec(s, {"vCred"});
        icms.ICMS60.vICMSDeson = l.dbl(s, {"vICMSDeson"});
        icms.ICMS60.cBenef = l.str(s, {"cBenef"});
        icms.SituTrib = icms.ICMS60.CST;
    }
    s = QStringLiteral("ICMS90");
    if (lerCST(l, s, icms.ICMS90.CST)) {
        icms.ICMS90.pRedBC = l.dec(s, {"pRedBC"});
        icms.ICMS90.vBC = l.dec(s, {"vBC"});
        icms.ICMS90.pICMS = l.dec(s, {"pICMS"});
        icms.ICMS90.vICMS = l.dec(s, {"vICMS"});
        icms.ICMS90.vCred = l.dec(s, {"vCred"});
        icms.ICMS90.vICMSDeson = l.dbl(s, {"vICMSDeson"});
        icms.ICMS90.cBenef = l.str(s, {"cBenef"});
        icms.SituTrib = icms.ICMS90.CST;
    }
    s = QStringLiteral("ICMSOutraUF");
    if (lerCST(l, s, icms.ICMSOutraUF.CST)) {
        icms.ICMSOutraUF.pRedBCOutraUF = l.dec(s, {"pRedBCOutraUF"});
        icms.ICMSOutraUF.vBCOutraUF = l.dec(s, {"vBCOutraUF"});
        icms.ICMSOutraUF.pICMSOutraUF = l.dec(s, {"pICMSOutraUF"});
        icms.ICMSOutraUF.vICMSOutraUF = l.dec(s, {"vICMSOutraUF"});
        icms.ICMSOutraUF.vICMSDeson = l.dbl(s, {"vICMSDeson"});
        icms.ICMSOutraUF.cBenef = l.str(s, {"cBenef"});
        // A fixed value instead of the CST just read. In the CT-e layout this group carries CST
        // 90, the same as ICMS90, so copying it would make the two groups look alike.
        icms.SituTrib = TfscCSTIcms::cstICMSOutraUF;
    }
    // The Simples Nacional group has no CST test; only the value 1 turns it on. Being last, it
    // also overrides the situation set by any group above.
    if (l.inteiro(QStringLiteral("ICMSSN"), {"indSN"}) == 1) {
        icms.ICMSSN.indSN = 1;
        icms.SituTrib = TfscCSTIcms::cstICMSSN;
    }
}

void lerICMSUFFim(const Leitor &l, TICMSUFFim &f)
{
    const QString s = QStringLiteral("ICMSUFFim");
    // The values are read into a temporary first, so f changes as a whole or not at all. The
    // initialiser is positional: its order must follow the member order of TICMSUFFim, or the
    // amounts land in the wrong fields.
    const TICMSUFFim lido{l.dec(s, {"vBCUFFim"}),   l.dec(s, {"pFCPUFFim"}),      l.dec(s, {"pICMSUFFim"}),
                          l.dec(s, {"pICMSInter"}), l.dec(s, {"pICMSInterPart"}), l.dec(s, {"vFCPUFFim"}),
                          l.dec(s, {"vICMSUFFim"}), l.dec(s, {"vICMSUFIni"})};
    const Currency zero;
    // One nonzero value is enough to take the whole group. With only vICMSUFFim=12.50 filled, the
    // group is copied with its other values too; with all eight at zero, f keeps its earlier
    // content.
    for (const Currency &v : {lido.vBCUFFim, lido.pFCPUFFim, lido.pICMSUFFim, lido.pICMSInter,
                              lido.pICMSInterPart, lido.vFCPUFFim, lido.vICMSUFFim, lido.vICMSUFIni}) {
        if (v != zero) {
            f = lido;
            return;
        }
    }
}

} // namespace

void lerCabecalho(const Leitor &l, TCTe &cte)
{
    // The layout version falls back to the configured one as text, and IniDouble then turns either
    // text into a number, with 0 as its own fallback.
    cte.infCTe.versao =
        IniDouble(l.str(QStringLiteral("infCTe"), {"versao"}, VersaoCTeToStr(l.config.VersaoDF)), 0);
    // Must come before lerEmitenteERemetente, which replaces ide.cUF with the value that takes the
    // emitter's state into account.
    lerIde(l, l.config, cte.ide);
    lerCompl(l, cte.Compl);
    lerEmitenteERemetente(l, cte);
}

void lerValores(const Leitor &l, TCTe &cte)
{
    lerParte(l, QStringLiteral("Exped"), cte.exped, cte.exped.enderExped);
    lerParte(l, QStringLiteral("Receb"), cte.receb, cte.receb.enderReceb);
    lerParte(l, QStringLiteral("Dest"), cte.dest, cte.dest.enderDest);
    // ISUF exists for the recipient alone, so it is read here and not in the shared lerParte.
    cte.dest.ISUF = l.str(QStringLiteral("Dest"), {"ISUF"});
    lerLocal(l, QStringLiteral("locEnt"), cte.dest.locEnt);

    const QString v = QStringLiteral("vPrest");
    cte.vPrest.vTPrest = l.dec(v, {"vTPrest"});
    cte.vPrest.vRec = l.dec(v, {"vRec"});
    // Here only a missing xNome key ends the run. A section Comp001 with an empty xNome still adds
    // a component and the reading goes on to Comp002, unlike the runs that also stop at an empty
    // value.
    l.serie(QStringLiteral("Comp"), {"xNome"}, false, [&](const QString &s, int) {
        TCompCollectionItem &c = cte.vPrest.Comp.New();
        c.xNome = l.str(s, {"xNome"});
        c.vComp = l.dec(s, {"vComp"});
    });

    // [Imp] first, [ICMS] when [Imp] lacks the key.
    const QString imp = QStringLiteral("Imp");
    const QString icms = QStringLiteral("ICMS");
    // The value of [ICMS] is fetched first and passed as the default for [Imp]. It is read as text
    // and converted afterwards because l.dec takes no default: with vTotTrib=10 in [ICMS] alone,
    // the result is 10.
    cte.imp.vTotTrib = IniDecimal(l.str(imp, {"vTotTrib"}, l.str(icms, {"vTotTrib"})), Currency());
    cte.imp.infAdFisco = l.str(imp, {"infAdFisco"}, l.str(icms, {"infAdFisco"}));
    lerICMS(l, cte.imp.ICMS);
    lerICMSUFFim(l, cte.imp.ICMSUFFim);

    const QString t = QStringLiteral("infTribFed");
    // The federal taxes are assigned without a presence test, so this group is written on each
    // call, unlike the ICMS groups above.
    cte.imp.infTribFed.vPIS = l.dec(t, {"vPIS"});
    cte.imp.infTribFed.vCOFINS = l.dec(t, {"vCOFINS"});
    cte.imp.infTribFed.vIR = l.dec(t, {"vIR"});
    cte.imp.infTribFed.vINSS = l.dec(t, {"vINSS"});
    cte.imp.infTribFed.vCSLL = l.dec(t, {"vCSLL"});
}

} // namespace tavil::fiscal::cte::ini
