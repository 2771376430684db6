/*
 * Brings the shared database, the process-wide settings and the folder on disk to one known
 * starting point for issuing. The connection comes first and the sample sale next; the folder is
 * chosen before ConfiguraSefazTeste receives it. The table rows come last, on top of the sale's
 * data.
 */
#include "emissao_teste.h"

#include <QDir>

#include "../../fiscal/issuing/sefaz_teste.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::testes {

QString PreparaEmissaoNFe(test::TestDatabase &tdb, const CertificadoTeste &cert, const test::TestPki &pki,
                          const test::SefazStandIn &sefaz, const QString &schemas)
{
    shared::ConexaoPrincipal = &tdb.connection();
    // This global outlives a test and could carry over another certificate's serial number.
    fiscal::NumeroSerieCertificado.clear();
    issuing::PreparaVendaExemplo(tdb, cert);
    // Emptied so that the inserts below don't meet rows of an earlier run.
    tdb.emptyTables({"TB_CFOP_SIS", "TB_NFVENDA_GEN_ID", "TB_NFE_CCE", "TB_NFE_CANC", "TB_GR_CONVERTIDO"});
    const QString pasta = tdb.folder();
    platform::setProgramFolder(pasta);
    QDir(pasta + QStringLiteral("/log")).removeRecursively();
    test::ConfiguraSefazTeste(tdb.connection(), pasta, pki, sefaz, schemas);
    for (const char *sql :
         {"insert into TB_CFOP_SIS (CFOP, EST_BX) values ('5102', 'S')",
          "insert into TB_CFOP_SIS (CFOP, EST_BX) values ('5405', 'S')", "update TB_EST_PRODUTO set QTD_ATUAL = 10",
          "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values ('1', '55', 'A', 130)"})
        platform::db::Query(tdb.connection(), QString::fromUtf8(sql)).execute();
    return pasta;
}

} // namespace tavil::testes
