/*
 * Turns the text of the authorities' answers into plain fields. Each reader parses its text into a
 * libxml2 tree with le, finds the element it wants and copies values out through Campos, which
 * looks either among direct children or at any depth. TRetConsSitNFe::LerXml hands each
 * procEventoNFe it meets to a new TRetEventoNFe, whose results come from LeRetInfEvento. The
 * caller fills Arquivo or XmlRetorno before calling the reader. A true result says that the text
 * was read, not that the authority accepted anything; that is told by cStat.
 */
#include "fiscal/webservices/retornos_nfe.h"

#include <QDateTime>

#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_node_reader.h"
#include "fiscal/nfe/model/nfe_enums.h"
#include "platform/xml/xml_fragmento.h"

namespace tavil::fiscal {

namespace {

const QString kNameSpaceNFe = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

// First descendant element (the node itself excluded) of that local name.
xmlNode *descendente(xmlNode *raiz, const QString &nome)
{
    if (!raiz)
        return nullptr;
    for (xmlNode *c = raiz->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (xmlNode *n = primeiroElemento(c, [&nome](xmlNode *e) { return nomeLocal(e) == nome; }))
            return n;
    }
    return nullptr;
}

// Field readers over one element: `proprio` looks among direct children only, otherwise anywhere
// inside the element.
struct Campos
{
    xmlNode *no;
    // True limits achar to direct children, which matters where the same name, such as cStat or
    // tpAmb, also occurs in nested groups. False takes the first match at any depth.
    bool filhos;

