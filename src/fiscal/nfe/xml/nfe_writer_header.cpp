// Identification, referenced documents, parties and places of the NF-e writer.
#include "fiscal/nfe/xml/nfe_writer.h"

#include <algorithm>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

// Takes the place of the recipient's name in GerarGrupoDest for documents issued in the
// homologation environment.
const QString kHomologacaoDest = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
// Compared exactly and with case against the IE fields. A match is written as it stands, because a
// word without digits would be lost in SomenteDigitos. A lower-case "isento" does not match and
// takes the digits path.
const QString kIsento = QStringLiteral("ISENTO");
const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");

} // namespace

// The valida helpers report a bad value through alerta and return nothing, so the caller goes on
// with the next element. Callers run them right after writing an element and pass the same
// identifier and value to both calls, so that the alert points at what was written.
void TNFeW::validaUF(const QString &ID, const QString &UF, const QString &desc)
{
    if (!UFValida(UF))
        alerta(ID, QStringLiteral("UF"), desc, kConteudoInvalido);
}

// TAG is a parameter here, unlike in validaUF and validaPais, because the town code is written as
// cMunFG in the ide group and as cMun in the addresses.
void TNFeW::validaMunicipio(const QString &ID, const QString &TAG, int cMun, const QString &desc)
{
    if (!CodigoMunicipioValido(cMun))
        alerta(ID, TAG, desc, kConteudoInvalido);
}

void TNFeW::validaPais(const QString &ID, int cPais)
{
    // Zero or a negative code counts as not informed and raises no alert, which suits the optional
    // cPais elements. CodigoPaisValido is compared with 1, so any other result is reported, not
    // just 0.
    if (cPais > 0 && CodigoPaisValido(cPais) != 1)
        alerta(ID, QStringLiteral("cPais"), QStringLiteral("Código do País"), kConteudoInvalido);
}

// --- ide -------------------------------------------------------------------------------------------

