/*
 * Carries the closing groups of an NF-e between a TNFe and its INI text: a ler function fills a
 * group from a Leitor, and an escrever function sends it to an Escritor. lerFechamento and
 * escreverFechamento are the entry points and run the group functions in the same order. Repeated
 * records sit in sections numbered from 1, and a reader stops at the first number that fails its
 * test, so the writers have to number without gaps. The readers append to lists through New() and
 * clear nothing, so they expect a TNFe whose lists are still empty.
 */
#include "fiscal/nfe/ini/nfe_ini_internal.h"

// NF-e INI document: totals, transport with trailers and volumes, invoice and instalments, payments
// and change, intermediary, additional information, export, purchase, sugar cane, technical
// responsible and the authorisation protocol.
namespace tavil::fiscal::ini {

namespace {

// One row ties an INI key to a field of TICMSTot, so lerTotais and escreverTotais can walk the
// same table and cannot disagree on which key belongs to which field. A new total needs only a new
// row in kTotais.
struct CampoTotal
{
    const char *chave;
    // A second key accepted on reading only; escreverTotais never uses it. Null means the field
    // has just the one key.
    const char *antiga;
    // Pointer to member: it names a field without naming an object. The row for vBC, applied to
    // total.ICMSTot, gives total.ICMSTot.vBC.
    Currency TICMSTot::*campo;
};

// In the writer's order.
constexpr CampoTotal kTotais[] = {
    {"vBC", "BaseICMS", &TICMSTot::vBC},
    {"vICMS", "ValorICMS", &TICMSTot::vICMS},
    {"vICMSDeson", nullptr, &TICMSTot::vICMSDeson},
    {"vFCP", "ValorFCP", &TICMSTot::vFCP},
    {"vICMSUFDest", nullptr, &TICMSTot::vICMSUFDest},
    {"vICMSUFRemet", nullptr, &TICMSTot::vICMSUFRemet},
    {"vFCPUFDest", nullptr, &TICMSTot::vFCPUFDest},
    {"vBCST", "BaseICMSSubstituicao", &TICMSTot::vBCST},
    {"vST", "ValorICMSSubstituicao", &TICMSTot::vST},
    {"vFCPST", "ValorFCPST", &TICMSTot::vFCPST},
    {"vFCPSTRet", "ValorFCPSTRet", &TICMSTot::vFCPSTRet},
    {"qBCMono", nullptr, &TICMSTot::qBCMono},
    {"vICMSMono", nullptr, &TICMSTot::vICMSMono},
    {"qBCMonoReten", nullptr, &TICMSTot::qBCMonoReten},
    {"vICMSMonoReten", nullptr, &TICMSTot::vICMSMonoReten},
    {"qBCMonoRet", nullptr, &TICMSTot::qBCMonoRet},
    {"vICMSMonoRet", nullptr, &TICMSTot::vICMSMonoRet},
    {"vProd", "ValorProduto", &TICMSTot::vProd},
    {"vFrete", "ValorFrete", &TICMSTot::vFrete},
    {"vSeg", "ValorSeguro", &TICMSTot::vSeg},
    {"vDesc", "ValorDesconto", &TICMSTot::vDesc},
    {"vII", "ValorII", &TICMSTot::vII},
    {"vIPI", "ValorIPI", &TICMSTot::vIPI},
    {"vIPIDevol", "ValorIPIDevol", &TICMSTot::vIPIDevol},
    {"vPIS", "ValorPIS", &TICMSTot::vPIS},
    {"vCOFINS", "ValorCOFINS", &TICMSTot::vCOFINS},
    {"vOutro", "ValorOutrasDespesas", &TICMSTot::vOutro},
    {"vNF", "ValorNota", &TICMSTot::vNF},
    {"vTotTrib", nullptr, &TICMSTot::vTotTrib},
};

// Same idea as CampoTotal for the withheld taxes, without a second key because these fields are
// read under one name.
struct CampoRetTrib
{
    const char *chave;
    Currency TretTrib::*campo;
};

constexpr CampoRetTrib kRetTrib[] = {
    {"vRetPIS", &TretTrib::vRetPIS},   {"vRetCOFINS", &TretTrib::vRetCOFINS},
    {"vRetCSLL", &TretTrib::vRetCSLL}, {"vBCIRRF", &TretTrib::vBCIRRF},
    {"vIRRF", &TretTrib::vIRRF},       {"vBCRetPrev", &TretTrib::vBCRetPrev},
    {"vRetPrev", &TretTrib::vRetPrev},
};

// Section names shared by the readers and writers below. Changing one changes both directions at
// once, so documents already written under the former name would no longer be found.
const QString kTotal = QStringLiteral("Total");
const QString kISSQNtot = QStringLiteral("ISSQNtot");
const QString kRetTribSecao = QStringLiteral("retTrib");
const QString kTransp = QStringLiteral("Transportador");
const QString kFatura = QStringLiteral("Fatura");
const QString kAdic = QStringLiteral("DadosAdicionais");

// The ICMS totals and the withheld taxes come from their tables, while the ISSQN totals are
// spelled out because they mix decimals with a date and a code. Where two keys are given, the
// first is the one escreverTotais writes.
void lerTotais(const Leitor &l, TTotal &total)
{
    // The test on antiga keeps a null pointer out of the key list: vProd is looked up as vProd or
    // ValorProduto, but vTotTrib only as vTotTrib.
    for (const CampoTotal &c : kTotais)
        total.ICMSTot.*c.campo = c.antiga ? l.dec(kTotal, {c.chave, c.antiga}) : l.dec(kTotal, {c.chave});
    const QString &s = kISSQNtot;
    TISSQNtot &iss = total.ISSQNtot;
    iss.vServ = l.dec(s, {"vServ", "ValorServicos"});
    iss.vBC = l.dec(s, {"vBC", "ValorBaseISS"});
    iss.vISS = l.dec(s, {"vISS", "ValorISSQN"});
    iss.vPIS = l.dec(s, {"vPIS", "ValorPISISS"});
    iss.vCOFINS = l.dec(s, {"vCOFINS", "ValorCONFINSISS"});
    iss.dCompet = l.data(s, {"dCompet"});
    iss.vDeducao = l.dec(s, {"vDeducao"});
    iss.vOutro = l.dec(s, {"vOutro"});
    iss.vDescIncond = l.dec(s, {"vDescIncond"});
    iss.vDescCond = l.dec(s, {"vDescCond"});
    iss.vISSRet = l.dec(s, {"vISSRet"});
    iss.cRegTrib = l.codigo(StrToRegTribISSQN, s, {"cRegTrib"}, QStringLiteral("0"));
    for (const CampoRetTrib &c : kRetTrib)
        total.retTrib.*c.campo = l.dec(kRetTribSecao, {c.chave});
}

// Goes through the same two tables as lerTotais, so the order of the rows is also the order in
// which the keys are handed to the Escritor.
void escreverTotais(Escritor &e, const TTotal &total)
{
    for (const CampoTotal &c : kTotais)
        e.dec(kTotal, c.chave, total.ICMSTot.*c.campo);
    const QString &s = kISSQNtot;
    const TISSQNtot &iss = total.ISSQNtot;
    e.dec(s, "vServ", iss.vServ);
    e.dec(s, "vBC", iss.vBC);
    e.dec(s, "vISS", iss.vISS);
    e.dec(s, "vPIS", iss.vPIS);
    e.dec(s, "vCOFINS", iss.vCOFINS);
    e.dataHora(s, "dCompet", iss.dCompet);
    e.dec(s, "vDeducao", iss.vDeducao);
    e.dec(s, "vOutro", iss.vOutro);
    e.dec(s, "vDescIncond", iss.vDescIncond);
    e.dec(s, "vDescCond", iss.vDescCond);
    e.dec(s, "vISSRet", iss.vISSRet);
    e.codigo(RegTribISSQNToStr, s, "cRegTrib", iss.cRegTrib);
    for (const CampoRetTrib &c : kRetTrib)
        e.dec(kRetTribSecao, c.chave, total.retTrib.*c.campo);
}

// Fills carrier, withheld ICMS, vehicle, trailers and volumes. The first part is one flat section,
// so fields from different structures share it and need distinct keys: the carrier's state is UF
// and the vehicle's is UFPlaca.
void lerTransporte(const Leitor &l, TTransp &t)
{
    // The section name is settled once and used for all the flat fields, so they are not gathered
    // partly from Transportador and partly from transp.
    const QString s = l.escolher(kTransp, QStringLiteral("transp"));
    t.modFrete = l.codigo(StrToModalidadeFrete, s, {"modFrete", "FretePorConta"}, QStringLiteral("0"));
    t.Transporta.CNPJCPF = l.str(s, {"CNPJCPF"});
    t.Transporta.xNome = l.str(s, {"xNome", "NomeRazao"});
    t.Transporta.IE = l.str(s, {"IE"});
    t.Transporta.xEnder = l.str(s, {"xEnder", "Endereco"});
    t.Transporta.xMun = l.str(s, {"xMun", "Cidade"});
    t.Transporta.UF = l.str(s, {"UF"});
    t.retTransp.vServ = l.dec(s, {"vServ", "ValorServico"});
    t.retTransp.vBCRet = l.dec(s, {"vBCRet", "ValorBase"});
    t.retTransp.pICMSRet = l.dec(s, {"pICMSRet", "Aliquota"});
    t.retTransp.vICMSRet = l.dec(s, {"vICMSRet", "Valor"});
    t.retTransp.CFOP = l.str(s, {"CFOP"});
    t.retTransp.cMunFG = l.inteiro(s, {"cMunFG", "CidadeCod"});
    t.veicTransp.placa = l.str(s, {"Placa"});
    t.veicTransp.UF = l.str(s, {"UFPlaca"});
    t.veicTransp.RNTC = l.str(s, {"RNTC"});
    t.vagao = l.str(s, {"vagao"});
    t.balsa = l.str(s, {"balsa"});

    // The plate decides whether a trailer exists. With plates in sections 1 and 3 but none in 2,
    // the loop ends at 2 and the third section is not looked at.
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        const QString sr = secao("Reboque", n);
        if (!l.presente(sr, {"placa"}))
            break;
        TreboqueCollectionItem &r = t.Reboque.New();
        r.placa = l.str(sr, {"placa"});
        r.UF = l.str(sr, {"UF"});
        r.RNTC = l.str(sr, {"RNTC"});
    }
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        // The name is chosen again for each number, unlike the flat section above. The six values
        // are then held as text, because the decision to create a volume needs them before any
        // conversion.
        const QString sv = l.escolher(secao("Volume", n), secao("vol", n));
        const QString qVol = l.str(sv, {"qVol", "Quantidade"});
        const QString esp = l.str(sv, {"esp", "Especie"});
        const QString marca = l.str(sv, {"Marca"});
        const QString nVol = l.str(sv, {"nVol", "Numeracao"});
        const QString pesoL = l.str(sv, {"pesoL", "PesoLiquido"});
        const QString pesoB = l.str(sv, {"pesoB", "PesoBruto"});
        // No single key marks a volume, so one filled field is enough: a section with only Marca
        // still yields an item, and the loop ends when all six are empty. Testing converted
        // numbers instead would confuse a quantity written as 0 with a missing one.
        if (qVol.isEmpty() && esp.isEmpty() && marca.isEmpty() && nVol.isEmpty() && pesoL.isEmpty() &&
            pesoB.isEmpty())
            break;
        TVolCollectionItem &vol = t.Vol.New();
        // The numeric fields are converted from the text already read; 0 and an empty Currency are
        // the fallbacks handed to the converters.
        vol.qVol = IniInteiro(qVol, 0);
        vol.esp = esp;
        vol.marca = marca;
        vol.nVol = nVol;
        vol.pesoL = IniDecimal(pesoL, Currency());
        vol.pesoB = IniDecimal(pesoB, Currency());
        for (int k = 1; k <= IniContadorMaximo(3); ++k) {
            // A seal is addressed by two counters, the volume first and the seal second. The first
            // seal of volume 2 uses IniContador(2, 3) followed by IniContador(1, 3), which is the
            // order escreverTransporte builds as well.
            const QString sufixo = IniContador(n, 3) + IniContador(k, 3);
            const QString sl =
                l.escolher(QStringLiteral("lacres") + sufixo, QStringLiteral("Lacre") + sufixo);
            if (!l.presente(sl, {"nLacre"}))
                break;
            // Seals are added to the volume just created, so this loop has to stay inside the
            // volume loop and after New().
            vol.Lacres.New().nLacre = l.str(sl, {"nLacre"});
        }
    }
}

