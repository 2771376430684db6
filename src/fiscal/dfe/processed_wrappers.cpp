/*
 * Joins a fiscal document and its authorisation protocol into the processed file that holds both.
 * TProcNFe and TProcDFe follow the same path: when neither text was given, they read the document
 * file, take the key from its Id, and get the protocol from a receipt answer, a situation answer
 * or their own fields. A receipt's group is taken as it stands, while the other two sources are
 * rebuilt through Protocolo. The key has to be known before a receipt is searched, since it picks
 * the group. TProcNFe gathers failures as alerts in its writer, while TProcDFe throws.
 */
#include "fiscal/dfe/processed_wrappers.h"

#include <QFileInfo>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/signature_helpers.h"
#include "fiscal/enums/state_codes.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

const QString kArquivoNaoEncontrado = QStringLiteral("Arquivo não encontrado");

bool arquivoExiste(const QString &caminho)
{
    return !caminho.isEmpty() && QFileInfo(caminho).isFile();
}

QString leArquivo(const QString &caminho)
{
    TLeitor leitor;
    leitor.CarregarArquivo(caminho);
    return leitor.Arquivo();
}

// The key of the document: the value of the first Id attribute that begins with the document's tag
// ("NFe3524..."), without those letters.
QString chaveDoDocumento(const QString &texto, const QString &tagGrupo)
{
    XmlDocPtr doc = LeXmlSeguro(texto);
    if (!doc)
        return {};
    QString chave;
    primeiroElemento(xmlDocGetRootElement(doc.get()), [&](xmlNode *n) {
        // The prefix decides which Id counts: with "NFe", an Id such as "ID135..." is passed over
        // and "NFe3524..." gives "3524...". No such Id leaves the key empty, which both GerarXML
        // methods treat as a missing key.
        const QString id = atributo(n, "Id");
        if (!id.startsWith(tagGrupo))
            return false;
        chave = id.mid(tagGrupo.size());
        return true;
    });
    return chave;
}

// The element's bytes as they stand in the text, when its start tag declares its namespace itself:
// from "<" + tag to the following end tag. Empty otherwise.
// `doAssinador`: the text is a document as the signer gave it, whose root is that element: the root's end
// tag is then the text's last one of that name (nothing inside it can be an end tag of that name), looked
// for from the end.
QString recorteDocumento(const QString &texto, const QString &tagGrupo, bool doAssinador = false)
{
    const QString abre = QLatin1Char('<') + tagGrupo;
    const QString fecha = QStringLiteral("</") + tagGrupo + QLatin1Char('>');
    // A plain text search also hits longer names: "<CTe" is found at the start of "<CTeOS", where
    // the next character is "O", so the search moves on. A start tag followed by a line break or
    // "/" is passed over too, and is then left to the parser in elementoDocumento.
    for (qsizetype ini = texto.indexOf(abre); ini >= 0; ini = texto.indexOf(abre, ini + 1)) {
        const qsizetype depois = ini + abre.size();
        if (depois >= texto.size() ||
            (texto.at(depois) != QLatin1Char(' ') && texto.at(depois) != QLatin1Char('>')))
            continue;
        // Only the first true start tag is judged. A missing end tag gives -1, which is below ini,
        // and a start tag without its own "xmlns=" would be incomplete once cut out of its parent;
        // both give up here instead of trying a later element.
        const qsizetype fimTag = texto.indexOf(QLatin1Char('>'), ini);
        const qsizetype fim = doAssinador ? texto.lastIndexOf(fecha) : texto.indexOf(fecha, ini);
        if (fimTag < 0 || fim < ini ||
            !QStringView(texto).sliced(ini, fimTag - ini).contains(QLatin1String("xmlns=")))
            return {};
        // When the element is the whole text, the string itself is returned, which shares its data
        // where mid would copy it.
        return ini == 0 && fim + fecha.size() == texto.size() ? texto
                                                              : texto.mid(ini, fim + fecha.size() - ini);
    }
    return {};
}

