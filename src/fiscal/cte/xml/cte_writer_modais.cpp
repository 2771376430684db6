// The air, waterway, rail, pipeline and multimodal groups of infModal, and the hazardous goods in
// their 2.00 and 3.00/4.00 places.
#include "fiscal/cte/xml/cte_writer.h"

#include "fiscal/dfe/field_validators.h"
#include "fiscal/enums/cte_codes.h"

namespace tavil::fiscal::cte {

using T = TfscTipoCampo;

namespace {
const QString kDescUF = QStringLiteral("Sigla da UF");
} // namespace

void TCTeW::GerarAereo()
{
    const TAereo &a = CTe.infCTeNorm.aereo;
    Gerador.wGrupo(QStringLiteral("aereo"), QStringLiteral("#01"));
    wInt(QStringLiteral("#02"), QStringLiteral("nMinu"), 9, 9, 0, a.nMinu,
         QStringLiteral("Número da Minuta"));
    wStr(QStringLiteral("#03"), QStringLiteral("nOCA"), 11, 11, 0, a.nOCA,
         QStringLiteral("Número Operacional do Conhecimento Aéreo"));
    wDat(QStringLiteral("#04"), QStringLiteral("dPrevAereo"), 0, a.dPrevAereo,
         QStringLiteral("Data prevista de entrega"));
    if (v2()) {
        wStr(QStringLiteral("#05"), QStringLiteral("xLAgEmi"), 1, 20, 0, a.xLAgEmi,
             QStringLiteral("Identificação do Emissor"));
        wStr(QStringLiteral("#06"), QStringLiteral("IdT"), 1, 14, 0, a.IdT,
             QStringLiteral("Identificação Interna do Tomador"));
    }
    const TNatCarga &n = a.natCarga;
    auto natCarga = [&]() {
        Gerador.wGrupo(QStringLiteral("natCarga"), QStringLiteral("#11"));
        wStr(QStringLiteral("#12"), QStringLiteral("xDime"), 5, 14, 0, n.xDime, QStringLiteral("Dimensão"));
        for (int i = 0; i < n.cinfManu.Count(); ++i) {
            const TpInfManu m = n.cinfManu.Items(i).nInfManu;
            if (v2())
                wInt(QStringLiteral("#13"), QStringLiteral("cInfManu"), 1, 2, 0, TpInfManuV2ToStr(m).toInt(),
                     QStringLiteral("Informações de Manuseio"));
            else
                wInt(QStringLiteral("#13"), QStringLiteral("cInfManu"), 2, 2, 0, TpInfManuToStr(m).toInt(),
                     QStringLiteral("Informações de Manuseio"));
        }
        if (v2())
            wStr(QStringLiteral("#14"), QStringLiteral("cIMP"), 3, 3, 1, n.cIMP,
                 QStringLiteral("Carga Especial"));
        Gerador.wGrupo(QStringLiteral("/natCarga"));
    };
    auto tarifa = [&]() {
        Gerador.wGrupo(QStringLiteral("tarifa"), QStringLiteral("#07"));
        wStr(QStringLiteral("#08"), QStringLiteral("CL"), 1, 2, 1, a.tarifa.CL, QStringLiteral("Classe"));
        wStr(QStringLiteral("#09"), QStringLiteral("cTar"), 1, 4, 0, a.tarifa.cTar,
             QStringLiteral("Código da Tarifa"));
        wDec(T::tcDe2, QStringLiteral("#10"), QStringLiteral("vTar"), 1, 15, 1, a.tarifa.vTar,
             QStringLiteral("Valor da Tarifa"));
        Gerador.wGrupo(QStringLiteral("/tarifa"));
    };
    const bool temNat = !n.xDime.trimmed().isEmpty() || n.cinfManu.Count() > 0;
    if (v2()) {
        tarifa();
        if (temNat || !n.cIMP.trimmed().isEmpty())
            natCarga();
    } else {
        if (temNat)
            natCarga();
        tarifa();
        GerarPeri();
    }
    Gerador.wGrupo(QStringLiteral("/aereo"));
}

void TCTeW::GerarPeri()
{
    const auto &lista = CTe.infCTeNorm.peri;
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &p = lista.Items(i);
        if (v2()) {
            Gerador.wGrupo(QStringLiteral("peri"), QStringLiteral("#369"));
            wStr(QStringLiteral("#370"), QStringLiteral("nONU"), 1, 4, 1, p.nONU,
                 QStringLiteral("Número ONU/UN"));
            wStr(QStringLiteral("#371"), QStringLiteral("xNomeAE"), 1, 150, 1, p.xNomeAE,
                 QStringLiteral("Nome apropriado para embarque do produto"));
            wStr(QStringLiteral("#372"), QStringLiteral("xClaRisco"), 1, 40, 1, p.xClaRisco,
                 QStringLiteral("Classe e Risco secundário"));
            wStr(QStringLiteral("#373"), QStringLiteral("grEmb"), 1, 6, 0, p.grEmb,
                 QStringLiteral("Grupo de Embalagem"));
            wStr(QStringLiteral("#374"), QStringLiteral("qTotProd"), 1, 20, 1, p.qTotProd,
                 QStringLiteral("Quantidade total por produto"));
            wStr(QStringLiteral("#375"), QStringLiteral("qVolTipo"), 1, 60, 0, p.qVolTipo,
                 QStringLiteral("Quantidade e tipo de volumes"));
            wStr(QStringLiteral("#376"), QStringLiteral("pontoFulgor"), 1, 6, 0, p.pontoFulgor,
                 QStringLiteral("Ponto de Fulgor"));
            Gerador.wGrupo(QStringLiteral("/peri"));
        } else {
            Gerador.wGrupo(QStringLiteral("peri"), QStringLiteral("#12"));
            wStr(QStringLiteral("#13"), QStringLiteral("nONU"), 1, 4, 1, p.nONU,
                 QStringLiteral("Número ONU/UN"));
            wStr(QStringLiteral("#14"), QStringLiteral("qTotEmb"), 1, 20, 1, p.qTotEmb,
                 QStringLiteral("Quantidade Total de Embalagens"));
            Gerador.wGrupo(QStringLiteral("infTotAP"), QStringLiteral("#15"));
            wStr(QStringLiteral("#16"), QStringLiteral("qTotProd"), 1, 20, 1, p.qTotProd,
                 QStringLiteral("Quantidade total por produto"));
            wStr(QStringLiteral("#17"), QStringLiteral("uniAP"), 1, 1, 1, UniMedToStr(p.uniAP),
                 QStringLiteral("Unidade de Medida"));
            Gerador.wGrupo(QStringLiteral("/infTotAP"));
            Gerador.wGrupo(QStringLiteral("/peri"));
        }
    }
    alertaMaximo(lista.Count(), 990, QStringLiteral("#369"), QStringLiteral("peri"),
                 QStringLiteral("Produtos Perigosos"));
}