// Takes the whole TNFe instead of only its transport group because escreverAutXML, called halfway
// through, needs it.
void escreverTransporte(Escritor &e, const TNFe &nfe)
{
    const TTransp &t = nfe.Transp;
    const QString &s = kTransp;
    e.codigo(ModalidadeFreteToStr, s, "modFrete", t.modFrete);
    e.str(s, "CNPJCPF", t.Transporta.CNPJCPF);
    e.str(s, "xNome", t.Transporta.xNome);
    e.str(s, "IE", t.Transporta.IE);
    e.str(s, "xEnder", t.Transporta.xEnder);
    e.str(s, "xMun", t.Transporta.xMun);
    e.str(s, "UF", t.Transporta.UF);
    e.dec(s, "vServ", t.retTransp.vServ);
    e.dec(s, "vBCRet", t.retTransp.vBCRet);
    e.dec(s, "pICMSRet", t.retTransp.pICMSRet);
    e.dec(s, "vICMSRet", t.retTransp.vICMSRet);
    e.str(s, "CFOP", t.retTransp.CFOP);
    e.inteiro(s, "cMunFG", t.retTransp.cMunFG);
    e.str(s, "Placa", t.veicTransp.placa);
    e.str(s, "UFPlaca", t.veicTransp.UF);
    e.str(s, "RNTC", t.veicTransp.RNTC);
    e.str(s, "vagao", t.vagao);
    e.str(s, "balsa", t.balsa);

    // The place of this call puts that group after the flat transport keys and ahead of the
    // trailers and volumes; moving it changes the order of the calls made on the Escritor.
    escreverAutXML(e, nfe);

    int n = 0;
    // The counter is raised before use, so the first trailer gets number 1, where the reader
    // starts looking.
    for (const TreboqueCollectionItem &r : t.Reboque) {
        const QString sr = secao("Reboque", ++n);
        e.str(sr, "placa", r.placa);
        e.str(sr, "UF", r.UF);
        e.str(sr, "RNTC", r.RNTC);
    }
    // Volumes need their own count. Without this reset, two trailers would make the first volume
    // number 3, and lerTransporte, finding nothing at 1, would read no volumes.
    n = 0;
    for (const TVolCollectionItem &vol : t.Vol) {
        const QString sv = secao("Volume", ++n);
        e.inteiro(sv, "qVol", vol.qVol);
        e.str(sv, "esp", vol.esp);
        e.str(sv, "marca", vol.marca);
        e.str(sv, "nVol", vol.nVol);
        e.dec(sv, "pesoL", vol.pesoL);
        e.dec(sv, "pesoB", vol.pesoB);
        // Declared inside the loop so that seals restart at 1 for each volume, as the reader
        // expects.
        int k = 0;
        for (const TLacresCollectionItem &lacre : vol.Lacres)
            e.str(QStringLiteral("Lacre") + IniContador(n, 3) + IniContador(++k, 3), "nLacre", lacre.nLacre);
    }
}