// The first element of that name, as standalone XML (its namespace declared on it). A signed
// document keeps its bytes: re-serialising could change them and the stored file must hold the text
// that was signed and sent.
QString elementoDocumento(const QString &texto, const QString &tagGrupo, bool doAssinador = false)
{
    // The cut ends at the first end tag of that name, so it is parsed once to prove it well
    // formed; if that fails, the element is taken from the tree below. A signer's output skips the
    // check, so the caller answers for its form.
    const QString recorte = recorteDocumento(texto, tagGrupo, doAssinador);
    if (!recorte.isEmpty() && (doAssinador || LeXmlSeguro(recorte)))
        return recorte;
    XmlDocPtr doc = LeXmlSeguro(texto);
    if (!doc)
        return {};
    return xmlExterno(primeiroElemento(xmlDocGetRootElement(doc.get()),
                                       [&](xmlNode *n) { return nomeLocal(n) == tagGrupo; }));
}

// Only the value is escaped; the name is written as given and must be a valid tag. An empty value
// still gives a pair of tags, as in "<nProt></nProt>".
QString elemento(const QString &nome, const QString &valor)
{
    return QLatin1Char('<') + nome + QLatin1Char('>') + EscapaXML(valor) + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

// The state whose offset the receipt time carries: the first two letters of the authority's
// application version, or, for a virtual authority ("SV..."), the state of the key (90/91 as DF).
TFusoHorario fusoDoAutorizador(const QString &verAplic, const QString &chave)
{
    const QString uf = verAplic.left(2);
    // For example, "SVRS2024" with a key starting with "35" takes the offset of state code 35, and
    // so does a version whose first two letters are no state. A version starting with "SP" is
    // resolved by those letters, whatever the key says.
    if (uf == QLatin1String("SV") || UFToCodigoUF(uf) < 0)
        return TFusoHorario::PorCodigoUF(chave.left(2).toInt());
    return TFusoHorario::PorUF(uf);
}

// The values of one infProt, all held as text so that fields read from an answer and typed fields
// of the wrappers go through the same writer.
struct Protocolo
{
    QString tagGrupo; // "NFe"
    QString versao;
    QString id;
    QString tpAmb;
    QString verAplic;
    // Written under a name made from tagGrupo: "NFe" gives chNFe.
    QString chave;
    QString dhRecbto;
    QString nProt;
    QString digVal;
    QString cStat;
    QString xMotivo;
    // "0" counts as no message, because the wrappers pass their int field through QString::number
    // and an unset one arrives as "0".
    QString cMsg;
    QString xMsg;

    // Writes the elements in a fixed order, which a schema sequence depends on. Empty fields are
    // still written as empty elements, apart from the message pair; when either half of that pair
    // is present, both are written.
    QString texto() const
    {
        QString s = QStringLiteral("<prot") + tagGrupo + QStringLiteral(" versao=\"") + EscapaXML(versao) +
                    QStringLiteral("\"><infProt Id=\"") + EscapaXML(id) + QStringLiteral("\">") +
                    elemento(QStringLiteral("tpAmb"), tpAmb) +
                    elemento(QStringLiteral("verAplic"), verAplic) +
                    elemento(QStringLiteral("ch") + tagGrupo, chave) +
                    elemento(QStringLiteral("dhRecbto"), dhRecbto) +
                    elemento(QStringLiteral("nProt"), nProt) + elemento(QStringLiteral("digVal"), digVal) +
                    elemento(QStringLiteral("cStat"), cStat) + elemento(QStringLiteral("xMotivo"), xMotivo);
        // The message pair only when there is a message (an empty xMsg is not a valid element).
        if ((!cMsg.isEmpty() && cMsg != QLatin1String("0")) || !xMsg.isEmpty())
            s += elemento(QStringLiteral("cMsg"), cMsg) + elemento(QStringLiteral("xMsg"), xMsg);
        return s + QStringLiteral("</infProt></prot") + tagGrupo + QLatin1Char('>');
    }
};

// Protocol rebuilt from a situation-query answer: the infProt part, or infCanc for cancelled documents.
QString protocoloDaSituacao(const QString &texto, const QString &tagGrupo, const QString &versao)
{
    TLeitor leitor;
    leitor.setArquivo(texto);
    // The whole answer is the current group at first, so the fields read before rExtrai are looked
    // for in all of it.
    leitor.setGrupo(texto);
    auto todo = [&](const char *tag) { return leitor.rCampo(T::tcStr, QString::fromLatin1(tag)).toString(); };
    const QString cStat = todo("cStat");
    Protocolo p;
    p.tagGrupo = tagGrupo;
    p.versao = versao;
    p.tpAmb = todo("tpAmb");
    p.verAplic = todo("verAplic");
    p.chave = leitor.rCampo(T::tcStr, QStringLiteral("ch") + tagGrupo).toString();
    p.digVal = todo("digVal");
    p.cStat = cStat;
    p.xMotivo = todo("xMotivo");
    p.cMsg = todo("cMsg");
    p.xMsg = todo("xMsg");
    const bool cancelado =
        cStat == QLatin1String("101") || cStat == QLatin1String("151") || cStat == QLatin1String("155");
    // Changes the group the reader works on, so the order matters: dhRecbto and nProt are read
    // after it to come from the chosen part. With cStat "101" they are those of infCanc; with
    // "100" those of infProt.
    leitor.rExtrai(1, cancelado ? QStringLiteral("infCanc") : QStringLiteral("infProt"));
    p.dhRecbto = todo("dhRecbto");
    p.nProt = todo("nProt");
    // The Id follows from the number just read: nProt "135" gives "ID135".
    p.id = QStringLiteral("ID") + p.nProt;
    return p.texto();
}

// The receipt answer's protocol group of the key; its nProt goes into `nProt`. Groups of other
// documents are passed over (each one reported through `passado`).
QString protocoloDoRecibo(const QString &texto, const QString &tagGrupo, const QString &chave, QString &nProt,
                          const std::function<void()> &passado)
{
    return ProtocoloDoReciboDFe(texto, QStringLiteral("prot") + tagGrupo, QStringLiteral("ch") + tagGrupo,
                                chave, nProt, passado);
}

// Without an offset, verAplic and chave play no part; with one, they choose the state whose offset
// is written.
QString dhRecbtoTexto(platform::TDateTime dh, bool comFuso, const QString &verAplic, const QString &chave)
{
    return comFuso ? DataHoraComFuso(dh, fusoDoAutorizador(verAplic, chave)) : DataHoraSemFuso(dh);
}

// Joins the four pieces unchanged, reserving their total length first so that a large document is
// not moved as the text grows. Nothing is escaped or checked here, so each piece must already be
// finished XML.
QString envelope(const QString &abertura, const QString &documento, const QString &protocolo,
                 const QString &fechamento)
{
    QString texto;
    texto.reserve(abertura.size() + documento.size() + protocolo.size() + fechamento.size());
    texto.append(abertura).append(documento).append(protocolo).append(fechamento);
    return texto;
}

} // namespace

