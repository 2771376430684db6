#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal {
struct TEntradaXml;
}

// The reading of a supplier's NF-e (layouts 3.10 and 4.00, a bare NFe or an authorised nfeProc) into the
// import window's model. The file goes through the outside-XML intake first, with the store's check of the
// authorisation (fiscal/issuing/situacao_chave_nfe.h): what makes it unusable refuses it with the reason; a
// document that is not the supplier's authorised NF-e is shown as such, with why, before anything is kept,
// and loads only when the store answers yes (its copy is then kept as not verified); what only casts doubt
// on it is shown ("Atenção: ...") and kept with the copy.
namespace tavil::backoffice {

struct TOpcoesCargaXml
{
    // The schema package the NF-e issuing uses (a missing schema is a warning).
    QString pastaSchemas;
    bool desconsiderarEAN = false;       // "Desconsiderar EAN"
    bool desconsiderarDescricao = false; // "Desconsiderar descrição"
    // The purchase window's duplicate rule: true when the document must not be imported (number, series,
    // model "55", supplier id).
    std::function<bool(const QString &numero, const QString &serie, const QString &modelo,
                       const QString &idFornecedor)>
        verificaNFDuplicada;
    // Finds or registers the supplier (sets IdFornecedorXML) and the carrier (sets vTransportadora).
    std::function<void(TModeloXmlCompra &)> verificaFornecedor;
    std::function<void(TModeloXmlCompra &)> verificaTransportadora;
    // Items read so far out of the total (the wait popup).
    std::function<void(int lidos, int total)> progresso;
    // The lines of the invalid characters replaced (the invalid-character dialog).
    std::function<void(const QStringList &linhas)> mostraCaracteresInvalidos;
};

enum class TResultadoCargaXml {
    Carregado, // the document is in the model
    Recusado,  // told to the user; what was filled so far is left in place
    Cancelado, // the duplicate rule refused it: the window closes with Cancel
    SemArquivo // the file does not exist: nothing happens
};

TResultadoCargaXml CarregaXMLNFe(platform::db::Connection &conexao, const QString &caminho,
                                 TModeloXmlCompra &modelo, const TOpcoesCargaXml &opcoes);

// The question shown for a document the intake did not verify: its failures, its other findings, and
// whether to load it all the same.
QString TextoNFeNaoVerificada(const fiscal::TEntradaXml &entrada);

} // namespace tavil::backoffice