void TCTeW::GerarAquav()
{
    const TAquav &a = CTe.infCTeNorm.aquav;
    Gerador.wGrupo(QStringLiteral("aquav"), QStringLiteral("#01"));
    wDec(T::tcDe2, QStringLiteral("#02"), QStringLiteral("vPrest"), 1, 15, 1, a.vPrest,
         QStringLiteral("Valor da prestação BC do AFRMM"));
    wDec(T::tcDe2, QStringLiteral("#03"), QStringLiteral("vAFRMM"), 1, 15, 1, a.vAFRMM,
         QStringLiteral("Valor da AFRMM"));
    if (v2()) {
        wStr(QStringLiteral("#04"), QStringLiteral("nBooking"), 1, 10, 0, a.nBooking,
             QStringLiteral("Número do Booking"));
        wStr(QStringLiteral("#05"), QStringLiteral("nCtrl"), 1, 10, 0, a.nCtrl,
             QStringLiteral("Número de Controle"));
    }
    wStr(QStringLiteral("#06"), QStringLiteral("xNavio"), 1, 60, 1, a.xNavio,
         QStringLiteral("Identificação do Navio"));
    for (int i = 0; i < a.balsa.Count(); ++i) {
        Gerador.wGrupo(QStringLiteral("balsa"), QStringLiteral("#07"));
        wStr(QStringLiteral("#08"), QStringLiteral("xBalsa"), 1, 60, 1, a.balsa.Items(i).xBalsa,
             QStringLiteral("Identificador da Balsa"));
        Gerador.wGrupo(QStringLiteral("/balsa"));
    }
    alertaMaximo(a.balsa.Count(), 3, QStringLiteral("#07"), QStringLiteral("balsa"),
                 QStringLiteral("Identificador da Balsa"));
    wStr(QStringLiteral("#09"), QStringLiteral("nViag"), 1, 10, 0, a.nViag,
         QStringLiteral("Número da Viagem"));
    wStr(QStringLiteral("#10"), QStringLiteral("direc"), 1, 1, 1, DirecaoToStr(a.direc),
         QStringLiteral("Direção"));
    if (v2()) {
        wStr(QStringLiteral("#11"), QStringLiteral("prtEmb"), 1, 60, 0, a.prtEmb,
             QStringLiteral("Porto de Embarque"));
        wStr(QStringLiteral("#12"), QStringLiteral("prtTrans"), 1, 60, 0, a.prtTrans,
             QStringLiteral("Porto de Transbordo"));
        wStr(QStringLiteral("#13"), QStringLiteral("prtDest"), 1, 60, 0, a.prtDest,
             QStringLiteral("Porto de Destino"));
        wStr(QStringLiteral("#14"), QStringLiteral("tpNav"), 1, 1, 1, TipoNavegacaoToStr(a.tpNav),
             QStringLiteral("Tipo de Navegação"));
    }
    wStr(QStringLiteral("#15"), QStringLiteral("irin"), 1, 10, 1, a.irin,
         QStringLiteral("Irin do navio sempre deverá ser informado"));
    for (int i = 0; i < a.detCont.Count(); ++i) {
        const auto &c = a.detCont.Items(i);
        Gerador.wGrupo(QStringLiteral("detCont"), QStringLiteral("#16"));
        wStr(QStringLiteral("#17"), QStringLiteral("nCont"), 1, 20, 1, c.nCont,
             QStringLiteral("Identificação do Container"));
        for (int j = 0; j < c.Lacre.Count(); ++j) {
            Gerador.wGrupo(QStringLiteral("lacre"), QStringLiteral("#18"));
            wStr(QStringLiteral("#19"), QStringLiteral("nLacre"), 1, 20, 1, c.Lacre.Items(j).nLacre,
                 QStringLiteral("Número dos Lacres"));
            Gerador.wGrupo(QStringLiteral("/lacre"));
        }
        alertaMaximo(c.Lacre.Count(), 3, QStringLiteral("#18"), QStringLiteral("lacre"),
                     QStringLiteral("Número dos Lacres"));
        if (c.infDoc.infNF.Count() > 0 || c.infDoc.infNFe.Count() > 0) {
            Gerador.wGrupo(QStringLiteral("infDoc"), QStringLiteral("#20"));
            for (int j = 0; j < c.infDoc.infNF.Count(); ++j) {
                const auto &n = c.infDoc.infNF.Items(j);
                Gerador.wGrupo(QStringLiteral("infNF"), QStringLiteral("#21"));
                wStr(QStringLiteral("#22"), QStringLiteral("serie"), 1, 3, 1, n.serie,
                     QStringLiteral("Série do Documento Fiscal"));
                wEsp(QStringLiteral("#23"), QStringLiteral("nDoc"), 1, 20, 1, SomenteDigitosCTe(n.nDoc),
                     QStringLiteral("Número da Nota Fiscal"));
                wDbl(T::tcDe2, QStringLiteral("#24"), QStringLiteral("unidRat"), 1, 5, 0, n.unidRat,
                     QStringLiteral("Quantidade Rateada"));
                Gerador.wGrupo(QStringLiteral("/infNF"));
            }
            alertaMaximo(c.infDoc.infNF.Count(), 999, QStringLiteral("#21"), QStringLiteral("infNF"),
                         QStringLiteral("Informações da Nota Fiscal"));
            for (int j = 0; j < c.infDoc.infNFe.Count(); ++j) {
                const auto &n = c.infDoc.infNFe.Items(j);
                const QString desc = QStringLiteral("Chave de acesso das NF-e referenciadas");
                Gerador.wGrupo(QStringLiteral("infNFe"), QStringLiteral("#25"));
                wStr(QStringLiteral("#26"), QStringLiteral("chave"), 44, 44, 1, SomenteDigitosCTe(n.chave),
                     desc);
                validaChave(n.chave, QStringLiteral("#26"), QStringLiteral("chave"), desc);
                wDbl(T::tcDe2, QStringLiteral("#27"), QStringLiteral("unidRat"), 1, 5, 0, n.unidRat,
                     QStringLiteral("Quantidade Rateada"));
                Gerador.wGrupo(QStringLiteral("/infNFe"));
            }
            alertaMaximo(c.infDoc.infNFe.Count(), 999, QStringLiteral("#25"), QStringLiteral("infNFe"),
                         QStringLiteral("Informações da Nota Fiscal"));
            Gerador.wGrupo(QStringLiteral("/infDoc"));
        }
        Gerador.wGrupo(QStringLiteral("/detCont"));
    }
    alertaMaximo(a.detCont.Count(), 999, QStringLiteral("#16"), QStringLiteral("detCont"),
                 QStringLiteral("Detalhamento dos Containers"));
    if (!v2())
        wStr(QStringLiteral("#28"), QStringLiteral("tpNav"), 1, 1, 0, TipoNavegacaoToStr(a.tpNav),
             QStringLiteral("Tipo de Navegação"));
    Gerador.wGrupo(QStringLiteral("/aquav"));
}