QString ChaveDoDocumentoDFe(const QString &texto, const QString &prefixo)
{
    return chaveDoDocumento(texto, prefixo);
}

QString ElementoDoDocumentoDFe(const QString &texto, const QString &tag)
{
    return elementoDocumento(texto, tag);
}

QString ProtocoloDoReciboDFe(const QString &texto, const QString &tagProt, const QString &tagChave,
                             const QString &chave, QString &nProt, const std::function<void()> &passado)
{
    TLeitor leitor;
    leitor.setArquivo(texto);
    // Groups are numbered from 1, and the first empty one marks the end. With the key in the
    // second of three groups, passado runs once and the second group is returned. With no match it
    // runs for each group, the result is empty and nProt keeps its old value.
    for (int i = 1;; ++i) {
        // Besides returning the group, this makes it the one the two rCampo calls below read from,
        // so they must follow it.
        const TLeitorGrupo g = leitor.rExtrai(1, tagProt, {}, i);
        if (g.isEmpty())
            return {};
        const QString ch = leitor.rCampo(T::tcStr, tagChave).toString();
        const QString n = leitor.rCampo(T::tcStr, QStringLiteral("nProt")).toString();
        // A group of the right key with a blank nProt is also passed over, so a later group of the
        // same key can still be taken.
        if (ch == chave && !n.trimmed().isEmpty()) {
            nProt = n;
            return g.texto();
        }
        // An empty function may be given by callers that do not follow the groups passed over.
        if (passado)
            passado();
    }
}

void TProcNFe::Assign(const TProcNFe &o)
{
    // Everything is copied and the writer then put back, so this object keeps its own options,
    // alerts and generated text. A field added to the class is copied without a change here.
    const TGerador proprio = Gerador;
    *this = o;
    Gerador = proprio;
}

