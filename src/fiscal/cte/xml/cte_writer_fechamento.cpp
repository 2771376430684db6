// The closing groups (new vehicles, billing, substitution, globalised and linked services, the CT-e
// OS's GTV-e references, complemented and annulled CT-e, downloaders, technical responsible) and the
// GTV-e's origin, destination and detail.
#include "fiscal/cte/xml/cte_writer.h"

#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/signature_helpers.h"
#include "fiscal/enums/cte_codes.h"

namespace tavil::fiscal::cte {

using T = TfscTipoCampo;

namespace {
const QString kDescChaveNFe = QStringLiteral("Chave de acesso das NF-e referenciadas");
const QString kDescChaveDFe = QStringLiteral("Chave do DFe");
} // namespace

// Writes one veicNovos group per vehicle directly into the parent group, with no wrapper around
// the list, so an empty list leaves no trace in the XML. Opening and closing go through the same
// wGrupo call: a name starting with a slash closes, so each opening needs its own closing call on
// every path.
void TCTeW::GerarVeicNovos()
{
    const auto &lista = CTe.infCTeNorm.veicNovos;
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &v = lista.Items(i);
        Gerador.wGrupo(QStringLiteral("veicNovos"), QStringLiteral("#377"));
        wStr(QStringLiteral("#378"), QStringLiteral("chassi"), 17, 17, 1, v.chassi,
             QStringLiteral("Número do chassi"));
        wStr(QStringLiteral("#379"), QStringLiteral("cCor"), 1, 4, 1, v.cCor,
             QStringLiteral("Cor do Veículo"));
        wStr(QStringLiteral("#380"), QStringLiteral("xCor"), 1, 40, 1, v.xCor,
             QStringLiteral("Descrição da Cor"));
        wStr(QStringLiteral("#381"), QStringLiteral("cMod"), 1, 6, 1, v.cMod,
             QStringLiteral("Modelo do Veículo"));
        wDec(T::tcDe2, QStringLiteral("#382"), QStringLiteral("vUnit"), 1, 15, 1, v.vUnit,
             QStringLiteral("Valor Unitário do Veículo"));
        wDec(T::tcDe2, QStringLiteral("#383"), QStringLiteral("vFrete"), 1, 15, 1, v.vFrete,
             QStringLiteral("Frete Unitário"));
        Gerador.wGrupo(QStringLiteral("/veicNovos"));
    }
    // The count is checked after the loop, so it never limits what is written: with 995 vehicles
    // all 995 groups are already in the text when alertaMaximo receives 995 against 990. The same
    // pattern is used for the other lists here.
    alertaMaximo(lista.Count(), 990, QStringLiteral("#377"), QStringLiteral("veicNovos"),
                 QStringLiteral("Veículos Novos"));
}

// Writes billing only when there is something to bill. The invoice part and the instalments are
// independent: a blank invoice with two entries in dup gives a cobr group holding two dup groups
// and no fat, and an invoice without instalments gives fat alone.
void TCTeW::GerarCobr()
{
    const TCobr &c = CTe.infCTeNorm.cobr;
    const Currency zero;
    // One filled number or one positive amount is enough to open fat. With nFat blank and vLiq
    // 150.00 the group is written; with nFat blank and the three amounts at zero or below it is
    // not.
    const bool temFat =
        !c.fat.nFat.trimmed().isEmpty() || c.fat.vOrig > zero || c.fat.vDesc > zero || c.fat.vLiq > zero;
    // Leaves before anything is opened, so that an empty cobr group never reaches the XML.
    if (!temFat && c.dup.Count() == 0)
        return;
    Gerador.wGrupo(QStringLiteral("cobr"), QStringLiteral("#384"));
    if (temFat) {
        Gerador.wGrupo(QStringLiteral("fat"), QStringLiteral("#385"));
        wStr(QStringLiteral("#386"), QStringLiteral("nFat"), 1, 60, 0, c.fat.nFat,
             QStringLiteral("Número da fatura"));
        wDec(T::tcDe2, QStringLiteral("#387"), QStringLiteral("vOrig"), 1, 15, 0, c.fat.vOrig,
             QStringLiteral("Valor Original da Fatura"));
        wDec(T::tcDe2, QStringLiteral("#388"), QStringLiteral("vDesc"), 1, 15, 0, c.fat.vDesc,
             QStringLiteral("Valor do desconto"));
        wDec(T::tcDe2, QStringLiteral("#389"), QStringLiteral("vLiq"), 1, 15, 0, c.fat.vLiq,
             QStringLiteral("Valor Líquido da Fatura"));
        Gerador.wGrupo(QStringLiteral("/fat"));
    }
    for (int i = 0; i < c.dup.Count(); ++i) {
        const auto &d = c.dup.Items(i);
        Gerador.wGrupo(QStringLiteral("dup"), QStringLiteral("#390"));
        wStr(QStringLiteral("#391"), QStringLiteral("nDup"), 1, 60, 0, d.nDup,
             QStringLiteral("Número da duplicata"));
        wDat(QStringLiteral("#392"), QStringLiteral("dVenc"), 0, d.dVenc,
             QStringLiteral("Data de vencimento"));
        wDec(T::tcDe2, QStringLiteral("#393"), QStringLiteral("vDup"), 1, 15, 0, d.vDup,
             QStringLiteral("Valor da duplicata"));
        Gerador.wGrupo(QStringLiteral("/dup"));
    }
    Gerador.wGrupo(QStringLiteral("/cobr"));
}

