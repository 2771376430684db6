#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The look-ups of the recipient-manifest store for one access key: the key's file under
// "XML/Distribuicao", the XML stored with its events, the query of the national distribution by key (which
// lists the document in TB_NFE_MDE once) and the writing of the XML into the key's event rows. A key becomes
// a file name or a query value only when it has 44 digits and a right check digit.
namespace tavil::fiscal {

// What the distribution answered for one key.
struct TRetConsultaMDe
{
    QString chave, serie, numero, CNPJ, nome, IEst, NSU;
    QString emissao; // issue date (or the cancellation's date) as "dd/MM/yyyy"
    QString tipoNFe; // "E" entry, "S" exit
    double valor = 0;
    QString impresso = QStringLiteral(" "); // "A" authorised, "D" denied, "C" cancelled
    int cStat = 0;
    QString motivo;
    int idMde = 0;
    QString xml; // the document or summary exactly as returned
};

// The key's file in the distribution folder when it exists, else empty (also for a key that is not valid).
QString ArquivoXMLDistribuicao(const QString &chave);

// The XML kept with the events of the key (V_NFE_MDE), empty when none or the key is not valid.
QString BuscaXMLArmazenado(platform::db::Connection &conexao, const QString &chave);

// True when the file's document element is "nfeProc" (the authorised document, not a summary). The file is
// read without network, DTD or entities; an unreadable file is false.
bool XMLEhProcNFe(const QString &caminho);

// Writes the XML of the key into its distribution file and returns the path: an empty or invalid key shows
// "Chave do XML não informada!." and returns empty; an empty `xml` takes BuscaXMLArmazenado, and when there
// is none shows "XML não encontrado!" and returns empty.
QString SalvaXMLDistribuicaoChave(platform::db::Connection &conexao, const QString &xml,
                                  const QString &chave);

// Inserts the TB_NFE_MDE row of `ret` and returns its ID_MDE; any error shows "Não foi possível gravar os
// dados." and returns 0.
int InsereNFeMDe(platform::db::Connection &conexao, const TRetConsultaMDe &ret);

// Sets the XML of every event row of `idMde`; false, silently, on any error.
bool GravaXMLEventosMDe(platform::db::Connection &conexao, const QString &xml, int idMde);

// Asks the distribution service for the document of `chave` (state abbreviation `uf`, the CNPJ's digits; the
// web-service time-out `tempoLimiteMs`, the component's own restored afterwards) and fills `ret` from the
// first document of the answer: a summary or authorised document, or a cancellation event. The key's
// TB_NFE_MDE row is reused or inserted (ret.idMde); with `gravaXmlEventos` the XML goes into its event rows.
// False, with the message shown, for an invalid key ("Chave não informada!" or the key check's message), a
// failed call ("Não foi possível consultar o MDe.\r\rMensagem original: ..."), an answer without documents
// ("Nenhum registro encontado!"), a status other than 138 ("Status não é válido!") or a row not written.
bool ConsultaDistribuicaoChave(platform::db::Connection &conexao, const QString &uf, const QString &cnpj,
                               TRetConsultaMDe &ret, bool gravaXmlEventos, const QString &chave,
                               int tempoLimiteMs = 30000);

// The message for a key that cannot be used ("Chave não informada!" when empty), empty for a valid key.
QString ProblemaChaveMDe(const QString &chave);

} // namespace tavil::fiscal