bool TProcNFe::GerarXML()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    auto alerta = [this](const char *id, const QString &tag, const QString &descricao, const QString &msg) {
        Gerador.wAlerta(QString::fromLatin1(id), tag, descricao, msg);
    };

    // The paths are used only when both texts are empty; giving just one of them skips the files.
    // The texts gathered are stored in these same fields, so a second call reuses them: clear both
    // before pointing the object at other files.
    if (XML_NFe.isEmpty() && XML_prot.isEmpty()) {
        QString textoNFe;
        if (!arquivoExiste(PathNFe)) {
            alerta("XR04", QStringLiteral("NFE"), {}, kArquivoNaoEncontrado);
        } else {
            textoNFe = leArquivo(PathNFe);
            chNFe = chaveDoDocumento(textoNFe, QStringLiteral("NFe"));
            if (chNFe.isEmpty())
                alerta("XR01", QStringLiteral("ID/NFE"), QStringLiteral("Numero da chave da NFe"),
                       kAlertaNenhumValor);
        }
        const bool recibo = !PathRetConsReciNFe.isEmpty();
        const bool situacao = !PathRetConsSitNFe.isEmpty();
        QString protocolo;
        if (!recibo && !situacao) {
            // With no answer file, the protocol is built from this object's fields, for which a
            // key or a protocol number is enough.
            if (!chNFe.isEmpty() || !nProt.isEmpty()) {
                Protocolo p;
                p.tagGrupo = QStringLiteral("NFe");
                p.versao = Versao;
                // A number that already contains "ID" is used unchanged, so "ID135" is not made
                // into "IDID135"; "135" becomes "ID135".
                p.id = nProt.contains(QLatin1String("ID")) ? nProt : QStringLiteral("ID") + nProt;
                p.tpAmb = TipoAmbienteToStr(tpAmb);
                p.verAplic = verAplic;
                p.chave = chNFe;
                // The versions are compared as text, character by character: "3.10" and "4.00" get
                // the offset, "2.00" does not. This holds while the major version has a single
                // digit.
                p.dhRecbto = dhRecbtoTexto(dhRecbto, Versao >= QLatin1String("3.10"), verAplic, chNFe);
                p.nProt = nProt;
                p.digVal = digVal;
                p.cStat = QString::number(cStat);
                p.xMotivo = xMotivo;
                p.cMsg = QString::number(cMsg);
                p.xMsg = xMsg;
                protocolo = p.texto();
            } else {
                alerta("XR06", QStringLiteral("RECIBO/SITUAÇÃO"), {}, kArquivoNaoEncontrado);
            }
        } else if (recibo && !situacao) {
            if (!arquivoExiste(PathRetConsReciNFe)) {
                alerta("XR06", QStringLiteral("PROTOCOLO"), {}, kArquivoNaoEncontrado);
            } else {
                // nProt is passed by reference and takes the number of the group found. Each group
                // passed over raises an alert, which stays only if no group matches.
                protocolo = protocoloDoRecibo(
                    leArquivo(PathRetConsReciNFe), QStringLiteral("NFe"), chNFe, nProt, [&] {
                        alerta("XR01", QStringLiteral("PROTOCOLO/NFe"), QStringLiteral("Numero do protocolo"),
                               kAlertaNenhumValor);
                    });
                // A batch receipt may list other documents first. Once the right group is found
                // their alerts must go, or the test for an empty alert list below would refuse the
                // wrapper.
                if (!protocolo.isEmpty())
                    Gerador.ListaDeAlertas.clear();
            }
        } else if (situacao && !recibo) {
            if (!arquivoExiste(PathRetConsSitNFe))
                alerta("XR06", QStringLiteral("SITUAÇÃO"), {}, kArquivoNaoEncontrado);
            else
                protocolo = protocoloDaSituacao(leArquivo(PathRetConsSitNFe), QStringLiteral("NFe"), Versao);
        }
        XML_NFe = textoNFe;
        XML_prot = protocolo;
    }

    if (Gerador.ListaDeAlertas.isEmpty() && !XML_NFe.isEmpty() && !XML_prot.isEmpty()) {
        // The signer flag is passed on, which skips the check by parsing and looks for the end tag
        // from the end of the text.
        const QString nfe = elementoDocumento(XML_NFe, QStringLiteral("NFe"), XML_NFeDoAssinador);
        if (nfe.isEmpty()) {
            alerta("XR04", QStringLiteral("NFE"), {}, kAlertaConteudoInvalido);
        } else {
            // The XML declaration is written here, in front of the root, so the document inside
            // must be the bare element; a second declaration in the middle would make the file ill
            // formed. That is why the extracted element is used and not XML_NFe itself.
            Gerador.ArquivoFormatoXML = envelope(
                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"") +
                    EscapaXML(Versao) + QStringLiteral("\" xmlns=\"") + kNamespaceNFe + QStringLiteral("\">"),
                nfe, XML_prot, QStringLiteral("</nfeProc>"));
        }
    }
    return Gerador.ListaDeAlertas.isEmpty();
}