// Runs only for a substitute CT-e. The key of the replaced document is written in every layout,
// but the proof that follows depends on the version: 2.00 and 3.00 choose between the taker's own
// fiscal document and an annulment CT-e, while 4.00 carries neither.
void TCTeW::GerarInfCteSub()
{
    if (CTe.ide.tpCTe != TpcteTipoCTe::tcSubstituto)
        return;
    const TInfCteSub &s = CTe.infCTeNorm.infCteSub;
    // Every key in this group goes through this lambda, so the text written and the text validated
    // are the same digits. A key typed in blocks with spaces is reduced to its digits before the
    // 44-character length applies.
    auto chave = [&](const QString &ID, const QString &tag, const QString &valor) {
        const QString d = SomenteDigitosCTe(valor);
        wEsp(ID, tag, 44, 44, 1, d, kDescChaveDFe);
        validaChave(d, ID, tag, kDescChaveNFe);
    };
    Gerador.wGrupo(QStringLiteral("infCteSub"), QStringLiteral("#394"));
    chave(QStringLiteral("#395"), QStringLiteral("chCte"), s.chCte);
    if (!v4()) {
        // The taker counts as an ICMS contributor when no annulment CT-e is given. The annulment
        // key lives in a different place per layout: 2.00 reads tomaNaoICMS.refCteAnu and 3.00
        // reads refCteAnu itself, so a value filled in the other layout's field has no effect on
        // the choice.
        const bool contribuinte =
            v2() ? s.tomaNaoICMS.refCteAnu.trimmed().isEmpty() : s.refCteAnu.trimmed().isEmpty();
        if (contribuinte) {
            Gerador.wGrupo(QStringLiteral("tomaICMS"), QStringLiteral("#396"));
            const TTomaICMS &t = s.tomaICMS;
            // Exactly one reference is written, in a fixed priority: the NF-e key, then a note
            // identified by its issuer's CNPJ or CPF, then the CT-e key. If refNFe is filled,
            // refNF and refCte are ignored even when they hold data. refCte is the fallback and is
            // written without a test of its own, so it is also the branch taken when all three are
            // blank.
            if (!t.refNFe.trimmed().isEmpty()) {
                chave(QStringLiteral("#397"), QStringLiteral("refNFe"), t.refNFe);
            } else if (!t.refNF.CNPJCPF.trimmed().isEmpty()) {
                const TRefNF &r = t.refNF;
                Gerador.wGrupo(QStringLiteral("refNF"), QStringLiteral("#398"));
                Gerador.wCampoCNPJCPF(QStringLiteral("#399"), QStringLiteral("#400"), r.CNPJCPF, true, true);
                wStr(QStringLiteral("#401"), QStringLiteral("mod"), 2, 2, 1, r.modelo,
                     QStringLiteral("Modelo do Documento Fiscal"));
                wInt(QStringLiteral("#402"), QStringLiteral("serie"), 1, 3, 1, r.serie,
                     QStringLiteral("Série do Documento Fiscal"));
                wInt(QStringLiteral("#403"), QStringLiteral("subserie"), 1, 3, 0, r.subserie,
                     QStringLiteral("Série do Documento Fiscal"));
                wInt(QStringLiteral("#404"), QStringLiteral("nro"), 1, 6, 1, r.nro,
                     QStringLiteral("Numero do Documento Fiscal"));
                wDec(T::tcDe2, QStringLiteral("#405"), QStringLiteral("valor"), 1, 15, 1, r.valor,
                     QStringLiteral("Valor do documento"));
                wDat(QStringLiteral("#406"), QStringLiteral("dEmi"), 1, r.dEmi,
                     QStringLiteral("Data de emissão"));
                Gerador.wGrupo(QStringLiteral("/refNF"));
            } else {
                chave(QStringLiteral("#407"), QStringLiteral("refCte"), t.refCte);
            }
            Gerador.wGrupo(QStringLiteral("/tomaICMS"));
        } else if (!v2()) {
            // Reached only in 3.00, where the annulment key sits directly under infCteSub. In 2.00
            // the same tag needs the tomaNaoICMS wrapper written in the branch below.
            chave(QStringLiteral("#372"), QStringLiteral("refCteAnu"), s.refCteAnu);
        } else {
            Gerador.wGrupo(QStringLiteral("tomaNaoICMS"), QStringLiteral("#408"));
            chave(QStringLiteral("#409"), QStringLiteral("refCteAnu"), s.tomaNaoICMS.refCteAnu);
            Gerador.wGrupo(QStringLiteral("/tomaNaoICMS"));
        }
    }
    // The flag is written only when it is set, so a "no" shows up as a missing tag. It is skipped
    // for 2.00 whatever the tree holds.
    if (!v2() && s.indAlteraToma == TIndicador::tiSim)
        wStr(QStringLiteral("#385"), QStringLiteral("indAlteraToma"), 1, 1, 0,
             IndicadorToStr(s.indAlteraToma), QStringLiteral("Indicador de alteração de Tomador"));
    Gerador.wGrupo(QStringLiteral("/infCteSub"));
}