// Reads the invoice from one section and its instalments from numbered ones. The invoice fields
// are assigned without a presence test; only the instalments have one.
void lerCobranca(const Leitor &l, TCobr &cobr)
{
    const QString s = l.escolher(kFatura, QStringLiteral("fat"));
    cobr.Fat.nFat = l.str(s, {"nFat", "Numero"});
    cobr.Fat.vOrig = l.dec(s, {"vOrig", "ValorOriginal"});
    cobr.Fat.vDesc = l.dec(s, {"vDesc", "ValorDesconto"});
    cobr.Fat.vLiq = l.dec(s, {"vLiq", "ValorLiquido"});
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        const QString sd = l.escolher(secao("Duplicata", n), secao("dup", n));
        // Either key for the instalment number opens the record. A section with a due date and a
        // value but neither of these keys ends the list.
        if (!l.presente(sd, {"nDup", "Numero"}))
            break;
        TDupCollectionItem &dup = cobr.Dup.New();
        dup.nDup = l.str(sd, {"nDup", "Numero"});
        dup.dVenc = l.data(sd, {"dVenc", "DataVencimento"});
        dup.vDup = l.dec(sd, {"vDup", "Valor"});
    }
}

// The invoice keys are passed on even when there are no instalments; leaving out empty values, if
// wanted, is up to the Escritor. Instalments are numbered from 1 in list order, so that order
// survives a read.
void escreverCobranca(Escritor &e, const TCobr &cobr)
{
    e.str(kFatura, "nFat", cobr.Fat.nFat);
    e.dec(kFatura, "vOrig", cobr.Fat.vOrig);
    e.dec(kFatura, "vDesc", cobr.Fat.vDesc);
    e.dec(kFatura, "vLiq", cobr.Fat.vLiq);
    int n = 0;
    for (const TDupCollectionItem &dup : cobr.Dup) {
        const QString s = secao("Duplicata", ++n);
        e.str(s, "nDup", dup.nDup);
        e.data(s, "dVenc", dup.dVenc);
        e.dec(s, "vDup", dup.vDup);
    }
}

