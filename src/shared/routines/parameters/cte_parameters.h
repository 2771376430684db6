/*
 * Gives typed access to the CT-e settings: each accessor passes its own enumerator to campo(),
 * inherited from TGrupoParametros, and returns a reference to the field found. The enumerators run
 * parallel to the definition table in cte_parameters.cpp, which holds key texts and defaults. A
 * new setting therefore needs an enumerator, a table row at the same position and its pair of
 * accessors.
 */
#pragma once

#include "shared/routines/parameters/parameter_group.h"

namespace tavil::shared {

// CT-e and DACTE parameters.
// Each key has a getter named Get + property and an accessor named like the property; both run the
// same lookup. Property names are the key texts with "-" turned into "_", unless noted.
class TCTE : public TGrupoParametros
{
public:
    // Values start at 0 and match the row positions in the table: kCTE_AMBIENTE is 3, and the
    // fourth row is "CTE_AMBIENTE".
    enum Chave : int {
        kCTE_CERT_CAMINHO,
        kCTE_CERT_NUMSERIE,
        kCTE_CERT_SENHA,
        // The default is "2", which the table describes as homologation; production is "1".
        kCTE_AMBIENTE,
        kCTE_EMISSAO,
        kCTE_CC_EMAIL,
        kCTE_CNPJCONTADOR,
        kCTE_IMPRESSORA,
        kCTE_VIAS_IMPRESSAO,
        kCTE_MENSAGEM1,
        kCTE_MENSAGEM2,
        kCTE_MENSAGEM3,
        // The name is longer than the key text, so the enumerator name can't be used to search for
        // the record.
        kCTE_RNTRC_EMITENTE,
        kCTE_TRANSMITIR,
        kCTE_DACTE_IMPRIMIR,
        kCTE_DACTE_ENVIAR,
        kCTE_VALOR_PARCELA,
        kCTE_USA_SINTEGRA,
        kCTE_WINCRYPTLIB,
        // The key text is "CTE-ENVIA_CRT", the only one in this group written with a hyphen.
        kCTE_ENVIA_CRT,
        kCTE_MODO_ENVIO,
        // Must stay last: it equals the number of keys, 21, and the static_assert compares it with
        // the table size.
        kQuantidade
    };

    // Marked explicit so that a loader pointer does not turn into a parameter group by implicit
    // conversion.
    explicit TCTE(const TCarregaDadosBanco *carregador);
    // The keys of the group with their built-in values, in declaration order.
    static std::span<const DefinicaoParametro> chaves();

    // The returned reference is not const, so the caller gets the field object itself and not a
    // copy of its text.
    TCampos &GetCTE_CERT_CAMINHO() { return campo(kCTE_CERT_CAMINHO); }
    TCampos &CTE_CERT_CAMINHO() { return campo(kCTE_CERT_CAMINHO); }
    TCampos &GetCTE_CERT_NUMSERIE() { return campo(kCTE_CERT_NUMSERIE); }
    TCampos &CTE_CERT_NUMSERIE() { return campo(kCTE_CERT_NUMSERIE); }
    TCampos &GetCTE_CERT_SENHA() { return campo(kCTE_CERT_SENHA); }
    TCampos &CTE_CERT_SENHA() { return campo(kCTE_CERT_SENHA); }
    TCampos &GetCTE_AMBIENTE() { return campo(kCTE_AMBIENTE); }
    TCampos &CTE_AMBIENTE() { return campo(kCTE_AMBIENTE); }
    TCampos &GetCTE_EMISSAO() { return campo(kCTE_EMISSAO); }
    TCampos &CTE_EMISSAO() { return campo(kCTE_EMISSAO); }
    TCampos &GetCTE_CC_EMAIL() { return campo(kCTE_CC_EMAIL); }
    TCampos &CTE_CC_EMAIL() { return campo(kCTE_CC_EMAIL); }
    TCampos &GetCTE_CNPJCONTADOR() { return campo(kCTE_CNPJCONTADOR); }
    TCampos &CTE_CNPJCONTADOR() { return campo(kCTE_CNPJCONTADOR); }
    TCampos &GetCTE_IMPRESSORA() { return campo(kCTE_IMPRESSORA); }
    TCampos &CTE_IMPRESSORA() { return campo(kCTE_IMPRESSORA); }
    TCampos &GetCTE_VIAS_IMPRESSAO() { return campo(kCTE_VIAS_IMPRESSAO); }
    TCampos &CTE_VIAS_IMPRESSAO() { return campo(kCTE_VIAS_IMPRESSAO); }
    TCampos &GetCTE_MENSAGEM1() { return campo(kCTE_MENSAGEM1); }
    TCampos &CTE_MENSAGEM1() { return campo(kCTE_MENSAGEM1); }
    TCampos &GetCTE_MENSAGEM2() { return campo(kCTE_MENSAGEM2); }
    TCampos &CTE_MENSAGEM2() { return campo(kCTE_MENSAGEM2); }
    TCampos &GetCTE_MENSAGEM3() { return campo(kCTE_MENSAGEM3); }
    TCampos &CTE_MENSAGEM3() { return campo(kCTE_MENSAGEM3); }
    // key "CTE_RNTRC"
    TCampos &GetCTE_RNTRC_EMITENTE() { return campo(kCTE_RNTRC_EMITENTE); }
    TCampos &CTE_RNTRC_EMITENTE() { return campo(kCTE_RNTRC_EMITENTE); }
    TCampos &GetCTE_TRANSMITIR() { return campo(kCTE_TRANSMITIR); }
    TCampos &CTE_TRANSMITIR() { return campo(kCTE_TRANSMITIR); }
    TCampos &GetCTE_DACTE_IMPRIMIR() { return campo(kCTE_DACTE_IMPRIMIR); }
    TCampos &CTE_DACTE_IMPRIMIR() { return campo(kCTE_DACTE_IMPRIMIR); }
    TCampos &GetCTE_DACTE_ENVIAR() { return campo(kCTE_DACTE_ENVIAR); }
    TCampos &CTE_DACTE_ENVIAR() { return campo(kCTE_DACTE_ENVIAR); }
    TCampos &GetCTE_VALOR_PARCELA() { return campo(kCTE_VALOR_PARCELA); }
    TCampos &CTE_VALOR_PARCELA() { return campo(kCTE_VALOR_PARCELA); }
    TCampos &GetCTE_USA_SINTEGRA() { return campo(kCTE_USA_SINTEGRA); }
    TCampos &CTE_USA_SINTEGRA() { return campo(kCTE_USA_SINTEGRA); }
    TCampos &GetCTE_WINCRYPTLIB() { return campo(kCTE_WINCRYPTLIB); }
    TCampos &CTE_WINCRYPTLIB() { return campo(kCTE_WINCRYPTLIB); }
    TCampos &GetCTE_ENVIA_CRT() { return campo(kCTE_ENVIA_CRT); }
    TCampos &CTE_ENVIA_CRT() { return campo(kCTE_ENVIA_CRT); }
    TCampos &GetCTE_MODO_ENVIO() { return campo(kCTE_MODO_ENVIO); }
    TCampos &CTE_MODO_ENVIO() { return campo(kCTE_MODO_ENVIO); }
};

} // namespace tavil::shared
