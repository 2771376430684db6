/*
 * Defines the options and text builders a DANFE print works from, as a layer between the general
 * report base class and the component that draws the pages. The detail enumerations supply bit
 * positions, and TConjuntoDetalhes packs a choice of them into one 32-bit mask. The DANFE class
 * holds one such mask per kind of item detail, next to plain public option fields that a caller
 * sets before printing. Its Manter methods take the NF-e as an argument and are const, so they
 * give back a text, number or flag and leave the options as they were.
 */
#pragma once

#include <cstdint>

#include "fiscal/danfe/dfe_report.h"
#include "fiscal/enums/layer_enums.h"
#include "fiscal/nfe/model/nfe_enums.h"

// The texts a DANFE prints beyond the plain XML values: item details (vehicles, medicines, lots, weapons,
// fuel, approximate taxes), referenced documents, contingency and protocol lines, SUFRAMA, payments, and
// the layout options the report module reads.
namespace tavil::fiscal {

// The values double as bit positions in TConjuntoDetalhes, so they must stay within 0 to 31; the
// last one here is 23.
enum TDetVeiculo : int {
    dv_tpOp,
    dv_chassi,
    dv_cCor,
    dv_xCor,
    dv_pot,
    dv_cilin,
    dv_pesoL,
    dv_pesoB,
    dv_nSerie,
    dv_tpComb,
    dv_nMotor,
    dv_CMT,
    dv_dist,
    dv_anoMod,
    dv_anoFab,
    dv_tpPint,
    dv_tpVeic,
    dv_espVeic,
    dv_VIN,
    dv_condVeic,
    dv_cMod,
    dv_cCorDENATRAN,
    dv_lota,
    dv_tpRest
};
enum TDetMedicamento : int { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum TDetArmamento : int { da_tpArma, da_nSerie, da_nCano, da_descr };
enum TDetCombustivel : int {
    dc_cProdANP,
    dc_CODIF,
    dc_qTemp,
    dc_UFCons,
    dc_CIDE,
    dc_qBCProd,
    dc_vAliqProd,
    dc_vCIDE
};
enum TDetRastro : int { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };

// A set of members of one of the detail enumerations.
class TConjuntoDetalhes
{
public:
    constexpr TConjuntoDetalhes() = default;
    // Sets one bit per listed member, so order and repeats make no difference. Members 1 and 3
    // give 2 + 8 = 10.
    constexpr TConjuntoDetalhes(std::initializer_list<int> membros)
    {
        for (int m : membros)
            m_bits |= std::uint32_t(1) << m;
    }
    // Gives the set of members 0 to quantos - 1. For 5 the mask is 32 - 1 = 31, five low bits.
    // quantos must stay below 32, because shifting a 32-bit value by 32 is undefined.
    static constexpr TConjuntoDetalhes Todos(int quantos)
    {
        TConjuntoDetalhes c;
        c.m_bits = (std::uint32_t(1) << quantos) - 1;
        return c;
    }
    // Moves the member's bit to position 0 and tests it: with mask 10, member 3 gives 1 (present)
    // and member 2 gives 2, whose low bit is 0 (absent).
    constexpr bool contem(int membro) const { return (m_bits >> membro) & 1U; }
    constexpr bool vazio() const { return m_bits == 0; }
    friend constexpr bool operator==(TConjuntoDetalhes, TConjuntoDetalhes) = default;

private:
    std::uint32_t m_bits = 0;
};
using TDetVeiculos = TConjuntoDetalhes;
using TDetMedicamentos = TConjuntoDetalhes;
using TDetArmamentos = TConjuntoDetalhes;
using TDetCombustiveis = TConjuntoDetalhes;
using TDetRastros = TConjuntoDetalhes;

class TFscNFeDANFEClass : public TFscDFeDANFeReport
{
public:
    TFscNFeDANFEClass() = default;

    TImprimirUnidQtdeValor ImprimeValor = TImprimirUnidQtdeValor::iuComercial;
    bool ImprimeDetalhamentoEspecifico = true;
    TfscImprimeDescAcrescItem ImprimeDescAcrescItem = TfscImprimeDescAcrescItem::idaiSempre;
    TPosRecibo PosCanhoto = TPosRecibo::prCabecalho;
    TPosReciboLayout PosCanhotoLayout = TPosReciboLayout::prlPadrao;
    bool ExibeResumoCanhoto = true;
    QString TextoResumoCanhoto;
    bool ImprimeDescPorPercentual = false;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    bool ExibeDadosInscricaoSuframa = true;
    // The set aliases are all one type, so the compiler does not notice members of another
    // enumeration in this list.
    TDetVeiculos DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab};
    TDetMedicamentos DetMedicamentos = TConjuntoDetalhes::Todos(5);
    TDetArmamentos DetArmamentos = TConjuntoDetalhes::Todos(4);
    TDetCombustiveis DetCombustiveis = TConjuntoDetalhes::Todos(8);
    TDetRastros DetRastros = TConjuntoDetalhes::Todos(5);
    TfscPercentualTributos TributosPercentual() const { return m_tributosPercentual; }
    void setTributosPercentual(TfscPercentualTributos valor);
    double TributosPercentualPersonalizado() const { return m_tributosPersonalizado; }
    void setTributosPercentualPersonalizado(double valor);
    bool ExpandirDadosAdicionaisAuto = false;
    TfscInformacoesDePagamento ExibeCampoDePagamento = TfscInformacoesDePagamento::eipNunca;
    bool Etiqueta = false;
    bool FormatarNumeroDocumento = true;

    QString ManterinfAdProd(const TNFe &nfe, int item) const override;
    // Virtual, like the other item texts, so a subclass can replace the wording of one kind of
    // detail alone.
    virtual QString ManterVeiculos(const TNFe &nfe, int item) const;
    virtual QString ManterMedicamentos(const TNFe &nfe, int item) const;
    virtual QString ManterArma(const TNFe &nfe, int item) const;
    virtual QString ManterCombustivel(const TNFe &nfe, int item) const;
    virtual QString ManterRastro(const TNFe &nfe, int item) const;
    virtual double ManterVDesc(Currency vDesc, double vUnCom, double qCom) const;
    virtual QString ManterDocreferenciados(const TNFe &nfe) const;
    virtual QString ManterContingencia(const TNFe &nfe) const;
    virtual double ManterVTribPerc(double vTotTrib, double vProd, double vNF) const;
    virtual QString ManterValAprox(const TNFe &nfe, int item) const;

    bool ManterColunaDesconto(double valor) const;
    QString ManterProtocolo(const TNFe &nfe) const;
    QString ManterSuframa(const TNFe &nfe) const;
    QString ManterPagamentos(const TNFe &nfe) const;
    QString ManterInformacoesDadosAdicionais(const TNFe &nfe) const;

    QString NomeClasse() const override { return QStringLiteral("TFscNFeDANFEClass"); }

private:
    TfscPercentualTributos m_tributosPercentual = TfscPercentualTributos::ptValorProdutos;
    double m_tributosPersonalizado = 0;
};

// Dates and times printed on the DANFE ("DD/MM/YYYY", "DD/MM/YYYY hh:nn:ss").
QString DataDANFE(platform::TDateTime valor);
QString DataHoraDANFE(platform::TDateTime valor);
QString DinheiroDANFE(double valor); // ",0.00" in the Brazilian form

} // namespace tavil::fiscal
