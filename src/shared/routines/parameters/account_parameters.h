#pragma once

#include "shared/routines/parameters/parameter_group.h"

namespace tavil::shared {

// Accounts of the chart of accounts used by automatic postings (ids of TB_PLANO_CONTAS as text),
// and the instalment due-date options, which the general group holds as records of its own too.
// Each key has a getter named Get + property and an accessor named like the property; both run the
// same lookup. Property names are the key texts with "-" turned into "_", unless noted.
class TCTA : public TGrupoParametros
{
public:
    enum Chave : int {
        kCTA_DESC_CONC,
        kCTA_CAIXA,
        kCTA_DESC_FUNC,
        kCTA_VENDA_MERC,
        kCTA_VENDA_SERV,
        kCTA_CTAS_RECEBER,
        kCTA_VENDA_CANCELAMENTO,
        kCTA_CTAS_PAGAR,
        kCTA_JUROS_REC,
        kCTA_ACRESC_RECEBIDOS,
        kCTA_DESC_OBTIDOS,
        kCTA_ACRESC_PAGOS,
        kCTA_COMPRA_MERC,
        kCTA_TROCO_SIMPLES,
        kVCTO_MESMO_DIA,
        kVCTO_DIA_UTIL,
        kQuantidade
    };

    explicit TCTA(const TCarregaDadosBanco *carregador);
    // The keys of the group with their built-in values, in declaration order.
    static std::span<const DefinicaoParametro> chaves();

    TCampos &GetCTA_DESC_CONC() { return campo(kCTA_DESC_CONC); }
    TCampos &CTA_DESC_CONC() { return campo(kCTA_DESC_CONC); }
    TCampos &GetCTA_CAIXA() { return campo(kCTA_CAIXA); }
    TCampos &CTA_CAIXA() { return campo(kCTA_CAIXA); }
    TCampos &GetCTA_DESC_FUNC() { return campo(kCTA_DESC_FUNC); }
    TCampos &CTA_DESC_FUNC() { return campo(kCTA_DESC_FUNC); }
    TCampos &GetCTA_VENDA_MERC() { return campo(kCTA_VENDA_MERC); }
    TCampos &CTA_VENDA_MERC() { return campo(kCTA_VENDA_MERC); }
    TCampos &GetCTA_VENDA_SERV() { return campo(kCTA_VENDA_SERV); }
    TCampos &CTA_VENDA_SERV() { return campo(kCTA_VENDA_SERV); }
    TCampos &GetCTA_CTAS_RECEBER() { return campo(kCTA_CTAS_RECEBER); }
    TCampos &CTA_CTAS_RECEBER() { return campo(kCTA_CTAS_RECEBER); }
    TCampos &GetCTA_VENDA_CANCELAMENTO() { return campo(kCTA_VENDA_CANCELAMENTO); }
    TCampos &CTA_VENDA_CANCELAMENTO() { return campo(kCTA_VENDA_CANCELAMENTO); }
    TCampos &GetCTA_CTAS_PAGAR() { return campo(kCTA_CTAS_PAGAR); }
    TCampos &CTA_CTAS_PAGAR() { return campo(kCTA_CTAS_PAGAR); }
    TCampos &GetCTA_JUROS_REC() { return campo(kCTA_JUROS_REC); }
    TCampos &CTA_JUROS_REC() { return campo(kCTA_JUROS_REC); }
    TCampos &GetCTA_ACRESC_RECEBIDOS() { return campo(kCTA_ACRESC_RECEBIDOS); }
    TCampos &CTA_ACRESC_RECEBIDOS() { return campo(kCTA_ACRESC_RECEBIDOS); }
    TCampos &GetCTA_DESC_OBTIDOS() { return campo(kCTA_DESC_OBTIDOS); }
    TCampos &CTA_DESC_OBTIDOS() { return campo(kCTA_DESC_OBTIDOS); }
    TCampos &GetCTA_ACRESC_PAGOS() { return campo(kCTA_ACRESC_PAGOS); }
    TCampos &CTA_ACRESC_PAGOS() { return campo(kCTA_ACRESC_PAGOS); }
    TCampos &GetCTA_COMPRA_MERC() { return campo(kCTA_COMPRA_MERC); }
    TCampos &CTA_COMPRA_MERC() { return campo(kCTA_COMPRA_MERC); }
    TCampos &GetCTA_TROCO_SIMPLES() { return campo(kCTA_TROCO_SIMPLES); }
    TCampos &CTA_TROCO_SIMPLES() { return campo(kCTA_TROCO_SIMPLES); }
    TCampos &GetVCTO_MESMO_DIA() { return campo(kVCTO_MESMO_DIA); }
    TCampos &VCTO_MESMO_DIA() { return campo(kVCTO_MESMO_DIA); }
    TCampos &GetVCTO_DIA_UTIL() { return campo(kVCTO_DIA_UTIL); }
    TCampos &VCTO_DIA_UTIL() { return campo(kVCTO_DIA_UTIL); }
};

} // namespace tavil::shared
