/*
 * Reads the XML files kept on disk for an access key and reports the protocol they carry. A local
 * component is configured for the model and loads each candidate in turn, the first document of a
 * file filling the result. When no file can be loaded, the result keeps its defaults, 0 and false.
 */
#include "fiscal/issuing/xml_existente_nfe.h"

#include <QDir>
#include <QFileInfo>

#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "shared/routines/business/xml_backup.h"

namespace tavil::fiscal {

TXMLExistenteNFe VerificaXMLExistenteNFe(const QString &chave, TfscModeloDF modelo,
                                         platform::db::Connection &conexao)
{
    TXMLExistenteNFe r;
    TFscNFe nfe;
    ConfiguraComponenteNFe(nfe, modelo, conexao);
    const QString nome = chave + QStringLiteral("-nfe.xml");
    const QStringList arquivos = {QDir(shared::PastaXML()).filePath(QStringLiteral("log/") + nome),
                                  QDir(nfe.Configuracoes.Arquivos.PathSalvar).filePath(nome)};
    for (const QString &arquivo : arquivos) {
        if (!QFileInfo::exists(arquivo))
            continue;
        try {
            // Empties the list so that Items(0) is the document of this file and not of the
            // previous one.
            nfe.NotasFiscais.Clear();
            if (!nfe.NotasFiscais.LoadFromFile(arquivo, false) || nfe.NotasFiscais.Count() == 0)
                continue;
            const TNFe &doc = nfe.NotasFiscais.Items(0).NFe();
            // Two empty digests would compare equal, so an empty protocol digest is ruled out
            // first.
            r.protocoloProprio =
                !doc.procNFe.digVal.isEmpty() && doc.procNFe.digVal == doc.Signature.DigestValue;
            r.status = doc.procNFe.cStat;
        } catch (const std::exception &) {
            // An unreadable file says nothing.
        }
    }
    return r;
}

} // namespace tavil::fiscal
