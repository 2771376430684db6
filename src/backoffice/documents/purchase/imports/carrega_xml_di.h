#pragma once

#include <QString>

#include "backoffice/documents/purchase/imports/carrega_xml_nfe.h"

// The reading of a customs broker's import declaration (root ListaDeclaracoes) into the import model: one
// item per good, with the declaration's data, linked to products by description.
namespace tavil::backoffice {

// `cfopCompra` is the purchase's CFOP: a declaration is taken only into an import (first digit "3").
TResultadoCargaXml CarregaXMLDI(platform::db::Connection &conexao, const QString &caminho,
                                TModeloXmlCompra &modelo, const QString &cfopCompra);

} // namespace tavil::backoffice