// The presence test ignores surrounding spaces, but the remark is handed to the tag writer
// untrimmed. A remark shorter than 15 characters still opens the group; the length range is left
// to wStr.
void TCTeW::GerarInfGlobalizado()
{
    const QString obs = CTe.infCTeNorm.infGlobalizado.xObs;
    if (obs.trimmed().isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("infGlobalizado"), QStringLiteral("#386"));
    wStr(QStringLiteral("#387"), QStringLiteral("xObs"), 15, 256, 1, obs, QStringLiteral("Observação"));
    Gerador.wGrupo(QStringLiteral("/infGlobalizado"));
}

void TCTeW::GerarInfServVinc()
{
    const auto &lista = CTe.infCTeNorm.infServVinc.infCTeMultimodal;
    // The wrapper is opened only for a non-empty list, since infServVinc has no content besides
    // its infCTeMultimodal entries.
    if (lista.Count() == 0)
        return;
    Gerador.wGrupo(QStringLiteral("infServVinc"), QStringLiteral("#388"));
    for (int i = 0; i < lista.Count(); ++i) {
        Gerador.wGrupo(QStringLiteral("infCTeMultimodal"), QStringLiteral("#389"));
        wStr(QStringLiteral("#390"), QStringLiteral("chCTeMultimodal"), 44, 44, 1,
             lista.Items(i).chCTeMultimodal, QStringLiteral("Chave do CT-e Multimodal"));
        Gerador.wGrupo(QStringLiteral("/infCTeMultimodal"));
    }
    alertaMaximo(lista.Count(), 999, QStringLiteral("#389"), QStringLiteral("infCTeMultimodal"),
                 QStringLiteral("Informações do CT-e Multimodal"));
    Gerador.wGrupo(QStringLiteral("/infServVinc"));
}

