/*
 * Queries the authority for the status of an NF-e key through a component created for that one
 * call, and hands the same query to the purchase's intake as a callback. Respondeu is set only
 * once a status came back; the other exits leave their reason in Falha.
 */
#include "fiscal/issuing/situacao_chave_nfe.h"

#include <exception>

#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_consulta.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::fiscal {

TSituacaoAutoridade ConsultaSituacaoChaveNFe(platform::db::Connection &conexao, const QString &chave,
                                             bool producao)
{
    TSituacaoAutoridade s;
    try {
        TFscNFe nfe;
        ConfiguraComponenteNFe(nfe, TfscModeloDF::moNFe, conexao);
        if (!nfe.Transporte().TemCertificado()) {
            s.Falha = QStringLiteral("o certificado digital da loja não está configurado.");
            return s;
        }
        // Set after ConfiguraComponenteNFe, so that the environment asked for wins over one taken
        // from the store's settings.
        nfe.Configuracoes.WebServices.Ambiente =
            producao ? TfscTipoAmbiente::taProducao : TfscTipoAmbiente::taHomologacao;
        nfe.Consultar(chave);
        const TNFeConsulta &consulta = nfe.WebServices().Consulta;
        // Only cStat 0 counts as silence: a rejection is an answer too, and goes back with its
        // status and reason.
        if (consulta.cStat == 0) {
            s.Falha = QStringLiteral("a SEFAZ não deu resposta à consulta.");
            return s;
        }
        s.Respondeu = true;
        s.cStat = consulta.cStat;
        s.xMotivo = consulta.XMotivo;
        s.digVal = consulta.protNFe().digVal;
    } catch (const std::exception &e) {
        s.Falha = QString::fromUtf8(e.what());
    }
    return s;
}

TConferenciaAutorizacao ConferenciaAutorizacaoLoja(platform::db::Connection &conexao)
{
    TConferenciaAutorizacao a;
    a.Conferir = true;
    // Any value but "1", a blank one included, counts as not in production.
    a.LojaEmProducao = shared::LeParametro(conexao, QStringLiteral("NFE-AMBIENTE")) == QLatin1String("1");
    // A store with no NF-e certificate (neither a file nor a token) never speaks to the authority.
    const bool comCertificado =
        !shared::LeParametro(conexao, QStringLiteral("NFE-CERT-CAMINHO")).trimmed().isEmpty() ||
        !shared::LeParametro(conexao, QStringLiteral("NFE-NUMSERIE")).trimmed().isEmpty();
    // Without a certificate ConsultaSituacao is left unassigned. The callback holds `conexao` by
    // reference, so the connection must outlive the structure returned.
    if (comCertificado)
        a.ConsultaSituacao = [&conexao](const QString &chave, bool producao) {
            return ConsultaSituacaoChaveNFe(conexao, chave, producao);
        };
    return a;
}

} // namespace tavil::fiscal
