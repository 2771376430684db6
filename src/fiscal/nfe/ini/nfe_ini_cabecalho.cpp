/*
 * Moves the opening groups of an NF-e between the document tree and INI sections. lerCabecalho and
 * escreverCabecalho visit the groups in the same sequence through paired helpers, while the
 * persons allowed to download the XML have two entry points of their own. Reading depends on
 * order: lerEmitente completes Ide fields that lerIde left open, so identification must come
 * first. Repeated groups use numbered sections, and reading them ends at the first number that
 * yields nothing. Avulsa, Retirada and Entrega are passed over whole when their document number is
 * empty.
 */
#include "fiscal/enums/state_codes.h"
#include "fiscal/nfe/ini/nfe_ini_internal.h"
#include "shared/routines/text/text_normalization.h"

// NF-e INI document: version, identification, references, emitter, tax-office issue, recipient,
// withdrawal and delivery places and the persons allowed to download the XML.
namespace tavil::fiscal::ini {

namespace {

// The writer uses these section names; the reader also offers the short names "ide", "emit" and
// "dest" to escolher.
const QString kIde = QStringLiteral("Identificacao");
const QString kEmit = QStringLiteral("Emitente");
const QString kDest = QStringLiteral("Destinatario");

// Leaves cUF alone, because lerEmitente sets it from the emitter's section. Coded fields get their
// default as the code's text, so it passes through the same StrTo conversion as a value read from
// the INI.
void lerIde(const Leitor &l, TIde &ide)
{
    const QString s = l.escolher(kIde, QStringLiteral("ide"));
    ide.cNF = l.inteiro(s, {"cNF", "Codigo"});
    ide.natOp = l.str(s, {"natOp", "NaturezaOperacao"});
    ide.indPag = l.codigo(StrToIndicadorPagamento, s, {"indPag", "FormaPag"}, QStringLiteral("0"));
    // Without a key the document is taken as model 65, series 1; the configured ModeloDF plays no
    // part here.
    ide.modelo = l.inteiro(s, {"mod", "Modelo"}, 65);
    ide.serie = l.inteiro(s, {"Serie"}, 1);
    ide.nNF = l.inteiro(s, {"nNF", "Numero"});
    ide.dEmi = l.data(s, {"dhEmi", "dEmi", "Emissao"});
    ide.dSaiEnt = l.data(s, {"dhSaiEnt", "dSaiEnt", "Saida"});
    ide.hSaiEnt = l.data(s, {"hSaiEnt"});
    ide.tpNF = l.codigo(StrToTipoNFe, s, {"tpNF", "Tipo"}, QStringLiteral("1"));
    ide.idDest = l.codigo(StrToDestinoOperacao, s, {"idDest"}, QStringLiteral("1"));
    ide.tpImp = l.codigo(StrToTipoImpressao, s, {"tpImp"}, QStringLiteral("1"));
    // Emission type and environment fall back on the component's configuration and not on a fixed
    // code.
    ide.tpEmis = l.codigo(StrToTipoEmissao, s, {"tpEmis"}, QString::number(l.config.FormaEmissaoCodigo));
    ide.tpAmb = l.codigo(StrToTipoAmbiente, s, {"tpAmb"}, TipoAmbienteToStr(l.config.Ambiente));
    ide.finNFe = l.codigo(StrToFinalidadeNFe, s, {"finNFe", "Finalidade"}, QStringLiteral("0"));
    ide.indFinal = l.codigo(StrToConsumidorFinal, s, {"indFinal"}, QStringLiteral("0"));
    ide.indPres = l.codigo(StrToPresencaComprador, s, {"indPres"}, QStringLiteral("0"));
    ide.indIntermed = l.codigo(StrToIndIntermed, s, {"indIntermed"}, QString());
    ide.procEmi = l.codigo(StrToProcessoEmissao, s, {"procEmi"}, QStringLiteral("0"));
    ide.verProc = l.str(s, {"verProc"}, QStringLiteral("FscNFe"));
    ide.dhCont = l.data(s, {"dhCont"});
    ide.xJust = l.str(s, {"xJust"});
    // A result of 0 is the signal for lerEmitente to look for the municipality in the emitter's
    // section.
    ide.cMunFG = l.inteiro(s, {"cMunFG"});
}

// Keys are written under a single name, which must be one the reader lists: "Modelo", for example,
// is the second name lerIde tries.
void escreverIde(Escritor &e, const TIde &ide)
{
    const QString &s = kIde;
    e.inteiro(s, "cUF", ide.cUF);
    e.inteiro(s, "cNF", ide.cNF);
    e.str(s, "natOp", ide.natOp);
    e.codigo(IndicadorPagamentoToStr, s, "indPag", ide.indPag);
    e.inteiro(s, "Modelo", ide.modelo);
    e.inteiro(s, "Serie", ide.serie);
    e.inteiro(s, "nNF", ide.nNF);
    e.dataHora(s, "dhEmi", ide.dEmi);
    e.dataHora(s, "dhSaiEnt", ide.dSaiEnt);
    e.codigo(TipoNFeToStr, s, "tpNF", ide.tpNF);
    e.codigo(DestinoOperacaoToStr, s, "idDest", ide.idDest);
    e.inteiro(s, "cMunFG", ide.cMunFG);
    e.codigo(TipoAmbienteToStr, s, "tpAmb", ide.tpAmb);
    e.codigo(TipoImpressaoToStr, s, "tpImp", ide.tpImp);
    // Differs from the reader's "tpEmis" only in case, which the name comparison disregards.
    e.codigo(TipoEmissaoToStr, s, "tpemis", ide.tpEmis);
    e.codigo(FinalidadeNFeToStr, s, "finNFe", ide.finNFe);
    e.codigo(ConsumidorFinalToStr, s, "indFinal", ide.indFinal);
    e.codigo(PresencaCompradorToStr, s, "indPres", ide.indPres);
    e.codigo(IndIntermedToStr, s, "indIntermed", ide.indIntermed);
    e.codigo(ProcessoEmissaoToStr, s, "procEmi", ide.procEmi);
    e.str(s, "verProc", ide.verProc);
    // Goes straight to the INI because this date needs IniTextoDataHoraFixa, while
    // Escritor::dataHora formats with IniTextoDataHora.
    e.ini.Escrever(s, QStringLiteral("dhCont"), IniTextoDataHoraFixa(ide.dhCont));
    e.str(s, "xJust", ide.xJust);
}

// The kind of a reference section: its "Tipo", else the first filled key that tells it; empty when
// nothing does (the list of references ends there).
QString tipoReferencia(const Leitor &l, const QString &s)
{
    // Upper-casing makes the "NFe" and "CTe" that the writer stores match the "NFE" and "CTE"
    // compared by lerReferencias.
    const QString tipo = l.str(s, {"Tipo"}, QStringLiteral("FIM")).toUpper();
    if (!tipo.isEmpty() && tipo != QLatin1String("FIM"))
        return tipo;
    // The order matters: a section with both IE and CNPJ must be recognised as NFP, so IE is
    // tested before CNPJ, which alone means NF.
    static const std::pair<const char *, const char *> kPistas[] = {{"refNFe", "NFE"}, {"refNFeSig", "NFE"},
                                                                    {"refCTe", "CTE"}, {"nECF", "ECF"},
                                                                    {"IE", "NFP"},     {"CNPJ", "NF"}};
    for (const auto &[chave, kind] : kPistas) {
        if (!l.str(s, {chave}).isEmpty())
            return QLatin1String(kind);
    }
    return {};
}

void lerReferencias(const Leitor &l, TNFrefCollection &lista)
{
    // Numbering must have no gap: if section 2 tells no kind, section 3 is not looked at. Items
    // are appended to what the list already holds.
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        const QString s = secao("NFref", n);
        const QString tipo = tipoReferencia(l, s);
        if (tipo.isEmpty())
            return;
        // The item is added before its kind is examined, so a Tipo that matches no branch still
        // adds an item with no field filled from the section.
        TNFrefCollectionItem &ref = lista.New();
        // "SAT" shares the fields of "NFE"; the writer has no separate mark for it and stores such
        // a reference as "NFe".
        if (tipo == QLatin1String("NFE") || tipo == QLatin1String("SAT")) {
            ref.refNFe = l.str(s, {"refNFe"});
            ref.refNFeSig = l.str(s, {"refNFeSig"});
        } else if (tipo == QLatin1String("NF")) {
            ref.RefNF.cUF = l.inteiro(s, {"cUF"});
            ref.RefNF.AAMM = l.str(s, {"AAMM"});
            ref.RefNF.CNPJ = l.str(s, {"CNPJ"});
            ref.RefNF.modelo = l.inteiro(s, {"mod", "Modelo"});
            ref.RefNF.serie = l.inteiro(s, {"Serie"});
            ref.RefNF.nNF = l.inteiro(s, {"nNF"});
        } else if (tipo == QLatin1String("NFP")) {
            ref.RefNFP.cUF = l.inteiro(s, {"cUF"});
            ref.RefNFP.AAMM = l.str(s, {"AAMM"});
            // One field holds either document, so both key names, and the combined one, lead to
            // it.
            ref.RefNFP.CNPJCPF = l.str(s, {"CNPJ", "CPF", "CNPJCPF"});
            ref.RefNFP.IE = l.str(s, {"IE"});
            ref.RefNFP.modelo = l.str(s, {"mod", "Modelo"});
            ref.RefNFP.serie = l.inteiro(s, {"Serie"});
            ref.RefNFP.nNF = l.inteiro(s, {"nNF"});
        } else if (tipo == QLatin1String("CTE")) {
            ref.refCTe = l.str(s, {"refCTe"});
        } else if (tipo == QLatin1String("ECF")) {
            ref.RefECF.modelo = l.codigo(StrToECFModRef, s, {"mod", "ModECF"}, QString());
            ref.RefECF.nECF = l.str(s, {"nECF"});
            ref.RefECF.nCOO = l.str(s, {"nCOO"});
        }
    }
}

void escreverReferencias(Escritor &e, const TNFrefCollection &lista)
{
    int n = 0;
    for (const TNFrefCollectionItem &ref : lista) {
        // "NFRef" and the reader's "NFref" name the same section, as case is disregarded. The
        // number is raised before use, so the first item gets 1.
        const QString s = secao("NFRef", ++n);
        // The first filled identifier decides the kind, and only that kind's keys are written. An
        // item with both refNFe and refNFeSig filled is written with refNFe alone.
        if (!branco(ref.refNFe)) {
            e.str(s, "Tipo", QStringLiteral("NFe"));
            e.str(s, "refNFe", ref.refNFe);
        } else if (!branco(ref.refNFeSig)) {
            e.str(s, "Tipo", QStringLiteral("NFe"));
            e.str(s, "refNFeSig", ref.refNFeSig);
        } else if (!branco(ref.RefNF.CNPJ)) {
            e.str(s, "Tipo", QStringLiteral("NF"));
            e.inteiro(s, "cUF", ref.RefNF.cUF);
            e.str(s, "AAMM", ref.RefNF.AAMM);
            e.str(s, "CNPJ", ref.RefNF.CNPJ);
            e.inteiro(s, "Modelo", ref.RefNF.modelo);
            e.inteiro(s, "Serie", ref.RefNF.serie);
            e.inteiro(s, "nNF", ref.RefNF.nNF);
        } else if (!branco(ref.RefNFP.CNPJCPF)) {
            e.str(s, "Tipo", QStringLiteral("NFP"));
            e.inteiro(s, "cUF", ref.RefNFP.cUF);
            e.str(s, "AAMM", ref.RefNFP.AAMM);
            // A CPF is also stored under "CNPJ", the first name the reader tries for this field;
            // Tipo keeps the section from being taken for an NF.
            e.str(s, "CNPJ", ref.RefNFP.CNPJCPF);
            e.str(s, "IE", ref.RefNFP.IE);
            e.str(s, "Modelo", ref.RefNFP.modelo);
            e.inteiro(s, "Serie", ref.RefNFP.serie);
            e.inteiro(s, "nNF", ref.RefNFP.nNF);
        } else if (!branco(ref.refCTe)) {
            e.str(s, "Tipo", QStringLiteral("CTe"));
            e.str(s, "refCTe", ref.refCTe);
        } else if (!branco(ref.RefECF.nCOO)) {
            e.str(s, "Tipo", QStringLiteral("ECF"));
            e.codigo(ECFModRefToStr, s, "mod", ref.RefECF.modelo); // the key the reader takes
            e.str(s, "nECF", ref.RefECF.nECF);
            e.str(s, "nCOO", ref.RefECF.nCOO);
        }
    }
}

// Shared by emitter and recipient, whose address keys sit in the same section as their other data,
// hence the section passed in.
void lerEndereco(const Leitor &l, const QString &s, TEndereco &end)
{
    end.xLgr = l.str(s, {"xLgr", "Logradouro"});
    // Number and complement replace the tree's value only when filled; the other address fields
    // are overwritten even by an empty text.
    const QString nro = l.str(s, {"nro", "Numero"});
    if (!nro.isEmpty())
        end.nro = nro;
    const QString xCpl = l.str(s, {"xCpl", "Complemento"});
    if (!xCpl.isEmpty())
        end.xCpl = xCpl;
    end.xBairro = l.str(s, {"xBairro", "Bairro"});
    end.cMun = l.inteiro(s, {"cMun", "CidadeCod"});
    end.xMun = l.str(s, {"xMun", "Cidade"});
    end.UF = l.str(s, {"UF"});
    end.CEP = l.inteiro(s, {"CEP"});
    // The country defaults to 1058 and BRASIL. For xPais this holds only when both keys are
    // missing: an existing empty "xPais" gives an empty name.
    end.cPais = l.inteiro(s, {"cPais", "PaisCod"}, 1058);
    end.xPais = l.str(s, {"xPais", "Pais"}, QStringLiteral("BRASIL"));
    end.fone = l.str(s, {"Fone"});
}

void escreverEndereco(Escritor &e, const QString &s, const TEndereco &end)
{
    e.str(s, "xLgr", end.xLgr);
    e.str(s, "nro", end.nro);
    e.str(s, "xCpl", end.xCpl);
    e.str(s, "xBairro", end.xBairro);
    e.inteiro(s, "cMun", end.cMun);
    e.str(s, "xMun", end.xMun);
    e.str(s, "UF", end.UF);
    e.inteiro(s, "CEP", end.CEP);
    e.inteiro(s, "cPais", end.cPais);
    e.str(s, "xPais", end.xPais);
    e.str(s, "Fone", end.fone);
}

// Takes the whole tree, not just Emit, because it also settles cUF and cMunFG in Ide. lerIde must
// have run before it.
void lerEmitente(const Leitor &l, TNFe &nfe)
{
    const QString s = l.escolher(kEmit, QStringLiteral("emit"));
    TEmit &emit = nfe.Emit;
    emit.CNPJCPF = l.str(s, {"CNPJ", "CNPJCPF", "CPF"});
    emit.xNome = l.str(s, {"xNome", "Razao"});
    emit.xFant = l.str(s, {"xFant", "Fantasia"});
    emit.IE = l.str(s, {"IE"});
    emit.IEST = l.str(s, {"IEST"});
    emit.IM = l.str(s, {"IM"});
    emit.CNAE = l.str(s, {"CNAE"});
    emit.CRT = l.codigo(StrToCRT, s, {"CRT"}, QStringLiteral("3"));
    // The address has to be read before the two lines below, which take its UF and cMun as
    // defaults.
    lerEndereco(l, s, emit.EnderEmit);
    // std::max turns a negative result for an unknown UF into 0, so -1 would be stored as 0.
    nfe.Ide.cUF = l.inteiro(s, {"cUF"}, std::max(0, UFToCodigoUF(emit.EnderEmit.UF)));
    // A municipality given in the identification wins. Otherwise the emitter's "cMunFG" is tried,
    // then "CidadeCod", then the address: with only cMun=3550308 in the section, cMunFG becomes
    // 3550308.
    if (nfe.Ide.cMunFG == 0)
        nfe.Ide.cMunFG = l.inteiro(s, {"cMunFG", "CidadeCod"}, emit.EnderEmit.cMun);
}

void escreverEmitente(Escritor &e, const TEmit &emit)
{
    const QString &s = kEmit;
    e.str(s, "CNPJCPF", emit.CNPJCPF);
    e.str(s, "xNome", emit.xNome);
    e.str(s, "xFant", emit.xFant);
    e.str(s, "IE", emit.IE);
    e.str(s, "IEST", emit.IEST);
    e.str(s, "IM", emit.IM);
    e.str(s, "CNAE", emit.CNAE);
    e.codigo(CRTToStr, s, "CRT", emit.CRT);
    escreverEndereco(e, s, emit.EnderEmit);
}

void lerAvulsa(const Leitor &l, TAvulsa &av)
{
    const QString s = QStringLiteral("Avulsa");
    // The CNPJ decides whether the group exists; without it the other keys are ignored and the
    // tree's group stays as it was.
    if (l.str(s, {"CNPJ"}).isEmpty())
        return;
    av.CNPJ = l.str(s, {"CNPJ"});
    av.xOrgao = l.str(s, {"xOrgao"});
    av.matr = l.str(s, {"matr"});
    av.xAgente = l.str(s, {"xAgente"});
    av.fone = l.str(s, {"fone"});
    av.UF = l.str(s, {"UF"});
    av.nDAR = l.str(s, {"nDAR"});
    av.dEmi = l.data(s, {"dEmi"});
    av.vDAR = l.dec(s, {"vDAR"});
    av.repEmi = l.str(s, {"repEmi"});
    av.dPag = l.data(s, {"dPag"});
}

void escreverAvulsa(Escritor &e, const TAvulsa &av)
{
    // Mirrors the reader's condition: a group without CNPJ would be ignored on reading, so no
    // section is written.
    if (av.CNPJ.isEmpty())
        return;
    const QString s = QStringLiteral("Avulsa");
    e.str(s, "CNPJ", av.CNPJ);
    e.str(s, "xOrgao", av.xOrgao);
    e.str(s, "matr", av.matr);
    e.str(s, "xAgente", av.xAgente);
    e.str(s, "fone", av.fone);
    e.str(s, "UF", av.UF);
    e.str(s, "nDAR", av.nDAR);
    // Both dates of this group are written with data, not with dataHora as the emission date in
    // escreverIde is.
    e.data(s, "dEmi", av.dEmi);
    e.dec(s, "vDAR", av.vDAR);
    e.str(s, "repEmi", av.repEmi);
    e.data(s, "dPag", av.dPag);
}

void lerDestinatario(const Leitor &l, TDest &dest)
{
    const QString s = l.escolher(kDest, QStringLiteral("dest"));
    dest.idEstrangeiro = l.str(s, {"idEstrangeiro"});
    dest.CNPJCPF = l.str(s, {"CNPJ", "CNPJCPF", "CPF"});
    dest.xNome = l.str(s, {"xNome", "NomeRazao"});
    // A missing key gives code "1".
    dest.indIEDest = l.codigo(StrToIndIEDest, s, {"indIEDest"}, QStringLiteral("1"));
    dest.IE = l.str(s, {"IE"});
    dest.IM = l.str(s, {"IM"});
    dest.ISUF = l.str(s, {"ISUF"});
    dest.email = l.str(s, {"Email"});
    lerEndereco(l, s, dest.EnderDest);
}

void escreverDestinatario(Escritor &e, const TDest &dest)
{
    const QString &s = kDest;
    // Written only when filled, unlike the neighbouring keys, which appear even with an empty
    // value.
    if (!dest.idEstrangeiro.isEmpty())
        e.str(s, "idEstrangeiro", dest.idEstrangeiro);
    e.str(s, "CNPJCPF", dest.CNPJCPF);
    e.str(s, "xNome", dest.xNome);
    e.codigo(IndIEDestToStr, s, "indIEDest", dest.indIEDest);
    e.str(s, "IE", dest.IE);
    e.str(s, "ISUF", dest.ISUF);
    e.str(s, "IM", dest.IM);
    e.str(s, "Email", dest.email);
    escreverEndereco(e, s, dest.EnderDest);
}

// Serves both Retirada and Entrega. Unlike lerEndereco, it overwrites number and complement even
// when they are empty.
void lerLocal(const Leitor &l, const QString &s, TLocal &local)
{
    const QString documento = l.str(s, {"CNPJ", "CPF", "CNPJCPF"});
    // A place without CNPJ or CPF counts as absent, even if its address keys are filled, and the
    // tree's place is left untouched.
    if (documento.isEmpty())
        return;
    local.CNPJCPF = documento;
    local.xNome = l.str(s, {"xNome"});
    local.xLgr = l.str(s, {"xLgr"});
    local.nro = l.str(s, {"nro"});
    local.xCpl = l.str(s, {"xCpl"});
    local.xBairro = l.str(s, {"xBairro"});
    local.cMun = l.inteiro(s, {"cMun"});
    local.xMun = l.str(s, {"xMun"});
    local.UF = l.str(s, {"UF"});
    local.CEP = l.inteiro(s, {"CEP"});
    local.cPais = l.inteiro(s, {"cPais", "PaisCod"}, 1058);
    local.xPais = l.str(s, {"xPais", "Pais"}, QStringLiteral("BRASIL"));
    local.fone = l.str(s, {"Fone"});
    local.email = l.str(s, {"Email"});
    local.IE = l.str(s, {"IE"});
}

void escreverLocal(Escritor &e, const QString &s, const TLocal &local)
{
    // Without a document the reader would skip the section, so nothing is written for it.
    if (local.CNPJCPF.isEmpty())
        return;
    e.str(s, "CNPJCPF", local.CNPJCPF);
    e.str(s, "xLgr", local.xLgr);
    e.str(s, "nro", local.nro);
    e.str(s, "xCpl", local.xCpl);
    e.str(s, "xBairro", local.xBairro);
    e.inteiro(s, "cMun", local.cMun);
    e.str(s, "xMun", local.xMun);
    e.str(s, "UF", local.UF);
}

} // namespace

