#pragma once

#include <QString>

#include "backoffice/documents/purchase/imports/casamento_itens_xml.h"
#include "backoffice/documents/purchase/imports/cfop_unidade_xml.h"
#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"
#include "fiscal/nfe/model/nfe_document_tree_items.h"

// One item of a supplier's NF-e read into the import's item list and its lots.
namespace tavil::backoffice {

struct TContextoItemXml
{
    const TTabelasItemXml &tabelas;
    TCasamentoItensXml &casamento;
    QString cnpjEmitente; // digits
    QString ufEmitente;
};

// The description with every character the import refuses replaced by a blank; one line
// ("<char> no produto <description>") per occurrence added to `linhas`.
QString LimpaDescricaoXml(const QString &descricao, QStringList *linhas);

// Appends the item's row (and its lots) to the model. False, with nothing appended, when the item has no
// quantity but a unit value: the whole load must stop.
bool LeItemXmlCompra(const fiscal::TDetCollectionItem &det, TContextoItemXml &contexto,
                     TModeloXmlCompra &modelo);

// The value as the layout writes it ("." and `casas` decimals).
QString TextoDecimalXml(const Currency &valor, int casas = 2);

} // namespace tavil::backoffice