    xmlNode *achar(const char *nome) const
    {
        if (!no)
            return nullptr;
        return filhos ? filhoPorNome(no, nome) : descendente(no, QString::fromLatin1(nome));
    }
    QString str(const char *nome) const { return textoNo(achar(nome)).trimmed(); }
    // Text that is empty or not a number gives 0, so a cStat of 0 means that no status could be
    // read.
    int inteiro(const char *nome) const { return str(nome).toInt(); }
    platform::TDateTime data(const char *nome, QString *fuso = nullptr) const
    {
        return LeDataHoraRetorno(str(nome), fuso);
    }
    // An absent or blank field counts as taHomologacao, the same default the structures start
    // with; only text that is present goes to the conversion.
    TfscTipoAmbiente ambiente(const char *nome) const
    {
        bool ok = false;
        const QString v = str(nome);
        return v.isEmpty() ? TfscTipoAmbiente::taHomologacao : StrToTipoAmbiente(ok, v);
    }
    TfscTpEvento evento(const char *nome) const
    {
        bool ok = false;
        return StrToTpEventoNFe(ok, str(nome));
    }
};

XmlDocPtr le(const QString &texto)
{
    // Blank text never reaches the parser and gives a null document, which the readers turn into
    // false. The nodes belong to the document, so each reader holds the pointer until its last
    // field is copied.
    return texto.trimmed().isEmpty() ? XmlDocPtr() : LeXmlSeguro(texto);
}

QString externo(xmlNode *no)
{
    return no ? platform::XmlDoElemento(no) : QString();
}

double decimal(const Campos &c, const char *nome)
{
    return LeConteudoNo(c.achar(nome), TTipoCampoXml::tcDe6).toDouble();
}

platform::Currency moeda(const Campos &c, const char *nome)
{
    platform::Currency v;
    platform::Currency::tryParse(c.str(nome), &v);
    return v;
}

// The event (infEvento) with its detail, as a request or a stored event carries it.
void LeInfEvento(xmlNode *inf, TInfEvento &ev)
{
    const Campos e{inf, true};
    // Takes the success flag of the code conversions below; it is not looked at afterwards.
    bool ok = false;
    ev.id = atributo(inf, "Id");
    ev.setcOrgao(e.inteiro("cOrgao"));
    ev.tpAmb = e.ambiente("tpAmb");
    ev.CNPJ = LeCNPJCPFNo(inf).trimmed();
    ev.chNFe = e.str("chNFe");
    ev.dhEvento = e.data("dhEvento");
    ev.tpEvento = e.evento("tpEvento");
    ev.nSeqEvento = e.inteiro("nSeqEvento");
    ev.versaoEvento = e.str("verEvento");
    xmlNode *det = filhoPorNome(inf, "detEvento");
    if (!det)
        return;
    const Campos d{det, true};
    TDetEvento &t = ev.detEvento;
    t.descEvento = d.str("descEvento");
    t.xCorrecao = d.str("xCorrecao");
    t.setxCondUso(d.str("xCondUso"));
    t.nProt = d.str("nProt");
    t.xJust = d.str("xJust");
    t.cOrgaoAutor = d.inteiro("cOrgaoAutor");
    t.tpAutor = StrToTipoAutor(ok, d.str("tpAutor"));
    t.verAplic = d.str("verAplic");
    t.dhEmi = d.data("dhEmi");
    // Optional codes are converted only when text is present, so an absent tpNF leaves the field
    // as it was instead of storing the conversion of an empty string. The same holds for
    // tpAutorizacao and tpMotivo.
    if (!d.str("tpNF").isEmpty())
        t.tpNF = StrToTipoNFe(ok, d.str("tpNF"));
    t.IE = d.str("IE");
    t.dhEntrega = d.data("dhEntrega");
    t.nDoc = d.str("nDoc");
    t.xNome = d.str("xNome");
    t.latGPS = decimal(d, "latGPS");
    t.longGPS = decimal(d, "longGPS");
    t.hashComprovante = d.str("hashComprovante");
    t.dhHashComprovante = d.data("dhHashComprovante");
    t.nProtEvento = d.str("nProtEvento");
    if (!d.str("tpAutorizacao").isEmpty())
        t.tpAutorizacao = StrToAutorizacao(ok, d.str("tpAutorizacao"));
    t.dhTentativaEntrega = d.data("dhTentativaEntrega");
    t.nTentativa = d.inteiro("nTentativa");
    if (!d.str("tpMotivo").isEmpty())
        t.tpMotivo = StrToTpMotivo(ok, d.str("tpMotivo"));
    t.xJustMotivo = d.str("xJustMotivo");
    t.hashTentativaEntrega = d.str("hashTentativaEntrega");
    t.dhHashTentativaEntrega = d.data("dhHashTentativaEntrega");
    if (xmlNode *dest = filhoPorNome(det, "dest")) {
        const Campos c{dest, true};
        t.dest.UF = c.str("UF");
        t.dest.CNPJCPF = LeCNPJCPFNo(dest).trimmed();
        t.dest.idEstrangeiro = c.str("idEstrangeiro");
        t.dest.IE = c.str("IE");
        // The three amounts are read inside dest but stored on the event detail itself, not on
        // t.dest.
        t.vNF = moeda(c, "vNF");
        t.vICMS = moeda(c, "vICMS");
        t.vST = moeda(c, "vST");
    }
    if (xmlNode *aut = filhoPorNome(det, "autXML"))
        t.autXML = {TautXMLCollectionItem{LeCNPJCPFNo(aut).trimmed()}};
}

} // namespace

// The first 19 characters are the date and time; the offset is the six characters after them, such
// as -03:00, and so needs a text of at least 25. With a shorter text, for example one ending in Z,
// fuso is set to an empty string. The offset is never applied to the value: 14:30:00-03:00 stays
// 14:30:00.
platform::TDateTime LeDataHoraRetorno(const QString &texto, QString *fuso)
{
    const QString t = texto.trimmed();
    const QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (fuso)
        *fuso = t.size() >= 25 ? t.mid(19, 6) : QString();
    return dt.isValid() ? platform::TDateTime::fromDateTime(dt) : platform::TDateTime();
}

// Finds retEnviNFe from the root downwards, so the answer may still be wrapped in other elements.
// When it is missing the method returns before touching any field, and earlier values stay.
bool TretEnvNFe::LerXml()
{
    const XmlDocPtr doc = le(Arquivo);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    xmlNode *ret =
        raiz ? primeiroElemento(raiz, [](xmlNode *e) { return nomeLocal(e) == QLatin1String("retEnviNFe"); })
             : nullptr;
    if (!ret)
        return false;
    // The search goes to any depth, so nRec, dhRecbto and tMed are found in a nested group as well
    // as directly under the answer.
    const Campos c{ret, false};
    versao = atributo(ret, "versao");
    tpAmb = c.ambiente("tpAmb");
    verAplic = c.str("verAplic");
    cStat = c.inteiro("cStat");
    xMotivo = c.str("xMotivo");
    cUF = c.inteiro("cUF");
    infRec.nRec = c.str("nRec");
    infRec.dhRecbto = c.data("dhRecbto");
    infRec.tMed = c.inteiro("tMed");
    return true;
}

// The group suffix builds every variable name: with NFe the reader looks for retConsReciNFe,
// protNFe and chNFe. The batch's own fields are read first, and its cStat then decides whether
// protocols are collected.
bool TRetConsReciDFe::LerXML()
{
    const XmlDocPtr doc = le(Arquivo);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    const QString nomeRet = QStringLiteral("retConsReci") + m_tagGrupoMsg;
    xmlNode *ret =
        raiz ? primeiroElemento(raiz, [&](xmlNode *e) { return nomeLocal(e) == nomeRet; }) : nullptr;
    if (!ret)
        return false;
    // At any depth the first match in the answer wins, so the batch's cStat and xMotivo have to
    // stand before the protocols, which carry fields of the same names.
    const Campos c{ret, false};
    versao = atributo(ret, "versao");
    tpAmb = c.ambiente("tpAmb");
    verAplic = c.str("verAplic");
    nRec = c.str("nRec");
    cStat = c.inteiro("cStat");
    xMotivo = c.str("xMotivo");
    cUF = c.inteiro("cUF");
    cMsg = c.inteiro("cMsg");
    xMsg = c.str("xMsg");
    // Cleared before the status test, so that an object used again does not show the protocols of
    // an earlier answer.
    ProtDFe.clear();
    // Any other status, say 105, still returns true, with an empty ProtDFe: the answer was
    // readable but its protocols are not taken.
    if (cStat != 104)
        return true;
    const QString nomeProt = QStringLiteral("prot") + m_tagGrupoMsg;
    // Kept in a named QByteArray because Campos::str takes a raw pointer, and the bytes must
    // outlive each use in the loop.
    const QByteArray chave = (QStringLiteral("ch") + m_tagGrupoMsg).toLatin1();
    for (xmlNode *n = proximoElemento(ret, ret); n; n = proximoElemento(n, ret)) {
        if (nomeLocal(n) != nomeProt)
            continue;
        TProtDFeCollectionItem item;
        item.XMLprotDFe = externo(n);
        // A protocol element without infProt is still added, carrying only its XML and default
        // values, so the list has one item per protocol element met.
        if (xmlNode *inf = filhoPorNome(n, "infProt")) {
            const Campos p{inf, true};
            item.Id = atributo(inf, "Id");
            item.tpAmb = p.ambiente("tpAmb");
            item.verAplic = p.str("verAplic");
            item.chDFe = p.str(chave.constData());
            item.dhRecbto = p.data("dhRecbto", &item.dhRecbtoFuso);
            item.nProt = p.str("nProt");
            item.digVal = p.str("digVal");
            item.cStat = p.inteiro("cStat");
            item.xMotivo = p.str("xMotivo");
            item.cMSg = p.inteiro("cMsg");
            item.xMsg = p.str("xMsg");
        }
        ProtDFe.push_back(item);
    }
    return true;
}

// Needs a non-null inf, since its children are walked directly; TRetEventoNFe::LerXml checks this
// before calling. Fields that are absent do not stop the reading.
TRetInfEvento LeRetInfEvento(xmlNode *inf)
{
    const Campos e{inf, true};
    TRetInfEvento item;
    item.XML = externo(inf);
    item.Id = atributo(inf, "Id");
    item.tpAmb = e.ambiente("tpAmb");
    item.verAplic = e.str("verAplic");
    item.cOrgao = e.inteiro("cOrgao");
    item.cStat = e.inteiro("cStat");
    item.xMotivo = e.str("xMotivo");
    item.chNFe = e.str("chNFe");
    item.tpEvento = e.evento("tpEvento");
    item.xEvento = e.str("xEvento");
    item.nSeqEvento = e.inteiro("nSeqEvento");
    // The recipient is identified by a CNPJ or a CPF, and both end up in CNPJDest; the CPF is used
    // only when the CNPJ is blank.
    item.CNPJDest = e.str("CNPJDest").isEmpty() ? e.str("CPFDest") : e.str("CNPJDest");
    item.emailDest = e.str("emailDest");
    item.cOrgaoAutor = e.inteiro("cOrgaoAutor");
    item.dhRegEvento = e.data("dhRegEvento");
    item.nProt = e.str("nProt");
    // chNFePend may repeat, so the children are walked by hand to gather every key in the order
    // received.
    for (xmlNode *p = inf->children; p; p = p->next) {
        if (p->type == XML_ELEMENT_NODE && nomeLocal(p) == QLatin1String("chNFePend"))
            item.chNFePend << textoNo(p).trimmed();
    }
    return item;
}

// Chooses its path by the name of the root. procEventoNFe and envEvento must hold an evento, which
// fills InfEvento; these two and retEnvEvento go on to the batch fields and the results. Any other
// root, such as a bare evento, gives at most its signature and returns true.
bool TRetEventoNFe::LerXml()
{
    const XmlDocPtr doc = le(XmlRetorno);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        return false;
    const QString nome = nomeLocal(raiz);
    if (nome == QLatin1String("procEventoNFe") || nome == QLatin1String("envEvento")) {
        versao = atributo(raiz, "versao");
        xmlNode *evento = filhoPorNome(raiz, "evento");
        if (!evento)
            return false;
        if (xmlNode *inf = filhoPorNome(evento, "infEvento"))
            LeInfEvento(inf, InfEvento);
    }
    // Only a Signature directly under the root is taken; one inside the evento of a procEventoNFe
    // lies a level deeper and is not read here.
    if (xmlNode *sig = filhoPorNome(raiz, "Signature"))
        LeSignatureNo(sig, signature);
    if (nome != QLatin1String("procEventoNFe") && nome != QLatin1String("envEvento") &&
        nome != QLatin1String("retEnvEvento"))
        return true;
    const Campos r{raiz, true};
    versao = atributo(raiz, "versao");
    idLote = r.str("idLote").toLongLong();
    tpAmb = r.ambiente("tpAmb");
    verAplic = r.str("verAplic");
    cOrgao = r.inteiro("cOrgao");
    cStat = r.inteiro("cStat");
    xMotivo = r.str("xMotivo");
    for (xmlNode *n = raiz->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || nomeLocal(n) != QLatin1String("retEvento"))
            continue;
        xmlNode *inf = filhoPorNome(n, "infEvento");
        if (!inf)
            continue;
        // Results are added to the end of retEvento, which is not emptied first, so each text
        // wants its own object.
        retEvento.push_back(LeRetInfEvento(inf));
    }
    return true;
}