// Text made only of spaces counts as blank, so such an identifier does not decide the kind of a
// reference in escreverReferencias.
bool branco(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

void lerCabecalho(const Leitor &l, TNFe &nfe)
{
    // The configured version passes through its text form and IniDouble to become the default, as
    // the field is a number and the setting an enumeration.
    nfe.infNFe.Versao =
        l.dbl(QStringLiteral("infNFe"), {"Versao"}, IniDouble(VersaoDFToStr(l.config.VersaoDF), 0));
    lerIde(l, nfe.Ide);
    lerReferencias(l, nfe.Ide.NFref);
    // Must follow lerIde: run earlier, its cMunFG would be overwritten by lerIde's reading of the
    // identification section.
    lerEmitente(l, nfe);
    lerAvulsa(l, nfe.Avulsa);
    lerDestinatario(l, nfe.Dest);
    lerLocal(l, QStringLiteral("Retirada"), nfe.Retirada);
    lerLocal(l, QStringLiteral("Entrega"), nfe.Entrega);
}

void escreverCabecalho(Escritor &e, const TNFe &nfe)
{
    // The key goes out exactly as the tree holds it; GerarNFeIni has already checked it before
    // calling this.
    e.str(QStringLiteral("infNFe"), "ID", nfe.infNFe.ID);
    e.dbl(QStringLiteral("infNFe"), "Versao", nfe.infNFe.Versao);
    escreverIde(e, nfe.Ide);
    escreverReferencias(e, nfe.Ide.NFref);
    escreverEmitente(e, nfe.Emit);
    escreverAvulsa(e, nfe.Avulsa);
    escreverDestinatario(e, nfe.Dest);
    escreverLocal(e, QStringLiteral("Retirada"), nfe.Retirada);
    escreverLocal(e, QStringLiteral("Entrega"), nfe.Entrega);
}

void lerAutXML(const Leitor &l, TNFe &nfe)
{
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        // Punctuation is removed before the test, so "12.345.678/0001-95" is stored as
        // 12345678000195 and a value without digits counts as empty.
        QString documento = shared::ApenasNumeros(l.str(secao("autXML", n), {"CNPJ", "CPF", "CNPJCPF"}));
        // The second try uses a number of width 2, the form escreverAutXML writes, and stops being
        // made once n no longer fits in two digits.
        if (documento.isEmpty() && n <= IniContadorMaximo(2))
            documento = shared::ApenasNumeros(l.str(secao("autXML", n, 2), {"CNPJ", "CPF", "CNPJCPF"}));
        // The first number with no document under either section name ends the list.
        if (documento.isEmpty())
            return;
        nfe.autXML.New().CNPJCPF = documento;
    }
}

void escreverAutXML(Escritor &e, const TNFe &nfe)
{
    // Sections count from 1 and the collection from 0, so section 1 holds Items(0). The second
    // condition keeps the number within its two digits.
    for (int n = 1; n <= nfe.autXML.Count() && n <= IniContadorMaximo(2); ++n)
        e.str(secao("autXML", n, 2), "CNPJCPF", nfe.autXML.Items(n - 1).CNPJCPF);
}

} // namespace tavil::fiscal::ini