void TCTeW::GerarInfGTVe()
{
    const auto &lista = CTe.infCTeNorm.infGTVe;
    // All tags of this group share the bare "#" as ID, so an alert raised here can be located only
    // by its tag name and description.
    const QString h = QStringLiteral("#");
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &g = lista.Items(i);
        Gerador.wGrupo(QStringLiteral("infGTVe"), h);
        wStr(h, QStringLiteral("chCTe"), 44, 44, 1, g.chCTe, kDescChaveDFe);
        // Components belong to the GTV-e being written, so they must be emitted before its infGTVe
        // group is closed.
        for (int j = 0; j < g.Comp.Count(); ++j) {
            const auto &c = g.Comp.Items(j);
            Gerador.wGrupo(QStringLiteral("Comp"), h);
            wStr(h, QStringLiteral("tpComp"), 1, 1, 1, TpCompToStr(c.tpComp),
                 QStringLiteral("Tipo de Componente"));
            wDec(T::tcDe2, h, QStringLiteral("vComp"), 1, 15, 1, c.vComp,
                 QStringLiteral("Valor do Componente"));
            wStr(h, QStringLiteral("xComp"), 1, 15, 0, c.xComp, QStringLiteral("Descrição do Componente"));
            Gerador.wGrupo(QStringLiteral("/Comp"));
        }
        Gerador.wGrupo(QStringLiteral("/infGTVe"));
    }
    alertaMaximo(lista.Count(), 999, h, QStringLiteral("infGTVe"), QStringLiteral("Informações do GTVe"));
}

// Writes the complemented documents from two different places in the tree. Layout 4.00 reads the
// list infCteComp10 and writes one group per entry; the earlier layouts read the single
// infCteComp.chave. Filling only the field of the other layout means its key is not written.
void TCTeW::GerarInfCteComp()
{
    if (CTe.ide.tpCTe != TpcteTipoCTe::tcComplemento)
        return;
    // This branch must return: falling through would add another infCteComp group built from the
    // single-key field. An empty list writes no group at all, whereas the older layouts below
    // write their one group even when the key is blank.
    if (v4()) {
        const auto &lista = CTe.infCteComp10;
        for (int i = 0; i < lista.Count(); ++i) {
            const QString d = SomenteDigitosCTe(lista.Items(i).chCTe);
            Gerador.wGrupo(QStringLiteral("infCteComp"), QStringLiteral("#382"));
            wEsp(QStringLiteral("#383"), QStringLiteral("chCTe"), 44, 44, 1, d, kDescChaveDFe);
            validaChave(d, QStringLiteral("#383"), QStringLiteral("chCTe"), kDescChaveNFe);
            Gerador.wGrupo(QStringLiteral("/infCteComp"));
        }
        alertaMaximo(lista.Count(), 10, QStringLiteral("#382"), QStringLiteral("infCteComp"));
        return;
    }
    // The same key is tagged "chave" in 2.00 and "chCTe" in 3.00, the only other layout that gets
    // here.
    const QString tag = v2() ? QStringLiteral("chave") : QStringLiteral("chCTe");
    const QString d = SomenteDigitosCTe(CTe.infCteComp.chave);
    Gerador.wGrupo(QStringLiteral("infCteComp"), QStringLiteral("#410"));
    wEsp(QStringLiteral("#411"), tag, 44, 44, 1, d, kDescChaveDFe);
    validaChave(d, QStringLiteral("#411"), tag, kDescChaveNFe);
    Gerador.wGrupo(QStringLiteral("/infCteComp"));
}

// This group, the substitution and the complement each test tpCTe for a different value, so at
// most one of the three is written for a document.
void TCTeW::GerarInfCteAnu()
{
    if (CTe.ide.tpCTe != TpcteTipoCTe::tcAnulacao)
        return;
    const QString d = SomenteDigitosCTe(CTe.infCteAnu.chCTe);
    Gerador.wGrupo(QStringLiteral("infCteAnu"), QStringLiteral("#412"));
    // The tag is "chCte" here but "chCTe" in the complement group. XML names are case sensitive,
    // so the two spellings must not be unified.
    wEsp(QStringLiteral("#413"), QStringLiteral("chCte"), 44, 44, 1, d, kDescChaveDFe);
    validaChave(d, QStringLiteral("#413"), QStringLiteral("chCte"), kDescChaveNFe);
    wDat(QStringLiteral("#414"), QStringLiteral("dEmi"), 1, CTe.infCteAnu.dEmi,
         QStringLiteral("Data de emissão"));
    Gerador.wGrupo(QStringLiteral("/infCteAnu"));
}