// A payment exists when its section has tPag. The coded fields pass an empty fallback text, in
// contrast to modFrete in lerTransporte, which passes "0".
void lerPagamentos(const Leitor &l, TpagCollection &pag)
{
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        const QString s = secao("pag", n);
        if (!l.presente(s, {"tPag"}))
            break;
        TpagCollectionItem &p = pag.New();
        p.tPag = l.codigo(StrToFormaPagamento, s, {"tPag"}, QString());
        p.xPag = l.str(s, {"xPag"});
        p.vPag = l.dec(s, {"vPag"});
        p.dPag = l.data(s, {"dPag"});
        p.CNPJPag = l.str(s, {"CNPJPag"});
        p.UFPag = l.str(s, {"UFPag"});
        p.indPag = l.codigo(StrToIndicadorPagamento, s, {"indPag"}, QString());
        p.tpIntegra = l.codigo(StrToTpIntegra, s, {"tpIntegra"}, QString());
        p.CNPJ = l.str(s, {"CNPJ"});
        p.tBand = l.codigo(StrToBandeiraCartao, s, {"tBand"}, QString());
        p.cAut = l.str(s, {"cAut"});
        p.CNPJReceb = l.str(s, {"CNPJReceb"});
        p.idTermPag = l.str(s, {"idTermPag"});
        // Change belongs to the whole collection, not to one payment, yet it is stored in a
        // payment section. It is looked for in each section read, and the last amount above zero
        // wins: 0 in section 1 and 5 in section 2 gives 5, and a later 0 does not erase it.
        const Currency troco = l.dec(s, {"vTroco"});
        if (troco > 0)
            pag.vTroco = troco;
    }
}