void TNFeW::GerarGrupoIde()
{
    // The version tests below are thresholds, not exact matches. A 3.10 document passes the >=
    // 3.00 tests and fails the >= 4.00 one, so it gets idDest, indFinal and indPres, still carries
    // indPag, and has no indIntermed.
    const TIde &ide = NFe.Ide;
    // The order of the calls is the order of the elements in the XML. The NF-e schema fixes that
    // sequence, so moving a call makes the document invalid even when its values are right.
    Gerador.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    wInt(QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, ide.cUF, QStringLiteral("Código IBGE da UF"));
    if (!CodigoUFValido(ide.cUF))
        alerta(QStringLiteral("B02"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
               kConteudoInvalido);
    // an existing document's own code (read as -2 when zero), else the key's
    const int cNF = documentoExistente() ? std::max(0, ide.cNF) : ExtraiCodigoNumericoChave(FChaveNFe);
    // The code is padded with zeros to its fixed 8 digits: 1234 becomes 00001234, and a stored -2,
    // raised to 0 by std::max, becomes 00000000. It goes out as a string because an int cannot
    // hold the leading zeros.
    wStr(QStringLiteral("B03"), QStringLiteral("cNF"), 8, 8, 1,
         QString::number(cNF).rightJustified(8, QLatin1Char('0')),
         QStringLiteral("Código do Documento Fiscal"));
    wStr(QStringLiteral("B04"), QStringLiteral("natOp"), 1, 60, 1, ide.natOp,
         QStringLiteral("Descrição da Natureza da Operação"));
    if (FVersao < 4.00)
        wStr(QStringLiteral("B05"), QStringLiteral("indPag"), 1, 1, 1, IndicadorPagamentoToStr(ide.indPag),
             QStringLiteral("Indicador da forma de pagamento"));
    wInt(QStringLiteral("B06"), QStringLiteral("mod"), 2, 2, 1, ide.modelo,
         QStringLiteral("Modelo do Documento Fiscal"));
    wInt(QStringLiteral("B07"), QStringLiteral("serie"), 1, 3, 1, ide.serie,
         QStringLiteral("Série do Documento Fiscal"));
    wInt(QStringLiteral("B08"), QStringLiteral("nNF"), 1, 9, 1, ide.nNF,
         QStringLiteral("Numero do Documento Fiscal"));
    // Below 3.00 the date and the time of departure are separate elements without a UTC offset.
    // From 3.00 on each moment is a single value that needs its offset field too, hence dEmiFuso
    // and dSaiEntFuso.
    if (FVersao < 3.00) {
        wDat(T::tcDat, QStringLiteral("B09"), QStringLiteral("dEmi"), 10, 10, 1, ide.dEmi,
             QStringLiteral("Data de emissão"));
        wDat(T::tcDat, QStringLiteral("B10"), QStringLiteral("dSaiEnt"), 10, 10, 0, ide.dSaiEnt,
             QStringLiteral("Data de saída ou entrada da mercadoria/produto"));
        // The time of departure means nothing without its date, so it is written only when dSaiEnt
        // is filled.
        if (ide.dSaiEnt.value() > 0)
            wDat(T::tcHor, QStringLiteral("B10a"), QStringLiteral("hSaiEnt"), 8, 8, 0, ide.hSaiEnt,
                 QStringLiteral("Hora de saída ou entrada da mercadoria/produto"));
    } else {
        // The width of 25 is 19 characters of date and time (yyyy-MM-ddThh:mm:ss) plus 6 of
        // offset, such as -03:00.
        wStr(QStringLiteral("B09"), QStringLiteral("dhEmi"), 25, 25, 1,
             dataHoraComFuso(ide.dEmi, ide.dEmiFuso), QStringLiteral("Data de emissão"));
        // From 3.00 on the departure moment belongs to model 55 only; for another model it is left
        // out even when dSaiEnt is filled.
        if (ide.modelo == 55 && ide.dSaiEnt.value() != 0)
            wStr(QStringLiteral("B10"), QStringLiteral("dhSaiEnt"), 25, 25, 0,
                 dataHoraComFuso(ide.dSaiEnt, ide.dSaiEntFuso),
                 QStringLiteral("Data de saída ou entrada da mercadoria/produto"));
    }
    wStr(QStringLiteral("B11"), QStringLiteral("tpNF"), 1, 1, 1, TipoNFeToStr(ide.tpNF),
         QStringLiteral("Tipo do Documento Fiscal"));
    if (FVersao >= 3.00)
        wStr(QStringLiteral("B11a"), QStringLiteral("idDest"), 1, 1, 1, DestinoOperacaoToStr(ide.idDest),
             QStringLiteral("Destino da Operação"));
    wInt(QStringLiteral("B12"), QStringLiteral("cMunFG"), 7, 7, 1, ide.cMunFG,
         QStringLiteral("Código do Município FG"));
    validaMunicipio(QStringLiteral("B12"), QStringLiteral("cMunFG"), ide.cMunFG,
                    QStringLiteral("Código do Município FG"));
    // The references sit in the middle of ide below 3.00 and at its end from 3.00 on. This test
    // and the one before the closing tag complement each other, so the references are generated
    // once per document; change both together.
    if (FVersao < 3.00) {
        GerarGrupoNFref();
        // After a nested group, gtNivel receives the identifier of the group being resumed, here
        // B01. GerarGrupoEmit does the same with C01 and GerarGrupoDest with E01. The later call
        // at the end of ide needs none, since only the closing tag follows.
        Gerador.gtNivel(QStringLiteral("B01"));
    }
    wStr(QStringLiteral("B21"), QStringLiteral("tpImp"), 1, 1, 1, TipoImpressaoToStr(ide.tpImp),
         QStringLiteral("Formato de Impressão do Documento Auxiliar"));
    wStr(QStringLiteral("B22"), QStringLiteral("tpEmis"), 1, 1, 1, TipoEmissaoToStr(ide.tpEmis),
         QStringLiteral("Tipo de Emissão"));
    wInt(QStringLiteral("B23"), QStringLiteral("cDV"), 1, 1, 1, ide.cDV,
         QStringLiteral("Digito Verificador"));
    wStr(QStringLiteral("B24"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(ide.tpAmb),
         QStringLiteral("Identificação do Ambiente"));
    wStr(QStringLiteral("B25"), QStringLiteral("finNFe"), 1, 1, 1, FinalidadeNFeToStr(ide.finNFe),
         QStringLiteral("Finalidade de emissão da NFe"));
    if (FVersao >= 3.00) {
        wStr(QStringLiteral("B25a"), QStringLiteral("indFinal"), 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
             QStringLiteral("Indicador de Operação com Consumidor Final"));
        wStr(QStringLiteral("B25b"), QStringLiteral("indPres"), 1, 1, 1, PresencaCompradorToStr(ide.indPres),
             QStringLiteral("Indicador de Presença do Consumidor Final"));
    }
    if (FVersao >= 4.00)
        wStr(QStringLiteral("B25b"), QStringLiteral("indIntermed"), 1, 1, 0,
             IndIntermedToStr(ide.indIntermed), QStringLiteral("Indicador de Intermediador/marketplace"));
    wStr(QStringLiteral("B26"), QStringLiteral("procEmi"), 1, 1, 1, ProcessoEmissaoToStr(ide.procEmi),
         QStringLiteral("Processo de emissão do DF-e"));
    wStr(QStringLiteral("B27"), QStringLiteral("verProc"), 1, 20, 1, ide.verProc,
         QStringLiteral("Versão do processo de emissão"));
    // Either a contingency time or a justification is enough to bring in the pair, and both
    // elements are then passed as required. With xJust filled and dhCont at 0, the zero time still
    // goes to the formatter.
    if (ide.dhCont.value() > 0 || !ide.xJust.isEmpty()) {
        const QString descCont = QStringLiteral("Data e Hora da entrada em contingência");
        // Only the form of the value depends on the version: 19 characters without the offset, 25
        // with it.
        if (FVersao < 3.00)
            wStr(QStringLiteral("B28"), QStringLiteral("dhCont"), 19, 19, 1, DataHoraSemFuso(ide.dhCont),
                 descCont);
        else
            wStr(QStringLiteral("B28"), QStringLiteral("dhCont"), 25, 25, 1,
                 dataHoraComFuso(ide.dhCont, ide.dhContFuso), descCont);
        wStr(QStringLiteral("B29"), QStringLiteral("xJust"), 1, 256, 1, ide.xJust,
             QStringLiteral("Justificativa da entrada em contingência"));
    }
    if (FVersao >= 3.00)
        GerarGrupoNFref();
    Gerador.wGrupo(QStringLiteral("/ide"));
}

// Each item gets an NFref group of its own, and the fields that are filled decide what goes
// inside. The tests are independent of one another, so an item is expected to carry a single kind
// of reference; two filled kinds would both land in the same group.
void TNFeW::GerarGrupoNFref()
{
    for (const TNFrefCollectionItem &ref : NFe.Ide.NFref) {
        Gerador.wGrupo(QStringLiteral("NFref"), QStringLiteral("B12a"));
        GerarGrupoRefNFe(ref);
        // RefNF and RefNFP have no flag for being present. A document number above 0 plays that
        // part, so a reference whose nNF stayed at 0 is skipped whatever its other fields hold.
        if (ref.RefNF.nNF > 0)
            GerarGrupoRefNF(ref.RefNF);
        if (ref.RefNFP.nNF > 0)
            GerarGrupoRefNFP(ref.RefNFP);
        // Called without a test because GerarGrupoRefCTe, like GerarGrupoRefNFe, checks for an
        // empty key itself.
        GerarGrupoRefCTe(ref);
        // The COO is text, so here presence means a non-empty string and not a number above 0. It
        // also keeps GerarGrupoRefECF from converting an empty COO to 0.
        if (!ref.RefECF.nCOO.isEmpty())
            GerarGrupoRefECF(ref.RefECF);
        Gerador.wGrupo(QStringLiteral("/NFref"));
    }
    // The count is checked once, after the loop, so items beyond 999 have already been written
    // when the alert is raised.
    alertaMaximo(NFe.Ide.NFref.Count(), 999, QStringLiteral("B12a"), QStringLiteral("NFref"),
                 QStringLiteral("Quantidade de Documento Fiscal"));
}

// Writes at most one key per item, directly inside NFref with no group of its own. refNFe wins
// when both fields are filled, and refNFeSig is looked at only when refNFe is empty.
void TNFeW::GerarGrupoRefNFe(const TNFrefCollectionItem &ref)
{
    const QString desc = QStringLiteral("Chave de acesso das NF-e referenciadas");
    if (!ref.refNFe.isEmpty()) {
        Gerador.wCampoEsp(QStringLiteral("B13"), QStringLiteral("refNFe"), 44, 44, 1,
                          SomenteDigitos(ref.refNFe), desc);
        if (!ChaveAcessoValida(ref.refNFe))
            alerta(QStringLiteral("B13"), QStringLiteral("refNFe"), desc, kConteudoInvalido);
    } else if (!ref.refNFeSig.isEmpty()) {
        // Shares identifier B13 and the width of 44 with refNFe, but goes without the
        // ChaveAcessoValida check and its alert.
        Gerador.wCampoEsp(QStringLiteral("B13"), QStringLiteral("refNFeSig"), 44, 44, 1,
                          SomenteDigitos(ref.refNFeSig), desc);
    }
}

// Expects the caller to have tested nNF; the group is opened here unconditionally. Each doubtful
// field is checked right after it is written, so one reference can raise several alerts.
void TNFeW::GerarGrupoRefNF(const TRefNF &ref)
{
    Gerador.wGrupo(QStringLiteral("refNF"), QStringLiteral("B14"));
    wInt(QStringLiteral("B15"), QStringLiteral("cUF"), 2, 2, 1, ref.cUF, QStringLiteral("Código IBGE da UF"));
    if (!CodigoUFValido(ref.cUF))
        alerta(QStringLiteral("B15"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
               kConteudoInvalido);
    // AAMM is a four-character text, two digits of year and two of month, so a May reference ends
    // in 05. Keeping it as text preserves leading zeros.
    Gerador.wCampoEsp(QStringLiteral("B16"), QStringLiteral("AAMM"), 4, 4, 1, ref.AAMM,
                      QStringLiteral("Ano e Mês"));
    if (!AnoMesValido(ref.AAMM))
        alerta(QStringLiteral("B16"), QStringLiteral("AAMM"), QStringLiteral("Ano e Mês"),
               QStringLiteral("Periodo inválido"));
    Gerador.wCampoCNPJ(QStringLiteral("B17"), ref.CNPJ, 1058, true);
    wInt(QStringLiteral("B18"), QStringLiteral("mod"), 2, 2, 1, ref.modelo,
         QStringLiteral("Modelo do Documento Fiscal"));
    // The accepted models depend on the layout version, so the same reference can pass in one
    // version and raise an alert in another.
    if (!ModeloNFReferenciadaValido(ref.modelo, FVersao))
        alerta(QStringLiteral("B18"), QStringLiteral("mod"), QStringLiteral("Modelo do Documento Fiscal"),
               QStringLiteral("Modelo de documento inválido"));
    wInt(QStringLiteral("B19"), QStringLiteral("serie"), 1, 3, 1, ref.serie,
         QStringLiteral("Série do Documento Fiscal"));
    wInt(QStringLiteral("B20"), QStringLiteral("nNF"), 1, 9, 1, ref.nNF,
         QStringLiteral("Numero do Documento Fiscal"));
    Gerador.wGrupo(QStringLiteral("/refNF"));
}

// Differs from GerarGrupoRefNF in three ways: the issuer may be identified by CNPJ or CPF, the IE
// is written as well, and the model is held as text.
void TNFeW::GerarGrupoRefNFP(const TRefNFP &ref)
{
    Gerador.wGrupo(QStringLiteral("refNFP"), QStringLiteral("B20a"));
    wInt(QStringLiteral("B20b"), QStringLiteral("cUF"), 2, 2, 1, ref.cUF,
         QStringLiteral("Código IBGE da UF"));
    if (!CodigoUFValido(ref.cUF))
        alerta(QStringLiteral("B20b"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
               kConteudoInvalido);
    Gerador.wCampoEsp(QStringLiteral("B20c"), QStringLiteral("AAMM"), 4, 4, 1, ref.AAMM,
                      QStringLiteral("Ano e Mês"));
    if (!AnoMesValido(ref.AAMM))
        alerta(QStringLiteral("B20c"), QStringLiteral("AAMM"), QStringLiteral("Ano e Mês"),
               QStringLiteral("Periodo inválido"));
    Gerador.wCampoCNPJCPF(QStringLiteral("B20d"), QStringLiteral("B20e"), ref.CNPJCPF, true, true);
    wStr(QStringLiteral("B20f"), QStringLiteral("IE"), 1, 14, 1, ref.IE,
         QStringLiteral("Inscrição Estadual"));
    // toInt turns "04" into 4 and text that is not a number into 0. The width of 2 is stated to
    // wInt separately, as the number no longer carries its leading zero.
    wInt(QStringLiteral("B20f"), QStringLiteral("mod"), 2, 2, 1, ref.modelo.toInt(),
         QStringLiteral("Modelo do Documento Fiscal"));
    wInt(QStringLiteral("B20g"), QStringLiteral("serie"), 1, 3, 1, ref.serie,
         QStringLiteral("Série do Documento Fiscal"));
    wInt(QStringLiteral("B20h"), QStringLiteral("nNF"), 1, 9, 1, ref.nNF,
         QStringLiteral("Numero do Documento Fiscal"));
    Gerador.wGrupo(QStringLiteral("/refNFP"));
}

void TNFeW::GerarGrupoRefCTe(const TNFrefCollectionItem &ref)
{
    // An empty key means that the item refers to something else, so nothing is written and no
    // alert is raised.
    if (ref.refCTe.isEmpty())
        return;
    const QString desc = QStringLiteral("Chave de acesso do CT-e referenciado");
    Gerador.wCampoEsp(QStringLiteral("B20i"), QStringLiteral("refCTe"), 44, 44, 1, SomenteDigitos(ref.refCTe),
                      desc);
    if (!ChaveAcessoValida(ref.refCTe))
        alerta(QStringLiteral("B20i"), QStringLiteral("refCTe"), desc, kConteudoInvalido);
}

void TNFeW::GerarGrupoRefECF(const TRefECF &ref)
{
    Gerador.wGrupo(QStringLiteral("refECF"), QStringLiteral("B20j"));
    wStr(QStringLiteral("B20k"), QStringLiteral("mod"), 2, 2, 1, ECFModRefToStr(ref.modelo),
         QStringLiteral("Modelo do Documento Fiscal"));
    // The ECF number and the COO are stored as text and converted here: "012" becomes 12, and
    // unreadable text becomes 0. The fixed widths of 3 and 6 are passed along with the numbers.
    wInt(QStringLiteral("B20l"), QStringLiteral("nECF"), 3, 3, 1, ref.nECF.toInt(),
         QStringLiteral("Número de ordem seqüencial do ECF"));
    wInt(QStringLiteral("B20m"), QStringLiteral("nCOO"), 6, 6, 1, ref.nCOO.toInt(),
         QStringLiteral("Número do Contador de Ordem de Operação - COO"));
    Gerador.wGrupo(QStringLiteral("/refECF"));
}

// --- emit, avulsa --------------------------------------------------------------------------------

void TNFeW::GerarGrupoEmit()
{
    // Bound by reference, so the group reflects NFe.Emit as it is at the time of the call. The
    // issuer's CRT also steers the choice of the ICMS group of each item, in GerarGrupoICMS.
    const TEmit &e = NFe.Emit;
    Gerador.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    Gerador.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), e.CNPJCPF, true, true);
    wStr(QStringLiteral("C03"), QStringLiteral("xNome"), 2, 60, 1, e.xNome,
         QStringLiteral("Razão social ou Nome"));
    wStr(QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, e.xFant, QStringLiteral("Nome fantasia"));
    GerarGrupoEnderEmit();
    Gerador.gtNivel(QStringLiteral("C01"));
    // The IE is required but its minimum length is 0, so the element is also requested for an
    // issuer without a registration. ISENTO has to be tested before the value is reduced to
    // digits.
    wStr(QStringLiteral("C17"), QStringLiteral("IE"), 0, 14, 1,
         e.IE == kIsento ? kIsento : SomenteDigitos(e.IE), QStringLiteral("Inscrição Estadual"));
    wStr(QStringLiteral("C18"), QStringLiteral("IEST"), 2, 14, 0, e.IEST,
         QStringLiteral("Inscrição Estadual do Substituto tributário"));
    wStr(QStringLiteral("C19"), QStringLiteral("IM"), 1, 15, 0, e.IM, QStringLiteral("Inscrição Municipal"));
    // The CNAE depends on the municipal registration: with an empty IM it is left out even when it
    // is filled.
    if (!e.IM.isEmpty())
        wStr(QStringLiteral("C20"), QStringLiteral("CNAE"), 7, 7, 0, e.CNAE,
             QStringLiteral("Classificação Nacional de Atividades Econômicas"));
    if (FVersao >= 2.00)
        wStr(QStringLiteral("C21"), QStringLiteral("CRT"), 1, 1, 1, CRTToStr(e.CRT),
             QStringLiteral("Código de Regime Tributário"));
    Gerador.wGrupo(QStringLiteral("/emit"));
}

void TNFeW::GerarGrupoEnderEmit()
{
    const TEndereco &a = NFe.Emit.EnderEmit;
    // The UF, town name and town code must come from loc, not from a, both when they are written
    // and when they are checked; otherwise the three could disagree. The country is the constant
    // 1058 here, whereas the recipient's address passes its own cPais.
    const TLocalidade loc = AjustarLocalidade(1058, a.UF, a.xMun, a.cMun);
    Gerador.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
    wStr(QStringLiteral("C06"), QStringLiteral("xLgr"), 2, 60, 1, a.xLgr, QStringLiteral("Logradouro"));
    wStr(QStringLiteral("C07"), QStringLiteral("nro"), 1, 60, 1, a.nro,
         QStringLiteral("Número do Logradouro"));
    wStr(QStringLiteral("C08"), QStringLiteral("xCpl"), 1, 60, 0, a.xCpl, QStringLiteral("Complemento"));
    wStr(QStringLiteral("C09"), QStringLiteral("xBairro"), 2, 60, 1, a.xBairro, QStringLiteral("Bairro"));
    wInt(QStringLiteral("C10"), QStringLiteral("cMun"), 1, 7, 1, loc.cMun,
         QStringLiteral("Código IBGE do município"));
    validaMunicipio(QStringLiteral("C10"), QStringLiteral("cMun"), loc.cMun,
                    QStringLiteral("Código IBGE do município"));
    wStr(QStringLiteral("C11"), QStringLiteral("xMun"), 2, 60, 1, loc.xMun,
         QStringLiteral("Nome do município"));
    wStr(QStringLiteral("C12"), QStringLiteral("UF"), 2, 2, 1, loc.UF, QStringLiteral("Sigla da UF"));
    validaUF(QStringLiteral("C12"), loc.UF, QStringLiteral("Sigla da UF"));
    // Required for the issuer, while the recipient's address and the pick-up and delivery places
    // pass it as optional.
    wInt(QStringLiteral("C13"), QStringLiteral("CEP"), 8, 8, 1, a.CEP, QStringLiteral("CEP"));
    // The same constant that was given to AjustarLocalidade, so a.cPais is not consulted for the
    // issuer and needs no validaPais.
    wInt(QStringLiteral("C14"), QStringLiteral("cPais"), 4, 4, 0, 1058, QStringLiteral("Código do País"));
    wStr(QStringLiteral("C15"), QStringLiteral("xPais"), 1, 60, 0, a.xPais, QStringLiteral("Nome do País"));
    wStr(QStringLiteral("C16"), QStringLiteral("fone"), 6, 14, 0, SomenteDigitos(a.fone),
         QStringLiteral("Telefone"));
    Gerador.wGrupo(QStringLiteral("/enderEmit"));
}

void TNFeW::GerarGrupoAvulsa()
{
    const TAvulsa &a = NFe.Avulsa;
    // The CNPJ decides whether the group exists. A value of blanks counts as empty, and the other
    // fields are then ignored even when filled.
    if (a.CNPJ.trimmed().isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("avulsa"), QStringLiteral("D01"));
    wStr(QStringLiteral("D02"), QStringLiteral("CNPJ"), 14, 14, 1, a.CNPJ, QStringLiteral("CNPJ(MF)"));
    wStr(QStringLiteral("D03"), QStringLiteral("xOrgao"), 1, 60, 1, a.xOrgao,
         QStringLiteral("Orgão emitente"));
    wStr(QStringLiteral("D04"), QStringLiteral("matr"), 1, 60, 1, a.matr,
         QStringLiteral("Matrícula do agente"));
    wStr(QStringLiteral("D05"), QStringLiteral("xAgente"), 1, 60, 1, a.xAgente,
         QStringLiteral("Nome do agente"));
    wStr(QStringLiteral("D06"), QStringLiteral("fone"), 6, 14, 0, SomenteDigitos(a.fone),
         QStringLiteral("Telefone"));
    wStr(QStringLiteral("D07"), QStringLiteral("UF"), 2, 2, 1, a.UF, QStringLiteral("Sigla da UF"));
    validaUF(QStringLiteral("D07"), a.UF, QStringLiteral("Sigla da UF"));
    wStr(QStringLiteral("D08"), QStringLiteral("nDAR"), 1, 60, 0, a.nDAR,
         QStringLiteral("Número do Documento Arrecadação de Receita"));
    wDat(T::tcDat, QStringLiteral("D09"), QStringLiteral("dEmi"), 10, 10, 0, a.dEmi,
         QStringLiteral("Data de emissão"));
    wDec(T::tcDe2, QStringLiteral("D10"), QStringLiteral("vDAR"), 1, 15, 0, a.vDAR,
         QStringLiteral("Valor total constante no Documento de arrecadação de Receita"));
    wStr(QStringLiteral("D11"), QStringLiteral("repEmi"), 1, 60, 1, a.repEmi,
         QStringLiteral("Repartição Fiscal emitente"));
    wDat(T::tcDat, QStringLiteral("D12"), QStringLiteral("dPag"), 10, 10, 0, a.dPag,
         QStringLiteral("Data de pagamento do Documento de Arrecadação"));
    Gerador.wGrupo(QStringLiteral("/avulsa"));
}

// --- dest ------------------------------------------------------------------------------------------

void TNFeW::GerarGrupoDest()
{
    // Not const on purpose of the code below: for layouts before 3.10 this method assigns
    // d.indIEDest, and the change stays in NFe.Dest after the call.
    TDest &d = NFe.Dest;
    // Model 55 makes stricter demands on the recipient: the name is passed as required and the
    // address is always written.
    const bool nfe55 = NFe.Ide.modelo == 55;
    Gerador.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
    if (FVersao < 3.00) {
        Gerador.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), d.CNPJCPF, nfe55, true);
    } else if (!d.idEstrangeiro.isEmpty() || (d.EnderDest.cPais != 0 && d.EnderDest.cPais != 1058)) {
        // Required with a minimum length of 0, because the country alone can lead here. With cPais
        // 249 and no foreign document the element is still requested, with an empty value, and the
        // CNPJ or CPF is not written.
        wStr(QStringLiteral("E03a"), QStringLiteral("idEstrangeiro"), 0, 20, 1, d.idEstrangeiro,
             QStringLiteral("Documento de Identificação do Estrangeiro"));
    } else {
        Gerador.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), d.CNPJCPF, nfe55, true);
    }
    // An existing document keeps the recipient's name it was loaded with, even in the homologation
    // environment. Replacing it would alter the content of a document that has already been
    // issued.
    const bool homologacao = NFe.Ide.tpAmb == TfscTipoAmbiente::taHomologacao && !documentoExistente();
    wStr(QStringLiteral("E04"), QStringLiteral("xNome"), 2, 60, nfe55 ? 1 : 0,
         homologacao ? kHomologacaoDest : d.xNome, QStringLiteral("Razão social ou Nome"));
    // For other models the street tells whether an address was given; without one the whole
    // enderDest group is dropped.
    if (nfe55 || !d.EnderDest.xLgr.isEmpty())
        GerarGrupoEnderDest();
    Gerador.gtNivel(QStringLiteral("E01"));
    // The indicator does not exist before 3.10. It is set to inContribuinte there so that the test
    // below lets the IE through and a leftover inIsento cannot suppress it.
    if (FVersao >= 3.10)
        wStr(QStringLiteral("E16a"), QStringLiteral("indIEDest"), 1, 1, 1, IndIEDestToStr(d.indIEDest),
             QStringLiteral("Indicador da IE do Destinatário"));
    else
        d.indIEDest = TfscindIEDest::inContribuinte;
    // With inIsento no IE element is written at all, whatever d.IE holds. Otherwise the cases run
    // from empty to ISENTO to a number, and the order matters because the last one reduces the
    // value to digits.
    if (d.indIEDest != TfscindIEDest::inIsento) {
        const QString descIE = QStringLiteral("Inscrição Estadual");
        if (d.IE.isEmpty()) {
            // An empty IE still needs its element below 3.00. From 3.00 on the element is simply
            // left out.
            if (FVersao < 3.00)
                wStr(QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, QString(), descIE);
        } else if (d.IE == kIsento) {
            wStr(QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, kIsento, descIE);
        } else if (!(NFe.Ide.modelo == 65 && d.IE.trimmed().isEmpty())) {
            // Reached by an IE that is neither empty nor ISENTO. An IE made only of blanks gets
            // this far too, and for model 65 the condition above drops it.
            wStr(QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, SomenteDigitos(d.IE), descIE);
        }
    }
    wStr(QStringLiteral("E18"), QStringLiteral("ISUF"), 8, 9, 0, d.ISUF,
         QStringLiteral("Inscrição na SUFRAMA"));
    wStr(QStringLiteral("E18a"), QStringLiteral("IM"), 1, 15, 0, d.IM, QStringLiteral("Inscrição Municipal"));
    wStr(QStringLiteral("E19"), QStringLiteral("email"), 1, 60, 0, d.email,
         QStringLiteral("Endereço de E-mail"));
    Gerador.wGrupo(QStringLiteral("/dest"));
}