void TCTeW::GerarFerroEnv()
{
    const auto &lista = CTe.infCTeNorm.ferrov.ferroEnv;
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &f = lista.Items(i);
        if (f.CNPJ.trimmed().isEmpty() && f.xNome.trimmed().isEmpty())
            continue;
        Gerador.wGrupo(QStringLiteral("ferroEnv"), QStringLiteral("#09"));
        Gerador.wCampoCNPJ(QStringLiteral("#10"), f.CNPJ, 1058, true);
        wStr(QStringLiteral("#11"), QStringLiteral("cInt"), 1, 10, 0, f.cInt,
             QStringLiteral("Código interno da Ferrovia envolvida"));
        if (!f.IE.trimmed().isEmpty()) {
            wStr(QStringLiteral("#12"), QStringLiteral("IE"), 2, 14, 1, SomenteDigitosCTe(f.IE),
                 QStringLiteral("Inscrição Estadual"));
            if (Opcoes.ValidarInscricoes && !IEValida(f.IE, f.enderFerro.UF))
                alerta(QStringLiteral("#12"), QStringLiteral("IE"), QStringLiteral("Inscrição Estadual"),
                       kAlertaConteudoInvalido);
        }
        wStr(QStringLiteral("#13"), QStringLiteral("xNome"), 2, 60, 1, f.xNome,
             QStringLiteral("Razão social ou Nome"));
        const TEnderFerro &e = f.enderFerro;
        const TLocalidade loc = ResolverMunicipioEndereco(e.cMun, e.xMun, e.UF, 1058);
        Gerador.wGrupo(QStringLiteral("enderFerro"), QStringLiteral("#14"));
        wStr(QStringLiteral("#15"), QStringLiteral("xLgr"), 2, 255, 1, e.xLgr, QStringLiteral("Logradouro"));
        wStr(QStringLiteral("#16"), QStringLiteral("nro"), 1, 60, 0, e.nro,
             QStringLiteral("Número do Logradouro"));
        wStr(QStringLiteral("#17"), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl, QStringLiteral("Complemento"));
        wStr(QStringLiteral("#18"), QStringLiteral("xBairro"), 2, 60, 0, e.xBairro, QStringLiteral("Bairro"));
        wInt(QStringLiteral("#19"), QStringLiteral("cMun"), 7, 7, 1, loc.cMun,
             QStringLiteral("Código IBGE do município"));
        if (!CodigoMunicipioValido(e.cMun))
            alerta(QStringLiteral("#19"), QStringLiteral("cMun"), QStringLiteral("Código IBGE do município"),
                   kAlertaConteudoInvalido);
        wStr(QStringLiteral("#20"), QStringLiteral("xMun"), 2, 60, 1, loc.xMun,
             QStringLiteral("Nome do município"));
        wInt(QStringLiteral("#21"), QStringLiteral("CEP"), 8, 8, 0, e.CEP, QStringLiteral("CEP"));
        wStr(QStringLiteral("#22"), QStringLiteral("UF"), 2, 2, 1, loc.UF, kDescUF);
        if (!UFValida(loc.UF))
            alerta(QStringLiteral("#22"), QStringLiteral("UF"), kDescUF, kAlertaConteudoInvalido);
        Gerador.wGrupo(QStringLiteral("/enderFerro"));
        Gerador.wGrupo(QStringLiteral("/ferroEnv"));
    }
}

