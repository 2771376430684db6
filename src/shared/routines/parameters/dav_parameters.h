/*
 * Gives access to the DAV settings through accessors that pass a fixed enumerator to the inherited
 * campo(). The enumerators mirror the row order in dav_parameters.cpp, where the key texts and
 * defaults are kept. Adding, removing or moving a setting has to be done in both places together.
 */
#pragma once

#include "shared/routines/parameters/parameter_group.h"

namespace tavil::shared {

// Pre-sale document (DAV: quotations and orders) parameters.
// Each key has a getter named Get + property and an accessor named like the property; both run the
// same lookup. Property names are the key texts with "-" turned into "_", unless noted.
class TDAV : public TGrupoParametros
{
public:
    // Used as plain integers counted from 0: kDAV_VALIDADE is 9, and the tenth table row is
    // "DAV-VALIDADE" with the default "30".
    enum Chave : int {
        kDAV_COBRANCA,
        kDAV_CAMPO_PRAZO_ENTREGA,
        // This is a maximum percentage, and its default of "100" sets no ceiling below the full
        // price.
        kDAV_DESCONTO,
        kDAV_EXIBIR_DETALHES,
        kDAV_LIMITAR_DESCRICAO_ITEM,
        kDAV_MARGEMINF,
        kDAV_SITUACAO,
        kDAV_SOLICITARQUANTIDADE,
        kDAV_TAMANHOIMPRESSAO,
        kDAV_VALIDADE,
        kDAV_VIAS_IMPRESSAO,
        kDAV_ZEBRADO,
        kDAV_BLOQUEAR_DESC_PED_MOVEL,
        kDAV_DESCONTO_CONVENIO,
        // Its key text uses an underscore after DAV, unlike the other keys of the group.
        kDAV_CARREGAR_IMAGEM,
        // Counts the fifteen keys as long as it stays last; an enumerator placed after it would
        // not be counted.
        kQuantidade
    };

    // Explicit, so a loader pointer is not silently accepted where a TDAV is expected.
    explicit TDAV(const TCarregaDadosBanco *carregador);
    // The keys of the group with their built-in values, in declaration order.
    static std::span<const DefinicaoParametro> chaves();

    // Both names of a setting call campo() with the same enumerator, so a change to one of the
    // pair must be made in the other too.
    TCampos &GetDAV_COBRANCA() { return campo(kDAV_COBRANCA); }
    TCampos &DAV_COBRANCA() { return campo(kDAV_COBRANCA); }
    TCampos &GetDAV_CAMPO_PRAZO_ENTREGA() { return campo(kDAV_CAMPO_PRAZO_ENTREGA); }
    TCampos &DAV_CAMPO_PRAZO_ENTREGA() { return campo(kDAV_CAMPO_PRAZO_ENTREGA); }
    TCampos &GetDAV_DESCONTO() { return campo(kDAV_DESCONTO); }
    TCampos &DAV_DESCONTO() { return campo(kDAV_DESCONTO); }
    TCampos &GetDAV_EXIBIR_DETALHES() { return campo(kDAV_EXIBIR_DETALHES); }
    TCampos &DAV_EXIBIR_DETALHES() { return campo(kDAV_EXIBIR_DETALHES); }
    TCampos &GetDAV_LIMITAR_DESCRICAO_ITEM() { return campo(kDAV_LIMITAR_DESCRICAO_ITEM); }
    TCampos &DAV_LIMITAR_DESCRICAO_ITEM() { return campo(kDAV_LIMITAR_DESCRICAO_ITEM); }
    TCampos &GetDAV_MARGEMINF() { return campo(kDAV_MARGEMINF); }
    TCampos &DAV_MARGEMINF() { return campo(kDAV_MARGEMINF); }
    TCampos &GetDAV_SITUACAO() { return campo(kDAV_SITUACAO); }
    TCampos &DAV_SITUACAO() { return campo(kDAV_SITUACAO); }
    TCampos &GetDAV_SOLICITARQUANTIDADE() { return campo(kDAV_SOLICITARQUANTIDADE); }
    TCampos &DAV_SOLICITARQUANTIDADE() { return campo(kDAV_SOLICITARQUANTIDADE); }
    TCampos &GetDAV_TAMANHOIMPRESSAO() { return campo(kDAV_TAMANHOIMPRESSAO); }
    TCampos &DAV_TAMANHOIMPRESSAO() { return campo(kDAV_TAMANHOIMPRESSAO); }
    TCampos &GetDAV_VALIDADE() { return campo(kDAV_VALIDADE); }
    TCampos &DAV_VALIDADE() { return campo(kDAV_VALIDADE); }
    TCampos &GetDAV_VIAS_IMPRESSAO() { return campo(kDAV_VIAS_IMPRESSAO); }
    TCampos &DAV_VIAS_IMPRESSAO() { return campo(kDAV_VIAS_IMPRESSAO); }
    TCampos &GetDAV_ZEBRADO() { return campo(kDAV_ZEBRADO); }
    TCampos &DAV_ZEBRADO() { return campo(kDAV_ZEBRADO); }
    TCampos &GetDAV_BLOQUEAR_DESC_PED_MOVEL() { return campo(kDAV_BLOQUEAR_DESC_PED_MOVEL); }
    TCampos &DAV_BLOQUEAR_DESC_PED_MOVEL() { return campo(kDAV_BLOQUEAR_DESC_PED_MOVEL); }
    TCampos &GetDAV_DESCONTO_CONVENIO() { return campo(kDAV_DESCONTO_CONVENIO); }
    TCampos &DAV_DESCONTO_CONVENIO() { return campo(kDAV_DESCONTO_CONVENIO); }
    TCampos &GetDAV_CARREGAR_IMAGEM() { return campo(kDAV_CARREGAR_IMAGEM); }
    TCampos &DAV_CARREGAR_IMAGEM() { return campo(kDAV_CARREGAR_IMAGEM); }
};

} // namespace tavil::shared
