#pragma once

#include <functional>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text forms of NF-e XML as the document list handles them: decoding a file's bytes by the encoding it
// declares, the UTF-8 declaration rule, and cutting a text that holds several documents into one text
// per document (by the XML parser, never by searching the text for tags).
namespace tavil::fiscal {

inline const QString kDeclaracaoUTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The bytes of an XML file as text: a byte-order mark decides; otherwise the encoding named in the
// XML declaration (UTF-8 or a Latin encoding such as ISO-8859-1 or windows-1252); without one UTF-8,
// or windows-1252 when the bytes are not valid UTF-8.
QString DecodificaXml(const QByteArray &bytes);
// True when the first 50 characters, lower-cased, hold "encoding" followed later by "utf-8".
bool DeclaraUTF8(const QString &xml);
// The text without its leading XML declaration (and the blanks after it); unchanged when it has none.
QString RemoveDeclaracao(const QString &xml);
// The UTF-8 form of a document: unchanged when it declares UTF-8, otherwise its declaration (if any)
// replaced by the UTF-8 one.
QString FormaUTF8(const QString &xml);
// True when the text is well-formed XML holding a Signature element (any namespace).
bool TemAssinatura(const QString &xml);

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
