#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "fiscal/dfe/xml_texto.h"

// Cutting a text that holds several NF-e documents into one text per document, as the document list
// handles them (by the XML parser, never by searching the text for tags). The decoding and declaration
// rules are the engine's (fiscal/dfe/xml_texto.h).
namespace tavil::fiscal {

// Splits a text holding one or more NF-e documents one after the other (each a bare NFe, an nfeProc or
// a procNFe, each with or without its own XML declaration). Every top-level element that is such a
// document gives its text exactly as written (declaration included); any other top-level element
// gives the NFe documents (or processed documents) it holds, written out by the parser; a top-level
// element with no NFe in it gives nothing. Throws EFscException for text that is not well-formed.
QStringList DivideDocumentosNFe(const QString &texto);
// The same, handing each document to `documento` as soon as it is cut (those before a malformed one
// are handed over before the error is thrown).
void PercorreDocumentosNFe(const QString &texto, const std::function<void(const QString &)> &documento);

} // namespace tavil::fiscal
