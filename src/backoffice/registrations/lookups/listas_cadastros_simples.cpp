/*
 * Builds the SELECT texts that the registration forms load into their grid datasets; nothing is
 * executed here, and the aliases must match the fields those datasets declare.
 */
#include "backoffice/registrations/lookups/listas_cadastros_simples.h"

namespace tavil::backoffice {

QString TListasCadastrosSimples::CentrosCusto()
{
    return QStringLiteral("select ID_CC as CODIGO, CODIGO as S_CODIGO, DESCRICAO, STATUS, case when STATUS = "
                          "'A' then 'Ativo' else "
                          "'Inativo' end as S_STATUS from TB_CENTRO_CUSTOS order by ID_CC");
}

QString TListasCadastrosSimples::CategoriasCliente()
{
    // The left join keeps categories that have no price table; their TABELA comes out null,
    // because concatenating to a null description gives null.
    return QStringLiteral("select C.ID_TIPO as CODIGO, C.DESCRICAO, C.ID_TAB_PRECO, "
                          "T.DESCRICAO || case when T.STATUS <> 'A' then ' "
                          "(Inativa)' else '' end as TABELA from TB_CLI_TIPO_SIS C left "
                          "join TB_EST_TAB_PRECO T on T.ID_TAB_PRECO = "
                          "C.ID_TAB_PRECO where C.ID_TIPO >= 10 order by C.ID_TIPO");
}

QString TListasCadastrosSimples::Convenios()
{
    return QStringLiteral("select ID_CONVENIO as CODIGO, DESCRICAO, cast(DESCONTO as numeric(18,4)) "
                          "as DESCONTO from TB_CLI_CONVENIO order by DESCRICAO");
}

QString TListasCadastrosSimples::RegistroSimples(const QString &chave, const QString &tabela)
{
    // With ID_SETOR and TB_FUNC_SETOR this gives "select ID_SETOR as CODIGO, DESCRICAO from
    // TB_FUNC_SETOR order by DESCRICAO".
    return QStringLiteral("select %1 as CODIGO, DESCRICAO from %2 order by DESCRICAO").arg(chave, tabela);
}

} // namespace tavil::backoffice
