#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the fiscal XML copy takes of each document: the kinds, their summary lines and the file patterns
// of a document's XML files in the XML folder (no database, no files).
namespace tavil::shared {

enum class TTipoCopiaXml { NFe, NFCe, CFeSat, CTe };

// The kinds in the order a run takes them.
inline constexpr TTipoCopiaXml kTiposCopiaXml[] = {TTipoCopiaXml::NFe, TTipoCopiaXml::NFCe,
                                                   TTipoCopiaXml::CFeSat, TTipoCopiaXml::CTe};

struct TDadosTipoCopiaXml
{
    QString saida;    // the zip's or folder's name: "NFes", "NFCes", "CFeSat", "CTes"
    QString titulo;   // the summary section's title
    QString ambiente; // the environment parameter (empty: none)
    QString modelo;   // the model of the status description ("55" or "59")
};
const TDadosTipoCopiaXml &DadosTipoCopiaXml(TTipoCopiaXml tipo);

// A document row as the kind's query reads it.
struct TDocumentoCopiaXml
{
    QString numero;
    QString serie;
    QString chave; // ID_NFE, CHAVE or CHAVE_CTE (a voided NF-e or NFC-e: the voiding identifier)
    QString status;
    QString chaveCancelamento; // CF-e SAT: the cancellation's key (TB_SAT_CANC.CHAVE)
};

// Patterns relative to the XML folder, "/" between folders, "*" and "?" as wildcards (folder names match
// whatever their letter case). With `primeiroQueExiste` only the files of the first pattern that finds any
// are taken; otherwise every pattern's files.
struct TGrupoPadroes
{
    bool primeiroQueExiste = false;
    QStringList padroes;
};

// The XML files of a document: its authorised XML, cancellation events and requests, voiding files and
// correction letters, by status. A row the kind skips (an NF-e denied, a CF-e pending) gives none. Keys
// enter patterns only as 44 digits (a voiding identifier only as digits), series and numbers only as
// digits: a pattern built from anything else is left out.
QList<TGrupoPadroes> PadroesDocumento(TTipoCopiaXml tipo, const TDocumentoCopiaXml &documento);

// The four header lines of a kind's section: asterisks, title, asterisks, columns.
QStringList CabecalhoResumo(TTipoCopiaXml tipo);
// The summary line of a file taken: number (9 digits), series (3 digits; none for CF-e SAT), status
// description and the file's name.
QString LinhaResumo(TTipoCopiaXml tipo, const TDocumentoCopiaXml &documento, const QString &nomeArquivo);

} // namespace tavil::shared