void TCTeW::GerarFerrov()
{
    const TFerrov &f = CTe.infCTeNorm.ferrov;
    const bool mutuo = f.tpTraf == TpcteTipoTrafego::ttMutuo;
    Gerador.wGrupo(QStringLiteral("ferrov"), QStringLiteral("#01"));
    wStr(QStringLiteral("#02"), QStringLiteral("tpTraf"), 1, 1, 1, TipoTrafegoToStr(f.tpTraf),
         QStringLiteral("Tipo de Tráfego"));
    if (mutuo) {
        Gerador.wGrupo(QStringLiteral("trafMut"), QStringLiteral("#03"));
        wStr(QStringLiteral("#04"), QStringLiteral("respFat"), 1, 1, 1, TrafegoMutuoToStr(f.trafMut.respFat),
             QStringLiteral("Responsável pelo Faturamento"));
        wStr(QStringLiteral("#05"), QStringLiteral("ferrEmi"), 1, 1, 1, TrafegoMutuoToStr(f.trafMut.ferrEmi),
             QStringLiteral("Ferrovia Emitente do CTe"));
        if (!v2()) {
            wDec(T::tcDe2, QStringLiteral("#06"), QStringLiteral("vFrete"), 1, 15, 1, f.vFrete,
                 QStringLiteral("Valor Total do Frete"));
            wStr(QStringLiteral("#07"), QStringLiteral("chCTeFerroOrigem"), 44, 44, 0,
                 f.trafMut.chCTeFerroOrigem, QStringLiteral("Chave do DFe"));
            validaChave(f.trafMut.chCTeFerroOrigem, QStringLiteral("#07"), QStringLiteral("chCTeFerroOrigem"),
                        QStringLiteral("Chave do DFe"));
            GerarFerroEnv();
        }
        Gerador.wGrupo(QStringLiteral("/trafMut"));
    }
    wStr(QStringLiteral("#22"), QStringLiteral("fluxo"), 1, 10, 1, f.fluxo,
         QStringLiteral("Fluxo Ferroviário"));
    if (v2()) {
        wStr(QStringLiteral("#07"), QStringLiteral("idTrem"), 1, 7, 0, f.idTrem,
             QStringLiteral("Identificação do Trem"));
        wDec(T::tcDe2, QStringLiteral("#08"), QStringLiteral("vFrete"), 1, 15, 1, f.vFrete,
             QStringLiteral("Valor Total do Frete"));
        GerarFerroEnv();
        for (int i = 0; i < f.detVag.Count(); ++i) {
            const auto &v = f.detVag.Items(i);
            Gerador.wGrupo(QStringLiteral("detVag"), QStringLiteral("#23"));
            wInt(QStringLiteral("#24"), QStringLiteral("nVag"), 8, 8, 1, v.nVag,
                 QStringLiteral("Identificação do vagão"));
            wDec(T::tcDe2, QStringLiteral("#25"), QStringLiteral("cap"), 1, 5, 0, v.cap,
                 QStringLiteral("Capacidade em Toneladas"));
            wStr(QStringLiteral("#26"), QStringLiteral("tpVag"), 3, 3, 0, v.tpVag,
                 QStringLiteral("Tipo de Vagão"));
            wDec(T::tcDe2, QStringLiteral("#27"), QStringLiteral("pesoR"), 1, 5, 1, v.pesoR,
                 QStringLiteral("Peso Real em Toneladas"));
            wDec(T::tcDe2, QStringLiteral("#28"), QStringLiteral("pesoBC"), 1, 5, 1, v.pesoBC,
                 QStringLiteral("Peso Base de Calculo de Frete em Toneladas"));
            Gerador.wGrupo(QStringLiteral("/detVag"));
        }
        alertaMaximo(f.detVag.Count(), 990, QStringLiteral("#23"), QStringLiteral("detVag"),
                     QStringLiteral("Identificação do vagão"));
    }
    Gerador.wGrupo(QStringLiteral("/ferrov"));
}