// Writes the payments first and the change afterwards, because only the end of the loop reveals
// which section is the last.
void escreverPagamentos(Escritor &e, const TpagCollection &pag)
{
    QString ultima;
    int n = 0;
    for (const TpagCollectionItem &p : pag) {
        // Assigns the name to ultima and to s in one step, so after the loop ultima names the last
        // payment. With three payments the change goes to section 3, and an empty collection
        // leaves ultima empty.
        const QString s = ultima = secao("pag", ++n);
        e.codigo(FormaPagamentoToStr, s, "tPag", p.tPag);
        e.str(s, "xPag", p.xPag);
        e.dec(s, "vPag", p.vPag);
        e.data(s, "dPag", p.dPag);
        e.str(s, "CNPJPag", p.CNPJPag);
        e.str(s, "UFPag", p.UFPag);
        e.codigo(IndicadorPagamentoToStr, s, "indPag", p.indPag);
        e.codigo(TpIntegraToStr, s, "tpIntegra", p.tpIntegra);
        e.str(s, "CNPJ", p.CNPJ);
        e.codigo(BandeiraCartaoToStr, s, "tBand", p.tBand);
        e.str(s, "cAut", p.cAut);
        e.str(s, "CNPJReceb", p.CNPJReceb);
        e.str(s, "idTermPag", p.idTermPag);
    }
    // Without a payment there is no section where the reader would look for the change.
    if (!ultima.isEmpty())
        e.dec(ultima, "vTroco", pag.vTroco);
}

