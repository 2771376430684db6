#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

// Text forms of fiscal XML: decoding a file's bytes by the encoding it declares, the UTF-8 declaration
// rule and the presence of a signature.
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
// The first whole element of that name in a text this system wrote (start tag to end tag, exactly as
// written; empty when absent). Used on the signer's own output to carry the signed bytes unchanged.
QString ElementoDoTexto(const QString &texto, const QString &nome);
// The content of the first element of that name in a text (between its start tag and the last end tag of
// that name); empty when absent.
QString ConteudoDoElementoTexto(const QString &xml, const QString &nome);
// The text without any XML declaration.
QString SemDeclaracoes(QString texto);
// True when the text is well-formed XML holding a Signature element (any namespace).
bool TemAssinatura(const QString &xml);
// The same for a document already parsed (false for null).
bool TemAssinatura(const xmlDoc *doc);

} // namespace tavil::fiscal
