// Identification (ide with the takers, the CT-e OS route and contingency data) and complement (compl).
#include "fiscal/cte/xml/cte_writer.h"

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/enums/identification_codes.h"

namespace tavil::fiscal::cte {

using T = TfscTipoCampo;

namespace {
const QString kDescMunicipio = QStringLiteral("Código do Município onde o CT-e está sendo emitido");
const QString kDescNomeMun = QStringLiteral("Nome do município");
const QString kDescUF = QStringLiteral("Sigla da UF");
} // namespace

void TCTeW::GerarIde()
{
    TIde &ide = CTe.ide;
    Gerador.wGrupo(QStringLiteral("ide"), QStringLiteral("#004"));
    wInt(QStringLiteral("#005"), QStringLiteral("cUF"), 2, 2, 1, ide.cUF,
         QStringLiteral("Código IBGE da UF"));
    if (!CodigoUFValido(ide.cUF))
        alerta(QStringLiteral("#005"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
               kAlertaConteudoInvalido);
    wStr(QStringLiteral("#006"), QStringLiteral("cCT"), 8, 8, 1,
         QStringLiteral("%1").arg(ExtraiCodigoNumericoChave(FChave), 8, 10, QLatin1Char('0')),
         QStringLiteral("Código do Documento Fiscal"));
    wInt(QStringLiteral("#007"), QStringLiteral("CFOP"), 4, 4, 1, ide.CFOP, QStringLiteral("CFOP"));
    wStr(QStringLiteral("#008"), QStringLiteral("natOp"), 1, 60, 1, ide.natOp,
         QStringLiteral("Descrição da Natureza da Operação"));
    if (v2())
        wStr(QStringLiteral("#009"), QStringLiteral("forPag"), 1, 1, 1, FormaPagamentoCTeToStr(ide.forPag),
             QStringLiteral("Indicador da forma de pagamento"));
    wInt(QStringLiteral("#010"), QStringLiteral("mod"), 2, 2, 1, ide.modelo,
         QStringLiteral("Modelo do Documento Fiscal"));
    wInt(QStringLiteral("#011"), QStringLiteral("serie"), 1, 3, 1, ide.serie,
         QStringLiteral("Série do Documento Fiscal"));
    wInt(QStringLiteral("#012"), QStringLiteral("nCT"), 1, 9, 1, ide.nCT,
         QStringLiteral("Numero do Documento Fiscal"));
    wDatHorFuso(QStringLiteral("#013"), QStringLiteral("dhEmi"), ide.dhEmi,
                QStringLiteral("Data de emissão"));
    wStr(QStringLiteral("#014"), QStringLiteral("tpImp"), 1, 1, 1, TipoImpressaoToStr(ide.tpImp),
         QStringLiteral("Formato de Impressão do Documento Auxiliar"));
    wStr(QStringLiteral("#015"), QStringLiteral("tpEmis"), 1, 1, 1, TipoEmissaoToStr(ide.tpEmis),
         QStringLiteral("Tipo de Emissão"));
    wInt(QStringLiteral("#016"), QStringLiteral("cDV"), 1, 1, 1, ide.cDV,
         QStringLiteral("Digito Verificador"));
    wStr(QStringLiteral("#017"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(ide.tpAmb),
         QStringLiteral("Identificação do Ambiente"));
    wStr(QStringLiteral("#018"), QStringLiteral("tpCTe"), 1, 1, 1, TipoCTeToStr(ide.tpCTe),
         QStringLiteral("Tipo do Conhecimento"));
    if (!ehGTVe())
        wStr(QStringLiteral("#019"), QStringLiteral("procEmi"), 1, 1, 1, ProcessoEmissaoToStr(ide.procEmi),
             QStringLiteral("Processo de emissão do DF-e"));
    wStr(QStringLiteral("#020"), QStringLiteral("verProc"), 1, 20, 1, ide.verProc,
         QStringLiteral("Versão do processo de emissão"));
    if (ehCTe() && !v2() && ide.indGlobalizado == TIndicador::tiSim)
        wStr(QStringLiteral("#020"), QStringLiteral("indGlobalizado"), 1, 1, 0,
             IndicadorToStr(ide.indGlobalizado), QStringLiteral("Indicador de CT-e Globalizado"));
    if (v2()) {
        const QString ref = SomenteDigitosCTe(ide.refCTe);
        wStr(QStringLiteral("#021"), QStringLiteral("refCTE"), 44, 44, 0, ref,
             QStringLiteral("Chave de acesso do CT-e referenciado"));
        validaChave(ref, QStringLiteral("#021"), QStringLiteral("refCTE"),
                    QStringLiteral("Chave de acesso do CT-e referenciado"));
    }
    wInt(QStringLiteral("#022"), QStringLiteral("cMunEnv"), 7, 7, 1, ide.cMunEnv, kDescMunicipio);
    if (!CodigoMunicipioValido(ide.cMunEnv))
        alerta(QStringLiteral("#022"), QStringLiteral("cMunEnv"), kDescMunicipio, kAlertaConteudoInvalido);
    wStr(QStringLiteral("#023"), QStringLiteral("xMunEnv"), 2, 60, 1, ide.xMunEnv, kDescNomeMun);
    wStr(QStringLiteral("#024"), QStringLiteral("UFEnv"), 2, 2, 1, ide.UFEnv, kDescUF);
    if (!UFValida(ide.UFEnv))
        alerta(QStringLiteral("#024"), QStringLiteral("UFEnv"), kDescUF, kAlertaConteudoInvalido);
    wStr(QStringLiteral("#025"), QStringLiteral("modal"), 2, 2, 1, ModalToStr(ide.modal),
         QStringLiteral("Tipo de Modal"));
    wStr(QStringLiteral("#026"), QStringLiteral("tpServ"), 1, 1, 1, TipoServicoToStr(ide.tpServ),
         QStringLiteral("Tipo do Serviço"));
    const QString descIE = QStringLiteral("Indicador de I.E. do tomador");
    if (ehOS() && !v2())
        wStr(QStringLiteral("#035"), QStringLiteral("indIEToma"), 1, 1, 1, IndIEDestToStr(ide.indIEToma),
             descIE);
    if (!ehGTVe()) {
        const int occ = ehCTe() ? 1 : 0;
        wInt(QStringLiteral("#027"), QStringLiteral("cMunIni"), 7, 7, occ, ide.cMunIni, kDescMunicipio);
        wStr(QStringLiteral("#028"), QStringLiteral("xMunIni"), 2, 60, occ, ide.xMunIni, kDescNomeMun);
        wStr(QStringLiteral("#029"), QStringLiteral("UFIni"), 2, 2, occ, ide.UFIni, kDescUF);
        wInt(QStringLiteral("#030"), QStringLiteral("cMunFim"), 7, 7, occ, ide.cMunFim, kDescMunicipio);
        wStr(QStringLiteral("#031"), QStringLiteral("xMunFim"), 2, 60, occ, ide.xMunFim, kDescNomeMun);
        wStr(QStringLiteral("#032"), QStringLiteral("UFFim"), 2, 2, occ, ide.UFFim, kDescUF);
        if (ehCTe()) {
            if (!CodigoMunicipioValido(ide.cMunIni))
                alerta(QStringLiteral("#027"), QStringLiteral("cMunIni"), kDescMunicipio,
                       kAlertaConteudoInvalido);
            if (!UFValida(ide.UFIni))
                alerta(QStringLiteral("#029"), QStringLiteral("UFIni"), kDescUF, kAlertaConteudoInvalido);
            if (!CodigoMunicipioValido(ide.cMunFim))
                alerta(QStringLiteral("#030"), QStringLiteral("cMunFim"), kDescMunicipio,
                       kAlertaConteudoInvalido);
            if (!UFValida(ide.UFFim))
                alerta(QStringLiteral("#032"), QStringLiteral("UFFim"), kDescUF, kAlertaConteudoInvalido);
        }
    }
    if (ehCTe()) {
        wStr(QStringLiteral("#033"), QStringLiteral("retira"), 1, 1, 1, RetiraToStr(ide.retira),
             QStringLiteral("Recebedor retira na Filial?"));
        wStr(QStringLiteral("#034"), QStringLiteral("xDetRetira"), 1, 160, 0, ide.xDetRetira,
             QStringLiteral("Detalhes da Retirada"));
    }
    if (!ehOS() && !v2())
        wStr(QStringLiteral("#035"), QStringLiteral("indIEToma"), 1, 1, 1, IndIEDestToStr(ide.indIEToma),
             descIE);
    if (ehGTVe()) {
        wDatHorFuso(QStringLiteral("#013"), QStringLiteral("dhSaidaOrig"), ide.dhSaidaOrig,
                    QStringLiteral("Data de emissão"));
        wDatHorFuso(QStringLiteral("#013"), QStringLiteral("dhChegadaDest"), ide.dhChegadaDest,
                    QStringLiteral("Data de emissão"));
    }
    if (!ehOS()) {
        // One taker group only: a third-party taker (an IE or a name) is toma4 alone, with the
        // missing-name alert when the name is blank; no layout accepts toma3 and toma4 together.
        if (ide.toma4.IE.trimmed().isEmpty() && ide.toma4.xNome.trimmed().isEmpty())
            GerarToma3();
        else
            GerarToma4();
    } else {
        GerarInfPercurso();
    }
    if (ide.tpEmis == TfscTipoEmissao::teFSDA) {
        wDatHorFuso(QStringLiteral("#057"), QStringLiteral("dhCont"), ide.dhCont,
                    QStringLiteral("Data e Hora da entrada em contingência"));
        wStr(QStringLiteral("#058"), QStringLiteral("xJust"), 15, 256, 1, ide.xJust,
             QStringLiteral("Justificativa da entrada em contingência"));
    }
    Gerador.wGrupo(QStringLiteral("/ide"));
}

void TCTeW::GerarToma3()
{
    const QString grupo = v2()       ? QStringLiteral("toma03")
                          : ehGTVe() ? QStringLiteral("toma")
                                     : QStringLiteral("toma3");
    Gerador.wGrupo(grupo, QStringLiteral("#035"));
    wStr(QStringLiteral("#036"), QStringLiteral("toma"), 1, 1, 1, TomadorToStr(CTe.ide.toma03.Toma),
         QStringLiteral("Tomador do Serviço"));
    Gerador.wGrupo(QLatin1Char('/') + grupo);
}

void TCTeW::GerarToma4()
{
    TToma4 &t = CTe.ide.toma4;
    const QString grupo = ehGTVe() ? QStringLiteral("tomaTerceiro") : QStringLiteral("toma4");
    Gerador.wGrupo(grupo, QStringLiteral("#037"));
    wStr(QStringLiteral("#038"), QStringLiteral("toma"), 1, 1, 1, TomadorToStr(t.toma),
         QStringLiteral("Tomador do Serviço"));
    wDocumentoParte(QStringLiteral("#039"), QStringLiteral("#040"), t.CNPJCPF, t.enderToma.cPais);
    wIEParte(QStringLiteral("#041"), t.IE, t.enderToma.UF);
    wStr(QStringLiteral("#042"), QStringLiteral("xNome"), 2, 60, 1, t.xNome,
         QStringLiteral("Razão social ou Nome"));
    wStr(QStringLiteral("#043"), QStringLiteral("xFant"), 2, 60, 0, t.xFant, QStringLiteral("Nome fantasia"));
    wStr(QStringLiteral("#044"), QStringLiteral("fone"), 7, 12, 0, SomenteDigitosCTe(t.fone),
         QStringLiteral("Telefone"));
    wEndereco(QStringLiteral("enderToma"), 45, t.enderToma);
    wStr(QStringLiteral("#056"), QStringLiteral("email"), 1, 60, 0, t.email,
         QStringLiteral("Endereço de E-mail"));
    Gerador.wGrupo(QLatin1Char('/') + grupo);
}

void TCTeW::GerarInfPercurso()
{
    const auto &lista = CTe.ide.infPercurso;
    for (int i = 0; i < lista.Count(); ++i) {
        Gerador.wGrupo(QStringLiteral("infPercurso"), QStringLiteral("#023"));
        wStr(QStringLiteral("#024"), QStringLiteral("UFPer"), 2, 2, 1, lista.Items(i).UFPer,
             QStringLiteral("Sigla da UF do percurso do veículo"));
        Gerador.wGrupo(QStringLiteral("/infPercurso"));
    }
    alertaMaximo(lista.Count(), 25, QStringLiteral("#023"), QStringLiteral("infPercurso"));
}

void TCTeW::GerarCompl()
{
    const TCompl &c = CTe.Compl;
    const bool fluxoVazio = c.fluxo.xOrig.trimmed().isEmpty() && c.fluxo.xDest.trimmed().isEmpty() &&
                            c.fluxo.xRota.trimmed().isEmpty() && c.fluxo.pass.Count() == 0;
    const bool entregaInformada = c.Entrega.TipoData != TpcteTipoDataPeriodo::tdNaoInformado &&
                                  c.Entrega.TipoHora != TpcteTipoHorarioIntervalo::thNaoInformado;
    bool vazio = c.xCaracAd.trimmed().isEmpty() && c.xCaracSer.trimmed().isEmpty() &&
                 c.xEmi.trimmed().isEmpty() && c.xObs.trimmed().isEmpty() && c.ObsCont.Count() == 0 &&
                 c.ObsFisco.Count() == 0;
    if (!ehGTVe())
        vazio = vazio && fluxoVazio;
    if (ehCTe())
        vazio =
            vazio && !entregaInformada && c.origCalc.trimmed().isEmpty() && c.destCalc.trimmed().isEmpty();
    if (vazio)
        return;
    Gerador.wGrupo(QStringLiteral("compl"), QStringLiteral("#059"));
    wStr(QStringLiteral("#060"), QStringLiteral("xCaracAd"), 1, 15, 0, c.xCaracAd,
         QStringLiteral("Caracteristica adicional do transporte"));
    wStr(QStringLiteral("#061"), QStringLiteral("xCaracSer"), 1, 30, 0, c.xCaracSer,
         QStringLiteral("Caracteristica adicional do serviço"));
    wStr(QStringLiteral("#062"), QStringLiteral("xEmi"), 1, 20, 0, c.xEmi,
         QStringLiteral("Funcionário emissor do CTe"));
    if (!ehGTVe() && !fluxoVazio)
        GerarFluxo();
    if (ehCTe()) {
        if (entregaInformada)
            GerarEntrega();
        wStr(QStringLiteral("#088"), QStringLiteral("origCalc"), 2, 40, 0, c.origCalc,
             QStringLiteral("Município origem para efeito de cálculo do frete"));
        wStr(QStringLiteral("#089"), QStringLiteral("destCalc"), 2, 40, 0, c.destCalc,
             QStringLiteral("Município destino para efeito de cálculo do frete"));
    }
    wStr(QStringLiteral("#090"), QStringLiteral("xObs"), 1, 2000, 0, c.xObs, QStringLiteral("Observação"));
    GerarObs(c.ObsCont, QStringLiteral("ObsCont"), 160, QStringLiteral("#092"), QStringLiteral("#091"),
             QStringLiteral("#093"), QStringLiteral("Observações de interesse do Contribuite"));
    GerarObs(c.ObsFisco, QStringLiteral("ObsFisco"), 60, QStringLiteral("#095"), QStringLiteral("#094"),
             QStringLiteral("#096"), QStringLiteral("Observações de interesse do Fisco"));
    Gerador.wGrupo(QStringLiteral("/compl"));
}

void TCTeW::GerarFluxo()
{
    const TFluxo &f = CTe.Compl.fluxo;
    Gerador.wGrupo(QStringLiteral("fluxo"), QStringLiteral("#063"));
    wStr(QStringLiteral("#064"), QStringLiteral("xOrig"), 1, 60, 0, f.xOrig,
         QStringLiteral("Sigla ou código interno de Origem"));
    for (int i = 0; i < f.pass.Count(); ++i) {
        Gerador.wGrupo(QStringLiteral("pass"), QStringLiteral("#065"));
        wStr(QStringLiteral("#066"), QStringLiteral("xPass"), 1, 15, 1, f.pass.Items(i).xPass,
             QStringLiteral("Sigla ou código interno da Passagem"));
        Gerador.wGrupo(QStringLiteral("/pass"));
    }
    alertaMaximo(f.pass.Count(), 990, QStringLiteral("#065"), QStringLiteral("pass"),
                 QStringLiteral("Passagens"));
    wStr(QStringLiteral("#067"), QStringLiteral("xDest"), 1, 60, 0, f.xDest,
         QStringLiteral("Sigla ou código interno do Destino"));
    wStr(QStringLiteral("#068"), QStringLiteral("xRota"), 1, 10, 0, f.xRota,
         QStringLiteral("Código da Rota de Entrega"));
    Gerador.wGrupo(QStringLiteral("/fluxo"));
}

void TCTeW::GerarEntrega()
{
    const TEntrega &e = CTe.Compl.Entrega;
    const QString descPer = QStringLiteral("Tipo de data/período programado para entrega");
    const QString descHor = QStringLiteral("Tipo de hora para entrega");
    Gerador.wGrupo(QStringLiteral("Entrega"), QStringLiteral("#069"));
    switch (e.TipoData) {
    case TpcteTipoDataPeriodo::tdSemData:
        Gerador.wGrupo(QStringLiteral("semData"), QStringLiteral("#070"));
        wStr(QStringLiteral("#071"), QStringLiteral("tpPer"), 1, 1, 1, TipoDataPeriodoToStr(e.semData.tpPer),
             descPer);
        Gerador.wGrupo(QStringLiteral("/semData"));
        break;
    case TpcteTipoDataPeriodo::tdNaData:
    case TpcteTipoDataPeriodo::tdAteData:
    case TpcteTipoDataPeriodo::tdApartirData:
        Gerador.wGrupo(QStringLiteral("comData"), QStringLiteral("#072"));
        wStr(QStringLiteral("#073"), QStringLiteral("tpPer"), 1, 1, 1, TipoDataPeriodoToStr(e.comData.tpPer),
             descPer);
        wDat(QStringLiteral("#074"), QStringLiteral("dProg"), 1, e.comData.dProg,
             QStringLiteral("Data programada"));
        Gerador.wGrupo(QStringLiteral("/comData"));
        break;
    case TpcteTipoDataPeriodo::tdNoPeriodo:
        Gerador.wGrupo(QStringLiteral("noPeriodo"), QStringLiteral("#075"));
        wStr(QStringLiteral("#076"), QStringLiteral("tpPer"), 1, 1, 1,
             TipoDataPeriodoToStr(e.noPeriodo.tpPer), descPer);
        wDat(QStringLiteral("#077"), QStringLiteral("dIni"), 1, e.noPeriodo.dIni,
             QStringLiteral("Data inicial"));
        wDat(QStringLiteral("#078"), QStringLiteral("dFim"), 1, e.noPeriodo.dFim,
             QStringLiteral("Data final"));
        Gerador.wGrupo(QStringLiteral("/noPeriodo"));
        break;
    default:
        break;
    }
    switch (e.TipoHora) {
    case TpcteTipoHorarioIntervalo::thSemHorario:
        Gerador.wGrupo(QStringLiteral("semHora"), QStringLiteral("#079"));
        wStr(QStringLiteral("#080"), QStringLiteral("tpHor"), 1, 1, 1,
             TipoHorarioIntervaloToStr(e.semHora.tpHor), descHor);
        Gerador.wGrupo(QStringLiteral("/semHora"));
        break;
    case TpcteTipoHorarioIntervalo::thNoHorario:
    case TpcteTipoHorarioIntervalo::thAteHorario:
    case TpcteTipoHorarioIntervalo::thApartirHorario:
        Gerador.wGrupo(QStringLiteral("comHora"), QStringLiteral("#081"));
        wStr(QStringLiteral("#082"), QStringLiteral("tpHor"), 1, 1, 1,
             TipoHorarioIntervaloToStr(e.comHora.tpHor), descHor);
        wHora(QStringLiteral("#083"), QStringLiteral("hProg"), e.comHora.hProg,
              QStringLiteral("Hora programada"));
        Gerador.wGrupo(QStringLiteral("/comHora"));
        break;
    case TpcteTipoHorarioIntervalo::thNoIntervalo:
        Gerador.wGrupo(QStringLiteral("noInter"), QStringLiteral("#084"));
        wStr(QStringLiteral("#085"), QStringLiteral("tpHor"), 1, 1, 1,
             TipoHorarioIntervaloToStr(e.noInter.tpHor), descHor);
        wHora(QStringLiteral("#086"), QStringLiteral("hIni"), e.noInter.hIni, QStringLiteral("Hora inicial"));
        wHora(QStringLiteral("#087"), QStringLiteral("hFim"), e.noInter.hFim, QStringLiteral("Hora final"));
        Gerador.wGrupo(QStringLiteral("/noInter"));
        break;
    default:
        break;
    }
    Gerador.wGrupo(QStringLiteral("/Entrega"));
}

void TCTeW::GerarObs(const TObsContCollection &lista, const QString &grupo, int maxTexto,
                     const QString &idGrupo, const QString &idLista, const QString &idTexto,
                     const QString &desc)
{
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &o = lista.Items(i);
        Gerador.wGrupo(grupo + QStringLiteral(" xCampo=\"") + EscapaXML(o.xCampo) + QLatin1Char('"'),
                       idGrupo);
        wStr(idTexto, QStringLiteral("xTexto"), 1, maxTexto, 1, o.xTexto, desc);
        Gerador.wGrupo(QLatin1Char('/') + grupo);
    }
    alertaMaximo(lista.Count(), 10, idLista, grupo, desc);
}

} // namespace tavil::fiscal::cte
