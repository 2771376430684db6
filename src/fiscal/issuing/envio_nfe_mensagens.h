#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::platform::db {
class Connection;
}

// An authorised NF-e (or NFC-e) sent to its recipient: by e-mail with the DANFE, the XML, the correction
// letters and the boletos; by a WhatsApp link to the national portal's query page; or queued in the
// messaging queue with the documents attached. Paths are built with "/" under the XML folder (PastaXML)
// and the program folder; files are named after the access key, which must be 44 digits.
namespace tavil::fiscal {

// The files of one document that may exist on disk, each in its place (none of them checked here).
struct TArquivosNFe
{
    QString xml;                             // the XML ("Log/NFe/" for an NF-e, "LogNFCE/NFCe/" for an NFC-e)
    QString xmlLog;                          // the NF-e's second name, under "Log/" (empty for an NFC-e)
    QString danfe;                           // the DANFE PDF
    QStringList procAntigos;                 // the authorised files with protocol of the older layouts
    QStringList boletos;                     // boleto 1 to 49, in order
    QString carne;                           // the payment book
    std::vector<QStringList> cartasCorrecao; // per correction letter, its candidates in order
};

// The names for access key `chave`; empty when the key is not 44 digits. `pastaXml` and `pastaPrograma`
// end with "/". `sequencias`: NSEQEVENTO of each correction letter, in order.
TArquivosNFe ArquivosNFe(const QString &pastaXml, const QString &pastaPrograma, const QString &chave,
                         const QString &numero, const QString &protocolo, TfscModeloDF modelo,
                         const std::vector<int> &sequencias);

// The file on disk under the name `arquivo`, its folders and name compared without case when the exact name
// is missing (the issue writes "log/NFe", older installations "Log"); empty when there is none.
QString LocalizaArquivo(const QString &arquivo);

// The seven names of correction letter `sequencia` of key `chave`, in the order CartaCorrecaoExistente reads
// them: (a) "Log/CCe/110110" + key + seq2, (b) "Log/110110" + key + seq2, (c) "Log/Evento/CCe/110110" + key +
// seq2 under `pastaEventos`, (d) to (f) the key-first and sequence-first names under "Log/CCe/" and (g) the
// PDF under "Log/PDF/"; the others under `pastaXml` (both end with "/").
QStringList CandidatosCartaCorrecao(const QString &pastaXml, const QString &pastaEventos,
                                    const QString &chave, int sequencia);

// The existing files of the candidates of one letter: (a), else (b), else (c); then (d), (e), (f) and (g)
// each by itself.
QStringList CartaCorrecaoExistente(const QStringList &candidatos);

// The settings of the texts: [NFE_ENVIO] PORTAL (the national NF-e portal), CONSULTA (its query page's
// path), and NOME_FABRICANTE and SITE_FABRICANTE of [CONFIG] (the e-mail's footer).
struct TTextosEnvioNFe
{
    QString portal;
    QString consulta;
    QString fabricante;
    QString siteFabricante;
};
TTextosEnvioNFe LeTextosEnvioNFe();

QString AssuntoEmailNFe(const QString &nomeEmitente);
QString CorpoEmailNFe(const QString &numero, const QString &serie, const QString &destinatario,
                      const QString &chave, const QString &protocolo, const TTextosEnvioNFe &textos);

// Mails the document of sale `idNFVenda` through TEmail; shows "Nota Fiscal não Autorizada ou XML não
// encontrado! \rNão é possível mandar por email." when it is not authorised or its XML is not on disk.
void EnviaNotaPorEmail(platform::db::Connection &conexao, int idNFVenda, const QString &emailCopia,
                       TfscModeloDF modelo, bool incluiTransportador, bool perguntaBoletos);

// The input box of the customer's mobile (title, prompt, value in and out); false when cancelled.
using PerguntaCelular = std::function<bool(const QString &titulo, const QString &rotulo, QString &valor)>;

// Opens a WhatsApp message with a short link to the portal's query page of the NF-e. The shortener's
// failure (fiscal's EEncurtador) goes to the caller.
void EnviaNotaPorWhatsApp(platform::db::Connection &conexao, int idNFVenda, const PerguntaCelular &pergunta);

// Queues the documents' message and one message per existing file in the messaging queue.
void EnviaDocumentosPorWhatsApp(platform::db::Connection &conexao, int idNFVenda, TfscModeloDF modelo);

} // namespace tavil::fiscal
