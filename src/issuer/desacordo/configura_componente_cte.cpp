/*
 * Turns a CT-e component into one that is ready to send, by laying the NF-e settings read from the
 * database over its configuration and then setting the CT-e folders. The folder for events and
 * saved files comes from one function, so other code can find the same place.
 */
#include "issuer/desacordo/configura_componente_cte.h"

#include <QDir>
#include <QFileInfo>

#include "fiscal/cte/fsc_cte.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/settings/schema_folders.h"

namespace tavil::issuer {

namespace {

QString comBarra(QString pasta)
{
    // Adds the slash only when it is missing, so "dados/xml" and "dados/xml/" lead to the same
    // folder.
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

} // namespace

QString PastaSalvarCTe()
{
    return comBarra(shared::PastaXML()) + QStringLiteral("LegCTe");
}

void ConfiguraComponenteCTe(fiscal::cte::TFscCTe &cte, platform::db::Connection &conexao)
{
    fiscal::cte::TConfiguracoesCTe &conf = cte.Configuracoes();
    // The services table lists only the 4.00 services: a 3.00 event would find no address.
    conf.GeralCTe.VersaoDF = fiscal::cte::TVersaoCTe::ve400;
    // Only the exact text "1" selects production; an empty or different value falls to
    // homologation, so a wrong setting does not send real events.
    conf.Dados.WebServices.Ambiente =
        shared::LeParametro(conexao, QStringLiteral("NFE-AMBIENTE")) == QLatin1String("1")
            ? fiscal::TfscTipoAmbiente::taProducao
            : fiscal::TfscTipoAmbiente::taHomologacao;
    fiscal::ConfiguraCertificadoEBibliotecas(conf, conexao);

    conf.Geral.Salvar = true;
    conf.Dados.Arquivos.Salvar = true;
    conf.WebServices.Salvar = true;
    conf.Arquivos.AdicionarLiteral = true;
    conf.ArquivosCTe.PathCTe = comBarra(shared::PastaXML()) + QStringLiteral("LogCTe/CTe");
    const QString legado = PastaSalvarCTe();
    conf.Arquivos.PathInu = legado;
    conf.Arquivos.PathEvento = legado;
    conf.Dados.Arquivos.PathSalvar = legado;
    conf.Dados.Arquivos.PathSchemas = shared::PastaSchemasCTe();
}

} // namespace tavil::issuer
