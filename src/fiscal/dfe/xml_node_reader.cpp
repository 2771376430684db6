/*
 * Converts nodes of a parsed XML tree into typed values and translates between code texts and enum
 * values. Node text is taken through textoNo and trimmed; simple kinds are converted here and the
 * rest go to ConverteCampoLido. The child lookups accept null nodes, so a missing branch reads as
 * empty without a test at each level. No state is kept between calls.
 */
#include "fiscal/dfe/xml_node_reader.h"

#include <QDate>

#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/signature_block.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/enums/layer_enums.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

using platform::TDateTime;

namespace {

// Both names stand for the same enum, so the listed kinds map to themselves; the switch exists to
// send the remaining ones to plain text.
TfscTipoCampo tipoLeitor(TTipoCampoXml t)
{
    using X = TTipoCampoXml;
    using C = TfscTipoCampo;
    switch (t) {
    case X::tcInt:
        return C::tcInt;
    case X::tcInt64:
        return C::tcInt64;
    case X::tcDat:
        return C::tcDat;
    case X::tcDatHor:
        return C::tcDatHor;
    case X::tcDe2:
        return C::tcDe2;
    case X::tcDe3:
        return C::tcDe3;
    case X::tcDe4:
        return C::tcDe4;
    case X::tcDe5:
        return C::tcDe5;
    case X::tcDe6:
        return C::tcDe6;
    case X::tcDe7:
        return C::tcDe7;
    case X::tcDe8:
        return C::tcDe8;
    case X::tcDe10:
        return C::tcDe10;
    case X::tcDatCFe:
        return C::tcDatCFe;
    case X::tcDatVcto:
        return C::tcDatVcto;
    case X::tcDatHorCFe:
        return C::tcDatHorCFe;
    default:
        return C::tcStr;
    }
}

// Positions count from 1: in "14:30:05", position 4 with length 2 gives 30. A missing or
// non-numeric part counts as 0.
int numeroOuZero(const QString &s, int de, int tamanho)
{
    bool ok = false;
    const int v = s.mid(de - 1, tamanho).toInt(&ok);
    return ok ? v : 0;
}

} // namespace

QVariant LeConteudoNo(const xmlNode *no, TTipoCampoXml tipo)
{
    const QString texto = textoNo(no).trimmed();
    using X = TTipoCampoXml;
    switch (tipo) {
    case X::tcStr:
    case X::tcEsp:
    case X::tcStrOrig:
    case X::tcNumStr:
        return QVariant(texto);
    // Only the word true, in any case, gives true; "1" and empty text give false.
    case X::tcBoolStr:
        return QVariant(!texto.isEmpty() && texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    case X::tcHor:
    case X::tcHorCFe: {
        if (texto.isEmpty())
            return QVariant(0.0);
        // The colons shift the positions: "14:30:05" is read at 1, 4 and 7, while the compact
        // "143005" is read at 1, 3 and 5.
        const bool cfe = tipo == X::tcHorCFe;
        const QTime h(numeroOuZero(texto, 1, 2), numeroOuZero(texto, cfe ? 3 : 4, 2),
                      numeroOuZero(texto, cfe ? 5 : 7, 2));
        return QVariant(TDateTime::fromTime(h).value());
    }
    case X::tcDatMDA:
        if (texto.isEmpty())
            return QVariant(0.0);
        // The text comes month first, so the first two parts are swapped: "12/31/2024" becomes
        // "31/12/2024" and is converted as a day-first date. Empty text has to leave earlier, or a
        // lone "/" would reach the converter.
        return ConverteCampoLido(TfscTipoCampo::tcDatVcto,
                                 texto.mid(3, 2) + QLatin1Char('/') + texto.mid(0, 2) + texto.mid(5),
                                 QString());
    default:
        return ConverteCampoLido(tipoLeitor(tipo), texto, nomeLocal(no));
    }
}

QString LeConteudoAtributo(const xmlAttr *atributo)
{
    // The cast works because libxml2 gives attributes and nodes the same leading fields, and
    // textoNo checks the type before reading further.
    return textoNo(reinterpret_cast<const xmlNode *>(atributo)).trimmed();
}

QString LeCNPJCPFNo(const xmlNode *no)
{
    QString r = LeConteudoNo(filhoPorNome(no, "CNPJ"), TTipoCampoXml::tcStr).toString();
    // A CNPJ holding only spaces was trimmed to empty, so it also falls through to the CPF.
    if (r.isEmpty())
        r = LeConteudoNo(filhoPorNome(no, "CPF"), TTipoCampoXml::tcStr).toString();
    return r;
}

void LeSignatureNo(const xmlNode *no, TSignature &assinatura)
{
    // Without a Signature the target keeps its values; with one, any part that is missing
    // overwrites its field with an empty text.
    if (!no)
        return;
    const xmlNode *reference = filhoPorNome(filhoPorNome(no, "SignedInfo"), "Reference");
    // The URI keeps its leading "#" and is not trimmed, unlike the three Base64 values.
    assinatura.URI = atributo(reference, "URI");
    assinatura.DigestValue = textoNo(filhoPorNome(reference, "DigestValue")).trimmed();
    assinatura.SignatureValue = textoNo(filhoPorNome(no, "SignatureValue")).trimmed();
    assinatura.X509Certificate =
        textoNo(filhoPorNome(filhoPorNome(filhoPorNome(no, "KeyInfo"), "X509Data"), "X509Certificate"))
            .trimmed();
}

QString AmbienteToStr(TFscTipoAmbiente ambiente)
{
    return ambiente == TFscTipoAmbiente::taHomologacao ? QStringLiteral("2") : QStringLiteral("1");
}

TFscTipoAmbiente StrToAmbiente(bool &ok, const QString &codigo)
{
    // Must stay in the same order as the codes below, since they are paired by index: "2" is at
    // index 1 and gives taHomologacao. An unknown code gives taProducao with ok false.
    static constexpr int valores[] = {int(TFscTipoAmbiente::taProducao),
                                      int(TFscTipoAmbiente::taHomologacao)};
    const int v = TextoToEnumXml(ok, codigo, {QStringLiteral("1"), QStringLiteral("2")}, valores);
    return TFscTipoAmbiente(v);
}

int TextoToEnumXml(bool &ok, const QString &texto, const QStringList &codigos, std::span<const int> valores)
{
    int achado = -1;
    ok = false;
    // Stops at the shorter list, so an unpaired code or value is ignored. There is no break, which
    // is what lets a later duplicate win.
    for (qsizetype i = 0; i < codigos.size() && i < qsizetype(valores.size()); ++i) {
        if (texto.compare(codigos.at(i), Qt::CaseInsensitive) == 0) {
            achado = valores[std::size_t(i)];
            ok = true;
        }
    }
    // Callers must test ok, because this fallback looks like a real value; an empty list gives 0.
    if (!ok)
        return valores.empty() ? 0 : valores.front();
    return achado;
}

QString EnumToTextoXml(int valor, const QStringList &codigos, std::span<const int> valores)
{
    QString r;
    // A value paired with several codes yields the last of them, and an unknown value yields an
    // empty text.
    for (qsizetype i = 0; i < codigos.size() && i < qsizetype(valores.size()); ++i) {
        if (valores[std::size_t(i)] == valor)
            r = codigos.at(i);
    }
    return r;
}

QString NormalizaBoolTexto(const QString &texto)
{
    // The text is not trimmed here, so "true" with surrounding spaces gives "False".
    return texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? QStringLiteral("True")
                                                                          : QStringLiteral("False");
}

} // namespace tavil::fiscal
