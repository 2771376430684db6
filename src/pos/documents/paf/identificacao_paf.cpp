/*
 * Gathers the identification data from three sources: the installation settings for the developer,
 * the running program for its file name and version, and the emitter table for the taxpayer.
 */
#include "pos/documents/paf/identificacao_paf.h"

#include "pos/documents/paf/campos_consulta.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/file_version.h"

namespace tavil::pos {

TSoftwareHousePAF LeSoftwareHousePAF(const QString &pasta)
{
    const auto valor = [&](const char *chave) {
        return shared::LeConfiguracaoInstalacao(QStringLiteral("PAF"), QString::fromLatin1(chave), pasta).trimmed();
    };
    // The values enter the struct by position, so this order must match the order of its fields.
    return {valor("SH_CNPJ"), valor("SH_IE"), valor("SH_IM"), valor("SH_NOME")};
}

TIdentificacaoPAF LeIdentificacaoPAF(platform::db::Connection &conexao, const QString &pasta)
{
    // NomeComercial and Versao are not assigned below; they keep the constants given as defaults
    // in the struct.
    TIdentificacaoPAF id;
    id.Desenvolvedor = LeSoftwareHousePAF(pasta);
    id.Executavel = shared::NomeArquivoPrograma();
    id.VersaoArquivo = shared::VersaoProgramaEmbutida();
    // Sorting by ID_EMITENTE makes the choice repeatable when the table holds several rows: the
    // lowest identifier wins.
    platform::db::Query q(conexao, QStringLiteral("select first 1 NOME, NOME_FANTA, CNPJ, INSC_ESTAD, INSC_MUNIC "
                                                  "from TB_EMITENTE order by ID_EMITENTE"));
    q.open();
    if (!q.eof()) {
        id.RazaoSocial = paf_campos::texto(q, "NOME");
        id.NomeFantasia = paf_campos::texto(q, "NOME_FANTA");
        id.CNPJ = paf_campos::texto(q, "CNPJ");
        id.IE = paf_campos::texto(q, "INSC_ESTAD");
        id.IM = paf_campos::texto(q, "INSC_MUNIC");
    }
    return id;
}

} // namespace tavil::pos