// Writes the authorised downloaders and at the same time prunes the tree: entries whose number
// equals that of the sender, recipient, dispatcher, receiver or taker are deleted from CTe.autXML.
// The caller's document therefore comes out with a shorter list.
void TCTeW::GerarAutXML()
{
    auto &lista = CTe.autXML;
    // Blank parties put empty text into this list, so a blank autXML entry is dropped whenever at
    // least one of the five parties has no number.
    const QStringList partes = {CTe.rem.CNPJCPF.trimmed(), CTe.dest.CNPJCPF.trimmed(),
                                CTe.exped.CNPJCPF.trimmed(), CTe.receb.CNPJCPF.trimmed(),
                                CTe.toma.CNPJCPF.trimmed()};
    int i = 0;
    while (i < lista.Count()) {
        const QString doc = lista.Items(i).CNPJCPF.trimmed();
        if (partes.contains(doc)) {
            // Deleting moves the next entry into position i, so i must stay where it is. With
            // entries A, B, C where A and B are parties, both are deleted at index 0, then C is
            // written at index 0 and the loop ends with one entry. Advancing here would skip B.
            lista.Delete(i);
            continue;
        }
        Gerador.wGrupo(QStringLiteral("autXML"), QStringLiteral("#415"));
        Gerador.wCampoCNPJCPF(QStringLiteral("#416"), QStringLiteral("#417"), lista.Items(i).CNPJCPF, true,
                              true);
        Gerador.wGrupo(QStringLiteral("/autXML"));
        ++i;
    }
    // Counts what is left after the pruning: 12 entries of which 3 are parties are checked as 9.
    alertaMaximo(lista.Count(), 10, QStringLiteral("#415"), QStringLiteral("autXML"),
                 QStringLiteral("Autorizados para download do XML do DF-e"));
}

void TCTeW::GerarInfRespTec()
{
    const TinfRespTec &r = CTe.infRespTec;
    if (r.CNPJ.isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("infRespTec"), QStringLiteral("#081"));
    Gerador.wCampoCNPJ(QStringLiteral("#82"), r.CNPJ, 1058, true);
    wStr(QStringLiteral("#083"), QStringLiteral("xContato"), 2, 60, 1, r.xContato,
         QStringLiteral("Nome da pessoa a ser contatada"));
    wStr(QStringLiteral("#084"), QStringLiteral("email"), 6, 60, 1, r.email,
         QStringLiteral("Endereço de E-mail"));
    wStr(QStringLiteral("#085"), QStringLiteral("fone"), 7, 12, 1, r.fone, QStringLiteral("Telefone"));
    // The identifier and the hash go together: if either IdCSRT or CSRT is missing, neither tag is
    // written and the rest of the group stands alone.
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        wInt(QStringLiteral("#086"), QStringLiteral("idCSRT"), 3, 3, 1, IdCSRT,
             QStringLiteral("Identificador do código de segurança do responsável técnico"));
        // The hash combines the code with the access key in FChave, so this method depends on the
        // key having been built earlier in the same run. The code itself stays out of the XML.
        wStr(QStringLiteral("#087"), QStringLiteral("hashCSRT"), 28, 28, 1, CalculaHashCSRT(CSRT, FChave),
             QStringLiteral("Hash do token do código de segurança do responsável técnico"));
    }
    Gerador.wGrupo(QStringLiteral("/infRespTec"));
}

// --- GTV-e -------------------------------------------------------------------------------------------