void TCTeW::GerarDuto()
{
    const TDuto &d = CTe.infCTeNorm.duto;
    Gerador.wGrupo(QStringLiteral("duto"), QStringLiteral("#01"));
    wDec(T::tcDe6, QStringLiteral("#02"), QStringLiteral("vTar"), 1, 15, 0, d.vTar,
         QStringLiteral("Valor da Tarifa"));
    wDat(QStringLiteral("#03"), QStringLiteral("dIni"), 1, d.dIni, QStringLiteral("Data inicial"));
    wDat(QStringLiteral("#04"), QStringLiteral("dFim"), 1, d.dFim, QStringLiteral("Data final"));
    Gerador.wGrupo(QStringLiteral("/duto"));
}

void TCTeW::GerarMultimodal()
{
    const TMultimodal &m = CTe.infCTeNorm.multimodal;
    Gerador.wGrupo(QStringLiteral("multimodal"), QStringLiteral("#01"));
    wStr(QStringLiteral("#02"), QStringLiteral("COTM"), 1, 255, 1, m.COTM,
         QStringLiteral("Número do Certificado do Operador de Transporte Multimodal"));
    wStr(QStringLiteral("#03"), QStringLiteral("indNegociavel"), 1, 1, 1, IndNegociavelToStr(m.indNegociavel),
         QStringLiteral("Indicador Negociável"));
    if (!v2() && !m.xSeg.isEmpty()) {
        Gerador.wGrupo(QStringLiteral("seg"), QStringLiteral("#04"));
        Gerador.wGrupo(QStringLiteral("infSeg"), QStringLiteral("#05"));
        wStr(QStringLiteral("#06"), QStringLiteral("xSeg"), 1, 30, 0, m.xSeg,
             QStringLiteral("Nome da Seguradora"));
        Gerador.wCampoCNPJ(QStringLiteral("#07"), m.CNPJ, 1058, true);
        Gerador.wGrupo(QStringLiteral("/infSeg"));
        wStr(QStringLiteral("#08"), QStringLiteral("nApol"), 1, 20, 0, m.nApol,
             QStringLiteral("Número da Apólice"));
        wStr(QStringLiteral("#09"), QStringLiteral("nAver"), 1, 20, 0, m.nAver,
             QStringLiteral("Número da Averbação"));
        Gerador.wGrupo(QStringLiteral("/seg"));
    }
    Gerador.wGrupo(QStringLiteral("/multimodal"));
}

} // namespace tavil::fiscal::cte
