/*
 * Finds the XML of an NF-e by its access key and returns the path of a file holding it, or an
 * empty string. The search goes from the nearest source to the farthest: the distribution file,
 * the XML stored in the database, then the tax authority's distribution service. When the service
 * returns only a summary, the purchase is confirmed to the authority and the document requested
 * once more.
 */
#include "backoffice/documents/purchase/imports/importacao_rapida_xml.h"

#include "fiscal/dfe/entrada_xml.h"
#include "fiscal/issuing/eventos_nfe.h"
#include "fiscal/issuing/mde_consulta.h"
#include "fiscal/issuing/mde_nfe.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

// Closes the wait popup however the search ends.
struct Aguarde
{
    // Held by reference, so the environment must outlive the popup.
    const TAmbienteImportacaoRapida &ambiente;
    Aguarde(const TAmbienteImportacaoRapida &a, const QString &texto) : ambiente(a)
    {
        if (ambiente.aguarde)
            ambiente.aguarde(texto);
    }
    // An empty text is the signal to close.
    ~Aguarde()
    {
        if (ambiente.aguarde)
            ambiente.aguarde(QString());
    }
    // A copy would close the popup a second time.
    Aguarde(const Aguarde &) = delete;
    Aguarde &operator=(const Aguarde &) = delete;
};

QString arquivoGuardado(platform::db::Connection &conexao, const QString &chave)
{
    const QString arquivo = fiscal::ArquivoXMLDistribuicao(chave);
    if (!arquivo.isEmpty())
        return arquivo;
    const QString guardado = fiscal::BuscaXMLArmazenado(conexao, chave);
    return guardado.isEmpty() ? QString() : fiscal::SalvaXMLDistribuicaoChave(conexao, guardado, chave);
}

} // namespace

QString LocalizaXMLPorChave(platform::db::Connection &conexao, const QString &chave,
                            const TAmbienteImportacaoRapida &ambiente)
{
    const QString problema = fiscal::ProblemaChaveMDe(chave);
    if (!problema.isEmpty()) {
        shared::MostraMensagem(problema, platform::MessageKind::Information);
        return QString();
    }
    QString arquivo;
    {
        // The inner block ends the popup before the authority is contacted.
        Aguarde aguarde(ambiente, QStringLiteral("Consultando XML salvo..."));
        arquivo = arquivoGuardado(conexao, chave);
    }
    if (!arquivo.isEmpty())
        return arquivo;

    const QString cnpj = fiscal::DocumentoEmitente(conexao);
    const QString uf = shared::UfEmitente(&conexao);
    fiscal::TRetConsultaMDe ret;
    if (!fiscal::ConsultaDistribuicaoChave(conexao, uf, cnpj, ret, false, chave) || ret.xml.isEmpty())
        return QString();
    arquivo = fiscal::SalvaXMLDistribuicaoChave(conexao, ret.xml, chave);
    if (arquivo.isEmpty() || fiscal::XMLEhProcNFe(arquivo))
        return arquivo;
    // Only the summary came: the authority hands the document over after the confirmation.
    if (fiscal::EnviaManifestacao(conexao, chave, fiscal::TTipoManifestacao::Confirmacao, QString()) !=
        fiscal::TDesfechoManifestacao::Gravada)
        return arquivo;
    // If this second request brings nothing, the path of the summary saved before is returned, so
    // a non-empty result does not prove that the full document came.
    if (fiscal::ConsultaDistribuicaoChave(conexao, uf, cnpj, ret, true, chave) && !ret.xml.isEmpty())
        arquivo = fiscal::SalvaXMLDistribuicaoChave(conexao, ret.xml, chave);
    return arquivo;
}

bool EhDeclaracaoImportacao(const QString &arquivo)
{
    // Decided by the root element, not by the file's name.
    return fiscal::NomeRaizArquivoXml(arquivo) == QLatin1String("ListaDeclaracoes");
}

} // namespace tavil::backoffice