// The layout version goes to protNFe alone; the member versao stays empty until LerXml reads it
// from the answer.
TRetConsSitNFe::TRetConsSitNFe(const QString &versaoLayout)
    : protNFe(versaoLayout, QStringLiteral("NFe"), kNameSpaceNFe)
{
}

// The root has to be the answer element itself: its name is not checked, and the fields are taken
// from its direct children. That keeps the answer's cStat and xMotivo apart from those of the
// protocol, the cancellation and the events.
bool TRetConsSitNFe::LerXml()
{
    const XmlDocPtr doc = le(XmlRetorno);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        return false;
    const Campos r{raiz, true};
    versao = atributo(raiz, "versao");
    verAplic = r.str("verAplic");
    tpAmb = r.ambiente("tpAmb");
    cUF = r.inteiro("cUF");
    nRec = r.str("nRec");
    cStat = r.inteiro("cStat");
    xMotivo = r.str("xMotivo");
    dhRecbto = r.data("dhRecbto");
    chNfe = r.str("chNFe");
    // The protocol is read only for these statuses. With 100 the protNFe child is looked for; with
    // 217 it is passed over, and XMLprotNFe and protNFe keep the values they had.
    static const int kComProtocolo[] = {100, 101, 104, 110, 150, 151, 155, 301, 302, 303};
    const bool temProtocolo =
        std::find(std::begin(kComProtocolo), std::end(kComProtocolo), cStat) != std::end(kComProtocolo);
    if (xmlNode *prot = temProtocolo ? filhoPorNome(raiz, "protNFe") : nullptr) {
        XMLprotNFe = externo(prot);
        if (xmlNode *inf = filhoPorNome(prot, "infProt")) {
            const Campos p{inf, true};
            bool ok = false;
            protNFe.Id = atributo(inf, "Id");
            protNFe.tpAmb = StrToAmbiente(ok, p.str("tpAmb"));
            protNFe.verAplic = p.str("verAplic");
            protNFe.chDFe = p.str("chNFe");
            protNFe.dhRecbto = p.data("dhRecbto");
            protNFe.nProt = p.str("nProt");
            protNFe.digVal = p.str("digVal");
            protNFe.cStat = p.inteiro("cStat");
            protNFe.xMotivo = p.str("xMotivo");
            protNFe.cMsg = p.inteiro("cMsg");
            protNFe.xMsg = p.str("xMsg");
        }
    }
    // Set to 0 before the search, so a non-zero value afterwards shows that this answer brought a
    // cancellation result. The other fields of retCancNFe are overwritten only when infCanc is
    // found.
    retCancNFe.cStat = 0;
    if (xmlNode *canc =
            (cStat == 101 || cStat == 151 || cStat == 155) ? filhoPorNome(raiz, "infCanc") : nullptr) {
        const Campos c{canc, true};
        retCancNFe.tpAmb = c.ambiente("tpAmb");
        retCancNFe.verAplic = c.str("verAplic");
        retCancNFe.cStat = c.inteiro("cStat");
        retCancNFe.xMotivo = c.str("xMotivo");
        retCancNFe.cUF = c.inteiro("cUF");
        retCancNFe.chNFE = c.str("chNFe");
        retCancNFe.dhRecbto = c.data("dhRecbto");
        retCancNFe.nProt = c.str("nProt");
    }
    procEventoNFe.clear();
    for (xmlNode *n = raiz->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || nomeLocal(n) != QLatin1String("procEventoNFe"))
            continue;
        TRetEventoNFe evento;
        // LerXml parses text, not nodes, so the element is written out as self-contained XML and
        // read again as a document whose root is procEventoNFe. The new object per element keeps
        // the results of one event out of the next. An element that LerXml cannot read is still
        // added, with its XML.
        evento.XmlRetorno = externo(n);
        evento.XML = evento.XmlRetorno;
        evento.LerXml();
        procEventoNFe.push_back(evento);
    }
    return true;
}

} // namespace tavil::fiscal
