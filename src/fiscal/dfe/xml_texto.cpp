/*
 * Turns the raw bytes of an XML file into text and works on that text with plain searches; a parse
 * happens only to look for a signature. Decoding tries the byte-order mark first, then the
 * declared encoding, then strict UTF-8 with windows-1252 as the fallback. The declaration helpers
 * build on each other: the UTF-8 form first asks whether UTF-8 is already declared, and otherwise
 * strips the old declaration and puts the standard one in front. The functions share no state, and
 * text that is absent or left unclosed gives an empty or unchanged result, not an error.
 */
#include "fiscal/dfe/xml_texto.h"

#include <QRegularExpression>

#include <QRegularExpression>
#include <QStringDecoder>

#include "fiscal/dfe/xml_documento.h"
#include "platform/core/cp1252.h"

namespace tavil::fiscal {

namespace {

// The value of encoding="..." in a declaration at the very start of the bytes; empty when none.
QByteArray encodingDeclarado(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype fim = bytes.indexOf("?>");
    if (fim < 0)
        return {};
    // Cutting at "?>" keeps the search inside the declaration, so the word "encoding" in the
    // document's body is never taken for it.
    const QByteArray decl = bytes.left(fim);
    const qsizetype p = decl.indexOf("encoding");
    if (p < 0)
        return {};
    // 8 is the length of "encoding"; the loop then steps over blanks and the equals sign up to the
    // opening quote.
    qsizetype i = p + 8;
    while (i < decl.size() && (decl.at(i) == ' ' || decl.at(i) == '='))
        ++i;
    if (i >= decl.size() || (decl.at(i) != '"' && decl.at(i) != '\''))
        return {};
    const char aspa = decl.at(i);
    // The value must close with the same quote that opened it; an unclosed value counts as no
    // declaration.
    const qsizetype f = decl.indexOf(aspa, i + 1);
    return f < 0 ? QByteArray() : decl.mid(i + 1, f - i - 1).trimmed();
}

QString windows1252(const QByteArray &bytes)
{
    return platform::fromCp1252(bytes);
}

} // namespace

QString DecodificaXml(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // The mark's two bytes choose the byte order and are dropped, so they don't appear as a
    // character in the text.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                      : QStringConverter::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    const QByteArray enc = encodingDeclarado(bytes).toLower();
    // A declared UTF-8 takes the same path as no declaration, so its bytes are still checked
    // below.
    if (!enc.isEmpty() && enc != "utf-8" && enc != "utf8") {
        if (enc == "iso-8859-1" || enc == "latin1" || enc == "latin-1" || enc == "iso8859-1")
            return QString::fromLatin1(bytes);
        // A name the decoder doesn't know leaves it invalid, and windows-1252 is used instead.
        QStringDecoder d(enc.constData());
        if (d.isValid())
            return d.decode(bytes);
        return windows1252(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    // The QString type matters: decode() returns a lazy object, and the conversion to QString does
    // the work. hasError() means something only after it. For example, byte E7 followed by "a" is
    // not valid UTF-8, so the whole input is read again as windows-1252, where E7 is "ç".
    const QString texto = utf8.decode(bytes);
    return utf8.hasError() ? windows1252(bytes) : texto;
}

bool DeclaraUTF8(const QString &xml)
{
    const QString inicio = xml.left(50).toLower();
    const qsizetype p = inicio.indexOf(QLatin1String("encoding"));
    // In the standard declaration "encoding" is at 20 and "utf-8" at 30, so the result is true; a
    // missing "utf-8" gives -1, which is never above p.
    return p >= 0 && inicio.indexOf(QLatin1String("utf-8"), p) > p;
}

QString RemoveDeclaracao(const QString &xml)
{
    if (!xml.startsWith(QLatin1String("<?xml")))
        return xml;
    const qsizetype fim = xml.indexOf(QLatin1String("?>"));
    if (fim < 0)
        return xml;
    qsizetype i = fim + 2;
    while (i < xml.size() && xml.at(i).isSpace())
        ++i;
    return xml.mid(i);
}

QString FormaUTF8(const QString &xml)
{
    if (DeclaraUTF8(xml))
        return xml;
    // The result declares UTF-8 itself, so a second call returns it unchanged.
    return kDeclaracaoUTF8 + RemoveDeclaracao(xml);
}

bool TemAssinatura(const QString &xml)
{
    // A text that never names it holds no Signature element: no need to parse it.
    if (!xml.contains(QLatin1String("Signature")))
        return false;
    const XmlDocPtr doc = LeXmlSeguro(xml);
    return TemAssinatura(doc.get());
}

bool TemAssinatura(const xmlDoc *doc)
{
    if (!doc)
        return false;
    xmlNode *raiz = xmlDocGetRootElement(const_cast<xmlDoc *>(doc));
    // (a signed document's signature is most often the root's last element: found without a walk)
    for (const xmlNode *n = raiz ? raiz->last : nullptr; n; n = n->prev) {
        if (n->type == XML_ELEMENT_NODE) {
            if (xmlStrEqual(n->name, BAD_CAST "Signature"))
                return true;
            // Only the last element is tested here; blanks and comments after it are skipped, and
            // any other element leads to the full walk below.
            break;
        }
    }
    for (xmlNode *n = raiz; n; n = proximoElemento(n, raiz)) {
        if (n->type == XML_ELEMENT_NODE && n->name && n->name[0] == 'S' &&
            xmlStrEqual(n->name, BAD_CAST "Signature"))
            return true;
    }
    return false;
}

QString ElementoDoTexto(const QString &texto, const QString &nome)
{
    // The character after the name must end it: for "NFe", "<NFe xmlns" matches but "<NFeProc"
    // does not. The name is escaped so that it is matched literally.
    const QRegularExpression inicio(QLatin1Char('<') + QRegularExpression::escape(nome) +
                                    QStringLiteral("[ >/]"));
    const qsizetype ini = texto.indexOf(inicio);
    if (ini < 0)
        return {};
    const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
    const qsizetype fim = texto.indexOf(fecha, ini);
    return fim < 0 ? QString() : texto.mid(ini, fim + fecha.size() - ini);
}

QString SemDeclaracoes(QString texto)
{
    for (qsizetype ini = texto.indexOf(QStringLiteral("<?xml")); ini >= 0;
         ini = texto.indexOf(QStringLiteral("<?xml"))) {
        const qsizetype fim = texto.indexOf(QStringLiteral("?>"), ini);
        // Without this exit an unclosed declaration would be found again forever, since each
        // search starts at the beginning.
        if (fim < 0)
            break;
        texto.remove(ini, fim + 2 - ini);
    }
    return texto;
}

QString ConteudoDoElementoTexto(const QString &xml, const QString &nome)
{
    const qsizetype ini = xml.indexOf(QLatin1Char('<') + nome);
    if (ini < 0)
        return {};
    const qsizetype abre = xml.indexOf(QLatin1Char('>'), ini);
    // Taking the last end tag keeps nested elements of the same name inside. In "<a><b>x</b></a>"
    // with "a", abre is 2 and fim is 11, so 8 characters from 3 are returned: "<b>x</b>".
    const qsizetype fim = xml.lastIndexOf(QStringLiteral("</") + nome + QLatin1Char('>'));
    return abre < 0 || fim <= abre ? QString() : xml.mid(abre + 1, fim - abre - 1);
}

} // namespace tavil::fiscal