// Shared by the taxpayer's and the tax office's remarks, which have the same two fields.
// alternativa may be null when a list has just one section name.
void lerObservacoes(const Leitor &l, const char *base, const char *alternativa,
                    TFscColecao<TobsCollectionItem> &lista)
{
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        // The null test comes first so that secao is not called with a null name. With two names
        // the choice is made for each number separately.
        const QString s = alternativa ? l.escolher(secao(base, n), secao(alternativa, n)) : secao(base, n);
        if (!l.presente(s, {"xCampo", "Campo"}))
            break;
        TobsCollectionItem &obs = lista.New();
        obs.xCampo = l.str(s, {"xCampo", "Campo"});
        obs.xTexto = l.str(s, {"xTexto", "Texto"});
    }
}

// Counterpart of lerObservacoes, given a single name. That name has to be one of those passed to
// the reader for the same list, or the remarks will not be found again.
void escreverObservacoes(Escritor &e, const char *base, const TFscColecao<TobsCollectionItem> &lista)
{
    int n = 0;
    for (const TobsCollectionItem &obs : lista) {
        const QString s = secao(base, ++n);
        e.str(s, "xCampo", obs.xCampo);
        e.str(s, "xTexto", obs.xTexto);
    }
}

// Reads the intermediary, the free texts, the two lists of remarks and the referenced processes.
// The first two groups are assigned without a presence test, so they replace whatever nfe held.
void lerInformacoes(const Leitor &l, TNFe &nfe)
{
    const QString si = QStringLiteral("infIntermed");
    nfe.infIntermed.CNPJ = l.str(si, {"CNPJ"});
    nfe.infIntermed.idCadIntTran = l.str(si, {"idCadIntTran"});
    const QString s = l.escolher(kAdic, QStringLiteral("infAdic"));
    nfe.InfAdic.infAdFisco = l.str(s, {"infAdFisco", "Fisco"});
    nfe.InfAdic.infCpl = l.str(s, {"infCpl", "Complemento"});
    // The taxpayer's remarks are accepted as obsCont or InfAdic, the second being the name
    // escreverInformacoes uses.
    lerObservacoes(l, "obsCont", "InfAdic", nfe.InfAdic.obsCont);
    lerObservacoes(l, "obsFisco", nullptr, nfe.InfAdic.obsFisco);
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        const QString sp = secao("procRef", n);
        // The process number opens the record; indProc and tpAto alone do not.
        if (!l.presente(sp, {"nProc"}))
            break;
        TprocRefCollectionItem &proc = nfe.InfAdic.procRef.New();
        proc.nProc = l.str(sp, {"nProc"});
        proc.indProc = l.codigo(StrToIndicadorProcesso, sp, {"indProc"}, QStringLiteral("0"));
        proc.tpAto = l.codigo(StrToTpAto, sp, {"tpAto"}, QString());
    }
}

// Sends the groups in the order lerInformacoes takes them. The free texts go to DadosAdicionais,
// the first of the two section names the reader offers.
void escreverInformacoes(Escritor &e, const TNFe &nfe)
{
    const QString si = QStringLiteral("infIntermed");
    e.str(si, "CNPJ", nfe.infIntermed.CNPJ);
    e.str(si, "idCadIntTran", nfe.infIntermed.idCadIntTran);
    e.str(kAdic, "infAdFisco", nfe.InfAdic.infAdFisco);
    e.str(kAdic, "infCpl", nfe.InfAdic.infCpl);
    escreverObservacoes(e, "InfAdic", nfe.InfAdic.obsCont);
    escreverObservacoes(e, "ObsFisco", nfe.InfAdic.obsFisco);
    int n = 0;
    for (const TprocRefCollectionItem &proc : nfe.InfAdic.procRef) {
        const QString s = secao("procRef", ++n);
        e.str(s, "nProc", proc.nProc);
        e.codigo(IndicadorProcessoToStr, s, "indProc", proc.indProc);
        e.codigo(TpAtoToStr, s, "tpAto", proc.tpAto);
    }
}