void TCTeW::GerarEnderGTVe(const QString &grupo, TEnderEmit &e)
{
    // The street decides whether the address exists; without it the whole group is omitted, even
    // if other fields are filled.
    if (e.xLgr.isEmpty())
        return;
    // Origin and destination share the same field order and differ only in the base of their IDs.
    // For "origem" cMun is 117 + 5 = #122; for any other group name it is 127 + 5 = #132. The
    // offsets run from 0 to 9, so the two ranges end at #126 and #136 without overlapping.
    const int b = grupo == QLatin1String("origem") ? 117 : 127;
    auto id = [b](int n) { return QStringLiteral("#%1").arg(b + n); };
    // The fixed country 1058 keeps the address out of the substitution made for places abroad.
    const TLocalidade loc = ResolverMunicipioEndereco(e.cMun, e.xMun, e.UF, 1058);
    Gerador.wGrupo(grupo, id(0));
    wStr(id(1), QStringLiteral("xLgr"), 2, 60, 1, e.xLgr, QStringLiteral("Logradouro"));
    wStr(id(2), QStringLiteral("nro"), 1, 60, 1, e.nro, QStringLiteral("Número do Logradouro"));
    wStr(id(3), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl, QStringLiteral("Complemento"));
    wStr(id(4), QStringLiteral("xBairro"), 2, 60, 1, e.xBairro, QStringLiteral("Bairro"));
    wInt(id(5), QStringLiteral("cMun"), 7, 7, 1, loc.cMun, QStringLiteral("Código IBGE do município"));
    if (!CodigoMunicipioValido(e.cMun))
        alerta(id(5), QStringLiteral("cMun"), QStringLiteral("Código IBGE do município"),
               kAlertaConteudoInvalido);
    wStr(id(6), QStringLiteral("xMun"), 2, 60, 1, loc.xMun, QStringLiteral("Nome do município"));
    wInt(id(7), QStringLiteral("CEP"), 8, 8, 0, e.CEP, QStringLiteral("CEP"));
    wStr(id(8), QStringLiteral("UF"), 2, 2, 1, loc.UF, QStringLiteral("Sigla da UF"));
    if (!UFValida(loc.UF))
        alerta(id(8), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), kAlertaConteudoInvalido);
    // Punctuation is removed before the length range applies: "(11) 5555-0100" becomes
    // "1155550100", 10 characters within 7 to 12.
    wStr(id(9), QStringLiteral("fone"), 7, 12, 0, SomenteDigitosCTe(e.fone), QStringLiteral("Telefone"));
    Gerador.wGrupo(QLatin1Char('/') + grupo);
}

// Writes the GTV-e detail with no presence test: the group and qCarga are emitted even when both
// lists are empty. The calls set the order of the tags, with the species first, then the quantity,
// then the vehicles, so moving a block changes the layout of the XML.
void TCTeW::GerarDetGTV()
{
    const TdetGTV &d = CTe.detGTV;
    Gerador.wGrupo(QStringLiteral("detGTV"), QStringLiteral("#137"));
    for (int i = 0; i < d.infEspecie.Count(); ++i) {
        const auto &e = d.infEspecie.Items(i);
        Gerador.wGrupo(QStringLiteral("infEspecie"), QStringLiteral("#138"));
        wStr(QStringLiteral("#139"), QStringLiteral("tpEspecie"), 1, 1, 1, EspecieToStr(e.tpEspecie),
             QStringLiteral("Tipo de Espécie"));
        wDbl(T::tcDe2, QStringLiteral("#140"), QStringLiteral("vEspecie"), 1, 15, 1, e.vEspecie,
             QStringLiteral("Valor em Espécie"));
        wStr(QStringLiteral("#141"), QStringLiteral("tpNumerario"), 1, 1, 1, TpNumerarioToStr(e.tpNumerario),
             QStringLiteral("Tipo de Numerário"));
        wStr(QStringLiteral("#142"), QStringLiteral("xMoedaEstr"), 2, 60, 0, e.xMoedaEstr,
             QStringLiteral("Nome da Moeda Estrangeira"));
        Gerador.wGrupo(QStringLiteral("/infEspecie"));
    }
    alertaMaximo(d.infEspecie.Count(), 999, QStringLiteral("#138"), QStringLiteral("infEspecie"));
    wDbl(T::tcDe4, QStringLiteral("#143"), QStringLiteral("qCarga"), 1, 15, 1, d.qCarga,
         QStringLiteral("Quantidade de Carga"));
    for (int i = 0; i < d.infVeiculo.Count(); ++i) {
        const auto &v = d.infVeiculo.Items(i);
        Gerador.wGrupo(QStringLiteral("infVeiculo"), QStringLiteral("#144"));
        wStr(QStringLiteral("#145"), QStringLiteral("placa"), 1, 7, 1, v.placa,
             QStringLiteral("Placa do Veículo"));
        wStr(QStringLiteral("#146"), QStringLiteral("UF"), 2, 2, 0, v.UF, QStringLiteral("Sigla da UF"));
        wStr(QStringLiteral("#147"), QStringLiteral("RNTRC"), 8, 8, 0, v.RNTRC,
             QStringLiteral("Registro Nacional de Transportadores Rodoviários de Carga"));
        Gerador.wGrupo(QStringLiteral("/infVeiculo"));
    }
    alertaMaximo(d.infVeiculo.Count(), 999, QStringLiteral("#148"), QStringLiteral("infVeiculo"));
    Gerador.wGrupo(QStringLiteral("/detGTV"));
}

} // namespace tavil::fiscal::cte