void TNFeW::GerarGrupoEnderDest()
{
    const TEndereco &a = NFe.Dest.EnderDest;
    // Unlike the issuer's, this address hands its real country to AjustarLocalidade, so the
    // locality written for a recipient abroad may differ from the stored one. The elements and the
    // checks below use loc for that reason.
    const TLocalidade loc = AjustarLocalidade(a.cPais, a.UF, a.xMun, a.cMun);
    Gerador.wGrupo(QStringLiteral("enderDest"), QStringLiteral("E05"));
    wStr(QStringLiteral("E06"), QStringLiteral("xLgr"), 2, 60, 1, a.xLgr, QStringLiteral("Logradouro"));
    wStr(QStringLiteral("E07"), QStringLiteral("nro"), 1, 60, 1, a.nro,
         QStringLiteral("Número do Logradouro"));
    wStr(QStringLiteral("E08"), QStringLiteral("xCpl"), 1, 60, 0, a.xCpl, QStringLiteral("Complemento"));
    wStr(QStringLiteral("E09"), QStringLiteral("xBairro"), 1, 60, 1, a.xBairro, QStringLiteral("Bairro"));
    wInt(QStringLiteral("E10"), QStringLiteral("cMun"), 1, 7, 1, loc.cMun,
         QStringLiteral("Código IBGE do município"));
    validaMunicipio(QStringLiteral("E10"), QStringLiteral("cMun"), loc.cMun,
                    QStringLiteral("Código IBGE do município"));
    wStr(QStringLiteral("E11"), QStringLiteral("xMun"), 2, 60, 1, loc.xMun,
         QStringLiteral("Nome do município"));
    wStr(QStringLiteral("E12"), QStringLiteral("UF"), 2, 2, 1, loc.UF, QStringLiteral("Sigla da UF"));
    validaUF(QStringLiteral("E12"), loc.UF, QStringLiteral("Sigla da UF"));
    wInt(QStringLiteral("E13"), QStringLiteral("CEP"), 8, 8, 0, a.CEP, QStringLiteral("CEP"));
    // Written as stored, so a cPais of 0 is passed as an optional value, and validaPais stays
    // silent about it.
    wInt(QStringLiteral("E14"), QStringLiteral("cPais"), 2, 4, 0, a.cPais, QStringLiteral("Código do País"));
    validaPais(QStringLiteral("E14"), a.cPais);
    wStr(QStringLiteral("E15"), QStringLiteral("xPais"), 2, 60, 0, a.xPais, QStringLiteral("Nome do País"));
    wStr(QStringLiteral("E16"), QStringLiteral("fone"), 6, 14, 0, SomenteDigitos(a.fone),
         QStringLiteral("Telefone"));
    Gerador.wGrupo(QStringLiteral("/enderDest"));
}