// The groups differ in how they treat absence. Export, purchase and technical responsible are left
// untouched when their test fails, whereas the sugar cane fields are assigned in any case.
void lerGruposFinais(const Leitor &l, TNFe &nfe)
{
    const QString se = QStringLiteral("exporta");
    // Either state opens the group (the writer writes both keys when one of them is filled).
    if (l.presente(se, {"UFembarq"}) || l.presente(se, {"UFSaidaPais"})) {
        nfe.exporta.UFembarq = l.str(se, {"UFembarq"});
        nfe.exporta.xLocEmbarq = l.str(se, {"xLocEmbarq"});
        nfe.exporta.UFSaidaPais = l.str(se, {"UFSaidaPais"});
        nfe.exporta.xLocExporta = l.str(se, {"xLocExporta"});
        nfe.exporta.xLocDespacho = l.str(se, {"xLocDespacho"});
    }
    const QString sc = QStringLiteral("compra");
    // The three texts are read before anything is stored, since any one of them opens the group.
    // An order number alone fills xPed and sets the other two to the text read for them.
    const QString xNEmp = l.str(sc, {"xNEmp"});
    const QString xPed = l.str(sc, {"xPed"});
    const QString xCont = l.str(sc, {"xCont"});
    if (!xNEmp.isEmpty() || !xPed.isEmpty() || !xCont.isEmpty()) {
        nfe.compra.xNEmp = xNEmp;
        nfe.compra.xPed = xPed;
        nfe.compra.xCont = xCont;
    }
    const QString sa = QStringLiteral("cana");
    TCana &cana = nfe.cana;
    cana.safra = l.str(sa, {"safra"});
    cana.ref = l.str(sa, {"ref"});
    cana.qTotMes = l.dbl(sa, {"qTotMes"});
    cana.qTotAnt = l.dbl(sa, {"qTotAnt"});
    cana.qTotGer = l.dbl(sa, {"qTotGer"});
    cana.vFor = l.dec(sa, {"vFor"});
    cana.vTotDed = l.dec(sa, {"vTotDed"});
    cana.vLiqFor = l.dec(sa, {"vLiqFor"});
    // Daily supplies and deductions are two separate lists, each with its own numbering from 1. A
    // day without the dia key ends the first list and does not affect the second.
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        const QString sd = secao("forDia", n);
        if (!l.presente(sd, {"dia"}))
            break;
        TForDiaCollectionItem &dia = cana.fordia.New();
        dia.dia = l.inteiroEstrito(sd, {"dia"});
        dia.qtde = l.dbl(sd, {"qtde"});
    }
    for (int n = 1; n <= IniContadorMaximo(3); ++n) {
        const QString sd = secao("deduc", n);
        if (!l.presente(sd, {"xDed"}))
            break;
        TDeducCollectionItem &deduc = cana.deduc.New();
        deduc.xDed = l.str(sd, {"xDed"});
        deduc.vDed = l.dec(sd, {"vDed"});
    }
    const QString st = QStringLiteral("infRespTec");
    // Tests for the section itself, not for a key, so a section holding only an e-mail is still
    // read.
    if (l.existe(st)) {
        nfe.infRespTec.CNPJ = l.str(st, {"CNPJ"});
        nfe.infRespTec.xContato = l.str(st, {"xContato"});
        nfe.infRespTec.email = l.str(st, {"email"});
        nfe.infRespTec.fone = l.str(st, {"fone"});
    }
}

