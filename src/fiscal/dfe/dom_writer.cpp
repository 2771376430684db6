/*
 * Builds XML elements for the fiscal writers on one libxml2 document per writer. GravaCampo
 * formats a typed value, records alerts about it and returns a new element; GravaCNPJCPF adds the
 * choice of tag and its own alerts on top. Elements come back unattached, and the caller links
 * them into the tree. Options are created on first use and steer formatting, text conversion and
 * the validate-only mode, while alerts gather in ListaDeAlertas.
 */
#include "fiscal/dfe/dom_writer.h"

#include "fiscal/dfe/signature_block.h"
#include "fiscal/dfe/signature_helpers.h"
#include "fiscal/enums/layer_enums.h"

namespace tavil::fiscal {

namespace {

// Only lends the array's buffer: the QByteArray must live until the libxml2 call returns. A
// temporary built inside the call's arguments does.
const xmlChar *x(const QByteArray &b)
{
    return reinterpret_cast<const xmlChar *>(b.constData());
}

// The tag writer's kind for the shared formatting; the two kinds without a format map to nothing.
bool tipoGerador(TTipoCampoXml t, TfscTipoCampo &saida)
{
    using X = TTipoCampoXml;
    using C = TfscTipoCampo;
    switch (t) {
    case X::tcStr:
        saida = C::tcStr;
        return true;
    case X::tcInt:
        saida = C::tcInt;
        return true;
    case X::tcInt64:
        saida = C::tcInt64;
        return true;
    case X::tcDat:
        saida = C::tcDat;
        return true;
    case X::tcDatHor:
        saida = C::tcDatHor;
        return true;
    case X::tcEsp:
        saida = C::tcEsp;
        return true;
    case X::tcDe2:
        saida = C::tcDe2;
        return true;
    case X::tcDe3:
        saida = C::tcDe3;
        return true;
    case X::tcDe4:
        saida = C::tcDe4;
        return true;
    case X::tcDe5:
        saida = C::tcDe5;
        return true;
    case X::tcDe6:
        saida = C::tcDe6;
        return true;
    case X::tcDe8:
        saida = C::tcDe8;
        return true;
    case X::tcDe10:
        saida = C::tcDe10;
        return true;
    case X::tcHor:
        saida = C::tcHor;
        return true;
    case X::tcDatCFe:
        saida = C::tcDatCFe;
        return true;
    case X::tcHorCFe:
        saida = C::tcHorCFe;
        return true;
    case X::tcDatVcto:
        saida = C::tcDatVcto;
        return true;
    case X::tcBoolStr:
        saida = C::tcBoolStr;
        return true;
    case X::tcStrOrig:
        saida = C::tcStrOrig;
        return true;
    case X::tcNumStr:
        saida = C::tcNumStr;
        return true;
    case X::tcDe1:
        saida = C::tcDe1;
        return true;
    case X::tcDatBol:
        saida = C::tcDatBol;
        return true;
    // saida stays unassigned for these kinds, so callers must test the result before using it.
    // GravaCampo formats tcDe7 itself with seven decimals and gives the other two no formatted
    // content, only their limits.
    case X::tcDe7:
    case X::tcDatHorCFe:
    case X::tcDatMDA:
        return false;
    }
    return false;
}

} // namespace

TFscXmlWriter::TFscXmlWriter() : m_document(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0"))) {}

TFscXmlWriter::~TFscXmlWriter() = default;

TFscXmlWriterOptions &TFscXmlWriter::Opcoes()
{
    // Created on first use and not in the constructor, because CriaOpcoes is pure virtual and the
    // descendant does not exist yet while the base is being built.
    if (!m_opcoes)
        m_opcoes = CriaOpcoes();
    return *m_opcoes;
}

QString TFscXmlWriter::Xml() const
{
    return salvaDocumento(m_document.get(), false, false);
}

// The node is tied to the document but not linked into its tree, so the document will not free it
// until the caller appends it.
xmlNode *TFscXmlWriter::CriaElemento(const QString &nome, const QString &ns, const QString &prefixo)
{
    const QByteArray n = (PrefixoPadrao + nome).toUtf8();
    xmlNode *el = xmlNewDocNode(m_document.get(), nullptr, x(n), nullptr);
    if (!ns.isEmpty()) {
        const QByteArray href = ns.toUtf8();
        const QByteArray pre = prefixo.toUtf8();
        // A null prefix declares ns as the default namespace of the element; otherwise the
        // declaration carries the prefix, and xmlSetNs puts the element itself in that namespace.
        xmlNs *espaco = xmlNewNs(el, x(href), prefixo.isEmpty() ? nullptr : x(pre));
        xmlSetNs(el, espaco);
    }
    return el;
}

xmlNode *TFscXmlWriter::GravaCampo(TTipoCampoXml Tipo, const QString &ID, const QString &TAG, int min,
                                   int max, int ocorrencias, const QVariant &valor, const QString &Descricao,
                                   bool ParseTextoXML, const QString &Atributo)
{
    // A negative count switches the field off entirely: no element and no alert.
    if (ocorrencias < 0)
        return nullptr;
    TFscXmlWriterOptions &op = Opcoes();
    const OpcoesFormato formato{op.DecimalChar, op.SuprimirDecimais};
    CampoFormatado campo;
    TfscTipoCampo tipo;
    if (tipoGerador(Tipo, tipo)) {
        campo = FormataCampo(tipo, valor, min, max, ocorrencias, formato);
    } else if (Tipo == TTipoCampoXml::tcDe7) {
        campo = FormataCampoDecimal(valor, 7, min, max, ocorrencias, formato);
    } else {
        campo.min = min;
        campo.max = max;
    }
    if (Tipo == TTipoCampoXml::tcEsp && campo.espInvalido)
        AdicionaAlerta(ID.trimmed(), TAG, kAlertaConteudoInvalido, Descricao);
    // Called even when there is nothing to report, since AdicionaAlerta ignores a blank alert.
    AdicionaAlerta(ID.trimmed(), TAG, AlertaCampo(campo, valor, ocorrencias, true), Descricao);

    // Placed after the alerts, so a validate-only run collects the same alerts as a writing run
    // but creates no element.
    if (op.SomenteValidar)
        return nullptr;
    // An empty value still gives an empty element when ocorrencias is 1; with 0 or more than 1 the
    // field is left out.
    if (campo.vazio)
        return ocorrencias == 1 ? CriaElemento(TAG.trimmed()) : nullptr;

    xmlNode *el = CriaElemento(TAG.trimmed());
    QString conteudo =
        ParseTextoXML
            ? ConverteTextoXML(campo.conteudo, {op.RetirarAcentos, op.RetirarEspacos, op.QuebraLinha, false})
            : campo.conteudo;
    const qsizetype inicioCData = conteudo.indexOf(QLatin1String("<![CDATA["));
    if (conteudo.contains(QLatin1String("CDATA")) && inicioCData >= 0) {
        // 9 is the length of the opening marker. For "<![CDATA[a&b]]>" de is 9 and ate is 12, so
        // the node gets "a&b"; the markers are left out because libxml2 writes its own. Without a
        // closing marker the text runs to the end.
        const qsizetype de = inicioCData + 9;
        const qsizetype ate = conteudo.indexOf(QLatin1String("]]>"), de);
        const QByteArray dados = conteudo.mid(de, ate < 0 ? -1 : ate - de).toUtf8();
        xmlAddChild(el, xmlNewCDataBlock(m_document.get(), x(dados), int(dados.size())));
    } else {
        const QByteArray dados = conteudo.toUtf8();
        // The node takes raw text; libxml2 escapes characters such as & and < when the document is
        // saved.
        xmlAddChild(el, xmlNewDocText(m_document.get(), x(dados)));
    }
    // Splits at the first '=', so "Id = a=b" gives the name "Id" and the value "a=b". An '=' at
    // the very start leaves no name and sets no attribute. Fields that returned earlier as empty
    // get none either.
    const qsizetype igual = Atributo.indexOf(QLatin1Char('='));
    if (igual > 0) {
        const QByteArray nome = Atributo.left(igual).trimmed().toUtf8();
        const QByteArray v = Atributo.mid(igual + 1).trimmed().toUtf8();
        xmlSetProp(el, x(nome), x(v));
    }
    return el;
}

xmlNode *TFscXmlWriter::GravaCNPJCPF(const QString &ID1, const QString &ID2, const QString &CNPJCPF,
                                     bool obrigatorio, bool PreencheZeros)
{
    const CampoCNPJCPF c = PreparaCNPJCPF(CNPJCPF, obrigatorio, PreencheZeros);
    const QString tag = c.cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    const QString &id = c.cpf ? ID2 : ID1;
    // A mandatory number is passed with ocorrencias 1, so an empty one still leaves its tag in the
    // document, while an optional one gives null.
    xmlNode *el =
        GravaCampo(TTipoCampoXml::tcStr, id, tag, 0, c.cpf ? 11 : 14, obrigatorio ? 1 : 0, c.numero);
    // These alerts come on top of those from GravaCampo and are recorded even when el is null, as
    // in a validate-only run.
    if (c.documentoInvalido)
        AdicionaAlerta(id, tag, kAlertaConteudoInvalido, tag);
    if (c.tamanhoInvalido)
        AdicionaAlerta(ID1 + QLatin1Char('-') + ID2, QStringLiteral("CNPJ-CPF"), kAlertaConteudoInvalido,
                       QStringLiteral("CNPJ/CPF"));
    return el;
}

void TFscXmlWriter::AdicionaAlerta(const QString &ID, const QString &TAG, const QString &Alerta,
                                   const QString &Descricao)
{
    if (Alerta.trimmed().isEmpty())
        return;
    // This writer keeps no path of open groups: %TAGNIVEL% shows the element itself.
    ListaDeAlertas << FormataAlerta(Opcoes().FormatoAlerta, QLatin1Char('<') + TAG + QLatin1Char('>'), ID,
                                    TAG, Descricao, Alerta);
}

// Copies the values in assinatura as they stand; no digest or signature is computed here. The
// algorithms are fixed constants and do not come from assinatura. The children are created in the
// sequence the XML Signature schema demands, so the calls must keep their order.
xmlNode *TFscXmlWriter::GeraSignature(const TSignature &assinatura)
{
    xmlDoc *doc = m_document.get();
    xmlNode *sig = xmlNewDocNode(doc, nullptr, x("Signature"), nullptr);
    xmlNs *ds = xmlNewNs(sig, x(kNamespaceDSig.toUtf8()), nullptr);
    xmlSetNs(sig, ds);
    auto filho = [&](xmlNode *pai, const char *nome, const QString &texto = {}) {
        const QByteArray t = texto.toUtf8();
        // xmlNewTextChild escapes the text, and a null content leaves the element without a text
        // node. Passing ds keeps each child in the signature namespace without declaring it again.
        return xmlNewTextChild(pai, ds, x(nome), texto.isEmpty() ? nullptr : x(t));
    };
    auto algoritmo = [&](xmlNode *pai, const char *nome, const QString &alg) {
        xmlNode *n = filho(pai, nome);
        xmlSetProp(n, x("Algorithm"), x(alg.toUtf8()));
        return n;
    };
    xmlNode *signedInfo = filho(sig, "SignedInfo");
    algoritmo(signedInfo, "CanonicalizationMethod", kAlgoritmoC14N);
    algoritmo(signedInfo, "SignatureMethod", kAlgoritmoRsaSha1);
    xmlNode *reference = filho(signedInfo, "Reference");
    xmlSetProp(reference, x("URI"), x(assinatura.URI.toUtf8()));
    xmlNode *transforms = filho(reference, "Transforms");
    // The enveloped transform comes first because it removes the Signature element from the node
    // set, which canonicalisation then turns into the bytes to be digested.
    algoritmo(transforms, "Transform", kAlgoritmoEnveloped);
    algoritmo(transforms, "Transform", kAlgoritmoC14N);
    algoritmo(reference, "DigestMethod", kAlgoritmoSha1);
    filho(reference, "DigestValue", assinatura.DigestValue);
    filho(sig, "SignatureValue", assinatura.SignatureValue);
    // Nested from the inside out: each call returns the new node, which becomes the parent of the
    // next.
    filho(filho(filho(sig, "KeyInfo"), "X509Data"), "X509Certificate", assinatura.X509Certificate);
    return sig;
}

} // namespace tavil::fiscal
