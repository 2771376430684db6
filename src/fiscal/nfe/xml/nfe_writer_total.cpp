// Totals, transport and billing groups of the NF-e writer.
#include "fiscal/nfe/xml/nfe_writer.h"

#include "fiscal/dfe/field_validators.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

// Declared again here because an unnamed namespace keeps its names private to one source file; the
// constant of the same name in the item part is a separate object.
const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");
// The three descriptions are shared by the carrier, vehicle and trailer groups, so the same kind
// of field is described alike wherever it occurs.
const QString kDescSiglaUF = QStringLiteral("Sigla da UF");
const QString kDescRNTC = QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)");
const QString kDescPlaca = QStringLiteral("Placa do Veículo");

} // namespace

// --- totals ----------------------------------------------------------------------------------------

void TNFeW::GerarGrupoTotal()
{
    Gerador.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
    GerarGrupoICMSTot();
    GerarGrupoISSQNtot();
    GerarGrupoRetTrib();
    Gerador.wGrupo(QStringLiteral("/total"));
}

// Writes the ICMSTot group, which has no emptiness test, so it appears even when the totals are
// zero. The fields of newer layouts sit between older ones, not at the end, hence the version
// tests spread through the method.
void TNFeW::GerarGrupoICMSTot()
{
    const TICMSTot &t = NFe.Total.ICMSTot;
    // The thresholds are cumulative: version 4.00 satisfies both flags and gets the 3.10 fields as
    // well, while 3.10 satisfies only the first.
    const bool v310 = FVersao >= 3.10;
    const bool v400 = FVersao >= 4.00;
    // Fixes the decimal type and the lengths 1 to 15 for the whole group, so a call states only
    // what differs. The occurrence stays a parameter because required and optional totals are
    // mixed here; the similar helpers of the next two groups fix it at 0.
    auto valor = [this](const QString &id, const QString &tag, int occ, Currency v, const QString &desc) {
        wDec(T::tcDe2, id, tag, 1, 15, occ, v, desc);
    };
    const QString descICMS = QStringLiteral("Valor do ICMS");
    Gerador.wGrupo(QStringLiteral("ICMSTot"), QStringLiteral("W02"));
    valor(QStringLiteral("W03"), QStringLiteral("vBC"), 1, t.vBC, QStringLiteral("Valor da BC do ICMS"));
    valor(QStringLiteral("W04"), QStringLiteral("vICMS"), 1, t.vICMS, descICMS);
    // In this block only the exempted ICMS is required; the interstate amounts are optional. In
    // layout 2.00 the block is skipped and vICMS is followed directly by vBCST.
    if (v310) {
        valor(QStringLiteral("W04a"), QStringLiteral("vICMSDeson"), 1, t.vICMSDeson,
              QStringLiteral("Valor do ICMS Desoneração"));
        valor(QStringLiteral("W04c"), QStringLiteral("vFCPUFDest"), 0, t.vFCPUFDest, descICMS);
        valor(QStringLiteral("W04e"), QStringLiteral("vICMSUFDest"), 0, t.vICMSUFDest, descICMS);
        valor(QStringLiteral("W04g"), QStringLiteral("vICMSUFRemet"), 0, t.vICMSUFRemet, descICMS);
    }
    // This poverty fund total must precede the substitution base, so it cannot be merged with the
    // other 4.00 fields, which come after vST.
    if (v400)
        valor(QStringLiteral("W04h"), QStringLiteral("vFCP"), 1, t.vFCP,
              QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
    valor(QStringLiteral("W05"), QStringLiteral("vBCST"), 1, t.vBCST,
          QStringLiteral("Valor da BC do ICMS ST"));
    valor(QStringLiteral("W06"), QStringLiteral("vST"), 1, t.vST,
          QStringLiteral("Valor TOTAL Icms substituição Tributária"));
    // The two fund totals for substitution are required from 4.00 on. The single-phase quantities
    // and amounts after them are optional and come in pairs, quantity first, for own, withheld and
    // previously withheld tax.
    if (v400) {
        const QString descFCPST = QStringLiteral("Valor do FCP retido por Substituição Tributária");
        valor(QStringLiteral("W06a"), QStringLiteral("vFCPST"), 1, t.vFCPST, descFCPST);
        valor(QStringLiteral("W06b"), QStringLiteral("vFCPSTRet"), 1, t.vFCPSTRet, descFCPST);
        valor(QStringLiteral("W06b1"), QStringLiteral("qBCMono"), 0, t.qBCMono,
              QStringLiteral("Quantidade tributada"));
        valor(QStringLiteral("W06c"), QStringLiteral("vICMSMono"), 0, t.vICMSMono,
              QStringLiteral("Valor do ICMS próprio"));
        valor(QStringLiteral("W06c1"), QStringLiteral("qBCMonoReten"), 0, t.qBCMonoReten,
              QStringLiteral("Quantidade tributada sujeita a retenção"));
        valor(QStringLiteral("W06d"), QStringLiteral("vICMSMonoReten"), 0, t.vICMSMonoReten,
              QStringLiteral("Valor do ICMS com retenção"));
        valor(QStringLiteral("W06d1"), QStringLiteral("qBCMonoRet"), 0, t.qBCMonoRet,
              QStringLiteral("Quantidade tributada retida anteriormente"));
        valor(QStringLiteral("W06e"), QStringLiteral("vICMSMonoRet"), 0, t.vICMSMonoRet,
              QStringLiteral("Valor do ICMS retido anteriormente"));
    }
    valor(QStringLiteral("W07"), QStringLiteral("vProd"), 1, t.vProd,
          QStringLiteral("Valor Total Bruto dos Produtos ou Serviços"));
    valor(QStringLiteral("W08"), QStringLiteral("vFrete"), 1, t.vFrete,
          QStringLiteral("Valor Total do Frete"));
    valor(QStringLiteral("W09"), QStringLiteral("vSeg"), 1, t.vSeg, QStringLiteral("Valor Total do Seguro"));
    valor(QStringLiteral("W10"), QStringLiteral("vDesc"), 1, t.vDesc, QStringLiteral("Valor do desconto"));
    valor(QStringLiteral("W11"), QStringLiteral("vII"), 1, t.vII,
          QStringLiteral("Valor do Imposto de Importação"));
    valor(QStringLiteral("W12"), QStringLiteral("vIPI"), 1, t.vIPI,
          QStringLiteral("Valor do Imposto sobre Produtos Industrializados"));
    // Returned IPI has its place directly after IPI and is required from 4.00 on, so it is passed
    // even when nothing was returned.
    if (v400)
        valor(QStringLiteral("W12a"), QStringLiteral("vIPIDevol"), 1, t.vIPIDevol,
              QStringLiteral("Valor do IPI Devolvido"));
    valor(QStringLiteral("W13"), QStringLiteral("vPIS"), 1, t.vPIS, QStringLiteral("Valor do PIS"));
    valor(QStringLiteral("W14"), QStringLiteral("vCOFINS"), 1, t.vCOFINS, QStringLiteral("Valor do COFINS"));
    valor(QStringLiteral("W15"), QStringLiteral("vOutro"), 1, t.vOutro,
          QStringLiteral("Outras Despesas Acessórias"));
    valor(QStringLiteral("W16"), QStringLiteral("vNF"), 1, t.vNF, QStringLiteral("Valor Total do DF-e"));
    // The approximate tax total is the last field and is optional, in contrast to the document
    // total before it.
    valor(QStringLiteral("W16a"), QStringLiteral("vTotTrib"), 0, t.vTotTrib,
          QStringLiteral("Valor Aproximado Total de Tributos"));
    Gerador.wGrupo(QStringLiteral("/ICMSTot"));
}

// Writes the service totals, but only for a document that has some. The NF-e layout treats the
// group as optional, so a goods-only document leaves it out completely.
void TNFeW::GerarGrupoISSQNtot()
{
    const TISSQNtot &t = NFe.Total.ISSQNtot;
    // Five main amounts decide. A document with vServ 100.00 and the rest at zero opens the group;
    // one in which only vDeducao or vISSRet is filled does not, since those fields are not part of
    // the test.
    if (!(t.vServ > 0 || t.vBC > 0 || t.vISS > 0 || t.vPIS > 0 || t.vCOFINS > 0))
        return;
    // Occurrence 0 is fixed here because the amounts of this group are all optional; only the
    // service date below is passed as required.
    auto valor = [this](const QString &id, const QString &tag, Currency v, const QString &desc) {
        wDec(T::tcDe2, id, tag, 1, 15, 0, v, desc);
    };
    Gerador.wGrupo(QStringLiteral("ISSQNtot"), QStringLiteral("W17"));
    valor(QStringLiteral("W18"), QStringLiteral("vServ"), t.vServ,
          QStringLiteral(
              "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"));
    valor(QStringLiteral("W19"), QStringLiteral("vBC"), t.vBC, QStringLiteral("Valor da BC do ICMS"));
    valor(QStringLiteral("W20"), QStringLiteral("vISS"), t.vISS,
          QStringLiteral("Valor do Imposto sobre Serviço"));
    valor(QStringLiteral("W21"), QStringLiteral("vPIS"), t.vPIS, QStringLiteral("Valor do PIS"));
    valor(QStringLiteral("W22"), QStringLiteral("vCOFINS"), t.vCOFINS, QStringLiteral("Valor do COFINS"));
    // Layout 3.10 introduced the service date, the deductions and discounts, the withheld ISS and
    // the tax regime. The date is required as soon as the group is written, so a document with
    // services needs dCompet filled.
    if (FVersao >= 3.10) {
        wDat(T::tcDat, QStringLiteral("W22a"), QStringLiteral("dCompet"), 10, 10, 1, t.dCompet,
             QStringLiteral("Data da Prestação do Serviço"));
        valor(QStringLiteral("W22b"), QStringLiteral("vDeducao"), t.vDeducao,
              QStringLiteral("Valor da Dedução"));
        valor(QStringLiteral("W22c"), QStringLiteral("vOutro"), t.vOutro,
              QStringLiteral("Valor Outras Deduções"));
        valor(QStringLiteral("W22d"), QStringLiteral("vDescIncond"), t.vDescIncond,
              QStringLiteral("Valor Desconto Incondicionado"));
        valor(QStringLiteral("W22e"), QStringLiteral("vDescCond"), t.vDescCond,
              QStringLiteral("Valor Desconto Condicionado"));
        valor(QStringLiteral("W22f"), QStringLiteral("vISSRet"), t.vISSRet,
              QStringLiteral("Valor Retenção ISS"));
        // RTISSNenhum means that no special regime applies, and it is tested before conversion so
        // that the field is left out in that case.
        if (t.cRegTrib != TfscRegTribISSQN::RTISSNenhum)
            wStr(QStringLiteral("W22g"), QStringLiteral("cRegTrib"), 1, 1, 0, RegTribISSQNToStr(t.cRegTrib),
                 QStringLiteral("Código do Regime Especial de Tributação"));
    }
    Gerador.wGrupo(QStringLiteral("/ISSQNtot"));
}

// Writes the withheld federal taxes. The test covers the same seven amounts that are written
// below, so a field added to one list must be added to the other, or it would be lost when it is
// the only one filled.
void TNFeW::GerarGrupoRetTrib()
{
    const TretTrib &r = NFe.Total.retTrib;
    // One positive amount is enough: with only vBCIRRF at 1000.00 the group opens and the other
    // six are passed as optional zeros. Zero and negative amounts do not open it.
    if (!(r.vRetPIS > 0 || r.vRetCOFINS > 0 || r.vRetCSLL > 0 || r.vBCIRRF > 0 || r.vIRRF > 0 ||
          r.vBCRetPrev > 0 || r.vRetPrev > 0))
        return;
    auto valor = [this](const QString &id, const QString &tag, Currency v, const QString &desc) {
        wDec(T::tcDe2, id, tag, 1, 15, 0, v, desc);
    };
    Gerador.wGrupo(QStringLiteral("retTrib"), QStringLiteral("W23"));
    valor(QStringLiteral("W24"), QStringLiteral("vRetPIS"), r.vRetPIS, QStringLiteral("Valor Retido do PIS"));
    valor(QStringLiteral("W25"), QStringLiteral("vRetCOFINS"), r.vRetCOFINS,
          QStringLiteral("Valor Retido do COFINS"));
    valor(QStringLiteral("W26"), QStringLiteral("vRetCSLL"), r.vRetCSLL,
          QStringLiteral("Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO"));
    valor(QStringLiteral("W27"), QStringLiteral("vBCIRRF"), r.vBCIRRF,
          QStringLiteral("Base de Cálculo do IRRF"));
    valor(QStringLiteral("W28"), QStringLiteral("vIRRF"), r.vIRRF,
          QStringLiteral("Valor do Imposto de Renda Retido na Fonte"));
    valor(QStringLiteral("W29"), QStringLiteral("vBCRetPrev"), r.vBCRetPrev,
          QStringLiteral("Base de Cálculo da Retenção da Previdência Social"));
    valor(QStringLiteral("W30"), QStringLiteral("vRetPrev"), r.vRetPrev,
          QStringLiteral("Valor da Retenção da Previdência Social"));
    Gerador.wGrupo(QStringLiteral("/retTrib"));
}

// --- transport -------------------------------------------------------------------------------------

void TNFeW::GerarGrupoTransp()
{
    const TTransp &t = NFe.Transp;
    Gerador.wGrupo(QStringLiteral("transp"), QStringLiteral("X01"));
    wStr(QStringLiteral("X02"), QStringLiteral("modFrete"), 1, 1, 1, ModalidadeFreteToStr(t.modFrete),
         QStringLiteral("Modalidade do Frete"));
    // The carrier comes before the withheld tax, then vehicle and trailers, then wagon and ferry,
    // and last the volumes. This is the sequence of the NF-e layout and must be kept when a part
    // is added.
    GerarGrupoTransporta();
    GerarGrupoRetTransp();
    GerarGrupoVeicTransp();
    GerarGrupoReboque();
    wStr(QStringLiteral("X25a"), QStringLiteral("vagao"), 1, 20, 0, t.vagao,
         QStringLiteral("Identificação do vagão"));
    wStr(QStringLiteral("X25b"), QStringLiteral("balsa"), 1, 20, 0, t.balsa,
         QStringLiteral("Identificação da balsa"));
    GerarGrupoVol();
    Gerador.wGrupo(QStringLiteral("/transp"));
}

// Writes the carrier if at least one of its six texts holds more than spaces. Inside the group the
// fields are optional, so a carrier known only by name is written with just xNome.
void TNFeW::GerarGrupoTransporta()
{
    const TTransporta &t = NFe.Transp.Transporta;
    if (t.CNPJCPF.trimmed().isEmpty() && t.xNome.trimmed().isEmpty() && t.IE.trimmed().isEmpty() &&
        t.xEnder.trimmed().isEmpty() && t.xMun.trimmed().isEmpty() && t.UF.trimmed().isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("transporta"), QStringLiteral("X03"));
    // Tested separately because the group can open without a tax number, for example when only the
    // name is known. The two ids passed belong to the CNPJ and CPF forms of the field.
    if (!t.CNPJCPF.trimmed().isEmpty())
        Gerador.wCampoCNPJCPF(QStringLiteral("X04"), QStringLiteral("X05"), t.CNPJCPF, true, true);
    wStr(QStringLiteral("X06"), QStringLiteral("xNome"), 1, 60, 0, t.xNome,
         QStringLiteral("Razão social ou Nome"));
    // "ISENTO" is a legal value of the state registration and has no digits, so reducing it would
    // leave an empty text. Other values lose their punctuation: "12.345.678-9" becomes
    // "123456789".
    const QString ie = t.IE.trimmed() == QLatin1String("ISENTO") ? t.IE : SomenteDigitos(t.IE);
    wStr(QStringLiteral("X07"), QStringLiteral("IE"), 2, 14, 0, ie, QStringLiteral("Inscrição Estadual"));
    wStr(QStringLiteral("X08"), QStringLiteral("xEnder"), 1, 60, 0, t.xEnder,
         QStringLiteral("Endereço Completo"));
    wStr(QStringLiteral("X09"), QStringLiteral("xMun"), 1, 60, 0, t.xMun,
         QStringLiteral("Nome do município"));
    // Validation makes sense only for a state that was given, so writing and checking share one
    // test.
    if (!t.UF.trimmed().isEmpty()) {
        wStr(QStringLiteral("X10"), QStringLiteral("UF"), 1, 2, 0, t.UF, kDescSiglaUF);
        validaUF(QStringLiteral("X10"), t.UF, kDescSiglaUF);
    }
    Gerador.wGrupo(QStringLiteral("/transporta"));
}

// Writes the ICMS withheld on the transport service. The group is optional as a whole but its
// fields are not: once it is opened by one of them, the six are passed as required.
void TNFeW::GerarGrupoRetTransp()
{
    const TretTransp &r = NFe.Transp.retTransp;
    // An amount above zero, a filled CFOP or a municipality code above zero is enough to open the
    // group. All three conditions must fail before the method returns.
    if (!(r.vServ > 0 || r.vBCRet > 0 || r.pICMSRet > 0 || r.vICMSRet > 0) && r.CFOP.trimmed().isEmpty() &&
        !(r.cMunFG > 0))
        return;
    Gerador.wGrupo(QStringLiteral("retTransp"), QStringLiteral("X11"));
    wDec(T::tcDe2, QStringLiteral("X12"), QStringLiteral("vServ"), 1, 15, 1, r.vServ,
         QStringLiteral(
             "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"));
    wDec(T::tcDe2, QStringLiteral("X13"), QStringLiteral("vBCRet"), 1, 15, 1, r.vBCRet,
         QStringLiteral("BC da Retenção do ICMS"));
    wDec(T::tcDe2, QStringLiteral("X14"), QStringLiteral("pICMSRet"), 1, 5, 1, r.pICMSRet,
         QStringLiteral("Alíquota da Retenção"));
    wDec(T::tcDe2, QStringLiteral("X15"), QStringLiteral("vICMSRet"), 1, 15, 1, r.vICMSRet,
         QStringLiteral("Valor do ICMS Retido"));
    Gerador.wCampoEsp(QStringLiteral("X16"), QStringLiteral("CFOP"), 4, 4, 1, SomenteDigitos(r.CFOP),
                      QStringLiteral("CFOP"));
    // The code is numeric in the model and is converted to text here. If the group was opened by
    // an amount alone, cMunFG is still 0 and becomes "0", one character against the required 7;
    // validaMunicipio below receives the number itself.
    wStr(QStringLiteral("X17"), QStringLiteral("cMunFG"), 7, 7, 1, QString::number(r.cMunFG),
         QStringLiteral("Código do Município FG"));
    validaMunicipio(QStringLiteral("X17"), QStringLiteral("cMunFG"), r.cMunFG,
                    QStringLiteral("Código do Município FG"));
    Gerador.wGrupo(QStringLiteral("/retTransp"));
}

// Writes the towing vehicle when the plate, state or carrier registration is filled. The plate is
// the required field, so a record holding only a state opens the group and passes an empty plate
// as required.
void TNFeW::GerarGrupoVeicTransp()
{
    const TveicTransp &v = NFe.Transp.veicTransp;
    if (v.placa.trimmed().isEmpty() && v.UF.trimmed().isEmpty() && v.RNTC.trimmed().isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("veicTransp"), QStringLiteral("X18"));
    wStr(QStringLiteral("X19"), QStringLiteral("placa"), 6, 7, 1, v.placa, kDescPlaca);
    wStr(QStringLiteral("X20"), QStringLiteral("UF"), 2, 2, 0, v.UF, kDescSiglaUF);
    // The state is optional for a vehicle, so an empty one is not sent to the check.
    if (!v.UF.isEmpty())
        validaUF(QStringLiteral("X20"), v.UF, kDescSiglaUF);
    wStr(QStringLiteral("X21"), QStringLiteral("RNTC"), 1, 20, 0, v.RNTC, kDescRNTC);
    Gerador.wGrupo(QStringLiteral("/veicTransp"));
}

// Writes one reboque group per trailer, with the same three fields and the same rules as the
// towing vehicle. No emptiness test is applied to a trailer: an entry in the list is written even
// if its fields are blank.
void TNFeW::GerarGrupoReboque()
{
    const TreboqueCollection &lista = NFe.Transp.Reboque;
    // Here the count is examined before the loop, unlike in GerarGrupoDup. The excess trailers are
    // written all the same, since the check does not shorten the list.
    alertaMaximo(lista.Count(), 5, QStringLiteral("X22"), QStringLiteral("reboque"),
                 QStringLiteral("Reboque"));
    for (const TreboqueCollectionItem &r : lista) {
        Gerador.wGrupo(QStringLiteral("reboque"), QStringLiteral("X22"));
        wStr(QStringLiteral("X23"), QStringLiteral("placa"), 6, 7, 1, r.placa, kDescPlaca);
        wStr(QStringLiteral("X24"), QStringLiteral("UF"), 2, 2, 0, r.UF, kDescSiglaUF);
        if (!r.UF.isEmpty())
            validaUF(QStringLiteral("X24"), r.UF, kDescSiglaUF);
        wStr(QStringLiteral("X25"), QStringLiteral("RNTC"), 1, 20, 0, r.RNTC, kDescRNTC);
        Gerador.wGrupo(QStringLiteral("/reboque"));
    }
}

// Writes one vol group per volume record. The loop runs by index and not by element because
// GerarGrupoLacres needs the position to find the seals of the volume being written.
void TNFeW::GerarGrupoVol()
{
    const TVolCollection &lista = NFe.Transp.Vol;
    for (int i = 0; i < lista.Count(); ++i) {
        const TVolCollectionItem &v = lista.Items(i);
        Gerador.wGrupo(QStringLiteral("vol"), QStringLiteral("X26"));
        // The quantity is passed as required, while kind, brand, numbering and weights are
        // optional, so a volume record can consist of its count alone.
        wInt(QStringLiteral("X27"), QStringLiteral("qVol"), 1, 15, 1, v.qVol,
             QStringLiteral("Quantidade de volumes transportados"));
        wStr(QStringLiteral("X28"), QStringLiteral("esp"), 1, 60, 0, v.esp,
             QStringLiteral("Espécie dos volumes transportados"));
        wStr(QStringLiteral("X29"), QStringLiteral("marca"), 1, 60, 0, v.marca,
             QStringLiteral("Marca dos volumes transportados"));
        wStr(QStringLiteral("X30"), QStringLiteral("nVol"), 1, 60, 0, v.nVol,
             QStringLiteral("Numeração dos volumes transportados"));
        wDec(T::tcDe3, QStringLiteral("X31"), QStringLiteral("pesoL"), 1, 15, 0, v.pesoL,
             QStringLiteral("Peso Líquido (em kg)"));
        wDec(T::tcDe3, QStringLiteral("X32"), QStringLiteral("pesoB"), 1, 15, 0, v.pesoB,
             QStringLiteral("Peso Bruto (em kg)"));
        // The seals are children of vol, so this call has to stay ahead of the closing group.
        GerarGrupoLacres(i);
        Gerador.wGrupo(QStringLiteral("/vol"));
    }
}

// Writes the seals of one volume, one lacres group per seal. The argument is a position in
// NFe.Transp.Vol and must be within the list; a volume without seals produces nothing.
void TNFeW::GerarGrupoLacres(int volume)
{
    for (const TLacresCollectionItem &l : NFe.Transp.Vol.Items(volume).Lacres) {
        Gerador.wGrupo(QStringLiteral("lacres"), QStringLiteral("X33"));
        wStr(QStringLiteral("X34"), QStringLiteral("nLacre"), 1, 60, 1, l.nLacre,
             QStringLiteral("Número dos Lacres"));
        Gerador.wGrupo(QStringLiteral("/lacres"));
    }
}

// --- billing ---------------------------------------------------------------------------------------

void TNFeW::GerarGrupoCobr()
{
    const TCobr &c = NFe.Cobr;
    if (c.Fat.nFat.trimmed().isEmpty() && !(c.Fat.vOrig > 0 || c.Fat.vDesc > 0 || c.Fat.vLiq > 0) &&
        c.Dup.isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("cobr"), QStringLiteral("Y01"));
    // Can return without output, as when a document has instalments but no invoice data; cobr then
    // contains only dup groups.
    GerarGrupoFat();
    GerarGrupoDup();
    Gerador.wGrupo(QStringLiteral("/cobr"));
}

// Writes the invoice summary. A number or a positive amount opens the group; the occurrence then
// decides how strictly its four fields are treated.
void TNFeW::GerarGrupoFat()
{
    const TFat &f = NFe.Cobr.Fat;
    if (f.nFat.trimmed().isEmpty() && !(f.vOrig > 0 || f.vDesc > 0 || f.vLiq > 0))
        return;
    // The fields are required only when the option is on and the layout is 4.00 or later. With the
    // option on and version 3.10 the result is still 0, as it is for 4.00 with the option off.
    const int occ = Opcoes.CamposFatObrigatorios && FVersao >= 4.00 ? 1 : 0;
    Gerador.wGrupo(QStringLiteral("fat"), QStringLiteral("Y02"));
    // A missing invoice number is told as an alert; the element is left out, since an empty nFat is not
    // valid in the layout.
    if (occ == 1 && f.nFat.trimmed().isEmpty())
        alerta(QStringLiteral("Y03"), QStringLiteral("nFat"), QStringLiteral("Número da fatura"),
               kAlertaNenhumValor);
    else
        wStr(QStringLiteral("Y03"), QStringLiteral("nFat"), 1, 60, occ, f.nFat,
             QStringLiteral("Número da fatura"));
    // The amounts follow the same occurrence as the number but have no separate branch, because
    // zero is a meaningful amount: an invoice without discount passes vDesc as 0.00.
    wDec(T::tcDe2, QStringLiteral("Y04"), QStringLiteral("vOrig"), 1, 15, occ, f.vOrig,
         QStringLiteral("Valor Original da Fatura"));
    wDec(T::tcDe2, QStringLiteral("Y05"), QStringLiteral("vDesc"), 1, 15, occ, f.vDesc,
         QStringLiteral("Valor do desconto"));
    wDec(T::tcDe2, QStringLiteral("Y06"), QStringLiteral("vLiq"), 1, 15, occ, f.vLiq,
         QStringLiteral("Valor Líquido da Fatura"));
    Gerador.wGrupo(QStringLiteral("/fat"));
}

// Writes one dup group per instalment, in list order. An empty list gives no output, which
// GerarGrupoCobr relies on when only the invoice is filled.
void TNFeW::GerarGrupoDup()
{
    const TDupCollection &lista = NFe.Cobr.Dup;
    // Number and due date became required with 4.00 and are optional before. This does not depend
    // on the option used for the invoice, and the value of the instalment is required in every
    // version.
    const int occ = FVersao >= 4.00 ? 1 : 0;
    for (const TDupCollectionItem &d : lista) {
        Gerador.wGrupo(QStringLiteral("dup"), QStringLiteral("Y07"));
        wStr(QStringLiteral("Y08"), QStringLiteral("nDup"), 1, 60, occ, d.nDup,
             QStringLiteral("Número da duplicata"));
        wDat(T::tcDat, QStringLiteral("Y09"), QStringLiteral("dVenc"), 10, 10, occ, d.dVenc,
             QStringLiteral("Data de vencimento"));
        wDec(T::tcDe2, QStringLiteral("Y10"), QStringLiteral("vDup"), 1, 15, 1, d.vDup,
             QStringLiteral("Valor da duplicata"));
        Gerador.wGrupo(QStringLiteral("/dup"));
    }
    // The limit of 120 is compared with the whole list after the loop, so instalments beyond it
    // are already in the output.
    alertaMaximo(lista.Count(), 120, QStringLiteral("Y07"), QStringLiteral("dup"),
                 QStringLiteral("Numero do item"));
}

} // namespace tavil::fiscal