// Export and purchase are written under a condition, the other groups without one. The condition
// for export matches the reader's: one of the two states is enough.
void escreverGruposFinais(Escritor &e, const TNFe &nfe)
{
    if (!nfe.exporta.UFembarq.isEmpty() || !nfe.exporta.UFSaidaPais.isEmpty()) {
        const QString s = QStringLiteral("Exporta");
        e.str(s, "UFembarq", nfe.exporta.UFembarq);
        e.str(s, "xLocEmbarq", nfe.exporta.xLocEmbarq);
        e.str(s, "UFSaidaPais", nfe.exporta.UFSaidaPais);
        e.str(s, "xLocExporta", nfe.exporta.xLocExporta);
        e.str(s, "xLocDespacho", nfe.exporta.xLocDespacho);
    }
    if (!nfe.compra.xNEmp.isEmpty()) {
        const QString s = QStringLiteral("Compra");
        e.str(s, "xNEmp", nfe.compra.xNEmp);
        e.str(s, "xPed", nfe.compra.xPed);
        e.str(s, "xCont", nfe.compra.xCont);
    }
    const QString sa = QStringLiteral("cana");
    const TCana &cana = nfe.cana;
    e.str(sa, "safra", cana.safra);
    e.str(sa, "ref", cana.ref);
    e.dbl(sa, "qTotMes", cana.qTotMes);
    e.dbl(sa, "qTotAnt", cana.qTotAnt);
    e.dbl(sa, "qTotGer", cana.qTotGer);
    e.dec(sa, "vFor", cana.vFor);
    e.dec(sa, "vTotDed", cana.vTotDed);
    e.dec(sa, "vLiqFor", cana.vLiqFor);
    // One counter serves both lists below and is set back to 0 between them, so deductions start
    // at 1 however many days were written.
    int n = 0;
    for (const TForDiaCollectionItem &dia : cana.fordia) {
        const QString s = secao("forDia", ++n);
        e.inteiro(s, "dia", dia.dia);
        e.dbl(s, "qtde", dia.qtde);
    }
    n = 0;
    for (const TDeducCollectionItem &deduc : cana.deduc) {
        const QString s = secao("deduc", ++n);
        e.str(s, "xDed", deduc.xDed);
        e.dec(s, "vDed", deduc.vDed);
    }
    const QString st = QStringLiteral("infRespTec");
    e.str(st, "CNPJ", nfe.infRespTec.CNPJ);
    e.str(st, "xContato", nfe.infRespTec.xContato);
    e.str(st, "email", nfe.infRespTec.email);
    e.str(st, "fone", nfe.infRespTec.fone);

    // The authorisation data is output only: lerGruposFinais does not read this section, so
    // loading a written document through lerFechamento does not restore the protocol.
    const QString sp = QStringLiteral("procNFe");
    const TProcNFe &proc = nfe.procNFe;
    e.codigo(TipoAmbienteToStr, sp, "tpAmb", proc.tpAmb);
    e.str(sp, "verAplic", proc.verAplic);
    e.str(sp, "chNFe", proc.chNFe);
    e.dataHora(sp, "dhRecbto", proc.dhRecbto);
    e.str(sp, "nProt", proc.nProt);
    e.str(sp, "digVal", proc.digVal);
    e.inteiro(sp, "cStat", proc.cStat);
    e.str(sp, "xMotivo", proc.xMotivo);
}

} // namespace

// Entry point for reading. The groups use separate sections and fill separate parts of nfe, so a
// group that is absent does not stop the ones after it.
void lerFechamento(const Leitor &l, TNFe &nfe)
{
    lerTotais(l, nfe.Total);
    lerTransporte(l, nfe.Transp);
    lerCobranca(l, nfe.Cobr);
    lerPagamentos(l, nfe.pag);
    lerInformacoes(l, nfe);
    lerGruposFinais(l, nfe);
}

// Entry point for writing; the calls here fix the sequence in which the groups reach the Escritor.
// nfe is only read.
void escreverFechamento(Escritor &e, const TNFe &nfe)
{
    escreverTotais(e, nfe.Total);
    escreverTransporte(e, nfe);
    escreverCobranca(e, nfe.Cobr);
    escreverPagamentos(e, nfe.pag);
    escreverInformacoes(e, nfe);
    escreverGruposFinais(e, nfe);
}

} // namespace tavil::fiscal::ini