// --- retirada, entrega, autXML ----------------------------------------------------------------------

void TNFeW::GerarGrupoRetirada()
{
    // The street decides whether there is a pick-up place; one made only of blanks counts as
    // absent and the group is skipped.
    const TLocal &l = NFe.Retirada;
    if (l.xLgr.trimmed().isEmpty())
        return;
    // The locality is adjusted with the issuer's country, not with l.cPais, although l.cPais is
    // what GerarGrupoLocal writes as the country of the place.
    GerarGrupoLocal(l, QStringLiteral("retirada"), QStringLiteral("F"),
                    AjustarLocalidade(NFe.Emit.EnderEmit.cPais, l.UF, l.xMun, l.cMun));
}

void TNFeW::GerarGrupoEntrega()
{
    const TLocal &l = NFe.Entrega;
    if (l.xLgr.trimmed().isEmpty())
        return;
    // The delivery locality is passed unadjusted. The braces fill TLocalidade by position, so the
    // order UF, xMun, cMun must follow its declaration.
    GerarGrupoLocal(l, QStringLiteral("entrega"), QStringLiteral("G"), {l.UF, l.xMun, l.cMun});
}

// The pick-up and the delivery place share their fields; `p` is the letter of their identifiers.
void TNFeW::GerarGrupoLocal(const TLocal &l, const QString &grupo, const QString &p, const TLocalidade &loc)
{
    // Joins the group letter and a suffix: with p as "F", id("02a") gives F02a, and with "G" it
    // gives G02a. It holds p by reference, which is fine as it is used only within this call.
    auto id = [&p](const char *sufixo) { return p + QLatin1String(sufixo); };
    Gerador.wGrupo(grupo, id("01"));
    Gerador.wCampoCNPJCPF(id("02"), id("02a"), l.CNPJCPF, true, false);
    wStr(id("02b"), QStringLiteral("xNome"), 2, 60, 0, l.xNome, QStringLiteral("Razão social ou Nome"));
    wStr(id("03"), QStringLiteral("xLgr"), 2, 60, 1, l.xLgr, QStringLiteral("Logradouro"));
    wStr(id("04"), QStringLiteral("nro"), 1, 60, 1, l.nro, QStringLiteral("Número do Logradouro"));
    wStr(id("05"), QStringLiteral("xCpl"), 1, 60, 0, l.xCpl, QStringLiteral("Complemento"));
    wStr(id("06"), QStringLiteral("xBairro"), 1, 60, 1, l.xBairro, QStringLiteral("Bairro"));
    // UF, town name and town code are taken from loc, where the caller has already settled them;
    // the other address fields come straight from l.
    wInt(id("07"), QStringLiteral("cMun"), 1, 7, 1, loc.cMun, QStringLiteral("Código IBGE do município"));
    validaMunicipio(id("07"), QStringLiteral("cMun"), loc.cMun, QStringLiteral("Código IBGE do município"));
    wStr(id("08"), QStringLiteral("xMun"), 2, 60, 1, loc.xMun, QStringLiteral("Nome do município"));
    wStr(id("09"), QStringLiteral("UF"), 2, 2, 1, loc.UF, QStringLiteral("Sigla da UF"));
    validaUF(id("09"), loc.UF, QStringLiteral("Sigla da UF"));
    wInt(id("10"), QStringLiteral("CEP"), 8, 8, 0, l.CEP, QStringLiteral("CEP"));
    wInt(id("11"), QStringLiteral("cPais"), 2, 4, 0, l.cPais, QStringLiteral("Código do País"));
    validaPais(id("11"), l.cPais);
    wStr(id("12"), QStringLiteral("xPais"), 2, 60, 0, l.xPais, QStringLiteral("Nome do País"));
    wStr(id("13"), QStringLiteral("fone"), 6, 14, 0, SomenteDigitos(l.fone), QStringLiteral("Telefone"));
    wStr(id("14"), QStringLiteral("email"), 1, 60, 0, l.email, QStringLiteral("Endereço de E-mail"));
    // ISENTO is passed as required and unchanged. A number is passed as optional with at least 2
    // digits, so a place without an IE is not forced to have the element.
    if (l.IE == kIsento)
        wStr(id("15"), QStringLiteral("IE"), 0, 14, 1, kIsento, QStringLiteral("Inscrição Estadual"));
    else
        wStr(id("15"), QStringLiteral("IE"), 2, 14, 0, SomenteDigitos(l.IE),
             QStringLiteral("Inscrição Estadual"));
    // The group name is a parameter here, so the end is written from the same variable that opened
    // it and the two cannot drift apart.
    Gerador.wFimGrupo(grupo);
}

void TNFeW::GerarGrupoAutXML()
{
    // One group per authorised CNPJ or CPF; an empty list writes nothing.
    for (const TautXMLCollectionItem &a : NFe.autXML) {
        Gerador.wGrupo(QStringLiteral("autXML"), QStringLiteral("G50"));
        Gerador.wCampoCNPJCPF(QStringLiteral("G51"), QStringLiteral("G52"), a.CNPJCPF, true, true);
        Gerador.wGrupo(QStringLiteral("/autXML"));
    }
    // Checked after the loop, so entries beyond 10 are reported, not cut off.
    alertaMaximo(NFe.autXML.Count(), 10, QStringLiteral("G50"), QStringLiteral("autXML"), QString());
}

} // namespace tavil::fiscal
