// Writing the identification, route, complement, parties, values and taxes of a CT-e as INI text.
// Besides the keys of the exchanged form, the writer puts out every key the reader takes, so that a
// text written and read back restores the document (date-times keep their time, the sender's country
// its own keys, the route, the places and the e-mails of the parties).
#include "fiscal/cte/ini/cte_ini_internal.h"
#include "fiscal/enums/tax_codes.h"
#include "platform/core/format.h"

namespace tavil::fiscal::cte::ini {

namespace {

// Writes an address into a section the caller has already started. Callers with other country key
// names pass comPais as false and write the country themselves.
void escreverEndereco(Escritor &e, const QString &s, const TEndereco &end, bool comPais = true)
{
    e.str(s, "xLgr", end.xLgr);
    e.str(s, "nro", end.nro);
    e.str(s, "xCpl", end.xCpl);
    e.str(s, "xBairro", end.xBairro);
    e.inteiro(s, "cMun", end.cMun);
    e.str(s, "xMun", end.xMun);
    e.inteiro(s, "CEP", end.CEP);
    e.str(s, "UF", end.UF);
    if (comPais) {
        e.inteiro(s, "cPais", end.cPais);
        e.str(s, "xPais", end.xPais);
    }
}

// A pick-up or delivery place, written only when it holds something.
void escreverLocal(Escritor &e, const QString &s, const TLocColeta &local)
{
    // Document, name and street decide whether the place exists; a place holding just a
    // municipality or state counts as empty and is left out.
    if (local.CNPJCPF.isEmpty() && local.xNome.isEmpty() && local.xLgr.isEmpty())
        return;
    e.str(s, "CNPJCPF", local.CNPJCPF);
    e.str(s, "xNome", local.xNome);
    e.str(s, "xLgr", local.xLgr);
    e.str(s, "nro", local.nro);
    e.str(s, "xCpl", local.xCpl);
    e.str(s, "xBairro", local.xBairro);
    e.inteiro(s, "cMun", local.cMun);
    e.str(s, "xMun", local.xMun);
    e.str(s, "UF", local.UF);
}

// Serves the parties that share these five fields. The address is a separate argument because its
// member has a different name in each type: enderDest, enderExped, enderReceb.
template <typename P> void escreverParte(Escritor &e, const QString &s, const P &p, const TEndereco &end)
{
    e.str(s, "CNPJCPF", p.CNPJCPF);
    e.str(s, "IE", p.IE);
    e.str(s, "xNome", p.xNome);
    e.str(s, "fone", p.fone);
    escreverEndereco(e, s, end);
    e.str(s, "email", p.email);
}

void hora(Escritor &e, const QString &s, const char *chave, TDateTime valor)
{
    // Writes the time alone, dropping any date in the value; "nn" stands for minutes in this
    // format, giving for example 14:05:09, a form that Leitor::hora accepts.
    e.ini.Escrever(s, QLatin1String(chave), platform::FormatDateTime(QStringLiteral("hh:nn:ss"), valor));
}

// Writes the identification together with the groups of the service taker. The configured model,
// not ide.modelo, decides which model-specific groups appear, so the two should agree before
// writing.
void escreverIde(Escritor &e, const TCTe &cte, const TConfigCTeIni &c)
{
    const TIde &ide = cte.ide;
    const QString s = QStringLiteral("ide");
    e.inteiro(s, "cCT", ide.cCT);
    e.inteiro(s, "CFOP", ide.CFOP);
    e.str(s, "natOp", ide.natOp);
    // The codigo calls receive the conversion function along with the value, so the text holds the
    // exchange code and not the position in the enumeration. Each field must be paired with the
    // converter of its own type.
    e.codigo(FormaPagamentoCTeToStr, s, "forPag", ide.forPag);
    e.inteiro(s, "mod", ide.modelo);
    e.inteiro(s, "serie", ide.serie);
    e.inteiro(s, "nCT", ide.nCT);
    e.dataHora(s, "dhEmi", ide.dhEmi);
    e.codigo(TipoImpressaoToStr, s, "tpImp", ide.tpImp);
    // The lower-case spelling is harmless to the reader, since names are compared without regard
    // to case.
    e.codigo(TipoEmissaoToStr, s, "tpemis", ide.tpEmis);
    e.codigo(TipoAmbienteToStr, s, "tpAmb", ide.tpAmb);
    e.codigo(ProcessoEmissaoToStr, s, "procEmi", ide.procEmi);
    e.str(s, "verProc", ide.verProc);
    e.dataHora(s, "dhCont", ide.dhCont);
    e.str(s, "xJust", ide.xJust);
    e.codigo(TipoCTeToStr, s, "tpCTe", ide.tpCTe);
    e.str(s, "refCTe", ide.refCTe);
    e.inteiro(s, "cMunEnv", ide.cMunEnv);
    e.str(s, "xMunEnv", ide.xMunEnv);
    e.str(s, "UFEnv", ide.UFEnv);
    e.codigo(ModalToStr, s, "modal", ide.modal);
    e.codigo(TipoServicoToStr, s, "tpServ", ide.tpServ);
    e.inteiro(s, "cMunIni", ide.cMunIni);
    e.str(s, "xMunIni", ide.xMunIni);
    e.str(s, "UFIni", ide.UFIni);
    e.inteiro(s, "cMunFim", ide.cMunFim);
    e.str(s, "xMunFim", ide.xMunFim);
    e.str(s, "UFFim", ide.UFFim);
    e.codigo(RetiraToStr, s, "retira", ide.retira);
    e.str(s, "xDetRetira", ide.xDetRetira);
    e.codigo(IndicadorToStr, s, "indGlobalizado", ide.indGlobalizado);
    e.codigo(IndIEDestToStr, s, "indIEToma", ide.indIEToma);
    e.inteiro(s, "cUF", ide.cUF);
    if (c.ModeloDF == TModeloCTe::moCTeOS) {
        // Counted before the first section is written, because a number beyond three digits could
        // not be expressed in the section name.
        verificaTamanho(ide.infPercurso.Count(), "infPercurso");
        int i = 0;
        // The counter is raised before use, so the run starts at infPercurso001 and has no gaps.
        for (const auto &p : ide.infPercurso)
            e.str(QStringLiteral("infPercurso") + n3(++i), "UFPer", p.UFPer);
    }
    // Departure and arrival times belong to the GTV-e alone; with another configured model, values
    // held in these two fields are not written.
    if (c.ModeloDF == TModeloCTe::moGTVe) {
        e.dataHora(s, "dhSaidaOrig", ide.dhSaidaOrig);
        e.dataHora(s, "dhChegadaDest", ide.dhChegadaDest);
    }
    // Both taker groups are passed on, with no test of which one is in force, so the tree's toma3
    // choice and its toma4 data both reach the text.
    e.codigo(TomadorToStr, QStringLiteral("toma3"), "toma", ide.toma03.Toma);
    const QString t4 = QStringLiteral("toma4");
    e.codigo(TomadorToStr, t4, "toma", ide.toma4.toma);
    e.str(t4, "CNPJCPF", ide.toma4.CNPJCPF);
    e.str(t4, "IE", ide.toma4.IE);
    e.str(t4, "xNome", ide.toma4.xNome);
    e.str(t4, "xFant", ide.toma4.xFant);
    e.str(t4, "fone", ide.toma4.fone);
    escreverEndereco(e, t4, ide.toma4.enderToma);
    e.str(t4, "email", ide.toma4.email);
    // This third taker group comes from the document itself rather than from ide, and has its own
    // section "toma", distinct from "toma3" and "toma4".
    if (c.ModeloDF == TModeloCTe::moCTeOS) {
        const QString t = QStringLiteral("toma");
        e.str(t, "CNPJCPF", cte.toma.CNPJCPF);
        e.str(t, "IE", cte.toma.IE);
        e.str(t, "xNome", cte.toma.xNome);
        e.str(t, "xFant", cte.toma.xFant);
        e.str(t, "fone", cte.toma.fone);
        escreverEndereco(e, t, cte.toma.enderToma);
        e.str(t, "email", cte.toma.email);
    }
}

void escreverEntrega(Escritor &e, const QString &s, const TEntrega &en)
{
    // The kind is written first as the selector: it records which of the date groups the following
    // keys came from, since all of them share the name tpPer.
    e.codigo(TipoDataPeriodoToStr, s, "TipoData", en.TipoData);
    switch (en.TipoData) {
    case TpcteTipoDataPeriodo::tdSemData:
        e.codigo(TipoDataPeriodoToStr, s, "tpPer", en.semData.tpPer);
        break;
    // On, until and from a date have one programmed date in common, so the three kinds share
    // comData.
    case TpcteTipoDataPeriodo::tdNaData:
    case TpcteTipoDataPeriodo::tdAteData:
    case TpcteTipoDataPeriodo::tdApartirData:
        e.codigo(TipoDataPeriodoToStr, s, "tpPer", en.comData.tpPer);
        e.data(s, "dProg", en.comData.dProg);
        break;
    case TpcteTipoDataPeriodo::tdNoPeriodo:
        // A period keeps date and time at both ends, unlike the single programmed date above.
        e.codigo(TipoDataPeriodoToStr, s, "tpPer", en.noPeriodo.tpPer);
        e.dataHora(s, "dIni", en.noPeriodo.dIni);
        e.dataHora(s, "dFim", en.noPeriodo.dFim);
        break;
    // Nothing follows the selector when no date was informed; the case is spelled out so that
    // every kind is visibly handled.
    case TpcteTipoDataPeriodo::tdNaoInformado:
        break;
    }
    e.codigo(TipoHorarioIntervaloToStr, s, "TipoHora", en.TipoHora);
    // The hour is chosen independently of the date, so a delivery without a date may still carry
    // an hour or an interval.
    switch (en.TipoHora) {
    case TpcteTipoHorarioIntervalo::thSemHorario:
        e.codigo(TipoHorarioIntervaloToStr, s, "tpHor", en.semHora.tpHor);
        break;
    case TpcteTipoHorarioIntervalo::thNoHorario:
    case TpcteTipoHorarioIntervalo::thAteHorario:
    case TpcteTipoHorarioIntervalo::thApartirHorario:
        e.codigo(TipoHorarioIntervaloToStr, s, "tpHor", en.comHora.tpHor);
        hora(e, s, "hProg", en.comHora.hProg);
        break;
    case TpcteTipoHorarioIntervalo::thNoIntervalo:
        e.codigo(TipoHorarioIntervaloToStr, s, "tpHor", en.noInter.tpHor);
        // The interval takes two keys, hIni and hFim, in place of the single hProg.
        hora(e, s, "hIni", en.noInter.hIni);
        hora(e, s, "hFim", en.noInter.hFim);
        break;
    case TpcteTipoHorarioIntervalo::thNaoInformado:
        break;
    }
}

void escreverObservacoes(Escritor &e, const char *prefixo, const TObsContCollection &obs)
{
    // The prefix serves both as the group name in the error and as the start of the section names,
    // so "ObsCont" gives ObsCont001, ObsCont002 and so on.
    verificaTamanho(obs.Count(), prefixo);
    int i = 0;
    for (const auto &o : obs) {
        const QString s = QLatin1String(prefixo) + n3(++i);
        e.str(s, "xCampo", o.xCampo);
        e.str(s, "xTexto", o.xTexto);
    }
}

void escreverCompl(Escritor &e, const TCompl &c)
{
    const QString s = QStringLiteral("compl");
    e.str(s, "xCaracAd", c.xCaracAd);
    e.str(s, "xCaracSer", c.xCaracSer);
    e.str(s, "xEmi", c.xEmi);
    e.str(s, "xOrig", c.fluxo.xOrig);
    e.str(s, "xDest", c.fluxo.xDest);
    e.str(s, "xRota", c.fluxo.xRota);
    // The delivery keys go into the same "compl" section as the texts around them, so a new key in
    // either place must not repeat a name used in the other.
    escreverEntrega(e, s, c.Entrega);
    e.str(s, "origCalc", c.origCalc);
    e.str(s, "destCalc", c.destCalc);
    e.str(s, "xObs", c.xObs);
    // Too many passages raise here, after keys have already been written. No partial text reaches
    // the caller, because GerarCTeIni returns the text only once all groups are done.
    verificaTamanho(c.fluxo.pass.Count(), "pass");
    int i = 0;
    for (const auto &p : c.fluxo.pass)
        e.str(QStringLiteral("PASS") + n3(++i), "xPass", p.xPass);
    escreverObservacoes(e, "ObsCont", c.ObsCont);
    escreverObservacoes(e, "ObsFisco", c.ObsFisco);
}

// Writes issuer, sender and recipient, with the pick-up and delivery places. The dispatcher and
// the receiver are written by escreverValores instead.
void escreverPartes(Escritor &e, const TCTe &cte)
{
    const QString s = QStringLiteral("emit");
    e.str(s, "CNPJ", cte.emit.CNPJ);
    e.str(s, "IE", cte.emit.IE);
    e.str(s, "xNome", cte.emit.xNome);
    e.str(s, "xFant", cte.emit.xFant);
    e.codigo(CRTCTeToStr, s, "CRT", cte.emit.CRT);
    // This call writes the issuer's phone as well, since it is part of that address type.
    escreverEnderEmit(e, s, cte.emit.enderEmit);

    const QString r = QStringLiteral("rem");
    // The sender is written field by field instead of through escreverParte, because it also has a
    // trade name and a second set of country keys.
    const TRem &rem = cte.rem;
    e.str(r, "CNPJCPF", rem.CNPJCPF);
    e.str(r, "IE", rem.IE);
    e.str(r, "xNome", rem.xNome);
    e.str(r, "xFant", rem.xFant);
    e.str(r, "fone", rem.fone);
    // The false argument holds back the country keys, which would otherwise be written here and
    // once more below.
    escreverEndereco(e, r, rem.enderReme, false);
    // The exchanged form's country keys, and the ones the reader takes.
    e.inteiro(r, "PaisCod", rem.enderReme.cPais);
    e.str(r, "Pais", rem.enderReme.xPais);
    e.inteiro(r, "cPais", rem.enderReme.cPais);
    e.str(r, "xPais", rem.enderReme.xPais);
    e.str(r, "Email", rem.email);
    escreverLocal(e, QStringLiteral("locColeta"), rem.locColeta);

    const QString d = QStringLiteral("Dest");
    escreverParte(e, d, cte.dest, cte.dest.enderDest);
    e.str(d, "ISUF", cte.dest.ISUF);
    // Like the pick-up place, the delivery place has its own section, so its address does not
    // overwrite the party's keys of the same names.
    escreverLocal(e, QStringLiteral("locEnt"), cte.dest.locEnt);
}

// Each group is tested by its own CST and not in an else chain, so a tree with several groups
// marked writes several sections. A group whose CST does not match its section is left out
// together with its values.
void escreverICMS(Escritor &e, const TICMS &icms)
{
    if (icms.ICMS00.CST == TfscCSTIcms::cst00) {
        const QString s = QStringLiteral("ICMS00");
        e.codigo(CSTIcmsToStr, s, "CST", icms.ICMS00.CST);
        e.dec(s, "vBC", icms.ICMS00.vBC);
        e.dec(s, "pICMS", icms.ICMS00.pICMS);
        e.dec(s, "vICMS", icms.ICMS00.vICMS);
    }
    if (icms.ICMS20.CST == TfscCSTIcms::cst20) {
        const QString s = QStringLiteral("ICMS20");
        e.codigo(CSTIcmsToStr, s, "CST", icms.ICMS20.CST);
        e.dec(s, "pRedBC", icms.ICMS20.pRedBC);
        e.dec(s, "vBC", icms.ICMS20.vBC);
        e.dec(s, "pICMS", icms.ICMS20.pICMS);
        e.dec(s, "vICMS", icms.ICMS20.vICMS);
        // The relief value is converted to Currency first, so that it goes through the same
        // decimal writer as the other amounts.
        e.dec(s, "vICMSDeson", Currency::fromDouble(icms.ICMS20.vICMSDeson));
        e.str(s, "cBenef", icms.ICMS20.cBenef);
    }
    // The group serves 40, 41 and 51 too: all four are written, so none is lost.
    const TfscCSTIcms c45 = icms.ICMS45.CST;
    if (c45 == TfscCSTIcms::cst40 || c45 == TfscCSTIcms::cst41 || c45 == TfscCSTIcms::cst45 ||
        c45 == TfscCSTIcms::cst51) {
        const QString s = QStringLiteral("ICMS45");
        // The CST is written as found: a document with code 41 gives section ICMS45 with the key
        // CST holding 41, which keeps the four situations apart.
        e.codigo(CSTIcmsToStr, s, "CST", c45);
        e.dec(s, "vICMSDeson", Currency::fromDouble(icms.ICMS45.vICMSDeson));
        e.str(s, "cBenef", icms.ICMS45.cBenef);
    }
    if (icms.ICMS60.CST == TfscCSTIcms::cst60) {
        const QString s = QStringLiteral("ICMS60");
        e.codigo(CSTIcmsToStr, s, "CST", icms.ICMS60.CST);
        // The amounts here concern tax already withheld, so this group has its own key names
        // instead of vBC and vICMS.
        e.dec(s, "vBCSTRet", icms.ICMS60.vBCSTRet);
        e.dec(s, "vICMSSTRet", icms.ICMS60.vICMSSTRet);
        e.dec(s, "pICMSSTRet", icms.ICMS60.pICMSSTRet);
        e.dec(s, "vCred", icms.ICMS60.vCred);
        e.dec(s, "vICMSDeson", Currency::fromDouble(icms.ICMS60.vICMSDeson));
        e.str(s, "cBenef", icms.ICMS60.cBenef);
    }
    if (icms.ICMS90.CST == TfscCSTIcms::cst90) {
        const QString s = QStringLiteral("ICMS90");
        e.codigo(CSTIcmsToStr, s, "CST", icms.ICMS90.CST);
        e.dec(s, "pRedBC", icms.ICMS90.pRedBC);
        e.dec(s, "vBC", icms.ICMS90.vBC);
        e.dec(s, "pICMS", icms.ICMS90.pICMS);
        e.dec(s, "vICMS", icms.ICMS90.vICMS);
        e.dec(s, "vCred", icms.ICMS90.vCred);
        e.dec(s, "vICMSDeson", Currency::fromDouble(icms.ICMS90.vICMSDeson));
        e.str(s, "cBenef", icms.ICMS90.cBenef);
    }
    // A document read from XML keeps "90" as the group's CST and names the group by its situation.
    if (icms.SituTrib == TfscCSTIcms::cstICMSOutraUF || icms.ICMSOutraUF.CST == TfscCSTIcms::cstICMSOutraUF) {
        const QString s = QStringLiteral("ICMSOutraUF");
        e.codigo(CSTIcmsToStr, s, "CST", icms.ICMSOutraUF.CST);
        e.dec(s, "pRedBCOutraUF", icms.ICMSOutraUF.pRedBCOutraUF);
        e.dec(s, "vBCOutraUF", icms.ICMSOutraUF.vBCOutraUF);
        e.dec(s, "pICMSOutraUF", icms.ICMSOutraUF.pICMSOutraUF);
        e.dec(s, "vICMSOutraUF", icms.ICMSOutraUF.vICMSOutraUF);
        e.dec(s, "vICMSDeson", Currency::fromDouble(icms.ICMSOutraUF.vICMSDeson));
        e.str(s, "cBenef", icms.ICMSOutraUF.cBenef);
    }
    // Both conditions are required: the indicator alone, or the situation alone, writes no
    // section.
    if (icms.ICMSSN.indSN == 1 && icms.SituTrib == TfscCSTIcms::cstICMSSN)
        e.inteiro(QStringLiteral("ICMSSN"), "indSN", icms.ICMSSN.indSN);
}

// Writes the dispatcher, the receiver, the service price and the taxes. Whatever is placed here is
// absent from a GTV-e text, since escreverCabecalho skips the whole call for that model.
void escreverValores(Escritor &e, const TCTe &cte)
{
    escreverParte(e, QStringLiteral("Exped"), cte.exped, cte.exped.enderExped);
    escreverParte(e, QStringLiteral("Receb"), cte.receb, cte.receb.enderReceb);
    const QString v = QStringLiteral("vPrest");
    e.dec(v, "vTPrest", cte.vPrest.vTPrest);
    e.dec(v, "vRec", cte.vPrest.vRec);
    const QString imp = QStringLiteral("Imp");
    e.dec(imp, "vTotTrib", cte.imp.vTotTrib);
    e.str(imp, "infAdFisco", cte.imp.infAdFisco);
    // A document with 1000 components is refused here, as 999 is the last number that three digits
    // can hold.
    verificaTamanho(cte.vPrest.Comp.Count(), "Comp");
    int i = 0;
    for (const auto &c : cte.vPrest.Comp) {
        // Components get sections of their own, starting at Comp001, because a section holds one
        // value for each key.
        const QString s = QStringLiteral("Comp") + n3(++i);
        e.str(s, "xNome", c.xNome);
        e.dec(s, "vComp", c.vComp);
    }
    escreverICMS(e, cte.imp.ICMS);
    // The split between the states is written without any test, unlike the groups in escreverICMS,
    // which depend on their CST.
    const QString f = QStringLiteral("ICMSUFFim");
    const TICMSUFFim &uf = cte.imp.ICMSUFFim;
    e.dec(f, "vBCUFFim", uf.vBCUFFim);
    e.dec(f, "pFCPUFFim", uf.pFCPUFFim);
    e.dec(f, "pICMSUFFim", uf.pICMSUFFim);
    e.dec(f, "pICMSInter", uf.pICMSInter);
    e.dec(f, "pICMSInterPart", uf.pICMSInterPart);
    e.dec(f, "vFCPUFFim", uf.vFCPUFFim);
    e.dec(f, "vICMSUFFim", uf.vICMSUFFim);
    e.dec(f, "vICMSUFIni", uf.vICMSUFIni);
}

} // namespace

// The issuer's address has its own type and so its own writer: compared with escreverEndereco it
// has a phone and no country. A change to the common address keys has to be made in both.
void escreverEnderEmit(Escritor &e, const QString &s, const TEnderEmit &end)
{
    e.str(s, "xLgr", end.xLgr);
    e.str(s, "nro", end.nro);
    e.str(s, "xCpl", end.xCpl);
    e.str(s, "xBairro", end.xBairro);
    e.inteiro(s, "cMun", end.cMun);
    e.str(s, "xMun", end.xMun);
    e.inteiro(s, "CEP", end.CEP);
    e.str(s, "UF", end.UF);
    e.str(s, "fone", end.fone);
}

void escreverCabecalho(Escritor &e, const TCTe &cte, const TConfigCTeIni &config)
{
    bool ok = false;
    // The numeric version passes through the enumeration, so the text takes the fixed form of a
    // known layout instead of a formatted decimal.
    e.str(QStringLiteral("infCTe"), "versao", VersaoCTeToStr(DblToVersaoCTe(ok, cte.infCTe.versao)));
    escreverIde(e, cte, config);
    escreverCompl(e, cte.Compl);
    escreverPartes(e, cte);
    // The configured model decides this, not the document, so writing an ordinary CT-e with the
    // GTV-e model set would leave out its price, taxes, dispatcher and receiver.
    if (config.ModeloDF != TModeloCTe::moGTVe)
        escreverValores(e, cte);
}

} // namespace tavil::fiscal::cte::ini
