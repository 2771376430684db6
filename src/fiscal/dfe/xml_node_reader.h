#pragma once

#include <cstdint>
#include <span>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <libxml/tree.h>

#include "fiscal/enums/layer_enums.h"

namespace tavil::fiscal {

class TSignature;

// Environment of the DOM-based fiscal classes (the older ones use TfscTipoAmbiente).
enum class TFscTipoAmbiente : std::uint8_t { taProducao, taHomologacao };

// Field kind of the DOM-based writers and readers: the one field kind of the fiscal layer.
using TTipoCampoXml = TfscTipoCampo;

// The node's trimmed text converted by kind: texts as text, integers of the digits only, decimals
// with "." or "," (the last separator counts), dates and times as TDateTime values (double), booleans.
// An absent node reads empty / 0 / false.
QVariant LeConteudoNo(const xmlNode *no, TTipoCampoXml tipo);
// The attribute's trimmed text; empty when absent.
QString LeConteudoAtributo(const xmlAttr *atributo);
// The child CNPJ, or the child CPF when that is empty.
QString LeCNPJCPFNo(const xmlNode *no);
// Fills the signature values from a Signature element (children by local name, any namespace).
void LeSignatureNo(const xmlNode *no, TSignature &assinatura);

QString AmbienteToStr(TFscTipoAmbiente ambiente);
TFscTipoAmbiente StrToAmbiente(bool &ok, const QString &codigo);
// Generic code lookups of the DOM family: case-insensitive, the last match winning; an unknown text
// gives ok false and the first value.
int TextoToEnumXml(bool &ok, const QString &texto, const QStringList &codigos, std::span<const int> valores);
QString EnumToTextoXml(int valor, const QStringList &codigos, std::span<const int> valores);
// "True" when the text is "true" in any case, else "False".
QString NormalizaBoolTexto(const QString &texto);

} // namespace tavil::fiscal