TProcDFe::TProcDFe(const QString &AVersao, const QString &AtagGrupo, const QString &ANameSpace)
    : pVersao(AVersao), pNameSpace(ANameSpace), ptagGrupo(AtagGrupo)
{
}

void TProcDFe::Assign(const TProcDFe &o)
{
    // The version, namespace and group tag say what kind of wrapper this object writes, so they
    // survive the copy: assigning from a "CTe" wrapper to an "NFe" one brings the data over but
    // still writes nfeProc.
    const QString versao = pVersao, ns = pNameSpace, tag = ptagGrupo;
    *this = o;
    pVersao = versao;
    pNameSpace = ns;
    ptagGrupo = tag;
}

QString TProcDFe::GerarXML()
{
    // Done before anything else, because nProt goes into both the Id and the nProt element when
    // the protocol is built from the fields.
    nProt = shared::ApenasNumeros(nProt);

    if (XML_DFe.isEmpty() && XML_prot.isEmpty()) {
        if (!arquivoExiste(PathDFe))
            throw EFscException(kArquivoNaoEncontrado);
        const QString texto = leArquivo(PathDFe);
        chDFe = chaveDoDocumento(texto, ptagGrupo);
        if (chDFe.isEmpty())
            throw EFscException(QStringLiteral("Numero da chave da DFe:") + kAlertaNenhumValor);
        const bool recibo = !PathRetConsReciDFe.isEmpty();
        const bool situacao = !PathRetConsSitDFe.isEmpty();
        // Stays empty when both answer paths are set, as no branch below takes that case; the
        // method then returns an empty text.
        QString protocolo;
        if (!recibo && !situacao) {
            if (chDFe.isEmpty() && nProt.isEmpty())
                throw EFscException(kArquivoNaoEncontrado);
            Protocolo p;
            p.tagGrupo = ptagGrupo;
            p.versao = pVersao;
            p.id = QStringLiteral("ID") + nProt;
            p.tpAmb = AmbienteToStr(tpAmb);
            p.verAplic = verAplic;
            p.chave = chDFe;
            // The offset is always written here, with no test of the version as in TProcNFe.
            p.dhRecbto = dhRecbtoTexto(dhRecbto, true, verAplic, chDFe);
            p.nProt = nProt;
            p.digVal = digVal;
            p.cStat = QString::number(cStat);
            p.xMotivo = xMotivo;
            p.cMsg = QString::number(cMsg);
            p.xMsg = xMsg;
            protocolo = p.texto();
        } else if (recibo && !situacao) {
            if (!arquivoExiste(PathRetConsReciDFe))
                throw EFscException(kArquivoNaoEncontrado);
            // Groups of other documents are passed over silently. If none has the key, the
            // protocol stays empty and so does the result, without an exception.
            protocolo = protocoloDoRecibo(leArquivo(PathRetConsReciDFe), ptagGrupo, chDFe, nProt, [] {});
        } else if (situacao && !recibo) {
            if (!arquivoExiste(PathRetConsSitDFe))
                throw EFscException(kArquivoNaoEncontrado);
            protocolo = protocoloDaSituacao(leArquivo(PathRetConsSitDFe), ptagGrupo, pVersao);
        }
        XML_DFe = texto;
        XML_prot = protocolo;
    }
    // Also reached when the caller gave only one of the two texts, since the files are read only
    // when both are empty.
    if (XML_DFe.isEmpty() || XML_prot.isEmpty())
        return {};
    const QString documento = elementoDocumento(XML_DFe, ptagGrupo);
    if (documento.isEmpty())
        return {};
    // The root's name comes from the group tag in lower case: "CTe" gives cteProc, "MDFe" gives
    // mdfeProc. pNameSpace goes in unescaped because it is a complete xmlns declaration, quotes
    // included.
    const QString raiz = ptagGrupo.toLower() + QStringLiteral("Proc");
    return envelope(QLatin1Char('<') + raiz + QLatin1Char(' ') + pNameSpace + QStringLiteral(" versao=\"") +
                        EscapaXML(pVersao) + QStringLiteral("\">"),
                    documento, XML_prot, QStringLiteral("</") + raiz + QLatin1Char('>'));
}

} // namespace tavil::fiscal
